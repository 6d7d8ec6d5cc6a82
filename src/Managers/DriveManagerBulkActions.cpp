/*
 * Runs eject, unmount and mount over many disks or volumes at once. Each of the three runs takes
 * its targets from a given list or from the candidate queries, marks them busy or ejecting, and
 * does the slow work through runInBackground. Results come back through MainQueue, where failures
 * are reported and the drive list is refreshed. The marks are cleared in the refresh callback, so
 * a volume does not look free while the list still shows its old state. Background code reaches
 * the manager through a QPointer, because the manager may be destroyed before the work ends.
 */
#include "Managers/DriveManager.h"

#include "Managers/EncryptedVolumeUnlocker.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/VolumeOperationSupport.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/DiskUtilErrorClassifier.h"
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
using VolumeOperationSupport::succeeded;

QList<Volume> volumesOf(const QList<PhysicalDisk> &disks)
{
    QList<Volume> volumes;
    for (const PhysicalDisk &disk : disks)
        volumes += disk.allVolumes();
    return volumes;
}

QStringList namesOf(const QList<Volume> &volumes)
{
    QStringList names;
    for (const Volume &volume : volumes)
        names.append(volume.name);
    return names;
}

/// The volumes whose mount attempt found them encrypted and locked, with that
/// attempt's result; filled by the workers of one mount-all run.
struct LockedVolumes {
    // Guards items, which several mount workers may append to at the same time; the main thread
    // takes it too when it copies the list out.
    std::mutex lock;
    QList<std::pair<Volume, ProcessResult>> items;
};

} // namespace

// Candidates ----------------------------------------------------------------------

QList<PhysicalDisk> DriveManager::bulkActionDisks() const
{
    return BulkVolumeActions::actionableDisks(m_physicalDisks, m_unverifiedDiskIDs);
}

QList<Volume> DriveManager::unmountAllCandidates() const
{
    return BulkVolumeActions::unmountCandidates(bulkActionDisks(), m_busyVolumeIDs);
}

QList<Volume> DriveManager::automaticUnmountCandidates() const
{
    return BulkVolumeActions::automaticUnmountCandidates(bulkActionDisks(), m_busyVolumeIDs);
}

QList<Volume> DriveManager::mountAllCandidates() const
{
    const PersistenceManager *settings = &store();
    return BulkVolumeActions::mountCandidates(bulkActionDisks(), m_busyVolumeIDs, [settings](const Volume &volume) {
        return settings->isVolumeBlocked(volume);
    });
}

QList<PhysicalDisk> DriveManager::ejectAllCandidates() const
{
    // Before there is any disk list this passes an empty one, so a missing list and a list with no
    // disks are treated alike.
    return BulkVolumeActions::ejectCandidates(m_physicalDisks.value_or(QList<PhysicalDisk>{}), m_unverifiedDiskIDs,
                                              m_busyEjectingDiskIDs, m_busyVolumeIDs);
}

// Answers the same question as unmountAllCandidates being non-empty, but stops at the first match
// instead of building a list. Both rest on the actionable disks and the busy volume IDs, so a
// change to one rule has to be made in the other as well.
bool DriveManager::hasUnmountAllCandidates() const
{
    if (!m_physicalDisks)
        return false;
    for (const PhysicalDisk &disk : *m_physicalDisks) {
        if (!BulkVolumeActions::isActionable(disk, m_unverifiedDiskIDs))
            continue;
        for (const Volume &volume : disk.eachVolume()) {
            if (BulkVolumeActions::isUnmountCandidate(volume, m_busyVolumeIDs))
                return true;
        }
    }
    return false;
}

// The yes-or-no form of ejectAllCandidates: it uses the same three sets of IDs and returns at the
// first disk that qualifies.
bool DriveManager::hasEjectAllCandidates() const
{
    if (!m_physicalDisks)
        return false;
    for (const PhysicalDisk &disk : *m_physicalDisks) {
        if (BulkVolumeActions::isEjectCandidate(disk, m_unverifiedDiskIDs, m_busyEjectingDiskIDs, m_busyVolumeIDs))
            return true;
    }
    return false;
}

// Eject all -----------------------------------------------------------------------

