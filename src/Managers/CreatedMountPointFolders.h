#pragma once

#include <QStringList>

namespace larkspire {

/// The clean-up of folders the inline editor created for a custom mount point
/// that was then not saved.
namespace CreatedMountPointFolders {

/// Removes the folders, in the given order (deepest first), on the global pool
/// and returns at once. It stops at the first folder that holds anything, that
/// is a mount point or that the mount table names, and logs how many it kept.
/// Paths are Mac paths.
void removeInBackground(const QStringList &folders);

/// Removes the folders now, on the calling thread; the number removed.
int removeNow(const QStringList &folders);

/// True when the folder and its parent lie on different devices; false when
/// either cannot be examined. `localPath` is a path of this machine.
bool isMountPoint(const QString &localPath);

} // namespace CreatedMountPointFolders
} // namespace larkspire
