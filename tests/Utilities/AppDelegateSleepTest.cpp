/*
 * Checks what the delegate does on a sleep signal, a screen lock and an unlock, alone and
 * overlapping. A signal starts its unmounts within the call that sends it, but a held sleep is
 * allowed only once the completions have passed through the main queue or the time-out has fired,
 * so the tests run the event loop or advance the scheduler before they expect an entry in
 * power.allowed. That list holds the ids of the signals let through, in order, which also exposes
 * a second allowance for one signal.
 */
#include "Utilities/AppDelegate.h"

#include "AppDelegateSleepFixture.h"
#include "Utilities/SleepAllowGate.h"

using namespace larkspire;
using namespace larkspire::test::sleepdelegate;
using test::spinUntil;

namespace {

class AppDelegateSleepTest : public AppDelegateSleepFixture {
};

// Sleep ------------------------------------------------------------------------------------

TEST_F(AppDelegateSleepTest, WithTheSettingOffSleepIsAllowedAtOnceAndALockPlanStays)
{
    // A plan as an earlier lock would leave it; the constructor takes the shares first, then the
    // volumes. Volume B is a candidate as well, so a sleep that unmounted in spite of the setting
    // would show up.
    const WakeRemountPlan lockPlan({share(kShare, "Media")}, {volume(kA, "Lock A", "disk4s1")});
    wakeRemount->setPlan(lockPlan);
    disks.candidates = {volume(kB, "B", "disk5s1")};

    power.sendWillSleep(7);
    EXPECT_EQ(power.allowed, QList<quint64>({7}));
    EXPECT_TRUE(disks.unmountCalls.isEmpty());
    EXPECT_EQ(plan(), lockPlan);
    // No time-out was armed, since there is nothing to hold the sleep for.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(logs("System will sleep. Ejecting all user volumes."), 0);

    // Idle sleep is never refused either.
    set("ejectOnSleepEnabled", true);
    power.sendCanSleep(8);
    EXPECT_EQ(power.allowed, QList<quint64>({7, 8}));
}

TEST_F(AppDelegateSleepTest, SleepRecordsUnmountsAndAllowsOnceDone)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    disks.candidates = {volume(kA, "A", "disk4s1"), volume(kB, "Busy", "disk5s1")};
    disks.failing = {kB};
    keptAlive = {kA}; // kept alive, yet unmounted before sleep
    mountedShares = {share(kShare, "Media"), share(kOtherShare, "Stuck")};
    failingShares = {kOtherShare};

    // Both kinds of unmount start inside this call and their completions run inside it too, with
    // Busy and Stuck reported as failed. From A, Busy, Media and Stuck the plan keeps A and Media.
    power.sendWillSleep(3);
    EXPECT_EQ(logs("System will sleep. Ejecting all user volumes."), 1);
    ASSERT_EQ(disks.unmountCalls.size(), 1);
    EXPECT_EQ(namesOf(disks.unmountCalls.first()), QStringList({"A", "Busy"}));
    ASSERT_EQ(shareUnmountCalls.size(), 1);
    // The group's end runs on the main queue.
    EXPECT_TRUE(power.allowed.isEmpty());
    ASSERT_TRUE(settled());
    EXPECT_EQ(power.allowed, QList<quint64>({3}));
    // What stayed mounted is not mounted again after wake.
    EXPECT_EQ(planNames(), QStringList({"A", "Media"}));
    // The time-out finds the gate open.
    scheduler.advance(60'000);
    // 60 seconds lie well past the 20-second time-out, so a time-out that ignored the earlier
    // allowance would add a second 3 here.
    EXPECT_EQ(power.allowed.size(), 1);
    EXPECT_EQ(timeoutNotices, 0);
}

TEST_F(AppDelegateSleepTest, NothingToUnmountAllowsSleepAndLeavesNoPlan)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    power.sendWillSleep(4);
    ASSERT_TRUE(spinUntil([&] { return power.allowed.size() == 1; }));
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_TRUE(shareUnmountCalls.isEmpty());
    EXPECT_EQ(delegate->sleepUnmountRuns(), 0);
}

