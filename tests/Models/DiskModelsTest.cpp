/*
 * Checks the disk model values: the keys that identify a volume, the interpretation of diskutil
 * entries, the order in which a disk lists its volumes, and equality with hashing. The rules are
 * mostly written as tables of input and expected result that one loop runs through, so a new case
 * is a new row. A captured property list then sends realistic data through the same functions, and
 * the last tests change copies of a value one field at a time.
 */
#include "Models/DiskModels.h"

#include "Utilities/PropertyList.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace larkspire;

namespace {

// Written in upper case, so that tests can derive a lower-case form and check how letter case is
// treated.
const QString kU1 = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
const QString kU2 = QStringLiteral("0B6C1D2E-3F40-4152-8364-758697A8B9CA");
const QString kDisk = QStringLiteral("A1B2C3D4-E5F6-4789-9ABC-DEF012345678");

// Turns an optional text into something a failed expectation can print. The quotes keep an empty
// text apart from an absent one, so comparing two shown values also compares presence.
std::string show(const std::optional<QString> &value)
{
    return value ? "\"" + value->toStdString() + "\"" : std::string("<none>");
}

// Fills only the fields that matter for identity; the rest keep their defaults.
Volume volume(const QString &id, const QString &device, std::optional<QString> diskUUID = std::nullopt,
              bool duplicate = false)
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = device;
    v.diskUUID = std::move(diskUUID);
    v.isDuplicateUUID = duplicate;
    return v;
}

// Uses non-fatal expectations because the fatal ones cannot be used in a function that returns a
// value. On failure the caller gets an empty map and has to check for that itself.
QVariantMap loadCapture(const char *name)
{
    QFile file(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const std::optional<QVariant> root = PropertyList::parse(file.readAll());
    EXPECT_TRUE(root.has_value()) << name;
    return root ? root->toMap() : QVariantMap();
}

} // namespace

TEST(VolumeIdentity, StableUUIDCompositeAndIgnoreKeys)
{
    // Shows that keys keep the letter case of the volume's id.
    const QString lowerU1 = kU1.toLower();
    // The form an id takes when several volumes share a UUID: the UUID, a "#" and the device
    // identifier.
    const QString dupId = kU1 + QStringLiteral("#disk4s2");
    struct Case {
        const char *what;
        Volume volume;
        std::optional<QString> stable;
        std::optional<QString> composite;
        std::optional<QString> ignore;
    };
    // The stable UUID is the id itself, provided it is UUID text and differs from the device
    // identifier. The composite key puts the disk UUID, or NONE, in front of it and is withheld
    // from volumes flagged as duplicates. The ignore key has the same form but is still given for
    // duplicates. Without a stable UUID it repeats the disk UUID on both sides, and then the disk
    // UUID must be plain UUID text: braces rule it out.
    const Case cases[] = {
        {"id is the device identifier, disk UUID present", volume("disk4s1", "disk4s1", kDisk), {}, {},
         kDisk + "-" + kDisk},
        {"id is the device identifier, braced disk UUID", volume("disk4s1", "disk4s1", "{" + kDisk + "}"), {}, {},
         {}},
        {"id is the device identifier, no disk UUID", volume("disk4s1", "disk4s1"), {}, {}, {}},
        {"duplicate UUID form", volume(dupId, "disk4s2", kDisk, true), {}, {}, kDisk + "-" + kDisk},
        {"UUID id without disk UUID, case kept", volume(lowerU1, "disk4s1"), lowerU1, "NONE-" + lowerU1,
         "NONE-" + lowerU1},
        {"UUID id with disk UUID", volume(kU1, "disk4s1", kDisk), kU1, kDisk + "-" + kU1, kDisk + "-" + kU1},
        {"UUID id flagged duplicate: no list key, still ignorable", volume(kU1, "disk4s1", kDisk, true), kU1, {},
         kDisk + "-" + kU1},
        {"disk UUID that is no UUID text is used as is", volume(kU1, "disk4s1", "not-a-uuid"), kU1,
         "not-a-uuid-" + kU1, "not-a-uuid-" + kU1},
        {"name-like id is no UUID", volume("Macintosh HD", "disk4s1", kDisk), {}, {}, kDisk + "-" + kDisk},
        {"UUID id equal to the device identifier", volume(kU1, kU1, kDisk), {}, {}, kDisk + "-" + kDisk},
    };
    for (const Case &c : cases) {
        // Names the row in each failure message, as three expectations share one loop body.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(show(c.volume.stableVolumeUUID()), show(c.stable));
        EXPECT_EQ(show(c.volume.compositeId()), show(c.composite));
        EXPECT_EQ(show(c.volume.ignoreIdentifier()), show(c.ignore));
    }
}

