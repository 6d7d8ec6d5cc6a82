#pragma once

#include <QString>

namespace larkspire {

class DriveManager;

/// Actions on a volume's folder that the popover and the Settings window share.
namespace MountPointActions {

/// Opens a terminal window in `path` (a mount point as the Mac reports it).
/// When there is no terminal or it cannot be started, the "Could Not Open
/// Terminal" alert naming the path is published on the disk inventory's
/// `userActionError`. Main thread.
void openInTerminal(const QString &path);

/// The same, publishing a failure on `drives` (tests).
void openInTerminal(const QString &path, DriveManager &drives);

} // namespace MountPointActions
} // namespace larkspire
