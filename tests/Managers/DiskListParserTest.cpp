/*
 * Checks how the property lists that diskutil prints are turned into disks, containers and volumes
 * with names, ids, figures and flags. Input is either a captured file or a dictionary put together
 * by small helpers. In most tests it goes through a harness that runs the parser once to learn
 * which mount points need a free-space read, answers those reads from canned outcomes, and runs it
 * again with the answers. Parser settings and canned outcomes must therefore be in place before
 * the run. The results are then looked up by device identifier or by position, where the position
 * itself is part of what is checked.
 */
#include "Managers/DiskListParser.h"

#include "Platform/Platform.h"
#include "Utilities/ByteCountFormatter.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"
#include "support/DiskLookup.h"

#include <QFile>
#include <limits>
#include <gtest/gtest.h>

using namespace larkspire;
using test::findVolume;
using Outcome = FileSystemUsage::Outcome;
using FallbackKind = DiskListParser::FallbackDiskKind;

namespace {

// The first three serve as volume UUIDs (two of them also as snapshot UUIDs) and the last two as
// disk UUIDs. The parser's filter sets hold the two joined as disk UUID, dash, volume UUID, so a
// test that filters a volume has to give both parts in that order.
const QString kParserU1 = QStringLiteral("11111111-1111-1111-1111-111111111111");
const QString kParserU2 = QStringLiteral("22222222-2222-2222-2222-222222222222");
const QString kParserU3 = QStringLiteral("33333333-3333-3333-3333-333333333333");
const QString kParserD1 = QStringLiteral("D1D1D1D1-0000-0000-0000-000000000001");
const QString kParserD2 = QStringLiteral("D2D2D2D2-0000-0000-0000-000000000002");

// Returns an empty map both when the file cannot be opened and when it does not parse. No error is
// raised here, so a test has to check the size or emptiness of what it gets, or a missing capture
// shows up later as a puzzling mismatch.
QVariantMap loadCapture(const char *name)
{
    // The directory macro has to expand to a string literal, because it is joined to the slash by
    // literal concatenation at compile time.
    QFile file(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = PropertyList::parse(file.readAll());
    return parsed ? parsed->toMap() : QVariantMap{};
}

// A missing or mistyped key yields an empty list, and an element that is not a dictionary becomes
// an empty map instead of being dropped, so the result has as many entries as the list in the
// plist.
QList<QVariantMap> allDisksAndPartitions(const QVariantMap &list)
{
    QList<QVariantMap> entries;
    for (const QVariant &entry : list.value(QStringLiteral("AllDisksAndPartitions")).toList())
        entries.append(entry.toMap());
    return entries;
}

// Fixes the stored type as a 64-bit integer. A plain literal such as 10 would be held as an int,
// and the tests mean to vary the type of a figure only where they do so openly.
QVariant n(qint64 value) { return QVariant::fromValue<qint64>(value); }

QVariantMap partition(const QString &device, const QString &content, qint64 size, QVariantMap extra = {})
{
    QVariantMap p{{QStringLiteral("DeviceIdentifier"), device},
                  {QStringLiteral("Content"), content},
                  {QStringLiteral("Size"), n(size)}};
    // Merging comes last so that a key in extra replaces the default of the same name. The base
    // map has no mount point, volume name, UUID or in-use figure, so a partition is unmounted and
    // unnamed until a test adds these.
    p.insert(extra);
    return p;
}

// Unlike a partition, an APFS volume gets its in-use figure from the start, so it causes no
// free-space read. The disk UUID is left out, and a test that wants to filter the volume by a disk
// UUID passes it in extra.
QVariantMap apfsVolume(const QString &device, const QString &name, const QString &uuid, qint64 inUse,
                       QVariantMap extra = {})
{
    QVariantMap v{{QStringLiteral("DeviceIdentifier"), device},
                  {QStringLiteral("VolumeName"), name},
                  {QStringLiteral("VolumeUUID"), uuid},
                  {QStringLiteral("CapacityInUse"), n(inUse)},
                  {QStringLiteral("Size"), n(1000)}};
    v.insert(extra);
    return v;
}

// The default size of 1000 matters to tests that check disk-wide shares: 150 bytes in use on such
// a disk comes out as 0.15, whatever the sizes of its partitions.
QVariantMap wholeDisk(const QString &device, const QVariantList &partitions, qint64 size = 1000)
{
    return {{QStringLiteral("DeviceIdentifier"), device},
            {QStringLiteral("Content"), QStringLiteral("GUID_partition_scheme")},
            {QStringLiteral("Partitions"), partitions},
            {QStringLiteral("Size"), n(size)}};
}

// The physical stores tie the container to its disk: each store names a partition device, such as
// disk4s1, that belongs to a whole-disk entry. Such an entry does not count among the root disks;
// it is reached through its store.
QVariantMap container(const QString &device, const QStringList &stores, const QVariantList &volumes)
{
    QVariantList storeList;
    for (const QString &store : stores)
        storeList.append(QVariantMap{{QStringLiteral("DeviceIdentifier"), store}});
    return {{QStringLiteral("DeviceIdentifier"), device},
            {QStringLiteral("APFSPhysicalStores"), storeList},
            {QStringLiteral("APFSVolumes"), volumes},
            {QStringLiteral("Partitions"), QVariantList{}},
            {QStringLiteral("Size"), n(1000)}};
}

// Describes a disk as diskutil info would. The media name is built from the device, so disks made
// here differ in name and sort in a predictable order, and extra can replace any of these values,
// for instance to mark a RAID member.
QVariantMap externalInfo(const QString &device, const QString &bus = QStringLiteral("USB"), QVariantMap extra = {})
{
    QVariantMap info{{QStringLiteral("DeviceIdentifier"), device},
                     {QStringLiteral("Internal"), false},
                     {QStringLiteral("BusProtocol"), bus},
                     {QStringLiteral("MediaName"), device + QStringLiteral(" media")}};
    info.insert(extra);
    return info;
}

// Leaves out the ejectable and removable keys, since either one set to true would stop the disk
// from counting as internal.
QVariantMap internalInfo(const QString &device)
{
    return {{QStringLiteral("DeviceIdentifier"), device},
            {QStringLiteral("Internal"), true},
            {QStringLiteral("BusProtocol"), QStringLiteral("Apple Fabric")},
            {QStringLiteral("MediaName"), QStringLiteral("APPLE SSD")}};
}

/// Builds with both passes, as the inventory does, and records which mount
/// points were read.
struct Build {
    DiskListParser parser;
    // Answers to free-space reads, keyed by the exact mount point. Fill it before calling run; a
    // path that is asked for but not listed here is answered as failed.
    QHash<QString, Outcome> outcomes;
    // Stays empty when the first pass asked for nothing, which lets a test prove that no read was
    // needed.
    QStringList readMountPoints;

    Build()
    {
        // Shown by default so that a test can use internal disks, or give no disk information,
        // without its disks being filtered away. The test about hiding turns this off again.
        parser.showInternalDisks = true;
    }

    // Runs the first pass without outcomes, so the parser notes the mount points it has no figures
    // for, then answers exactly those paths and builds again from the same input. Both passes must
    // get the same arguments, or the answers would not match the volumes of the second build.
    DiskListParser::Result run(const QList<QVariantMap> &entries, const QHash<QString, QVariantMap> &info,
                               const QSet<QString> &unclassified = {}, const QHash<QString, FallbackKind> &kinds = {})
    {
        DiskListParser::UsagePass usage;
        auto result = parser.buildDisks(entries, info, unclassified, kinds, usage);
        // With nothing to read, the first result is already complete and a second pass would have
        // nothing to add.
        if (usage.pendingMountPoints.isEmpty())
            return result;
        readMountPoints = usage.pendingMountPoints;
        QHash<QString, Outcome> read;
        // Each requested path gets an answer, by default a failure. A forgotten outcome therefore
        // shows up as missing figures on that volume and not as a timeout.
        for (const QString &path : usage.pendingMountPoints)
            read.insert(path, outcomes.value(path, Outcome::failed()));
        // Setting the outcomes is what turns this into the second pass: while they are unset, a
        // lookup records the path as pending; once set, it returns the answer.
        usage.outcomes = read;
        return parser.buildDisks(entries, info, unclassified, kinds, usage);
    }
};

class DiskListParserTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so this scope begins before the test
    // body and ends after it, and is not carried from one test to the next.
    PlatformScope scope;
};

// Real captures ---------------------------------------------------------------

TEST_F(DiskListParserTest, CoreStorageCaptureListsWholeDiskFileSystemAndReadsFreeSpaceWhereDiskutilGivesNone)
{
    // The expected device layout comes from a real listing: disk0 is partitioned, disk1 carries
    // its file system directly on the whole disk, and disk2 is the USB disk. The size check also
    // catches a capture that failed to load.
    const auto entries = allDisksAndPartitions(loadCapture("diskutil-list-corestorage-internal-plus-usb-ntfs.plist"));
    ASSERT_EQ(entries.size(), 3);
    // None of the three entries is an APFS container with physical stores, so each one is a root
    // disk.
    const auto roots = DiskListParser::rootDisks(entries);
    ASSERT_EQ(roots.size(), 3);

    Build build;
    // Outcomes take the total first and the free bytes second. Used space is the difference, so
    // 999250984960 less 499250984960 gives the round 500000000000 expected below, and the NTFS
    // figures give 1000000000000 in the same way.
    build.outcomes.insert(QStringLiteral("/"), Outcome::usage(999250984960, 499250984960));
    build.outcomes.insert(QStringLiteral("/Volumes/HDD03"), Outcome::usage(2000398932992, 1000398932992));
    const auto result = build.run(entries, {{QStringLiteral("disk0"), internalInfo(QStringLiteral("disk0"))},
                                            {QStringLiteral("disk1"), internalInfo(QStringLiteral("disk1"))},
                                            {QStringLiteral("disk2"), externalInfo(QStringLiteral("disk2"))}});
    // Two paths are read although the list holds more volumes: disk0's partitions are not among
    // the reads.
    EXPECT_EQ(build.readMountPoints, (QStringList{QStringLiteral("/"), QStringLiteral("/Volumes/HDD03")}));
    ASSERT_EQ(result.disks.size(), 3);
    EXPECT_TRUE(result.unverifiedDiskIDs.isEmpty());
    EXPECT_FALSE(result.usageTimedOut);

    // The two internal disks come first, ordered by name, then the USB disk.
    EXPECT_EQ(result.disks[2].id, QStringLiteral("disk2"));
    EXPECT_EQ(result.disks[2].type, PhysicalDiskType::physical);
    EXPECT_EQ(result.disks[2].connectionType, QStringLiteral("USB"));

    // The volume has the device identifier of the disk itself, because a file system on the whole
    // disk is listed as that disk's volume.
    const Volume *root = findVolume(result.disks, QStringLiteral("disk1"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, QStringLiteral("Macintosh HD"));
    EXPECT_EQ(root->mountPoint, QStringLiteral("/"));
    EXPECT_EQ(root->fileSystemType, QStringLiteral("Apple_HFS"));
    EXPECT_EQ(root->usedBytes, 500000000000);

    const Volume *core = findVolume(result.disks, QStringLiteral("disk0s2"));
    ASSERT_TRUE(core);
    EXPECT_EQ(core->name, QStringLiteral("Apple_CoreStorage")) << "no VolumeName: the content names it";
    EXPECT_EQ(core->category, DriveCategory::user);
    const Volume *recovery = findVolume(result.disks, QStringLiteral("disk0s3"));
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->category, DriveCategory::system);

    const Volume *ntfs = findVolume(result.disks, QStringLiteral("disk2s1"));
    ASSERT_TRUE(ntfs);
    EXPECT_EQ(ntfs->usedBytes, 1000000000000);
    // Free space is the capacity less the used bytes. Since the canned total equals the one used
    // here, this line cannot tell which of the two totals was taken; the 120-byte stick test
    // further down does.
    EXPECT_EQ(ntfs->freeSpace, ByteCountFormatter::string(2000398932992 - 1000000000000));
    EXPECT_EQ(result.disks[2].usedSpace, ByteCountFormatter::string(1000000000000));
}

// The list holds physical disks alone, so the container that would show the main volumes is
// absent. The Apple_APFS partition must then vanish quietly: it is a store and not a volume, and
// listing it would offer the user something that cannot be mounted as such.
TEST_F(DiskListParserTest, AppleSiliconCaptureWithoutItsContainerListsOnlySystemPartitions)
{
    const auto entries =
        allDisksAndPartitions(loadCapture("diskutil-list-physical-applesilicon-vm-with-recovery.plist"));
    Build build;
    const auto result = build.run(entries, {{QStringLiteral("disk0"), internalInfo(QStringLiteral("disk0"))}});
    ASSERT_EQ(result.disks.size(), 1);
    const PhysicalDisk &disk = result.disks[0];
    EXPECT_TRUE(disk.containers.isEmpty()) << "the Apple_APFS partition's container is not in the list";
    ASSERT_EQ(disk.partitions.size(), 2);
    EXPECT_EQ(disk.partitions[0].fileSystemType, QStringLiteral("Apple_APFS_ISC"));
    EXPECT_EQ(disk.partitions[0].category, DriveCategory::system);
    EXPECT_EQ(disk.partitions[1].category, DriveCategory::system);
    // The name is the media name from the disk information, which is preferred to the names of the
    // partitions.
    EXPECT_EQ(disk.name, QStringLiteral("APPLE SSD"));
    EXPECT_EQ(disk.type, PhysicalDiskType::internalDisk);
}

// Works on captured disk information directly, without building any disks, because both functions
// are static and depend on nothing but the dictionary and the flag passed in.
TEST_F(DiskListParserTest, CapturedAnswersDecideInternalAndConnection)
{
    const QVariantMap sdReader = loadCapture("diskutil-info-disk3-builtin-sd-card-reader-usb.plist");
    // An empty map would also count as not internal, so without this check a missing capture would
    // let the next expectation pass for the wrong reason.
    ASSERT_FALSE(sdReader.isEmpty());
    EXPECT_FALSE(DiskListParser::isInternalDisk(sdReader)) << "internal but ejectable";
    const QVariantMap image = loadCapture("diskutil-info-disk7s1-disk-image-simulator-runtime.plist");
    EXPECT_FALSE(DiskListParser::isInternalDisk(image));
    // The second argument is the internal flag, false here in line with the check just above. The
    // text follows the bus protocol while the type needs the virtual marker, so the two can
    // disagree, as they do for this image.
    const auto connection = DiskListParser::connectionInfo(image, false);
    EXPECT_EQ(connection.text, QStringLiteral("Disk Image"));
    EXPECT_EQ(connection.type, PhysicalDiskType::physical) << "no \"VirtualOrPhysical\": not typed as an image";
}

// Containers and volumes ------------------------------------------------------

TEST_F(DiskListParserTest, ContainerIsListedOnceUnderTheFirstDiskWithAStoreAndSnapshotDevicesAreSkipped)
{
    // One container spans two disks through a store on each. Its volume list also has disk6s1s1,
    // which repeats the name and UUID of disk6s1 but claims 400 bytes, so a mix-up of the two
    // would show in the used bytes.
    const QList<QVariantMap> entries = {
        wholeDisk(QStringLiteral("disk4"), {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_APFS"), 500)}),
        wholeDisk(QStringLiteral("disk5"), {partition(QStringLiteral("disk5s1"), QStringLiteral("Apple_APFS"), 500)}),
        container(QStringLiteral("disk6"), {QStringLiteral("disk4s1"), QStringLiteral("disk5s1")},
                  {apfsVolume(QStringLiteral("disk6s1"), QStringLiteral("Data"), kParserU1, 100),
                   apfsVolume(QStringLiteral("disk6s1s1"), QStringLiteral("Data"), kParserU1, 400)}),
    };
    // Three entries give two roots, as the container is reached through its stores and is not a
    // disk in its own right.
    EXPECT_EQ(DiskListParser::rootDisks(entries).size(), 2);
    Build build;
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))},
                                            {QStringLiteral("disk5"), externalInfo(QStringLiteral("disk5"))}});
    ASSERT_EQ(result.disks.size(), 1) << "the second disk has nothing left to list";
    const PhysicalDisk &disk = result.disks[0];
    EXPECT_EQ(disk.id, QStringLiteral("disk4"));
    ASSERT_EQ(disk.containers.size(), 1);
    EXPECT_EQ(disk.containers[0].id, QStringLiteral("disk6"));
    ASSERT_EQ(disk.containers[0].volumes.size(), 1);
    EXPECT_EQ(disk.containers[0].volumes[0].deviceIdentifier, QStringLiteral("disk6s1"));
    EXPECT_EQ(disk.containers[0].hiddenUsedBytes, 0) << "a snapshot device is not counted";
    EXPECT_EQ(disk.containers[0].volumes[0].usedBytes, 100) << "one listed volume keeps its own figures";
}

