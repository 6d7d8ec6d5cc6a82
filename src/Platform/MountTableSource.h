#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The kernel's list of mounted file systems (getfsstat with MNT_NOWAIT): it
/// never waits for a file system to answer, so a hung share cannot block it.
class MountTableSource {
public:
    struct Row {
        QString source;         // f_mntfromname: a device node, or a server and path
        QString mountPoint;     // f_mntonname
        QString fileSystemType; // f_fstypename: "apfs", "smbfs", "nfs", "afpfs", "webdav" …
        bool isReadOnly = false; // MNT_RDONLY
        bool operator==(const Row &) const = default;
    };

    virtual ~MountTableSource() = default;
    /// The rows in the kernel's order; absent when the table cannot be read.
    virtual std::optional<QList<Row>> entries() const = 0;
};

} // namespace larkspire
