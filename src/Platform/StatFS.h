#pragma once

#include <QString>

namespace larkspire {

/// What statfs(2) answers for one path.
struct StatFSResult {
    int error = 0; // 0, or the error number in macOS numbering
    quint32 blockSize = 0;        // f_bsize
    quint64 blocks = 0;           // f_blocks
    quint64 freeBlocks = 0;       // f_bfree
    quint64 availableBlocks = 0;  // f_bavail: free to an unprivileged user
    QString fileSystemTypeName;   // f_fstypename
    QString mountedFrom;          // f_mntfromname
    QString mountedOn;            // f_mntonname
    quint32 flags = 0;            // f_flags (MNT_RDONLY = 0x1)
};

/// statfs(2) of the file system a path lies on. It may block for as long as the
/// file system takes to answer (a hung network share: forever), so it never runs
/// on the main thread.
class StatFS {
public:
    static constexpr quint32 ReadOnlyFlag = 0x1;

    virtual ~StatFS() = default;
    virtual StatFSResult statfs(const QString &path) = 0;
};

} // namespace larkspire
