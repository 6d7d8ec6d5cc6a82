// The volumes a shortcut is offered and the entities of stored identifiers.

#include "Intents/VolumeQuery.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// The same value serves in upper case here and in lower case in the stored-identifier test, which
// shows that the match ignores case.
const QString kQueryUUID = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");

// The device name goes in where other tests pass a UUID. As it is no UUID, the entity's identifier
// falls back to the plain volume name, which is what lets two such volumes collide.
Volume bare(const QString &name, const QString &device)
{
    return makeVolume(name, device, device);
}

// Joins identifier and subtitle so that a single list comparison checks order, identity and
// subtitle together. A missing subtitle shows as "-", which keeps it apart from an empty one.
QStringList ids(const QList<VolumeEntity> &entities)
{
    QStringList result;
    for (const VolumeEntity &entity : entities)
        result.append(entity.id + QStringLiteral(" | ") + entity.subtitle.value_or(QStringLiteral("-")));
    return result;
}

} // namespace

TEST(VolumeQueryTest, SuggestionsAreDistinctAndInFinderOrder)
{
    // A real UUID gives this volume a prefixed identifier, so it survives next to the bare "Same".
    // Its size of 1 TB makes its subtitle sort before the 2 TB one.
    Volume withUUID = makeVolume(QStringLiteral("Same"), kQueryUUID, QStringLiteral("disk7s1"));
    withUUID.totalSize = QStringLiteral("1 TB");
    const QList<Volume> volumes = {
        bare(QStringLiteral("Disk 10"), QStringLiteral("disk2s1")),
        bare(QStringLiteral("Data"), QStringLiteral("disk3s1")),
        bare(QStringLiteral("data"), QStringLiteral("disk3s2")),
        bare(QStringLiteral("Data"), QStringLiteral("disk3s3")), // same bare identifier: dropped
        bare(QStringLiteral("Disk 2"), QStringLiteral("disk4s1")),
        bare(QStringLiteral("Same"), QStringLiteral("disk8s1")),
        bare(QStringLiteral("Same"), QStringLiteral("disk9s1")), // same bare identifier: dropped
        withUUID,
    };
    // Eight volumes go in and six come out. "Disk 2" precedes "Disk 10" because digits compare as
    // numbers. "Data" and "data" tie as names but are different identifiers, so both stay, and
    // disk3s1 before disk3s2 decides their order. Of two equal identifiers the first one listed is
    // kept.
    EXPECT_EQ(ids(VolumeQuery::suggestions(volumes)),
              (QStringList{
                  QStringLiteral("Data | 2 TB · disk3s1 · /Volumes/Data"),
                  QStringLiteral("data | 2 TB · disk3s2 · /Volumes/data"),
                  QStringLiteral("Disk 2 | 2 TB · disk4s1 · /Volumes/Disk 2"),
                  QStringLiteral("Disk 10 | 2 TB · disk2s1 · /Volumes/Disk 10"),
                  // Equal names: by subtitle, code point by code point.
                  QStringLiteral("volume-uuid:") + kQueryUUID + QStringLiteral(":Same | 1 TB · disk7s1 · /Volumes/Same"),
                  QStringLiteral("Same | 2 TB · disk8s1 · /Volumes/Same"),
              }));
}

TEST(VolumeQueryTest, EqualNamesAndSubtitlesKeepDiskOrder)
{
    Volume first = bare(QStringLiteral("Twin"), QStringLiteral("disk2s1"));
    Volume second = makeVolume(QStringLiteral("twin"), kQueryUUID, QStringLiteral("disk2s1"));
    // The fixture derives the mount point from the name, so without this line /Volumes/Twin and
    // /Volumes/twin would differ and the subtitle would settle the order.
    second.mountPoint = first.mountPoint;
    const QList<VolumeEntity> entities = VolumeQuery::suggestions({first, second});
    ASSERT_EQ(entities.size(), 2);
    EXPECT_EQ(entities[0].id, QStringLiteral("Twin"));
    // The same pair the other way round: "Twin" must now come second. A hidden tie-break on the
    // identifier would pass the first check and fail this one.
    const QList<VolumeEntity> reversed = VolumeQuery::suggestions({second, first});
    EXPECT_EQ(reversed[1].id, QStringLiteral("Twin"));
}

