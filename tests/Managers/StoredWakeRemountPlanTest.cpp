/*
 * Saves, loads and drops a wake remount plan under one defaults key. A plan with an entry is kept
 * as data and loads back equal, while saving an empty plan removes the key. Bytes that can't be
 * read as a plan load as nothing, leave the defaults and put a message in the log.
 */
#include "Managers/StoredWakeRemountPlan.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "support/RecordBuilders.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(StoredWakeRemountPlan, StoredAsDataAndNeverEmpty)
{
    PlatformScope scope;
    UserDefaults &defaults = scope.defaults();
    EXPECT_EQ(StoredWakeRemountPlan::load(defaults), std::nullopt);

    const QUuid shareID(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
    const WakeRemountPlan plan({test::namedShare(shareID, QStringLiteral("Media"))}, {});
    StoredWakeRemountPlan::save(defaults, plan);
    EXPECT_TRUE(defaults.dataValue(WakeRemountPlan::defaultsKey).has_value());
    EXPECT_EQ(StoredWakeRemountPlan::load(defaults), plan);

    // The timeout flag alone does not make a plan worth keeping: without entries it still counts
    // as empty, and saving it removes the plan stored above.
    WakeRemountPlan empty;
    empty.sleepTimedOut = true;
    StoredWakeRemountPlan::save(defaults, empty);
    EXPECT_FALSE(defaults.contains(WakeRemountPlan::defaultsKey));

    // An unreadable plan is logged and dropped.
    defaults.setValue(WakeRemountPlan::defaultsKey, QByteArray(R"({"entries": 3})"));
    // Cleared just before the load, so the message found below can only come from it.
    Log::clearEntries();
    EXPECT_EQ(StoredWakeRemountPlan::load(defaults), std::nullopt);
    EXPECT_FALSE(defaults.contains(WakeRemountPlan::defaultsKey));
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message.startsWith("Could not read the saved Mount Again on Wake plan, dropping it: ");
    EXPECT_TRUE(logged);
}
