// Unmounting one share and the bulk operations of the share manager against
// the simulated Mac: its NetFS, umount and mount table.

#include "Managers/NetworkMountManager.h"

#include "Managers/NetworkShareSleepRules.h"
#include "Managers/StoredWakeRemountPlan.h"
#include "Models/WakeRemountPlan.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "support/SharesOnSimulatedMac.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>

using namespace larkspire;
using namespace larkspire::test;

namespace {

using Failures = QList<NetworkMountManager::ShareUnmountFailure>;

// A fixed id lets the tests compare the plan's volume entry with an exact value after the manager
// has rewritten the plan.
const QString kVolumeUUID = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Turns the manager's callback operations into blocking calls, and reads back what an unmount can
// change besides the mount table: the stored wake plan and the umount commands that were run.
class ShareBulkTest : public SharesOnSimulatedMac {
protected:
    // Spins the event loop until the manager answers, for at most 20 seconds. The result is
    // std::nullopt for a successful unmount but also when no answer came, so the EXPECT on the
    // wait is what tells the two apart.
    std::optional<NetworkMountPlan::UnmountFailure> attempt(const NetworkShare &share, bool force)
    {
        bool done = false;
        std::optional<NetworkMountPlan::UnmountFailure> result;
        manager->attemptUnmount(share, force, [&](const std::optional<NetworkMountPlan::UnmountFailure> &failure) {
            // The answer has to arrive on the application's main thread, which is also why the
            // locals can be written here without a lock.
            EXPECT_TRUE(QThread::currentThread() == QCoreApplication::instance()->thread());
            done = true;
            result = failure;
        });
        EXPECT_TRUE(spinUntil([&] { return done; }, 20000));
        return result;
    }

    // An empty list is the normal result of a success, so arrival of the answer is tracked in its
    // own flag rather than read from the list.
    Failures unmountAll()
    {
        bool done = false;
        Failures result;
        manager->unmountAllShares([&](const Failures &failures) {
            done = true;
            result = failures;
        });
        EXPECT_TRUE(spinUntil([&] { return done; }, 20000));
        return result;
    }

    /// A stored plan with one volume, the given shares and a timed-out sleep.
    void storePlan(const QList<NetworkShare> &shares)
    {
        Volume volume;
        volume.id = kVolumeUUID;
        volume.deviceIdentifier = QStringLiteral("disk4s1");
        volume.name = QStringLiteral("Backup");
        WakeRemountPlan plan(shares, {volume});
        // Set so that tests can check that taking a share out of the plan carries the rest of it
        // over, this flag included.
        plan.sleepTimedOut = true;
        StoredWakeRemountPlan::save(scope->defaults(), plan);
    }

    // Loads from the defaults on each call, so a test sees what was last stored and not an earlier
    // copy. There is no value when no plan is stored.
    std::optional<WakeRemountPlan> plan() { return StoredWakeRemountPlan::load(scope->defaults()); }

    // Gives the ids in the plan's own order. The list is empty both without a plan and for a plan
    // without shares, so a test that must tell these apart also checks plan().
    QList<QUuid> planShareIDs()
    {
        QList<QUuid> ids;
        if (const auto p = plan())
            for (const auto &entry : p->shares)
                ids.append(entry.shareID);
        return ids;
    }

    // Counts plain and forced runs alike, since it compares only the executable and not the
    // arguments.
    int umountCount() const
    {
        int n = 0;
        for (const Command &command : commands())
            n += command.executable == paths->umount() ? 1 : 0;
        return n;
    }
};

} // namespace

// A share missing from the mount table counts as unmounted already: the answer is success without
// a command. Keep-alive is still suppressed, so the user's wish to have it unmounted holds.
TEST_F(ShareBulkTest, UnmountOfAShareTheTableDoesNotListRunsNothingAndStaysSuppressed)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    EXPECT_EQ(attempt(media, false), std::nullopt);
    EXPECT_TRUE(commands().isEmpty());
    EXPECT_TRUE(keepAlive->isSuppressed(media.id));
}

