#include "Platform/SharedFileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace larkspire {

SharedFileLock::~SharedFileLock()
{
    release();
}

SharedFileLock::SharedFileLock(SharedFileLock &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_error(other.m_error)
{
}

SharedFileLock &SharedFileLock::operator=(SharedFileLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_error = other.m_error;
    }
    return *this;
}

SharedFileLock::Outcome SharedFileLock::tryTake(const QString &localPath)
{
    release();
    // Read-only, never created: the file is the privileged program's, and a
    // shared lock needs no more.
    const int descriptor = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        m_error = errno;
        return m_error == ENOENT ? Outcome::noFile : Outcome::failed;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_SH | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_error = errno;
        ::close(descriptor);
        return m_error == EWOULDBLOCK ? Outcome::busy : Outcome::failed;
    }
    m_descriptor = descriptor;
    return Outcome::taken;
}

void SharedFileLock::release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor); // the lock goes with this process's only hold on the file
    m_descriptor = -1;
}

} // namespace larkspire
