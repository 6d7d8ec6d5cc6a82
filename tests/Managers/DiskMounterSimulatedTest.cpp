// The blocking session on the simulated Mac: simmac asks it before every mount.
#include "Managers/DiskMounter.h"

#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/NotificationManaging.h"
#include "support/ManualScheduler.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Records the blocked-volume notices; installed while it lives.
class StillMountedNotices : public NotificationManaging {
public:
    // What setShared returns is kept and given back to it on destruction, so a test that leaves
    // early through an ASSERT restores the former object too.
    StillMountedNotices() { m_previous = setShared(this); }
    ~StillMountedNotices() override { setShared(m_previous); }
    bool isEnabled() const override { return true; }
    void disksRefreshed(const QList<PhysicalDisk> &, const QSet<QString> &, const QSet<QString> &,
                        const QSet<QString> &) override
    {
    }
    void announceLowSpace(const QList<PhysicalDisk> &, double) override {}
    void blockedVolumeStillMounted(const QString &name, const QString &uuid) override { notices.append({name, uuid}); }
    void sleepUnmountTimedOut(SleepUnmountUnfinished) override {}
    void sleepUnmountLeftoverMounted(const QStringList &, const QStringList &) override {}
    void wakeRemountUnfinished(const QStringList &) override {}
    void diskUsagePolled(const QList<PhysicalDisk> &) override {}
    QList<QPair<QString, QString>> notices;

private:
    NotificationManaging *m_previous = nullptr;
};

// Two kinds of time run side by side. The mounter's delays and its clock move by advance() alone,
// while work on the simulated Mac and in background jobs takes real time and is awaited with
// spinUntil. A test that wants a delayed step to finish needs both: first advance past the delay,
// then wait for the effect.
class DiskMounterSimulatedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown, which copes with a mounter
        // that was not made.
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        services.install(scope.platform());
        scope.platform().now = [this] { return time; };
        // Log entries and the reveal setting belong to the whole process. Without the clearing,
        // logged() could find a line written by an earlier test; TearDown turns the setting off
        // again.
        Log::clearEntries();
        Log::setRevealPrivate(true);
    }
    void TearDown() override
    {
        // The mounter goes before the wait, so no live mounter is left to queue further jobs.
        // Those already running can then end while the store, the platform set and the simulated
        // Mac still exist.
        mounter.reset();
        ASSERT_TRUE(Dispatch::waitForGlobalIdle(30000));
        Log::setRevealPrivate(false);
    }

    // Call it after the settings and the blocked list are in place, since the tests read the
    // session state right after creation. Command and background hooks are not replaced here, so
    // the sweep works on the simulated disks; the sleep hook does nothing, so pauses cost no real
    // time.
    void makeMounter()
    {
        DiskMounter::Environment env;
        env.scheduler = &scheduler;
        env.store = &store;
        env.knownVolumes = [] { return QList<Volume>(); };
        env.sleep = [](double) {};
        mounter = std::make_unique<DiskMounter>(env);
    }

    void advance(qint64 ms)
    {
        // The clock moves first: a timer fired by the scheduler that asks for the time must find
        // it already advanced.
        time = time.addMSecs(ms);
        scheduler.advance(ms);
    }

    QVariantMap info(const QString &device) const
    {
        // Without a readable answer the map is empty, and isMounted() then reads false. A test
        // that expects "not mounted" therefore checks the attach first.
        return SimulatedMac::plist(mac.run("/usr/sbin/diskutil", {"info", "-plist", device})).value_or(QVariantMap{});
    }
    bool isMounted(const QString &device) const { return !info(device).value("MountPoint").toString().isEmpty(); }

    /// The system's will-sleep, as the workspace tells it.
    void willSleep() { scope.platform().workspace->notificationCenter().post(Workspace::WillSleepNotification); }
    /// The simulated Mac wakes; its workspace tells the mounter's hold.
    void wake()
    {
        ASSERT_TRUE(mac.control("wake").succeeded());
        // The mounter hears of the wake through the workspace, possibly later than the control
        // command returns, so the hold's end is awaited. A failed ASSERT leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(spinUntil([&] { return !mounter->isSleepHeld(); }, 30'000));
    }

    bool logged(const QString &line) const
    {
        for (const LogEntry &e : Log::entries())
            if (e.message == line)
                return true;
        return false;
    }

    // The stick, attached while nothing blocks, then put on the blocked list.
    QString attachAndBlockStick()
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(mac.control("attach", {"stick"}).succeeded());
        // The simulated Mac assigns the device identifier, so it is looked up by volume name after
        // each attach instead of being written into the tests.
        const QString stick = mac.deviceOf("UNTITLED");
        const QVariantMap facts = info(stick);
        Volume v;
        v.id = facts.value("VolumeUUID").toString();
        v.deviceIdentifier = stick;
        v.name = QStringLiteral("UNTITLED");
        if (facts.contains("DiskUUID"))
            v.diskUUID = facts.value("DiskUUID").toString();
        // Blocking comes last, and before makeMounter(): the volume is thus already mounted when
        // the mounter first learns that it is blocked.
        EXPECT_TRUE(store.block(v));
        return stick;
    }

    // Members are built in this order and destroyed in reverse. The platform scope and the
    // services need the Mac's root, and the store needs the scope's defaults, so moving a line up
    // would use a member before it exists.
    SimulatedMac mac;
    PlatformScope scope{mac.root()};
    SimulatedPlatform services{mac.root()};
    PersistenceManager store{scope.defaults()};
    ManualScheduler scheduler;
    QDateTime time = QDateTime::currentDateTimeUtc();
    std::unique_ptr<DiskMounter> mounter;
};

} // namespace