// A failed unmount must put keep-alive back as it was. Lifting the suppression unconditionally
// would undo one that the user's earlier unmount had set.
TEST_F(ShareBulkTest, FailedUnmountLiftsOnlyTheSuppressionItAdded)
{
    for (const bool suppressedBefore : {false, true}) {
        SCOPED_TRACE(suppressedBefore);
        // Each pass takes its own share, because the busy one from the first pass is still mounted
        // when the second begins.
        const NetworkShare media =
            suppressedBefore ? saved("Busy public", "Public") : saved("Busy media", "Media", "alice");
        mountNow(media);
        makeBusy(manager->getMountPoint(media));
        if (suppressedBefore)
            keepAlive->suppress(media.id);

        const auto failure = attempt(media, false);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message, QStringLiteral("“%1” is busy: a file on it is still in use.").arg(media.name));
        EXPECT_TRUE(failure->canForce);
        // Expects false after the pass that started unsuppressed and true after the one that
        // started suppressed.
        EXPECT_EQ(keepAlive->isSuppressed(media.id), suppressedBefore);
        EXPECT_TRUE(manager->isMounted(media));
    }
}

TEST_F(ShareBulkTest, ForceUnmountRunsUmountWithDashFAndFifteenSecondsAndLeavesTheWakePlan)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const NetworkShare other = saved("Public", "Public");
    mountNow(media);
    const QString folder = manager->getMountPoint(media);
    // A plain unmount of a busy folder fails, so the success below can only come from the forced
    // one.
    makeBusy(folder);
    // The second share and the volume are there to show that only the unmounted share is taken out
    // of the plan.
    storePlan({media, other});

    bool done = false;
    bool success = false;
    // Starts with a text so that the check for std::nullopt proves the callback replaced it.
    std::optional<QString> message = QStringLiteral("unset");
    manager->forceUnmount(media, [&](bool ok, const std::optional<QString> &text) {
        done = true;
        success = ok;
        message = text;
    });
    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    EXPECT_TRUE(success);
    EXPECT_EQ(message, std::nullopt);
    // One command in total means that no plain umount is tried before the one with -f.
    ASSERT_EQ(commands().size(), 1);
    EXPECT_EQ(commands().first().executable, paths->umount());
    EXPECT_TRUE(commands().first().executable.endsWith("/sbin/umount"));
    EXPECT_EQ(commands().first().arguments, (QStringList{"-f", folder}));
    EXPECT_EQ(commands().first().timeout, 15);
    EXPECT_FALSE(manager->isMounted(media)); // refreshed before the answer
    EXPECT_TRUE(keepAlive->isSuppressed(media.id));

    const auto after = plan();
    ASSERT_TRUE(after);
    // The plan went in with media and other, and comes out with other alone; the volume entry and
    // the timeout flag checked next are untouched.
    EXPECT_EQ(planShareIDs(), QList<QUuid>{other.id});
    EXPECT_EQ(after->entries.size(), 1);
    EXPECT_TRUE(after->sleepTimedOut);

    // A plain unmount of a share with no plan stored stores none.
    StoredWakeRemountPlan::save(scope->defaults(), std::nullopt);
    mountNow(other);
    // Still true from the forced unmount; without the reset the wait below would end at once.
    done = false;
    manager->unmount(other, [&](bool ok, const std::optional<QString> &) {
        done = true;
        success = ok;
    });
    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    EXPECT_TRUE(success);
    EXPECT_EQ(commands().last().arguments, QStringList{manager->configuredMountPoint(other)});
    // Looks for the key itself, so writing back an empty plan would fail here too.
    EXPECT_FALSE(scope->defaults().contains(WakeRemountPlan::defaultsKey));
}

