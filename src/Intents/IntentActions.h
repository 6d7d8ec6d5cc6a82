#pragma once

#include "Managers/BulkVolumeActions.h"
#include "Managers/NetworkMountManager.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace larkspire {

class DriveManager;

/// The bridge from the Shortcuts actions to the managers. Every function runs
/// on the main thread and returns at once; its callback runs once, on the main
/// thread, when the manager's operation has called back, so the main loop stays
/// free while an action waits and actions may overlap. The actions change no
/// published state themselves: they refresh first and then call the same
/// completion-based operations as the popover, with the failure alerts off.
namespace IntentActions {

/// The shared disk inventory, after a refresh asked for now has ended (with a
/// new list, or with a failure that left the last good one).
void refreshedDriveManager(std::function<void(DriveManager &drives)> then);
/// The shared share manager, after a mount-status reading asked for now (no
/// capacity reading) has been applied or dropped as older than a newer one.
void refreshedNetworkManager(std::function<void(NetworkMountManager &shares)> then);

/// Mount all, marked as started by Shortcuts: the names that did not mount.
void mountAll(std::function<void(const QStringList &failedNames)> then);
/// Unmount all of the inventory's own candidates, keep-alive kept off them:
/// the names that did not unmount.
void unmountAll(std::function<void(const QStringList &failedNames)> then);
/// Eject all of the inventory's own candidates: one failure per disk.
void ejectAll(std::function<void(const QList<BulkVolumeActions::DiskEjectFailure> &failures)> then);
/// Mount all saved shares that are not mounted, marked as started by Shortcuts.
void mountAllShares(std::function<void(const QList<NetworkMountManager::ShareMountFailure> &failures)> then);
/// Unmount all saved shares that are mounted.
void unmountAllShares(std::function<void(const QList<NetworkMountManager::ShareUnmountFailure> &failures)> then);

} // namespace IntentActions
} // namespace larkspire
