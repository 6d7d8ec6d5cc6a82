// What a composition root leaves behind when it goes: nothing that still
// reaches its platform. A settings store created on first use once outlived
// the root as the shared one, bound to the destroyed platform's user
// defaults; the next root in the same process then locked a freed mutex.

#include "App/CompositionRoot.h"

#include "Managers/BackgroundNotifications.h"
#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/HotkeyManager.h"
#include "Managers/IdleUnmountManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/WakeRemountManager.h"
#include "Managers/WakeRemountPlanEditing.h"
#include "Platform/Platform.h"
#include "Utilities/Dispatch.h"
#include "Utilities/NotificationManaging.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

/// The shared instance `T` holds now, left installed.
template <typename T>
const void *installed()
{
    T *current = T::setShared(nullptr);
    T::setShared(current);
    return current;
}

TEST(CompositionRootTeardown, NoSharedInstanceOutlivesTheRootThatMadeIt)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // Access granted: the launch asks nothing.
    ASSERT_TRUE(QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC")));
    test::ConfigHome config;
    const void *store = nullptr;
    {
        LaunchOptions options;
        options.simulatedRoot = mac.root();
        CompositionRoot root(options, SimulatedMac::simmacPath());
        QString error;
        ASSERT_TRUE(root.start(&error)) << qPrintable(error);
        ASSERT_TRUE(spinUntil([&root] { return root.isBuilt(); }, 30000));
        ASSERT_TRUE(spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, 30000));
        Dispatch::waitForGlobalIdle();
        QCoreApplication::processEvents();
        store = &PersistenceManager::shared();
        EXPECT_EQ(installed<PersistenceManager>(), store);
    }
    EXPECT_NE(store, nullptr);
    EXPECT_FALSE(Platform::isInstalled());
    const std::pair<const char *, const void *> shared[] = {
        {"PersistenceManager", installed<PersistenceManager>()},
        {"DriveManager", installed<DriveManager>()},
        {"DiskMounter", installed<DiskMounter>()},
        {"NetworkMountManager", installed<NetworkMountManager>()},
        {"KeepAliveManager", installed<KeepAliveManager>()},
        {"WakeRemountManager", installed<WakeRemountManager>()},
        {"WakeRemountPlanEditing", installed<WakeRemountPlanEditing>()},
        {"IdleUnmountManager", installed<IdleUnmountManager>()},
        {"NotificationManager", installed<NotificationManager>()},
        {"NotificationManaging", installed<NotificationManaging>()},
        {"BackgroundNotifications", installed<BackgroundNotifications>()},
        {"HotkeyManager", installed<HotkeyManager>()},
    };
    for (const auto &[name, left] : shared)
        EXPECT_EQ(left, nullptr) << name;
}

} // namespace
