#include "Intents/IntentActions.h"

#include "Intents/IntentContinuation.h"
#include "Managers/DriveManager.h"
#include "Models/MountTrigger.h"

namespace larkspire {

void IntentActions::refreshedDriveManager(std::function<void(DriveManager &)> then)
{
    DriveManager::shared().refreshDrives(
        QoS::UserInitiated,
        resumeOnce<>(QStringLiteral("refreshDrives"), [then = std::move(then)] { then(DriveManager::shared()); }));
}

void IntentActions::refreshedNetworkManager(std::function<void(NetworkMountManager &)> then)
{
    NetworkMountManager::shared().refreshMountStatus(
        false, resumeOnce<>(QStringLiteral("refreshMountStatus"),
                            [then = std::move(then)] { then(NetworkMountManager::shared()); }));
}

void IntentActions::mountAll(std::function<void(const QStringList &)> then)
{
    refreshedDriveManager([then = std::move(then)](DriveManager &drives) {
        drives.mountAllVolumes(false, MountTrigger::shortcuts,
                               resumeOnce<const QStringList &>(QStringLiteral("mountAllVolumes"), then));
    });
}

void IntentActions::unmountAll(std::function<void(const QStringList &)> then)
{
    refreshedDriveManager([then = std::move(then)](DriveManager &drives) {
        drives.unmountAllDrives(std::nullopt, true, false, {},
                                resumeOnce<const QStringList &>(QStringLiteral("unmountAllDrives"), then), {});
    });
}

void IntentActions::ejectAll(std::function<void(const QList<BulkVolumeActions::DiskEjectFailure> &)> then)
{
    refreshedDriveManager([then = std::move(then)](DriveManager &drives) {
        drives.ejectAllDisks(std::nullopt, false,
                             resumeOnce<const QList<BulkVolumeActions::DiskEjectFailure> &>(
                                 QStringLiteral("ejectAllDisks"), then));
    });
}

void IntentActions::mountAllShares(std::function<void(const QList<NetworkMountManager::ShareMountFailure> &)> then)
{
    refreshedNetworkManager([then = std::move(then)](NetworkMountManager &shares) {
        shares.mountAllShares(MountTrigger::shortcuts,
                              resumeOnce<const QList<NetworkMountManager::ShareMountFailure> &>(
                                  QStringLiteral("mountAllShares"), then));
    });
}

void IntentActions::unmountAllShares(
    std::function<void(const QList<NetworkMountManager::ShareUnmountFailure> &)> then)
{
    refreshedNetworkManager([then = std::move(then)](NetworkMountManager &shares) {
        shares.unmountAllShares(resumeOnce<const QList<NetworkMountManager::ShareUnmountFailure> &>(
            QStringLiteral("unmountAllShares"), then));
    });
}

} // namespace larkspire
