/*
 * Computes the state of each volume's row from one set of inputs: the disks by kind, sets of
 * marked volumes, a few lookup functions and a threshold for low space. The samples hold one
 * internal, one external and one image disk, and each test changes a single aspect before
 * computing. Row states are stored by volume id, so a pinned row and a disk row of the same volume
 * share one, while their row ids differ. The result depends only on the inputs, so equal inputs
 * must compare equal.
 */
#include "Managers/VolumeListState.h"

#include "Managers/VolumeRowContext.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Each sample volume carries this same disk UUID, so composite ids differ only in their volume
// part.
const QString kListedDiskUUID = QStringLiteral("A1B2C3D4-E5F6-4789-9ABC-DEF012345678");
const QString kData = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
const QString kPhotos = QStringLiteral("0B6C1D2E-3F40-4152-8364-758697A8B9CA");
const QString kSystem = QStringLiteral("1C2D3E4F-5061-4728-9A3B-4C5D6E7F8091");
const QString kImage = QStringLiteral("2D3E4F50-6172-4839-8B4C-5D6E7F809102");

// Usage of 0.5 lies well below the sample threshold of 0.9, so no volume warns about space unless
// a test raises it.
Volume listedVolume(const QString &id, const QString &device, DriveCategory category = DriveCategory::user)
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = device;
    v.diskUUID = kListedDiskUUID;
    v.name = device;
    v.isMounted = true;
    v.mountPoint = QStringLiteral("/Volumes/") + device;
    v.usagePercentage = 0.5;
    v.category = category;
    return v;
}

// The key form for pinned and reconnecting volumes: disk UUID, hyphen, volume id. Busy, verifying
// and saved password entries use the plain volume id instead.
QString composite(const QString &volumeID)
{
    return kListedDiskUUID + QLatin1Char('-') + volumeID;
}

PhysicalDisk disk(const QString &id, PhysicalDiskType type, QList<Volume> partitions,
                  QList<APFSContainer> containers = {})
{
    PhysicalDisk d;
    d.id = id;
    d.type = type;
    d.partitions = std::move(partitions);
    d.containers = std::move(containers);
    return d;
}

// Internal disk with a system volume, an external disk with one partition and
// one container, and a disk image.
VolumeListState::Inputs sampleInputs()
{
    VolumeListState::Inputs in;
    in.internalDisks = {disk(QStringLiteral("disk0"), PhysicalDiskType::internalDisk,
                             {listedVolume(kSystem, QStringLiteral("disk0s2"), DriveCategory::system)})};
    // The container's volume is named after disk5 but belongs to disk4's entry, so it must take
    // its external kind from the disk that holds it and not from its own device name.
    in.externalDisks = {disk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                             {listedVolume(kData, QStringLiteral("disk4s1"))},
                             {APFSContainer{QStringLiteral("disk5"), {listedVolume(kPhotos, QStringLiteral("disk5s1"))}, 0}})};
    in.diskImages = {disk(QStringLiteral("disk6"), PhysicalDiskType::diskImage, {listedVolume(kImage, QStringLiteral("disk6s1"))})};
    in.lowSpaceThreshold = 0.9;
    return in;
}

} // namespace

// Raw values must survive the way to text and back, and a row id is the raw value, a colon and the
// volume id.
TEST(VolumeRowContext, RawValuesAndRowIDs)
{
    EXPECT_EQ(VolumeRowContexts::rawValue(VolumeRowContext::pinned), QStringLiteral("pinned"));
    EXPECT_EQ(VolumeRowContexts::rawValue(VolumeRowContext::disk), QStringLiteral("disk"));
    EXPECT_EQ(VolumeRowContexts::fromRawValue(QStringLiteral("disk")), VolumeRowContext::disk);
    EXPECT_EQ(VolumeRowContexts::fromRawValue(QStringLiteral("pinned")), VolumeRowContext::pinned);
    // The match is exact, so a capital letter is enough to give no value, and so is a null string.
    EXPECT_FALSE(VolumeRowContexts::fromRawValue(QStringLiteral("Disk")));
    EXPECT_FALSE(VolumeRowContexts::fromRawValue(QString()));
    EXPECT_EQ(VolumeRowContexts::rowID(VolumeRowContext::pinned, kData), QStringLiteral("pinned:") + kData);
    EXPECT_EQ(VolumeRowContexts::rowID(VolumeRowContext::disk, kData), QStringLiteral("disk:") + kData);
}

