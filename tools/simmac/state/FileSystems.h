#pragma once

#include "state/Folder.h"
#include "state/SimState.h"

#include <QList>
#include <optional>

namespace larkspire::simmac {

/// One mounted file system as the kernel sees it.
struct MountedFileSystem {
    QString source;     // "/dev/disk4s1", "//alice@nas.local/Media", "devfs" …
    QString mountPoint; // as the Mac sees it
    QString type;       // "apfs", "msdos", "smbfs", "nfs" …
    bool readOnly = false;
    qint64 total = 0;   // bytes
    qint64 free = 0;    // bytes available
    QString name;       // the volume's name (a share's name); empty: none
    QString uuid;       // the volume UUID; empty: none
};

namespace FileSystems {

/// Every mounted file system, in the order the kernel lists them: the root
/// snapshot and devfs first, then disks and shares in the order they were mounted.
QList<MountedFileSystem> mounted(const State &s);

/// The file system `path` lies on: the mounted one with the longest mount point
/// that contains the path. Mac paths (see Folder) only match Mac mount points,
/// real paths only real ones, so a real path outside every simulated mount
/// belongs to none.
std::optional<MountedFileSystem> containing(const State &s, const QString &path);

} // namespace FileSystems
} // namespace larkspire::simmac
