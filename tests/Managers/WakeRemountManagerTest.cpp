/*
 * Tests the service that saves which volumes and shares were unmounted before sleep or lock and
 * mounts them again afterwards. begin() writes the plan to the defaults; a wake or run() then
 * refreshes the volume list, mounts what is missing and removes what is done, in up to three
 * attempts. The plan lives in the defaults, so tests read and seed it there, behind the manager's
 * back. Operations are faked and time moves only through the ManualScheduler, so delays and the
 * order of calls can be checked exactly.
 */
#include "Managers/WakeRemountManager.h"

#include "Managers/StoredWakeRemountPlan.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "support/ManualScheduler.h"
#include "support/RecordBuilders.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString kA = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kB = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
const QString kC = QStringLiteral("CCCCCCCC-1111-2222-3333-444444444444");
const QUuid kShare = QUuid(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
const QUuid kOtherShare = QUuid(QStringLiteral("{9F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));

// Defaults to not mounted, the state in which a run has to mount the volume.
Volume wakeVolume(const QString &id, const QString &name, const QString &device, bool mounted = false)
{
    return test::namedVolume(id, name, device, mounted);
}

NetworkShare wakeShare(const QUuid &id, const QString &name)
{
    return test::namedShare(id, name);
}

// Compares the whole message, so a text with a different count is not found. Without a level,
// entries of every level are counted.
int logsWith(const QString &message, std::optional<LogLevel> level = std::nullopt)
{
    int count = 0;
    for (const LogEntry &entry : Log::entries())
        if (entry.message == message && (!level || entry.level == *level))
            ++count;
    return count;
}

/// The service with every operation faked: a refresh answers `listed` at once
/// (or waits while `holdRefresh`), a mount answers what `answers` says for the
/// device (or waits for the test when it says nothing).
class WakeRemountManagerTest : public ::testing::Test {
protected:
    // Creates the manager but doesn't start it. Tests that post the wake notification must call
    // start() first; the others call run() or handleWake() directly.
    void SetUp() override
    {
        Log::clearEntries();
        WakeRemountManager::Operations ops;
        ops.schedule = &scheduler;
        ops.refreshVolumes = [this](std::function<void(const QList<Volume> &)> completion) {
            // Noted when the refresh is asked for, not when it completes, so a held refresh still
            // shows the time its attempt began.
            refreshTimes << scheduler.now();
            // The held closure reads `listed` when it is released, so a test may change the
            // volumes while the refresh is pending.
            if (holdRefresh)
                heldRefresh = [this, completion] { completion(listed); };
            else
                completion(listed);
        };
        ops.isBusy = [this](const QString &id) { return busy.contains(id); };
        ops.mount = [this](const Volume &v, WakeRemountManager::SuccessCompletion completion) {
            // Records device and scheduler time together, as in "disk4s1@3000", so one comparison
            // covers which volume, when and in what order.
            mounts << QStringLiteral("%1@%2").arg(v.deviceIdentifier).arg(scheduler.now());
            // Three cases: a device missing from `answers` fails at once, a stored bool is
            // answered at once, and a stored empty optional holds the mount. The test below is for
            // a value being present, not for success, so a stored false still completes.
            const std::optional<bool> answer = answers.value(v.deviceIdentifier, false);
            if (answer)
                completion(*answer);
            else
                held.insert(v.deviceIdentifier, completion);
        };
        ops.mountShare = [this](const QUuid &id, WakeRemountManager::SuccessCompletion completion) {
            shareMounts << id;
            completion(shareAnswers.value(id, false));
        };
        ops.mountedShareIDs = [this] { return mountedShares; };
        // Volumes and shares are joined in one list, volumes first, which is the order the
        // expectations use.
        ops.notifyLeftover = [this](const QStringList &volumes, const QStringList &shares) { leftovers << volumes + shares; };
        ops.notifyNotRemounted = [this](const QStringList &names) { notRemounted << names; };
        manager = std::make_unique<WakeRemountManager>(scope.defaults(), ops, &workspace);
    }

    std::optional<WakeRemountPlan> stored() { return StoredWakeRemountPlan::load(scope.defaults()); }
    void store(const WakeRemountPlan &plan) { StoredWakeRemountPlan::save(scope.defaults(), plan); }
    /// Completes the held mount of `device`.
    void complete(const QString &device, bool success) { held.take(device)(success); }

    PlatformScope scope;
    NotificationCenter workspace;
    ManualScheduler scheduler;
    QList<Volume> listed;
    bool holdRefresh = false;
    std::function<void()> heldRefresh;
    QList<qint64> refreshTimes;
    QSet<QString> busy;
    QHash<QString, std::optional<bool>> answers;
    QHash<QString, WakeRemountManager::SuccessCompletion> held;
    QStringList mounts;
    QList<QUuid> shareMounts;
    QHash<QUuid, bool> shareAnswers;
    QSet<QUuid> mountedShares;
    QList<QStringList> leftovers;
    QList<QStringList> notRemounted;
    // Declared last and so destroyed first, while the scheduler, the notification center and the
    // containers its callbacks use still exist.
    std::unique_ptr<WakeRemountManager> manager;
};

// The plan service ------------------------------------------------------------------------

TEST_F(WakeRemountManagerTest, BeginRecordsOnlyWhenEnabledAndMergesAfterTheSavedPlan)
{
    // Written straight to the defaults, as if an earlier begin() had saved it.
    store(WakeRemountPlan({wakeShare(kShare, "Media")}, {wakeVolume(kA, "Lock A", "disk4s1")}));

    // Merging: the saved entries first, with their recorded names.
    manager->begin({wakeVolume(kB, "Sleep B", "disk5s1"), wakeVolume(kA, "Renamed A", "disk4s1")},
                   {wakeShare(kOtherShare, "Backup")}, true);
    ASSERT_TRUE(stored());
    // kA is in both plans and appears once, under its saved name "Lock A" instead of "Renamed A";
    // kB is added after it.
    EXPECT_EQ(stored()->entries, QList<WakeRemountPlan::Entry>({{kA, "Lock A"}, {kB, "Sleep B"}}));
    EXPECT_EQ(stored()->shares, QList<WakeRemountPlan::ShareEntry>({{kShare, "Media"}, {kOtherShare, "Backup"}}));

    // Without merging the new plan replaces the saved one.
    manager->begin({wakeVolume(kC, "C", "disk6s1")}, {}, false);
    EXPECT_EQ(stored()->entries, QList<WakeRemountPlan::Entry>({{kC, "C"}}));
    EXPECT_TRUE(stored()->shares.isEmpty());

    // Nothing to record: no plan stays saved.
    manager->begin({}, {}, true);
    // Merging nothing leaves the saved plan as it is, while the same call without merging removes
    // the key altogether.
    EXPECT_TRUE(stored().has_value());
    manager->begin({}, {}, false);
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));

    // Turned off: the saved plan goes and nothing is recorded.
    store(WakeRemountPlan({wakeVolume(kA, "A", "disk4s1")}));
    // Merging was asked for, yet a disabled feature may neither extend nor keep a plan.
    scope.defaults().setValue(WakeRemountManager::enabledKey, false);
    manager->begin({wakeVolume(kB, "B", "disk5s1")}, {wakeShare(kShare, "Media")}, true);
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
}

TEST_F(WakeRemountManagerTest, SettleDropsOnlyTheFailedSharesAndEditsGoToTheStoredPlan)
{
    WakeRemountPlan plan({wakeShare(kShare, "Media"), wakeShare(kOtherShare, "Backup")}, {wakeVolume(kA, "A", "disk4s1")});
    plan.sleepTimedOut = true;
    store(plan);
    // kShare is recorded but not marked as unfinished, so a failed unmount means that it is still
    // mounted and needs no remount. Its entry goes; the other share, the volume and the time-out
    // flag stay.
    manager->settle({kShare});
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->shares, QList<WakeRemountPlan::ShareEntry>({{kOtherShare, "Backup"}}));
    EXPECT_EQ(stored()->entries.size(), 1);
    EXPECT_TRUE(stored()->sleepTimedOut);

    // The volume operations edit through the same service.
    manager->excludeVolumes({wakeVolume(kA, "A", "disk4s1")});
    EXPECT_TRUE(stored()->entries.isEmpty());
    manager->settle({kOtherShare});
    // Removing the last item deletes the key instead of saving an empty plan, and settling when
    // nothing is stored must not create one.
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    manager->settle({});
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
}

