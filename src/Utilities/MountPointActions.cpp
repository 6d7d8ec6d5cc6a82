#include "Utilities/MountPointActions.h"

#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/AppAlert.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace larkspire::MountPointActions {
namespace {

/// A warning that says an action on a folder could not be done.
AppAlert folderActionWarning(const QString &title, const QString &message)
{
    AppAlert alert;
    alert.title = title;
    alert.message = message;
    alert.kind = AppAlertKind::basic();
    alert.style = AppAlert::Style::warning;
    return alert;
}

AppAlert terminalFailure(const QString &folder)
{
    // No Terminal application and no automation permission here: the desktop's
    // terminal emulator, started by Larkspire itself, in the folder of this machine.
    //: Alert title: Open in Terminal failed
    return folderActionWarning(QCoreApplication::translate("MountPointActions", "Could Not Open Terminal"),
                   //: Alert message: Open in Terminal failed; %1 is the folder path. Keep x-terminal-emulator and TERMINAL as they are.
                   QCoreApplication::translate("MountPointActions",
                                               "Larkspire could not open a terminal window in “%1”. Check that the "
                                               "folder still exists and that a terminal emulator is installed (such "
                                               "as the one x-terminal-emulator starts, or the one the TERMINAL "
                                               "variable names).")
                       .arg(folder));
}

AppAlert fileManagerFailure(const QString &path)
{
    //: Alert title: Open in File Manager failed
    return folderActionWarning(QCoreApplication::translate("MountPointActions", "Could Not Open Folder"),
                   //: Alert message: Open in File Manager failed; %1 is the folder path
                   QCoreApplication::translate("MountPointActions",
                                               "Larkspire could not open “%1” in a file manager. Check that a file "
                                               "manager is installed and set to open folders.")
                       .arg(path));
}

} // namespace

QString localFolder(const QString &path)
{
    // On the simulated Mac a mount point lies inside the simulated folder.
    const SystemPaths *paths = Platform::isInstalled() ? Platform::current().paths : nullptr;
    return paths ? paths->localPath(path) : path;
}

void openInFileManager(const QString &path, std::function<void(const AppAlert &)> publishAlert)
{
    DesktopServices *desktop = Platform::isInstalled() ? Platform::current().desktop : nullptr;
    const QString local = localFolder(path);
    // Only an existing folder: a file URL of anything else could start a program.
    if (desktop && QFileInfo(local).isDir() && desktop->openURL(QUrl::fromLocalFile(local)))
        return;
    Log::app().error("No file manager opened %{private}s", {local});
    // The folder the file manager was asked for: on the simulated Mac the Mac's
    // own path (/Volumes/…) does not exist on this computer.
    publishAlert(fileManagerFailure(local));
}

void openInTerminal(const QString &path, std::function<void(const AppAlert &)> publishAlert)
{
    DesktopServices *desktop = Platform::isInstalled() ? Platform::current().desktop : nullptr;
    const QString terminal = desktop ? desktop->terminalEmulator() : QString();
    // The alert names the folder the terminal was to open, as "Open Folder" does.
    const QString folder = localFolder(path);
    if (terminal.isEmpty()) {
        Log::app().error("No terminal application found");
        publishAlert(terminalFailure(folder));
        return;
    }
    QString error;
    if (desktop->startTerminal(terminal, folder, &error))
        return;
    Log::app().error("Open in Terminal failed: %{private}s", {error});
    // Published from the main queue, after the caller's own work, as a late
    // answer from the desktop would be.
    MainQueue::perform([folder, publishAlert = std::move(publishAlert)] { publishAlert(terminalFailure(folder)); });
}

} // namespace larkspire::MountPointActions
