/*
 * Carries out the shortcut actions on volumes and network shares through the two shared managers,
 * reporting each result to a callback. Bulk actions and queries refresh the manager's state first
 * and work on what the refresh found. Plans decide what should happen to a referenced volume or
 * disk without doing it; the single mount, unmount and eject operations then act on the object
 * they are given, with no refresh of their own. Failures reach the callback as values: a message,
 * a planner failure or a list of failed items.
 */
#include "Intents/IntentActions.h"

#include "Intents/IntentContinuation.h"
#include "Managers/DriveManager.h"
#include "Models/MountTrigger.h"

namespace larkspire {

// The manager is handed to `then` once the refresh has reported back, so code that reads disks
// inside `then` sees the refreshed state. Code placed after a call to this method may run before
// that.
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

// Two asynchronous steps in a row: the refresh, then the bulk mount, whose list goes straight to
// `then`. The inner call takes a copy of `then`, because a captured value is constant inside a
// lambda that is not mutable.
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

// The same two steps as for volumes, but on the network manager, whose mount status is refreshed
// instead of the drive list.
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

namespace {

QList<PhysicalDisk> currentDisks(const DriveManager &drives)
{
    // A disk list that is absent is treated as empty, so the planner always gets a list to work
    // on.
    return drives.physicalDisks().value_or(QList<PhysicalDisk>());
}

// Reads the manager's present state and does not refresh it. Inside a refreshedDriveManager
// callback that state is fresh; mountPoint() uses it as it stands.
QList<Volume> currentCandidates(const DriveManager &drives)
{
    return VolumeIntentPlanner::candidates(currentDisks(drives), drives.unverifiedDiskIDs());
}

// An outcome without a value means success, and one with a value means failure, carrying the
// message.
IntentActions::OperationOutcome outcomeOf(const OperationResult &result)
{
    if (result.isSuccess())
        return std::nullopt;
    return result.errorMessage();
}

} // namespace

void IntentActions::mountedVolumes(std::function<void(const QList<Volume> &)> then)
{
    refreshedDriveManager([then = std::move(then)](DriveManager &drives) {
        then(VolumeIntentPlanner::mountedVolumes(currentDisks(drives), drives.unverifiedDiskIDs()));
    });
}

// A volume that is not found counts as not mounted, so an unplugged disk gives the answer false
// rather than an error. Only a reference that fits more than one volume fails, since no single
// answer would be true of it.
void IntentActions::isMounted(const VolumeIntentPlanner::Reference &reference,
                              std::function<void(const VolumeIntentPlanner::MountedAnswer &)> then)
{
    refreshedDriveManager([reference, then = std::move(then)](DriveManager &drives) {
        const VolumeIntentPlanner::Match match = VolumeIntentPlanner::match(reference, currentCandidates(drives));
        if (const auto *found = std::get_if<VolumeIntentPlanner::Found>(&match))
            then(found->volume.isMounted);
        else if (std::holds_alternative<VolumeIntentPlanner::NotFound>(match))
            then(false);
        else
            then(VolumeIntentPlanner::Failure{
                VolumeIntentPlanner::ambiguousMessage(reference.name, IntentMessages::defaultLocalize)});
    });
}

// Looks the volume up again among the current candidates, because the copy passed in may date from
// before it was mounted. The copy's own mount point is the fallback, and an empty string means
// that neither has one.
QString IntentActions::mountPoint(const Volume &volume)
{
    if (const std::optional<QString> found =
            VolumeIntentPlanner::mountPoint(volume, currentCandidates(DriveManager::shared())))
        return *found;
    return volume.mountPoint.value_or(QString());
}

// Nothing is mounted or unmounted here; the plan only says what is to be done. With `mount` true,
// a mounted volume gives AlreadyDone and an unmounted one RunVolume; with `mount` false it is the
// other way round.
void IntentActions::volumePlan(const VolumeIntentPlanner::Reference &reference, bool mount,
                               std::function<void(const VolumeIntentPlanner::Plan &)> then)
{
    using namespace VolumeIntentPlanner;
    refreshedDriveManager([reference, mount, then = std::move(then)](DriveManager &drives) {
        const IntentMessages::Localize localize = IntentMessages::defaultLocalize;
        const Match match = VolumeIntentPlanner::match(reference, currentCandidates(drives));
        if (std::holds_alternative<NotFound>(match))
            return then(Failure{noVolumeMessage(reference.name, localize)});
        if (std::holds_alternative<Ambiguous>(match))
            return then(Failure{ambiguousMessage(reference.name, localize)});
        // The two other results have returned above, so the match must hold Found here; std::get
        // would throw otherwise.
        const Volume &volume = std::get<Found>(match).volume;
        // Mounting is decided before the protection check, so a protected volume can still be
        // mounted.
        if (mount)
            return then(volume.isMounted ? Plan(AlreadyDone{volume}) : Plan(RunVolume{volume}));
        // A protected volume is refused even when it is not mounted.
        if (volume.isProtected)
            return then(Failure{protectedMessage(volume.name, localize)});
        then(volume.isMounted ? Plan(RunVolume{volume}) : Plan(AlreadyDone{volume}));
    });
}

// The planner gets the disks themselves rather than the volume candidates, as ejecting acts on a
// whole PhysicalDisk.
void IntentActions::ejectPlan(const VolumeIntentPlanner::Reference &reference,
                              std::function<void(const VolumeIntentPlanner::EjectPlan &)> then)
{
    refreshedDriveManager([reference, then = std::move(then)](DriveManager &drives) {
        then(VolumeIntentPlanner::ejectPlan(reference, currentDisks(drives), drives.unverifiedDiskIDs(),
                                            IntentMessages::defaultLocalize));
    });
}

// Acts on the volume as passed, without checking whether it is already mounted; volumePlan() is
// where that is decided.
void IntentActions::mount(const Volume &volume, OperationOutcomeHandler then)
{
    DriveManager::shared().mount(volume, false, false, true, MountTrigger::shortcuts, false,
                                 resumeOnce<const OperationResult &>(
                                     QStringLiteral("mount"),
                                     [then = std::move(then)](const OperationResult &result) { then(outcomeOf(result)); }));
}

void IntentActions::unmount(const Volume &volume, OperationOutcomeHandler then)
{
    DriveManager::shared().unmount(volume, false,
                                   resumeOnce<const OperationResult &>(
                                       QStringLiteral("unmount"), [then = std::move(then)](const OperationResult &result) {
                                           then(outcomeOf(result));
                                       }));
}

void IntentActions::eject(const PhysicalDisk &disk, OperationOutcomeHandler then)
{
    DriveManager::shared().eject(disk, false,
                                 resumeOnce<const OperationResult &>(
                                     QStringLiteral("eject"),
                                     [then = std::move(then)](const OperationResult &result) { then(outcomeOf(result)); }));
}

void IntentActions::mount(const NetworkShare &share, OperationOutcomeHandler then)
{
    NetworkMountManager::shared().mounter().mount(
        share, true,
        resumeOnce<bool, const std::optional<QString> &>(
            QStringLiteral("mountShare"),
            [share, then = std::move(then)](bool success, const std::optional<QString> &message) {
                // A failure without a message becomes an empty string, not an absent value.
                // Passing the absent message on would make the failure look like a success to the
                // handler.
                if (!success)
                    return then(message.value_or(QString()));
                // Reached only after a successful mount, and called before the handler is told of
                // the success.
                NetworkMountManager::shared().openInFinderAfterMounting(share, MountTrigger::shortcuts);
                then(std::nullopt);
            }));
}

void IntentActions::unmount(const NetworkShare &share, OperationOutcomeHandler then)
{
    NetworkMountManager::shared().unmount(
        share, resumeOnce<bool, const std::optional<QString> &>(
                   QStringLiteral("unmountShare"),
                   [then = std::move(then)](bool success, const std::optional<QString> &message) {
                       // The same rule as for mounting: success gives no value, while a failure
                       // always gives a string, even if an empty one. The explicit
                       // OperationOutcome gives both branches of the conditional a common type.
                       then(success ? std::nullopt : OperationOutcome(message.value_or(QString())));
                   }));
}

} // namespace larkspire
