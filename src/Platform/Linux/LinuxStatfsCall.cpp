#include "Platform/Linux/LinuxStatfsCall.h"

#include "Platform/Linux/LinuxErrno.h"

#include <QFile>

#include <cerrno>
#include <sys/statfs.h>

namespace larkspire {

StatfsCall::Result LinuxStatfsCall::statfs(const QString &path)
{
    Result result;
    struct statfs record = {};
    const QByteArray encoded = QFile::encodeName(path);
    int rc;
    do {
        rc = ::statfs(encoded.constData(), &record);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        result.error = macErrnoFromLinux(errno);
        return result;
    }
    result.blocks = quint64(record.f_blocks);
    result.availableBlocks = quint64(record.f_bavail);
    // Linux counts blocks in fragment-size units; f_bsize is only the preferred
    // transfer size and may differ (it does on NFS and CIFS).
    result.blockSize = quint64(record.f_frsize != 0 ? record.f_frsize : record.f_bsize);
    return result;
}

} // namespace larkspire
