/*
 * Mounts, unmounts and remounts single volumes with diskutil. An operation marks its volume as
 * busy on the main thread, runs the command on a worker and returns to the main thread to judge
 * the result, so the state is changed in one place. The busy mark keeps other operations away and
 * has to be cleared on each path; after a success that is usually once the list has been
 * refreshed. A mount can be put off during sleep, retried once or followed by a silent unlock, and
 * an unmount can go on to detach a disk image.
 */
#include "Managers/DriveManager.h"

#include "Managers/IntentMessages.h"
#include "Managers/EncryptedVolumeUnlocker.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/VolumeOperationSupport.h"
#include "Platform/FolderOpener.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/DiskUtilErrorClassifier.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"
#include "Utilities/SleepMountHold.h"
#include "Managers/WakeRemountPlanEditing.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace larkspire {
namespace {

using VolumeOperationSupport::postManualMount;
using VolumeOperationSupport::runDiskutil;
using VolumeOperationSupport::succeeded;

// Shared by the plain, remount and idle unmounts. It blocks until diskutil ends or the time limit
// is reached, so it belongs on a worker.
ProcessResult diskutilUnmount(const Volume &volume)
{
    return runDiskutil({QStringLiteral("unmount"), volume.deviceIdentifier}, DriveManager::mountTimeout);
}

QString busyRefusalText()
{
    //: Mount error message
    return QCoreApplication::translate("DriveManager", "Another operation on this volume is running.");
}

// Lets the callers pass on an empty completion without testing it themselves.
void complete(const OperationCompletion &completion, const OperationResult &result)
{
    if (completion)
        completion(result);
}

} // namespace

// Goes through the environment, which decides where and when the work really runs.
void DriveManager::runInBackground(QoS qos, std::function<void()> work) const
{
    m_environment.runInBackground(qos, std::move(work));
}

// Blocks the calling thread when the environment has no pause of its own, so it must not be called
// on the main thread.
void DriveManager::pauseWorker(int milliseconds) const
{
    if (m_environment.pauseWorker)
        m_environment.pauseWorker(milliseconds);
    else
        QThread::msleep(ulong(milliseconds));
}

// Read-only is a separate word between the verb and the device: mount readOnly disk4s1, against
// plain mount disk4s1.
QStringList DriveManager::mountArguments(const Volume &volume, bool readOnly)
{
    if (readOnly)
        return {QStringLiteral("mount"), QStringLiteral("readOnly"), volume.deviceIdentifier};
    return {QStringLiteral("mount"), volume.deviceIdentifier};
}

void DriveManager::postDidFinishManualMount(const Volume &volume)
{
    postManualMount(AppNotificationNames::didFinishManualMount, volume);
}

// Recognises a mount that failed only because the volume had just appeared. It has to be a
// finished run with the generic mount failure text, no sign of damage or a lock, and a volume that
// was seen recently.
bool DriveManager::shouldRetryMount(const ProcessResult &result, const std::optional<QDateTime> &firstSeen,
                                    const QDateTime &now)
{
    // A timeout is not repeated, and a missing exit code counts as a failure that may be.
    if (result.timedOut || (result.exitCode && *result.exitCode == 0))
        return false;
    const QString error = result.stderr.toLower();
    if (!error.contains(QLatin1String("failed to mount")))
        return false;
    // These words point to a file system that a second try will not fix, so they overrule the
    // generic failure text. The text was lowered before, and the words must stay in lower case to
    // match.
    for (const char *damaged : {"unrecognized", "not supported", "unsupported", "corrupt"}) {
        if (error.contains(QLatin1String(damaged)))
            return false;
    }
    // A locked volume is no race: asking again only puts its unlock off (and
    // holds a Mount All, and a sleep waiting on it, five seconds longer).
    if (DiskUtilErrorClassifier::mentionsLockedVolume(result.stdout.toLower() + u'\n' + error))
        return false;
    // A volume with no recorded time is treated as new and gets its retry.
    if (!firstSeen)
        return true;
    // The limit itself is outside the window: with a window of 10 seconds, an age of 9999 ms is
    // retried and one of 10000 ms is not.
    return firstSeen->msecsTo(now) < qint64(mountRetryWindowSeconds * 1000);
}