TEST_F(WakeRemountManagerTest, ADamagedStoredPlanIsLoggedRemovedAndNotRun)
{
    // Valid JSON whose "entries" is null instead of a list, so reading the plan fails. The key has
    // to go, or each later run would stumble over it again.
    scope.defaults().setValue(WakeRemountManager::planKey, QByteArray(R"({"entries":null})"));
    manager->run("System woke from sleep");
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    int errors = 0;
    // Matches the beginning only, because the reason for the failure follows the colon; logsWith()
    // compares whole messages.
    for (const LogEntry &entry : Log::entries())
        if (entry.category == "persistence" && entry.level == LogLevel::Error &&
            entry.message.startsWith("Could not read the saved Mount Again on Wake plan, dropping it: "))
            ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(WakeRemountManagerTest, BeginDuringARunCancelsItsAttemptsAndCompletions)
{
    answers.insert("disk4s1", std::nullopt); // held
    listed = {wakeVolume(kA, "A", "disk4s1")};
    store(WakeRemountPlan({wakeVolume(kA, "A", "disk4s1")}));
    manager->run("Screen unlocked");
    // The first attempt comes 3000 ms after the run begins. Its mount is held, and the one pending
    // timer is the next attempt.
    scheduler.advance(3000);
    ASSERT_EQ(mounts.size(), 1);
    ASSERT_EQ(scheduler.pendingCount(), 1);

    manager->begin({wakeVolume(kB, "B", "disk5s1")}, {}, false);
    EXPECT_FALSE(manager->isRunning());
    // The old run's mount ends well: the new plan keeps what it holds.
    complete("disk4s1", true);
    // Longer than the remaining delays of 10 and 30 seconds, so a timer that survived the cancel
    // would show up as another refresh.
    scheduler.advance(60'000);
    EXPECT_EQ(mounts.size(), 1);
    EXPECT_EQ(refreshTimes.size(), 1);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->entries, QList<WakeRemountPlan::Entry>({{kB, "B"}}));
    EXPECT_TRUE(notRemounted.isEmpty());
}

// Wake runs -------------------------------------------------------------------------------

TEST_F(WakeRemountManagerTest, AVolumeThatAlwaysFailsGetsThreeAttemptsThenOneNotice)
{
    listed = {wakeVolume(kA, "Archive", "disk4s1")};
    // Has to come before the plan is stored, since start() drops a plan it finds.
    manager->start();
    store(WakeRemountPlan({wakeVolume(kA, "Archive", "disk4s1"), wakeVolume(kB, "Gone", "disk9s1")}));
    holdRefresh = true;

    workspace.post(Workspace::DidWakeNotification);
    EXPECT_EQ(logsWith("System woke from sleep. Remounting 2 volume(s) unmounted before."), 1);
    EXPECT_TRUE(manager->isRunning());

    // Each attempt follows its refresh; the next delay counts from its end.
    scheduler.advance(2999);
    EXPECT_TRUE(refreshTimes.isEmpty());
    scheduler.advance(1);
    ASSERT_EQ(refreshTimes, QList<qint64>({3000}));
    scheduler.advance(1500); // the refresh takes 1.5 s
    EXPECT_TRUE(mounts.isEmpty());
    // Empties heldRefresh before the call, so a refresh requested during the completion would be
    // kept, and a refresh that was never requested makes the next release throw.
    std::exchange(heldRefresh, nullptr)();
    EXPECT_EQ(mounts, QStringList({"disk4s1@4500"}));
    scheduler.advance(10'000);
    ASSERT_EQ(refreshTimes, QList<qint64>({3000, 14500}));
    std::exchange(heldRefresh, nullptr)();
    scheduler.advance(30'000);
    ASSERT_EQ(refreshTimes, QList<qint64>({3000, 14500, 44500}));
    // The third attempt has begun but its refresh is still open, so it is too early to give up.
    EXPECT_TRUE(notRemounted.isEmpty());
    std::exchange(heldRefresh, nullptr)();

    EXPECT_EQ(mounts, QStringList({"disk4s1@4500", "disk4s1@14500", "disk4s1@44500"}));
    // The missing volume is named as well as the failing one.
    EXPECT_EQ(notRemounted, QList<QStringList>({{"Archive", "Gone"}}));
    EXPECT_EQ(logsWith("Mount Again on Wake gave up on 2 volume(s)."), 1);
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    // Nothing may be scheduled after the run gave up: no fourth attempt and no second notice.
    scheduler.advance(120'000);
    EXPECT_EQ(mounts.size(), 3);
    EXPECT_EQ(notRemounted.size(), 1);
}

TEST_F(WakeRemountManagerTest, OneFailingVolumeIsCountedOnce)
{
    listed = {wakeVolume(kA, "Archive", "disk4s1")};
    store(WakeRemountPlan({wakeVolume(kA, "Archive", "disk4s1")}));
    manager->handleWake();
    // Refreshes answer at once here, so the three attempts fall at 3, 13 and 43 seconds and one
    // advance covers them all.
    scheduler.advance(43'000);
    EXPECT_EQ(mounts.size(), 3);
    EXPECT_EQ(notRemounted, QList<QStringList>({{"Archive"}}));
    EXPECT_EQ(logsWith("Mount Again on Wake gave up on 1 volume(s)."), 1);
}

TEST_F(WakeRemountManagerTest, SharesNoLongerSavedOrMountedAlreadyCountAsDone)
{
    store(WakeRemountPlan({wakeShare(kShare, "Deleted"), wakeShare(kOtherShare, "Mounted")}, {}));
    shareAnswers.insert(kShare, true); // the live mounter answers at once for a deleted share
    mountedShares = {kOtherShare};
    manager->run("System woke from sleep");
    scheduler.advance(3000);
    // kOtherShare is mounted already and is crossed off without a mount call.
    EXPECT_EQ(shareMounts, QList<QUuid>({kShare}));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    scheduler.advance(60'000);
    // Both shares were settled in the first attempt, so the run ended there and no second refresh
    // took place.
    EXPECT_EQ(refreshTimes.size(), 1);
    EXPECT_TRUE(notRemounted.isEmpty());
}

TEST_F(WakeRemountManagerTest, AMountThatAnswersAtOnceDoesNotEndTheLastAttemptEarly)
{
    listed = {wakeVolume(kA, "Fails", "disk4s1"), wakeVolume(kB, "Slow", "disk5s1")};
    store(WakeRemountPlan({wakeVolume(kA, "Fails", "disk4s1"), wakeVolume(kB, "Slow", "disk5s1")}));
    // "Fails" is absent from `answers`, so its mount completes with failure inside the mount call,
    // before "Slow" is even requested.
    answers.insert("disk5s1", std::nullopt); // held until the test answers
    manager->run("System woke from sleep");
    scheduler.advance(3000);
    complete("disk5s1", false);
    scheduler.advance(10'000);
    complete("disk5s1", false);
    scheduler.advance(30'000);
    // The at-once failure of the first volume came before the second was started.
    EXPECT_TRUE(notRemounted.isEmpty());
    EXPECT_TRUE(manager->isRunning());
    complete("disk5s1", true);
    // "Slow" succeeded on the last attempt, so the notice names only the volume that failed.
    EXPECT_EQ(notRemounted, QList<QStringList>({{"Fails"}}));
    EXPECT_FALSE(manager->isRunning());
}

TEST_F(WakeRemountManagerTest, OfTwoVolumesWithOneUUIDOnlyTheFirstIsMounted)
{
    listed = {wakeVolume(kA, "First", "disk4s1"), wakeVolume(kA, "Second", "disk5s1")};
    // The second device would fail if it were tried. The recorded UUID is satisfied by the first
    // match, so only disk4s1 may appear in `mounts`.
    answers.insert("disk4s1", true);
    store(WakeRemountPlan({wakeVolume(kA, "First", "disk4s1")}));
    manager->run("System woke from sleep");
    scheduler.advance(3000);
    EXPECT_EQ(mounts, QStringList({"disk4s1@3000"}));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
}

TEST_F(WakeRemountManagerTest, AfterATimedOutSleepTheVolumesStillMountedAreToldOnceAndLeaveThePlan)
{
    listed = {wakeVolume(kA, "Still mounted", "disk4s1", true), wakeVolume(kB, "Fails", "disk5s1")};
    WakeRemountPlan plan({wakeVolume(kA, "Still mounted", "disk4s1"), wakeVolume(kB, "Fails", "disk5s1")});
    // This flag makes a run report volumes that are still mounted as left over from the sleep.
    plan.sleepTimedOut = true;
    store(plan);
    manager->run("System woke from sleep");
    scheduler.advance(3000);
    EXPECT_EQ(leftovers, QList<QStringList>({{"Still mounted"}}));
    ASSERT_TRUE(stored());
    // The mounted volume isn't busy, so nothing more can happen to it and it leaves the plan; the
    // failing one stays for the next attempts.
    EXPECT_EQ(stored()->entries, QList<WakeRemountPlan::Entry>({{kB, "Fails"}}));
    EXPECT_TRUE(stored()->sleepTimedOut);
    scheduler.advance(40'000);
    // Two more attempts have passed with the flag still set in the plan, and the notice must not
    // repeat.
    EXPECT_EQ(leftovers.size(), 1);
    EXPECT_EQ(mounts, QStringList({"disk5s1@3000", "disk5s1@13000", "disk5s1@43000"}));
    EXPECT_EQ(notRemounted, QList<QStringList>({{"Fails"}}));
}

TEST_F(WakeRemountManagerTest, AShareTheTimedOutSleepWentOnWithoutIsNamedWithTheVolumesIfStillMounted)
{
    listed = {wakeVolume(kA, "Still mounted", "disk4s1", true)};
    WakeRemountPlan plan({wakeShare(kShare, "Media"), wakeShare(kOtherShare, "Backup")},
                         {wakeVolume(kA, "Still mounted", "disk4s1")});
    plan.sleepTimedOut = true;
    // Both shares are marked as still unmounting when the sleep went on.
    plan.unfinishedShareIDs = {kShare, kOtherShare};
    store(plan);
    // An unmount that fails after the sleep went on leaves the share recorded.
    manager->settle({kShare});
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->shares.size(), 2);
    // Backup was unmounted after all (and is mounted again); Media is still mounted.
    mountedShares = {kShare};
    shareAnswers.insert(kOtherShare, true);
    manager->run("System woke from sleep");
    scheduler.advance(3000);
    // One notice for both kinds, with the volume before the share.
    EXPECT_EQ(leftovers, QList<QStringList>({{"Still mounted", "Media"}}));
    EXPECT_EQ(shareMounts, QList<QUuid>({kOtherShare}));
    scheduler.advance(60'000);
    EXPECT_EQ(leftovers.size(), 1);
    EXPECT_TRUE(notRemounted.isEmpty());
    // Media was dropped after being named and Backup was mounted, so the plan is empty and its key
    // is gone.
    EXPECT_FALSE(stored());
}

TEST_F(WakeRemountManagerTest, WhatTheSleepLeftMountedIsRecordedUntilARunLooksThenNamedAtOnce)
{
    // A share's mount under way at the sleep signal ends after the sleep went
    // on without it; when it ends decides who names it.
    enum class Moment { asleep, wokeLocked, wokeBeforeTheRunLooks, wokeWithNothingRecorded, afterTheRunLooked };
    struct Case {
        const char *what;
        Moment moment;
        bool enabled;
        bool recordedAtTheEnd; // in the plan right after the call
        // The first list is what has been told right after recordSleepLeftover(), the second what
        // has been told once the run is over. Comparing both shows that a share is named once,
        // either at once or later.
        QList<QStringList> namedAtOnce;
        QList<QStringList> namedInTheEnd;
    };
    const Case cases[] = {
        {"while asleep", Moment::asleep, true, true, {}, {{"Media"}}},
        {"awake with the screen locked", Moment::wokeLocked, true, true, {}, {{"Media"}}},
        {"awake, before the run looks", Moment::wokeBeforeTheRunLooks, true, true, {}, {{"Media"}}},
        {"awake, with nothing recorded to run", Moment::wokeWithNothingRecorded, true, false, {{"Media"}},
         {{"Media"}}},
        {"after the run has looked", Moment::afterTheRunLooked, true, false, {{"Media"}}, {{"Media"}}},
        {"with Mount Again on Wake off", Moment::asleep, false, false, {}, {}},
    };
    const Volume a = wakeVolume(kA, "A", "disk4s1");
    bool locked = false;
    // Asked when a wake arrives; each case sets `locked` anew through the captured reference.
    manager->setWaitsForUnlock([&locked] { return locked; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one manager, so each begins by dropping whatever plan the previous one
        // left.
        manager->start();
        leftovers.clear();
        shareMounts.clear();
        mountedShares.clear();
        scope.defaults().setValue(WakeRemountManager::enabledKey, c.enabled);
        locked = c.moment == Moment::wokeLocked;
        // The sleep records A, or nothing at all.
        manager->begin(c.moment == Moment::wokeWithNothingRecorded ? QList<Volume>{} : QList<Volume>{a}, {}, false);
        listed = {a};
        answers.insert(QStringLiteral("disk4s1"), true);
        if (c.moment != Moment::asleep)
            workspace.post(Workspace::DidWakeNotification);
        // At 3000 ms the run refreshes, mounts A and is finished, so a leftover that arrives now
        // has no later look to wait for and must be named at once.
        if (c.moment == Moment::afterTheRunLooked)
            scheduler.advance(3'000);

        // The share becomes mounted just before it is reported, which places the late mount at the
        // moment under test.
        mountedShares = {kShare};
        manager->recordSleepLeftover({}, {wakeShare(kShare, "Media")});
        EXPECT_EQ(leftovers, c.namedAtOnce);
        const std::optional<WakeRemountPlan> plan = stored();
        // With the feature off, or once a run has nothing left to do, no plan may appear.
        EXPECT_EQ(plan && plan->unfinishedShareIDs.contains(kShare), c.recordedAtTheEnd);
        if (c.recordedAtTheEnd) {
            // Recording also sets the time-out flag, without which the run would not look for
            // leftovers. The name is saved too, since it has to be shown later.
            EXPECT_TRUE(plan->sleepTimedOut);
            EXPECT_EQ(plan->unfinishedShareNames({kShare}), QStringList({"Media"}));
        }

        // Then the rest happens: wake, unlock, and the run to its end.
        if (c.moment == Moment::asleep)
            manager->handleWake();
        // The wake only left the plan waiting, so the unlock has to start the run.
        if (locked) {
            locked = false;
            manager->run(QStringLiteral("Screen unlocked"));
        }
        scheduler.advance(60'000);
        EXPECT_EQ(leftovers, c.namedInTheEnd);
        // Mounted all along: never mounted again, and nothing stays for a later run.
        EXPECT_TRUE(shareMounts.isEmpty());
        EXPECT_FALSE(manager->isRunning());
        EXPECT_FALSE(stored());
    }
}

TEST_F(WakeRemountManagerTest, WhatTheSleepLeftMountedJoinsThePlanWithoutLosingWhatItKnew)
{
    // The time-out knew which of the recorded volumes were still unmounting.
    WakeRemountPlan plan({wakeShare(kOtherShare, "Backup")}, {wakeVolume(kA, "A", "disk4s1")});
    plan.sleepTimedOut = true;
    plan.unfinishedVolumeUUIDs = QSet<QString>{kA};
    plan.unfinishedShareIDs = {kOtherShare};
    // Puts the manager at the start of a sleep, where leftovers are recorded instead of told. It
    // also clears the saved plan, so store() has to follow it.
    manager->begin({}, {}, false);
    store(plan);
    manager->recordSleepLeftover({wakeVolume(kB, "Late", "disk5s1"), wakeVolume(kA, "A again", "disk4s1")},
                                 {wakeShare(kShare, "Media")});
    ASSERT_TRUE(stored());
    // kA was recorded already and keeps its name "A" instead of becoming "A again"; only kB is
    // added.
    EXPECT_EQ(stored()->entries, QList<WakeRemountPlan::Entry>({{kA, "A"}, {kB, "Late"}}));
    EXPECT_EQ(stored()->shares,
              QList<WakeRemountPlan::ShareEntry>({{kOtherShare, "Backup"}, {kShare, "Media"}}));
    // The ids marked before are joined with the new ones, not replaced by them.
    EXPECT_EQ(stored()->unfinishedVolumeUUIDs, (QSet<QString>{kA, kB}));
    EXPECT_EQ(stored()->unfinishedShareIDs, (QSet<QUuid>{kOtherShare, kShare}));

    // Nothing with a stable identity to name: nothing recorded, nothing told.
    manager->start();
    manager->begin({}, {}, false);
    // The id is just the device name, which may belong to another disk after a wake, so the volume
    // can't be recorded.
    Volume noUUID = wakeVolume(QStringLiteral("disk7s1"), "No UUID", "disk7s1");
    manager->recordSleepLeftover({noUUID}, {});
    EXPECT_FALSE(stored());
    // After a wake without a plan, a leftover would be told at once. Repeating the call here shows
    // that this path skips the volume too.
    manager->handleWake();
    manager->recordSleepLeftover({noUUID}, {});
    EXPECT_TRUE(leftovers.isEmpty());
}

TEST_F(WakeRemountManagerTest, AnUnmountStillRunningAtWakeHoldsBackOnlyItsOwnVolume)
{
    // The sleep ran out of time while "Hung" was being unmounted; at wake it is
    // still mounted and busy with that unmount.
    const Volume hung = wakeVolume(kA, "Hung", "disk4s1");
    listed = {wakeVolume(kA, "Hung", "disk4s1", true), wakeVolume(kB, "Done", "disk5s1"),
              wakeVolume(kC, "Also done", "disk6s1")};
    // The volume is busy as well as mounted; the busy state is what keeps it in the plan.
    busy = {hung.id};
    answers = {{"disk4s1", true}, {"disk5s1", true}, {"disk6s1", true}};
    WakeRemountPlan plan({hung, wakeVolume(kB, "Done", "disk5s1"), wakeVolume(kC, "Also done", "disk6s1")});
    plan.sleepTimedOut = true;
    store(plan);
    manager->run("System woke from sleep");

    scheduler.advance(3000);
    // The two finished volumes are mounted in the first attempt and don't wait for the hung one.
    EXPECT_EQ(mounts, QStringList({"disk5s1@3000", "disk6s1@3000"}));
    // Told as left mounted (it went to sleep mounted), yet not dropped: its
    // unmount has not ended.
    EXPECT_EQ(leftovers, QList<QStringList>({{"Hung"}}));
    ASSERT_TRUE(stored());
    // Were it dropped here, an unmount that succeeds a moment later would leave the volume
    // unmounted for good.
    EXPECT_EQ(stored()->entries, QList<WakeRemountPlan::Entry>({{kA, "Hung"}}));

    // The unmount ends late and works: the same run mounts it again.
    busy.clear();
    listed = {wakeVolume(kA, "Hung", "disk4s1"), wakeVolume(kB, "Done", "disk5s1", true),
              wakeVolume(kC, "Also done", "disk6s1", true)};
    scheduler.advance(10'000);
    // 3000 + 10000: the second attempt finds it idle and unmounted, and its success empties the
    // plan and ends the run.
    EXPECT_EQ(mounts.last(), "disk4s1@13000");
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_EQ(leftovers.size(), 1);
    EXPECT_TRUE(notRemounted.isEmpty());
}

TEST_F(WakeRemountManagerTest, AVolumeToldAsLeftMountedIsNotToldAgainWhenTheRunGivesUp)
{
    // Its unmount outlasts the whole run: told once, as left mounted.
    const Volume hung = wakeVolume(kA, "Hung", "disk4s1");
    listed = {wakeVolume(kA, "Hung", "disk4s1", true), wakeVolume(kB, "Missing", "disk9s1")};
    // Takes "Missing" out of the list again, so it is in the plan but no device is found for it.
    listed.removeLast();
    // Never cleared in this test, so all three attempts skip the volume and no mount is tried.
    busy = {hung.id};
    WakeRemountPlan plan({hung, wakeVolume(kB, "Missing", "disk9s1")});
    plan.sleepTimedOut = true;
    store(plan);
    manager->run("System woke from sleep");
    scheduler.advance(3000);
    scheduler.advance(10'000);
    scheduler.advance(30'000);
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(leftovers, QList<QStringList>({{"Hung"}}));
    // Only "Missing" is new to the user here; "Hung" has already been named in the leftover
    // notice.
    EXPECT_EQ(notRemounted, QList<QStringList>({{"Missing"}}));
    EXPECT_TRUE(mounts.isEmpty());
}

TEST_F(WakeRemountManagerTest, AMountStillRunningAtTheLastAttemptIsWaitedForNotNamed)
{
    listed = {wakeVolume(kA, "Slow", "disk4s1")};
    store(WakeRemountPlan({wakeVolume(kA, "Slow", "disk4s1")}));
    manager->run("System woke from sleep");
    scheduler.advance(3000); // fails at once
    // From the second attempt on, the mount is held instead of failing.
    answers.insert("disk4s1", std::nullopt);
    scheduler.advance(10'000);
    ASSERT_EQ(mounts.size(), 2);
    // The second attempt's mount still holds the volume at the third.
    busy.insert(wakeVolume(kA, "Slow", "disk4s1").id);
    scheduler.advance(30'000);
    EXPECT_EQ(mounts.size(), 2);
    EXPECT_TRUE(notRemounted.isEmpty());
    EXPECT_TRUE(manager->isRunning());

    // The answer comes from the second attempt's mount, after the third has looked. It must still
    // count, remove the entry and end the run.
    complete("disk4s1", true);
    EXPECT_TRUE(notRemounted.isEmpty());
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
}

TEST_F(WakeRemountManagerTest, StartDropsAPlanLeftFromAnEarlierRunAndFollowsWakeOnce)
{
    // start() removes even a plan without entries; what an earlier session left is not resumed.
    scope.defaults().setValue(WakeRemountManager::planKey, QByteArray(R"({"entries":[],"shares":[]})"));
    manager->setWaitsForUnlock([] { return true; });

    manager->start();
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_FALSE(manager->isRunning());
    EXPECT_EQ(manager->generation(), 1u);

    // A second start registers nothing more: one wake, one reaction.
    manager->start();
    store(WakeRemountPlan({wakeVolume(kA, "A", "disk4s1")}));
    workspace.post(Workspace::DidWakeNotification);
    // The exact count matters: a second registration would log this line twice for one
    // notification.
    EXPECT_EQ(logsWith("System woke from sleep with the screen locked. Remount waits for unlock."), 1);
    EXPECT_FALSE(manager->isRunning());
    // The plan stays saved, ready for the run that follows the unlock.
    EXPECT_TRUE(stored().has_value());

    // Without the lock test, a wake runs.
    manager->setWaitsForUnlock(nullptr);
    workspace.post(Workspace::DidWakeNotification);
    EXPECT_TRUE(manager->isRunning());
    // A second trigger during the run is ignored without a log.
    manager->run("Screen unlocked");
    // The log line is written only when a run really begins, so a count of 0 shows that the call
    // returned early.
    EXPECT_EQ(logsWith("Screen unlocked. Remounting 1 volume(s) unmounted before."), 0);
}

TEST(WakeRemountManagerShared, IsEnabledUnlessTurnedOffWithABoolean)
{
    PlatformScope scope;
    WakeRemountManager manager(scope.defaults());
    EXPECT_TRUE(manager.isEnabled());
    // Only a stored boolean false turns the feature off. A value of another type, even one that
    // reads like "no", is treated as if nothing were stored.
    scope.defaults().setValue(WakeRemountManager::enabledKey, QStringLiteral("no"));
    EXPECT_TRUE(manager.isEnabled());
    scope.defaults().setValue(WakeRemountManager::enabledKey, false);
    EXPECT_FALSE(manager.isEnabled());
}

TEST(WakeRemountManagerShared, TheSharedInstancesAreTheInstalledOneUntilItGoes)
{
    PlatformScope scope;
    auto manager = std::make_unique<WakeRemountManager>(scope.defaults());
    // Both setters return what was installed before, which is kept so that the test can put it
    // back.
    WakeRemountManager *previous = WakeRemountManager::setShared(manager.get());
    WakeRemountPlanEditing *previousEditor = WakeRemountPlanEditing::setShared(manager.get());
    EXPECT_EQ(&WakeRemountManager::shared(), manager.get());
    EXPECT_EQ(WakeRemountPlanEditing::shared(), manager.get());
    // Going away uninstalls it, so no one reaches a dead service.
    manager.reset();
    // Restores the previous instance and checks in the same call that the destroyed manager had
    // already removed itself.
    EXPECT_EQ(WakeRemountManager::setShared(previous), nullptr);
    // The editor never goes missing: without a manager, edits still reach the stored plan.
    EXPECT_NE(WakeRemountPlanEditing::shared(), nullptr); // the stored-plan editor
    WakeRemountPlanEditing::setShared(previousEditor);
}

} // namespace
