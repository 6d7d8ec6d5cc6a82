/*
 * Ejects disks and force-unmounts volumes by running diskutil on a background worker and finishing
 * on the main queue. Each operation first checks that nothing else is running on its target, then
 * suppresses keep-alive for the volumes and sets a progress mark, and only then starts the worker.
 * Outcomes meet in finishDiskOperation, which lifts the suppression after a failure and leaves it
 * in place after a success. The forced variants are what the alerts offer once a gentler attempt
 * has failed.
 */
#include "Managers/DriveManager.h"

#include "Managers/IntentMessages.h"
#include "Managers/ForceEjectOutcome.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/VolumeOperationSupport.h"
#include "Utilities/DiskUtilErrorClassifier.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"
#include "Managers/WakeRemountPlanEditing.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace larkspire {
namespace {

using VolumeOperationSupport::runDiskutil;
using VolumeOperationSupport::succeeded;

QString ejectFailedTitle()
{
    //: Alert title
    return QCoreApplication::translate("DriveManager", "Eject Failed");
}

} // namespace

// Only tests the ejecting mark and does not set it, so a caller that gets true has to call
// setEjecting itself before it starts work.
bool DriveManager::startEjectIfIdle(const PhysicalDisk &disk)
{
    if (!m_busyEjectingDiskIDs.contains(disk.id))
        return true;
    Log::drive().info("Eject of %{private}s ignored: already ejecting", {disk.displayName()});
    return false;
}

// Takes the volumes a bulk operation really finished out of the wake remount plan. Failures are
// matched by id: with A, B and C in bulk and B in failed, only A and C are excluded. A null plan,
// or a run in which everything failed, changes nothing.
void DriveManager::forgetWakeRemount(const QList<Volume> &bulk, const QList<Volume> &failed,
                                     WakeRemountPlanEditing *wakeRemount)
{
    QSet<QString> failedIDs;
    for (const Volume &volume : failed)
        failedIDs.insert(volume.id);
    QList<Volume> done;
    for (const Volume &volume : bulk) {
        if (!failedIDs.contains(volume.id))
            done.append(volume);
    }
    if (!done.isEmpty() && wakeRemount)
        wakeRemount->excludeVolumes(done);
}

// The two channels are independent: a caller that turned alerts off still gets the text through
// its completion, and an empty completion is allowed.
void DriveManager::publishEjectRefusal(const QString &text, bool allowsErrorAlerts,
                                       const OperationCompletion &completion)
{
    if (allowsErrorAlerts)
        setUserActionError(AppAlert::basic(ejectFailedTitle(), text, AppAlert::Style::warning));
    if (completion)
        completion(OperationResult::failure(DiskOperationError{text}));
}