// An ignored volume disappears from the list but still takes up space in the container it shares.
// With 200 bytes shown and 300 hidden out of 1000, the shown volume reports 500 used, 500 free and
// a share of 0.5, so the user does not see free space that is not there.
TEST_F(DiskListParserTest, IgnoredAPFSVolumeAddsItsUsageToTheContainersHiddenBytes)
{
    const QList<QVariantMap> entries = {
        wholeDisk(QStringLiteral("disk4"), {partition(QStringLiteral("disk4s2"), QStringLiteral("Apple_APFS"), 1000)}),
        container(QStringLiteral("disk5"), {QStringLiteral("disk4s2")},
                  {apfsVolume(QStringLiteral("disk5s1"), QStringLiteral("Data"), kParserU1, 200, {{QStringLiteral("DiskUUID"), kParserD1}}),
                   apfsVolume(QStringLiteral("disk5s2"), QStringLiteral("Hidden"), kParserU2, 300, {{QStringLiteral("DiskUUID"), kParserD2}})}),
    };
    Build build;
    // The key has to name both the disk UUID and the volume UUID; that is why the two volumes
    // above are given a disk UUID through extra.
    build.parser.filters.ignoredIDs = {kParserD2 + u'-' + kParserU2};
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    ASSERT_EQ(result.disks.size(), 1);
    // value(0) returns a copy, or a default container when the list is empty, so a failed build
    // ends in a failed expectation and not in an out-of-range access. Binding the copy to a const
    // reference keeps it alive to the end of the test.
    const APFSContainer &c = result.disks[0].containers.value(0);
    ASSERT_EQ(c.volumes.size(), 1);
    EXPECT_EQ(c.hiddenUsedBytes, 300);
    const Volume &data = c.volumes[0];
    EXPECT_EQ(data.usedBytes, 200) << "its own in-use figure stays";
    EXPECT_EQ(data.usedSpace, ByteCountFormatter::string(500)) << "container-wide: listed plus hidden";
    EXPECT_EQ(data.freeSpace, ByteCountFormatter::string(500));
    // The fallback of -1 lies outside the expected values, so a missing percentage fails the
    // comparison instead of passing as a number.
    EXPECT_DOUBLE_EQ(data.usagePercentage.value_or(-1), 0.5);
    EXPECT_EQ(result.disks[0].usedSpace, ByteCountFormatter::string(500));
}

