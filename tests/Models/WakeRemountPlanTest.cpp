#include "Models/WakeRemountPlan.h"

#include "support/RecordBuilders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString kA = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kB = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
const QUuid kShare = QUuid(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));

Volume planVolume(const QString &id, const QString &name, const QString &device = QStringLiteral("disk4s1"))
{
    return test::namedVolume(id, name, device, false);
}

NetworkShare share(const QUuid &id, const QString &name)
{
    return test::namedShare(id, name);
}

} // namespace

TEST(WakeRemountPlanTest, RecordsOneEntryPerStableVolumeUUIDAndShare)
{
    const WakeRemountPlan plan({share(kShare, "Media"), share(kShare, "Media again")},
                               {planVolume("disk4s2", "No UUID", "disk4s2"), planVolume(kA + "#disk5s1", "Duplicate"),
                                planVolume(kA, "First"), planVolume(kA, "Second"), planVolume(kB, "Other")});
    EXPECT_EQ(plan.entries, (QList<WakeRemountPlan::Entry>{{kA, "First"}, {kB, "Other"}}));
    EXPECT_EQ(plan.shares, (QList<WakeRemountPlan::ShareEntry>{{kShare, "Media"}}));
    EXPECT_FALSE(plan.sleepTimedOut);
}

TEST(WakeRemountPlanTest, AddingKeepsTheSavedEntriesAndTheirNames)
{
    WakeRemountPlan saved({planVolume(kA, "Saved name")});
    WakeRemountPlan added({share(kShare, "Media")}, {planVolume(kA, "New name"), planVolume(kB, "Other")});
    added.sleepTimedOut = true;
    const WakeRemountPlan merged = saved.adding(added);
    EXPECT_EQ(merged.entries, (QList<WakeRemountPlan::Entry>{{kA, "Saved name"}, {kB, "Other"}}));
    EXPECT_EQ(merged.shares, added.shares);
    EXPECT_TRUE(merged.sleepTimedOut);
}

TEST(WakeRemountPlanTest, ExcludingAndQueries)
{
    WakeRemountPlan plan({share(kShare, "Media")}, {planVolume(kA, "A"), planVolume(kB, "B")});
    EXPECT_EQ(plan.excluding({}), plan);
    EXPECT_EQ(plan.excluding({planVolume("disk9s1", "No UUID", "disk9s1")}), plan);
    const WakeRemountPlan withoutA = plan.excluding({planVolume(kA, "whatever")});
    EXPECT_EQ(withoutA.entries, (QList<WakeRemountPlan::Entry>{{kB, "B"}}));
    EXPECT_EQ(withoutA.shares, plan.shares);
    EXPECT_TRUE(plan.excludingShares({kShare}).shares.isEmpty());

    EXPECT_TRUE(plan.unfinishedNames({kA, kB}).isEmpty()); // not timed out
    plan.sleepTimedOut = true;
    EXPECT_EQ(plan.unfinishedNames({kB}), QStringList{"B"});
    EXPECT_EQ(plan.volumesToMount({kA, kB}, {kA}), (QList<WakeRemountPlan::Entry>{{kB, "B"}}));
    EXPECT_TRUE(plan.volumesToMount({}, {}).isEmpty());
}

