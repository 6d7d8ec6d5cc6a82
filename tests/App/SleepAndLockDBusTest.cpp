#include "App/CompositionRoot.h"
#include "Intents/IntentActions.h"
#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "support/DiskLookup.h"
#include "Utilities/AppDelegate.h"
#include "Utilities/Log.h"
#include "support/FakeLogind.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace larkspire;
using test::spinUntil;

namespace {

constexpr int kBound = 60'000;

/// The application's sleep and lock handling on a simulated Mac, with logind
/// faked on a private bus.
class SleepAndLockDBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        if (logindFirst) {
            ASSERT_TRUE(logind.start(&error)) << qPrintable(error);
        }
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        ASSERT_TRUE(mac.waitForDisks());

        WakeRemountManager::Operations operations;
        operations.notifyLeftover = [this](const QStringList &volumes, const QStringList &shares) {
            leftoverNotices << volumes + shares;
        };
        operations.notifyNotRemounted = [this](const QStringList &names) { notRemountedNotices << names; };
        wakeRemount = std::make_unique<WakeRemountManager>(defaults(), operations);
        previousWakeRemount = WakeRemountManager::setShared(wakeRemount.get());
        previousEditor = WakeRemountPlanEditing::setShared(wakeRemount.get());
        power = std::make_unique<LogindPowerEvents>(QDBusConnection::systemBus());
        // As the Linux platform passes logind's sleep and wake on to the
        // workspace, whose observers (Mount Again, keep-alive) follow them.
        Workspace *workspace = Platform::current().workspace;
        ASSERT_TRUE(workspace);
        QObject::connect(power.get(), &PowerEvents::willSleep, power.get(), [workspace](quint64) {
            workspace->notificationCenter().post(Workspace::WillSleepNotification);
        });
        QObject::connect(power.get(), &PowerEvents::didWake, power.get(),
                         [workspace] { workspace->notificationCenter().post(Workspace::DidWakeNotification); });

        AppDelegate::Services services = CompositionRoot::launchServices();
        services.makeAccessory = nullptr;
        services.keepAliveSweep = nullptr;
        services.startIdleUnmount = nullptr;
        services.mountLoginShares = nullptr;
        AppDelegate::Environment env;
        env.defaults = &defaults();
        env.drives = &mac.driveManager();
        env.power = power.get();
        env.isSandboxed = [] { return true; };
        delegate = std::make_unique<AppDelegate>(services, env);
        delegate->applicationDidFinishLaunching();
        if (logindFirst) {
            ASSERT_TRUE(spinUntil([&] { return power->holdsSleep(); }));
        }

