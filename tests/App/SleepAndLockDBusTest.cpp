#include "App/CompositionRoot.h"
#include "Managers/DriveManager.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppDelegate.h"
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

        for (const Volume &volume : mac.driveManager().automaticUnmountCandidates())
            names << volume.name;
        ASSERT_FALSE(names.isEmpty());
    }

    void TearDown() override
    {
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
    bool allMounted(bool mounted)
    {
        for (const QString &name : std::as_const(names))
            if (isMounted(name) != mounted)
                return false;
        return true;
    }

    test::FakeLogind logind;
    SimulatedMacManagers mac;
    std::unique_ptr<WakeRemountManager> wakeRemount;
    WakeRemountManager *previousWakeRemount = nullptr;
    WakeRemountPlanEditing *previousEditor = nullptr;
    std::unique_ptr<LogindPowerEvents> power;
    std::unique_ptr<AppDelegate> delegate;
    QStringList names;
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

} // namespace
