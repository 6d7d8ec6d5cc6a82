#pragma once

#include "Intents/VolumeIntentPlanner.h"
#include "Managers/BulkVolumeActions.h"
#include "Managers/NetworkMountManager.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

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

/// The outcome of one bridged operation: absent on success, else the
/// manager's failure text (which may be empty).
using OperationOutcome = std::optional<QString>;
using OperationOutcomeHandler = std::function<void(const OperationOutcome &outcome)>;

/// After a refresh: the mounted user volumes of the confirmed disks,
/// physical disks before disk images.
void mountedVolumes(std::function<void(const QList<Volume> &volumes)> then);
/// After a refresh: whether the referenced volume is mounted (a volume not
/// found is not), or the ambiguity failure.
void isMounted(const VolumeIntentPlanner::Reference &reference,
               std::function<void(const VolumeIntentPlanner::MountedAnswer &answer)> then);
/// Without a refresh: the volume's mount point among the current candidates,
/// else its own recorded one untrimmed, else empty text.
QString mountPoint(const Volume &volume);

/// After a refresh: what a mount (`mount` true) or an unmount of the referenced volume does.
void volumePlan(const VolumeIntentPlanner::Reference &reference, bool mount,
                std::function<void(const VolumeIntentPlanner::Plan &plan)> then);
/// After a refresh: the disk an eject of the referenced volume ejects, or why not.
void ejectPlan(const VolumeIntentPlanner::Reference &reference,
               std::function<void(const VolumeIntentPlanner::EjectPlan &plan)> then);
/// The inventory's own single-volume and single-disk operations, alerts off;
/// a mount counts as the user's, started by Shortcuts.
void mount(const Volume &volume, OperationOutcomeHandler then);
void unmount(const Volume &volume, OperationOutcomeHandler then);
void eject(const PhysicalDisk &disk, OperationOutcomeHandler then);

/// Mounts the saved share as the user's request; on success opens its folder
/// when the user wants that, before answering.
void mount(const NetworkShare &share, OperationOutcomeHandler then);
/// Unmounts the saved share without force.
void unmount(const NetworkShare &share, OperationOutcomeHandler then);

} // namespace IntentActions
} // namespace larkspire