void DriveManager::ejectAllDisks(const std::optional<QList<PhysicalDisk>> &given, bool reportFailures,
                                 std::function<void(const QList<BulkVolumeActions::DiskEjectFailure> &)> completion)
{
    // Off the main thread the call posts itself again and returns at once, so the state below is
    // touched on the main thread alone. If the manager is gone when the posted call runs,
    // completion is not called.
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, given, reportFailures, completion = std::move(completion)] {
            if (self)
                self->ejectAllDisks(given, reportFailures, completion);
        });
        return;
    }
    // A given list is used as it stands; the candidate query is asked only when no list was
    // passed. An empty given list is therefore a request to eject nothing, and completes at once
    // with no failures.
    const QList<PhysicalDisk> disks = given ? *given : ejectAllCandidates();
    if (disks.isEmpty()) {
        if (completion)
            completion({});
        return;
    }
    const QList<Volume> volumes = volumesOf(disks);
    // The returned list must be kept until the ejects end, because unsuppress needs it together
    // with the failed volumes.
    const QList<Volume> previouslySuppressed = KeepAliveManager::shared().suppressForOperation(volumes);
    for (const PhysicalDisk &disk : disks)
        setEjecting(disk.id, true);

    QPointer<DriveManager> self(this);
    // Copied now so that the worker need not read m_environment through a manager that may no
    // longer exist.
    const auto pause = m_environment.pauseWorker;
    runInBackground(QoS::UserInitiated, [=, completion = std::move(completion)] {
        const QList<BulkVolumeActions::DiskEjectFailure> failures =
            BulkVolumeActions::ejectDisks(disks, {}, [pause] {
                // A pause function from the environment takes the place of the real sleep. Either
                // way it is the background worker that waits, not the main thread.
                if (pause)
                    pause(ejectRetryPauseMs);
                else
                    QThread::msleep(ejectRetryPauseMs);
            });
        MainQueue::perform([=] {
            if (!self)
                return;
            QList<Volume> failedVolumes;
            // Ejects fail per disk, but keep-alive and the wake plan work per volume, so a failed
            // disk is widened to its volumes. If one disk with three volumes fails, all three
            // count as failed.
            for (const auto &failure : failures)
                failedVolumes += failure.disk.allVolumes();
            KeepAliveManager::shared().unsuppress(failedVolumes, previouslySuppressed);
            forgetWakeRemount(volumes, failedVolumes, WakeRemountPlanEditing::shared());
            if (reportFailures) {
                if (const auto alert = self->ejectFailureAlert(failures))
                    self->setUserActionError(*alert);
            }
            // The ejecting marks are dropped once the new list has arrived, and completion follows
            // them, so its receiver sees both the new list and the cleared marks.
            self->refreshDrives(QoS::UserInitiated, [self, disks, failures, completion] {
                if (!self)
                    return;
                for (const PhysicalDisk &disk : disks)
                    self->setEjecting(disk.id, false);
                if (completion)
                    completion(failures);
            });
        });
    });
}

// Builds one alert for the whole run, or none when nothing failed. Names and reasons keep the
// order of the failures: for disks A and B the text is "Could not eject: A, B", an empty line,
// then one line for each reason.
std::optional<AppAlert> DriveManager::ejectFailureAlert(const QList<BulkVolumeActions::DiskEjectFailure> &failures)
{
    if (failures.isEmpty())
        return std::nullopt;
    QStringList names;
    QStringList reasons;
    QList<PhysicalDisk> forceable;
    for (const auto &failure : failures) {
        names.append(failure.disk.name.value_or(failure.disk.id));
        reasons.append(failure.reason);
        if (failure.canForce)
            forceable.append(failure.disk);
    }
    //: Bulk eject failure; list of disk names
    const QString message =
        QCoreApplication::translate("DriveManager", "Could not eject: %1").arg(names.join(QStringLiteral(", "))) +
        QStringLiteral("\n\n") + reasons.join(u'\n');
    //: Alert title
    AppAlert alert = AppAlert::basic(QCoreApplication::translate("DriveManager", "Eject Failed"), message,
                                     AppAlert::Style::warning);
    // The force action covers only the disks flagged canForce. With three failures of which one
    // can be forced, the message names all three but the action ejects just that one. With none,
    // the alert keeps its basic kind.
    if (!forceable.isEmpty()) {
        // The alert keeps this action for as long as it exists, which may be longer than the
        // manager lives.
        QPointer<DriveManager> self(this);
        alert.kind = AppAlertKind::forceEject([self, forceable] {
            if (!self)
                return;
            for (const PhysicalDisk &disk : forceable)
                self->forceEject(disk);
        });
    }
    return alert;
}