// Three partitions cover the three ways a filter key is formed. A has both UUIDs and sits in the
// ignored and the protected set, B has just a disk UUID, which fills both halves of the key, and C
// has just a volume UUID, so NONE stands in for the disk half. A and B are ignored, which leaves
// C.
TEST_F(DiskListParserTest, IgnoreComesBeforeProtectionAndAPartitionWithoutUUIDIsIgnoredByItsDiskUUIDTwice)
{
    const QList<QVariantMap> entries = {wholeDisk(
        QStringLiteral("disk4"),
        {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 100,
                   {{QStringLiteral("VolumeUUID"), kParserU1}, {QStringLiteral("DiskUUID"), kParserD1}, {QStringLiteral("VolumeName"), QStringLiteral("A")}}),
         partition(QStringLiteral("disk4s2"), QStringLiteral("Apple_HFS"), 100,
                   {{QStringLiteral("DiskUUID"), kParserD2}, {QStringLiteral("VolumeName"), QStringLiteral("B")}}),
         partition(QStringLiteral("disk4s3"), QStringLiteral("Apple_HFS"), 100,
                   {{QStringLiteral("VolumeUUID"), kParserU3}, {QStringLiteral("VolumeName"), QStringLiteral("C")}})})};
    Build build;
    build.parser.filters.ignoredIDs = {kParserD1 + u'-' + kParserU1, kParserD2 + u'-' + kParserD2};
    build.parser.filters.protectedIDs = {kParserD1 + u'-' + kParserU1, QStringLiteral("NONE-") + kParserU3};
    build.parser.filters.lowSpaceMutedIDs = {QStringLiteral("NONE-") + kParserU3};
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    ASSERT_EQ(result.disks.size(), 1);
    ASSERT_EQ(result.disks[0].partitions.size(), 1);
    const Volume &c = result.disks[0].partitions[0];
    EXPECT_EQ(c.name, QStringLiteral("C"));
    EXPECT_TRUE(c.isProtected) << "no disk UUID: keyed under NONE";
    EXPECT_TRUE(c.isLowSpaceMuted);
}