TEST(VolumeQueryTest, SubtitleDropsBlankPartsAndTrimsOnlySpacesAndTabs)
{
    Volume volume = bare(QStringLiteral("V"), QStringLiteral("disk2s1"));
    volume.totalSize = QStringLiteral(" 5 GB\t");
    // A part that is blank after trimming vanishes together with its separator, so no trailing " ·
    // " remains.
    volume.mountPoint = QStringLiteral(" \t ");
    EXPECT_EQ(VolumeEntity::subtitleFor(volume), QStringLiteral("5 GB · disk2s1"));
    // A line break is not trimmed: it can belong to a real path, and the subtitle keeps it.
    volume.mountPoint = QStringLiteral("/Volumes/V\n");
    EXPECT_EQ(VolumeEntity::subtitleFor(volume), QStringLiteral("5 GB · disk2s1 · /Volumes/V\n"));

    Volume blank = volume;
    blank.totalSize.reset();
    // With size and mount point absent and the device a single space, no part is left. The result
    // is then no subtitle at all, not an empty string.
    blank.deviceIdentifier = QStringLiteral(" ");
    blank.mountPoint.reset();
    EXPECT_EQ(VolumeEntity::subtitleFor(blank), std::nullopt);

    // A blank mount point is not the entity's either.
    Volume mountedBlank = bare(QStringLiteral("V"), QStringLiteral("disk2s1"));
    mountedBlank.mountPoint = QStringLiteral("  ");
    const VolumeEntity entity(QStringLiteral("V"), mountedBlank);
    // The mounted flag comes from the volume itself and stays true even when the mount point text
    // is dropped.
    EXPECT_TRUE(entity.isMounted);
    EXPECT_EQ(entity.mountPoint, std::nullopt);
}

TEST(VolumeQueryTest, StoredIdentifiersResolveToCurrentVolumesOrPlaceholders)
{
    Volume renamed = makeUnmountedVolume(QStringLiteral("New Name"), kQueryUUID, QStringLiteral("disk4s1"));
    const Volume named = bare(QStringLiteral("Data"), QStringLiteral("disk5s1"));
    // The stored form is prefix, UUID, colon, then the name at the time of storing. Only the UUID
    // is used to find the volume, so both the changed case and the old name must not matter.
    const QString stored = QStringLiteral("volume-uuid:") + kQueryUUID.toLower() + QStringLiteral(":Old Name");
    const QString gone = QStringLiteral("volume-uuid:11111111-2222-4333-8444-555555555555:Gone");

    // Unlike suggestions, this call answers by position: one entity for each identifier asked for,
    // in that order, repeats included.
    const QList<VolumeEntity> entities =
        VolumeQuery::entities({stored, QStringLiteral("Data"), gone, stored}, {named, renamed});
    ASSERT_EQ(entities.size(), 4);
    // The stored identifier and its old title stay; the rest is the current volume's.
    EXPECT_EQ(entities[0].id, stored);
    EXPECT_EQ(entities[0].title(), QStringLiteral("Old Name"));
    // The volume is unmounted, so the subtitle ends after the device.
    EXPECT_EQ(entities[0].subtitle, QStringLiteral("2 TB · disk4s1"));
    EXPECT_FALSE(entities[0].isMounted);
    EXPECT_EQ(entities[3], entities[0]);
    // A bare name and a gone UUID: placeholders.
    for (int i : {1, 2}) {
        // A mounted volume called "Data" is in the list, yet the bare name still gives a
        // placeholder: names are not unique enough to resolve by.
        EXPECT_EQ(entities[i], VolumeEntity::placeholder(i == 1 ? QStringLiteral("Data") : gone));
        EXPECT_EQ(entities[i].subtitle, std::nullopt);
        EXPECT_FALSE(entities[i].isMounted);
        EXPECT_EQ(entities[i].mountPoint, std::nullopt);
    }
    EXPECT_EQ(entities[2].title(), QStringLiteral("Gone"));
}

TEST(VolumeQueryTest, TheBusFormLeavesAbsentFieldsOut)
{
    // The volume name here contains a colon. Only the colon right after the UUID separates, so the
    // title must be "a:b" and not "b".
    const QVariantMap placeholder = VolumeEntity::placeholder(QStringLiteral("volume-uuid:") + kQueryUUID + QStringLiteral(":a:b"))
                                        .toVariantMap();
    // QVariantMap returns its keys sorted, hence the alphabetical list. The subtitle and mount
    // point keys are missing altogether, not present with a null value.
    EXPECT_EQ(placeholder.keys(), (QStringList{QStringLiteral("id"), QStringLiteral("isMounted"), QStringLiteral("title")}));
    EXPECT_EQ(placeholder.value(QStringLiteral("title")).toString(), QStringLiteral("a:b"));
    const QVariantMap full = VolumeEntity(QStringLiteral("Data"), bare(QStringLiteral("Data"), QStringLiteral("disk5s1"))).toVariantMap();
    EXPECT_EQ(full.value(QStringLiteral("mountPoint")).toString(), QStringLiteral("/Volumes/Data"));
    EXPECT_TRUE(full.value(QStringLiteral("isMounted")).toBool());
}
