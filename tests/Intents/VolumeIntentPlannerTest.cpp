// Resolving the volume a shortcut names, and what an eject may do, on
// hand-made disk lists.

#include "Intents/VolumeIntentPlanner.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using namespace larkspire::VolumeIntentPlanner;

namespace {

// Both constants are in upper case. The tests derive the other spelling with toLower to show where
// letter case counts and where it does not.
const QString kUUID = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
const QString kOtherUUID = QStringLiteral("11111111-2222-4333-8444-555555555555");

// Stands in for the localize function and returns the key itself, so the expected texts are the
// untranslated ones with their slots filled.
QString identity(const QString &key)
{
    return key;
}

/// The name of a found volume, or what the match was instead.
QString describePlan(const Match &match)
{
    // Gives the device identifier, because several cases hold volumes of equal name and only the
    // device tells which one was picked.
    if (const auto *found = std::get_if<Found>(&match))
        return QStringLiteral("found ") + found->volume.deviceIdentifier;
    return std::holds_alternative<NotFound>(match) ? QStringLiteral("notFound") : QStringLiteral("ambiguous");
}

// A plan is either a disk to eject, written "run disk5", or a failure, written as its message
// alone. One table can therefore check both kinds.
QString describePlan(const EjectPlan &plan)
{
    if (const auto *run = std::get_if<RunDisk>(&plan))
        return QStringLiteral("run ") + run->disk.id;
    return std::get<Failure>(plan).message;
}

} // namespace

TEST(VolumeIntentPlannerTest, IdentifiersAreReadByPosition)
{
    // An empty uuid means that the identifier was not in the UUID form. The whole identifier,
    // prefix included, is then expected as the name.
    struct Case {
        QString identifier;
        std::optional<QString> uuid;
        QString name;
    };
    // The prefix has 12 characters and a UUID 36, so the separating colon must be at index 48 and
    // the name starts at 49. That is why “Backup:Old” keeps its own colon, and why a hyphen at
    // index 48 makes the whole text a name.
    const QString prefix = QStringLiteral("volume-uuid:");
    const QList<Case> cases = {
        {prefix + kUUID + QStringLiteral(":Backup:Old"), kUUID, QStringLiteral("Backup:Old")},
        {prefix + kUUID + QStringLiteral(":"), kUUID, QString()},
        {prefix + kUUID.toLower() + QStringLiteral(":x"), kUUID.toLower(), QStringLiteral("x")},
        // 36 characters that are no UUID, a UUID without ":" or with something else after it.
        {prefix + QString(36, u'z') + QStringLiteral(":Data"), std::nullopt, prefix + QString(36, u'z') + QStringLiteral(":Data")},
        {prefix + kUUID, std::nullopt, prefix + kUUID},
        {prefix + kUUID + QStringLiteral("-Data"), std::nullopt, prefix + kUUID + QStringLiteral("-Data")},
        {prefix + QStringLiteral("short"), std::nullopt, prefix + QStringLiteral("short")},
        {QStringLiteral("Data"), std::nullopt, QStringLiteral("Data")},
        {QStringLiteral(" Data "), std::nullopt, QStringLiteral(" Data ")},
    };
    for (const Case &c : cases) {
        const Reference reference(c.identifier);
        // Reading changes nothing: a lower-case UUID stays lower case and “ Data ” keeps its
        // blanks. Trimming and ignoring case are left to match.
        EXPECT_EQ(reference.volumeUUID, c.uuid) << c.identifier.toStdString();
        EXPECT_EQ(reference.name, c.name) << c.identifier.toStdString();
    }
}

TEST(VolumeIntentPlannerTest, TheIdentifierCarriesTheStoredUUIDOnlyWhenItIsStable)
{
    // The arguments of makeVolume are name, id and device. An id that is a plain UUID goes into
    // the identifier exactly as stored, here in lower case.
    EXPECT_EQ(identifier(makeVolume(QStringLiteral("Data"), kUUID.toLower(), QStringLiteral("disk4s1"))),
              QStringLiteral("volume-uuid:") + kUUID.toLower() + QStringLiteral(":Data"));
    // Here the id is just the device name, which can change when the disk is attached again, so
    // the identifier falls back to the volume's name.
    EXPECT_EQ(identifier(makeVolume(QStringLiteral("Data"), QStringLiteral("disk4s1"), QStringLiteral("disk4s1"))),
              QStringLiteral("Data"));
    // A UUID with "#disk4s1" after it is tied to a device as well, so it does not count as stable
    // and the name alone is used.
    EXPECT_EQ(identifier(makeVolume(QStringLiteral("Data"), kUUID + QStringLiteral("#disk4s1"), QStringLiteral("disk4s1"))),
              QStringLiteral("Data"));
}

