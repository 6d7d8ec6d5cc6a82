#pragma once

#include <QString>

namespace larkspire {

/// One row of the kernel mount table.
struct MountEntry {
    /// What the file system was mounted from: a device path, or server and path.
    QString source;
    QString mountPoint;
    /// The kernel's file-system type name.
    QString fileSystemType;
    bool isReadOnly = false;

    friend bool operator==(const MountEntry &, const MountEntry &) = default;
};

} // namespace larkspire
