/*
 * Checks the pure rules behind the main view without building a widget: how disks are sorted into
 * groups, which pins resolve to volumes, which content is shown, and how tall the list may grow.
 * Fixture disks go through `groups`, and the resulting `DiskGroups` is what `pinnedVolumes` and
 * `content` take as input. The helpers reduce volumes and disks to id lists, so that one
 * comparison covers membership and order together. The rules get all their input as arguments, so
 * the tests need no managers and no event loop.
 */
#include "Views/Main/MainViewRules.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using MainViewRules::Content;

namespace {

const QString kA = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString kB = QStringLiteral("22222222-2222-4222-8222-222222222222");
const QString kC = QStringLiteral("33333333-3333-4333-8333-333333333333");
const QString kMainViewImage = QStringLiteral("44444444-4444-4444-8444-444444444444");

QStringList ids(const QList<Volume> &volumes)
{
    QStringList result;
    for (const Volume &v : volumes)
        result << v.id;
    return result;
}

QStringList diskIDs(const QList<PhysicalDisk> &disks)
{
    QStringList result;
    for (const PhysicalDisk &d : disks)
        result << d.id;
    return result;
}

// One external disk and one disk image, no internal disk. A is a plain partition of disk4, while B
// sits in the APFS container disk5 on that same disk, so tests using this sample also cover the
// lookup inside containers.
MainViewRules::DiskGroups sampleGroups()
{
    return MainViewRules::groups(QList<PhysicalDisk>{
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("A"), kA, QStringLiteral("disk4s1"))},
                 {APFSContainer{QStringLiteral("disk5"), {makeVolume(QStringLiteral("B"), kB, QStringLiteral("disk5s1"))}, 0}}),
        makeDisk(QStringLiteral("disk6"), PhysicalDiskType::diskImage,
                 {makeVolume(QStringLiteral("Image"), kMainViewImage, QStringLiteral("disk6s1"))}),
    });
}

} // namespace

// The input mixes the types on purpose: disk9 comes first but is an image, and disk4 stands before
// disk2, so sorting by name would give the external disks in the wrong order.
TEST(MainViewRules, DisksAreGroupedByTypeInInventoryOrderAndDisksWithoutVolumesAreLeftOut)
{
    const QList<PhysicalDisk> disks = {
        makeDisk(QStringLiteral("disk9"), PhysicalDiskType::diskImage, {makeVolume(QStringLiteral("I"), kMainViewImage, QStringLiteral("disk9s1"))}),
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {makeVolume(QStringLiteral("A"), kA, QStringLiteral("disk4s1"))}),
        makeDisk(QStringLiteral("disk0"), PhysicalDiskType::internalDisk, {makeVolume(QStringLiteral("C"), kC, QStringLiteral("disk0s1"))}),
        // Partitions empty and the only container empty: no volume at all.
        makeDisk(QStringLiteral("disk7"), PhysicalDiskType::physical, {}, {APFSContainer{QStringLiteral("disk8"), {}, 0}}),
        // Only a container volume: it counts.
        makeDisk(QStringLiteral("disk2"), PhysicalDiskType::physical, {},
                 {APFSContainer{QStringLiteral("disk3"), {makeVolume(QStringLiteral("B"), kB, QStringLiteral("disk3s1"))}, 0}}),
    };
    const MainViewRules::DiskGroups groups = MainViewRules::groups(disks);
    EXPECT_EQ(diskIDs(groups.internalDisks), QStringList{QStringLiteral("disk0")});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(diskIDs(groups.externalDisks), (QStringList{QStringLiteral("disk4"), QStringLiteral("disk2")}));
    EXPECT_EQ(diskIDs(groups.diskImages), QStringList{QStringLiteral("disk9")});
    // Index 3 is disk7, the one missing from the external group above.
    EXPECT_FALSE(MainViewRules::holdsVolumes(disks[3]));

    // No inventory at all gives empty groups, the same as an inventory whose disks hold no volume.
    EXPECT_TRUE(MainViewRules::groups(std::nullopt).isEmpty());
    EXPECT_TRUE(MainViewRules::groups(QList<PhysicalDisk>{disks[3]}).isEmpty());
}

