#pragma once

#include <QString>
#include <QtGlobal>

namespace larkspire {

/// Asks the file system mounted at a path for its capacity, like statfs(2).
/// Unlike the mount table this does reach the file system, so a call on a hung
/// network share may block for a long time; callers time-box it.
class StatfsCall {
public:
    struct Result {
        /// 0 on success, else the error number in macOS numbering.
        int error = 0;
        /// Total data blocks (f_blocks).
        quint64 blocks = 0;
        /// Free blocks available to an unprivileged user (f_bavail).
        quint64 availableBlocks = 0;
        /// The size in bytes of the blocks counted above.
        quint64 blockSize = 0;
        /// Free blocks, including those reserved for the superuser (f_bfree).
        quint64 freeBlocks = 0;
        /// What the answering file system reports of itself, where the
        /// implementation knows it (f_fstypename, f_mntfromname, f_mntonname, f_flags).
        QString fileSystemTypeName;
        QString mountedFrom;
        QString mountedOn;
        quint32 flags = 0;
    };

    /// MNT_RDONLY in `flags`.
    static constexpr quint32 ReadOnlyFlag = 0x1;

    virtual ~StatfsCall() = default;

    /// Blocks until the file system answers.
    virtual Result statfs(const QString &path) = 0;
};

} // namespace larkspire