TEST(VolumeIdentity, PartitionIgnoreUUID)
{
    // Each row holds an input and its expected output. Plain UUID text passes through with its
    // case kept, while braces, an empty text and the word NONE give no value.
    const std::optional<QString> cases[][2] = {
        {std::nullopt, std::nullopt},
        {kDisk, kDisk},
        {kDisk.toLower(), kDisk.toLower()},
        {QString("{" + kDisk + "}"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("NONE"), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(show(Volume::partitionIgnoreUUID(c[0])), show(c[1])) << show(c[0]);
}

TEST(VolumeIdentity, UUIDSharedByOtherVolumes)
{
    // Covers an id that is a plain UUID, one in the "#" form and one that is only a device
    // identifier.
    const QList<Volume> volumes = {
        volume(kU1, "disk2s1"),
        volume(kU2 + QStringLiteral("#disk3s1"), "disk3s1", std::nullopt, true),
        volume(QStringLiteral("disk5s1"), "disk5s1"),
    };
    struct Case {
        QString uuid;
        // The device identifier of a volume to leave out of the search; without a value every
        // volume is considered.
        std::optional<QString> otherThan;
        bool expected;
    };
    // Letter case is ignored in the search. A UUID held only by the volume that is left out counts
    // as free, and for the "#" form the part before the sign is compared.
    const Case cases[] = {
        {kU1.toLower(), std::nullopt, true},
        {kU1, QStringLiteral("disk9s1"), true},
        {kU1, QStringLiteral("disk2s1"), false}, // its only holder is skipped
        {kU2.toLower(), QStringLiteral("disk9s1"), true}, // through the "#" form
        {kU2, QStringLiteral("disk3s1"), false},
        {kU1.left(35), std::nullopt, false}, // a prefix without "#" is no match
        {QStringLiteral("0B6C1D2E-3F40-4152-8364-000000000000"), std::nullopt, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Volume::isUUID(c.uuid, c.otherThan, volumes), c.expected)
            << c.uuid.toStdString() << " other than " << show(c.otherThan);
    // With no volumes there is nothing that could hold the UUID.
    EXPECT_FALSE(Volume::isUUID(kU1, std::nullopt, {}));
}

TEST(SMARTStatus, FromDiskutilValue)
{
    struct Case {
        std::optional<QString> text;
        SMARTStatus expected;
    };
    // Letter case and surrounding spaces, tabs and no-break spaces are ignored, but the rest must
    // match a known wording exactly. "notSupported" is the raw value and not diskutil's wording,
    // so it maps to unknown like any other text.
    const Case cases[] = {
        {std::nullopt, SMARTStatus::unknown},
        {QStringLiteral(" \tVERIFIED  "), SMARTStatus::verified},
        {QStringLiteral("Verified"), SMARTStatus::verified},
        {QStringLiteral("\u00a0verified"), SMARTStatus::verified},
        {QStringLiteral("Failing"), SMARTStatus::failing},
        {QStringLiteral("Not Supported"), SMARTStatus::notSupported},
        {QStringLiteral("nOt SuPPorted"), SMARTStatus::notSupported},
        {QStringLiteral("Verified\n"), SMARTStatus::unknown}, // line breaks are not trimmed
        {QStringLiteral("notSupported"), SMARTStatus::unknown},
        {QStringLiteral("About to Fail"), SMARTStatus::unknown},
        {QString(), SMARTStatus::unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SMARTStatus::fromDiskutilValue(c.text).rawValue(), c.expected.rawValue()) << show(c.text);
}

TEST(SMARTStatus, RawValueRoundTrip)
{
    // These spellings are the raw values, which differ from diskutil's texts: "notSupported" here,
    // "Not Supported" there.
    const std::pair<SMARTStatus, const char *> all[] = {
        {SMARTStatus::verified, "verified"},
        {SMARTStatus::failing, "failing"},
        {SMARTStatus::notSupported, "notSupported"},
        {SMARTStatus::unknown, "unknown"},
    };
    for (const auto &[status, raw] : all) {
        EXPECT_EQ(status.rawValue(), QString::fromLatin1(raw));
        const std::optional<SMARTStatus> back = SMARTStatus::fromRawValue(QString::fromLatin1(raw));
        // Must be fatal, since the next line reads the optional and may not do so when it is
        // empty.
        ASSERT_TRUE(back.has_value()) << raw;
        EXPECT_EQ(*back, status);
    }
    // Raw values are matched exactly: other letter case, an inner space, a trailing space and an
    // empty text are all refused.
    for (const char *bad : {"Verified", "not supported", "", "unknown "})
        EXPECT_FALSE(SMARTStatus::fromRawValue(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(DiskTopology, IsRAIDMaster)
{
    struct Case {
        const char *what;
        // No value stands for an absent dictionary, which the loop passes on as a null pointer.
        std::optional<QVariantMap> dict;
        bool expected;
    };
    // A Boolean counts as it is, and the texts yes and true count in any letter case. Text is not
    // trimmed, and an integer 1 is treated like a missing key.
    const Case cases[] = {
        {"absent dictionary", std::nullopt, false},
        {"Boolean true", QVariantMap{{"RAIDMaster", true}}, true},
        {"Boolean false", QVariantMap{{"RAIDMaster", false}}, false},
        {"text YES", QVariantMap{{"RAIDMaster", QStringLiteral("YES")}}, true},
        {"text True", QVariantMap{{"RAIDMaster", QStringLiteral("True")}}, true},
        {"text no", QVariantMap{{"RAIDMaster", QStringLiteral("no")}}, false},
        {"text with spaces", QVariantMap{{"RAIDMaster", QStringLiteral(" yes")}}, false},
        {"integer counts as missing", QVariantMap{{"RAIDMaster", qint64(1)}}, false},
        {"key missing", QVariantMap{{"RAIDMember", true}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiskTopology::isRAIDMaster(c.dict ? &*c.dict : nullptr), c.expected) << c.what;
}

TEST(DiskTopology, IsRAIDMember)
{
    const QVariantMap raidPartition{{"Content", QStringLiteral("Apple_RAID")}};
    // A member whose set is offline has its own content name and must be recognised too.
    const QVariantMap offlinePartition{{"Content", QStringLiteral("Apple_RAID_Offline")}};
    const QVariantMap hfsPartition{{"Content", QStringLiteral("Apple_HFS")}};
    const QVariantMap lowerCasePartition{{"Content", QStringLiteral("apple_raid")}};
    struct Case {
        const char *what;
        std::optional<QVariantMap> dict;
        // Separate from the dictionary, because either one may be absent while the other still
        // decides the answer.
        std::optional<QVariantList> partitions;
        bool expected;
    };
    // The rows follow the order of the decisions. A RAID partition settles it first, even for a
    // master. Otherwise a master is no member, whatever RAIDMember says. Next comes RAIDMember,
    // where a Boolean or a text decides either way and another type is passed over. Last, a
    // RAIDMaster text that starts with "disk" marks a member. So an integer RAIDMember with
    // RAIDMaster "disk3" gives true, while RAIDMember false with "disk5" gives false.
    const Case cases[] = {
        {"offline RAID partition beats a RAID master", QVariantMap{{"RAIDMaster", true}},
         QVariantList{hfsPartition, offlinePartition}, true},
        {"RAID partition without a dictionary", std::nullopt, QVariantList{raidPartition}, true},
        {"RAID master without RAID partitions", QVariantMap{{"RAIDMaster", true}, {"RAIDMember", true}},
         QVariantList{hfsPartition}, false},
        {"master by text is no member", QVariantMap{{"RAIDMaster", QStringLiteral("yes")}}, std::nullopt, false},
        {"absent dictionary", std::nullopt, QVariantList{hfsPartition}, false},
        {"content compared case-sensitively", QVariantMap{}, QVariantList{lowerCasePartition}, false},
        {"non-dictionary partition entries skipped", QVariantMap{},
         QVariantList{QStringLiteral("Apple_RAID"), qint64(3)}, false},
        {"RAIDMember Boolean true", QVariantMap{{"RAIDMember", true}}, std::nullopt, true},
        {"RAIDMember Boolean false beats a disk master text",
         QVariantMap{{"RAIDMember", false}, {"RAIDMaster", QStringLiteral("disk5")}}, std::nullopt, false},
        {"RAIDMember text no decides", QVariantMap{{"RAIDMember", QStringLiteral("no")},
                                                   {"RAIDMaster", QStringLiteral("disk5")}},
         std::nullopt, false},
        {"RAIDMember text TRUE", QVariantMap{{"RAIDMember", QStringLiteral("TRUE")}}, std::nullopt, true},
        {"RAIDMaster text naming a disk", QVariantMap{{"RAIDMaster", QStringLiteral("disk5")}}, std::nullopt, true},
        {"RAIDMember of another type falls through",
         QVariantMap{{"RAIDMember", qint64(1)}, {"RAIDMaster", QStringLiteral("disk3")}}, std::nullopt, true},
        {"RAIDMaster text prefix is case-sensitive", QVariantMap{{"RAIDMaster", QStringLiteral("Disk5")}},
         std::nullopt, false},
        {"nothing known", QVariantMap{{"RAIDMaster", false}}, QVariantList{}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiskTopology::isRAIDMember(c.dict ? &*c.dict : nullptr, c.partitions ? &*c.partitions : nullptr),
                  c.expected)
            << c.what;
}

TEST(DiskTopology, IsTimeMachineVolume)
{
    struct Case {
        const char *what;
        QVariantMap dict;
        bool expected;
    };
    // Three independent signs are tried. The role only has to contain "backup" in any letter case,
    // but must be text. The volume name must match exactly. In the mount point, .timemachine has
    // to be a whole path component, with doubled slashes ignored, so "x.timemachine" does not
    // match. A path that merely ends in Backups.backupdb is not enough.
    const Case cases[] = {
        {"backup role", {{"APFSVolumeRole", QStringLiteral("Backup")}}, true},
        {"role containing BACKUP", {{"APFSVolumeRole", QStringLiteral("TimeMachineBACKUPs")}}, true},
        {"role of another type", {{"APFSVolumeRole", QVariantList{QStringLiteral("Backup")}}}, false},
        {"data role", {{"APFSVolumeRole", QStringLiteral("Data")}}, false},
        {"backup database volume name", {{"VolumeName", QStringLiteral("Backups.backupdb")}}, true},
        {"volume name compared exactly", {{"VolumeName", QStringLiteral("backups.backupdb")}}, false},
        {".timemachine component in the middle",
         {{"MountPoint", QStringLiteral("/Volumes/.timemachine/ABC/2024-01-01-120000.backup")}}, true},
        {".timemachine with doubled slashes", {{"MountPoint", QStringLiteral("//.timemachine//")}}, true},
        {"backup database as last mount point component",
         {{"MountPoint", QStringLiteral("/Volumes/Backups.backupdb")}}, false},
        {".timemachine only inside a component", {{"MountPoint", QStringLiteral("/Volumes/x.timemachine")}}, false},
        {"ordinary volume", {{"MountPoint", QStringLiteral("/Volumes/HDD")}, {"VolumeName", QStringLiteral("HDD")}},
         false},
        {"empty dictionary", {}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiskTopology::isTimeMachineVolume(c.dict), c.expected) << c.what;
}

TEST(DiskTopology, HasWholeDiskVolume)
{
    struct Case {
        const char *what;
        QVariantMap dict;
        bool expected;
    };
    // The two keys are judged differently. MountPoint counts as soon as it is present, even when
    // empty or of another type, while VolumeName has to be a text that is not empty.
    const Case cases[] = {
        {"mount point text", {{"MountPoint", QStringLiteral("/Volumes/Stick")}}, true},
        {"empty mount point still counts", {{"MountPoint", QString()}}, true},
        {"mount point of another type still counts", {{"MountPoint", qint64(0)}}, true},
        {"volume name", {{"VolumeName", QStringLiteral("Stick")}}, true},
        {"empty volume name", {{"VolumeName", QString()}}, false},
        {"volume name of another type", {{"VolumeName", true}}, false},
        {"neither key", {{"Content", QStringLiteral("GUID_partition_scheme")}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiskTopology::hasWholeDiskVolume(c.dict), c.expected) << c.what;
}

TEST(DiskTopology, ReadsCapturedDiskutilInfo)
{
    const QVariantMap hdd = loadCapture("diskutil-info-disk11s2-usb-hdd-hfs.plist");
    // Stops here if the capture could not be read, because an empty map would satisfy several of
    // the expectations below for the wrong reason.
    ASSERT_FALSE(hdd.isEmpty());
    EXPECT_FALSE(DiskTopology::isRAIDMaster(&hdd));
    // Without a partition list only the dictionary can decide.
    EXPECT_FALSE(DiskTopology::isRAIDMember(&hdd, nullptr));
    EXPECT_FALSE(DiskTopology::isTimeMachineVolume(hdd));
    EXPECT_TRUE(DiskTopology::hasWholeDiskVolume(hdd));
    // Reads the value from the capture in the same way as any other text, so the wording in real
    // data is checked against the table of known ones.
    EXPECT_EQ(SMARTStatus::fromDiskutilValue(PlistRead::string(hdd, QStringLiteral("SMARTStatus"))),
              SMARTStatus::notSupported);
}

TEST(PhysicalDisk, AllVolumesListsPartitionsThenContainerVolumes)
{
    PhysicalDisk disk;
    disk.id = QStringLiteral("disk4");
    // The ids are single letters that do not follow the listing order alphabetically, so sorted
    // output would be noticed.
    disk.partitions = {volume("P", "disk4s1"), volume("Q", "disk4s2")};
    APFSContainer c;
    c.id = QStringLiteral("disk5");
    c.volumes = {volume("A", "disk5s1"), volume("B", "disk5s2")};
    APFSContainer d;
    d.id = QStringLiteral("disk6");
    d.volumes = {volume("E", "disk6s1")};
    disk.containers = {c, d};

    QStringList ids;
    for (const Volume &v : disk.allVolumes())
        ids << v.id;
    // Partitions come first, then the volumes of each container in the order of the containers.
    EXPECT_EQ(ids, QStringList({"P", "Q", "A", "B", "E"}));
    EXPECT_TRUE(PhysicalDisk().allVolumes().isEmpty());

    // Read in place, in the same order, empty lists anywhere passed over.
    auto inPlace = [](const PhysicalDisk &d) {
        // Collects ids by walking the disk's own lists, for comparison with the list that
        // allVolumes builds.
        QStringList seen;
        for (const Volume &v : d.eachVolume())
            seen << v.id;
        return seen;
    };
    EXPECT_EQ(inPlace(disk), ids);
    EXPECT_TRUE(inPlace(PhysicalDisk()).isEmpty());
    // Puts gaps at every position where the walk moves from one list to the next. After the
    // insertions the containers are empty, disk5, empty, disk6, empty, and the partition list is
    // empty too, which leaves A, B and E.
    PhysicalDisk gaps = disk;
    gaps.partitions.clear();
    gaps.containers.prepend(APFSContainer());
    // Index 2 lies between the two filled containers, because the line above has already moved
    // both up by one.
    gaps.containers.insert(2, APFSContainer());
    gaps.containers.append(APFSContainer());
    EXPECT_EQ(inPlace(gaps), QStringList({"A", "B", "E"}));
    // With nothing but an empty container the walk must end at once and not stop on a volume that
    // does not exist.
    gaps.containers = {APFSContainer()};
    EXPECT_TRUE(inPlace(gaps).isEmpty());
}

TEST(VolumeValue, EveryFieldTakesPartInEqualityAndHash)
{
    // Gives several fields a value, so that the changes below can clear a field as well as set
    // one.
    Volume base = volume(kU1, "disk4s1", kDisk);
    base.name = QStringLiteral("Data");
    base.isMounted = true;
    base.mountPoint = QStringLiteral("/Volumes/Data");
    base.usagePercentage = 0.5;

    // Each entry changes one field to something the base does not hold. Zero used bytes and an
    // empty storage error are included on purpose, since they must differ from a field that was
    // left untouched. A field added to Volume needs its own entry, as nothing here derives the
    // list from the type.
    const std::function<void(Volume &)> changes[] = {
        [](Volume &v) { v.id = QStringLiteral("disk4s1"); },
        [](Volume &v) { v.deviceIdentifier = QStringLiteral("disk4s2"); },
        [](Volume &v) { v.diskUUID.reset(); },
        [](Volume &v) { v.name = QStringLiteral("Other"); },
        [](Volume &v) { v.isMounted = false; },
        [](Volume &v) { v.mountPoint.reset(); },
        [](Volume &v) { v.freeSpace = QStringLiteral("1 GB"); },
        [](Volume &v) { v.totalSize = QStringLiteral("2 GB"); },
        [](Volume &v) { v.usedSpace = QStringLiteral("1 GB"); },
        [](Volume &v) { v.usedBytes = 0; },
        [](Volume &v) { v.fileSystemType = QStringLiteral("apfs"); },
        [](Volume &v) { v.usagePercentage = 0.25; },
        [](Volume &v) { v.category = DriveCategory::system; },
        [](Volume &v) { v.isProtected = true; },
        [](Volume &v) { v.snapshots = {{QStringLiteral("S"), QStringLiteral("snap")}}; },
        [](Volume &v) { v.storageError = QString(); },
        [](Volume &v) { v.isReadOnly = true; },
        [](Volume &v) { v.isTimeMachine = true; },
        [](Volume &v) { v.totalBytes = 1; },
        [](Volume &v) { v.isLowSpaceMuted = true; },
        [](Volume &v) { v.isDuplicateUUID = true; },
        [](Volume &v) { v.mountedFileSystemType = QStringLiteral("apfs"); },
    };
    int index = 0;
    for (const auto &change : changes) {
        // A fresh copy each time, so that exactly one field differs and the index in the message
        // identifies it.
        Volume changed = base;
        change(changed);
        EXPECT_NE(changed, base) << "field change " << index;
        // Different values may share a hash in principle; with these fixed inputs a match would
        // suggest that the field is left out of the hash.
        EXPECT_NE(qHash(changed), qHash(base)) << "field change " << index;
        ++index;
    }

    Volume copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_EQ(qHash(copy), qHash(base));
    // The standard containers use this hash instead of qHash, so it is checked separately.
    EXPECT_EQ(std::hash<Volume>{}(copy), std::hash<Volume>{}(base));

    // Equal values hash alike, also for the two zeros of a fraction.
    Volume positiveZero = base;
    positiveZero.usagePercentage = 0.0;
    Volume negativeZero = base;
    // The two zeros compare equal but have different bit patterns, so hashing the raw bits would
    // break lookups in a set.
    negativeZero.usagePercentage = -0.0;
    EXPECT_EQ(positiveZero, negativeZero);
    EXPECT_EQ(qHash(positiveZero), qHash(negativeZero));

    const QSet<Volume> set{base, copy, positiveZero, negativeZero};
    // Four values go in and two remain: base equals copy, and the two zeros equal each other.
    EXPECT_EQ(set.size(), 2);
    const std::unordered_set<Volume> stdSet{base, copy};
    EXPECT_EQ(stdSet.size(), 1u);
}

TEST(ContainerAndDiskValues, MemberwiseEquality)
{
    APFSContainer container;
    container.id = QStringLiteral("disk5");
    container.volumes = {volume(kU1, "disk5s1")};
    APFSContainer other = container;
    EXPECT_EQ(other, container);
    EXPECT_EQ(qHash(other), qHash(container));
    // A field of the container itself, with the volumes unchanged.
    other.hiddenUsedBytes = 4096;
    EXPECT_NE(other, container);
    EXPECT_NE(qHash(other), qHash(container));
    // Starts again from the original, so that the next difference comes from the nested volume
    // alone.
    other = container;
    // Writing through the index detaches the copied list first, so the original container keeps
    // its own volume.
    other.volumes[0].isProtected = true;
    EXPECT_NE(other, container);

    const APFSSnapshot snapshot{QStringLiteral("S1"), QStringLiteral("com.apple.TimeMachine.2024")};
    EXPECT_EQ(snapshot, (APFSSnapshot{QStringLiteral("S1"), QStringLiteral("com.apple.TimeMachine.2024")}));
    EXPECT_NE(snapshot, (APFSSnapshot{QStringLiteral("S1"), QStringLiteral("other")}));
    // The standard hash has to agree with qHash called without a seed.
    EXPECT_EQ(std::hash<APFSSnapshot>{}(snapshot), qHash(snapshot));

    PhysicalDisk disk;
    disk.id = QStringLiteral("disk4");
    disk.containers = {container};
    PhysicalDisk same = disk;
    EXPECT_EQ(same, disk);
    same.smartStatus = SMARTStatus::failing;
    EXPECT_NE(same, disk);
    // Each change below begins with a new copy, as a difference left over from the previous step
    // would hide a field that is not compared.
    same = disk;
    // The change sits two levels down, so disk equality has to reach through the container to its
    // volumes.
    same.containers[0].volumes[0].name = QStringLiteral("Renamed");
    EXPECT_NE(same, disk);
    same = disk;
    same.type = PhysicalDiskType::diskImage;
    EXPECT_NE(same, disk);
}