// Unmount all ---------------------------------------------------------------------

void DriveManager::reportBulkFailures(const QList<Volume> &failed, const QString &title, const QString &format)
{
    if (const auto alert = BulkVolumeActions::failureAlert(failed, title, format))
        setUserActionError(*alert);
}

void DriveManager::unmountAllDrives(const std::optional<QList<Volume>> &given, bool suppressReconnect,
                                    bool reportFailures, std::function<void()> completion,
                                    std::function<void(const QStringList &)> finished,
                                    std::function<void(const QList<Volume> &)> unmountResult)
{
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([=] {
            if (self)
                self->unmountAllDrives(given, suppressReconnect, reportFailures, completion, finished, unmountResult);
        });
        return;
    }
    QList<Volume> candidates;
    // Volumes that are already busy belong to another operation and are left out. They are not
    // counted as failures: of three given volumes with one busy, two are unmounted and the third
    // appears in no result.
    if (given) {
        for (const Volume &volume : *given) {
            if (!m_busyVolumeIDs.contains(volume.id))
                candidates.append(volume);
        }
    } else {
        candidates = unmountAllCandidates();
    }
    // Here the callbacks run before this call returns, and the run count and busy marks stay
    // untouched.
    if (candidates.isEmpty()) {
        if (completion)
            completion();
        if (finished)
            finished({});
        return;
    }
    QList<Volume> previouslySuppressed;
    if (suppressReconnect) {
        previouslySuppressed = KeepAliveManager::shared().suppressForOperation(candidates);
    }
    // Runs can overlap, so a count and not a plain flag decides when unmounting is over. With two
    // runs the count is 2; the first to end lowers it to 1 and the state stays on, and the second
    // brings it to 0 and turns it off.
    ++m_unmountAllRunCount;
    setIsUnmountingAll(true);
    for (const Volume &volume : candidates)
        setBusy(volume.id, true);

    QPointer<DriveManager> self(this);
    runInBackground(QoS::UserInitiated, [=] {
        const QList<Volume> failures = BulkVolumeActions::runConcurrently(candidates, [self](const Volume &v) {
            const bool unmounted = BulkVolumeActions::diskutilUnmount(v);
            // Each volume is free again once its own unmount has ended and the
            // list shows it: one hung unmount must not hold the others (Mount
            // Again after wake skips busy volumes).
            MainQueue::perform([self, id = v.id] {
                if (self)
                    self->refreshDrives(QoS::UserInitiated, [self, id] {
                        if (self)
                            self->setBusy(id, false);
                    });
            });
            return unmounted;
        });
        MainQueue::perform([=] {
            if (!self)
                return;
            // Must test the same flag as the suppression above. Without it previouslySuppressed is
            // empty and the wake plan belongs to the caller.
            if (suppressReconnect) {
                KeepAliveManager::shared().unsuppress(failures, previouslySuppressed);
                forgetWakeRemount(candidates, failures, WakeRemountPlanEditing::shared());
            }
            // unmountResult has to come before completion, since unmountForSleep stores the
            // failures in the first and reads them in the second. Both run ahead of the final
            // refresh, so busy marks may still be set at this point.
            if (unmountResult)
                unmountResult(failures);
            if (completion)
                completion();
            if (reportFailures) {
                //: Alert title
                const QString title = QCoreApplication::translate("DriveManager", "Unmount Failed");
                //: Bulk unmount failure; list of volume names
                const QString message = QCoreApplication::translate("DriveManager", "Could not unmount: %1");
                self->reportBulkFailures(failures, title, message);
            }
            // Unlike completion, finished waits for the refreshed list and the updated run count.
            self->refreshDrives(QoS::UserInitiated, [self, failures, finished] {
                if (!self)
                    return;
                --self->m_unmountAllRunCount;
                self->setIsUnmountingAll(self->m_unmountAllRunCount > 0);
                if (finished)
                    finished(namesOf(failures));
            });
        });
    });
}

