/*
 * Checks the rules behind the menu bar icon as plain functions, without a tray or running
 * managers. A set of flags goes through MenuBarIcon::iconState to give one state, and that state
 * then selects the symbol and the words for assistive technology. MountedCount::total supplies the
 * kind of number those words begin with, counted from hand-made disks and numbers of shares.
 * Nothing is shared between the tests, so their order doesn't matter.
 */
#include "App/MenuBarIconState.h"
#include "App/MountedCount.h"
#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The starting point for the cases that combine a busy volume with something else; its other flags
// keep their defaults.
MenuBarIconInputs busyVolume()
{
    MenuBarIconInputs in;
    in.hasBusyVolumes = true;
    return in;
}

} // namespace

// The states rank as error, busy, reconnecting, normal, and the first whose condition holds wins.
// A busy volume with a reconnecting share therefore gives busy, and adding an alert to either
// gives error.
TEST(MenuBarIconState, FirstMatchWins)
{
    struct Case {
        const char *what;
        MenuBarIconInputs inputs;
        MenuBarIconState expected;
    };
    MenuBarIconInputs alertWhileBusy = busyVolume();
    alertWhileBusy.hasAlert = true;
    MenuBarIconInputs unmountingAll;
    // Set without a busy volume, to show that the run alone is enough for the busy state.
    unmountingAll.isUnmountingAll = true;
    MenuBarIconInputs ejecting;
    ejecting.hasBusyEjectingDisks = true;
    MenuBarIconInputs reconnectingShare;
    reconnectingShare.hasReconnectingShares = true;
    MenuBarIconInputs reconnectingVolume;
    reconnectingVolume.hasReconnectingVolumes = true;
    MenuBarIconInputs reconnectingWhileBusy = busyVolume();
    reconnectingWhileBusy.hasReconnectingShares = true;
    // Copies the reconnecting inputs and adds the alert, so error has to win over a flag that
    // gives reconnecting by itself.
    MenuBarIconInputs alertWhileReconnecting = reconnectingShare;
    alertWhileReconnecting.hasAlert = true;

    const Case cases[] = {
        {"nothing", {}, MenuBarIconState::normal},
        {"alert while busy", alertWhileBusy, MenuBarIconState::error},
        {"alert cleared, still busy", busyVolume(), MenuBarIconState::busy},
        {"unmount-all run with no busy volume", unmountingAll, MenuBarIconState::busy},
        {"ejecting a disk", ejecting, MenuBarIconState::busy},
        {"reconnecting a share", reconnectingShare, MenuBarIconState::reconnecting},
        {"reconnecting a volume", reconnectingVolume, MenuBarIconState::reconnecting},
        {"reconnecting while busy", reconnectingWhileBusy, MenuBarIconState::busy},
        {"alert while reconnecting", alertWhileReconnecting, MenuBarIconState::error},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuBarIcon::iconState(c.inputs), c.expected) << c.what;
}