// Returns true when the caller has to stop, and has then already reported the failure. With
// ownsBusy the mark belongs to the caller's own operation, as when a remount goes on to its mount,
// and is no obstacle.
bool DriveManager::rejectsAsBusy(const Volume &volume, bool ownsBusy, const OperationCompletion &completion)
{
    if (!m_busyVolumeIDs.contains(volume.id) || ownsBusy)
        return false;
    Log::drive().info("Skipped an operation on %{public}s: another operation is running", {volume.deviceIdentifier});
    complete(completion, OperationResult::failure(MountFailure{busyRefusalText()}));
    return true;
}

// Mount ---------------------------------------------------------------------------

void DriveManager::mount(const Volume &volume, bool readOnly, bool allowsErrorAlerts, bool isUserInitiated,
                         MountTrigger trigger, bool ownsBusy, OperationCompletion completion)
{
    // The busy set, the sleep hold and the list are used on the main thread, so a call from
    // elsewhere starts over there with copies of its arguments.
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([=, completion = std::move(completion)]() mutable {
            if (self)
                self->mount(volume, readOnly, allowsErrorAlerts, isUserInitiated, trigger, ownsBusy,
                            std::move(completion));
        });
        return;
    }
    // A new mount waits for the wake; one that continues an operation already
    // under way (a remount, whose unmount holds the busy mark) goes on, and
    // the sleep unmount waits for it.
    if (!ownsBusy) {
        QPointer<DriveManager> self(this);
        // Captures a copy of the completion, so the original is still usable when the hold does
        // not defer. A deferred call enters mount from the top and is checked against the busy
        // marks as they are by then.
        const auto later = [=]() mutable {
            if (self)
                self->mount(volume, readOnly, allowsErrorAlerts, isUserInitiated, trigger, ownsBusy,
                            std::move(completion));
        };
        if (m_sleepHold->deferUntilWake(later, "A volume mount"))
            return;
    }
    // Comes before the announcement and the busy mark, so a refused mount leaves nothing to undo.
    if (rejectsAsBusy(volume, ownsBusy, completion))
        return;
    // The blocking session lets through only mounts announced to it and
    // refuses the system's own automatic ones. Every mount run here is
    // Larkspire's own: the user's, and also keep-alive's and Mount Again's
    // after wake or unlock (which leave keep-alive suppression alone).
    postManualMount(AppNotificationNames::willManuallyMount, volume);
    // Only a mount asked for by the user ends keep-alive suppression; an automatic one must not
    // override an earlier unmount by the user.
    if (isUserInitiated)
        KeepAliveManager::shared().resume(volume);
    setBusy(volume.id, true);

    QPointer<DriveManager> self(this);
    const QStringList arguments = mountArguments(volume, readOnly);
    runInBackground(QoS::UserInitiated, [=, completion = std::move(completion)]() mutable {
        const ProcessResult result = runDiskutil(arguments, mountTimeout);
        // Posted as soon as the command returns, whatever its result, to close the announcement
        // made before it.
        postDidFinishManualMount(volume);
        // The retry decision reads the inventory's first-seen times, so it is
        // made where the inventory lives.
        MainQueue::perform([=, completion = std::move(completion)]() mutable {
            if (self)
                self->mountCommandReturned(result, volume, readOnly, allowsErrorAlerts, isUserInitiated, trigger,
                                           std::move(completion));
        });
    });
}

