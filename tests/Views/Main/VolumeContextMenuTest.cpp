/*
 * Checks the context menu of a volume in three stages: items() turns a volume and its row state
 * into a list of entries, perform() carries out one entry on the managers in an Environment, and
 * makeMenu() builds a QMenu from the same entries. The first tests compare titles, order and
 * enabling for different volumes and states. Later ones run entries and look at the stored
 * settings, the alert and the number of refreshes. The last compares the built menu with the list
 * and triggers one action.
 */
#include "Views/Main/VolumeContextMenu.h"

#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using MenuAction = VolumeContextMenu::Action;

namespace {

// Stands for a volume with a stable identity. Tests that need a volume without one pass the device
// name as its id instead.
const QString kUUID = QStringLiteral("11111111-2222-4333-8444-555555555555");

/// The titles in order, "—" for a divider.
QStringList contextMenuTitles(const QList<VolumeContextMenu::Item> &items)
{
    // Looks at the top level only; a submenu appears as its own title, and its children need a
    // separate call.
    QStringList out;
    for (const VolumeContextMenu::Item &item : items)
        out.append(item.action == MenuAction::divider ? QStringLiteral("—") : item.title);
    return out;
}

// Returns the first match as a pointer into the given list, or null when the action is not
// offered, so the list must live as long as the pointer is used. Passing a temporary works only
// when the result is read within the same statement. Children of a submenu are not searched.
const VolumeContextMenu::Item *find(const QList<VolumeContextMenu::Item> &items, MenuAction action)
{
    for (const VolumeContextMenu::Item &item : items) {
        if (item.action == action)
            return &item;
    }
    return nullptr;
}

// An idle external disk: flags not set here keep their defaults, and tests add what they need on
// top.
VolumeRowState externalState()
{
    VolumeRowState state;
    state.isExternalDisk = true;
    state.canUnmountWhenIdle = true;
    return state;
}

} // namespace

TEST(VolumeContextMenu, MountedExternalUserVolume)
{
    const Volume volume = makeVolume(QStringLiteral("Photos"), kUUID, QStringLiteral("disk2s1"));
    const auto items = VolumeContextMenu::items(volume, externalState());
    // Comparing the whole list fixes the order and the dividers as well as the titles, so a new
    // entry has to be added here too.
    EXPECT_EQ(contextMenuTitles(items),
              (QStringList{"Unmount", "Open in File Manager", "Copy Path", "Open in Terminal", "Verify Volume",
                           "Rename Volume…", "—", "Protect from “Unmount All”", "—", "Pin to Top",
                           "Don't Warn About Free Space on This Volume", "Keep Mounted (Auto-Reconnect)",
                           "Unmount When Idle", "Don't Auto-Mount This Volume", "Custom Mount Point…", "—",
                           "Ignore This Volume"}));
    // Nothing is busy, protected or kept mounted in this state, so no entry has a reason to be
    // disabled.
    for (const auto &item : items)
        EXPECT_TRUE(item.isEnabled) << item.title.toStdString();
    EXPECT_TRUE(find(items, MenuAction::ignore)->isDestructive);
    EXPECT_EQ(find(items, MenuAction::verify)->symbol, QStringLiteral("checkmark.shield"));
}

TEST(VolumeContextMenu, UnmountedReconnectingPinnedKeptMountedInternalVolume)
{
    // Each flag set below shows up as one entry: reconnecting adds Reconnect Now, pinned gives
    // Unpin, kept mounted gives Disable Keep Mounted, and the saved password adds Forget Saved
    // Password. Being unmounted swaps the entries for opening, copying the path and verifying for
    // the two mount entries.
    const Volume volume = makeUnmountedVolume(QStringLiteral("Data"), kUUID, QStringLiteral("disk3s1"));
    VolumeRowState state;
    state.isReconnecting = true;
    state.isPinned = true;
    state.isKeepAlive = true;
    state.hasSavedPassword = true;
    const auto items = VolumeContextMenu::items(volume, state);
    EXPECT_EQ(contextMenuTitles(items),
              (QStringList{"Reconnect Now", "Mount", "Mount Read-Only", "—", "Unpin",
                           "Don't Warn About Free Space on This Volume", "Disable Keep Mounted",
                           "Don't Auto-Mount This Volume", "Forget Saved Password", "Custom Mount Point…", "—",
                           "Ignore This Volume"}));
}

