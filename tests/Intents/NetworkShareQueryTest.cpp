// The saved shares a shortcut is offered and the entities of stored UUIDs.

#include "Intents/NetworkShareQuery.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Checks how saved shares and a map of mount points become entities, how stored UUIDs are resolved
// against those entities, and how an entity is written to a variant map. Each share built here
// gets a fresh UUID, so shares with equal names stay distinct and the map can be keyed by id.
NetworkShare share(const QString &name, const QString &server)
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.server = server;
    s.sharePath = QStringLiteral("files");
    return s;
}

} // namespace

TEST(NetworkShareQueryTest, EntitiesFollowTheSavedListAndItsMountPoints)
{
    const QList<NetworkShare> shares = {share(QStringLiteral("Files"), QStringLiteral("nas.local")),
                                        share(QStringLiteral("Files"), QStringLiteral("backup.local")),
                                        share(QStringLiteral("Media"), QStringLiteral("media.local"))};
    // The path is trimmed, so " /Volumes/Files\n" becomes "/Volumes/Files". The blank entry trims
    // to nothing and counts as not mounted, and the last key belongs to no saved share.
    const QHash<QUuid, QString> map = {{shares[0].id, QStringLiteral(" /Volumes/Files\n")},
                                       {shares[1].id, QStringLiteral("  ")},
                                       {QUuid::createUuid(), QStringLiteral("/Volumes/ByHand")}};
    const QList<NetworkShareEntity> all = NetworkShareQuery::entityList(shares, map);
    ASSERT_EQ(all.size(), 3); // the share connected by hand is not among them
    EXPECT_EQ(all[0].mountPoint, QStringLiteral("/Volumes/Files"));
    EXPECT_TRUE(all[0].isMounted);
    // Share 1 has a blank path and share 2 no entry; both end up without a mount point.
    for (int i : {1, 2}) {
        EXPECT_FALSE(all[i].isMounted) << i;
        EXPECT_EQ(all[i].mountPoint, std::nullopt) << i;
    }
    EXPECT_EQ(all[1].name, QStringLiteral("Files"));
    EXPECT_EQ(all[1].server, QStringLiteral("backup.local"));

    // Saved order, not the order asked; a deleted UUID and a repeat add nothing.
    const QList<NetworkShareEntity> resolved =
        NetworkShareQuery::entities({shares[2].id, QUuid::createUuid(), shares[0].id, shares[2].id}, all);
    // Four ids were asked for: one is unknown and one repeated, which leaves two.
    ASSERT_EQ(resolved.size(), 2);
    EXPECT_EQ(resolved[0].id, shares[0].id);
    EXPECT_EQ(resolved[1].id, shares[2].id);

    const QVariantMap bus = all[0].toVariantMap();
    EXPECT_EQ(bus.value(QStringLiteral("id")).toString(), shares[0].id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(bus.value(QStringLiteral("subtitle")).toString(), QStringLiteral("nas.local"));
    // An unmounted share omits the key instead of sending an empty path.
    EXPECT_FALSE(all[1].toVariantMap().contains(QStringLiteral("mountPoint")));
}