// Both volumes match the filter key exactly, and a single one would be protected and muted.
// Because two devices carry that UUID, the key no longer says which one is meant, so neither gets
// the flag, neither has a composite id, and the ids are told apart by adding a hash sign and the
// device.
TEST_F(DiskListParserTest, SharedVolumeUUIDGivesDistinctIdsThatAreNeverProtectedOrMuted)
{
    const QList<QVariantMap> entries = {
        wholeDisk(QStringLiteral("disk4"), {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 100,
                                                      {{QStringLiteral("VolumeUUID"), kParserU1}, {QStringLiteral("DiskUUID"), kParserD1}})}),
        wholeDisk(QStringLiteral("disk5"), {partition(QStringLiteral("disk5s1"), QStringLiteral("Apple_HFS"), 100,
                                                      {{QStringLiteral("VolumeUUID"), kParserU1}, {QStringLiteral("DiskUUID"), kParserD1}})}),
    };
    Build build;
    build.parser.filters.protectedIDs = {kParserD1 + u'-' + kParserU1};
    build.parser.filters.lowSpaceMutedIDs = {kParserD1 + u'-' + kParserU1};
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))},
                                            {QStringLiteral("disk5"), externalInfo(QStringLiteral("disk5"))}});
    ASSERT_EQ(result.disks.size(), 2);
    QStringList ids;
    for (const PhysicalDisk &disk : result.disks) {
        // As value(0) yields a default volume for an empty list, a disk without partitions fails
        // at the duplicate check below.
        const Volume &v = disk.partitions.value(0);
        ids.append(v.id);
        EXPECT_TRUE(v.isDuplicateUUID);
        EXPECT_FALSE(v.isProtected);
        EXPECT_FALSE(v.isLowSpaceMuted);
        EXPECT_FALSE(v.compositeId().has_value());
    }
    // Sorting keeps the comparison about the ids themselves, so it does not depend on the order in
    // which the two disks are listed.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{kParserU1 + QStringLiteral("#disk4s1"), kParserU1 + QStringLiteral("#disk5s1")}));
}

// Each row puts a single volume through a full build. The label is added to the checks so that a
// failure tells which row it belongs to.
TEST_F(DiskListParserTest, VolumeNamesCategoriesAndMountState)
{
    struct Case {
        const char *label;
        QVariantMap dict;
        bool apfs;
        QString name;
        DriveCategory category;
        bool mounted;
        std::optional<QString> mountPoint;
    };
    // The one device identifier is shared by both kinds of row, so the lookup after the build is
    // the same for a partition and for an APFS volume.
    const QString dev = QStringLiteral("disk4s1");
    // The rows separate cases that look alike: a present but empty name is kept, while an absent
    // one or one of the wrong type falls back to the content. Likewise a mount point that is blank
    // or says not mounted means unmounted, whereas spaces around a real path are part of the path
    // and must survive. The name Preboot marks a system volume in APFS but not on a plain
    // partition.
    const std::vector<Case> cases = {
        {"empty name stays empty", partition(dev, QStringLiteral("Apple_HFS"), 10, {{QStringLiteral("VolumeName"), QString()}}),
         false, QString(), DriveCategory::user, false, std::nullopt},
        {"EFI is named by its content", partition(dev, QStringLiteral("EFI"), 10), false, QStringLiteral("EFI"),
         DriveCategory::system, false, std::nullopt},
        {"mistyped name counts as missing",
         partition(dev, QStringLiteral("Apple_HFS"), 10, {{QStringLiteral("VolumeName"), 42}}), false,
         QStringLiteral("Apple_HFS"), DriveCategory::user, false, std::nullopt},
        {"Not Mounted in any case", partition(dev, QStringLiteral("Apple_HFS"), 10, {{QStringLiteral("MountPoint"), QStringLiteral("not MOUNTED")}}),
         false, QStringLiteral("Apple_HFS"), DriveCategory::user, false, std::nullopt},
        {"white space only", partition(dev, QStringLiteral("Apple_HFS"), 10, {{QStringLiteral("MountPoint"), QStringLiteral(" \n\t")}}),
         false, QStringLiteral("Apple_HFS"), DriveCategory::user, false, std::nullopt},
        {"spaces around a mount point stay",
         partition(dev, QStringLiteral("Apple_HFS"), 10, {{QStringLiteral("MountPoint"), QStringLiteral(" /Volumes/X ")}}), false,
         QStringLiteral("Apple_HFS"), DriveCategory::user, true, QStringLiteral(" /Volumes/X ")},
        {"APFS Preboot by name", apfsVolume(dev, QStringLiteral("Preboot"), kParserU1, 1), true, QStringLiteral("Preboot"),
         DriveCategory::system, false, std::nullopt},
        {"APFS OSInternal", apfsVolume(dev, QStringLiteral("Thing"), kParserU1, 1, {{QStringLiteral("OSInternal"), true}}), true,
         QStringLiteral("Thing"), DriveCategory::system, false, std::nullopt},
        {"Preboot name on a partition is a user volume",
         partition(dev, QStringLiteral("Apple_HFS"), 10, {{QStringLiteral("VolumeName"), QStringLiteral("Preboot")}}), false,
         QStringLiteral("Preboot"), DriveCategory::user, false, std::nullopt},
    };
    for (const Case &c : cases) {
        QList<QVariantMap> entries;
        // For an APFS row the container takes the name disk4 and its store moves to disk3, so that
        // disk4s1 is still the volume under test. A partition row places disk4s1 directly on
        // disk4.
        if (c.apfs) {
            entries = {wholeDisk(QStringLiteral("disk3"), {partition(QStringLiteral("disk3s1"), QStringLiteral("Apple_APFS"), 10)}),
                       container(QStringLiteral("disk4"), {QStringLiteral("disk3s1")}, {c.dict})};
        } else {
            entries = {wholeDisk(QStringLiteral("disk4"), {c.dict})};
        }
        Build build;
        // The key includes the surrounding spaces, since answers are matched by the exact path. It
        // concerns the one mounted row, and is unused in the others.
        build.outcomes.insert(QStringLiteral(" /Volumes/X "), Outcome::usage(10, 5));
        // No disk information is passed, so name, category and mount state can come from nothing
        // but the list entry.
        const auto result = build.run(entries, {});
        const Volume *v = findVolume(result.disks, dev);
        ASSERT_TRUE(v) << c.label;
        EXPECT_EQ(v->name, c.name) << c.label;
        EXPECT_EQ(v->category, c.category) << c.label;
        EXPECT_EQ(v->isMounted, c.mounted) << c.label;
        EXPECT_EQ(v->mountPoint, c.mountPoint) << c.label;
    }
}