TEST(VolumeIntentPlannerTest, MatchingByNameAndByReference)
{
    // The first three volumes use their device as id and so have no stable UUID. They can be found
    // by name only.
    const Volume upper = makeVolume(QStringLiteral("DATA"), QStringLiteral("disk4s1"), QStringLiteral("disk4s1"));
    const Volume data = makeVolume(QStringLiteral("Data"), QStringLiteral("disk4s2"), QStringLiteral("disk4s2"));
    const Volume data2 = makeVolume(QStringLiteral("Data"), QStringLiteral("disk5s1"), QStringLiteral("disk5s1"));
    const Volume withUUID = makeVolume(QStringLiteral("Backup"), kUUID, QStringLiteral("disk6s1"));
    // Both volumes called “Old” are candidates for a reference whose own volume is gone. They
    // differ in having a UUID or not, and that decides whether the name may be used.
    const Volume sameNameOtherUUID = makeVolume(QStringLiteral("Old"), kOtherUUID, QStringLiteral("disk7s1"));
    const Volume sameNameNoUUID = makeVolume(QStringLiteral("Old"), QStringLiteral("disk8s1"), QStringLiteral("disk8s1"));
    const QString ref = QStringLiteral("volume-uuid:");

    struct Case {
        QString identifier;
        QList<Volume> volumes;
        QString expected;
    };
    // An exact name wins over one that differs in case. With DATA and Data present, “Data” finds
    // disk4s2, while “data” equals neither, fits both when case is ignored, and is ambiguous.
    // Blanks around the name are trimmed before comparing, and a name of blanks alone finds
    // nothing.
    const QList<Case> cases = {
        {QStringLiteral("data"), {upper, data}, QStringLiteral("ambiguous")},
        {QStringLiteral("Data"), {upper, data}, QStringLiteral("found disk4s2")},
        {QStringLiteral(" \n data\t"), {data}, QStringLiteral("found disk4s2")},
        {QStringLiteral("Data"), {data, data2}, QStringLiteral("ambiguous")},
        {QStringLiteral("  "), {data}, QStringLiteral("notFound")},
        {QStringLiteral("Photos"), {data}, QStringLiteral("notFound")},
        {QStringLiteral("Data"), {}, QStringLiteral("notFound")},
        // The UUID decides, whatever the name; letter case of the UUID does not matter.
        {ref + kUUID.toLower() + QStringLiteral(":Renamed"), {data, withUUID}, QStringLiteral("found disk6s1")},
        {ref + kUUID + QStringLiteral(":"), {data}, QStringLiteral("notFound")},
        // A gone volume never falls back to another one with its own UUID ...
        {ref + kUUID + QStringLiteral(":Old"), {sameNameOtherUUID}, QStringLiteral("notFound")},
        // ... but does to a same-named volume without one.
        {ref + kUUID + QStringLiteral(":Old"), {sameNameOtherUUID, sameNameNoUUID}, QStringLiteral("found disk8s1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describePlan(match(Reference(c.identifier), c.volumes)), c.expected) << c.identifier.toStdString();
}

TEST(VolumeIntentPlannerTest, CandidatesAreUserVolumesOfConfirmedExternalDisksAndImages)
{
    // A system volume on a disk that does qualify, so its absence from the result is due to its
    // category and not to the disk.
    Volume system = makeVolume(QStringLiteral("Recovery"), QStringLiteral("disk2s3"), QStringLiteral("disk2s3"));
    system.category = DriveCategory::system;
    // The volume B is not in disk2's own list but in the nested disk3 entry. It must be found as
    // well, after the volumes that disk2 lists itself.
    const QList<PhysicalDisk> disks = {
        makeDisk(QStringLiteral("disk0"), PhysicalDiskType::internalDisk,
                 {makeVolume(QStringLiteral("Macintosh HD"), QStringLiteral("disk0s1"), QStringLiteral("disk0s1"))}),
        makeDisk(QStringLiteral("disk2"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("A"), QStringLiteral("disk2s1"), QStringLiteral("disk2s1")), system},
                 {{QStringLiteral("disk3"), {makeVolume(QStringLiteral("B"), QStringLiteral("disk3s1"), QStringLiteral("disk3s1"))}, 0}}),
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("Unverified"), QStringLiteral("disk4s1"), QStringLiteral("disk4s1"))}),
        makeDisk(QStringLiteral("disk5"), PhysicalDiskType::diskImage,
                 {makeVolume(QStringLiteral("Image"), QStringLiteral("disk5s1"), QStringLiteral("disk5s1"))}),
    };
    QStringList names;
    // The set names disks not yet confirmed as external. Disk4 is in it, so its volume is left out
    // although the disk's type is physical.
    for (const Volume &volume : candidates(disks, {QStringLiteral("disk4")}))
        names.append(volume.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Image")}));
}

