/*
 * Asks the kernel about the file system holding a path and fills in sizes, type name and read-only
 * flag, or just a translated error number when the call fails.
 */
#include "Platform/Linux/PosixStatFS.h"

#include "Platform/MacErrno.h"

#include <QFile>

#include <cerrno>
#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace larkspire {
namespace {

// Linux reports a file system by magic number; the names are the ones a Mac
// would print for the same kind where there is one.
QString typeName(long magic)
{
    // Where long has 32 bits, a value such as 0x9123683E arrives negative; the unsigned cast lets
    // it match its case.
    switch (static_cast<unsigned long>(magic)) {
    // ext2 and ext3 share this number, so they are reported as ext4 too.
    case 0xEF53: return QStringLiteral("ext4");
    case 0x01021994: return QStringLiteral("tmpfs");
    case 0x6969: return QStringLiteral("nfs");
    case 0xFE534D42:
    case 0xFF534D42:
    case 0x517B: return QStringLiteral("smbfs");
    case 0x9123683E: return QStringLiteral("btrfs");
    case 0x58465342: return QStringLiteral("xfs");
    case 0x794C7630: return QStringLiteral("overlay");
    case 0x65735546: return QStringLiteral("fuse");
    case 0x4D44: return QStringLiteral("msdos");
    case 0x2011BAB0: return QStringLiteral("exfat");
    case 0x5346544E: return QStringLiteral("ntfs");
    case 0x9660: return QStringLiteral("cd9660");
    default: return QStringLiteral("unknown");
    }
}

} // namespace

StatFSResult PosixStatFS::statfs(const QString &path)
{
    StatFSResult result;
    struct statfs buf {};
    int rc;
    do {
        rc = ::statfs(QFile::encodeName(path).constData(), &buf);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        result.error = MacErrno::fromHost(errno);
        return result;
    }
    result.blockSize = quint32(buf.f_bsize);
    // Counts are in units of blockSize: 1000 blocks of 4096 are 4,096,000 bytes. Available blocks
    // can be fewer than free ones, since some may be reserved for privileged users.
    result.blocks = quint64(buf.f_blocks);
    result.freeBlocks = quint64(buf.f_bfree);
    result.availableBlocks = quint64(buf.f_bavail);
    result.fileSystemTypeName = typeName(long(buf.f_type));
    if (buf.f_flags & ST_RDONLY)
        result.flags |= ReadOnlyFlag;
    return result;
}

} // namespace larkspire