TEST_F(DiskMounterSimulatedTest, AUSBStickStaysUnmountedYetTheApplicationMayMountIt)
{
    scope.defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    makeMounter();
    ASSERT_TRUE(mounter->isSessionActive());

    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    const QString stick = mac.deviceOf("UNTITLED");
    // Checked without waiting: the mounter's refusal must have been given by the time attach
    // returned.
    EXPECT_FALSE(isMounted(stick));
    EXPECT_TRUE(logged(QStringLiteral("Dissenting auto-mount for %1.").arg(stick)));
    // A reconcile request would arrive through the event loop. Delivering events first makes the
    // next check meaningful: a volume refused for being USB, without being listed, asks for no
    // reconcile.
    QCoreApplication::processEvents();
    EXPECT_FALSE(store.startupBlock().isReconcilePending());

    // Another program's mount is refused too.
    EXPECT_FALSE(mac.run("/usr/sbin/diskutil", {"mount", stick}).succeeded());

    // The application announces its own mount: it passes.
    scope.notifications().post(AppNotificationNames::willManuallyMount,
                               {{AppNotificationNames::deviceIdentifierKey, stick}});
    const auto mount = mac.run("/usr/sbin/diskutil", {"mount", stick});
    EXPECT_TRUE(mount.succeeded()) << qPrintable(mount.err());
    EXPECT_TRUE(isMounted(stick));
}

