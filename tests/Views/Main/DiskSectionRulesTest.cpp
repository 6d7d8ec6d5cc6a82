/*
 * Checks the rules that turn a disk and a few flags into rows, titles and eject decisions, by
 * calling the static functions directly with no widget or window. Tables of named cases cover the
 * combinations of flags, and copies of a sample disk with one field changed show which field tips
 * a result. The strings and indents expected here match those the view tests expect to see on
 * screen.
 */
#include "Views/Main/DiskSectionRules.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using SectionRow = DiskSectionRules::Row;
using SectionRowKind = DiskSectionRules::Row::Kind;

namespace {

// This device name is passed to the fixture twice, so it also stands as the ID by which the
// expected rows name the EFI volume.
const QString kEFI = QStringLiteral("disk4s1");
const QString kSectionData = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");
const QString kSectionPhotos = QStringLiteral("0B6C1D2E-3F40-4152-8364-758697A8B9CA");
const QString kPreboot = QStringLiteral("1C2D3E4F-5061-4728-9A3B-4C5D6E7F8091");

// An external disk: an EFI partition, a data partition, an empty container and
// a container with a user and a system volume.
PhysicalDisk sectionSampleDisk()
{
    // EFI and Preboot get the same system category but sit in different places, one as a partition
    // and one in a container. That lets the cases show that hiding system partitions leaves a
    // system volume in a container alone.
    Volume efi = makeUnmountedVolume(QStringLiteral("EFI"), kEFI, kEFI);
    efi.category = DriveCategory::system;
    Volume preboot = makeVolume(QStringLiteral("Preboot"), kPreboot, QStringLiteral("disk6s2"));
    preboot.category = DriveCategory::system;
    return makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                    {efi, makeVolume(QStringLiteral("Data"), kSectionData, QStringLiteral("disk4s2"))},
                    {APFSContainer{QStringLiteral("disk5"), {}, 0},
                     APFSContainer{QStringLiteral("disk6"),
                                   {makeVolume(QStringLiteral("Photos"), kSectionPhotos, QStringLiteral("disk6s1")), preboot},
                                   0}});
}

} // namespace

TEST(DiskSectionRules, RowsFollowExpansionAndTheTwoDisplaySettings)
{
    const PhysicalDisk disk = sectionSampleDisk();
    // The two rows that recur in the table. There is deliberately none for disk5: an empty
    // container gets no row.
    const SectionRow header{SectionRowKind::header, QStringLiteral("disk4"), 0};
    const SectionRow container{SectionRowKind::container, QStringLiteral("disk6"), 0};
    struct Case {
        const char *name;
        bool expanded;
        bool showOnlyVolumes;
        bool hideEFI;
        QList<SectionRow> expected;
    } cases[] = {
        {"expanded", true, false, false,
         {header, {SectionRowKind::volume, kEFI, 24}, {SectionRowKind::volume, kSectionData, 24}, container, {SectionRowKind::volume, kSectionPhotos, 48},
          {SectionRowKind::volume, kPreboot, 48}}},
        {"collapsed: the header alone", false, false, false, {header}},
        {"system partitions hidden; container volumes stay", true, false, true,
         {header, {SectionRowKind::volume, kSectionData, 24}, container, {SectionRowKind::volume, kSectionPhotos, 48}, {SectionRowKind::volume, kPreboot, 48}}},
        {"only volumes, flush left, although collapsed", false, true, false,
         {{SectionRowKind::volume, kEFI, 0}, {SectionRowKind::volume, kSectionData, 0}, {SectionRowKind::volume, kSectionPhotos, 0}, {SectionRowKind::volume, kPreboot, 0}}},
        {"only volumes and no system partitions", true, true, true,
         {{SectionRowKind::volume, kSectionData, 0}, {SectionRowKind::volume, kSectionPhotos, 0}, {SectionRowKind::volume, kPreboot, 0}}},
    };
    // The trace puts the case's name into a failure message, which otherwise would point at the
    // same line for all five.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Traced for the first case: the header at 0, EFI and Data at 24, container disk6 at 0,
        // then Photos and Preboot at 48, six rows in all. With only volumes shown, the header and
        // container rows drop out, the indents become 0 and the collapsed state no longer matters.
        EXPECT_EQ(DiskSectionRules::rows(disk, c.expanded, c.showOnlyVolumes, c.hideEFI), c.expected);
    }

    // The disk's one container is empty, so even expanded it comes down to its header.
    const PhysicalDisk bare = makeDisk(QStringLiteral("disk9"), PhysicalDiskType::physical, {},
                                       {APFSContainer{QStringLiteral("disk10"), {}, 0}});
    EXPECT_EQ(DiskSectionRules::rows(bare, true, false, false), (QList<SectionRow>{{SectionRowKind::header, QStringLiteral("disk9"), 0}}));
}