TEST(VolumeIntentPlannerTest, EjectPlans)
{
    // This system volume is not one a shortcut can name, but it shares disk2 with “Work”. Ejecting
    // takes the whole disk, so its protection has to stop a request for “Work”.
    Volume locked = makeVolume(QStringLiteral("EFI"), QStringLiteral("disk2s9"), QStringLiteral("disk2s9"));
    locked.category = DriveCategory::system;
    locked.isProtected = true;
    // Here the requested volume itself is protected, which gives a different text from a protected
    // neighbour on the same disk.
    Volume protectedUser = makeVolume(QStringLiteral("Vault"), QStringLiteral("disk6s1"), QStringLiteral("disk6s1"));
    protectedUser.isProtected = true;
    PhysicalDisk unnamed = makeDisk(QStringLiteral("disk7"), PhysicalDiskType::physical,
                                    {makeVolume(QStringLiteral("Loose"), QStringLiteral("disk7s1"), QStringLiteral("disk7s1"))});
    // Without a name the message falls back to the disk's id, “disk7”. The next disk has a name,
    // and its message shows that instead.
    unnamed.name.reset();
    PhysicalDisk named = makeDisk(QStringLiteral("disk8"), PhysicalDiskType::physical,
                                  {makeVolume(QStringLiteral("Stick"), QStringLiteral("disk8s1"), QStringLiteral("disk8s1"))});
    named.name = QStringLiteral("SanDisk");
    const QList<PhysicalDisk> disks = {
        makeDisk(QStringLiteral("disk0"), PhysicalDiskType::internalDisk,
                 {makeVolume(QStringLiteral("Inside"), QStringLiteral("disk0s1"), QStringLiteral("disk0s1"))}),
        makeDisk(QStringLiteral("disk2"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("Work"), QStringLiteral("disk2s1"), QStringLiteral("disk2s1")), locked}),
        makeDisk(QStringLiteral("disk5"), PhysicalDiskType::diskImage,
                 {makeVolume(QStringLiteral("Image"), QStringLiteral("disk5s1"), QStringLiteral("disk5s1"))}),
        makeDisk(QStringLiteral("disk6"), PhysicalDiskType::physical, {protectedUser}),
        unnamed,
        named,
        makeDisk(QStringLiteral("disk9"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("Twin"), QStringLiteral("disk9s1"), QStringLiteral("disk9s1")),
                  makeVolume(QStringLiteral("Twin"), QStringLiteral("disk9s2"), QStringLiteral("disk9s2"))}),
    };
    // Disk5 is in the set as well, yet “Image” is still ejected: the check for an external disk
    // applies to physical disks and not to disk images.
    const QSet<QString> unverified = {QStringLiteral("disk5"), QStringLiteral("disk7"), QStringLiteral("disk8")};
    // A volume on the internal disk gets the same answer as one that does not exist. The twins are
    // ambiguous even though both are on disk9 and either choice would eject the same disk. “Loose”
    // and “Stick” are on unconfirmed disks but are still found, so the user learns the real reason
    // instead of “No volume named”.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("Image"), QStringLiteral("run disk5")},
        {QStringLiteral("Work"), QStringLiteral("The disk holding “Work” has a protected volume, so it was not ejected.")},
        {QStringLiteral("Inside"), QStringLiteral("No volume named “Inside”.")},
        {QStringLiteral(" Nothing "), QStringLiteral("No volume named “ Nothing ”.")},
        {QStringLiteral("Twin"),
         QStringLiteral("More than one volume is named “Twin”. Choose the volume again in the shortcut.")},
        {QStringLiteral("vault"), QStringLiteral("“Vault” is protected and cannot be unmounted.")},
        {QStringLiteral("Loose"), QStringLiteral("Larkspire could not determine whether “disk7” is an external disk, so it "
                                                 "was not ejected. Try again in a moment.")},
        {QStringLiteral("Stick"), QStringLiteral("Larkspire could not determine whether “SanDisk” is an external disk, so "
                                                 "it was not ejected. Try again in a moment.")},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(describePlan(ejectPlan(Reference(name), disks, unverified, identity)), expected) << name.toStdString();
}

