// Sleep unmounts and the work under way at the signal: mounts and unmounts
// that end within the hold, after it, after wake, and what the time-out says.
#include "Utilities/AppDelegate.h"

#include "AppDelegateSleepFixture.h"

using namespace larkspire;
using namespace larkspire::test::sleepdelegate;
using test::spinUntil;

namespace {

// Each test has a mount or an unmount under way around the signal and ends it at a chosen moment.
// The hold limit is 5 s throughout, which makes the time-out 4 s: work ended after 1 s falls
// within the hold, while after 4 s the sleep has already been allowed. Ids in flight stand for
// work begun elsewhere, whose result shows only when the test fills the candidate lists.
class AppDelegateSleepUnderWayTest : public AppDelegateSleepFixture {
};

TEST_F(AppDelegateSleepUnderWayTest, AMountUnderWayAtTheSignalIsUnmountedWithinTheHoldOrNamedAfterIt)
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
    // The time-out fires inside the advance of 4,000 ms, so in the second case the mount ends only
    // after the sleep was allowed.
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
        // A's unmount does not wait for B: what is already mounted is dealt with at the signal,
        // and only B is waited on.
        ASSERT_EQ(disks.unmountCalls.size(), 1);
        EXPECT_EQ(namesOf(disks.unmountCalls.first()), QStringList({"A"}));
        // The sleep waits for B's mount.
        EXPECT_TRUE(spinUntil([&] { return disks.settleWaiters.size() == 1; }));
        EXPECT_TRUE(power.allowed.isEmpty());

        scheduler.advance(c.settleAfterMs);
        // Filled before settle(), since the waiter inside it needs the new candidates. A is still
        // listed, yet the second unmount names only Late, as A was handled at the signal.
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
            // The set is optional; an absent one is read as empty, so the check fails rather than
            // reading a missing value.
            EXPECT_TRUE(plan()->unfinishedVolumeUUIDs.value_or(QSet<QString>()).contains(kB));
        }
        // Runs out any timer still pending from this case, such as a 4 s time-out when the mount
        // ended after 1 s, before the next case starts without a plan.
        scheduler.advance(60'000);
        wakeRemount->setPlan(std::nullopt);
    }
}

TEST_F(AppDelegateSleepUnderWayTest, AShareMountUnderWayAtTheSignalIsUnmountedWithinTheHoldOrLeftAfterIt)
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
        // Only in flight, not in mountedShares: the sleep has no share to unmount yet but must
        // know of this one to wait for it.
        sharesInFlight = {kShare};
        power.sendWillSleep(++id);
        // The sleep waits for Media's mount.
        EXPECT_TRUE(spinUntil([&] { return shareSettleWaiters.size() == 1; }));
        EXPECT_TRUE(shareUnmountCalls.isEmpty());
        EXPECT_TRUE(power.allowed.isEmpty());

        scheduler.advance(c.settleAfterMs);
        // The waiter inside settleShares() reads this list, so the share has to be in it by then.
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

TEST_F(AppDelegateSleepUnderWayTest, AShareWhoseUnmountOutlastsTheHoldStaysRecordedForTheWakeRunToName)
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
    // At the time-out the ids in flight tell which share is unfinished: the common completion has
    // not come for Quick either, yet Quick is not in flight and so is not recorded as unfinished.
    // The ids were empty at the signal, so the sleep waited on the unmount alone.
    scheduler.advance(4'000);
    EXPECT_EQ(power.allowed, QList<quint64>({9}));
    ASSERT_TRUE(plan());
    EXPECT_TRUE(plan()->sleepTimedOut);
    EXPECT_EQ(plan()->unfinishedShareIDs, QSet<QUuid>{kShare});

    // It fails during the sleep: still mounted, so it stays in the plan to be named.
    failingShares = {kShare};
    sharesInFlight.clear();
    hungShareUnmounts.takeFirst()();
    // A failure before the time-out would take Media out of the plan; after it, the entry stays,
    // since the wake run needs it to name the share.
    EXPECT_EQ(planNames(), QStringList({"A", "Media", "Quick"}));
}

