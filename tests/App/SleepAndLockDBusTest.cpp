#include "App/CompositionRoot.h"
#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Managers/KeepAliveManager.h"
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
        ASSERT_TRUE(logind.start(&error)) << qPrintable(error);
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        ASSERT_TRUE(mac.waitForDisks());

        WakeRemountManager::Operations operations;
        operations.notifyLeftover = [this](const QStringList &names) { leftoverNotices << names; };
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
        ASSERT_TRUE(spinUntil([&] { return power->holdsSleep(); }));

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

} // namespace