// Runs a normal eject with at most one retry. The checks come before any state changes, so a
// refusal needs no cleanup and reports its failure at once.
void DriveManager::eject(const PhysicalDisk &disk, bool allowsErrorAlerts, OperationCompletion completion)
{
    // Volumes marked busy count against the eject. A caller that holds such a mark on this disk
    // has to clear it first, as unmountCommandReturned does before it detaches an image.
    if (const auto refusal =
            BulkVolumeActions::singleEjectRefusal(disk, m_busyVolumeIDs, IntentMessages::defaultLocalize)) {
        publishEjectRefusal(*refusal, allowsErrorAlerts, completion);
        return;
    }
    // A repeated request never raises an alert, even when alerts are allowed; only the completion
    // hears of it.
    if (!startEjectIfIdle(disk)) {
        if (completion)
            //: Mount error message
            completion(OperationResult::failure(DiskOperationError{
                QCoreApplication::translate("DriveManager", "This disk is already being ejected.")}));
        return;
    }
    // Disk images are exempt from this test. A disk of another type is refused for as long as its
    // id is in the unverified set.
    if (disk.type != PhysicalDiskType::diskImage && m_unverifiedDiskIDs.contains(disk.id)) {
        //: Shortcuts result
        const QString text = QCoreApplication::translate("DriveManager",
                                                         "Larkspire could not determine whether “%1” is an external "
                                                         "disk, so it was not ejected. Try again in a moment.")
                                 .arg(disk.displayName());
        publishEjectRefusal(text, allowsErrorAlerts, completion);
        return;
    }

    const QList<Volume> volumes = disk.allVolumes();
    // The returned list has to travel with the operation, because unsuppress needs it back
    // together with the volumes if the eject fails.
    const QList<Volume> wasSuppressed = KeepAliveManager::shared().suppressForOperation(volumes);
    setEjecting(disk.id, true);

    QPointer<DriveManager> self(this);
    const QStringList arguments = BulkVolumeActions::ejectArguments(disk);
    // Copied out here so that the worker can pause without touching the manager, which may be gone
    // by then.
    const auto pause = m_environment.pauseWorker;
    runInBackground(QoS::UserInitiated, [=, completion = std::move(completion)]() mutable {
        ProcessResult result = runDiskutil(arguments, ejectTimeout);
        // A timeout is not retried, as it already used up its full limit. Another failure gets one
        // more run unless its text speaks of a busy disk, and the second result replaces the
        // first, whatever it is.
        if (!result.timedOut && !succeeded(result)) {
            const QString lower = result.stderr.toLower();
            // Something holding the disk open will still hold it in two seconds.
            if (!lower.contains(QLatin1String(DiskUtilErrorClassifier::unmountBusyMarker)) &&
                !DiskUtilErrorClassifier::mentionsBusy(result.stderr)) {
                if (pause)
                    pause(ejectRetryPauseMs);
                else
                    QThread::msleep(ejectRetryPauseMs);
                result = runDiskutil(arguments, ejectTimeout);
            }
        }
        // The manager is tested only after the hop, because QPointer is a reliable guard only on
        // the thread that destroys the object.
        MainQueue::perform([=, completion = std::move(completion)]() mutable {
            if (!self)
                return;
            // An empty failure means success from here on. The timeout is stored with the result
            // because failureMessage needs the limit that applied to this run.
            std::optional<DiskOperationFailure> failure;
            if (!succeeded(result))
                failure = DiskOperationFailure{result, DiskOperation::eject, ejectTimeout};
            self->finishEject(failure, disk, volumes, wasSuppressed, allowsErrorAlerts, std::move(completion));
        });
    });
}

// Forces a single volume off. A call from another thread queues itself again on the main queue
// with its own copy of the volume, since the busy marks are read and changed there.
void DriveManager::forceUnmount(const Volume &volume)
{
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, volume] {
            if (self)
                self->forceUnmount(volume);
        });
        return;
    }
    // No completion is passed, so a refusal here leaves nothing but a log entry.
    if (rejectsAsBusy(volume, false, {}))
        return;
    const QList<Volume> wasSuppressed = KeepAliveManager::shared().suppressForOperation({volume});
    setBusy(volume.id, true);

    QPointer<DriveManager> self(this);
    runInBackground(QoS::UserInitiated, [self, volume, wasSuppressed] {
        const ProcessResult result = runDiskutil(
            {QStringLiteral("unmount"), QStringLiteral("force"), volume.deviceIdentifier}, forcedStepTimeout);
        MainQueue::perform([self, volume, wasSuppressed, result] {
            if (!self)
                return;
            std::optional<DiskOperationFailure> failure;
            if (!succeeded(result))
                failure = DiskOperationFailure{result, DiskOperation::unmount, forcedStepTimeout};
            // Passing the volume and no disk decides what the alert can offer: an in-use failure
            // leads back to a force unmount of this volume, not to an eject.
            self->finishDiskOperation(
                failure, volume.name, std::nullopt, volume, true, {},
                [volume, wasSuppressed] { KeepAliveManager::shared().unsuppress({volume}, wasSuppressed); },
                [self, id = volume.id] {
                    if (self)
                        self->setBusy(id, false);
                });
        });
    });
}

