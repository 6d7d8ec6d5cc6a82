#include "Platform/ProcessIdentity.h"

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>

namespace larkspire {

quint32 ProcessIdentity::currentUserID()
{
    return quint32(::getuid());
}

qint64 ProcessIdentity::currentProcessID()
{
    return qint64(::getpid());
}

bool ProcessIdentity::isRunningProcessOfThisUser(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    // Signal 0 asks only whether the process exists and may be signalled: a
    // process of another user answers EPERM.
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    struct stat status{};
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    if (::stat(proc.constData(), &status) == 0)
        return status.st_uid == ::getuid();
    return true;
}

} // namespace larkspire