TEST(DiskSectionRules, TitleSecondLineAndContainerTitle)
{
    PhysicalDisk disk = makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {});
    // Markup in a name is ordinary text to these rules: it must reach the title and the eject
    // label unchanged.
    disk.name = QStringLiteral("<b>Backup</b>");
    disk.connectionType = QStringLiteral("USB");
    disk.usedSpace = QStringLiteral("1 TB");
    disk.totalSize = QStringLiteral("4 TB");
    disk.freeSpace = QStringLiteral("3 TB");
    using Line = DiskSectionRules::SecondLine;
    EXPECT_EQ(DiskSectionRules::title(disk), QStringLiteral("<b>Backup</b>"));
    EXPECT_EQ(DiskSectionRules::secondLine(disk), (Line{Line::Kind::usage, QStringLiteral("1 TB / 4 TB (3 TB free)")}));

    PhysicalDisk twoSizes = disk;
    // The usage text needs all three sizes. With one missing, the line becomes the connection type
    // instead of a partial "1 TB / 4 TB".
    twoSizes.freeSpace.reset();
    EXPECT_EQ(DiskSectionRules::secondLine(twoSizes), (Line{Line::Kind::connectionType, QStringLiteral("USB")}));

    PhysicalDisk failing = disk;
    // All three sizes are still present, so this shows that the error takes precedence over the
    // usage text.
    failing.storageError = QStringLiteral("The disk did not answer.");
    EXPECT_EQ(DiskSectionRules::secondLine(failing),
              (Line{Line::Kind::storageError, QStringLiteral("The disk did not answer.")}));

    PhysicalDisk unnamed = disk;
    unnamed.name.reset();
    EXPECT_EQ(DiskSectionRules::title(unnamed), QStringLiteral("USB"));
    // Title and eject label have different fallbacks for an unnamed disk: the connection type for
    // one, the disk's ID for the other.
    EXPECT_EQ(DiskSectionRules::ejectAccessibleLabel(unnamed), QStringLiteral("Eject “disk4”"));
    EXPECT_EQ(DiskSectionRules::ejectAccessibleLabel(disk), QStringLiteral("Eject “<b>Backup</b>”"));

    EXPECT_EQ(DiskSectionRules::containerTitle(APFSContainer{QStringLiteral("disk5"), {}, 0}),
              QStringLiteral("APFS Container • disk5"));
    EXPECT_EQ(DiskSectionRules::smartFailingMessage(), QStringLiteral("SMART status: failing — back up this disk"));
}

TEST(DiskSectionRules, EjectIsOfferedForRemovableOrUnconfirmedDisksAndRefusedWithAProtectedVolume)
{
    const QString protectedNote = QStringLiteral("A volume on this disk is protected. Turn off Protect to eject it.");
    // Makes a fresh copy of the sample with only the type changed, so the type and the unverified
    // flag are all that differ between the cases.
    auto withType = [](PhysicalDiskType type) {
        PhysicalDisk disk = sectionSampleDisk();
        disk.type = type;
        return disk;
    };
    struct Case {
        const char *name;
        PhysicalDiskType type;
        bool unverified;
        bool shows;
    } cases[] = {
        {"internal", PhysicalDiskType::internalDisk, false, false},
        {"internal, kind not confirmed", PhysicalDiskType::internalDisk, true, true},
        {"external", PhysicalDiskType::physical, false, true},
        {"disk image", PhysicalDiskType::diskImage, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicalDisk disk = withType(c.type);
        // The rule takes a set of disk IDs, so the flag becomes either a set holding this disk or
        // an empty one. Only the internal disk's answer depends on it.
        const QSet<QString> unverified = c.unverified ? QSet<QString>{disk.id} : QSet<QString>{};
        EXPECT_EQ(DiskSectionRules::showsEject(disk, unverified), c.shows);
    }

    PhysicalDisk disk = sectionSampleDisk();
    EXPECT_TRUE(DiskSectionRules::isEjectEnabled(disk, false));
    // The same unprotected disk is refused as soon as the second argument is true.
    EXPECT_FALSE(DiskSectionRules::isEjectEnabled(disk, true));
    EXPECT_EQ(DiskSectionRules::ejectHelp(disk), QStringLiteral("Eject"));

    // One copy protects the Data partition, the other the Photos volume. Photos is in
    // containers[1], because containers[0] is the empty disk5. Either place alone must be enough
    // to refuse the eject and to change the help text from "Eject" to the note.
    PhysicalDisk protectedPartition = disk;
    protectedPartition.partitions[1].isProtected = true;
    PhysicalDisk protectedContainerVolume = disk;
    protectedContainerVolume.containers[1].volumes[0].isProtected = true;
    for (const PhysicalDisk &p : {protectedPartition, protectedContainerVolume}) {
        EXPECT_TRUE(DiskSectionRules::hasProtectedVolume(p));
        EXPECT_FALSE(DiskSectionRules::isEjectEnabled(p, false));
        EXPECT_EQ(DiskSectionRules::ejectHelp(p), protectedNote);
    }
}