// Read-only state, Time Machine use and the mounted file system type are not in the list; they are
// set on the parser and matched to a volume by mount point. The second partition has no mount
// point, so these facts cannot reach it, and its Time Machine flag has to come from its name.
TEST_F(DiskListParserTest, MountedVolumeFlagsComeFromTheMountTableFacts)
{
    const QList<QVariantMap> entries = {wholeDisk(
        QStringLiteral("disk4"),
        {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 100,
                   {{QStringLiteral("MountPoint"), QStringLiteral("/Volumes/Backup")}, {QStringLiteral("CapacityInUse"), n(10)}}),
         partition(QStringLiteral("disk4s2"), QStringLiteral("Apple_HFS"), 100,
                   {{QStringLiteral("VolumeName"), QStringLiteral("Backups.backupdb")}})})};
    Build build;
    build.parser.readOnlyMountPoints = {QStringLiteral("/Volumes/Backup")};
    build.parser.timeMachineMountPoints = {QStringLiteral("/Volumes/Backup")};
    build.parser.mountedFileSystemTypes = {{QStringLiteral("/Volumes/Backup"), QStringLiteral("hfs")}};
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    const Volume *backup = findVolume(result.disks, QStringLiteral("disk4s1"));
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->isReadOnly);
    EXPECT_TRUE(backup->isTimeMachine);
    EXPECT_EQ(backup->mountedFileSystemType, QStringLiteral("hfs"));
    const Volume *db = findVolume(result.disks, QStringLiteral("disk4s2"));
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->isTimeMachine) << "recognised by its name while unmounted";
    EXPECT_FALSE(db->mountedFileSystemType.has_value());
    EXPECT_TRUE(build.readMountPoints.isEmpty()) << "\"CapacityInUse\" given: nothing to read";
}

// Sizes and free space --------------------------------------------------------

TEST_F(DiskListParserTest, FreeSpaceReadFillsAVolumeWithoutCapacityInUse)
{
    // Runs the two passes by hand instead of through the harness, because the state between them
    // is under test: the path must be pending and the volume must have a capacity but no used or
    // free figure.
    const QList<QVariantMap> entries = {wholeDisk(
        QStringLiteral("disk4"), {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 120,
                                            {{QStringLiteral("MountPoint"), QStringLiteral("/Volumes/Stick")}})}, 120)};
    const QHash<QString, QVariantMap> info = {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}};

    // Internal disks are not switched on here, and need not be, as the disk's information marks it
    // as external.
    DiskListParser parser;
    DiskListParser::UsagePass usage;
    const auto first = parser.buildDisks(entries, info, {}, {}, usage);
    EXPECT_EQ(usage.pendingMountPoints, QStringList{QStringLiteral("/Volumes/Stick")});
    const Volume *firstVolume = findVolume(first.disks, QStringLiteral("disk4s1"));
    ASSERT_TRUE(firstVolume);
    EXPECT_EQ(firstVolume->totalSize, ByteCountFormatter::string(120));
    EXPECT_FALSE(firstVolume->usedBytes.has_value());
    EXPECT_FALSE(firstVolume->freeSpace.has_value());

    // The read reports 100 bytes in total, on purpose different from the 120 in the list. Used
    // space is 100 less 40, or 60, and free space is 120 less 60, again 60; had the reported total
    // been used, free space would be 40 and the share 0.6.
    usage.outcomes = QHash<QString, Outcome>{{QStringLiteral("/Volumes/Stick"), Outcome::usage(100, 40)}};
    const auto second = parser.buildDisks(entries, info, {}, {}, usage);
    const Volume *v = findVolume(second.disks, QStringLiteral("disk4s1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->usedBytes, 60);
    EXPECT_EQ(v->freeSpace, ByteCountFormatter::string(60)) << "the capacity stays diskutil's 120 bytes";
    EXPECT_EQ(v->totalBytes, 120);
    EXPECT_DOUBLE_EQ(v->usagePercentage.value_or(-1), 0.5);
    EXPECT_FALSE(second.usageTimedOut);
}

// One partition hangs while the other has a known 20 bytes in use. Adding up just the known part
// would make the 240-byte disk look almost empty, so the disk passes on the error and gives no
// total, used or share figure at all.
TEST_F(DiskListParserTest, TimedOutReadMarksVolumeAndDiskAndReportsTheTimeOut)
{
    // Log entries are kept outside the test, so old ones are cleared first; otherwise the search
    // below could find a message left by an earlier test.
    Log::clearEntries();
    const QList<QVariantMap> entries = {wholeDisk(
        QStringLiteral("disk4"),
        {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 120,
                   {{QStringLiteral("MountPoint"), QStringLiteral("/Volumes/Hung")}, {QStringLiteral("VolumeName"), QStringLiteral("Hung")}}),
         partition(QStringLiteral("disk4s2"), QStringLiteral("Apple_HFS"), 120, {{QStringLiteral("CapacityInUse"), n(20)}})},
        240)};
    Build build;
    build.outcomes.insert(QStringLiteral("/Volumes/Hung"), Outcome::timedOut());
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    EXPECT_TRUE(result.usageTimedOut);
    ASSERT_EQ(result.disks.size(), 1);
    const PhysicalDisk &disk = result.disks[0];
    EXPECT_EQ(disk.partitions[0].storageError, QStringLiteral("Could not read storage details."));
    EXPECT_FALSE(disk.partitions[0].usedBytes.has_value());
    EXPECT_EQ(disk.storageError, QStringLiteral("Could not read storage details."));
    EXPECT_FALSE(disk.totalSize.has_value());
    EXPECT_FALSE(disk.usedSpace.has_value());
    EXPECT_FALSE(disk.usagePercentage.has_value());
    bool logged = false;
    // Looks through all entries since others may be logged too. The expected text has a
    // placeholder where the path would be, which pins down that mount points do not appear in the
    // message.
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message == QStringLiteral("Could not read file system usage for <private> (failed or timed out).");
    EXPECT_TRUE(logged);
}