TEST(MenuBarIconState, SymbolsAndAccessibilityValue)
{
    EXPECT_EQ(MenuBarIcon::symbolName(MenuBarIconState::normal), QStringLiteral("externaldrive.fill"));
    EXPECT_EQ(MenuBarIcon::symbolName(MenuBarIconState::busy), QStringLiteral("arrow.triangle.2.circlepath"));
    EXPECT_EQ(MenuBarIcon::symbolName(MenuBarIconState::reconnecting), QStringLiteral("externaldrive.fill.badge.wifi"));
    EXPECT_EQ(MenuBarIcon::symbolName(MenuBarIconState::error),
              QStringLiteral("externaldrive.fill.trianglebadge.exclamationmark"));

    // std::nullopt means that no update is pending, so the normal state leaves only the count.
    const QString countOnly = MenuBarIcon::accessibilityStatus(MenuBarIconState::normal, 3, std::nullopt);
    EXPECT_EQ(countOnly, QStringLiteral("3 mounted"));
    EXPECT_FALSE(countOnly.endsWith(QStringLiteral(", ")));

    // The normal state has no words of its own, which is why the status must skip that part
    // instead of joining in an empty one.
    const QString update = MenuBarIcon::accessibilityText(MenuBarIconState::normal);
    EXPECT_TRUE(update.isEmpty());
    for (MenuBarIconState state : {MenuBarIconState::normal, MenuBarIconState::busy, MenuBarIconState::reconnecting,
                                   MenuBarIconState::error}) {
        // The parts are count, state and update, joined by commas. Busy gives "1 mounted, Busy,
        // Update available", while normal gives "1 mounted, Update available", where one comma
        // satisfies both checks below. The version only switches the last part on; the text
        // doesn't end with its number.
        const QString value = MenuBarIcon::accessibilityStatus(state, 1, QStringLiteral("2.0"));
        EXPECT_TRUE(value.startsWith(QStringLiteral("1 mounted, "))) << value.toStdString();
        EXPECT_TRUE(value.endsWith(QStringLiteral(", Update available"))) << value.toStdString();
        // Normal is left out because its text is empty, and every string contains the empty
        // string.
        if (state != MenuBarIconState::normal) {
            EXPECT_TRUE(value.contains(MenuBarIcon::accessibilityText(state))) << value.toStdString();
        }
    }
    // A count of zero is still spoken.
    EXPECT_EQ(MenuBarIcon::accessibilityStatus(MenuBarIconState::busy, 0, std::nullopt),
              QStringLiteral("0 mounted, Busy"));
}

TEST(MountedCount, CountsMountedUnprotectedUserVolumesAndShares)
{
    using namespace larkspire::test;
    // Before the first refresh there is no disk list: the shares alone count.
    EXPECT_EQ(MountedCount::total({}, 2, 1), 3);

    // Two ordinary mounted volumes that count. Each of the next three has one property that
    // excludes it: protected, in the system category, or not mounted.
    Volume first = makeVolume(QStringLiteral("One"), QStringLiteral("11111111-1111-1111-1111-111111111111"), QStringLiteral("disk4s1"));
    Volume second = makeVolume(QStringLiteral("Two"), QStringLiteral("22222222-2222-2222-2222-222222222222"), QStringLiteral("disk4s2"));
    Volume isProtected = makeVolume(QStringLiteral("P"), QStringLiteral("33333333-3333-3333-3333-333333333333"), QStringLiteral("disk4s3"));
    isProtected.isProtected = true;
    Volume system = makeVolume(QStringLiteral("S"), QStringLiteral("44444444-4444-4444-4444-444444444444"), QStringLiteral("disk5s1"));
    system.category = DriveCategory::system;
    Volume unmounted = makeUnmountedVolume(QStringLiteral("U"), QStringLiteral("55555555-5555-5555-5555-555555555555"), QStringLiteral("disk5s2"));
    // Mounted and unprotected like the first two, but placed inside an APFS container further down
    // instead of directly on a disk.
    Volume inContainer = makeVolume(QStringLiteral("C"), QStringLiteral("66666666-6666-6666-6666-666666666666"), QStringLiteral("disk6s1"));

    const PhysicalDisk disk = makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {first, second, isProtected});
    const PhysicalDisk internal = makeDisk(QStringLiteral("disk5"), PhysicalDiskType::internalDisk, {system, unmounted});
    // First and second make 2, and one share makes 3. The protected volume on the same disk and
    // both volumes on the internal disk add nothing.
    EXPECT_EQ(MountedCount::total({disk, internal}, 1, 0), 3);

    // The kind of disk plays no part; container volumes count like partitions.
    const PhysicalDisk image = makeDisk(QStringLiteral("disk6"), PhysicalDiskType::diskImage, {},
                                        {APFSContainer{QStringLiteral("disk7"), {inContainer}, 0}});
    // Without shares the first two disks give 2, so the third can only come from the volume in the
    // container. The image has no partitions of its own that could hide a container being skipped.
    EXPECT_EQ(MountedCount::total({disk, internal, image}, 0, 0), 3);
}
