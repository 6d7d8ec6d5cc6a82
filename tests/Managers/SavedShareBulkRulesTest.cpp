/*
 * Checks two selection rules over the saved shares: how a bulk action splits them into shares to
 * mount and to unmount, and which mounted shares are picked for sleep. Both take the saved list
 * and a set of mounted IDs, and the results follow the order of the list, since a set has none.
 */
#include "Managers/NetworkShareSleepRules.h"
#include "Managers/SavedShareBulkRules.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

NetworkShare bulkShare(const QString &name, bool keepMounted = false)
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.keepMounted = keepMounted;
    return s;
}

} // namespace

TEST(SavedShareBulkRulesTest, EveryShareIsInExactlyOneListInSavedOrder)
{
    EXPECT_EQ(SavedShareBulkRules::candidates({}, {QUuid::createUuid()}), SavedShareBulkRules::Candidates());

    const NetworkShare a = bulkShare("A"), b = bulkShare("B"), c = bulkShare("C"), d = bulkShare("D");
    // The random third ID belongs to no saved share and must show up in neither list.
    const auto candidates = SavedShareBulkRules::candidates({a, b, c, d}, {d.id, b.id, QUuid::createUuid()});
    EXPECT_EQ(candidates.toMount, (QList<NetworkShare>{a, c}));
    EXPECT_EQ(candidates.toUnmount, (QList<NetworkShare>{b, d}));
}

TEST(NetworkShareSleepRulesTest, MountedSharesNotKeptMountedAndOnlyWhenEnabled)
{
    const NetworkShare a = bulkShare("A"), kept = bulkShare("Kept", true), c = bulkShare("C"), unmounted = bulkShare("Unmounted");
    const QList<NetworkShare> shares{a, kept, unmounted, c};
    // Kept is mounted but flagged keepMounted, and Unmounted is missing from this set, so A and C
    // remain.
    const QSet<QUuid> mounted{c.id, kept.id, a.id};
    EXPECT_EQ(NetworkShareSleepRules::candidates(true, shares, mounted), (QList<NetworkShare>{a, c}));
    EXPECT_TRUE(NetworkShareSleepRules::candidates(false, shares, mounted).isEmpty());
    EXPECT_TRUE(NetworkShareSleepRules::candidates(true, shares, {}).isEmpty());
}
