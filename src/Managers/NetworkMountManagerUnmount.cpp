// Unmounting one share, the concurrent unmount of several folders, and the
// unmount of the shares mounted by hand.

#include "Managers/NetworkMountManager.h"

#include "Managers/KeepAliveManager.h"
#include "Managers/StoredWakeRemountPlan.h"
#include "Managers/VolumeOperationSupport.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"

#include <QPointer>
#include <mutex>

namespace larkspire {
namespace {

using VolumeOperationSupport::succeeded;

} // namespace

// MARK: - Commands

QString NetworkMountManager::umountExecutable()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->umount();
    return QStringLiteral("/sbin/umount");
}

ProcessResult NetworkMountManager::runUmount(const CommandRunner &run, const QString &folder, bool force)
{
    QStringList arguments;
    // The option has to stand before the folder, because umount reads its options first.
    if (force)
        arguments << QStringLiteral("-f");
    arguments << folder;
    const QString executable = umountExecutable();
    // A runner from the options takes the place of the real process and gets the same executable,
    // arguments and time-out.
    if (run)
        return run(executable, arguments, umountTimeout);
    // A share whose server went away can keep umount waiting for its time-out.
    return runLongProcess(executable, arguments, std::nullopt, umountTimeout);
}

NetworkMountManager::UnmountCommand NetworkMountManager::umountCommand() const
{
    // Captures a copy of the runner instead of the manager, so the command can run on worker
    // threads and after the manager is gone.
    return [run = m_options.runCommand](const ShareUnmountTarget &target, bool force) {
        return runUmount(run, target.mountPoint, force);
    };
}

QList<NetworkMountManager::ShareUnmountFailure>
NetworkMountManager::unmountShares(const QList<ShareUnmountTarget> &targets, bool force, const UnmountCommand &umount)
{
    const UnmountCommand command = umount ? umount : [](const ShareUnmountTarget &target, bool forced) {
        return runUmount({}, target.mountPoint, forced);
    };
    // One slot per target, filled by index: the commands may end in any order, yet the failures
    // come out in the order of the targets. Sizing the list in advance means no thread has to grow
    // it.
    QList<std::optional<ProcessResult>> results(targets.size());
    std::mutex resultsLock;
    forEachConcurrently(targets.size(), [&](qsizetype i) {
        const ProcessResult result = command(targets.at(i), force);
        // Taken only after the command has ended, so the unmounts can overlap and one silent
        // server does not hold up the others. Storing needs the lock because the non-const
        // operator[] may detach the list.
        std::lock_guard lock(resultsLock);
        results[i] = result;
    });

    QList<ShareUnmountFailure> failures;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const ProcessResult result = results.at(i).value_or(ProcessResult());
        if (succeeded(result))
            continue;
        failures.append({targets.at(i), NetworkMountPlan::unmountFailure(result, targets.at(i).name)});
    }
    return failures;
}

// MARK: - One share

void NetworkMountManager::attemptUnmount(
    const NetworkShare &share, bool force,
    std::function<void(const std::optional<NetworkMountPlan::UnmountFailure> &)> completion)
{
    std::optional<QString> lastKnown;
    if (const auto it = m_mountPointsByShareID.constFind(share.id); it != m_mountPointsByShareID.constEnd())
        lastKnown = *it;
    // Keep-alive must not bring the share back while, and after, it goes.
    KeepAliveManager &service = keepAlive();
    // Read before suppress() changes it. If the share was suppressed already, a failed unmount
    // must leave it that way.
    const bool wasSuppressed = service.isSuppressed(share.id);
    service.suppress(share.id);

    beginShareUnmounts({share});
    QPointer<NetworkMountManager> self(this);
    QPointer<KeepAliveManager> keepAliveService(&service);
    // The common end of each outcome: refresh the status, call the completion, then end the
    // in-flight count. The completion thus sees the new mount state, and waiters see what the
    // completion left behind. Without a manager the completion is called directly.
    const auto finish = [self, share, completion](const std::optional<NetworkMountPlan::UnmountFailure> &failure) {
        const auto report = [self, share, completion, failure] {
            if (completion)
                completion(failure);
            if (self)
                self->endShareUnmounts({share});
        };
        if (self)
            self->refreshMountStatus(true, report);
        else
            report();
    };

    // Reading the table and running umount can both take long, so they happen on a worker with
    // copies of what they need. The outcome returns to the main thread.
    Dispatch::global(
        [share, force, lastKnown, wasSuppressed, finish, keepAliveService, readTable = m_options.readMountTable,
         adoption = m_shareAdoption, configured = configuredMountPoint(share), run = m_options.runCommand] {
            const std::optional<QString> folder =
                liveMountPointIn(readTable(), *adoption, share, lastKnown, configured);
            if (!folder) {
                // Not mounted: nothing to run, and the share stays suppressed.
                MainQueue::perform([finish] { finish(std::nullopt); });
                return;
            }
            const ProcessResult result = runUmount(run, *folder, force);
            MainQueue::perform([share, result, wasSuppressed, finish, keepAliveService] {
                if (succeeded(result)) {
                    finish(std::nullopt);
                    return;
                }
                // Only the suppression this unmount added is lifted.
                if (!wasSuppressed && keepAliveService)
                    keepAliveService->unsuppress(share.id);
                finish(NetworkMountPlan::unmountFailure(result, share.name));
            });
        },
        QoS::UserInitiated);
}

