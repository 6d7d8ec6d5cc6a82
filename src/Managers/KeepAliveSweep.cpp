// The sweep: one pass over the keep-alive targets that remounts what dropped,
// replaces stale share mounts and records every outcome.

#include "Managers/KeepAliveManager.h"

#include "Managers/DriveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/PersistenceManager.h"
#include "Managers/StaleMountRules.h"
#include "Models/MountFailure.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/UUIDText.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace larkspire {

/// Joins the asynchronous work of one sweep: entered before and left after
/// each unit; the notification runs on the main queue once, when it empties.
/// Main thread only.
class KeepAliveManager::SweepGroup {
public:
    void enter() { ++m_count; }
    void leave()
    {
        // The count may reach zero before notify() is called, if the work finishes at once. fire()
        // then finds no callback and returns, and notify() fires by itself when it sees the zero.
        if (--m_count == 0)
            fire();
    }
    void notify(std::function<void()> work)
    {
        m_notify = std::move(work);
        if (m_count == 0)
            fire();
    }

private:
    void fire()
    {
        if (!m_notify)
            return;
        // The callback is moved out, so a later drop to zero cannot run it again.
        MainQueue::perform(std::exchange(m_notify, {}));
    }

    int m_count = 0;
    std::function<void()> m_notify;
};

namespace {

// Text for the log only. The error number is added just for a failed probe, so an outcome with
// error 5 gives "failed(errno: 5)".
QString outcomeText(const FileSystemUsage::ProbeOutcome &outcome)
{
    switch (outcome.kind) {
    case FileSystemUsage::ProbeOutcome::Kind::responding:
        return QStringLiteral("responding");
    case FileSystemUsage::ProbeOutcome::Kind::timedOut:
        return QStringLiteral("timedOut");
    case FileSystemUsage::ProbeOutcome::Kind::failed:
        break;
    }
    return QStringLiteral("failed(errno: %1)").arg(outcome.error);
}

} // namespace

// Starts one pass and returns before it is finished. Shares need a fresh mount table first, then
// shares and volumes are handled in the same callback; the group waits for every probe and mount.
// m_isSweeping keeps passes from overlapping and is released by the group's notification or the
// watchdog, whichever comes first.
void KeepAliveManager::sweep()
{
    if (!m_isEnabled || m_isSweeping || m_heldForSleep)
        return;
    const QList<NetworkShare> shares = keepAliveShares();
    if (shares.isEmpty() && store().keepAliveVolumes().isEmpty())
        return;

    // Shares waiting for a password store to appear are let go once it has.
    checkPasswordStoreIsBack();
    m_isSweeping = true;
    // Tells this pass from later ones. If the watchdog releases pass 1 and pass 2 begins, the late
    // end of pass 1 still carries generation 1, does not match 2, and so leaves the flag of pass 2
    // alone.
    const int generation = ++m_sweepGeneration;
    auto group = std::make_shared<SweepGroup>();
    QPointer<KeepAliveManager> self(this);

    if (!shares.isEmpty()) {
        // Held during the refresh, so the group cannot empty before the callback has entered its
        // own work.
        group->enter();
        // One table read per sweep, without capacity reads.
        shareManager().refreshMountStatus(false, [self, group] {
            if (self) {
                self->reconnectShares(group);
                self->reconnectVolumes(group);
            }
            // Outside the check of self, so the count stays balanced when the manager is gone.
            group->leave();
        });
    } else {
        // With volumes only, the share manager is not touched and no mount table is read.
        reconnectVolumes(group);
    }

    group->notify([self, generation] {
        if (!self)
            return;
        // Runs for an outdated pass as well; only the release of m_isSweeping depends on the
        // generation.
        self->reconcileTargets();
        // A sweep the watchdog released, or a newer one, is not ended here.
        if (self->m_isSweeping && self->m_sweepGeneration == generation) {
            self->m_isSweeping = false;
            self->runPendingSweep();
        }
    });

    // Without this, one mount or probe that never answers would keep m_isSweeping set and block
    // all later sweeps. The stuck work is not cancelled, only no longer waited for.
    scheduler().schedule(sweepWatchdogMs, [self, generation] {
        if (!self || !self->m_isSweeping || self->m_sweepGeneration != generation)
            return;
        Log::keepAlive().error("Keep-alive sweep did not finish in time; allowing new sweeps.");
        self->m_isSweeping = false;
        self->runPendingSweep();
    });
}