// Works through the cases one after another on reused variables, so a flag set in one case can
// still count in the next.
TEST(VolumeContextMenu, RulesDecideTitlesAndEnabling)
{
    Volume volume = makeVolume(QStringLiteral("Photos"), kUUID, QStringLiteral("disk2s1"));
    VolumeRowState state = externalState();
    // Two separate rules: verifying replaces the verify entry by the cancel entry, while busy
    // leaves rename and unmount in the menu but disables them.
    state.isVerifying = true;
    state.isBusy = true;
    auto items = VolumeContextMenu::items(volume, state);
    ASSERT_NE(find(items, MenuAction::cancelVerify), nullptr);
    EXPECT_EQ(find(items, MenuAction::cancelVerify)->title, QStringLiteral("Cancel Verify"));
    EXPECT_EQ(find(items, MenuAction::verify), nullptr);
    EXPECT_FALSE(find(items, MenuAction::rename)->isEnabled);
    EXPECT_FALSE(find(items, MenuAction::unmount)->isEnabled);

    // Read-only or protected: verify but no rename; protected offers unprotect.
    volume.isProtected = true;
    // A fresh state is passed here, so the verifying and busy flags of the previous case are gone
    // and protection alone is at work.
    items = VolumeContextMenu::items(volume, externalState());
    EXPECT_NE(find(items, MenuAction::verify), nullptr);
    EXPECT_EQ(find(items, MenuAction::rename), nullptr);
    EXPECT_EQ(find(items, MenuAction::unprotect)->title, QStringLiteral("Unprotect from “Unmount All”"));
    EXPECT_EQ(find(items, MenuAction::idleUnmountMenu)->title, QStringLiteral("Unmount When Idle (Off While Protected)"));

    // Kept mounted wins over protected, and disables the submenu.
    state = externalState();
    // The volume is still protected from the case above, so both reasons for switching idle
    // unmount off apply, and the title shows which one takes precedence.
    state.isKeepAlive = true;
    items = VolumeContextMenu::items(volume, state);
    EXPECT_EQ(find(items, MenuAction::idleUnmountMenu)->title,
              QStringLiteral("Unmount When Idle (Off While Kept Mounted)"));
    EXPECT_FALSE(find(items, MenuAction::idleUnmountMenu)->isEnabled);

    // An internal system volume: no verify, rename or free-space item.
    Volume system = makeVolume(QStringLiteral("Macintosh HD"), kUUID, QStringLiteral("disk1s1"));
    system.category = DriveCategory::system;
    items = VolumeContextMenu::items(system, VolumeRowState{});
    // Six entries are enough: the divider directly after Open in Terminal shows that verify and
    // rename are left out.
    EXPECT_EQ(contextMenuTitles(items).mid(0, 6), (QStringList{"Unmount", "Open in File Manager", "Copy Path", "Open in Terminal", "—",
                                                    "Protect from “Unmount All”"}));
    EXPECT_EQ(find(items, MenuAction::muteFreeSpaceWarning), nullptr);

    // No stable UUID: no free-space item; muted: the warn item.
    EXPECT_EQ(find(VolumeContextMenu::items(makeVolume(QStringLiteral("X"), QStringLiteral("disk5s1"),
                                                       QStringLiteral("disk5s1")),
                                            VolumeRowState{}),
                   MenuAction::muteFreeSpaceWarning),
              nullptr);
    // Starts from a new volume, which drops the protection set earlier.
    volume = makeVolume(QStringLiteral("Photos"), kUUID, QStringLiteral("disk2s1"));
    volume.isLowSpaceMuted = true;
    EXPECT_EQ(find(VolumeContextMenu::items(volume, VolumeRowState{}), MenuAction::warnAboutFreeSpace)->title,
              QStringLiteral("Warn About Free Space on This Volume"));

    // An unmounted protected volume offers no protection item.
    Volume unmounted = makeUnmountedVolume(QStringLiteral("Data"), kUUID, QStringLiteral("disk3s1"));
    // Both actions are looked up, since a missing unprotect entry could otherwise mean that
    // protect is offered in its place.
    unmounted.isProtected = true;
    items = VolumeContextMenu::items(unmounted, VolumeRowState{});
    EXPECT_EQ(find(items, MenuAction::unprotect), nullptr);
    EXPECT_EQ(find(items, MenuAction::protect), nullptr);
}

