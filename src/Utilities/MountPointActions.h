#pragma once

#include "Utilities/AppAlert.h"

#include <QString>
#include <functional>

namespace larkspire {

/// Actions on a volume's folder that the popover and the Settings window share.
namespace MountPointActions {

/// Where `path` (a mount point as the Mac reports it) is on this machine: the
/// folder a user can open here (inside the simulated Mac's folder for /Volumes/…).
QString localFolder(const QString &path);

/// Opens the desktop's terminal in the folder of `path` (a mount point as the
/// Mac reports it) on this machine. When there is no terminal or it cannot be
/// started, the "Could Not Open Terminal" alert naming that folder goes to
/// `publishAlert` (the popover hands it to the disk inventory's
/// `userActionError`). Main thread.
void openInTerminal(const QString &path, std::function<void(const AppAlert &)> publishAlert);

/// Shows `path` (a mount point as the Mac reports it) in the desktop's file
/// manager. When it is no folder here or nothing can open a folder, the
/// "Could Not Open Folder" alert naming the path goes to `publishAlert` at
/// once. Main thread.
void openInFileManager(const QString &path, std::function<void(const AppAlert &)> publishAlert);

} // namespace MountPointActions
} // namespace larkspire
