#include "Utilities/AppDelegate.h"

#include "Managers/WakeRemountManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppDelegateDisks.h"
#include "Utilities/Log.h"
#include "Utilities/SleepAllowGate.h"
#include "support/FakePowerEvents.h"
#include "support/ManualScheduler.h"
#include "support/TestWaiting.h"
#include "support/RecordBuilders.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

const QString kA = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kB = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
const QUuid kShare = QUuid(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
const QUuid kOtherShare = QUuid(QStringLiteral("{9F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));

Volume volume(const QString &id, const QString &name, const QString &device)
{
    return test::namedVolume(id, name, device, true);
}

NetworkShare share(const QUuid &id, const QString &name)
{
    return test::namedShare(id, name);
}

QStringList namesOf(const QList<Volume> &volumes)
{
    QStringList names;
    for (const Volume &v : volumes)
        names << v.name;
    return names;
}

/// The disk inventory as far as the delegate sees it: fixed candidates, and
/// unmounts that answer at once or wait for the test.
class FakeDisks : public AppDelegateDisks {
public:
    QList<Volume> candidates;
    QSet<QString> failing;
    bool hang = false;
    QList<QList<Volume>> unmountCalls;
    QList<std::function<void()>> hung;
    /// Volumes whose unmount has not ended, or that stayed mounted.
    QSet<QString> mounted;

    QMetaObject::Connection observeUserActionError(QObject *, std::function<void(const AppAlert &)>) override
    {
        return {};
    }
    void clearUserActionError() override {}
    QList<Volume> automaticUnmountCandidates() const override { return candidates; }
    void unmountForSleep(const QList<Volume> &volumes, std::function<void(const QList<Volume> &)> completion) override
    {
        unmountCalls << volumes;
        QList<Volume> failed;
        QSet<QString> unmounted;
        for (const Volume &v : volumes) {
            mounted.insert(v.id);
            if (failing.contains(v.id))
                failed << v;
            else
                unmounted.insert(v.id);
        }
        auto end = [this, completion, failed, unmounted] {
            mounted -= unmounted;
            completion(failed);
        };
        if (hang)
            hung << end;
        else
            end();
    }
    bool isMountedOrBusy(const QString &volumeID) const override { return mounted.contains(volumeID); }
    /// Volumes a mount or unmount runs on; `settle` ends them.
    QSet<QString> inFlight;
    QList<std::function<void()>> settleWaiters;
    QSet<QString> automaticVolumeIDsInFlight() const override { return inFlight; }
    void whenSettled(const QSet<QString> &ids, QObject *, std::function<void()> settled) override
    {
        if (inFlight.intersects(ids))
            settleWaiters << settled;
        else
            settled();
    }
    void settle()
    {
        inFlight.clear();
        for (const auto &waiter : std::exchange(settleWaiters, {}))
            waiter();
    }
};

class AppDelegateSleepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::clearEntries();
        WakeRemountManager::Operations inert;
        inert.schedule = &scheduler;
        inert.refreshVolumes = [this](std::function<void(const QList<Volume> &)> done) { done(refreshed); };
        inert.isBusy = [](const QString &) { return false; };
        inert.mount = [this](const Volume &v, WakeRemountManager::SuccessCompletion done) {
            runMounts.append({v.id, std::move(done)});
        };
        inert.mountShare = [this](const QUuid &id, WakeRemountManager::SuccessCompletion done) {
            shareRunMounts << id;
            done(true);
        };
        inert.mountedShareIDs = [this] {
            QSet<QUuid> ids;
            for (const NetworkShare &s : std::as_const(mountedShares))
                ids.insert(s.id);
            return ids;
        };
        inert.notifyLeftover = [this](const QStringList &volumes, const QStringList &shares) {
            leftoverNotices << (volumes + shares);
        };
        inert.notifyNotRemounted = [](const QStringList &) {};
        wakeRemount = std::make_unique<WakeRemountManager>(scope.defaults(), inert, &workspace);

        AppDelegate::Services services;
        services.isVolumeKeepAlive = [this](const Volume &v) { return keptAlive.contains(v.id); };
        services.sleepShareCandidates = [this] { return mountedShares; };
        services.unmountSharesForSleep = [this](const QList<NetworkShare> &shares,
                                                std::function<void(const QSet<QUuid> &)> completion) {
            shareUnmountCalls << shares;
            if (hangShareUnmounts)
                hungShareUnmounts << [this, completion] { completion(failingShares); };
            else
                completion(failingShares);
        };
        services.shareIDsInFlight = [this] { return sharesInFlight; };
        services.whenSharesSettled = [this](const QSet<QUuid> &ids, QObject *, std::function<void()> settled) {
            if (sharesInFlight.intersects(ids))
                shareSettleWaiters << settled;
            else
                settled();
        };
        services.beginWakeRemount = [this](const QList<Volume> &v, const QList<NetworkShare> &s, bool merging) {
            wakeRemount->begin(v, s, merging);
        };
        services.settleWakeRemount = [this](const QSet<QUuid> &failed) { wakeRemount->settle(failed); };
        services.editWakeRemountPlan = [this](const std::function<void(WakeRemountPlan &)> &edit) {
            if (std::optional<WakeRemountPlan> plan = wakeRemount->plan()) {
                edit(*plan);
                wakeRemount->setPlan(plan);
            }
        };
        services.recordSleepLeftover = [this](const QList<Volume> &v, const QList<NetworkShare> &s) {
            wakeRemount->recordSleepLeftover(v, s);
        };
        services.notifySleepUnmountTimedOut = [this](SleepUnmountUnfinished unfinished) {
            ++timeoutNotices;
            lastUnfinished = unfinished;
        };
        services.runWakeRemount = [this](const QString &reason) { wakeRemount->run(reason); };
        services.stopWakeRemount = [this] { return wakeRemount->stop(); };

        AppDelegate::Environment env;
        env.defaults = &scope.defaults();
        env.drives = &disks;
        env.power = &power;
        env.workspace = &workspace;
        env.isSandboxed = [] { return true; };
        env.scheduler = &scheduler;
        delegate = std::make_unique<AppDelegate>(services, env);
        delegate->applicationDidFinishLaunching();
    }

    void TearDown() override { delegate.reset(); }

    std::optional<WakeRemountPlan> plan() { return wakeRemount->plan(); }
    QStringList planNames()
    {
        QStringList names;
        if (const auto p = plan()) {
            for (const auto &e : p->entries)
                names << e.name;
            for (const auto &s : p->shares)
                names << s.name;
        }
        return names;
    }
    int logs(const QString &message)
    {
        int count = 0;
        for (const LogEntry &entry : Log::entries())
            if (entry.message == message)
                ++count;
        return count;
    }
    void set(const char *key, bool on) { scope.defaults().setValue(QString::fromUtf8(key), on); }
    /// Runs what waits on the main queue.
    bool settled() { return spinUntil([&] { return delegate->sleepUnmountRuns() == 0; }); }

    PlatformScope scope;
    NotificationCenter workspace;
    ManualScheduler scheduler;
    FakePowerEvents power;
    FakeDisks disks;
    std::unique_ptr<WakeRemountManager> wakeRemount;
    std::unique_ptr<AppDelegate> delegate;
    QSet<QString> keptAlive;
    QList<NetworkShare> mountedShares;
    QSet<QUuid> failingShares;
    QList<QList<NetworkShare>> shareUnmountCalls;
    /// Share unmounts wait for the test when set.
    bool hangShareUnmounts = false;
    QList<std::function<void()>> hungShareUnmounts;
    /// Shares a mount or unmount runs on; `settleShares` ends them.
    QSet<QUuid> sharesInFlight;
    QList<std::function<void()>> shareSettleWaiters;
    void settleShares()
    {
        sharesInFlight.clear();
        for (const auto &waiter : std::exchange(shareSettleWaiters, {}))
            waiter();
    }
    int timeoutNotices = 0;
    std::optional<SleepUnmountUnfinished> lastUnfinished;
    /// The after-wake notices of what the sleep left mounted (volume names, then share names).
    QList<QStringList> leftoverNotices;
    /// Shares a wake run mounted again.
    QList<QUuid> shareRunMounts;
    /// What a wake run finds listed, and the mounts it started (volume id, completion).
    QList<Volume> refreshed;
    QList<std::pair<QString, WakeRemountManager::SuccessCompletion>> runMounts;
};

// Sleep ------------------------------------------------------------------------------------

TEST_F(AppDelegateSleepTest, WithTheSettingOffSleepIsAllowedAtOnceAndALockPlanStays)
{
    const WakeRemountPlan lockPlan({share(kShare, "Media")}, {volume(kA, "Lock A", "disk4s1")});
    wakeRemount->setPlan(lockPlan);
    disks.candidates = {volume(kB, "B", "disk5s1")};

    power.sendWillSleep(7);
    EXPECT_EQ(power.allowed, QList<quint64>({7}));
    EXPECT_TRUE(disks.unmountCalls.isEmpty());
    EXPECT_EQ(plan(), lockPlan);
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

    power.sendLock();
    EXPECT_EQ(logs("Screen locked. Unmounting 1 volume(s) and 0 share(s)."), 1);
    ASSERT_EQ(disks.unmountCalls.size(), 1);
    EXPECT_EQ(namesOf(disks.unmountCalls.first()), QStringList({"A"}));
    EXPECT_EQ(planNames(), QStringList({"A"}));
    EXPECT_TRUE(power.allowed.isEmpty()); // a lock holds nothing

    // Sleep while locked: what the lock left is added after the lock's plan.
    disks.candidates = {volume(kB, "Kept", "disk5s1")};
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

    disks.hang = false;
    disks.candidates = {};
    power.sendWillSleep(11);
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
    power.sendLock();
    EXPECT_FALSE(wakeRemount->isRunning());
    EXPECT_EQ(planNames(), QStringList({"Other"}));
    EXPECT_TRUE(disks.unmountCalls.isEmpty());

    // Its mount ends well while the screen is locked: it is unmounted, and
    // stays in the plan for the unlock.
    runMounts.at(1).second(true);
    b.isMounted = true;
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
    ASSERT_EQ(runMounts.size(), 3);
    EXPECT_EQ(runMounts.at(2).first, kB);
}

TEST_F(AppDelegateSleepTest, AMountUnderWayAtTheSignalIsUnmountedWithinTheHoldOrNamedAfterIt)
{
    set("ejectOnSleepEnabled", true);
    power.holdLimit = 5.0;
    const Volume a = volume(kA, "A", "disk4s1");
    const Volume b = volume(kB, "Late", "disk5s1");
    struct Case {
        const char *what;
        qint64 settleAfterMs;
        bool unmounted;
    };
    const Case cases[] = {{"ends within the hold", 1'000, true}, {"outlasts the hold", 4'000, false}};
    quint64 id = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        power.allowed.clear();
        disks.unmountCalls.clear();
        // B is being mounted when the signal comes; A is mounted.
        disks.candidates = {a};
        disks.inFlight = {kB};
        power.sendWillSleep(++id);
        ASSERT_EQ(disks.unmountCalls.size(), 1);
        EXPECT_EQ(namesOf(disks.unmountCalls.first()), QStringList({"A"}));
        // The sleep waits for B's mount.
        EXPECT_TRUE(spinUntil([&] { return disks.settleWaiters.size() == 1; }));
        EXPECT_TRUE(power.allowed.isEmpty());

        scheduler.advance(c.settleAfterMs);
        disks.candidates = {a, b};
        disks.settle();
        ASSERT_TRUE(settled());
        EXPECT_EQ(power.allowed, QList<quint64>({id}));
        ASSERT_TRUE(plan());
        EXPECT_EQ(planNames(), QStringList({"A", "Late"}));
        if (c.unmounted) {
            ASSERT_EQ(disks.unmountCalls.size(), 2);
            EXPECT_EQ(namesOf(disks.unmountCalls.last()), QStringList({"Late"}));
            EXPECT_FALSE(plan()->sleepTimedOut);
        } else {
            // The machine went to sleep without it: left mounted, and named after wake.
            EXPECT_EQ(disks.unmountCalls.size(), 1);
            EXPECT_TRUE(plan()->sleepTimedOut);
            EXPECT_TRUE(plan()->unfinishedVolumeUUIDs.value_or(QSet<QString>()).contains(kB));
        }
        scheduler.advance(60'000);
        wakeRemount->setPlan(std::nullopt);
    }
}

TEST_F(AppDelegateSleepTest, AShareMountUnderWayAtTheSignalIsUnmountedWithinTheHoldOrLeftAfterIt)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    power.holdLimit = 5.0;
    const NetworkShare media = share(kShare, "Media");
    struct Case {
        const char *what;
        qint64 settleAfterMs;
        bool unmounted;
    };
    const Case cases[] = {{"ends within the hold", 1'000, true}, {"outlasts the hold", 4'000, false}};
    quint64 id = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        power.allowed.clear();
        shareUnmountCalls.clear();
        // Media is being mounted when the signal comes; A is mounted.
        mountedShares.clear();
        disks.candidates = {volume(kA, "A", "disk4s1")};
        sharesInFlight = {kShare};
        power.sendWillSleep(++id);
        // The sleep waits for Media's mount.
        EXPECT_TRUE(spinUntil([&] { return shareSettleWaiters.size() == 1; }));
        EXPECT_TRUE(shareUnmountCalls.isEmpty());
        EXPECT_TRUE(power.allowed.isEmpty());

        scheduler.advance(c.settleAfterMs);
        mountedShares = {media};
        settleShares();
        ASSERT_TRUE(settled());
        EXPECT_EQ(power.allowed, QList<quint64>({id}));
        if (c.unmounted) {
            ASSERT_EQ(shareUnmountCalls.size(), 1);
            EXPECT_EQ(shareUnmountCalls.first(), QList<NetworkShare>({media}));
            EXPECT_EQ(planNames(), QStringList({"A", "Media"}));
            EXPECT_TRUE(plan()->unfinishedShareIDs.isEmpty());
        } else {
            // The machine went to sleep without it: an unmount now would race
            // the wake. It is recorded as left mounted, for the wake run to name.
            EXPECT_TRUE(shareUnmountCalls.isEmpty());
            EXPECT_EQ(planNames(), QStringList({"A", "Media"}));
            EXPECT_TRUE(plan()->sleepTimedOut);
            EXPECT_EQ(plan()->unfinishedShareIDs, QSet<QUuid>{kShare});
        }
        scheduler.advance(60'000);
        wakeRemount->setPlan(std::nullopt);
    }
}