TEST(VolumeContextMenu, CustomMountPointRefusedOnNTFS)
{
    // The same volume is used with two file systems, so the type is the only thing that differs
    // between the checks.
    Volume volume = makeVolume(QStringLiteral("Win"), kUUID, QStringLiteral("disk2s1"));
    volume.fileSystemType = QStringLiteral("ntfs");
    const auto items = VolumeContextMenu::items(volume, VolumeRowState{});
    const auto *custom = find(items, MenuAction::customMountPoint);
    ASSERT_NE(custom, nullptr);
    // The entry stays in the menu but disabled, with a help text giving the reason, rather than
    // disappearing.
    EXPECT_FALSE(custom->isEnabled);
    EXPECT_FALSE(custom->help.isEmpty());
    EXPECT_TRUE(custom->help.contains(QStringLiteral("NTFS"), Qt::CaseInsensitive)) << custom->help.toStdString();
    // An allowed file system leaves the help empty, so the text appears only along with a refusal.
    volume.fileSystemType = QStringLiteral("apfs");
    EXPECT_TRUE(find(VolumeContextMenu::items(volume, VolumeRowState{}), MenuAction::customMountPoint)->help.isEmpty());
}

TEST(VolumeContextMenu, IdleChoicesCheckOnlyTheStoredValue)
{
    const Volume volume = makeVolume(QStringLiteral("Photos"), kUUID, QStringLiteral("disk2s1"));
    VolumeRowState state = externalState();
    // 15 is among the offered values, so exactly one choice must be checked. The 7 used further
    // down is not, and must not be rounded to a neighbour.
    state.idleUnmountMinutes = 15;
    const auto items = VolumeContextMenu::items(volume, state);
    const auto *submenu = find(items, MenuAction::idleUnmountMenu);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(contextMenuTitles(submenu->children),
              (QStringList{"Off", "After 1\u00a0min Without Use", "After 5\u00a0min Without Use", "After 15\u00a0min Without Use",
                           "After 30\u00a0min Without Use", "After 60\u00a0min Without Use"}));
    // Collecting the minutes of the checked choices catches a second check mark as well as a
    // missing one.
    QList<int> checked;
    for (const auto &choice : submenu->children) {
        if (choice.isChecked)
            checked.append(choice.minutes);
    }
    EXPECT_EQ(checked, QList<int>{15});
    state.idleUnmountMinutes = 7;
    // The menu must outlive the loop: a range over a member of a temporary ends with it.
    const auto unchecked = VolumeContextMenu::items(volume, state);
    // With 7 stored, Off stays unchecked too, since idle unmount is on with a value that the menu
    // does not offer.
    for (const auto &choice : find(unchecked, MenuAction::idleUnmountMenu)->children)
        EXPECT_FALSE(choice.isChecked);
}

// The entry is offered even without a UUID; the refusal comes when it is performed, as an alert
// and with nothing stored.
TEST(VolumeContextMenu, PinWithoutStableUUIDShowsTheFailureAndDoesNotRefresh)
{
    PopoverTestManagers managers;
    // perform() is called directly, without a QMenu. The environment carries just the drive
    // manager, which receives the alert and counts refreshes, and the store.
    VolumeContextMenu::Environment environment;
    environment.driveManager = &managers.drives;
    environment.persistence = &managers.persistence;
    const Volume volume = makeVolume(QStringLiteral("Stick"), QStringLiteral("disk5s1"), QStringLiteral("disk5s1"));
    const auto items = VolumeContextMenu::items(volume, VolumeRowState{});
    VolumeContextMenu::perform(*find(items, MenuAction::pin), volume, environment);
    ASSERT_TRUE(managers.drives.userActionError().has_value());
    EXPECT_EQ(managers.drives.userActionError()->title, QStringLiteral("Action Failed"));
    EXPECT_EQ(managers.drives.userActionError()->message,
              QStringLiteral("Could not save settings for “Stick” because it does not have a unique identifier (UUID)."));
    EXPECT_TRUE(managers.persistence.pinnedVolumeIDs().isEmpty());
    EXPECT_EQ(managers.drives.refreshes, 0);
}