// The result is driven by the pin list, not by the disks: with B pinned before A the answer is B,
// A, although A comes first on disk4. A pin without a listed volume is dropped and leaves no gap.
TEST(MainViewRules, PinnedVolumesFollowThePinningOrderAndSkipWhatIsNotListed)
{
    const MainViewRules::DiskGroups groups = sampleGroups();
    struct Case {
        const char *name;
        QStringList pinned;
        QStringList expected;
    } cases[] = {
        {"nothing pinned", {}, {}},
        {"A and B pinned, only B listed", {compositeOf(QStringLiteral("99999999-9999-4999-8999-999999999999")), compositeOf(kB)}, {kB}},
        {"B then A: B first", {compositeOf(kB), compositeOf(kA)}, {kB, kA}},
        {"a volume on a disk image resolves like any other", {compositeOf(kMainViewImage), compositeOf(kA)}, {kMainViewImage, kA}},
        {"an id of another disk UUID does not match", {QStringLiteral("NONE-") + kA}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(MainViewRules::pinnedVolumes(c.pinned, groups)), c.expected);
    }
}

// Both twins carry the same UUID with a device suffix and have the duplicate flag set by hand.
// Pinning the bare UUID or either suffixed id must find nothing, so all three forms are tried at
// once.
TEST(MainViewRules, ADuplicateUUIDVolumeIsNeverPinned)
{
    Volume first = makeVolume(QStringLiteral("Twin"), kA + QStringLiteral("#disk4s1"), QStringLiteral("disk4s1"));
    first.isDuplicateUUID = true;
    Volume second = makeVolume(QStringLiteral("Twin"), kA + QStringLiteral("#disk6s1"), QStringLiteral("disk6s1"));
    second.isDuplicateUUID = true;
    const MainViewRules::DiskGroups groups = MainViewRules::groups(QList<PhysicalDisk>{
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {first}),
        makeDisk(QStringLiteral("disk6"), PhysicalDiskType::physical, {second}),
    });
    const QStringList pinned = {compositeOf(kA), compositeOf(first.id), compositeOf(second.id)};
    EXPECT_TRUE(MainViewRules::pinnedVolumes(pinned, groups).isEmpty());
}

TEST(MainViewRules, ContentIsLoadingUntilTheFirstRefreshThenTheListOrTheEmptyState)
{
    const MainViewRules::DiskGroups disks = sampleGroups();
    const MainViewRules::DiskGroups none;
    // `groups` is a pointer so that the rows can share the two values above, which have to outlive
    // the table.
    struct Case {
        const char *name;
        bool loaded;
        const MainViewRules::DiskGroups *groups;
        qsizetype saved;
        qsizetype manual;
        Content expected;
    } cases[] = {
        {"not loaded, even with shares", false, &none, 2, 1, Content::loading},
        {"not loaded, with disks", false, &disks, 0, 0, Content::loading},
        {"no disks, no shares", true, &none, 0, 0, Content::empty},
        {"one saved share", true, &none, 1, 0, Content::driveList},
        {"one hand-mounted share", true, &none, 0, 1, Content::driveList},
        {"disks", true, &disks, 0, 0, Content::driveList},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MainViewRules::content(c.loaded, *c.groups, c.saved, c.manual), c.expected);
    }
}

// 70 percent of 772 is 540.4, which gives 540, and 70 percent of 1050 is 735. An empty rectangle
// has height 0 and would allow no list at all, so it takes the same fallback as no screen.
TEST(MainViewRules, TheListIsAtMostSevenTenthsOfTheUsableHeightOr560WithoutAScreen)
{
    EXPECT_EQ(MainViewRules::maximumListHeight(std::nullopt), 560);
    EXPECT_EQ(MainViewRules::maximumListHeight(QRect()), 560);
    EXPECT_EQ(MainViewRules::maximumListHeight(QRect(0, 28, 1280, 772)), 540);
    EXPECT_EQ(MainViewRules::maximumListHeight(QRect(0, 0, 1920, 1050)), 735);
}