TEST_F(DiskListParserTest, SecondPassWithoutAnOutcomeCountsAsFailedNotTimedOut)
{
    // A second pass from its start: outcomes present, none for this path.
    // Built with them rather than assigned them: into a pass it can see is
    // fresh, GCC's sanitizer build warns that the assignment may read an
    // uninitialised map.
    DiskListParser::UsagePass usage{.outcomes = QHash<QString, Outcome>{}};
    // A path without an answer is a plain failure and leaves the timeout flag alone. The flag is
    // set by looking up an outcome that timed out, and not by such an outcome merely being in the
    // map, which is why it turns true after the lookup of the second path.
    EXPECT_EQ(usage.outcome(QStringLiteral("/Volumes/X")), Outcome::failed());
    EXPECT_FALSE(usage.timedOut);
    usage.outcomes->insert(QStringLiteral("/Volumes/Y"), Outcome::timedOut());
    EXPECT_EQ(usage.outcome(QStringLiteral("/Volumes/Y")), Outcome::timedOut());
    EXPECT_TRUE(usage.timedOut);

    DiskListParser::UsagePass first;
    // Without outcomes a lookup gives no value, and its side effect is to note the path. Asking
    // for /a twice still leaves it once in the pending list, so volumes that share a mount point
    // cause one read.
    EXPECT_FALSE(first.outcome(QStringLiteral("/a")).has_value());
    first.outcome(QStringLiteral("/b"));
    first.outcome(QStringLiteral("/a"));
    EXPECT_EQ(first.pendingMountPoints, (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}

// In-use figures can exceed the stated size. Here 150 of 100 bytes gives zero free space, not
// minus 50, while the share is left at 1.5 so the excess stays visible.
TEST_F(DiskListParserTest, InUseAboveSizeGivesZeroFreeAndUsageAboveOne)
{
    const QList<QVariantMap> entries = {wholeDisk(
        QStringLiteral("disk4"), {partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 100,
                                            {{QStringLiteral("CapacityInUse"), n(150)}})})};
    Build build;
    const auto result = build.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    const Volume *v = findVolume(result.disks, QStringLiteral("disk4s1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->freeSpace, ByteCountFormatter::string(0));
    EXPECT_DOUBLE_EQ(v->usagePercentage.value_or(0), 1.5);
    EXPECT_DOUBLE_EQ(result.disks[0].usagePercentage.value_or(0), 0.15) << "disk share of its 1000 bytes";
}

// Figures at the ends of the integer range overflowed signed sums: a negative
// count reads as none and sums stop at the largest count.
TEST_F(DiskListParserTest, ExtremeFiguresAreClampedNeverOverflowed)
{
    // The opening and parsing are asserted separately here, because an empty listing would
    // otherwise surface as missing volumes with no hint of the cause.
    QFile file(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/hostile/overflow-listing.bplist"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto parsed = PropertyList::parse(file.readAll());
    ASSERT_TRUE(parsed.has_value());
    Build build;
    const auto result = build.run(allDisksAndPartitions(parsed->toMap()),
                                  {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    const Volume *a = findVolume(result.disks, QStringLiteral("disk4s1"));
    const Volume *b = findVolume(result.disks, QStringLiteral("disk4s2"));
    ASSERT_TRUE(a && b);
    // A negative in-use count is taken as zero, which leaves the volume's single byte free.
    EXPECT_EQ(a->usedBytes, 0);
    EXPECT_EQ(a->freeSpace, ByteCountFormatter::string(1));
    EXPECT_DOUBLE_EQ(a->usagePercentage.value_or(-1), 0.0);
    EXPECT_EQ(b->usedBytes, std::numeric_limits<qint64>::max());
    EXPECT_EQ(b->freeSpace, ByteCountFormatter::string(0));
    ASSERT_EQ(result.disks.size(), 1);
    EXPECT_EQ(result.disks[0].freeSpace, ByteCountFormatter::string(0));
    EXPECT_DOUBLE_EQ(result.disks[0].usagePercentage.value_or(0), 1.0);

    // An APFS container whose hidden and shown volumes sum past the range.
    const qint64 top = std::numeric_limits<qint64>::max();
    // Both volumes claim the largest 64-bit count, and one of them is ignored below. A wrapping
    // sum of the two would be -2, which would then read as almost nothing in use.
    const QList<QVariantMap> entries = {
        wholeDisk(QStringLiteral("disk4"), {partition(QStringLiteral("disk4s2"), QStringLiteral("Apple_APFS"), 1000)}),
        container(QStringLiteral("disk5"), {QStringLiteral("disk4s2")},
                  {apfsVolume(QStringLiteral("disk5s1"), QStringLiteral("Data"), kParserU1, top),
                   apfsVolume(QStringLiteral("disk5s2"), QStringLiteral("Hidden"), kParserU2, top,
                              {{QStringLiteral("DiskUUID"), kParserD2}})})};
    Build apfs;
    apfs.parser.filters.ignoredIDs = {kParserD2 + u'-' + kParserU2};
    // This variable takes the name of the helper function and hides it from here on, so entries
    // that need the helper have to be built above this line.
    const auto container = apfs.run(entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
    const Volume *data = findVolume(container.disks, QStringLiteral("disk5s1"));
    ASSERT_TRUE(data);
    EXPECT_EQ(container.disks.value(0).containers.value(0).hiddenUsedBytes, top);
    EXPECT_EQ(data->freeSpace, ByteCountFormatter::string(0));
    EXPECT_EQ(data->usedSpace, ByteCountFormatter::string(top));
    // The share stops at one even though the used figure is far above the container's 1000 bytes.
    // This differs from the single partition in the test before, whose share is allowed to reach
    // 1.5.
    EXPECT_DOUBLE_EQ(data->usagePercentage.value_or(0), 1.0);
}

// Covers a size that is absent, zero, or text instead of a number. The 5 bytes in use are valid on
// their own but mean nothing without a capacity, so they are dropped as well. No error is set,
// since nothing was read and nothing failed.
TEST_F(DiskListParserTest, MissingOrNonPositiveSizeLeavesNoFigures)
{
    for (const QVariant &size : {QVariant(), QVariant(n(0)), QVariant(QStringLiteral("100"))}) {
        QVariantMap p = partition(QStringLiteral("disk4s1"), QStringLiteral("Apple_HFS"), 1,
                                  {{QStringLiteral("CapacityInUse"), n(5)}});
        // The helper always writes a size, so the absent case has to remove the key; inserting an
        // invalid value would leave the key present and test something else.
        if (size.isValid())
            p.insert(QStringLiteral("Size"), size);
        else
            p.remove(QStringLiteral("Size"));
        Build build;
        const auto result = build.run({wholeDisk(QStringLiteral("disk4"), {p})},
                                      {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))}});
        const Volume *v = findVolume(result.disks, QStringLiteral("disk4s1"));
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->totalSize.has_value());
        EXPECT_FALSE(v->usedBytes.has_value());
        EXPECT_FALSE(v->storageError.has_value());
    }
}

// Disks -----------------------------------------------------------------------

TEST_F(DiskListParserTest, InternalTestAndConnectionTable)
{
    struct Case {
        const char *label;
        QVariantMap info;
        bool internal;
        QString connection;
        PhysicalDiskType type;
    };
    // The rows show which facts win. Ejectable, removable or an SD bus overrules the internal
    // flag, and the flag must be a real boolean, so the text Yes does not count. Internal in turn
    // beats virtual for the type, and a RAID set is physical even though it is virtual. A missing
    // bus protocol gives Unknown.
    const std::vector<Case> cases = {
        {"internal", internalInfo(QStringLiteral("d")), true, QStringLiteral("Apple Fabric"), PhysicalDiskType::internalDisk},
        {"internal but ejectable",
         QVariantMap{{QStringLiteral("Internal"), true}, {QStringLiteral("Ejectable"), true}, {QStringLiteral("BusProtocol"), QStringLiteral("PCI")}},
         false, QStringLiteral("PCI"), PhysicalDiskType::physical},
        {"internal but removable", QVariantMap{{QStringLiteral("Internal"), true}, {QStringLiteral("RemovableMedia"), true}},
         false, QStringLiteral("Unknown"), PhysicalDiskType::physical},
        {"internal SD card",
         QVariantMap{{QStringLiteral("Internal"), true}, {QStringLiteral("BusProtocol"), QStringLiteral("Secure Digital")}}, false,
         QStringLiteral("Secure Digital"), PhysicalDiskType::physical},
        {"internal SD short", QVariantMap{{QStringLiteral("Internal"), true}, {QStringLiteral("BusProtocol"), QStringLiteral("SD")}},
         false, QStringLiteral("SD"), PhysicalDiskType::physical},
        {"internal as text", QVariantMap{{QStringLiteral("Internal"), QStringLiteral("Yes")}}, false,
         QStringLiteral("Unknown"), PhysicalDiskType::physical},
        {"virtual", QVariantMap{{QStringLiteral("Internal"), false}, {QStringLiteral("VirtualOrPhysical"), QStringLiteral("Virtual")},
                                {QStringLiteral("BusProtocol"), QStringLiteral("Disk Image")}},
         false, QStringLiteral("Disk Image"), PhysicalDiskType::diskImage},
        {"virtual RAID set", QVariantMap{{QStringLiteral("Internal"), false}, {QStringLiteral("VirtualOrPhysical"), QStringLiteral("Virtual")},
                                         {QStringLiteral("RAIDMaster"), true}},
         false, QStringLiteral("Apple RAID"), PhysicalDiskType::physical},
        {"virtual internal", QVariantMap{{QStringLiteral("Internal"), true}, {QStringLiteral("VirtualOrPhysical"), QStringLiteral("Virtual")}},
         true, QStringLiteral("Unknown"), PhysicalDiskType::internalDisk},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DiskListParser::isInternalDisk(c.info), c.internal) << c.label;
        // Passes the expected flag and not the computed one, so a mistake in the internal test
        // does not also change the connection results of the same row.
        const auto connection = DiskListParser::connectionInfo(c.info, c.internal);
        EXPECT_EQ(connection.text, c.connection) << c.label;
        EXPECT_EQ(connection.type, c.type) << c.label;
    }
    EXPECT_EQ(DiskListParser::fallbackConnectionInfo(FallbackKind::external),
              (DiskListParser::Connection{QStringLiteral("Unknown"), PhysicalDiskType::physical}));
    EXPECT_EQ(DiskListParser::fallbackConnectionInfo(FallbackKind::diskImage),
              (DiskListParser::Connection{QStringLiteral("Disk Image"), PhysicalDiskType::diskImage}));
    // An unknown kind is typed as internal, which is what places such a disk first in the list in
    // the test that follows.
    EXPECT_EQ(DiskListParser::fallbackConnectionInfo(FallbackKind::unknown).type, PhysicalDiskType::internalDisk);
}

// Four disks have no information and differ in what else is known: three have a fallback kind and
// disk4 has none. A disk known to be internal, by its information or by its fallback kind, is
// hidden. One that cannot be placed is shown and reported as unverified, so a user's disk does not
// vanish because a query failed.
TEST_F(DiskListParserTest, HiddenInternalDisksAndUnverifiedDisksWithoutInformation)
{
    // The mount point contains the disk id, so the list of paths read tells which disks were
    // looked at. No in-use figure is given, which makes each volume that is built ask for a read.
    auto disk = [](const QString &id) {
        return wholeDisk(id, {partition(id + QStringLiteral("s1"), QStringLiteral("Apple_HFS"), 10,
                                        {{QStringLiteral("MountPoint"), QStringLiteral("/Volumes/") + id},
                                         {QStringLiteral("VolumeName"), id + QStringLiteral(" volume")}})});
    };
    const QList<QVariantMap> entries = {disk(QStringLiteral("disk0")), disk(QStringLiteral("disk4")), disk(QStringLiteral("disk5")),
                                        disk(QStringLiteral("disk6")), disk(QStringLiteral("disk7"))};
    Build build;
    build.parser.showInternalDisks = false;
    // No outcomes are set, so the reads count as failed. That does not disturb the test, which
    // looks at the identity of the disks and at which paths were asked for.
    const auto result = build.run(entries, {{QStringLiteral("disk0"), internalInfo(QStringLiteral("disk0"))}},
                                  {QStringLiteral("disk4"), QStringLiteral("disk5"), QStringLiteral("disk6"), QStringLiteral("disk7")},
                                  {{QStringLiteral("disk5"), FallbackKind::internalDisk}, {QStringLiteral("disk6"), FallbackKind::diskImage},
                                   {QStringLiteral("disk7"), FallbackKind::external}});
    QStringList ids;
    // Kept in result order, without sorting, because the expected list also checks the order by
    // type: internal, then physical, then disk image.
    for (const PhysicalDisk &d : result.disks)
        ids.append(d.id);
    // disk0 and disk5 are built in and hidden; the unknown disk4 is shown typed as internal.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("disk4"), QStringLiteral("disk7"), QStringLiteral("disk6")}));
    EXPECT_EQ(result.unverifiedDiskIDs, QSet<QString>{QStringLiteral("disk4")});
    EXPECT_EQ(result.disks[0].type, PhysicalDiskType::internalDisk);
    EXPECT_EQ(result.disks[0].connectionType, QStringLiteral("Unknown"));
    EXPECT_EQ(result.disks[0].name, QStringLiteral("disk4 volume")) << "named after its first volume";
    EXPECT_EQ(result.disks[2].connectionType, QStringLiteral("Disk Image"));
    EXPECT_FALSE(build.readMountPoints.contains(QStringLiteral("/Volumes/disk0"))) << "hidden disks read nothing";
    EXPECT_FALSE(build.readMountPoints.contains(QStringLiteral("/Volumes/disk5")));
}

// Type comes before name: the internal disk leads despite being called Zed, and the image comes
// last despite starting with A. Among the external disks capitals sort before small letters, so
// the order is Archive, Zebra, backup, where a sort that ignores case would put backup second.
TEST_F(DiskListParserTest, DisksAreOrderedByTypeThenByNameInCodePointOrder)
{
    auto disk = [](const QString &id) {
        return wholeDisk(id, {partition(id + QStringLiteral("s1"), QStringLiteral("Apple_HFS"), 10)});
    };
    const QList<QVariantMap> entries = {disk(QStringLiteral("disk2")), disk(QStringLiteral("disk3")), disk(QStringLiteral("disk4")),
                                        disk(QStringLiteral("disk5")), disk(QStringLiteral("disk6"))};
    // Takes the map by value, so the change stays in the copy. The insert replaces the media name
    // that the information helpers have already set.
    auto named = [](QVariantMap info, const QString &name) {
        info.insert(QStringLiteral("MediaName"), name);
        return info;
    };
    const QVariantMap image{{QStringLiteral("Internal"), false}, {QStringLiteral("VirtualOrPhysical"), QStringLiteral("Virtual")},
                            {QStringLiteral("MediaName"), QStringLiteral("A image")}};
    Build build;
    const auto result = build.run(
        entries, {{QStringLiteral("disk2"), image},
                  {QStringLiteral("disk3"), named(externalInfo(QStringLiteral("disk3")), QStringLiteral("backup"))},
                  {QStringLiteral("disk4"), named(externalInfo(QStringLiteral("disk4")), QStringLiteral("Archive"))},
                  {QStringLiteral("disk5"), named(internalInfo(QStringLiteral("disk5")), QStringLiteral("Zed"))},
                  {QStringLiteral("disk6"), named(externalInfo(QStringLiteral("disk6")), QStringLiteral("Zebra"))}});
    QStringList ids;
    for (const PhysicalDisk &d : result.disks)
        ids.append(d.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("disk5"), QStringLiteral("disk4"), QStringLiteral("disk6"),
                                QStringLiteral("disk3"), QStringLiteral("disk2")}));
}

