#include "Managers/WakeRemountManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

int wakeWaitLogs()
{
    int count = 0;
    for (const LogEntry &entry : Log::entries())
        if (entry.message == QStringLiteral("System woke from sleep with the screen locked. Remount waits for unlock."))
            ++count;
    return count;
}

TEST(WakeRemountManager, StartDropsAPlanLeftFromAnEarlierRunAndFollowsWakeOnce)
{
    PlatformScope scope;
    NotificationCenter workspace;
    scope.defaults().setValue(WakeRemountManager::planKey, QByteArray(R"({"entries":[],"shares":[]})"));
    WakeRemountManager manager(scope.defaults(), &workspace);
    manager.setWaitsForUnlock([] { return true; });
    Log::clearEntries();

    manager.start();
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
    EXPECT_FALSE(manager.isRunning());
    EXPECT_EQ(manager.generation(), 1u);

    // A second start registers nothing more: one wake, one reaction.
    manager.start();
    workspace.post(Workspace::DidWakeNotification);
    EXPECT_EQ(wakeWaitLogs(), 1);

    // Without the lock test, a wake runs; with no plan it ends at once.
    manager.setWaitsForUnlock(nullptr);
    workspace.post(Workspace::DidWakeNotification);
    EXPECT_EQ(wakeWaitLogs(), 1);
    EXPECT_FALSE(manager.isRunning());
    EXPECT_FALSE(scope.defaults().contains(WakeRemountManager::planKey));
}

TEST(WakeRemountManager, IsEnabledUnlessTurnedOffWithABoolean)
{
    PlatformScope scope;
    WakeRemountManager manager(scope.defaults());
    EXPECT_TRUE(manager.isEnabled());
    scope.defaults().setValue(WakeRemountManager::enabledKey, QStringLiteral("no"));
    EXPECT_TRUE(manager.isEnabled());
    scope.defaults().setValue(WakeRemountManager::enabledKey, false);
    EXPECT_FALSE(manager.isEnabled());
}

TEST(WakeRemountManager, TheSharedInstanceIsTheInstalledOneUntilItGoes)
{
    PlatformScope scope;
    auto manager = std::make_unique<WakeRemountManager>(scope.defaults());
    WakeRemountManager *previous = WakeRemountManager::setShared(manager.get());
    EXPECT_EQ(&WakeRemountManager::shared(), manager.get());
    // Going away uninstalls it, so no one reaches a dead service.
    manager.reset();
    EXPECT_EQ(WakeRemountManager::setShared(previous), nullptr);
}

} // namespace