// Unmounts the whole disk by force and then ejects it. One ejecting mark covers both steps, so a
// second request is turned away until finishEject clears it.
void DriveManager::forceEject(const PhysicalDisk &disk)
{
    if (!startEjectIfIdle(disk))
        return;
    const QList<Volume> volumes = disk.allVolumes();
    const QList<Volume> wasSuppressed = KeepAliveManager::shared().suppressForOperation(volumes);
    setEjecting(disk.id, true);

    QPointer<DriveManager> self(this);
    runInBackground(QoS::UserInitiated, [self, disk, volumes, wasSuppressed] {
        const ProcessResult unmountResult = runDiskutil(
            {QStringLiteral("unmountDisk"), QStringLiteral("force"), disk.id}, forcedStepTimeout);
        // Stays empty when the eject step did not run, either because the unmount failed or
        // because the disk is a RAID set.
        std::optional<ProcessResult> ejectResult;
        // A RAID set is done once its volumes are unmounted.
        if (!disk.isRAIDSet && succeeded(unmountResult))
            ejectResult = runDiskutil({QStringLiteral("eject"), disk.id}, forcedStepTimeout);
        const ForceEjectOutcome outcome = ForceEjectOutcome::choose(unmountResult, ejectResult);
        MainQueue::perform([self, disk, volumes, wasSuppressed, outcome] {
            if (!self)
                return;
            // The recorded operation has to name the step that failed, because it affects both the
            // wording and the button of the alert. An outcome of another kind leaves this empty
            // and is handled as success.
            std::optional<DiskOperationFailure> failure;
            if (outcome.kind == ForceEjectOutcome::Kind::unmountFailed)
                failure = DiskOperationFailure{outcome.result, DiskOperation::unmount, forcedStepTimeout};
            else if (outcome.kind == ForceEjectOutcome::Kind::ejectFailed)
                failure = DiskOperationFailure{outcome.result, DiskOperation::eject, forcedStepTimeout};
            self->finishEject(failure, disk, volumes, wasSuppressed, true, {});
        });
    });
}

// Common end of the normal and the forced eject. It binds the keep-alive and progress cleanup to
// this disk's values, so the shared code below needs to know neither.
void DriveManager::finishEject(const std::optional<DiskOperationFailure> &failure, const PhysicalDisk &disk,
                               const QList<Volume> &volumes, const QList<Volume> &wasSuppressed,
                               bool allowsErrorAlerts, OperationCompletion completion)
{
    QPointer<DriveManager> self(this);
    finishDiskOperation(
        failure, disk.displayName(), disk, std::nullopt, allowsErrorAlerts, std::move(completion),
        [volumes, wasSuppressed] { KeepAliveManager::shared().unsuppress(volumes, wasSuppressed); },
        [self, id = disk.id] {
            if (self)
                self->setEjecting(id, false);
        });
}

// Ends an operation on a disk or on a volume; callers fill one of the two optionals. The order of
// the steps differs by outcome: a failure cleans up first and refreshes last, while a success
// refreshes first and cleans up afterwards.
void DriveManager::finishDiskOperation(const std::optional<DiskOperationFailure> &failure, const QString &name,
                                       const std::optional<PhysicalDisk> &disk, const std::optional<Volume> &volume,
                                       bool allowsErrorAlerts, OperationCompletion completion,
                                       std::function<void()> restoreKeepAlive, std::function<void()> endProgress)
{
    if (failure) {
        // Cleanup precedes the alert and the completion, so a retry started from either finds the
        // target free again.
        if (restoreKeepAlive)
            restoreKeepAlive();
        if (endProgress)
            endProgress();
        const QString message = DiskUtilErrorClassifier::failureMessage(failure->result, failure->timeout);
        if (allowsErrorAlerts)
            handleDiskUtilError(message, name, volume, disk, failure->operation);
        if (completion) {
            // The completion gets the classifier's user-facing text when there is one and the raw
            // failure message otherwise, whether or not an alert was raised.
            const DiskUtilError error = DiskUtilErrorClassifier::classify(message, name, failure->operation);
            const auto presentation = DiskUtilErrorClassifier::presentation(error, name, failure->operation, message);
            completion(OperationResult::failure(DiskOperationError{presentation ? presentation->message : message}));
        }
        refreshDrives(QoS::UserInitiated, {});
        return;
    }
    // Reached only after a success, so a disk that could not be ejected keeps its place in the
    // plan. The volumes come from the copy made before the operation, not from the current list.
    if (disk) {
        if (WakeRemountPlanEditing *wakeRemount = WakeRemountPlanEditing::shared())
            wakeRemount->excludeVolumes(disk->allVolumes());
    }
    // The progress mark stays on until the refresh reports back; clearing it sooner would show the
    // disk or volume as idle in a list that is still out of date.
    refreshDrives(QoS::UserInitiated, [endProgress = std::move(endProgress), completion = std::move(completion)] {
        if (endProgress)
            endProgress();
        if (completion)
            completion(OperationResult::success());
    });
}

} // namespace larkspire