// Decides on the main thread between a final result and one more try. The second run goes straight
// to handleMountResult, so there is never a third.
void DriveManager::mountCommandReturned(const ProcessResult &result, const Volume &volume, bool readOnly,
                                        bool allowsErrorAlerts, bool isUserInitiated, MountTrigger trigger,
                                        OperationCompletion completion)
{
    if (!shouldRetryMount(result, firstSeen(volume), VolumeOperationSupport::now())) {
        handleMountResult(result, volume, allowsErrorAlerts, isUserInitiated, trigger, std::move(completion));
        return;
    }
    Log::drive().notice("Initial mount failed for %{public}s shortly after it appeared, possibly due to a race "
                        "condition. Retrying in %{public}lds",
                        {volume.deviceIdentifier, mountRetryDelayMs / 1000});
    // The busy mark stays on through the wait and the second run.
    QPointer<DriveManager> self(this);
    // The arguments are built again from the same volume and mode, so a read-only mount stays
    // read-only on the retry.
    const QStringList arguments = mountArguments(volume, readOnly);
    scheduler().schedule(mountRetryDelayMs, [=, completion = std::move(completion)]() mutable {
        if (!self)
            return;
        // The timer fires on the main thread, while diskutil blocks, so the second run needs a
        // worker again.
        self->runInBackground(QoS::UserInitiated, [=, completion = std::move(completion)]() mutable {
            // The first attempt used up its approval: this one announces itself again.
            postManualMount(AppNotificationNames::willManuallyMount, volume);
            const ProcessResult second = runDiskutil(arguments, mountTimeout);
            postDidFinishManualMount(volume);
            MainQueue::perform([=, completion = std::move(completion)]() mutable {
                if (self)
                    self->handleMountResult(second, volume, allowsErrorAlerts, isUserInitiated, trigger,
                                            std::move(completion));
            });
        });
    });
}

// Sorts the final result into success, failure with an alert, or a silent failure that may still
// be rescued by a saved password.
void DriveManager::handleMountResult(const ProcessResult &result, const Volume &volume, bool allowsErrorAlerts,
                                     bool /*isUserInitiated*/, MountTrigger trigger, OperationCompletion completion)
{
    if (succeeded(result)) {
        finishMountSuccess(volume, trigger, std::move(completion));
        return;
    }
    // With alerts allowed there is no silent attempt here, because handleDiskUtilError passes a
    // locked volume to the unlocker itself.
    if (allowsErrorAlerts) {
        finishMountFailure(result, volume, true, std::move(completion));
        return;
    }
    const bool lockedCandidate = !result.timedOut && DiskUtilErrorClassifier::mentionsLockedVolume(
                                                         result.stdout.toLower() + u'\n' + result.stderr.toLower());
    // A silent unlock is tried only when a password is saved and has not been rejected before;
    // otherwise each automatic mount would repeat a password known to be wrong.
    if (lockedCandidate && m_volumeIDsWithSavedPassword.contains(volume.id) &&
        !unlocker().rejectedSavedPasswords().contains(volume.id)) {
        QPointer<DriveManager> self(this);
        // The unlock mounts the volume: Larkspire's own mount, announced as such.
        unlocker().unlockSilently(volume, result, true, true,
                                  [self, result, volume, trigger, completion = std::move(completion)](bool unlocked) {
                                      // The busy mark is still on while the unlock runs, and both
                                      // endings below clear it. If the unlock fails, the result of
                                      // the original mount is what gets reported.
                                      if (!self)
                                          return;
                                      if (unlocked)
                                          self->finishMountSuccess(volume, trigger, completion);
                                      else
                                          self->finishMountFailure(result, volume, false, completion);
                                  });
        return;
    }
    finishMountFailure(result, volume, false, std::move(completion));
}

// The refresh has to come first, because the Finder step looks up the new mount point in the
// published list. The completion runs last, when the volume is free and its state is current.
void DriveManager::finishMountSuccess(const Volume &volume, MountTrigger trigger, OperationCompletion completion)
{
    QPointer<DriveManager> self(this);
    refreshDrives(QoS::UserInitiated, [self, volume, trigger, completion = std::move(completion)] {
        if (!self)
            return;
        self->setBusy(volume.id, false);
        self->openInFinderAfterMounting({volume.id}, trigger);
        complete(completion, OperationResult::success());
    });
}