TEST_F(ShareBulkTest, ConcurrentUnmountReportsFailuresInTargetOrder)
{
    using Target = NetworkMountManager::ShareUnmountTarget;
    const QList<Target> targets{{"A", "/a", QUuid::createUuid()}, {"B", "/b", std::nullopt}, {"C", "/c", std::nullopt}};
    // Atomic because the run function is called on several threads at the same time.
    std::atomic<int> started{0};
    std::atomic<int> sawAllRunning{0};
    const auto failures = NetworkMountManager::unmountShares(targets, true, [&](const Target &target, bool force) {
        EXPECT_TRUE(force);
        ++started;
        // All three run at once: each waits (boundedly) until every one has started.
        QElapsedTimer timer;
        timer.start();
        // The limit keeps a serial implementation from hanging the test. Run one after another,
        // the first two calls would give up having seen 1 and 2 starts, and only the third would
        // see 3, so sawAllRunning would end at 1 instead of 3.
        while (started.load() < 3 && !timer.hasExpired(5000))
            QThread::msleep(1);
        if (started.load() == 3)
            ++sawAllRunning;
        ProcessResult result;
        // Only B times out, and it leaves its exit code unset; A and C report exit code 0 and must
        // not appear among the failures.
        if (target.name == "B")
            result.timedOut = true;
        else
            result.exitCode = 0;
        return result;
    });
    EXPECT_EQ(sawAllRunning.load(), 3);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().target, targets[1]);
    // A timeout is reported as one that can be forced, even though this run was forced already.
    EXPECT_EQ(failures.first().failure, (NetworkMountPlan::UnmountFailure{"Unmounting “B” timed out.", true}));
}

// Checks the order of the failures, the flag that guards against overlapping runs, and which
// folders are opened afterwards.
TEST_F(ShareBulkTest, MountAllReportsFailuresInSavedOrderWhateverOrderTheyEnded)
{
    // Turned on so that the test can see which folders a bulk mount opens.
    scope->defaults().setValue(NetworkMountManager::openFinderAfterMountKey, true);
    const NetworkShare a = saved("A", "Gone");
    const NetworkShare b = saved("B", "Public");
    const NetworkShare c = saved("C", "Nothing");
    // A fails last, after C.
    fault({"netfs", "--target", "smb://nas.local/Gone", "--delay", "400", "--status", "2"});

    int flagChanges = 0;
    QObject::connect(manager.get(), &NetworkMountManager::isMountingSavedSharesChanged, [&] { ++flagChanges; });
    bool done = false;
    QList<NetworkMountManager::ShareMountFailure> failures;
    manager->mountAllShares(MountTrigger::mountAll, [&](const auto &result) {
        done = true;
        failures = result;
    });
    // The flag is up by the time the call returns, which is what lets the second request below be
    // turned away.
    EXPECT_TRUE(manager->isMountingSavedShares());

    // A second request while it runs is answered at once with nothing.
    bool secondDone = false;
    manager->mountAllShares(MountTrigger::popover, [&](const auto &result) {
        secondDone = true;
        EXPECT_TRUE(result.isEmpty());
    });
    // Checked without running the event loop: the refused request calls back before mountAllShares
    // returns, and does not wait for the first run.
    EXPECT_TRUE(secondDone);

    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    EXPECT_FALSE(manager->isMountingSavedShares());
    ASSERT_EQ(failures.size(), 2);
    // A ended about 400 ms late because of the delay, yet it comes first, since the list follows
    // the saved order and not the order of completion.
    EXPECT_EQ(failures[0].name, "A");
    EXPECT_EQ(failures[1].name, "C");
    EXPECT_TRUE(failures[0].reason.has_value());
    EXPECT_TRUE(failures[1].reason->startsWith("The share “Nothing” was not found on the server “nas.local”."));
    EXPECT_TRUE(manager->isMounted(b));
    // Only B was mounted, so exactly one folder is opened; the two failed shares open none.
    EXPECT_EQ(openedURLs(), QList<QUrl>{QUrl::fromLocalFile(manager->getMountPoint(b) + "/")});

    // With every saved share mounted there is nothing to do, and no flag goes up.
    store->removeNetworkShare(a);
    store->removeNetworkShare(c);
    // The first run raised and lowered the flag, so the count starts afresh to show that this
    // request does not touch it.
    flagChanges = 0;
    bool third = false;
    manager->mountAllShares(MountTrigger::mountAll, [&](const auto &result) {
        third = true;
        EXPECT_TRUE(result.isEmpty());
    });
    EXPECT_TRUE(third);
    EXPECT_EQ(flagChanges, 0);
}

