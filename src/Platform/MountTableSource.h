#pragma once

#include <QByteArray>
#include <span>

namespace larkspire {

/// The kernel's table of mounted file systems, read the way getfsstat reads it
/// with MNT_NOWAIT: from what the kernel already knows, never by asking a mounted
/// file system, so a hung network share cannot block a read.
class MountTableSource {
public:
    /// One mounted file system as the kernel records it. Texts are raw bytes, as
    /// in the kernel's fixed-size name fields (no terminating NUL).
    struct Row {
        /// What was mounted: a device path, or a server and path for a share.
        QByteArray source;
        QByteArray mountPoint;
        /// The kernel's file-system type name in macOS terms ("apfs", "smbfs", "nfs", …).
        QByteArray fileSystemType;
        bool isReadOnly = false;
        bool operator==(const Row &) const = default;
    };

    virtual ~MountTableSource() = default;

    /// The number of mounted file systems; negative when the table cannot be read.
    virtual int count() = 0;
    /// Fills `buffer` from its start with at most `buffer.size()` rows in the
    /// kernel's order and returns how many it filled; negative on failure. A
    /// table that has grown beyond the buffer fills it completely.
    virtual int read(std::span<Row> buffer) = 0;
};

} // namespace larkspire