// Sorts the shares into three kinds: mounted at their own folder, which are probed together at the
// end; mounted but not to be probed, which are recorded as connected; and unmounted, which are
// mounted if nothing holds them back. Each probe or mount enters the group and must leave it
// exactly once.
void KeepAliveManager::reconnectShares(const std::shared_ptr<SweepGroup> &group)
{
    // Read again, because the list may have changed while the mount table was refreshed.
    const QList<NetworkShare> shares = keepAliveShares();
    if (shares.isEmpty())
        return;
    NetworkMountManager &manager = shareManager();
    const QSet<QUuid> mounted = manager.mountedShareIDs();
    QPointer<KeepAliveManager> self(this);
    QPointer<NetworkMountManager> weakManager(&manager);
    QList<StaleCheck> checks;

    for (const NetworkShare &share : shares) {
        if (mounted.contains(share.id)) {
            const auto found = manager.mountPointsByShareID().constFind(share.id);
            const std::optional<QString> mountPoint =
                found != manager.mountPointsByShareID().constEnd() ? std::optional<QString>(*found) : std::nullopt;
            const QString configured = manager.configuredMountPoint(share);
            const bool suppressed = isSuppressed(share.id);
            const bool rejected = isCredentialRejected(share.id);
            // Only a mount at the share's own folder is ours to probe; one
            // elsewhere belongs to someone else and counts as connected.
            if (mountPoint && !suppressed && !rejected &&
                NetworkMountTable::normalizedMountPath(*mountPoint) ==
                    NetworkMountTable::normalizedMountPath(configured)) {
                // Left through the completion stored in the StaleCheck, so each path that handles
                // a check has to call it.
                group->enter();
                ShareRemounter remount = [weakManager](const NetworkShare &target,
                                                       std::function<void(bool)> done) {
                    // Answers false instead of staying silent, since the group waits for done.
                    if (!weakManager) {
                        done(false);
                        return;
                    }
                    // Forced, unlike the remount after an interface change, because the mount has
                    // already failed its probe.
                    weakManager->forceRemount(target, true, std::move(done));
                };
                checks.append(StaleCheck{share, *mountPoint, std::move(remount), [group] { group->leave(); }});
            } else {
                // Also reached by suppressed and rejected shares that are mounted: the mount
                // exists, so it counts as a success and is left alone.
                recordResult(share.id, share.name, true);
            }
            continue;
        }

        // A sweep started just before the will-sleep notice mounts nothing after it.
        if (m_heldForSleep || isSuppressed(share.id) || isCredentialRejected(share.id) || !isDueForRetry(share.id))
            continue;
        // The attempt is recorded before the mount starts and the outcome only in its callback.
        recordAttempt(share.id);
        group->enter();
        Log::keepAlive().notice("Attempting to remount network share %{private}s.", {share.name});
        manager.mounter().mount(share, false,
                                [self, group, id = share.id, name = share.name](
                                    bool success, const std::optional<QString> &message) {
                                    if (self) {
                                        self->recordResult(id, name, success);
                                        if (success)
                                            Log::keepAlive().notice("Remounted %{private}s.", {name});
                                        else
                                            Log::keepAlive().error("Remount failed for %{private}s: %{private}s",
                                                                   {name, message.value_or(QStringLiteral("skipped"))});
                                    }
                                    group->leave();
                                });
    }
    verifyMountedShares(std::move(checks), m_options.probe);
}

// Checks a single share through the same path as a sweep. An empty probe is replaced by the
// default for one path, so the batch probe is not used here.
void KeepAliveManager::verifyMountedShare(const NetworkShare &share, const QString &mountPoint, ProbeFunction probe,
                                          ShareRemounter remount, std::function<void()> completion)
{
    if (!probe)
        probe = [](const QString &path) { return FileSystemUsage::probe(path, probeTimeout); };
    verifyMountedShares({StaleCheck{share, mountPoint, std::move(remount), std::move(completion)}}, std::move(probe));
}