void NetworkMountManager::unmount(const NetworkShare &share, UnmountCompletion completion)
{
    QPointer<NetworkMountManager> self(this);
    attemptUnmount(share, false, [self, share, completion](const std::optional<NetworkMountPlan::UnmountFailure> &f) {
        // An empty f means success, which includes a share that was not mounted to begin with. A
        // share that could not be unmounted keeps its place in the wake plan.
        if (!f && self)
            self->markShareUnmountedByUser(share);
        if (completion)
            completion(!f, f ? std::optional<QString>(f->message) : std::nullopt);
    });
}

void NetworkMountManager::forceUnmount(const NetworkShare &share, UnmountCompletion completion)
{
    QPointer<NetworkMountManager> self(this);
    attemptUnmount(share, true, [self, share, completion](const std::optional<NetworkMountPlan::UnmountFailure> &f) {
        if (!f && self)
            self->markShareUnmountedByUser(share);
        if (completion)
            completion(!f, f ? std::optional<QString>(f->message) : std::nullopt);
    });
}

void NetworkMountManager::markShareUnmountedByUser(const NetworkShare &share)
{
    // Does for one share what forgetWakeRemount does for a list: otherwise a share the user
    // unmounted could come back after waking. Without a stored plan nothing is written.
    const std::optional<WakeRemountPlan> plan = wakePlan();
    if (!plan)
        return;
    setWakePlan(plan->excludingShares({share.id}));
}

// MARK: - Shares mounted by hand

void NetworkMountManager::unmountManualShares(const QList<ShareUnmountTarget> &targets, bool force,
                                              UnmountFailuresCompletion completion)
{
    // Returns before the flag is set, so an empty request emits no change signal.
    if (targets.isEmpty()) {
        if (completion)
            completion({});
        return;
    }
    // Not a guard: a second request runs too, and the first to end clears it.
    setIsUnmountingManualShares(true);
    QPointer<NetworkMountManager> self(this);
    Dispatch::global(
        [self, targets, force, completion, umount = umountCommand()] {
            const QList<ShareUnmountFailure> failures = unmountShares(targets, force, umount);
            MainQueue::perform([self, failures, completion] {
                if (self) {
                    self->setIsUnmountingManualShares(false);
                    // The refresh is only started here. Unlike in attemptUnmount, the completion
                    // is not chained to it and may still meet the old mount state.
                    self->refreshMountStatus(true, {});
                }
                if (completion)
                    completion(failures);
            });
        },
        QoS::UserInitiated);
}

void NetworkMountManager::unmountAllManuallyConnectedShares(UnmountFailuresCompletion completion)
{
    QList<ShareUnmountTarget> targets;
    for (const NetworkShare &share : std::as_const(m_manuallyConnectedShares)) {
        const auto it = m_mountPointsByShareID.constFind(share.id);
        // Without a recorded mount point there is no folder to give to umount, so the share is
        // left out and not reported as a failure.
        if (it == m_mountPointsByShareID.constEnd())
            continue;
        // Passed without an id, since these are not saved shares. A failure is therefore listed in
        // the bulk alert but cannot be offered for forceUnmountSavedShares, which works by id.
        targets.append({share.name, *it, std::nullopt});
    }
    unmountManualShares(targets, false, std::move(completion));
}

void NetworkMountManager::forceUnmountManualShares(const QList<ShareUnmountTarget> &targets,
                                                   UnmountFailuresCompletion completion)
{
    unmountManualShares(targets, true, std::move(completion));
}

// MARK: - State

std::optional<WakeRemountPlan> NetworkMountManager::wakePlan() const
{
    // The plan lives in the defaults, not in a member. A change therefore means loading it,
    // altering the copy and saving that through setWakePlan.
    return StoredWakeRemountPlan::load(defaults());
}

void NetworkMountManager::setWakePlan(const std::optional<WakeRemountPlan> &plan)
{
    StoredWakeRemountPlan::save(defaults(), plan);
}

void NetworkMountManager::setIsUnmountingManualShares(bool running)
{
    // Returning early on an equal value means listeners hear only real changes. The member is set
    // before the signal, so a slot that reads it gets the new value. The two setters below work
    // the same way.
    if (running == m_isUnmountingManualShares)
        return;
    m_isUnmountingManualShares = running;
    Q_EMIT isUnmountingManualSharesChanged();
}

void NetworkMountManager::setIsMountingSavedShares(bool running)
{
    if (running == m_isMountingSavedShares)
        return;
    m_isMountingSavedShares = running;
    Q_EMIT isMountingSavedSharesChanged();
}

void NetworkMountManager::setIsUnmountingSavedShares(bool running)
{
    if (running == m_isUnmountingSavedShares)
        return;
    m_isUnmountingSavedShares = running;
    Q_EMIT isUnmountingSavedSharesChanged();
}

} // namespace larkspire