TEST(VolumeListState, OneRowStatePerVolumeOfEveryDisk)
{
    VolumeListState::Inputs in = sampleInputs();
    in.expandedEditorRowID = QStringLiteral("disk:") + kData;
    in.busyVolumeIDs = {kPhotos};
    const VolumeListState state = VolumeListState::compute(in);

    // One volume on the internal disk, two on the external one, counting the one in its container,
    // and one on the disk image make 4.
    EXPECT_EQ(state.rowStates.size(), 4);
    for (const QString &id : {kSystem, kData, kPhotos, kImage})
        EXPECT_TRUE(state.rowStates.contains(id)) << id.toStdString();
    EXPECT_EQ(state.busyVolumeIDs, QSet<QString>{kPhotos});
    // The open editor is passed through as a row id and not a volume id, so only one of a volume's
    // two rows can have it open.
    EXPECT_EQ(state.expandedEditorRowID, QStringLiteral("disk:") + kData);
    EXPECT_TRUE(state.rowState(kPhotos).isBusy);
    // An id that is not listed gives a default state, so a caller need not check for it first.
    EXPECT_EQ(state.rowState(QStringLiteral("unknown")), VolumeRowState{});
}

// Whether a row is external, and whether its volume may be unmounted when idle, follows from the
// kind of the containing disk and from the volume's category.
TEST(VolumeListState, DiskKindDecidesExternalAndIdleUnmount)
{
    const VolumeListState state = VolumeListState::compute(sampleInputs());
    struct Case {
        QString id;
        bool external;
        bool idle;
    };
    const Case cases[] = {
        {kSystem, false, false}, // internal
        {kData, true, true},     // external partition
        {kPhotos, true, true},   // external, inside a container
        {kImage, false, false},  // disk image
    };
    for (const Case &c : cases) {
        const VolumeRowState row = state.rowState(c.id);
        EXPECT_EQ(row.isExternalDisk, c.external) << c.id.toStdString();
        EXPECT_EQ(row.canUnmountWhenIdle, c.idle) << c.id.toStdString();
    }

    // A system volume on an external disk: external, but no idle unmount.
    VolumeListState::Inputs in = sampleInputs();
    // Only the category changes, so the lost idle unmount can't be due to the kind of disk.
    in.externalDisks[0].partitions[0].category = DriveCategory::system;
    const VolumeRowState system = VolumeListState::compute(in).rowState(kData);
    EXPECT_TRUE(system.isExternalDisk);
    EXPECT_FALSE(system.canUnmountWhenIdle);
}

// Without an id that surely means the same volume next time, a stored mark could land on another
// one. Such volumes therefore get no pin, no reconnect and no idle unmount.
TEST(VolumeListState, VolumesWithoutAStableUUIDAreNeverPinnedReconnectingOrIdle)
{
    struct Case {
        const char *name;
        std::function<void(Volume &)> change;
    };
    const Case cases[] = {
        {"id equals the device identifier", [](Volume &v) { v.id = v.deviceIdentifier; }},
        {"id is not a UUID", [](Volume &v) { v.id = QStringLiteral("Data"); }},
        {"duplicate UUID", [](Volume &v) { v.isDuplicateUUID = true; }},
    };
    for (const Case &c : cases) {
        // Inputs are rebuilt for each case, because the change below edits a volume inside them.
        VolumeListState::Inputs in = sampleInputs();
        Volume &v = in.externalDisks[0].partitions[0];
        // The change has to come before the sets are filled, since they use the volume's new id.
        c.change(v);
        // Entries that would match a volume with this UUID on this disk.
        in.pinnedVolumeIDs = {composite(kData), composite(v.id), composite(v.deviceIdentifier)};
        // The volume's changed id is among the entries, so a false flag comes from the rule and
        // not from a missing match. For the duplicate the id is still kData, and its entry is
        // ignored all the same.
        in.reconnectingVolumeIDs = {composite(kData), composite(v.id), composite(v.deviceIdentifier)};
        // Looked up by the id after the change, because that is the key the state is stored under.
        const VolumeRowState row = VolumeListState::compute(in).rowState(v.id);
        EXPECT_FALSE(row.isPinned) << c.name;
        EXPECT_FALSE(row.isReconnecting) << c.name;
        EXPECT_FALSE(row.canUnmountWhenIdle) << c.name;
        // The kind of disk doesn't depend on the volume's id, so this flag stays, which also shows
        // that the row was found and isn't a default one.
        EXPECT_TRUE(row.isExternalDisk) << c.name;
    }
}