TEST_F(DiskMounterSimulatedTest, RequestedMountsPassFifteenSecondsAfterTheDiskAppeared)
{
    scope.defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    scope.defaults().setValue(DiskMounter::allowRequestedMountsKey, true);
    makeMounter();
    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    const QString stick = mac.deviceOf("UNTITLED");
    ASSERT_FALSE(isMounted(stick));

    // The disk appeared at 0 s. At 5 s a mount still counts as automatic and is refused; at 5 + 15
    // = 20 s it is past the fifteen seconds and passes as a request.
    advance(5'000);
    EXPECT_FALSE(mac.run("/usr/sbin/diskutil", {"mount", stick}).succeeded());
    advance(15'000);
    const auto mount = mac.run("/usr/sbin/diskutil", {"mount", stick});
    EXPECT_TRUE(mount.succeeded()) << qPrintable(mount.err());
    EXPECT_TRUE(logged(QStringLiteral("Allowing requested mount of blocked volume %1.").arg(stick)));
}

TEST_F(DiskMounterSimulatedTest, ABlockedVolumeMountedBeforeLaunchIsUnmountedOnce)
{
    const QString stick = attachAndBlockStick();
    ASSERT_TRUE(isMounted(stick));
    makeMounter();
    ASSERT_TRUE(mounter->isSessionActive());
    // The startup sweep is due five seconds after the session starts. Advancing triggers it, but
    // the unmount runs in the background, hence the waits below.
    advance(5'000);
    EXPECT_TRUE(spinUntil([&] { return !isMounted(stick); }, 30'000));
    // Awaited separately, since the log line may follow the unmount by a moment.
    EXPECT_TRUE(spinUntil([&] { return logged(QStringLiteral("Unmounted blocked volume “UNTITLED” after startup.")); },
                          30'000));
}

TEST_F(DiskMounterSimulatedTest, ABusyBlockedVolumeStaysMountedAndIsReported)
{
    // Installed before the mounter exists, so a notice cannot slip past the recorder.
    StillMountedNotices notices;
    const QString stick = attachAndBlockStick();
    const QString mountPoint = info(stick).value("MountPoint").toString();
    // A process holding the mount point makes the sweep's unmount fail; the process number and
    // path are sample data.
    ASSERT_TRUE(mac.control("set-busy", {mountPoint, "--pid", "812", "--path", "/usr/bin/vim"}).succeeded());
    makeMounter();
    advance(5'000);
    EXPECT_TRUE(spinUntil([&] { return !notices.notices.isEmpty(); }, 60'000));
    // Fatal on purpose: first() below must not be called on an empty list. The exact count also
    // catches a notice sent twice.
    ASSERT_EQ(notices.notices.size(), 1);
    EXPECT_EQ(notices.notices.first().first, QStringLiteral("UNTITLED"));
    // The notice carries the UUID in upper case, so the one from diskutil is converted before
    // comparing.
    EXPECT_EQ(notices.notices.first().second, info(stick).value("VolumeUUID").toString().toUpper());
    EXPECT_TRUE(isMounted(stick));
}

TEST_F(DiskMounterSimulatedTest, AStickPluggedWhileTheSystemGoesToSleepMountsOnlyAfterWake)
{
    // Nothing is blocked: the hold alone holds a session, and only until wake.
    makeMounter();
    ASSERT_FALSE(mounter->isSessionActive());
    willSleep();
    ASSERT_TRUE(mounter->isSessionActive());

    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    const QString stick = mac.deviceOf("UNTITLED");
    EXPECT_FALSE(isMounted(stick));
    EXPECT_TRUE(logged(QStringLiteral("Dissenting mount of %1 until wake: the system is going to sleep.").arg(stick)));
    // Another program's mount waits too.
    EXPECT_FALSE(mac.run("/usr/sbin/diskutil", {"mount", stick}).succeeded());
    EXPECT_FALSE(isMounted(stick));

    wake();
    EXPECT_FALSE(mounter->isSessionActive());
    // Offered again as a disk that has just appeared: nothing blocks it.
    EXPECT_TRUE(spinUntil([&] { return isMounted(stick); }, 30'000));
}

TEST_F(DiskMounterSimulatedTest, AfterWakeAStickPluggedDuringTheSleepMeetsTheBlockingRulesOfANewDisk)
{
    scope.defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    // Requested mounts pass once a disk has been there a while; the offer after
    // wake is that of a disk that has just appeared, so it does not pass.
    scope.defaults().setValue(DiskMounter::allowRequestedMountsKey, true);
    makeMounter();
    willSleep();
    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    const QString stick = mac.deviceOf("UNTITLED");
    EXPECT_FALSE(isMounted(stick));
    // A minute is well past the fifteen seconds after which requested mounts pass. Had the disk
    // kept its appearance time from the attach, the offer after wake would go through.
    advance(60'000);
    // The hold answers ahead of the blocking rules, so their log line must be absent until wake.
    // That also makes its later arrival proof of a second question.
    ASSERT_FALSE(logged(QStringLiteral("Dissenting auto-mount for %1.").arg(stick)));

    wake();
    EXPECT_TRUE(mounter->isSessionActive());
    EXPECT_TRUE(spinUntil([&] { return logged(QStringLiteral("Dissenting auto-mount for %1.").arg(stick)); }, 30'000));
    // "Not mounted" is already true before the offer is dealt with, so background work has to end
    // first. The zero timeout polls, leaving spinUntil free to deliver main-thread events between
    // tries.
    EXPECT_TRUE(spinUntil([] { return Dispatch::waitForGlobalIdle(0); }, 30'000));
    EXPECT_FALSE(isMounted(stick));
}

TEST_F(DiskMounterSimulatedTest, OnlyWhatAppearsFromWillSleepToWakeWaitsForIt)
{
    enum class Plug { beforeTheSignal, duringTheHold, duringAndPulledOut, afterWake };
    struct Case {
        const char *name;
        Plug plug;
        // Not read for the case plugged after wake, as there is no stick yet while the hold lasts.
        bool mountedDuringTheHold;
        bool mountedAfterWake;
    };
    const Case cases[] = {
        // What is mounted at the signal is the sleep unmount's to take.
        {"plugged before the signal", Plug::beforeTheSignal, true, true},
        {"plugged during the hold", Plug::duringTheHold, false, true},
        {"plugged during the hold and pulled out before wake", Plug::duringAndPulledOut, false, false},
        {"plugged after wake", Plug::afterWake, false, true},
    };
    // One mounter serves all four cases, so each must end with the stick detached and no work
    // running.
    makeMounter();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The third case requires that no offer was logged, and the second case logs one.
        Log::clearEntries();
        QString stick;
        // An ASSERT in the lambda leaves just the lambda. An empty stick name tells the code below
        // that nothing has been plugged in yet.
        auto plug = [&] {
            ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
            stick = mac.deviceOf("UNTITLED");
        };
        if (c.plug == Plug::beforeTheSignal)
            plug();
        willSleep();
        if (c.plug == Plug::duringTheHold || c.plug == Plug::duringAndPulledOut)
            plug();
        if (!stick.isEmpty()) {
            EXPECT_EQ(isMounted(stick), c.mountedDuringTheHold);
        }
        if (c.plug == Plug::duringAndPulledOut) {
            ASSERT_TRUE(mac.control("detach", {"stick"}).succeeded());
            // The removal must reach the mounter before wake; otherwise the stick would still be
            // on the held-back list and be offered although it is gone.
            EXPECT_TRUE(spinUntil([&] { return mounter->heldBackForSleep().isEmpty(); }, 30'000));
        }
        wake();
        if (c.plug == Plug::afterWake)
            plug();
        if (c.mountedAfterWake) {
            EXPECT_TRUE(spinUntil([&] { return isMounted(stick); }, 30'000));
        } else {
            // The stick is gone, so its mount state would prove nothing. The missing offer line
            // does, once background work has ended.
            EXPECT_TRUE(spinUntil([] { return Dispatch::waitForGlobalIdle(0); }, 30'000));
            EXPECT_FALSE(logged(QStringLiteral("Awake: offering 1 disk(s) held back during the sleep again.")));
        }
        // The next case attaches the same stick again, so it must be out by then; the pulled-out
        // case has already detached it.
        if (c.plug != Plug::duringAndPulledOut) {
            ASSERT_TRUE(mac.control("detach", {"stick"}).succeeded());
        }
        EXPECT_TRUE(spinUntil([] { return Dispatch::waitForGlobalIdle(0); }, 30'000));
    }
}