TEST_F(AppDelegateSleepTest, AHangingUnmountTimesOutOnceBeforeTheSystemSleeps)
{
    struct Case {
        const char *name;
        std::optional<double> holdLimit;
        qint64 expectedMs;
    };
    // Time-out expected per limit: none known gives 20 s, 5 s gives 5 - 1 = 4 s, and 180 s would
    // give 179 s but is capped at 20 s.
    const Case cases[] = {{"no limit known", std::nullopt, 20'000},
                          {"logind's default", 5.0, 4'000},
                          {"a long limit", 180.0, 20'000}};
    quint64 id = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Log::clearEntries();
        power.allowed.clear();
        power.holdLimit = c.holdLimit;
        timeoutNotices = 0;
        set("ejectOnSleepEnabled", true);
        disks.hang = true;
        disks.hung.clear();
        disks.candidates = {volume(kA, "A", "disk4s1")};

        power.sendWillSleep(++id);
        // One millisecond short of the time-out nothing may happen yet; the next step of 1 ms
        // reaches it exactly.
        scheduler.advance(c.expectedMs - 1);
        EXPECT_TRUE(power.allowed.isEmpty());
        scheduler.advance(1);
        EXPECT_EQ(power.allowed, QList<quint64>({id}));
        EXPECT_EQ(logs("Unmount on sleep still running; allowing sleep anyway."), 1);
        EXPECT_EQ(timeoutNotices, 1);
        ASSERT_TRUE(plan());
        EXPECT_TRUE(plan()->sleepTimedOut);
        EXPECT_EQ(delegate->sleepUnmountRuns(), 1);

        // The late completion allows nothing more.
        ASSERT_EQ(disks.hung.size(), 1);
        disks.hung.takeFirst()();
        ASSERT_TRUE(settled());
        EXPECT_EQ(power.allowed.size(), 1);
        EXPECT_EQ(timeoutNotices, 1);
    }
}

// The values fit one second less than the system's limit, at most 20 seconds: 21 gives exactly 20,
// and 2 gives 1. A limit of zero counts as unknown and gives 20, not a negative time.
TEST(SleepAllowGate, TimeOutStaysBelowTheSystemsOwnLimit)
{
    EXPECT_EQ(SleepAllowGate::timeout(std::nullopt), 20.0);
    EXPECT_EQ(SleepAllowGate::timeout(5.0), 4.0);
    EXPECT_EQ(SleepAllowGate::timeout(21.0), 20.0);
    EXPECT_EQ(SleepAllowGate::timeout(2.0), 1.0);
    EXPECT_EQ(SleepAllowGate::timeout(0.0), 20.0);
}

// Screen lock ------------------------------------------------------------------------------

TEST_F(AppDelegateSleepTest, ALockUnmountsWhatKeepAliveDoesNotKeepAndMergesIntoTheSleepPlan)
{
    set("ejectOnSleepEnabled", true);
    set("unmountOnScreenLockEnabled", true);
    disks.candidates = {volume(kA, "A", "disk4s1"), volume(kB, "Kept", "disk5s1")};
    keptAlive = {kB};

    // The lock spares B because it is kept alive, so the log counts one volume; no share is
    // mounted.
    power.sendLock();
    EXPECT_EQ(logs("Screen locked. Unmounting 1 volume(s) and 0 share(s)."), 1);
    ASSERT_EQ(disks.unmountCalls.size(), 1);
    EXPECT_EQ(namesOf(disks.unmountCalls.first()), QStringList({"A"}));
    EXPECT_EQ(planNames(), QStringList({"A"}));
    EXPECT_TRUE(power.allowed.isEmpty()); // a lock holds nothing

    // Sleep while locked: what the lock left is added after the lock's plan.
    disks.candidates = {volume(kB, "Kept", "disk5s1")};
    // Keep-alive does not count for a sleep, so Kept is unmounted now. The plan of the lock is
    // extended rather than replaced: A, then Kept.
    power.sendWillSleep(5);
    ASSERT_TRUE(settled());
    EXPECT_EQ(namesOf(disks.unmountCalls.last()), QStringList({"Kept"}));
    EXPECT_EQ(planNames(), QStringList({"A", "Kept"}));
    EXPECT_EQ(power.allowed, QList<quint64>({5}));
}

TEST_F(AppDelegateSleepTest, ASleepDuringTheLocksUnmountWaitsForItWithinTheHold)
{
    // Desktops lock as they suspend: the lock's unmounts are under way when
    // the sleep comes, and the volumes they hold are busy, so not candidates.
    set("ejectOnSleepEnabled", true);
    set("unmountOnScreenLockEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    disks.candidates = {volume(kA, "A", "disk4s1")};
    disks.hang = true;
    power.sendLock();
    ASSERT_EQ(disks.hung.size(), 1);

    // Lets the sleep's own unmounts end at once; the lock's is already in hung and stays there.
    disks.hang = false;
    disks.candidates = {};
    power.sendWillSleep(11);
    // An allowance that came too early could show only after queued work has run, so a few rounds
    // of the event loop come before the check.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(power.allowed.isEmpty());
    EXPECT_EQ(delegate->sleepUnmountRuns(), 1);

    disks.hung.takeFirst()();
    ASSERT_TRUE(settled());
    EXPECT_EQ(power.allowed, QList<quint64>({11}));
    EXPECT_EQ(planNames(), QStringList({"A"}));
    scheduler.advance(60'000);
    EXPECT_EQ(timeoutNotices, 0);

    // With nothing in flight a later sleep does not wait on an old lock.
    power.sendUnlock();
    wakeRemount->setPlan(std::nullopt);
    disks.candidates = {volume(kA, "A", "disk4s1")};
    disks.hang = true;
    power.sendLock();
    ASSERT_EQ(disks.hung.size(), 1);
    disks.hung.takeFirst()();
    disks.hang = false;
    disks.candidates = {};
    power.sendWillSleep(12);
    ASSERT_TRUE(settled());
    EXPECT_EQ(power.allowed, QList<quint64>({11, 12}));
}

TEST_F(AppDelegateSleepTest, AtTheTimeOutThePlanNamesOnlyTheVolumesStillUnmounting)
{
    set("ejectOnSleepEnabled", true);
    set("unmountOnScreenLockEnabled", true);
    power.holdLimit = 5.0;
    // The lock's unmount of A hangs; the sleep's own unmount of B ends at once.
    disks.candidates = {volume(kA, "A", "disk4s1")};
    disks.hang = true;
    power.sendLock();
    disks.hang = false;
    disks.candidates = {volume(kB, "B", "disk5s1")};
    power.sendWillSleep(13);

    scheduler.advance(4'000);
    EXPECT_EQ(power.allowed, QList<quint64>({13}));
    EXPECT_EQ(timeoutNotices, 1);
    ASSERT_TRUE(plan());
    EXPECT_TRUE(plan()->sleepTimedOut);
    // B's unmount ended within the sleep signal, so only A, held in hung since the lock, counts as
    // unfinished.
    EXPECT_EQ(plan()->unfinishedVolumeUUIDs, QSet<QString>({kA}));
    // After wake both are found mounted (B by someone else): only A is named.
    EXPECT_EQ(plan()->unfinishedNames({kA, kB}), QStringList({"A"}));

    disks.hung.takeFirst()();
    ASSERT_TRUE(settled());
    EXPECT_EQ(power.allowed.size(), 1);
}

TEST_F(AppDelegateSleepTest, SharesGoOnlyWithTheirSettingAndFailuresLeaveThePlan)
{
    set("ejectOnSleepEnabled", true);
    set("unmountOnScreenLockEnabled", true);
    disks.candidates = {volume(kA, "A", "disk4s1"), volume(kB, "Stuck", "disk5s1")};
    disks.failing = {kB};
    mountedShares = {share(kShare, "Media"), share(kOtherShare, "Stuck share")};
    failingShares = {kOtherShare};

    // With the share setting off, the lock and the sleep both leave the shares alone, while Stuck
    // fails both times and drops out of the plan.
    power.sendLock();
    power.sendWillSleep(6);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shareUnmountCalls.isEmpty());
    EXPECT_EQ(planNames(), QStringList({"A"}));
    power.sendUnlock();

    set("unmountSharesWithDisksEnabled", true);
    power.sendLock();
    ASSERT_EQ(shareUnmountCalls.size(), 1);
    EXPECT_EQ(shareUnmountCalls.first().size(), 2);
    EXPECT_EQ(planNames(), QStringList({"A", "Media"}));
}

TEST_F(AppDelegateSleepTest, ALockDuringTheSleepUnmountOrWithNothingMountedOnlyLogs)
{
    set("unmountOnScreenLockEnabled", true);
    power.sendLock();
    EXPECT_EQ(logs("Screen locked. No volume to unmount."), 1);
    EXPECT_TRUE(disks.unmountCalls.isEmpty());
    power.sendUnlock();

    set("ejectOnSleepEnabled", true);
    disks.hang = true;
    disks.candidates = {volume(kA, "A", "disk4s1")};
    power.sendWillSleep(9);
    // The lock is noted but starts no second unmount of A, so the count of calls stays at one.
    power.sendLock();
    EXPECT_TRUE(delegate->isScreenLocked());
    EXPECT_EQ(logs("Screen locked while the sleep unmount runs. Leaving it to the sleep unmount."), 1);
    EXPECT_EQ(disks.unmountCalls.size(), 1);
    disks.hung.takeFirst()();
    ASSERT_TRUE(settled());
    EXPECT_EQ(power.allowed, QList<quint64>({9}));

    // With the setting off a lock neither logs nor unmounts.
    Log::clearEntries();
    set("unmountOnScreenLockEnabled", false);
    // The screen is still locked from above, so it is unlocked first to make the next signal a new
    // lock. A is still a candidate and would be unmounted if the setting were ignored.
    power.sendUnlock();
    power.sendLock();
    for (const LogEntry &entry : Log::entries())
        EXPECT_FALSE(entry.message.startsWith("Screen locked")) << qPrintable(entry.message);
    EXPECT_EQ(disks.unmountCalls.size(), 1);
}

TEST_F(AppDelegateSleepTest, ALockStopsTheWakeRunAndUnmountsWhatItMounted)
{
    set("unmountOnScreenLockEnabled", true);
    Volume a = volume(kA, "Kept", "disk4s1");
    Volume b = volume(kB, "Other", "disk5s1");
    a.isMounted = b.isMounted = false;
    wakeRemount->setPlan(WakeRemountPlan({}, {a, b}));
    refreshed = {a, b};
    keptAlive = {kA}; // a lock leaves it mounted

    wakeRemount->run(QStringLiteral("System woke from sleep"));
    scheduler.advance(3000);
    ASSERT_EQ(runMounts.size(), 2);
    // The kept volume is mounted again; the other's mount is still under way at the lock.
    runMounts.at(0).second(true);
    a.isMounted = true;
    disks.candidates = {a};
    disks.inFlight = {kB};
    // Stops the run and keeps only what it had not finished: Kept is mounted, so it leaves the
    // plan, while Other is still in flight, so its unmount has to wait for settle().
    power.sendLock();
    EXPECT_FALSE(wakeRemount->isRunning());
    EXPECT_EQ(planNames(), QStringList({"Other"}));
    EXPECT_TRUE(disks.unmountCalls.isEmpty());

    // Its mount ends well while the screen is locked: it is unmounted, and
    // stays in the plan for the unlock.
    runMounts.at(1).second(true);
    b.isMounted = true;
    // Has to be set before settle(), which runs the lock's waiter inside the call. Kept is offered
    // too, to show that keep-alive still holds then.
    disks.candidates = {a, b};
    disks.settle();
    ASSERT_EQ(disks.unmountCalls.size(), 1);
    EXPECT_EQ(namesOf(disks.unmountCalls.first()), QStringList({"Other"}));
    EXPECT_EQ(planNames(), QStringList({"Other"}));
    // Nothing more is mounted while locked.
    scheduler.advance(60'000);
    EXPECT_EQ(runMounts.size(), 2);

    // The unlock runs what is left.
    b.isMounted = false;
    refreshed = {a, b};
    power.sendUnlock();
    EXPECT_TRUE(wakeRemount->isRunning());
    scheduler.advance(3000);
    // Two mounts came from the first run; the third is Other alone, as Kept is no longer in the
    // plan.
    ASSERT_EQ(runMounts.size(), 3);
    EXPECT_EQ(runMounts.at(2).first, kB);
}

} // namespace