// Gives each input the id form it expects and, in two sets, also the wrong form, so that a mix-up
// of the forms shows up as an extra flag.
TEST(VolumeListState, ReadsTheManagersByTheirKeys)
{
    VolumeListState::Inputs in = sampleInputs();
    in.pinnedVolumeIDs = {composite(kPhotos)};
    in.reconnectingVolumeIDs = {composite(kData), kPhotos}; // a plain id does not count
    in.volumeIDsWithSavedPassword = {kPhotos, composite(kData)}; // a composite id does not count
    in.verifyingVolumeIDs = {kData};
    in.busyVolumeIDs = {kData};
    in.isVolumeKeepAlive = [](const Volume &v) { return v.id == kData; };
    in.customMountPoint = [](const Volume &v) {
        return v.id == kPhotos ? std::optional<QString>(QStringLiteral("/Users/me/Photos")) : std::nullopt;
    };
    in.idleUnmountMinutes = [](const Volume &v) { return v.id == kData ? 15 : 0; };
    const VolumeListState state = VolumeListState::compute(in);

    // The whole state is compared, so a flag set by mistake fails too. The saved password must
    // stay false here because its entry was given in composite form.
    VolumeRowState data;
    data.isKeepAlive = true;
    data.isReconnecting = true;
    data.canUnmountWhenIdle = true;
    data.idleUnmountMinutes = 15;
    data.isExternalDisk = true;
    data.isVerifying = true;
    data.isBusy = true;
    EXPECT_EQ(state.rowState(kData), data);

    // Reconnecting stays false for this volume, as the set held only its plain id. Its idle
    // minutes stay at the default because the function returns 0 for it.
    VolumeRowState photos;
    photos.isPinned = true;
    photos.customMountPoint = QStringLiteral("/Users/me/Photos");
    photos.hasSavedPassword = true;
    photos.canUnmountWhenIdle = true;
    photos.isExternalDisk = true;
    EXPECT_EQ(state.rowState(kPhotos), photos);
}

TEST(VolumeListState, LowSpaceFollowsTheThreshold)
{
    VolumeListState::Inputs in = sampleInputs();
    // Usage is compared in whole percent. 0.896 is below 0.9 but rounds to 90 and warns, while
    // 0.894 on the other volume rounds to 89 and does not.
    in.externalDisks[0].partitions[0].usagePercentage = 0.896;
    in.externalDisks[0].partitions[0].freeSpace = QStringLiteral("4 GB");
    in.externalDisks[0].containers[0].volumes[0].usagePercentage = 0.894;
    // Completely full, yet without a warning below: neither this system volume nor the disk
    // image's volume is meant to warn.
    in.internalDisks[0].partitions[0].usagePercentage = 1.0; // system volume
    in.diskImages[0].partitions[0].usagePercentage = 1.0;

    VolumeListState state = VolumeListState::compute(in);
    EXPECT_EQ(state.rowState(kData).lowSpace, (LowSpaceRules::Warning{90, QStringLiteral("4 GB")}));
    EXPECT_FALSE(state.rowState(kPhotos).lowSpace);
    EXPECT_FALSE(state.rowState(kSystem).lowSpace);
    EXPECT_FALSE(state.rowState(kImage).lowSpace);

    // No threshold means warnings are off, so even the volumes at 1.0 must have none.
    in.lowSpaceThreshold.reset();
    state = VolumeListState::compute(in);
    for (const VolumeRowState &row : state.rowStates)
        EXPECT_FALSE(row.lowSpace);
}

TEST(VolumeListState, ALaterVolumeWithTheSameIDReplacesTheEarlierOne)
{
    VolumeListState::Inputs in = sampleInputs();
    // The same id as the external partition, but placed on the disk image, so the external flag
    // tells which of the two was kept.
    Volume twin = listedVolume(kData, QStringLiteral("disk6s2"));
    in.diskImages[0].partitions.append(twin);
    const VolumeListState state = VolumeListState::compute(in);
    EXPECT_FALSE(state.rowState(kData).isExternalDisk); // the disk image's copy came last
}

// Computes twice from equal inputs, then adds a single busy mark and looks for side effects in the
// other rows.
TEST(VolumeListState, EqualInputsGiveEqualStatesAndABusyMarkChangesOnlyItsVolume)
{
    VolumeListState::Inputs in = sampleInputs();
    in.pinnedVolumeIDs = {composite(kData)};
    const VolumeListState first = VolumeListState::compute(in);
    EXPECT_EQ(first, VolumeListState::compute(in));

    in.busyVolumeIDs.insert(kPhotos);
    const VolumeListState second = VolumeListState::compute(in);
    EXPECT_NE(first, second);
    EXPECT_EQ(second.busyVolumeIDs, QSet<QString>{kPhotos});
    for (auto it = first.rowStates.cbegin(); it != first.rowStates.cend(); ++it) {
        // Starts from the earlier state and changes only the busy flag of the marked volume, so a
        // difference in any other field or row fails.
        VolumeRowState expected = it.value();
        if (it.key() == kPhotos)
            expected.isBusy = true;
        EXPECT_EQ(second.rowState(it.key()), expected) << it.key().toStdString();
    }
    EXPECT_EQ(first.expandedEditorRowID, second.expandedEditorRowID);
}

TEST(VolumeListState, APinnedVolumeHasOneStateForBothOfItsRows)
{
    VolumeListState::Inputs in = sampleInputs();
    in.pinnedVolumeIDs = {composite(kData)};
    const VolumeListState state = VolumeListState::compute(in);
    // Both rows look their state up by the volume id; only the row ids differ.
    EXPECT_TRUE(state.rowState(kData).isPinned);
    // The ids must differ although the state is shared, or opening the editor in one row would
    // open it in the other as well.
    EXPECT_NE(VolumeRowContexts::rowID(VolumeRowContext::pinned, kData),
              VolumeRowContexts::rowID(VolumeRowContext::disk, kData));
}
