// Mount all and unmount all of the saved shares, the unmount before sleep and
// the forced unmount after a failed bulk unmount.

#include "Managers/NetworkMountManager.h"

#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QPointer>

namespace larkspire {

// Sorts the stored shares by the mounted ids the manager holds at this moment. Mount all uses the
// toMount list and unmount all the toUnmount list, so both judge a share by the same state.
SavedShareBulkRules::Candidates NetworkMountManager::savedShareCandidates() const
{
    return SavedShareBulkRules::candidates(store().networkShares(), m_mountedShareIDs);
}

// MARK: - Mount all

void NetworkMountManager::mountAllShares(MountTrigger trigger, MountFailuresCompletion completion)
{
    const QList<NetworkShare> shares = savedShareCandidates().toMount;
    // Having nothing to mount and finding a bulk mount already running get the same answer: an
    // empty failure list, at once. The second call does not wait for the first, so an empty list
    // does not prove that the shares are mounted.
    if (shares.isEmpty() || m_isMountingSavedShares) {
        if (completion)
            completion({});
        return;
    }
    setIsMountingSavedShares(true);

    // Touched only on the main thread: every step below runs there.
    struct Group {
        qsizetype remaining = 0;
        QHash<QUuid, ShareMountFailure> failures;
    };
    auto group = std::make_shared<Group>();
    // Set in full before the first mount starts: an early completion could otherwise bring the
    // count to zero while later shares are still to be started. With three shares it goes 3, 2, 1,
    // 0, and only the last step finishes the group.
    group->remaining = shares.size();
    QPointer<NetworkMountManager> self(this);

    const auto finishGroup = [self, group, shares, completion] {
        if (self)
            self->setIsMountingSavedShares(false);
        QList<ShareMountFailure> failures;
        // Walks the shares instead of the hash, so the failures come out in the order the mounts
        // were requested, whatever order they ended in.
        for (const NetworkShare &share : shares) {
            if (const auto it = group->failures.constFind(share.id); it != group->failures.constEnd())
                failures.append(*it);
        }
        if (completion)
            completion(failures);
    };

    for (const NetworkShare &share : shares) {
        mounter().mount(share, true, [self, group, share, trigger, finishGroup](bool success,
                                                                               const std::optional<QString> &message) {
            // The counter and the hash have no lock, so the mounter's answer is first brought to
            // the main thread.
            MainQueue::perform([self, group, share, trigger, finishGroup, success, message] {
                if (success) {
                    if (self)
                        self->openInFinderAfterMounting(share, trigger);
                } else {
                    group->failures.insert(share.id, ShareMountFailure{share.name, message});
                }
                // Success and failure both count down, even when the manager is gone, so one
                // failed share does not hold back the result for the rest.
                if (--group->remaining == 0)
                    MainQueue::perform(finishGroup);
            });
        });
    }
}

// MARK: - Saved shares

void NetworkMountManager::unmountSavedShares(const QList<NetworkShare> &shares, bool force,
                                             UnmountFailuresCompletion completion)
{
    if (shares.isEmpty() || m_isUnmountingSavedShares) {
        if (completion)
            completion({});
        return;
    }
    setIsUnmountingSavedShares(true);
    // From here until endShareUnmounts the shares count as in flight, and whenSharesSettled waits
    // for them. While the manager lives, each path past this line has to reach that call, or its
    // waiters stay queued.
    beginShareUnmounts(shares);

    KeepAliveManager &service = keepAlive();
    // Must be filled before the loop that suppresses all the shares. Afterwards each one would
    // look suppressed, and a failed unmount could not tell whose suppression to lift.
    QSet<QUuid> wasSuppressed;
    for (const NetworkShare &share : shares) {
        if (service.isSuppressed(share.id))
            wasSuppressed.insert(share.id);
    }
    for (const NetworkShare &share : shares)
        service.suppress(share.id);

    // Copied here because the worker below must not read the manager's members from another
    // thread. The configured folders are worked out in advance for the same reason.
    const QHash<QUuid, QString> lastKnown = m_mountPointsByShareID;
    QHash<QUuid, QString> configured;
    for (const NetworkShare &share : shares)
        configured.insert(share.id, configuredMountPoint(share));

    QPointer<NetworkMountManager> self(this);
    QPointer<KeepAliveManager> keepAliveService(&service);
    Dispatch::global(
        [self, keepAliveService, shares, force, completion, wasSuppressed, lastKnown, configured,
         readTable = m_options.readMountTable, adoption = m_shareAdoption, umount = umountCommand()] {
            const std::optional<QList<MountedNetworkShare>> table = readTable();
            QList<ShareUnmountTarget> targets;
            for (const NetworkShare &share : shares) {
                std::optional<QString> known;
                if (const auto it = lastKnown.constFind(share.id); it != lastKnown.constEnd())
                    known = *it;
                // A share the readable table no longer lists is unmounted already.
                const std::optional<QString> folder =
                    liveMountPointIn(table, *adoption, share, known, configured.value(share.id));
                // A share without a live folder yields no target and so no failure; the callers
                // count it among the unmounted ones.
                if (folder)
                    targets.append({share.name, *folder, share.id});
            }
            const QList<ShareUnmountFailure> failures = unmountShares(targets, force, umount);

            MainQueue::perform([self, keepAliveService, shares, failures, wasSuppressed, completion] {
                for (const ShareUnmountFailure &failure : failures) {
                    if (failure.target.shareID && !wasSuppressed.contains(*failure.target.shareID)
                        && keepAliveService)
                        keepAliveService->unsuppress(*failure.target.shareID);
                }
                // Runs after the status refresh, so the completion meets a mount state that
                // already reflects the unmount. If the manager is gone, the refresh is skipped but
                // the completion is still called.
                const auto finish = [self, shares, failures, completion] {
                    if (self)
                        self->setIsUnmountingSavedShares(false);
                    if (completion)
                        completion(failures);
                    if (self)
                        self->endShareUnmounts(shares);
                };
                if (self)
                    self->refreshMountStatus(true, finish);
                else
                    finish();
            });
        },
        QoS::UserInitiated);
}

void NetworkMountManager::unmountAllShares(UnmountFailuresCompletion completion)
{
    const QList<NetworkShare> shares = savedShareCandidates().toUnmount;
    QPointer<NetworkMountManager> self(this);
    unmountSavedShares(shares, false, [self, shares, completion](const QList<ShareUnmountFailure> &failures) {
        if (self)
            self->forgetWakeRemount(shares, failures);
        if (completion)
            completion(failures);
    });
}

void NetworkMountManager::forceUnmountSavedShares(const QSet<QUuid> &shareIDs, UnmountFailuresCompletion completion)
{
    QList<NetworkShare> shares;
    // The ids are looked up in the current store, so a share deleted since the ids were collected
    // drops out. If none is left, unmountSavedShares answers with an empty list.
    for (const NetworkShare &share : store().networkShares()) {
        if (shareIDs.contains(share.id))
            shares.append(share);
    }
    QPointer<NetworkMountManager> self(this);
    unmountSavedShares(shares, true, [self, shares, completion](const QList<ShareUnmountFailure> &failures) {
        if (self)
            self->forgetWakeRemount(shares, failures);
        if (completion)
            completion(failures);
    });
}

void NetworkMountManager::unmountForSleep(const QList<NetworkShare> &shares,
                                          std::function<void(const QSet<QUuid> &)> completion)
{
    // The wake plan is the caller's: it recorded the shares and settles them.
    unmountSavedShares(shares, false, [completion](const QList<ShareUnmountFailure> &failures) {
        QSet<QUuid> stillMounted;
        for (const ShareUnmountFailure &failure : failures) {
            Log::network().error("Could not unmount a share before sleep: %{private}s", {failure.target.name});
            if (failure.target.shareID)
                stillMounted.insert(*failure.target.shareID);
        }
        if (completion)
            completion(stillMounted);
    });
}

void NetworkMountManager::forgetWakeRemount(const QList<NetworkShare> &shares,
                                            const QList<ShareUnmountFailure> &failures)
{
    // Takes the shares that did not fail out of the wake plan, so that waking does not bring them
    // back. With shares A, B and C and a failure for B, A and C are removed and B keeps its entry.
    QSet<QUuid> failedIDs;
    for (const ShareUnmountFailure &failure : failures) {
        if (failure.target.shareID)
            failedIDs.insert(*failure.target.shareID);
    }
    QSet<QUuid> removed;
    for (const NetworkShare &share : shares) {
        if (!failedIDs.contains(share.id))
            removed.insert(share.id);
    }
    const std::optional<WakeRemountPlan> plan = wakePlan();
    if (!plan)
        return;
    setWakePlan(plan->excludingShares(removed));
}

} // namespace larkspire