TEST(VolumeIntentPlannerTest, EjectTextsGoThroughTheLocalizeFunction)
{
    // Upper case makes it visible that the text went through the function, and the slot "%@" has
    // no letters to change. The requested name is made of placeholders and must appear as written.
    const auto shout = [](const QString &key) { return key.toUpper(); };
    EXPECT_EQ(describePlan(ejectPlan(Reference(QStringLiteral("%1 %@")), {}, {}, shout)),
              QStringLiteral("NO VOLUME NAMED “%1 %@”."));
}

TEST(VolumeIntentPlannerTest, MountedVolumesPutPhysicalDisksBeforeImages)
{
    // The system volume, the unmounted “Off” and the unconfirmed disk4 each fail one condition, so
    // “Ext” and “Image” alone remain.
    Volume system = makeVolume(QStringLiteral("Sys"), QStringLiteral("disk3s2"), QStringLiteral("disk3s2"));
    system.category = DriveCategory::system;
    // The image comes first in the input on purpose. Keeping the input order would give Image,
    // Ext, so the expected result proves that physical disks are moved ahead.
    const QList<PhysicalDisk> disks = {
        makeDisk(QStringLiteral("disk5"), PhysicalDiskType::diskImage,
                 {makeVolume(QStringLiteral("Image"), QStringLiteral("disk5s1"), QStringLiteral("disk5s1"))}),
        makeDisk(QStringLiteral("disk3"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("Ext"), QStringLiteral("disk3s1"), QStringLiteral("disk3s1")), system,
                  makeUnmountedVolume(QStringLiteral("Off"), QStringLiteral("disk3s3"), QStringLiteral("disk3s3"))}),
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("Unverified"), QStringLiteral("disk4s1"), QStringLiteral("disk4s1"))}),
    };
    QStringList names;
    for (const Volume &volume : mountedVolumes(disks, {QStringLiteral("disk4")}))
        names.append(volume.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ext"), QStringLiteral("Image")}));
}

TEST(VolumeIntentPlannerTest, MountPointOfAVolumeIsDecidedByItsOwnEntry)
{
    Volume mounted = makeVolume(QStringLiteral("Data"), kUUID, QStringLiteral("disk4s1"));
    // The blank and the line break around the path must be gone from the answer.
    mounted.mountPoint = QStringLiteral(" /Volumes/Data\n");
    // Has the same id as the volume above but no mount point, like a later reading of the same
    // volume after an unmount.
    Volume unmountedTwin = makeUnmountedVolume(QStringLiteral("Data"), kUUID, QStringLiteral("disk4s1"));
    // The id differs in letter case, so this is not the same entry, but it is the same UUID when
    // case is ignored.
    Volume lowerCase = makeVolume(QStringLiteral("Data"), kUUID.toLower(), QStringLiteral("disk9s1"));
    Volume blank = makeVolume(QStringLiteral("Blank"), QStringLiteral("disk6s1"), QStringLiteral("disk6s1"));
    blank.mountPoint = QStringLiteral("  ");
    const Volume bare = makeVolume(QStringLiteral("Bare"), QStringLiteral("disk7s1"), QStringLiteral("disk7s1"));

    // The first argument says which volume is meant and the list says where it is mounted now. The
    // mount point stored in the first argument does not count: the next check passes the same
    // volume and expects none.
    EXPECT_EQ(mountPoint(mounted, {mounted}), QStringLiteral("/Volumes/Data"));
    // The same-id entry is unmounted: absent, though a twin with that UUID is mounted.
    EXPECT_EQ(mountPoint(mounted, {unmountedTwin, lowerCase}), std::nullopt);
    // No same-id entry: a stable UUID equal ignoring case decides.
    EXPECT_EQ(mountPoint(mounted, {lowerCase}), QStringLiteral("/Volumes/Data"));
    // Its id is a device name and the list has no entry with that id. Without a stable UUID there
    // is nothing else to go by, so the answer is empty.
    EXPECT_EQ(mountPoint(bare, {mounted}), std::nullopt);
    // The volume is in the list, but a mount point of blanks is empty after trimming and counts as
    // not mounted.
    EXPECT_EQ(mountPoint(blank, {blank}), std::nullopt);
}