// One share unmounts, one is busy and one was never mounted. Plan and suppression must follow each
// share's own outcome, not that of the whole run.
TEST_F(ShareBulkTest, UnmountAllWithOneFailureKeepsTheWakePlanAndSuppressionInStep)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const NetworkShare publicShare = saved("Public", "Public");
    const NetworkShare idle = saved("Idle", "Archive"); // not mounted: not touched
    mountNow(media);
    mountNow(publicShare);
    makeBusy(manager->getMountPoint(publicShare));
    // The unmounted share is in the plan too, to show that a bulk unmount does not drop entries of
    // shares it did not handle.
    storePlan({media, publicShare, idle});

    bool sawFlag = false;
    // Samples the flag at each change, because it is down again by the time unmountAll() returns.
    QObject::connect(manager.get(), &NetworkMountManager::isUnmountingSavedSharesChanged,
                     [&] { sawFlag |= manager->isUnmountingSavedShares(); });
    const Failures failures = unmountAll();
    EXPECT_TRUE(sawFlag);
    EXPECT_FALSE(manager->isUnmountingSavedShares());

    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().target,
              (NetworkMountManager::ShareUnmountTarget{"Public", manager->getMountPoint(publicShare), publicShare.id}));
    EXPECT_TRUE(failures.first().failure.canForce);
    // One run each for media and publicShare: none for the idle share, and no forced second try
    // for the busy one.
    EXPECT_EQ(umountCount(), 2);

    EXPECT_FALSE(manager->isMounted(media));
    EXPECT_TRUE(keepAlive->isSuppressed(media.id));
    EXPECT_FALSE(keepAlive->isSuppressed(publicShare.id)); // its earlier state
    EXPECT_FALSE(keepAlive->isSuppressed(idle.id));

    const auto after = plan();
    ASSERT_TRUE(after);
    // Of the three ids stored, only that of media, which did unmount, is gone; the others keep
    // their order.
    EXPECT_EQ(planShareIDs(), (QList<QUuid>{publicShare.id, idle.id}));
    EXPECT_EQ(after->entries, (QList<WakeRemountPlan::Entry>{{kVolumeUUID, "Backup"}}));
    EXPECT_TRUE(after->sleepTimedOut);
}

// The share disappears between the request and the manager's look at the table. That counts as a
// successful unmount and not as a failure.
TEST_F(ShareBulkTest, ShareThatLeftTheTableMeanwhileGetsNoTargetAndLeavesThePlan)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    mountNow(media);
    storePlan({media});
    const QString folder = manager->getMountPoint(media);

    // Holding the table read keeps the request from choosing its targets until the share is gone,
    // which makes the race repeatable.
    const auto gate = holdNextTableRead();
    bool done = false;
    // Starts with one default entry, so the check for an empty list proves that the callback wrote
    // its own result.
    Failures failures{{}};
    manager->unmountAllShares([&](const Failures &result) {
        done = true;
        failures = result;
    });
    // Has to come after the request and before the gate opens; otherwise the manager would not
    // meet the change halfway through.
    unmountBehindTheBack(folder);
    gate->open();
    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    EXPECT_TRUE(failures.isEmpty());
    // Also shows that the test's own unmount behind the manager's back is not among the counted
    // commands.
    EXPECT_EQ(umountCount(), 0);
    EXPECT_TRUE(keepAlive->isSuppressed(media.id));
    EXPECT_TRUE(planShareIDs().isEmpty());
    EXPECT_TRUE(plan().has_value()); // the volume entry keeps it
}

TEST_F(ShareBulkTest, ForcedUnmountOfSavedSharesIgnoresIdsOfDeletedShares)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    mountNow(media);
    makeBusy(manager->getMountPoint(media));
    bool done = false;
    Failures failures{{}};
    // The random id stands for a share deleted since the failure was shown: it is skipped, with
    // neither a command nor a failure of its own.
    manager->forceUnmountSavedShares({media.id, QUuid::createUuid()}, [&](const Failures &result) {
        done = true;
        failures = result;
    });
    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    EXPECT_TRUE(failures.isEmpty());
    ASSERT_EQ(commands().size(), 1);
    EXPECT_EQ(commands().first().arguments.first(), "-f");
    EXPECT_FALSE(manager->isMounted(media));
}