void DriveManager::finishMountFailure(const ProcessResult &result, const Volume &volume, bool withAlert,
                                      OperationCompletion completion)
{
    // Cleared before the error is handled, so that a locked volume is no longer marked busy when
    // it reaches the unlocker.
    setBusy(volume.id, false);
    const QString message = DiskUtilErrorClassifier::failureMessage(result, mountTimeout);
    if (withAlert)
        handleDiskUtilError(message, volume.name, volume, std::nullopt, DiskOperation::mount);
    // The completion waits for the refresh, so its caller sees the list as it is after the
    // failure. It gets the raw failure message, not the wording of the alert.
    refreshDrives(QoS::UserInitiated, [message, completion = std::move(completion)] {
        complete(completion, OperationResult::failure(MountFailure{message}));
    });
}

// Opens the mounted folders in the Finder if the user has turned that on. The ids are looked up in
// the current list, so a volume that has vanished or is not mounted there is passed over.
void DriveManager::openInFinderAfterMounting(const QStringList &volumeIDs, MountTrigger trigger)
{
    QList<Volume> all;
    if (m_physicalDisks) {
        for (const PhysicalDisk &disk : *m_physicalDisks)
            all += disk.allVolumes();
    }
    const bool setting = VolumeOperationSupport::boolDefault(QStringLiteral("openFinderAfterMount"), false);
    // Only these triggers open a window. The mount that ends a remount uses the automatic trigger
    // and so opens none.
    const bool triggerOpens =
        trigger == MountTrigger::popover || trigger == MountTrigger::mountAll || trigger == MountTrigger::shortcuts;
    QStringList mountPoints;
    for (const QString &id : volumeIDs) {
        const auto found = std::find_if(all.cbegin(), all.cend(), [&id](const Volume &v) { return v.id == id; });
        if (found == all.cend() || !setting || !found->isMounted || !triggerOpens)
            continue;
        // Blocked volumes are not opened, nor are those without a usable path.
        if (store().isVolumeBlocked(*found) || !found->mountPoint || found->mountPoint->isEmpty())
            continue;
        // Each path is opened once, in the order of the ids, even when an id or a path occurs
        // twice.
        if (!mountPoints.contains(*found->mountPoint))
            mountPoints.append(*found->mountPoint);
    }
    FolderOpener *opener = Platform::isInstalled() ? Platform::current().folderOpener : nullptr;
    if (!opener)
        return;
    for (const QString &mountPoint : std::as_const(mountPoints))
        opener->openFolder(mountPoint);
}

// Unmount -------------------------------------------------------------------------

void DriveManager::unmount(const Volume &volume, bool allowsErrorAlerts, OperationCompletion completion)
{
    // Same rule as for mount: the busy check and the marks that follow belong together on the main
    // thread.
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([=, completion = std::move(completion)]() mutable {
            if (self)
                self->unmount(volume, allowsErrorAlerts, std::move(completion));
        });
        return;
    }
    if (rejectsAsBusy(volume, false, completion))
        return;
    // Has to come before the worker starts, so that keep-alive does not bring the volume back
    // while it is being unmounted.
    const QList<Volume> wasSuppressed = beginUnmount(volume);

    QPointer<DriveManager> self(this);
    runInBackground(QoS::UserInitiated, [=, completion = std::move(completion)]() mutable {
        const ProcessResult result = diskutilUnmount(volume);
        MainQueue::perform([=, completion = std::move(completion)]() mutable {
            if (self)
                self->unmountCommandReturned(result, volume, wasSuppressed, allowsErrorAlerts, std::move(completion));
        });
    });
}

