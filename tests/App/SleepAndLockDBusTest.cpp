#include "App/CompositionRoot.h"
#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppDelegate.h"
#include "Utilities/Log.h"
#include "support/FakeLogind.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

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

        wakeRemount = std::make_unique<WakeRemountManager>(defaults());
        previousWakeRemount = WakeRemountManager::setShared(wakeRemount.get());
        previousEditor = WakeRemountPlanEditing::setShared(wakeRemount.get());
        power = std::make_unique<LogindPowerEvents>(QDBusConnection::systemBus());
        // As the Linux platform passes logind's wake on to the workspace.
        QObject::connect(power.get(), &PowerEvents::didWake, wakeRemount.get(), &WakeRemountManager::handleWake);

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

} // namespace
