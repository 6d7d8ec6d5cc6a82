#pragma once

#include "Utilities/AppAlert.h"

#include <QString>
#include <functional>

namespace larkspire {

/// Actions on a volume's folder that the popover and the Settings window share.
namespace MountPointActions {

/// Opens a terminal window in `path` (a mount point as the Mac reports it).
/// When there is no terminal or it cannot be started, the "Could Not Open
/// Terminal" alert naming the path goes to `publishAlert` (the popover hands it
/// to the disk inventory's `userActionError`). Main thread.
void openInTerminal(const QString &path, std::function<void(const AppAlert &)> publishAlert);

/// Shows `path` (a mount point as the Mac reports it) in the desktop's file
/// manager. When it is no folder here or nothing can open a folder, the
/// "Could Not Open Folder" alert naming the path goes to `publishAlert` at
/// once. Main thread.
void openInFileManager(const QString &path, std::function<void(const AppAlert &)> publishAlert);

} // namespace MountPointActions
} // namespace larkspire