// Prepares an unmount for both unmount and remount: suppresses keep-alive, takes the volume out of
// the wake remount plan and sets the busy mark. The returned list has to be kept for unsuppress in
// case the command fails.
QList<Volume> DriveManager::beginUnmount(const Volume &volume)
{
    const QList<Volume> wasSuppressed = KeepAliveManager::shared().suppressForOperation({volume});
    if (WakeRemountPlanEditing *wakeRemount = WakeRemountPlanEditing::shared())
        wakeRemount->excludeVolumes({volume});
    setBusy(volume.id, true);
    return wasSuppressed;
}

// Ends an unmount. A failure restores keep-alive and frees the volume, while a success leaves
// keep-alive suppressed and may go on to detach the disk image that held the volume.
void DriveManager::unmountCommandReturned(const ProcessResult &result, const Volume &volume,
                                          const QList<Volume> &wasSuppressed, bool allowsErrorAlerts,
                                          OperationCompletion completion)
{
    if (!succeeded(result)) {
        // Undone before the error is shown, so a forced retry from the alert starts from the state
        // before this attempt.
        KeepAliveManager::shared().unsuppress({volume}, wasSuppressed);
        setBusy(volume.id, false);
        const QString message = DiskUtilErrorClassifier::failureMessage(result, mountTimeout);
        if (allowsErrorAlerts)
            handleDiskUtilError(message, volume.name, volume, std::nullopt, DiskOperation::unmount);
        refreshDrives(QoS::UserInitiated, [message, completion = std::move(completion)] {
            complete(completion, OperationResult::failure(MountFailure{message}));
        });
        return;
    }

    std::optional<PhysicalDisk> image = diskImageToDetach(volume);
    if (image) {
        // The unmount worked. An eject that would be refused (a protected or
        // busy volume on the image) must not turn that into a failure: the
        // image simply stays attached.
        QSet<QString> othersBusy = m_busyVolumeIDs;
        // This volume's own mark is still set and would count as a reason to refuse, so it is left
        // out of the copy. Marks on other volumes of the image still count.
        othersBusy.remove(volume.id);
        if (const auto refusal =
                BulkVolumeActions::singleEjectRefusal(*image, othersBusy, IntentMessages::defaultLocalize)) {
            Log::drive().info("Disk image %{private}s left attached after its last volume was unmounted: %{public}s",
                              {image->name.value_or(image->id), *refusal});
            image.reset();
        }
    }
    if (!image) {
        QPointer<DriveManager> self(this);
        // Without an image to detach the operation ends here, and the volume stays busy until the
        // refreshed list shows it as unmounted.
        refreshDrives(QoS::UserInitiated, [self, id = volume.id, completion = std::move(completion)] {
            if (self)
                self->setBusy(id, false);
            complete(completion, OperationResult::success());
        });
        return;
    }
    // Must come before the detach: eject checks the real busy set, and the mark left on this
    // volume would make it refuse.
    setBusy(volume.id, false);
    detach(*image, allowsErrorAlerts, std::move(completion));
}

// Finds the disk image whose last mounted volume was just unmounted. With A and B on an image,
// unmounting A gives the image only if B is not mounted. Volumes on other types of disk give
// nothing.
std::optional<PhysicalDisk> DriveManager::diskImageToDetach(const Volume &unmounted) const
{
    if (!m_physicalDisks)
        return std::nullopt;
    for (const PhysicalDisk &disk : *m_physicalDisks) {
        if (disk.type != PhysicalDiskType::diskImage)
            continue;
        const QList<Volume> volumes = disk.allVolumes();
        const bool holds =
            std::any_of(volumes.cbegin(), volumes.cend(), [&](const Volume &v) { return v.id == unmounted.id; });
        if (!holds)
            continue;
        // The list has not been refreshed yet and may still show the unmounted volume as mounted,
        // so that one is left out by its id.
        const bool othersMounted = std::any_of(volumes.cbegin(), volumes.cend(), [&](const Volume &v) {
            return v.id != unmounted.id && v.isMounted;
        });
        if (othersMounted)
            return std::nullopt;
        return disk;
    }
    return std::nullopt;
}