TEST_F(AppDelegateSleepTest, AShareWhoseUnmountOutlastsTheHoldStaysRecordedForTheWakeRunToName)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    power.holdLimit = 5.0;
    disks.candidates = {volume(kA, "A", "disk4s1")};
    mountedShares = {share(kShare, "Media"), share(kOtherShare, "Quick")};
    hangShareUnmounts = true;

    power.sendWillSleep(9);
    ASSERT_EQ(hungShareUnmounts.size(), 1);
    // Media's unmount is under way when the hold runs out; Quick's has ended.
    sharesInFlight = {kShare};
    scheduler.advance(4'000);
    EXPECT_EQ(power.allowed, QList<quint64>({9}));
    ASSERT_TRUE(plan());
    EXPECT_TRUE(plan()->sleepTimedOut);
    EXPECT_EQ(plan()->unfinishedShareIDs, QSet<QUuid>{kShare});

    // It fails during the sleep: still mounted, so it stays in the plan to be named.
    failingShares = {kShare};
    sharesInFlight.clear();
    hungShareUnmounts.takeFirst()();
    EXPECT_EQ(planNames(), QStringList({"A", "Media", "Quick"}));
}

TEST_F(AppDelegateSleepTest, AShareMountOutlastingTheHoldWithNothingElseRecordedIsNamedAfterWake)
{
    // The sleep comes before anything is listed or mounted: it records nothing
    // of its own, and a share's mount is under way.
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    power.holdLimit = 5.0;
    sharesInFlight = {kShare};
    power.sendWillSleep(50);
    ASSERT_TRUE(spinUntil([&] { return shareSettleWaiters.size() == 1; }));
    EXPECT_FALSE(plan());

    scheduler.advance(4'000);
    EXPECT_EQ(power.allowed, QList<quint64>({50}));
    EXPECT_EQ(timeoutNotices, 1);
    EXPECT_EQ(lastUnfinished, SleepUnmountUnfinished::shares);

    // Its mount ends while the machine sleeps: left mounted, recorded for the wake run.
    mountedShares = {share(kShare, "Media")};
    settleShares();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shareUnmountCalls.isEmpty());
    ASSERT_TRUE(plan());
    EXPECT_TRUE(plan()->sleepTimedOut);
    EXPECT_EQ(plan()->unfinishedShareIDs, QSet<QUuid>{kShare});

    wakeRemount->handleWake();
    scheduler.advance(3'000);
    EXPECT_EQ(leftoverNotices, QList<QStringList>({{"Media"}}));
    // Mounted all along: not mounted again, and nothing stays recorded.
    EXPECT_TRUE(shareRunMounts.isEmpty());
    scheduler.advance(60'000);
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_EQ(leftoverNotices.size(), 1);
}

TEST_F(AppDelegateSleepTest, WhenAShareMountUnderWayAtTheSignalEndsDecidesWhatTheWakeDoes)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    power.holdLimit = 5.0;
    const NetworkShare media = share(kShare, "Media");
    enum class Ends { withinTheHold, asleep, awakeBeforeTheRunLooks, afterTheRunLooked };
    struct Case {
        const char *what;
        Ends ends;
        bool mounted;
        std::optional<SleepUnmountUnfinished> notice;
        QList<QStringList> named;
        bool mountedAgain;
    };
    const Case cases[] = {
        {"ends within the hold: unmounted and mounted again after wake", Ends::withinTheHold, true, std::nullopt, {},
         true},
        {"ends while asleep", Ends::asleep, true, SleepUnmountUnfinished::shares, {{"Media"}}, false},
        {"ends after wake, before the run looks", Ends::awakeBeforeTheRunLooks, true, SleepUnmountUnfinished::shares,
         {{"Media"}}, false},
        {"ends after the run has looked", Ends::afterTheRunLooked, true, SleepUnmountUnfinished::shares, {{"Media"}},
         false},
        {"fails while asleep", Ends::asleep, false, SleepUnmountUnfinished::shares, {}, false},
        {"fails after the run has looked", Ends::afterTheRunLooked, false, SleepUnmountUnfinished::shares, {}, false},
    };
    quint64 id = 60;
    for (const bool volumeRecorded : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(volumeRecorded ? "with a volume recorded" : "with nothing else recorded");
            SCOPED_TRACE(c.what);
            power.allowed.clear();
            shareUnmountCalls.clear();
            leftoverNotices.clear();
            shareRunMounts.clear();
            runMounts.clear();
            timeoutNotices = 0;
            lastUnfinished.reset();
            mountedShares.clear();
            Volume a = volume(kA, "A", "disk4s1");
            disks.candidates = volumeRecorded ? QList<Volume>{a} : QList<Volume>{};
            sharesInFlight = {kShare};

            power.sendWillSleep(++id);
            ASSERT_TRUE(spinUntil([&] { return shareSettleWaiters.size() == 1; }));
            const auto end = [&] {
                if (c.mounted)
                    mountedShares = {media};
                settleShares();
                ASSERT_TRUE(settled());
            };
            if (c.ends == Ends::withinTheHold) {
                scheduler.advance(1'000);
                end();
                EXPECT_EQ(shareUnmountCalls, QList<QList<NetworkShare>>({{media}}));
                mountedShares.clear();
                scheduler.advance(3'000);
            } else {
                scheduler.advance(4'000);
            }
            EXPECT_EQ(power.allowed, QList<quint64>({id}));
            if (c.ends == Ends::asleep)
                end();

            disks.candidates.clear();
            a.isMounted = false;
            refreshed = volumeRecorded ? QList<Volume>{a} : QList<Volume>{};
            wakeRemount->handleWake();
            if (c.ends == Ends::awakeBeforeTheRunLooks)
                end();
            scheduler.advance(3'000);
            if (c.ends == Ends::afterTheRunLooked)
                end();
            EXPECT_EQ(runMounts.size(), volumeRecorded ? 1 : 0);
            for (const auto &mount : std::exchange(runMounts, {}))
                mount.second(true);
            scheduler.advance(60'000);

            EXPECT_EQ(timeoutNotices, c.notice ? 1 : 0);
            EXPECT_EQ(lastUnfinished, c.notice);
            EXPECT_EQ(leftoverNotices, c.named);
            EXPECT_EQ(shareRunMounts.contains(kShare), c.mountedAgain);
            // Nothing is left recorded for a later wake or unlock to name.
            EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
        }
    }
}

TEST_F(AppDelegateSleepTest, TheTimeOutNoticeNamesWhatWasStillUnderWay)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    set("unmountOnScreenLockEnabled", true);
    power.holdLimit = 5.0;
    const Volume a = volume(kA, "A", "disk4s1");
    const NetworkShare media = share(kShare, "Media");
    struct Case {
        const char *what;
        bool diskUnmountHangs;
        bool shareUnmountHangs;
        bool volumeMountUnderWay;
        bool shareMountUnderWay;
        bool byTheLock;
        SleepUnmountUnfinished expected;
    };
    const Case cases[] = {
        {"a disk's unmount", true, false, false, false, false, SleepUnmountUnfinished::disks},
        {"a share's unmount", false, true, false, false, false, SleepUnmountUnfinished::shares},
        {"a disk's and a share's unmount", true, true, false, false, false, SleepUnmountUnfinished::disksAndShares},
        {"a volume's mount under way at the signal", false, false, true, false, false, SleepUnmountUnfinished::disks},
        {"a share's mount under way at the signal", false, false, false, true, false, SleepUnmountUnfinished::shares},
        {"a volume's and a share's mount", false, false, true, true, false, SleepUnmountUnfinished::disksAndShares},
        {"a share's unmount the screen lock started", false, true, false, false, true, SleepUnmountUnfinished::shares},
        {"a disk's unmount the lock started, and a share's mount", true, false, false, true, true,
         SleepUnmountUnfinished::disksAndShares},
    };
    quint64 id = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        timeoutNotices = 0;
        lastUnfinished.reset();
        power.allowed.clear();
        disks.hang = c.diskUnmountHangs;
        hangShareUnmounts = c.shareUnmountHangs;
        disks.candidates = c.diskUnmountHangs ? QList<Volume>{a} : QList<Volume>{};
        mountedShares = c.shareUnmountHangs ? QList<NetworkShare>{media} : QList<NetworkShare>{};
        if (c.byTheLock) {
            power.sendLock();
            // What the lock is unmounting is busy: no candidate of the sleep.
            disks.candidates.clear();
            mountedShares.clear();
        }
        disks.inFlight = c.volumeMountUnderWay ? QSet<QString>{kB} : QSet<QString>{};
        sharesInFlight = c.shareMountUnderWay ? QSet<QUuid>{kOtherShare} : QSet<QUuid>{};

        power.sendWillSleep(++id);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(power.allowed.isEmpty());
        scheduler.advance(4'000);
        EXPECT_EQ(power.allowed, QList<quint64>({id}));
        EXPECT_EQ(timeoutNotices, 1);
        EXPECT_EQ(lastUnfinished, c.expected);

        // Everything ends; the next case starts afresh.
        disks.hang = hangShareUnmounts = false;
        for (const auto &end : std::exchange(disks.hung, {}))
            end();
        for (const auto &end : std::exchange(hungShareUnmounts, {}))
            end();
        disks.settle();
        settleShares();
        ASSERT_TRUE(settled());
        if (c.byTheLock)
            power.sendUnlock();
        scheduler.advance(60'000);
        wakeRemount->setPlan(std::nullopt);
        EXPECT_EQ(timeoutNotices, 1);
    }
}

} // namespace