void DriveManager::unmountForSleep(const QList<Volume> &volumes,
                                   std::function<void(const QList<Volume> &)> completion)
{
    // Keep-alive and the wake plan stay as they are: the caller recorded the
    // plan and mends it from the failures.
    // With nothing to unmount only `completion` is called, so the failures
    // are carried over to it.
    auto failed = std::make_shared<QList<Volume>>();
    // The two false arguments turn off suppressReconnect and reportFailures, so a failed unmount
    // raises no alert and is only handed to completion.
    unmountAllDrives(
        volumes, false, false,
        [failed, completion = std::move(completion)] {
            if (completion)
                completion(*failed);
        },
        {}, [failed](const QList<Volume> &volumesLeft) { *failed = volumesLeft; });
}

QSet<QString> DriveManager::automaticVolumeIDsInFlight() const
{
    return BulkVolumeActions::automaticVolumeIDsInFlight(bulkActionDisks(), m_busyVolumeIDs);
}

void DriveManager::whenSettled(const QSet<QString> &volumeIDs, QObject *context, std::function<void()> settled)
{
    QPointer<QObject> receiver(context);
    // Every operation that changes what is mounted keeps its busy mark until
    // the refreshed list shows its result, so no refresh of our own is needed
    // once the marks are gone; that refresh cost the sleep's short hold a
    // whole listing. A turn later, so that the code clearing the last mark
    // has finished.
    auto settle = [receiver, settled] {
        MainQueue::perform([receiver, settled] {
            if (receiver)
                settled();
        });
    };
    // Even when nothing is busy, settled is called in a later turn, so callers can rely on it not
    // running inside this call. An empty set of IDs takes this path too.
    if (!m_busyVolumeIDs.intersects(volumeIDs)) {
        settle();
        return;
    }
    QPointer<DriveManager> self(this);
    // The handle is shared because the slot needs it to disconnect itself, yet it is assigned only
    // after the slot has been created with its copy of the pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &DriveManager::busyVolumeIDsChanged, context, [self, volumeIDs, connection, settle] {
        // Only the awaited IDs matter. When waiting for A and B while A and C are busy, clearing C
        // changes nothing, and clearing A settles the wait even if C is still busy.
        if (!self || self->m_busyVolumeIDs.intersects(volumeIDs))
            return;
        // Disconnecting first makes this a one-time call; otherwise later changes to the busy set
        // would call settled again.
        QObject::disconnect(*connection);
        settle();
    });
}

// A busy volume counts as mounted whatever the list says, because its state may be changing. A
// volume that is not in the list, or a missing list, gives false.
bool DriveManager::isMountedOrBusy(const QString &volumeID) const
{
    if (m_busyVolumeIDs.contains(volumeID))
        return true;
    if (!m_physicalDisks)
        return false;
    for (const PhysicalDisk &disk : *m_physicalDisks) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.id == volumeID)
                return volume.isMounted;
        }
    }
    return false;
}

// Mount all -----------------------------------------------------------------------