        for (const Volume &volume : mac.driveManager().automaticUnmountCandidates()) {
            names << volume.name;
            ids << volume.id;
        }
        ASSERT_FALSE(names.isEmpty());
    }

    void TearDown() override
    {
        mounter.reset();
        delegate.reset();
        power.reset();
        WakeRemountManager::setShared(previousWakeRemount);
        WakeRemountPlanEditing::setShared(previousEditor);
        wakeRemount.reset();
    }

    UserDefaults &defaults() { return mac.scope().defaults(); }

    bool isMounted(const QString &name)
    {
        const auto info = SimulatedMac::plist(mac.mac().run("/usr/sbin/diskutil", {"info", "-plist", mac.mac().deviceOf(name)}));
        return info && !info->value("MountPoint").toString().isEmpty();
    }
    bool allMounted(bool mounted, qsizetype from = 0)
    {
        for (const QString &name : names.mid(from))
            if (isMounted(name) != mounted)
                return false;
        return true;
    }
    /// No plan left and no run going.
    bool runEnded() { return !wakeRemount->plan() && !wakeRemount->isRunning(); }
    /// Which of `names` are mounted, read from the machine's state file alone
    /// (no event loop runs, so this is the state of one moment).
    QStringList mountedOf(const QStringList &wanted)
    {
        QStringList mounted;
        const auto look = [&](const QJsonObject &volume) {
            const QString name = volume.value("name").toString();
            if (wanted.contains(name) && !volume.value("mountPoint").toString().isEmpty())
                mounted << name;
        };
        for (const QJsonValue &disk : mac.mac().state().value("disks").toArray()) {
            for (const QJsonValue &partition : disk.toObject().value("partitions").toArray()) {
                const QJsonObject p = partition.toObject();
                if (p.value("volume").isObject())
                    look(p.value("volume").toObject());
                for (const QJsonValue &volume : p.value("container").toObject().value("volumes").toArray())
                    look(volume.toObject());
            }
        }
        return mounted;
    }
    static int dissents()
    {
        int count = 0;
        for (const LogEntry &entry : Log::entries())
            count += entry.message.startsWith(QStringLiteral("Dissenting auto-mount for")) ? 1 : 0;
        return count;
    }

    static int sleepRuns()
    {
        int count = 0;
        for (const LogEntry &entry : Log::entries())
            count += entry.message == QStringLiteral("System will sleep. Ejecting all user volumes.") ? 1 : 0;
        return count;
    }

    /// Lets logind suspend: the hold goes before logind's own limit, with none
    /// of the volumes mounted at the moment of sleep.
    void suspendHeldWithNothingMounted()
    {
        bool byLimit = true;
        QStringList mountedAtSleep;
        ASSERT_TRUE(logind.suspend([&](bool limit) {
            byLimit = limit;
            mountedAtSleep = mountedOf(names);
        }));
        ASSERT_TRUE(spinUntil([&] { return logind.hasSuspended(); }, kBound));
        EXPECT_FALSE(byLimit);
        EXPECT_EQ(mountedAtSleep.join(", "), QString());
    }

    /// Gives the next sleeps a hold of `seconds` (the application's own
    /// time-out then comes at its longest, 20 s): for tests whose unmounts must
    /// end within the hold on a machine of any speed. logind restarts with it.
    void lengthenHold(double seconds)
    {
        logind.delayMaxUSec = qulonglong(seconds * 1e6);
        QString error;
        ASSERT_TRUE(logind.restart(&error)) << qPrintable(error);
        ASSERT_TRUE(spinUntil([&] { return power->holdsSleep() && power->sleepHoldLimit() == seconds; }, kBound));
    }

    const Volume *listed(const QString &name)
    {
        return test::findVolume(*mac.driveManager().physicalDisks(), mac.mac().deviceOf(name));
    }

    /// logind is on the bus before the application starts.
    bool logindFirst = true;
    test::FakeLogind logind;
    SimulatedMacManagers mac;
    std::unique_ptr<WakeRemountManager> wakeRemount;
    WakeRemountManager *previousWakeRemount = nullptr;
    WakeRemountPlanEditing *previousEditor = nullptr;
    std::unique_ptr<LogindPowerEvents> power;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<DiskMounter> mounter;
    QStringList names;
    QStringList ids;
    QList<QStringList> leftoverNotices;
    QList<QStringList> notRemountedNotices;
};

TEST_F(SleepAndLockDBusTest, SleepUnmountsWhileHeldAndWakeMountsAgain)
{
    defaults().setValue("ejectOnSleepEnabled", true);
    ASSERT_TRUE(allMounted(true));

    ASSERT_TRUE(logind.prepareForSleep(true));
    // The hold goes only once the unmounts are done.
    ASSERT_TRUE(spinUntil([&] { return !power->holdsSleep(); }, kBound));
    EXPECT_TRUE(allMounted(false));
    ASSERT_TRUE(spinUntil([&] { return logind.released(0); }));
    ASSERT_TRUE(wakeRemount->plan());
    EXPECT_EQ(wakeRemount->plan()->entries.size(), names.size());

    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(spinUntil([&] { return !wakeRemount->plan() && !wakeRemount->isRunning(); }, kBound));
    EXPECT_TRUE(allMounted(true));
    // Awake again, the next sleep is held.
    EXPECT_TRUE(spinUntil([&] { return power->holdsSleep(); }));
}

