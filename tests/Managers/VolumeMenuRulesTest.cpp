/*
 * Pins how the menu flags are computed from a Volume and its VolumeRowState, and how the
 * idle-unmount choices are worded. The flag tests build an expected value from a
 * default-constructed VolumeMenuRules and compare whole objects. A default object is also the
 * expected result for an unmounted volume with an empty row state.
 */
#include "Managers/VolumeMenuRules.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(VolumeMenuRules, TakesVolumeFieldsFromTheVolumeAndTheRestFromTheRowState)
{
    Volume volume;
    volume.id = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
    volume.deviceIdentifier = QStringLiteral("disk4s1");
    volume.isMounted = true;
    volume.isProtected = true;
    volume.mountPoint = QStringLiteral("/Volumes/Data");
    volume.isReadOnly = true;
    volume.category = DriveCategory::system;
    volume.fileSystemType = QStringLiteral("Windows_NTFS");

    VolumeRowState state;
    state.isPinned = true;
    state.isKeepAlive = true;
    state.isReconnecting = true;
    state.customMountPoint = QStringLiteral("/Users/me/Data"); // not a menu flag
    state.hasSavedPassword = true;
    state.canUnmountWhenIdle = true;
    state.idleUnmountMinutes = 30;
    state.lowSpace = LowSpaceRules::Warning{95, std::nullopt}; // not a menu flag
    state.isExternalDisk = true;
    state.isVerifying = true;
    state.isBusy = true;

    const VolumeMenuRules rules(volume, state);
    // Starts from the defaults, so a flag not set below must still have its default value in the
    // computed rules.
    VolumeMenuRules expected;
    expected.isMounted = true;
    expected.isProtected = true;
    expected.hasMountPoint = true;
    expected.isReconnecting = true;
    expected.isPinned = true;
    expected.isKeepAlive = true;
    expected.canUnmountWhenIdle = true;
    expected.hasSavedPassword = true;
    expected.idleUnmountMinutes = 30;
    expected.isExternalDisk = true;
    expected.isVerifying = true;
    expected.isBusy = true;
    expected.isReadOnly = true;
    expected.category = DriveCategory::system;
    // The name shown is "NTFS", not the raw "Windows_NTFS". It depends on the file system alone:
    // the last check clears customMountPoint and still expects equal rules.
    expected.customMountPointUnsupportedFileSystem = QStringLiteral("NTFS");
    EXPECT_EQ(rules, expected);

    // The custom mount point and the warning do not reach the menu flags.
    VolumeRowState other = state;
    other.customMountPoint.reset();
    other.lowSpace.reset();
    EXPECT_EQ(VolumeMenuRules(volume, other), rules);
}

TEST(VolumeMenuRules, EmptyRowStateAndAnUnmountedVolume)
{
    Volume volume;
    volume.id = QStringLiteral("disk4s1");
    volume.deviceIdentifier = QStringLiteral("disk4s1");
    volume.fileSystemType = QStringLiteral("Windows_NTFS");
    // With a mounted type of exfat and an id equal to the device identifier, no unsupported file
    // system is reported, although fileSystemType still says Windows_NTFS.
    volume.mountedFileSystemType = QStringLiteral("exfat");
    const VolumeMenuRules rules(volume, VolumeRowState{});
    EXPECT_EQ(rules, VolumeMenuRules{});
    EXPECT_FALSE(rules.hasMountPoint);
}

TEST(VolumeMenuRules, IdleUnmountChoiceTitles)
{
    struct Case {
        int minutes;
        const char *title;
    };
    // Zero and negative minutes both read "Off", and 60 stays in minutes instead of turning into
    // an hour. The number and "min" are joined by a no-break space, so an ordinary space here
    // would fail the comparison.
    const Case cases[] = {
        {0, "Off"}, {-5, "Off"}, {1, "After 1\u00a0min Without Use"}, {15, "After 15\u00a0min Without Use"},
        {60, "After 60\u00a0min Without Use"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VolumeMenuRules::idleUnmountChoiceTitle(c.minutes), QString::fromUtf8(c.title)) << c.minutes;
}