void DriveManager::mountAllVolumes(bool reportFailures, MountTrigger trigger,
                                   std::function<void(const QStringList &)> completion)
{
    // Repeats this same call after wake. If the manager is gone by then, completion still runs
    // with an empty list, so the caller is not left waiting.
    QPointer<DriveManager> self(this);
    const auto later = [self, reportFailures, trigger, completion] {
        if (self)
            self->mountAllVolumes(reportFailures, trigger, completion);
        else if (completion)
            completion({});
    };
    // This must stay ahead of the marks below: a deferred call returns here with nothing changed
    // and later picks its candidates afresh.
    if (m_sleepHold->deferUntilWake(later, "Mount All"))
        return;
    // A second call during a run is not queued. It completes with an empty list, which the caller
    // cannot tell from a run without failures.
    if (m_isMountingAll) {
        if (completion)
            completion({});
        return;
    }
    const QList<Volume> candidates = mountAllCandidates();
    if (candidates.isEmpty()) {
        if (completion)
            completion({});
        return;
    }
    setIsMountingAll(true);
    QHash<QString, std::optional<QDateTime>> firstSeenTimes;
    KeepAliveManager &keepAlive = KeepAliveManager::shared();
    for (const Volume &volume : candidates) {
        keepAlive.resume(volume);
        postManualMount(AppNotificationNames::willManuallyMount, volume);
        setBusy(volume.id, true);
        // Looked up here on the main thread, so the workers read a finished table and not the
        // manager's own state.
        firstSeenTimes.insert(volume.id, firstSeen(volume));
    }
    auto locked = std::make_shared<LockedVolumes>();

    const auto pause = m_environment.pauseWorker;
    runInBackground(QoS::UserInitiated, [=] {
        const auto run = [](const Volume &volume) {
            return VolumeOperationSupport::runDiskutil(mountArguments(volume, false), mountTimeout);
        };
        const QList<Volume> failures = BulkVolumeActions::runConcurrently(candidates, [&](const Volume &volume) {
            ProcessResult result = run(volume);
            // There is at most one retry. Its result replaces the first, so the checks below judge
            // only the last attempt.
            if (!succeeded(result) &&
                shouldRetryMount(result, firstSeenTimes.value(volume.id), VolumeOperationSupport::now())) {
                // Announced again like the single mount's retry: the first
                // attempt used up its one-time approval.
                postDidFinishManualMount(volume);
                if (pause)
                    pause(mountRetryDelayMs);
                else
                    QThread::msleep(mountRetryDelayMs);
                postManualMount(AppNotificationNames::willManuallyMount, volume);
                result = run(volume);
            }
            bool mounted = false;
            // The timeout is tested first, so a run that was cut off counts as failed even if its
            // output mentions a locked volume. A run without an exit code is not a success either,
            // and goes on to the text check.
            if (result.timedOut) {
                mounted = false;
            } else if (result.exitCode && *result.exitCode == 0) {
                mounted = true;
            } else if (DiskUtilErrorClassifier::mentionsLockedVolume(result.stdout.toLower() + u'\n' +
                                                                     result.stderr.toLower())) {
                // Left to the silent unlock; never reported as failed.
                std::lock_guard guard(locked->lock);
                locked->items.append({volume, result});
                mounted = true;
            }
            // Closes the announcement made before the mount, whatever the result. A retried volume
            // is announced and closed twice, so each start has its end.
            postDidFinishManualMount(volume);
            return mounted;
        });

        MainQueue::perform([=] {
            if (!self)
                return;
            QList<std::pair<Volume, ProcessResult>> lockedItems;
            {
                std::lock_guard guard(locked->lock);
                lockedItems = locked->items;
            }
            // Starts one above the number of unlocks, so unlocks that answer at once cannot reach
            // zero while the loop is still starting others. With two locked volumes it starts at
            // 3, their answers leave 1, and the call after the loop makes it 0. With none it goes
            // from 1 straight to 0. It is a plain int, so every decrement has to happen on the
            // same thread.
            auto pending = std::make_shared<int>(int(lockedItems.size()) + 1);
            auto leave = [self, pending, candidates, failures, reportFailures, trigger, completion] {
                if (--*pending > 0)
                    return;
                MainQueue::perform([self, candidates, failures, reportFailures, trigger, completion] {
                    if (self)
                        self->finishMountAll(candidates, failures, reportFailures, trigger, completion);
                });
            };
            for (const auto &[volume, result] : lockedItems) {
                const bool hasSaved = self->m_volumeIDsWithSavedPassword.contains(volume.id);
                // The unlock's own result is ignored here: a volume that stays locked is not added
                // to the failures.
                self->unlocker().unlockSilently(volume, result, hasSaved, true, [leave](bool) { leave(); });
            }
            leave();
        });
    });
}

// Ends a mount-all run after the last unlock has answered. The alert goes out first, without
// waiting for the refresh; the busy marks and the mounting state are cleared once the list is new.
void DriveManager::finishMountAll(const QList<Volume> &candidates, const QList<Volume> &failures,
                                  bool reportFailures, MountTrigger trigger,
                                  std::function<void(const QStringList &)> completion)
{
    if (reportFailures)
        //: Alert title
        reportBulkFailures(failures, QCoreApplication::translate("DriveManager", "Mount Failed"),
                           //: Bulk mount failure; list of volume names
                           QCoreApplication::translate("DriveManager", "Could not mount: %1"));
    QPointer<DriveManager> self(this);
    refreshDrives(QoS::UserInitiated, [self, candidates, failures, trigger, completion] {
        if (!self)
            return;
        QStringList ids;
        for (const Volume &volume : candidates) {
            self->setBusy(volume.id, false);
            ids.append(volume.id);
        }
        // Cleared before completion is called, so a completion that starts another mount-all is
        // not turned away by the check for a running one.
        self->setIsMountingAll(false);
        // The IDs cover every candidate, including those that failed to mount.
        self->openInFinderAfterMounting(ids, trigger);
        if (completion)
            completion(namesOf(failures));
    });
}

} // namespace larkspire