// Members are recognised in two ways, and each has its own disk: disk4 by the content of its
// partition, with nothing about RAID in its information, and disk5 by the member flag, although
// its partition looks ordinary. Listing them would show the same storage again beside the set.
TEST_F(DiskListParserTest, RAIDMembersAreNotListedButTheSetIs)
{
    const QList<QVariantMap> entries = {
        wholeDisk(QStringLiteral("disk4"), {partition(QStringLiteral("disk4s2"), QStringLiteral("Apple_RAID"), 500)}),
        wholeDisk(QStringLiteral("disk5"), {partition(QStringLiteral("disk5s2"), QStringLiteral("Apple_HFS"), 500)}),
        QVariantMap{{QStringLiteral("DeviceIdentifier"), QStringLiteral("disk6")},
                    {QStringLiteral("VolumeName"), QStringLiteral("Mirror")},
                    {QStringLiteral("MountPoint"), QStringLiteral("/Volumes/Mirror")},
                    {QStringLiteral("Content"), QStringLiteral("Apple_HFS")},
                    {QStringLiteral("CapacityInUse"), n(10)},
                    {QStringLiteral("Size"), n(500)}},
    };
    Build build;
    const auto result = build.run(
        entries, {{QStringLiteral("disk4"), externalInfo(QStringLiteral("disk4"))},
                  {QStringLiteral("disk5"), externalInfo(QStringLiteral("disk5"), QStringLiteral("USB"), {{QStringLiteral("RAIDMember"), true}})},
                  {QStringLiteral("disk6"), externalInfo(QStringLiteral("disk6"), QStringLiteral("USB"), {{QStringLiteral("RAIDMaster"), true}})}});
    ASSERT_EQ(result.disks.size(), 1);
    const PhysicalDisk &set = result.disks[0];
    EXPECT_EQ(set.id, QStringLiteral("disk6"));
    EXPECT_TRUE(set.isRAIDSet);
    // The information names USB as the bus, but for a RAID set that is replaced by a fixed text.
    EXPECT_EQ(set.connectionType, QStringLiteral("Apple RAID"));
    ASSERT_EQ(set.partitions.size(), 1) << "the file system lies on the whole disk";
    EXPECT_EQ(set.partitions[0].name, QStringLiteral("Mirror"));
}