// Probes in the background, then continues each check on the main queue. paths, outcomes and
// checks share the same order, so index i refers to the same share in all of them.
void KeepAliveManager::verifyMountedShares(QList<StaleCheck> checks, ProbeFunction probe)
{
    if (checks.isEmpty())
        return;
    QStringList paths;
    for (const StaleCheck &check : checks)
        paths.append(check.mountPoint);
    QPointer<KeepAliveManager> self(this);
    // statfs on a dead share can hang: never on the main thread. One task for
    // all of a sweep's shares, so that a sweep at rest wakes one thread.
    Dispatch::global(
        [self, checks = std::move(checks), paths, probe = std::move(probe)]() mutable {
            QList<FileSystemUsage::ProbeOutcome> outcomes;
            // A supplied probe is called path by path; without one, probeAll takes the whole list
            // in one call.
            if (probe) {
                for (const QString &path : paths)
                    outcomes.append(probe(path));
            } else {
                outcomes = FileSystemUsage::probeAll(paths, probeTimeout);
            }
            MainQueue::perform([self, checks = std::move(checks), outcomes]() mutable {
                for (qsizetype i = 0; i < checks.size(); ++i) {
                    StaleCheck &check = checks[i];
                    // Without a manager the check is dropped, but its completion still runs so
                    // that the group can empty.
                    if (self)
                        self->continueStaleCheck(check.share, outcomes.at(i), check.remount,
                                                 std::move(check.completion));
                    else
                        check.completion();
                }
            });
        },
        QoS::Utility);
}

// Decides what follows a probe. A mount that is not stale is recorded as a success; a stale one is
// unmounted and mounted again if the share may still be touched. Each way out calls completion,
// directly or from the remount callback.
void KeepAliveManager::continueStaleCheck(const NetworkShare &share, const FileSystemUsage::ProbeOutcome &outcome,
                                          const ShareRemounter &remount, std::function<void()> completion)
{
    if (!StaleMountRules::isStale(outcome)) {
        recordResult(share.id, share.name, true);
        completion();
        return;
    }
    // Read again here: the user may have acted while the probe ran.
    if (!m_isEnabled || m_heldForSleep || isSuppressed(share.id) || isCredentialRejected(share.id) ||
        !isDueForRetry(share.id)) {
        completion();
        return;
    }
    ++m_staleMountsDetected;
    Log::keepAlive().notice("Network share %{private}s is mounted but not responding (%{public}s). Unmounting and "
                            "mounting it again.",
                            {share.name, outcomeText(outcome)});
    // Recorded before the remount, so the back-off applies to stale mounts as it does to dropped
    // ones.
    recordAttempt(share.id);
    markReconnecting(share.id);
    QPointer<KeepAliveManager> self(this);
    remount(share, [self, id = share.id, name = share.name, completion = std::move(completion)](bool success) {
        if (self)
            self->recordResult(id, name, success);
        if (success)
            Log::keepAlive().notice("Reconnected stale share %{private}s.", {name});
        else
            Log::keepAlive().error("Could not reconnect stale share %{private}s.", {name});
        completion();
    });
}

