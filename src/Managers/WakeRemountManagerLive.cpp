#include "Managers/WakeRemountManager.h"

#include "Managers/BulkVolumeActions.h"
#include "Managers/DriveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkShareMounter.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/NotificationManaging.h"

namespace larkspire {

// The neighbours are looked up when called, not when the service is made, so
// the service may be created before them.
WakeRemountManager::Operations WakeRemountManager::liveOperations()
{
    Operations live;
    live.schedule = &MainScheduler::system();
    live.refreshVolumes = [](std::function<void(const QList<Volume> &)> completion) {
        DriveManager &drives = DriveManager::shared();
        drives.refreshDrives(QoS::UserInitiated, [&drives, completion] {
            QList<Volume> volumes;
            for (const PhysicalDisk &disk :
                 BulkVolumeActions::actionableDisks(drives.physicalDisks(), drives.unverifiedDiskIDs()))
                volumes += disk.allVolumes();
            completion(volumes);
        });
    };
    live.isBusy = [](const QString &volumeID) { return DriveManager::shared().busyVolumeIDs().contains(volumeID); };
    live.mount = [](const Volume &volume, SuccessCompletion completion) {
        // No alert, not the user's own mount, keep-alive suppression untouched; the
        // wake trigger announces it to the blocking session, which would else
        // refuse to mount again a USB volume that Larkspire itself unmounted.
        DriveManager::shared().mount(volume, false, false, false, MountTrigger::wake, false,
                                     [completion](const OperationResult &result) { completion(result.isSuccess()); });
    };
    live.mountShare = [](const QUuid &shareID, SuccessCompletion completion) {
        std::optional<NetworkShare> saved;
        for (const NetworkShare &share : PersistenceManager::shared().networkShares()) {
            if (share.id == shareID) {
                saved = share;
                break;
            }
        }
        if (!saved) {
            completion(true); // no longer saved: nothing left to mount
            return;
        }
        // As the user's request: lifts the suppression the sleep unmount put on it.
        NetworkMountManager::shared().mounter().mount(*saved, true,
                                                      [completion](bool success, const std::optional<QString> &) {
                                                          MainQueue::perform([completion, success] { completion(success); });
                                                      });
    };
    live.mountedShareIDs = [] { return NetworkMountManager::shared().mountedShareIDs(); };
    live.notifyLeftover = [](const QStringList &volumeNames, const QStringList &shareNames) {
        if (NotificationManaging *notifications = NotificationManaging::shared())
            notifications->sleepUnmountLeftoverMounted(volumeNames, shareNames);
    };
    live.notifyNotRemounted = [](const QStringList &names) {
        if (NotificationManaging *notifications = NotificationManaging::shared())
            notifications->wakeRemountUnfinished(names);
    };
    return live;
}

} // namespace larkspire