TEST_F(SleepAndLockDBusTest, LockUnmountsAndUnlockMountsAgain)
{
    defaults().setValue("unmountOnScreenLockEnabled", true);
    ASSERT_TRUE(spinUntil([&] { return power->sessionPath() == test::FakeLogind::sessionPath; }));

    ASSERT_TRUE(logind.send(test::FakeLogind::sessionPath, LogindPowerEvents::sessionInterface, "Lock"));
    ASSERT_TRUE(spinUntil([&] { return delegate->isScreenLocked() && allMounted(false); }, kBound));
    ASSERT_TRUE(wakeRemount->plan());

    ASSERT_TRUE(logind.send(test::FakeLogind::sessionPath, LogindPowerEvents::sessionInterface, "Unlock"));
    ASSERT_TRUE(spinUntil([&] { return !wakeRemount->plan() && !wakeRemount->isRunning(); }, kBound));
    EXPECT_TRUE(allMounted(true));
    EXPECT_FALSE(delegate->isScreenLocked());
}

TEST_F(SleepAndLockDBusTest, WithUSBBlockingOnWakeAndUnlockMountAgainTheUSBVolumesTheyRecorded)
{
    // The blocking session refuses every mount of a USB volume not announced to it.
    defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    mounter = std::make_unique<DiskMounter>();
    ASSERT_TRUE(mounter->isSessionActive());
    Log::clearEntries();

    struct Case {
        const char *what;
        const char *setting;
        std::function<bool()> leave;
        std::function<bool()> comeBack;
    };
    const auto lock = [&](const char *member) {
        return logind.send(test::FakeLogind::sessionPath, LogindPowerEvents::sessionInterface, member);
    };
    const Case cases[] = {
        {"sleep and wake", "ejectOnSleepEnabled", [&] { return logind.prepareForSleep(true); },
         [&] { return logind.prepareForSleep(false); }},
        {"lock and unlock", "unmountOnScreenLockEnabled", [&] { return lock("Lock"); }, [&] { return lock("Unlock"); }},
    };
    ASSERT_TRUE(spinUntil([&] { return power->sessionPath() == test::FakeLogind::sessionPath; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        defaults().setValue("ejectOnSleepEnabled", false);
        defaults().setValue("unmountOnScreenLockEnabled", false);
        defaults().setValue(c.setting, true);
        ASSERT_TRUE(allMounted(true));

        ASSERT_TRUE(c.leave());
        ASSERT_TRUE(spinUntil(
            [&] { return allMounted(false) && wakeRemount->plan() && delegate->sleepUnmountRuns() == 0; }, kBound));
        ASSERT_TRUE(c.comeBack());
        ASSERT_TRUE(spinUntil([&] { return runEnded(); }, kBound));
        EXPECT_TRUE(allMounted(true));
        EXPECT_EQ(dissents(), 0);
    }
}

TEST_F(SleepAndLockDBusTest, AnUnmountHungBeforeSleepHoldsBackOnlyItsOwnVolumeAfterWake)
{
    ASSERT_GE(names.size(), 2);
    defaults().setValue("ejectOnSleepEnabled", true);
    const QString hungDevice = mac.mac().deviceOf(names.first());
    ASSERT_TRUE(mac.mac().control("fault", {"diskutil", "unmount", "--target", hungDevice, "--hang"}).succeeded());

    ASSERT_TRUE(logind.prepareForSleep(true));
    // The hold runs out; the system sleeps with the one unmount still hanging.
    ASSERT_TRUE(spinUntil([&] { return !power->holdsSleep() && allMounted(false, 1); }, kBound));
    ASSERT_TRUE(wakeRemount->plan());
    EXPECT_TRUE(wakeRemount->plan()->sleepTimedOut);

    ASSERT_TRUE(logind.prepareForSleep(false));
    // The others are mounted again, and leave the plan, while that unmount
    // still hangs; the hung volume stays in the plan.
    bool hungStillBusy = false;
    const auto onlyHungLeft = [&] {
        const std::optional<WakeRemountPlan> plan = wakeRemount->plan();
        return plan && plan->entries.size() == 1 && plan->entries.first().name == names.first();
    };
    ASSERT_TRUE(spinUntil(
        [&] {
            hungStillBusy = mac.driveManager().busyVolumeIDs().contains(ids.first());
            return onlyHungLeft() && allMounted(true, 1);
        },
        kBound));
    EXPECT_TRUE(hungStillBusy);

    // The unmount ends late and works: the same run mounts the volume again.
    ASSERT_TRUE(mac.mac().control("fault", {"--release"}).succeeded());
    ASSERT_TRUE(spinUntil([&] { return runEnded(); }, 90'000));
    EXPECT_TRUE(allMounted(true));
}

TEST_F(SleepAndLockDBusTest, ASleepRightAfterALockWaitsForTheLocksSlowUnmounts)
{
    // Desktops lock as they suspend. Each unmount takes 3 s; logind waits 5 s at most.
    defaults().setValue("ejectOnSleepEnabled", true);
    defaults().setValue("unmountOnScreenLockEnabled", true);
    ASSERT_TRUE(mac.mac().control("fault", {"diskutil", "unmount", "--delay", "3000", "--times", "0"}).succeeded());
    ASSERT_TRUE(spinUntil([&] { return power->sessionPath() == test::FakeLogind::sessionPath; }));
    ASSERT_TRUE(allMounted(true));

    ASSERT_TRUE(logind.send(test::FakeLogind::sessionPath, LogindPowerEvents::sessionInterface, "Lock"));
    // The lock's unmounts are under way (their volumes busy) when the sleep comes.
    ASSERT_TRUE(spinUntil([&] {
        for (const QString &id : std::as_const(ids))
            if (!mac.driveManager().busyVolumeIDs().contains(id))
                return false;
        return true;
    }));
    bool byLimit = false;
    QStringList mountedAtSleep;
    ASSERT_TRUE(logind.suspend([&](bool limit) {
        byLimit = limit;
        mountedAtSleep = mountedOf(names);
    }));
    ASSERT_TRUE(spinUntil([&] { return logind.hasSuspended(); }, kBound));
    EXPECT_FALSE(byLimit); // the application's own time-out comes before logind's
    ASSERT_TRUE(wakeRemount->plan());
    const bool timedOut = wakeRemount->plan()->sleepTimedOut;
    if (!timedOut) {
        // The hold went once the unmounts had ended.
        EXPECT_EQ(mountedAtSleep.join(", "), QString());
    } else {
        // A machine too slow for the hold: the plan names what was left.
        const QSet<QString> unfinished = wakeRemount->plan()->unfinishedVolumeUUIDs.value_or(QSet<QString>());
        for (const QString &name : std::as_const(mountedAtSleep))
            EXPECT_TRUE(unfinished.contains(ids.at(names.indexOf(name)))) << qPrintable(name);
    }
    EXPECT_EQ(wakeRemount->plan()->entries.size(), names.size());

    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(logind.send(test::FakeLogind::sessionPath, LogindPowerEvents::sessionInterface, "Unlock"));
    ASSERT_TRUE(mac.mac().control("fault", {"--clear"}).succeeded());
    ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, 90'000));
    if (!timedOut) {
        EXPECT_TRUE(leftoverNotices.isEmpty());
    }
}

TEST_F(SleepAndLockDBusTest, AKeptVolumeUnmountedForSleepComesBackOnlyAfterWakeAndIsNotBlamed)
{
    ASSERT_GE(names.size(), 2);
    defaults().setValue("ejectOnSleepEnabled", true);
    // The first volume is kept mounted; the unmount of the second hangs, so
    // the hold lasts until its limit while keep-alive keeps sweeping.
    const QString kept = names.first();
    const QString hung = names.at(1);
    const Volume *keptVolume = test::findVolume(*mac.driveManager().physicalDisks(), mac.mac().deviceOf(kept));
    ASSERT_TRUE(keptVolume);
    ASSERT_TRUE(mac.persistence().setKeepAlive(true, *keptVolume));
    ASSERT_TRUE(mac.mac().control("fault", {"diskutil", "unmount", "--target", mac.mac().deviceOf(hung), "--hang"})
                    .succeeded());

    QStringList mountedAtSleep;
    bool byLimit = false;
    ASSERT_TRUE(logind.suspend([&](bool limit) {
        byLimit = limit;
        mountedAtSleep = mountedOf({kept, hung});
    }));
    // Its unmount has ended and the disk list shows it, so a sweep would take it.
    const auto listedUnmounted = [&] {
        const Volume *listed = test::findVolume(*mac.driveManager().physicalDisks(), mac.mac().deviceOf(kept));
        return listed && !listed->isMounted && !mac.driveManager().busyVolumeIDs().contains(listed->id);
    };
    ASSERT_TRUE(spinUntil([&] { return listedUnmounted() || logind.hasSuspended(); }, kBound));
    // What the sweep timer does meanwhile: the sweep mounts nothing before wake.
    mac.keepAlive().sweepNow(true);
    ASSERT_TRUE(spinUntil([&] { return logind.hasSuspended(); }, kBound));
    // The application's own time-out lets the sleep go before logind's.
    EXPECT_FALSE(byLimit);
    ASSERT_TRUE(wakeRemount->plan());
    EXPECT_TRUE(wakeRemount->plan()->sleepTimedOut);
    EXPECT_TRUE(wakeRemount->plan()->unfinishedVolumeUUIDs == QSet<QString>({ids.at(1)}))
        << qPrintable(wakeRemount->plan()->toJson());
    EXPECT_EQ(mountedAtSleep.join(", "), hung);
    EXPECT_TRUE(mac.keepAlive().isHeldForSleep());

    // After wake the kept volume comes back (Mount Again or keep-alive,
    // whichever is first), while the other's unmount still hangs.
    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(spinUntil([&] { return isMounted(kept); }, 90'000));
    EXPECT_FALSE(mac.keepAlive().isHeldForSleep());
    ASSERT_TRUE(mac.mac().control("fault", {"--release"}).succeeded());
    ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, 90'000));
    // The kept volume was unmounted before sleep: no notice says otherwise.
    for (const QStringList &notice : std::as_const(leftoverNotices))
        EXPECT_FALSE(notice.contains(kept)) << qPrintable(notice.join(", "));
}

TEST_F(SleepAndLockDBusTest, ARestartedLogindIsHeldByTheNextSleep)
{
    defaults().setValue("ejectOnSleepEnabled", true);
    ASSERT_TRUE(allMounted(true));
    const qsizetype before = logind.inhibitCalls.size();
    QString error;
    ASSERT_TRUE(logind.restart(&error)) << qPrintable(error);
    // The new logind hands out the hold the next sleep needs.
    ASSERT_TRUE(spinUntil([&] { return logind.inhibitCalls.size() == before + 1 && power->holdsSleep(); }, kBound));

    ASSERT_NO_FATAL_FAILURE(suspendHeldWithNothingMounted());

    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, kBound));
    EXPECT_TRUE(spinUntil([&] { return power->holdsSleep(); }));
}

/// The same, with logind started only after the application.
class SleepAndLockLateLogindDBusTest : public SleepAndLockDBusTest {
protected:
    SleepAndLockLateLogindDBusTest() { logindFirst = false; }
};

TEST_F(SleepAndLockLateLogindDBusTest, ALogindStartedAfterTheAppIsHeldByTheNextSleepOnce)
{
    defaults().setValue("ejectOnSleepEnabled", true);
    ASSERT_TRUE(allMounted(true));
    EXPECT_FALSE(delegate->isRegisteredForSleep());
    QString error;
    ASSERT_TRUE(logind.start(&error)) << qPrintable(error);
    ASSERT_TRUE(spinUntil([&] { return power->holdsSleep() && delegate->isRegisteredForSleep(); }, kBound));
    EXPECT_EQ(logind.inhibitCalls.size(), 1);

    const int runsBefore = sleepRuns();
    ASSERT_NO_FATAL_FAILURE(suspendHeldWithNothingMounted());
    // One sleep, one unmount run: the fallback no longer answers it as well.
    EXPECT_EQ(sleepRuns() - runsBefore, 1);

    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, kBound));
    EXPECT_TRUE(spinUntil([&] { return power->holdsSleep(); }));
    EXPECT_EQ(sleepRuns() - runsBefore, 1);
}

TEST_F(SleepAndLockDBusTest, AVolumeLeftMountedByATimedOutSleepIsNamedOnceAfterWake)
{
    // logind waits 5 s; the application lets the sleep go after 4. The
    // unmount of one volume outlasts that and fails: during the sleep, after
    // the wake, or when a hang is let go after the wake.
    defaults().setValue("ejectOnSleepEnabled", true);
    const QString stuck = names.first();
    const QString stuckID = ids.first();
    const QString device = mac.mac().deviceOf(stuck);
    const auto busy = [&] { return mac.driveManager().busyVolumeIDs().contains(stuckID); };
    struct Case {
        const char *what;
        QStringList fault;
        /// Between the sleep's end and the wake.
        std::function<bool()> beforeWake;
        /// After the wake.
        std::function<bool()> afterWake;
    };
    const Case cases[] = {
        {"fails during the sleep", {"--delay", "5000"}, [&] { return spinUntil([&] { return !busy(); }, kBound); },
         [] { return true; }},
        {"fails after the wake", {"--delay", "9000"}, [] { return true; }, [] { return true; }},
        {"hangs until after the wake", {"--hang"}, [] { return true; },
         [&] {
             // Let go once the run has seen it still mounted.
             return spinUntil([&] { return !leftoverNotices.isEmpty(); }, kBound) &&
                    mac.mac().control("fault", {"--release"}).succeeded();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        leftoverNotices.clear();
        notRemountedNotices.clear();
        ASSERT_TRUE(spinUntil([&] { return allMounted(true) && power->holdsSleep(); }, kBound));
        QStringList fault{"diskutil", "unmount", "--target", device, "--fail", "Unmount of " + device + " failed"};
        fault << c.fault << "--times" << "0";
        ASSERT_TRUE(mac.mac().control("fault", fault).succeeded());

        ASSERT_TRUE(logind.prepareForSleep(true));
        ASSERT_TRUE(spinUntil([&] { return !power->holdsSleep(); }, kBound));
        ASSERT_TRUE(wakeRemount->plan());
        ASSERT_TRUE(wakeRemount->plan()->sleepTimedOut);
        ASSERT_TRUE(c.beforeWake());
        ASSERT_TRUE(logind.prepareForSleep(false));
        ASSERT_TRUE(c.afterWake());
        ASSERT_TRUE(spinUntil([&] { return runEnded() && !busy(); }, 90'000));
        ASSERT_TRUE(mac.mac().control("fault", {"--clear"}).succeeded());

        EXPECT_EQ(leftoverNotices, QList<QStringList>({{stuck}}));
        for (const QStringList &notice : std::as_const(notRemountedNotices))
            EXPECT_FALSE(notice.contains(stuck)) << qPrintable(notice.join(", "));
        EXPECT_TRUE(isMounted(stuck));
        EXPECT_TRUE(allMounted(true));
    }
}

TEST_F(SleepAndLockDBusTest, MountsUnderWayAtTheSignalAreUnmountedBeforeTheHoldGoes)
{
    // Mounts take 2.5 s; logind waits 30 s, the application 20 s, far more
    // than a slow machine needs for the mounts, their unmounts and a refresh.
    // At the signal a keep-alive remount, or a Mount All, is under way.
    ASSERT_GE(names.size(), 2);
    ASSERT_NO_FATAL_FAILURE(lengthenHold(30));
    defaults().setValue("ejectOnSleepEnabled", true);
    const auto unmountBehindTheAppsBack = [&](const QStringList &which) {
        for (const QString &name : which) {
            if (!mac.mac().run("/usr/sbin/diskutil", {"unmount", mac.mac().deviceOf(name)}).succeeded())
                return false;
        }
        return spinUntil([&] {
            for (const QString &name : which) {
                const Volume *volume = listed(name);
                if (!volume || volume->isMounted)
                    return false;
            }
            return true;
        });
    };
    const auto busy = [&](const QStringList &which) {
        for (const QString &name : which) {
            const Volume *volume = listed(name);
            if (!volume || !mac.driveManager().busyVolumeIDs().contains(volume->id))
                return false;
        }
        return true;
    };
    struct Case {
        const char *what;
        QStringList unmounted;
        std::function<void()> startMounts;
    };
    const Case cases[] = {
        {"keep-alive remount", {names.first()},
         [&] {
             const Volume *kept = listed(names.first());
             ASSERT_TRUE(kept);
             ASSERT_TRUE(mac.persistence().setKeepAlive(true, *kept));
             mac.keepAlive().sweepNow(true);
         }},
        {"Mount All", names.mid(0, 2), [&] { mac.driveManager().mountAllVolumes(false, MountTrigger::shortcuts); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(spinUntil([&] { return allMounted(true) && power->holdsSleep() && runEnded(); }, kBound));
        ASSERT_TRUE(unmountBehindTheAppsBack(c.unmounted));
        ASSERT_TRUE(mac.mac().control("fault", {"diskutil", "mount", "--delay", "2500", "--times", "0"}).succeeded());
        c.startMounts();
        ASSERT_TRUE(spinUntil([&] { return busy(c.unmounted); }, kBound));

        ASSERT_NO_FATAL_FAILURE(suspendHeldWithNothingMounted());
        // Nothing of theirs comes mounted during the sleep either.
        ASSERT_TRUE(spinUntil([&] { return !mac.driveManager().busyVolumeIDs().intersects(QSet<QString>(ids.begin(), ids.end())); }, kBound));
        EXPECT_EQ(mountedOf(names).join(", "), QString());
        ASSERT_TRUE(wakeRemount->plan());
        EXPECT_FALSE(wakeRemount->plan()->sleepTimedOut);
        // They were mounted when the sleep came: the wake brings them back.
        for (const QString &name : c.unmounted)
            EXPECT_TRUE(wakeRemount->plan()->entries.end() !=
                        std::find_if(wakeRemount->plan()->entries.begin(), wakeRemount->plan()->entries.end(),
                                     [&](const WakeRemountPlan::Entry &e) { return e.name == name; }))
                << qPrintable(name);

        ASSERT_TRUE(mac.mac().control("fault", {"--clear"}).succeeded());
        ASSERT_TRUE(logind.prepareForSleep(false));
        ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, 90'000));
        EXPECT_TRUE(leftoverNotices.isEmpty());
        mac.persistence().setKeepAlive(false, *listed(names.first()));
    }
}

TEST_F(SleepAndLockDBusTest, AMountAllAskedDuringTheHoldMountsNothingUntilWakeAndAnswersAfter)
{
    // As the Shortcuts client asks it while the unmount before sleep runs:
    // one volume was unmounted beforehand, the others' unmounts take 2 s.
    ASSERT_GE(names.size(), 2);
    ASSERT_NO_FATAL_FAILURE(lengthenHold(30));
    defaults().setValue("ejectOnSleepEnabled", true);
    const QString before = names.first();
    ASSERT_TRUE(mac.mac().run("/usr/sbin/diskutil", {"unmount", mac.mac().deviceOf(before)}).succeeded());
    ASSERT_TRUE(spinUntil([&] {
        const Volume *volume = listed(before);
        return volume && !volume->isMounted;
    }));
    ASSERT_TRUE(mac.mac().control("fault", {"diskutil", "unmount", "--delay", "2000", "--times", "0"}).succeeded());

    bool answered = false;
    QStringList failed{QStringLiteral("not answered")};
    bool byLimit = true;
    bool answeredAtSleep = true;
    QStringList mountedAtSleep;
    ASSERT_TRUE(logind.suspend([&](bool limit) {
        byLimit = limit;
        answeredAtSleep = answered;
        mountedAtSleep = mountedOf(names);
    }));
    ASSERT_TRUE(spinUntil([&] { return delegate->sleepUnmountRuns() > 0; }));
    ASSERT_FALSE(logind.hasSuspended());
    IntentActions::mountAll([&](const QStringList &failures) {
        answered = true;
        failed = failures;
    });
    ASSERT_TRUE(spinUntil([&] { return logind.hasSuspended(); }, kBound));
    EXPECT_FALSE(byLimit);
    EXPECT_EQ(mountedAtSleep.join(", "), QString());
    EXPECT_FALSE(answeredAtSleep);
    // Nothing comes mounted while the machine sleeps, and the client still waits.
    ASSERT_TRUE(mac.refreshAndWait());
    ASSERT_TRUE(spinUntil([&] { return mac.driveManager().busyVolumeIDs().isEmpty(); }, kBound));
    EXPECT_EQ(mountedOf(names).join(", "), QString());
    EXPECT_FALSE(answered);
    ASSERT_TRUE(wakeRemount->plan());
    EXPECT_FALSE(wakeRemount->plan()->sleepTimedOut);

    // After wake the Mount All runs, answers, and mounts the one unmounted beforehand too.
    ASSERT_TRUE(mac.mac().control("fault", {"--clear"}).succeeded());
    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(spinUntil([&] { return answered; }, kBound));
    EXPECT_EQ(failed, QStringList());
    ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, 90'000));
    EXPECT_TRUE(leftoverNotices.isEmpty());
}

TEST_F(SleepAndLockDBusTest, AShareMountThatOutlastsTheHoldIsNamedAfterWake)
{
    // The guest share's mount takes 6 s; logind waits 5 s, the application 4.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Share folders go into a home of the test's own.
    SystemPaths paths(mac.mac().root(), home.path());
    struct PathsInPlace {
        Platform &platform;
        SystemPaths *previous;
        ~PathsInPlace() { platform.paths = previous; }
    } inPlace{mac.scope().platform(), mac.scope().platform().paths};
    mac.scope().platform().paths = &paths;
    defaults().setValue("ejectOnSleepEnabled", true);
    defaults().setValue("unmountSharesWithDisksEnabled", true);
    NetworkShare guest;
    guest.id = QUuid::createUuid();
    guest.name = QStringLiteral("Public");
    guest.server = QStringLiteral("nas.local");
    guest.sharePath = QStringLiteral("Public");
    mac.persistence().addNetworkShare(guest);
    ASSERT_TRUE(
        mac.mac().control("fault", {"netfs", "--target", "smb://nas.local/Public", "--delay", "6000"}).succeeded());

    std::optional<bool> mounted;
    mac.shares().mount(guest, true, [&](bool success, const std::optional<QString> &) { mounted = success; });
    ASSERT_TRUE(spinUntil([&] { return mac.shares().shareIDsInFlight().contains(guest.id); }));
    ASSERT_TRUE(logind.suspend([](bool) {}));
    ASSERT_TRUE(spinUntil([&] { return logind.hasSuspended(); }, kBound));
    ASSERT_TRUE(wakeRemount->plan());
    EXPECT_TRUE(wakeRemount->plan()->sleepTimedOut);
    // The mount ends while the machine sleeps; the share stays mounted.
    ASSERT_TRUE(spinUntil([&] { return mounted.has_value(); }, kBound));
    EXPECT_TRUE(*mounted);

    ASSERT_TRUE(logind.prepareForSleep(false));
    ASSERT_TRUE(spinUntil([&] { return runEnded() && allMounted(true); }, 90'000));
    EXPECT_EQ(leftoverNotices, QList<QStringList>({{QStringLiteral("Public")}}));
    EXPECT_TRUE(notRemountedNotices.isEmpty());
}

} // namespace