TEST_F(AppDelegateSleepUnderWayTest, AShareMountOutlastingTheHoldWithNothingElseRecordedIsNamedAfterWake)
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
    // editWakeRemountPlan does nothing without a plan, so this one had to be made anew for the
    // left-over share.
    ASSERT_TRUE(plan());
    EXPECT_TRUE(plan()->sleepTimedOut);
    EXPECT_EQ(plan()->unfinishedShareIDs, QSet<QUuid>{kShare});

    wakeRemount->handleWake();
    scheduler.advance(3'000);
    // Media is found in mountedShares when the run looks, so it is named as left over instead of
    // being mounted.
    EXPECT_EQ(leftoverNotices, QList<QStringList>({{"Media"}}));
    // Mounted all along: not mounted again, and nothing stays recorded.
    EXPECT_TRUE(shareRunMounts.isEmpty());
    scheduler.advance(60'000);
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_EQ(leftoverNotices.size(), 1);
}

TEST_F(AppDelegateSleepUnderWayTest, WhenAShareMountUnderWayAtTheSignalEndsDecidesWhatTheWakeDoes)
{
    set("ejectOnSleepEnabled", true);
    set("unmountSharesWithDisksEnabled", true);
    power.holdLimit = 5.0;
    const NetworkShare media = share(kShare, "Media");
    // Moments at which the share's mount ends: before the time-out, between time-out and wake,
    // between wake and the run's look, and after that look.
    enum class Ends { withinTheHold, asleep, awakeBeforeTheRunLooks, afterTheRunLooked };
    struct Case {
        const char *what;
        Ends ends;
        bool mounted;
        std::optional<SleepUnmountUnfinished> notice;
        QList<QStringList> named;
        bool mountedAgain;
    };
    // Only a share unmounted within the hold is mounted again after wake. A mount that succeeds
    // later is named as left over, even when the run had already looked; one that fails is not,
    // since nothing stayed mounted, although the time-out notice was given.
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
    // editWakeRemountPlan acts only on a plan that exists, so a share with nothing else recorded
    // is a case of its own. The six endings therefore run twice, with the ids 61 to 72.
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
                // A failed ASSERT leaves only this lambda, not the test around it.
                ASSERT_TRUE(settled());
            };
            if (c.ends == Ends::withinTheHold) {
                scheduler.advance(1'000);
                end();
                EXPECT_EQ(shareUnmountCalls, QList<QList<NetworkShare>>({{media}}));
                // The fake unmount does not change mountedShares, so the share is removed by hand;
                // left in, the wake run would find it mounted.
                mountedShares.clear();
                // With the 1,000 ms above this comes to 4,000 ms, so the time-out moment passes
                // here too and must give no notice.
                scheduler.advance(3'000);
            } else {
                scheduler.advance(4'000);
            }
            EXPECT_EQ(power.allowed, QList<quint64>({id}));
            if (c.ends == Ends::asleep)
                end();

            disks.candidates.clear();
            a.isMounted = false;
            // What the wake run will find: A listed but not mounted, if it was recorded, which
            // gives exactly one mount to start.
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

TEST_F(AppDelegateSleepUnderWayTest, TheTimeOutNoticeNamesWhatWasStillUnderWay)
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
    // Each case leaves just the named work unended, and the expected value says which kinds the
    // notice must report. In the last one the lock starts A's unmount, which hangs, and a share's
    // mount is in flight at the signal, so the two together give disksAndShares.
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
        // A volume is a candidate only if its unmount is to hang; otherwise there is nothing to
        // unmount, and the work in flight is what the sleep waits for.
        disks.candidates = c.diskUnmountHangs ? QList<Volume>{a} : QList<Volume>{};
        mountedShares = c.shareUnmountHangs ? QList<NetworkShare>{media} : QList<NetworkShare>{};
        if (c.byTheLock) {
            power.sendLock();
            // What the lock is unmounting is busy: no candidate of the sleep.
            disks.candidates.clear();
            mountedShares.clear();
        }
        disks.inFlight = c.volumeMountUnderWay ? QSet<QString>{kB} : QSet<QString>{};
        // Stays empty when only a share's unmount hangs, so the notice has to follow from that
        // unmount not having ended, not from the ids in flight.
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
        // The hang flags are off by now, so an unmount started by one of these completions or by
        // the settling below ends at once.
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
