#pragma once

#include "Models/DiskModels.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace larkspire {

class DriveManager;
class KeepAliveManager;
class NetworkMountManager;
class PersistenceManager;

/// The operations the popover starts beyond those of the disk inventory and
/// the settings store it is given: volume operations, the share manager's
/// mount-state refresh, keep-alive, updates and the file manager. Each returns
/// at once; results come back as published state. A control whose operation
/// is not set is shown disabled (the operation is not available in this build)
/// rather than doing nothing.
struct PopoverServices {
    // Volume operations.
    /// A user-initiated mount from the popover (not read-only, with alerts).
    std::function<void(const Volume &)> mountVolume;
    /// An unmount that first asks about a running Time Machine backup.
    std::function<void(const Volume &)> unmountVolume;
    /// An eject that first asks about a running Time Machine backup.
    std::function<void(const PhysicalDisk &)> ejectDisk;
    std::function<void()> unmountAll;
    std::function<void()> ejectAll;
    /// Whether Unmount All and Eject All have something to act on now.
    std::function<bool()> hasUnmountAllCandidates;
    std::function<bool()> hasEjectAllCandidates;
    /// Unmounts and mounts again, so that a new mount-point rule takes effect.
    std::function<void(const Volume &)> remountVolume;
    std::function<void(const Volume &)> verifyVolume;
    std::function<void(const Volume &)> renameVolume;

    // Network shares: re-read the mount state, with capacity.
    std::function<void()> refreshShareMountStatus;

    // Keep-alive.
    /// The next reconnection attempt of a volume, by composite id.
    std::function<std::optional<QDateTime>(const QString &compositeID)> nextVolumeRetry;
    /// Runs a keep-alive sweep now, resetting the back-off.
    std::function<void()> reconnectNow;

    // Updates.
    std::function<void()> checkForUpdates;

    // Desktop.
    /// Shows the mount point in the file manager.
    std::function<void(const QString &path)> revealInFileManager;
    std::function<void(const QString &path)> openInTerminal;
    /// Puts the path on the clipboard.
    std::function<void(const QString &path)> copyPath;
    /// The folder chooser of the custom-mount-point editor, opened over `host`
    /// in `startFolder` (a Mac path, may be empty); `done` gets the chosen
    /// folder as a Mac path, or nothing when cancelled. Unset: a folder dialog
    /// that keeps the popover open.
    std::function<void(QWidget *host, const QString &startFolder,
                       std::function<void(const std::optional<QString> &folder)> done)>
        chooseFolder;

    // The managers the volume context menu acts on; absent ones disable nothing
    // but make their items do nothing (a view built alone in a test).
    DriveManager *driveManager = nullptr;
    PersistenceManager *persistence = nullptr;
    // The managers the share rows and headers read and act on; without them a
    // share shows as not mounted and its buttons are disabled.
    NetworkMountManager *shares = nullptr;
    KeepAliveManager *keepAlive = nullptr;
};

} // namespace larkspire