void DriveManager::detach(const PhysicalDisk &image, bool allowsErrorAlerts, OperationCompletion completion)
{
    // Unmounting the last mounted volume of a disk image detaches the image;
    // the eject's outcome is the unmount's.
    eject(image, allowsErrorAlerts, [completion = std::move(completion)](const OperationResult &result) {
        complete(completion, result);
    });
}

// Remount -------------------------------------------------------------------------

void DriveManager::remount(const Volume &volume)
{
    // The check and the marks below need the main thread, as in unmount.
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, volume] {
            if (self)
                self->remount(volume);
        });
        return;
    }
    if (rejectsAsBusy(volume, false, {}))
        return;
    // Taken from the volume as it was before the unmount, so that it comes back in the same mode.
    const bool readOnly = volume.isReadOnly;
    const QList<Volume> wasSuppressed = beginUnmount(volume);

    QPointer<DriveManager> self(this);
    runInBackground(QoS::UserInitiated, [self, volume, readOnly, wasSuppressed] {
        const ProcessResult result = diskutilUnmount(volume);
        MainQueue::perform([self, volume, readOnly, wasSuppressed, result] {
            if (!self)
                return;
            // Nothing follows a failed unmount: keep-alive and the busy mark are restored, and the
            // alert can offer to force it. The volume is not mounted again, since it never left.
            if (!succeeded(result)) {
                KeepAliveManager::shared().unsuppress({volume}, wasSuppressed);
                self->setBusy(volume.id, false);
                self->handleDiskUtilError(DiskUtilErrorClassifier::failureMessage(result, mountTimeout), volume.name,
                                          volume, std::nullopt, DiskOperation::unmount);
                self->refreshDrives(QoS::UserInitiated, {});
                return;
            }
            // The busy mark passes to the mount, which clears it at its end.
            self->scheduler().schedule(remountDelayMs, [self, volume, readOnly] {
                if (self)
                    self->mount(volume, readOnly, true, true, MountTrigger::automatic, true, {});
            });
        });
    });
}

// Idle unmount --------------------------------------------------------------------

void DriveManager::unmountIdleVolume(const Volume &volume, std::function<void(bool)> completion)
{
    // A busy volume is no error here. The caller just gets false and no alert is shown.
    if (m_busyVolumeIDs.contains(volume.id)) {
        if (completion)
            completion(false);
        return;
    }
    // Only the busy mark is set: keep-alive and the wake remount plan are left alone, unlike in
    // beginUnmount.
    setBusy(volume.id, true);
    QPointer<DriveManager> self(this);
    runInBackground(QoS::Utility, [self, volume, completion = std::move(completion)] {
        const ProcessResult result = diskutilUnmount(volume);
        MainQueue::perform([self, volume, result, completion] {
            if (!self)
                return;
            if (!succeeded(result)) {
                // An exit code of -1 in the log stands for a run that gave none.
                Log::drive().info("Idle unmount of %{private}s skipped (exit %{public}d, timed out: "
                                  "%{bool,public}d); retrying after another idle period",
                                  {volume.name, result.exitCode.value_or(-1), result.timedOut});
                self->setBusy(volume.id, false);
                if (completion)
                    completion(false);
                return;
            }
            Log::drive().info("Unmounted idle volume %{private}s", {volume.name});
            // The mark stays on until the refresh is done, so the volume is not offered as free
            // while the list still shows it mounted.
            self->refreshDrives(QoS::Utility, [self, id = volume.id] {
                if (self)
                    self->setBusy(id, false);
            });
            // Does not wait for the refresh, so the volume can still be marked busy when the
            // caller hears of the success.
            if (completion)
                completion(true);
        });
    });
}

} // namespace larkspire