// An unmount before sleep differs from the user's in two ways checked here: it gives way to a bulk
// unmount already running, and it does not edit the wake plan.
TEST_F(ShareBulkTest, SleepUnmountReportsWhatStayedMountedAndLeavesThePlanAlone)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const NetworkShare publicShare = saved("Public", "Public");
    mountNow(media);
    mountNow(publicShare);
    makeBusy(manager->getMountPoint(media));
    storePlan({media, publicShare});

    // While a user's unmount all runs, the sleep unmount does nothing.
    const auto gate = holdNextTableRead();
    bool allDone = false;
    manager->unmountAllShares([&](const Failures &) { allDone = true; });
    bool sleepDone = false;
    // Filled with a random id so that an empty set afterwards must come from the callback.
    QSet<QUuid> stillMounted{QUuid::createUuid()};
    manager->unmountForSleep({media, publicShare}, [&](const QSet<QUuid> &ids) {
        sleepDone = true;
        stillMounted = ids;
    });
    // The gate is still closed here, so the answer cannot have waited for the other unmount.
    EXPECT_TRUE(sleepDone);
    EXPECT_TRUE(stillMounted.isEmpty());
    gate->open();
    ASSERT_TRUE(spinUntil([&] { return allDone; }, 20000));

    // Now on its own.
    mountNow(publicShare);
    // The unmount of all took publicShare out of the table and the plan, so both are restored
    // before the sleep unmount is tried by itself.
    storePlan({media, publicShare});
    const QList<NetworkShare> candidates = NetworkShareSleepRules::candidates(
        true, store->networkShares(), manager->mountedShareIDs());
    EXPECT_EQ(candidates, (QList<NetworkShare>{media, publicShare}));
    Log::clearEntries();
    // The expected message contains the share's name, which is private in the log; it is revealed
    // for this run only.
    Log::setRevealPrivate(true);
    // Still true from the refused call above; without the reset the wait would end before the
    // unmount did.
    sleepDone = false;
    manager->unmountForSleep(candidates, [&](const QSet<QUuid> &ids) {
        sleepDone = true;
        stillMounted = ids;
    });
    ASSERT_TRUE(spinUntil([&] { return sleepDone; }, 20000));
    Log::setRevealPrivate(false);
    EXPECT_EQ(stillMounted, QSet<QUuid>{media.id});
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.level == LogLevel::Error && entry.message == "Could not unmount a share before sleep: Media";
    EXPECT_TRUE(logged);
    // publicShare was unmounted but stays in the plan, unlike after a user's unmount, so that it
    // can be mounted again after wake.
    EXPECT_EQ(planShareIDs(), (QList<QUuid>{media.id, publicShare.id}));
    EXPECT_FALSE(manager->isMounted(publicShare));
}

TEST_F(ShareBulkTest, HandMountedSharesAreUnmountedAtTheirFolderWithoutShareID)
{
    const QString first = home.path() + "/Elsewhere/Media";
    const QString second = home.path() + "/Elsewhere/Export";
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
    QStringList mountPoints;
    // MountAtMountDir puts the mount at the given folder itself, which belongs to no saved share,
    // so the manager lists it as connected by hand.
    ASSERT_EQ(services->netFS().mountURLSync(QUrl("smb://nas.local/Public"), first, std::nullopt, std::nullopt,
                                             {{"Guest", true}}, {{"MountAtMountDir", true}}, &mountPoints),
              0);
    ASSERT_TRUE(mac.run("/sbin/mount_nfs", {"-o", "resvport", "files.local:/export/media", second}).succeeded());
    refreshNow();
    ASSERT_EQ(manager->manuallyConnectedShares().size(), 2);

    // The second goes behind the manager's back: its folder is no longer mounted. The table
    // read that the unmount's notice starts is held, so the manager has not seen it yet.
    const auto gate = holdNextTableRead();
    unmountBehindTheBack(second);
    // Sampled while the signal is delivered, since the flag is down again once the run has ended.
    bool sawFlag = false;
    QObject::connect(manager.get(), &NetworkMountManager::isUnmountingManualSharesChanged,
                     [&] { sawFlag |= manager->isUnmountingManualShares(); });
    bool done = false;
    Failures failures;
    manager->unmountAllManuallyConnectedShares([&](const Failures &result) {
        done = true;
        failures = result;
    });
    gate->open();
    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    EXPECT_TRUE(sawFlag);
    EXPECT_FALSE(manager->isUnmountingManualShares());
    // The targets come from the manager's own list, which still holds the second folder, so its
    // umount is run and fails.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().target.mountPoint, second);
    EXPECT_EQ(failures.first().target.shareID, std::nullopt);
    // Forcing cannot help with a folder that is no longer mounted, so it is not offered.
    EXPECT_FALSE(failures.first().failure.canForce);
    EXPECT_TRUE(failures.first().failure.message.endsWith("is no longer mounted."));
    EXPECT_EQ(umountCount(), 2);

    // Nothing hand-mounted is left: nothing runs.
    ASSERT_TRUE(spinUntil([&] { return manager->manuallyConnectedShares().isEmpty(); }));
    done = false;
    manager->forceUnmountManualShares({}, [&](const Failures &result) {
        done = true;
        EXPECT_TRUE(result.isEmpty());
    });
    // With nothing to unmount the callback comes before the call returns, so no wait is needed.
    EXPECT_TRUE(done);
}