// Each entry is broken in its own way. The first has a partition list without dictionaries and
// falls back to the file system on the whole disk, the second has a number for an identifier, and
// the third has a partition with no identifier, which leaves nothing to list. Just the first
// yields a disk.
TEST_F(DiskListParserTest, MistypedListsCountAsMissingAndBuildingNeverFails)
{
    QVariantMap bad = wholeDisk(QStringLiteral("disk4"), {});
    bad.insert(QStringLiteral("Partitions"), QVariantList{QStringLiteral("not a dictionary")});
    bad.insert(QStringLiteral("VolumeName"), QStringLiteral("Whole"));
    const QList<QVariantMap> entries = {
        bad,
        QVariantMap{{QStringLiteral("DeviceIdentifier"), 7}},
        wholeDisk(QStringLiteral("disk5"), {QVariantMap{{QStringLiteral("Content"), QStringLiteral("Apple_HFS")}}}),
    };
    Build build;
    // Internal is given as the number 1 and not as a boolean. The information also has no SMART
    // entry, which must come out as unknown and not as a good or bad state.
    const auto result = build.run(entries, {{QStringLiteral("disk4"), QVariantMap{{QStringLiteral("Internal"), 1}}}});
    ASSERT_EQ(result.disks.size(), 1);
    EXPECT_EQ(result.disks[0].id, QStringLiteral("disk4"));
    EXPECT_EQ(result.disks[0].partitions.value(0).name, QStringLiteral("Whole"));
    EXPECT_EQ(result.disks[0].smartStatus, SMARTStatus::unknown);
}

// The middle snapshot has no UUID and is left out without affecting the ones around it, which keep
// their order. The expected values list the UUID first and the name second, the reverse of the
// order in the input.
TEST_F(DiskListParserTest, SnapshotsAreReadWhenBothNameAndUUIDAreText)
{
    const QVariantList snapshots = {
        QVariantMap{{QStringLiteral("SnapshotName"), QStringLiteral("one")}, {QStringLiteral("SnapshotUUID"), kParserU2}},
        QVariantMap{{QStringLiteral("SnapshotName"), QStringLiteral("two")}},
        QVariantMap{{QStringLiteral("SnapshotName"), QStringLiteral("three")}, {QStringLiteral("SnapshotUUID"), kParserU3}},
    };
    const QList<QVariantMap> entries = {
        wholeDisk(QStringLiteral("disk3"), {partition(QStringLiteral("disk3s1"), QStringLiteral("Apple_APFS"), 10)}),
        container(QStringLiteral("disk4"), {QStringLiteral("disk3s1")},
                  {apfsVolume(QStringLiteral("disk4s1"), QStringLiteral("Mac"), kParserU1, 5, {{QStringLiteral("MountedSnapshots"), snapshots}})})};
    Build build;
    const auto result = build.run(entries, {});
    const Volume *v = findVolume(result.disks, QStringLiteral("disk4s1"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->snapshots, (QList<APFSSnapshot>{{kParserU2, QStringLiteral("one")}, {kParserU3, QStringLiteral("three")}}));
}

} // namespace
