#include "Managers/IdleUnmountManager.h"

#include "Managers/DriveManager.h"
#include "Managers/NotificationManager.h"
#include "Platform/Platform.h"
#include "Utilities/MainScheduler.h"

namespace larkspire {

// The neighbours are looked up when called, not when the service is made, so
// the service may be created before them.
IdleUnmountManager::Operations IdleUnmountManager::liveOperations()
{
    Operations live;
    live.scheduler = &MainScheduler::system();
    live.now = [] { return Platform::isInstalled() ? Platform::current().now() : QDateTime::currentDateTimeUtc(); };
    live.inventory = [] {
        const DriveManager &drives = DriveManager::shared();
        Inventory inventory;
        inventory.disks = drives.physicalDisks().value_or(QList<PhysicalDisk>());
        inventory.isStale = drives.isShowingStaleDisks();
        inventory.unverifiedDiskIDs = drives.unverifiedDiskIDs();
        inventory.busyVolumeIDs = drives.busyVolumeIDs();
        return inventory;
    };
    live.unmountIdleVolume = [](const Volume &volume, std::function<void(bool)> completion) {
        DriveManager::shared().unmountIdleVolume(volume, std::move(completion));
    };
    live.notifyUnmounted = [](const QString &message, const QString &volumeID) {
        // Without a notification manager nothing can be posted: the caller shows the panel.
        auto *notifications = dynamic_cast<NotificationManager *>(NotificationManaging::shared());
        return notifications && notifications->idleUnmounted(message, volumeID);
    };
    return live;
}

} // namespace larkspire