TEST(VolumeContextMenu, StoreActionsChangeTheListsAndRefreshWhereFlagsDependOnThem)
{
    PopoverTestManagers managers;
    VolumeContextMenu::Environment environment;
    environment.driveManager = &managers.drives;
    environment.persistence = &managers.persistence;
    const Volume volume = makeVolume(QStringLiteral("Photos"), kUUID, QStringLiteral("disk2s1"));
    // Built once, before anything is stored. The entries stay usable afterwards because the test
    // passes the volume and the environment to perform() separately.
    const auto items = VolumeContextMenu::items(volume, externalState());

    VolumeContextMenu::perform(*find(items, MenuAction::pin), volume, environment);
    EXPECT_EQ(managers.persistence.pinnedVolumeIDs().size(), 1);
    // Pinning changes the stored list but needs no refresh, so the counter stays at 0.
    EXPECT_EQ(managers.drives.refreshes, 0);

    VolumeContextMenu::perform(*find(items, MenuAction::protect), volume, environment);
    EXPECT_EQ(managers.persistence.protectedVolumes().size(), 1);
    // Protection is a flag on the volume itself, so the drive list has to be refreshed for it to
    // show.
    EXPECT_EQ(managers.drives.refreshes, 1);

    // The hand-fed manager does not update the local volume, so the flag is set on a copy. A new
    // list is needed too, because unprotect is offered only for a protected volume.
    Volume isProtected = volume;
    isProtected.isProtected = true;
    VolumeContextMenu::perform(*find(VolumeContextMenu::items(isProtected, externalState()), MenuAction::unprotect),
                               isProtected, environment);
    EXPECT_TRUE(managers.persistence.protectedVolumes().isEmpty());
    // The counter runs on through the test: one refresh for protect and one for unprotect make 2.
    EXPECT_EQ(managers.drives.refreshes, 2);

    // The choices are Off, 1, 5, 15, 30 and 60 minutes, so index 3 is the one for 15. A changed
    // order of choices would break this line.
    VolumeContextMenu::Item fifteen = find(items, MenuAction::idleUnmountMenu)->children.at(3);
    VolumeContextMenu::perform(fifteen, volume, environment);
    EXPECT_EQ(managers.persistence.idleUnmountMinutes(volume), 15);
    // Checked once at the end for all the actions above, since an alert from any of them would
    // still be there.
    EXPECT_FALSE(managers.drives.userActionError().has_value());
}

TEST(VolumeContextMenu, MenuIsBuiltFromTheItemsAndTogglesTheEditor)
{
    Volume volume = makeVolume(QStringLiteral("Photos"), kUUID, QStringLiteral("disk2s1"));
    int toggles = 0;
    // Only the callback is set, which is enough because the custom mount point entry is the only
    // one triggered.
    VolumeContextMenu::Environment environment;
    environment.toggleCustomMountPointEditor = [&] { ++toggles; };
    // No parent is given, so the unique_ptr is the owner that deletes the menu.
    std::unique_ptr<QMenu> menu(VolumeContextMenu::makeMenu(volume, externalState(), environment, nullptr));
    QStringList shown;
    QAction *custom = nullptr;
    for (QAction *action : menu->actions()) {
        // Separators get the same "—" that contextMenuTitles uses, so the two lists can be
        // compared directly.
        shown.append(action->isSeparator() ? QStringLiteral("—") : action->text());
        if (action->text() == QStringLiteral("Custom Mount Point…"))
            custom = action;
    }
    EXPECT_EQ(shown, contextMenuTitles(VolumeContextMenu::items(volume, externalState())));
    ASSERT_NE(custom, nullptr);
    // trigger() runs the connected code before it returns, so the count can be checked without an
    // event loop.
    custom->trigger();
    EXPECT_EQ(toggles, 1);
}