// Mounts the keep-alive volumes that are attached but not mounted. An unknown disk list is treated
// as empty, so nothing is attempted or recorded then.
void KeepAliveManager::reconnectVolumes(const std::shared_ptr<SweepGroup> &group)
{
    const QList<ManagedVolumeInfo> infos = store().keepAliveVolumes();
    if (infos.isEmpty())
        return;
    DriveManager &inventory = drives();
    const QList<PhysicalDisk> disks = currentPhysicalDisks().value_or(QList<PhysicalDisk>());
    QSet<QString> keepAliveIDs;
    for (const ManagedVolumeInfo &info : infos)
        keepAliveIDs.insert(info.id());
    const QList<Volume> candidates =
        volumeCandidates(disks, inventory.isShowingStaleDisks(), inventory.unverifiedDiskIDs(), keepAliveIDs,
                         [this](const Volume &volume) { return store().isVolumeBlocked(volume); });

    QPointer<KeepAliveManager> self(this);
    QPointer<DriveManager> weakInventory(&inventory);
    const VolumeMounter mounter = [weakInventory](const Volume &volume, OperationCompletion done) {
        if (!weakInventory) {
            // Reporting a failure ends the wait in remount() at once instead of after the
            // time-out.
            done(OperationResult::failure(MountFailure{QStringLiteral("The disk list is gone.")}));
            return;
        }
        weakInventory->mount(volume, false, false, false, MountTrigger::keepAlive, false, std::move(done));
    };

    for (const Volume &volume : candidates) {
        // The key can be read without a check because volumeCandidates() keeps only volumes that
        // have one.
        const QString key = *volume.compositeId();
        if (volume.isMounted) {
            recordResult(key, volume.name, true);
            continue;
        }
        // Suppression and back-off go by the composite key, but the busy set holds volume.id. A
        // volume with an operation under way is skipped without counting as an attempt.
        if (m_heldForSleep || isSuppressed(key) || !isDueForRetry(key) || inventory.busyVolumeIDs().contains(volume.id))
            continue;
        recordAttempt(key);
        group->enter();
        Log::keepAlive().notice("Attempting to remount volume %{private}s.", {volume.name});
        remount(volume, mounter, volumeMountTimeout,
                [self, group, key, name = volume.name](const OperationResult &result) {
                    if (self)
                        self->recordResult(key, name, result.isSuccess());
                    group->leave();
                });
    }
}

// Picks the attached volumes to keep mounted, whether or not they are mounted now. A volume needs
// a composite key found in keepAliveIDs and must not be blocked; an empty isBlocked blocks none.
QList<Volume> KeepAliveManager::volumeCandidates(const QList<PhysicalDisk> &disks, bool isStale,
                                                 const QSet<QString> &unverifiedDiskIDs,
                                                 const QSet<QString> &keepAliveIDs,
                                                 const std::function<bool(const Volume &)> &isBlocked)
{
    // A list kept from before a failed refresh may be wrong about what is attached.
    if (isStale)
        return {};
    QList<Volume> candidates;
    for (const PhysicalDisk &disk : disks) {
        // An unverified disk is skipped with all its volumes, while the other disks in the list
        // still count.
        if (unverifiedDiskIDs.contains(disk.id))
            continue;
        for (const Volume &volume : disk.allVolumes()) {
            const std::optional<QString> key = volume.compositeId();
            if (key && keepAliveIDs.contains(*key) && !(isBlocked && isBlocked(volume)))
                candidates.append(volume);
        }
    }
    return candidates;
}

// Runs the mounter against a timer and passes exactly one result to completion, on the main queue.
// A time-out does not cancel the mount; an answer that arrives later is dropped.
void KeepAliveManager::remount(const Volume &volume, const VolumeMounter &mounter, double timeout,
                               std::function<void(const OperationResult &)> completion)
{
    // Shared by the timer and the mounter's callback. The lock guards only finished, since the two
    // may call from different threads; timer and completion are taken out later on the main queue.
    struct Finish {
        std::mutex lock;
        bool finished = false;
        std::function<void(const OperationResult &)> completion;
        std::shared_ptr<MainScheduler::Timer> timer;
    };
    auto state = std::make_shared<Finish>();
    state->completion = std::move(completion);
    // Whichever comes first, the mount's answer or the time-out, is the result.
    const auto finish = [state](const OperationResult &result) {
        {
            std::lock_guard lock(state->lock);
            // The first caller reads false and goes on; each later one reads true and returns.
            if (std::exchange(state->finished, true))
                return;
        }
        MainQueue::perform([state, result] {
            // The timer's callback holds this state: letting go of both ends the cycle.
            if (const auto timer = std::exchange(state->timer, nullptr))
                timer->invalidate();
            const auto completion = std::exchange(state->completion, nullptr);
            completion(result);
        });
    };
    // The timer is stored before the mounter starts, so even an immediate answer finds it and can
    // cancel it. The time-out is in seconds and rounded to milliseconds: 2.5 becomes 2500.
    state->timer = scheduler().schedule(int(std::llround(timeout * 1000)), [finish] {
        finish(OperationResult::failure(MountFailure{
            QCoreApplication::translate("KeepAliveManager", "Timed out waiting for the mount to finish.",
                                        "Mount error message")}));
    });
    mounter(volume, finish);
}

} // namespace larkspire