// Puts four kinds of operation through the same checks: the share is in flight from the call
// onwards, and those waiting for it are told once, after the operation's own answer.
TEST_F(ShareBulkTest, MountsAndUnmountsUnderWayAreListedAndWaitedForToTheEnd)
{
    const NetworkShare publicShare = saved("Public", "Public");
    const NetworkShare media = saved("Media", "Media", "alice");
    // Each start function begins one operation and adapts its particular callback to a plain
    // done().
    struct Case {
        const char *what;
        bool mountedBefore;
        std::function<void(std::function<void()> done)> start;
    };
    const Case cases[] = {
        {"a mount", false,
         [&](auto done) { manager->mount(publicShare, true, [done](bool, const auto &) { done(); }); }},
        {"an unmount", true, [&](auto done) { manager->unmount(publicShare, [done](bool, const auto &) { done(); }); }},
        {"an unmount of all", true, [&](auto done) { manager->unmountAllShares([done](const Failures &) { done(); }); }},
        // Unmounted and mounted again: waited for until the mount again has ended.
        {"a remount", true, [&](auto done) { manager->forceRemount(publicShare, false, [done](bool) { done(); }); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mountedBefore)
            mountNow(publicShare);
        // Makes sure that nothing from the previous case is still running and could blur this one.
        EXPECT_TRUE(manager->shareIDsInFlight().isEmpty());

        // The operation is held at its first look at the mount table.
        const auto gate = holdNextTableRead();
        bool operationDone = false;
        c.start([&] { operationDone = true; });
        // Already listed when the call returns, while the first table read is still held.
        EXPECT_EQ(manager->shareIDsInFlight(), QSet<QUuid>({publicShare.id}));

        QObject context;
        // A counter and not a flag, so that a second call would be noticed.
        int settled = 0;
        bool doneBeforeSettled = false;
        // media has nothing under way, but the set as a whole has to wait for publicShare.
        manager->whenSharesSettled({publicShare.id, media.id}, &context, [&] {
            ++settled;
            doneBeforeSettled = operationDone;
        });
        // A share with nothing under way is settled at once.
        bool otherSettled = false;
        manager->whenSharesSettled({media.id}, &context, [&] { otherSettled = true; });
        EXPECT_TRUE(otherSettled);
        // Nothing is called for a context that is gone.
        auto gone = std::make_unique<QObject>();
        bool goneCalled = false;
        manager->whenSharesSettled({publicShare.id}, gone.get(), [&] { goneCalled = true; });
        // Destroyed while the operation is still held, so the context is gone well before the
        // share settles.
        gone.reset();
        EXPECT_EQ(settled, 0);

        gate->open();
        ASSERT_TRUE(spinUntil([&] { return settled > 0; }, 20000));
        EXPECT_TRUE(doneBeforeSettled);
        EXPECT_TRUE(manager->shareIDsInFlight().isEmpty());
        // One more turn of the event loop gives a repeated call, or one for the destroyed context,
        // the chance to show up.
        QCoreApplication::processEvents();
        EXPECT_EQ(settled, 1);
        EXPECT_FALSE(goneCalled);
    }
}