TEST(WakeRemountPlanTest, OnlyVolumesWhoseUnmountHadNotEndedAreNamedAsLeftOver)
{
    WakeRemountPlan plan({planVolume(kA, "A"), planVolume(kB, "B")});
    plan.sleepTimedOut = true;
    // Not known what was unfinished (an earlier time-out): every mounted one.
    EXPECT_EQ(plan.unfinishedNames({kA, kB}), (QStringList{"A", "B"}));
    // B's unmount had ended: mounted again after wake, someone else mounted it.
    plan.unfinishedVolumeUUIDs = QSet<QString>{kA};
    EXPECT_EQ(plan.unfinishedNames({kA, kB}), QStringList{"A"});
    EXPECT_TRUE(plan.unfinishedNames({kB}).isEmpty());

    // Merging keeps what both say, and an unknown side keeps it unknown.
    WakeRemountPlan other({planVolume(kB, "B")});
    other.sleepTimedOut = true;
    other.unfinishedVolumeUUIDs = QSet<QString>{kB};
    EXPECT_EQ(plan.adding(other).unfinishedVolumeUUIDs, (QSet<QString>{kA, kB}));
    other.unfinishedVolumeUUIDs.reset();
    EXPECT_FALSE(plan.adding(other).unfinishedVolumeUUIDs);
    EXPECT_EQ(WakeRemountPlan({planVolume(kB, "B")}).adding(plan).unfinishedVolumeUUIDs, plan.unfinishedVolumeUUIDs);

    // Stored only when known, read back as it was; a wrong type spoils the plan.
    const QByteArray json = plan.toJson();
    EXPECT_EQ(WakeRemountPlan::fromJson(json), plan);
    EXPECT_FALSE(WakeRemountPlan({planVolume(kA, "A")}).toJson().contains("unfinishedVolumeUUIDs"));
    const auto empty = WakeRemountPlan::fromJson(R"({"entries":[],"unfinishedVolumeUUIDs":[]})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->unfinishedVolumeUUIDs, QSet<QString>());
    for (const char *bad : {R"({"entries":[],"unfinishedVolumeUUIDs":"x"})",
                            R"({"entries":[],"unfinishedVolumeUUIDs":[1]})"})
        EXPECT_FALSE(WakeRemountPlan::fromJson(bad)) << bad;
}

TEST(WakeRemountPlanTest, SharesTheSleepWentOnWithoutAreNamedWhenStillMountedAndKeptThroughJson)
{
    const QUuid other = QUuid(QStringLiteral("{9F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
    WakeRemountPlan plan({share(kShare, "Media"), share(other, "Backup")}, {});
    plan.unfinishedShareIDs = {kShare, other};
    // Only after a time-out, and only what is still mounted.
    EXPECT_TRUE(plan.unfinishedShareNames({kShare, other}).isEmpty());
    plan.sleepTimedOut = true;
    EXPECT_EQ(plan.unfinishedShareNames({kShare}), QStringList{"Media"});
    EXPECT_EQ(plan.excludingShares({kShare}).unfinishedShareIDs, QSet<QUuid>{other});
    EXPECT_EQ(WakeRemountPlan().adding(plan).unfinishedShareIDs, plan.unfinishedShareIDs);

    EXPECT_EQ(WakeRemountPlan::fromJson(plan.toJson()), plan);
    EXPECT_FALSE(WakeRemountPlan({share(kShare, "Media")}, {}).toJson().contains("unfinishedShareIDs"));
    for (const char *bad : {R"({"entries":[],"unfinishedShareIDs":"x"})", R"({"entries":[],"unfinishedShareIDs":[1]})",
                            R"({"entries":[],"unfinishedShareIDs":["not-a-uuid"]})"})
        EXPECT_FALSE(WakeRemountPlan::fromJson(bad)) << bad;
}

TEST(WakeRemountPlanTest, JsonRoundTripWritesEveryKey)
{
    WakeRemountPlan plan({share(kShare, "Media")}, {planVolume(kA, "A")});
    plan.sleepTimedOut = true;
    const QByteArray json = plan.toJson();
    EXPECT_FALSE(json.contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(object.value("shares").toArray().first().toObject().value("shareID").toString(),
              "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    EXPECT_TRUE(object.contains("entries") && object.contains("sleepTimedOut"));
    EXPECT_EQ(WakeRemountPlan::fromJson(json), plan);
}

TEST(WakeRemountPlanTest, ReadingIsStrictAboutTypesAndLenientAboutMissingOptionalKeys)
{
    const auto minimal = WakeRemountPlan::fromJson(R"({"entries": []})");
    ASSERT_TRUE(minimal);
    EXPECT_EQ(*minimal, WakeRemountPlan());

    const auto extra = WakeRemountPlan::fromJson(
        R"({"entries":[{"volumeUUID":"x","name":"X","more":1}],"shares":null,"sleepTimedOut":null,"later":true,)"
        R"("shares2":[{"shareID":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0","name":"lower"}]})");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->entries, (QList<WakeRemountPlan::Entry>{{"x", "X"}}));
    const auto lower = WakeRemountPlan::fromJson(
        R"({"entries":[],"shares":[{"shareID":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0","name":"m"}]})");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->shares.first().shareID, kShare);

    for (const char *bad : {R"({})", R"({"entries": null})", R"([])", "not json",
                            R"({"entries":[],"sleepTimedOut":"yes"})", R"({"entries":[],"shares":{}})",
                            R"({"entries":[{"volumeUUID":"x"}]})", R"({"entries":[{"volumeUUID":1,"name":"X"}]})",
                            R"({"entries":[],"shares":[{"shareID":"nope","name":"m"}]})"}) {
        QString error;
        EXPECT_FALSE(WakeRemountPlan::fromJson(bad, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

