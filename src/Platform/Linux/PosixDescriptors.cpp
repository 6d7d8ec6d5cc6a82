/*
 * Keeps descriptors off numbers 0 to 2 and words error numbers.
 */
#include "Platform/Linux/PosixDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace larkspire {

int PosixDescriptors::aboveStandardStreams(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    // Closing may change errno, from which callers take the reason for a failed fcntl.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return moved;
}

QString PosixDescriptors::describe(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

} // namespace larkspire
