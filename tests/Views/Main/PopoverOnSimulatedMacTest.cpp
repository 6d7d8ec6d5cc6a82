/*
 * Runs the whole popover on a simulated Mac, presses its buttons and menu items, and checks that
 * the machine and the view both follow. Each test builds the simulated Mac before the MainView,
 * because the view takes the shared managers, and then waits for the disks and for the rows it
 * needs. Changes arrive asynchronously, so an action is followed by a wait for its result, and
 * rows and sections are looked up again by name or ID instead of being kept. The Mac's own state
 * is read with diskutil, independently of what the popover shows.
 */
#include "Views/Main/MainView.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/HeaderActionsView.h"
#include "Views/Components/ToolbarTileButton.h"
#include "Views/Main/SectionHeaderView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

// Upper limit for a single wait. A wait ends as soon as its condition holds, so a generous value
// costs time just when something fails.
constexpr int kPopoverBound = 30000;

QStringList sectionTitles(const DriveListView &list)
{
    QStringList titles;
    for (SectionHeaderView *header : list.sectionHeaders())
        titles << header->title();
    return titles;
}

} // namespace

TEST(PopoverOnSimulatedMac, ShowsTheDemoMachinesDisksAndVolumes)
{
    // Declared before the view, so it is also destroyed after it: the view works on managers that
    // belong to this object.
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view; // the shared inventory and settings store of the simulated Mac
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kPopoverBound));
    // The manager knowing the disks does not mean that the view has switched to its list yet, so
    // that is awaited separately.
    ASSERT_TRUE(spinUntil([&] { return view.content() == MainViewRules::Content::driveList; }, kPopoverBound));

    // The optional can be read here because waitForDisks has already succeeded.
    const QList<PhysicalDisk> disks = *mac.driveManager().physicalDisks();
    DriveListView *list = view.driveList();
    QStringList shownDisks;
    QStringList shownVolumes;
    for (DiskAndVolumesView *section : list->diskSections()) {
        shownDisks << section->header()->titleLabel()->text();
        for (VolumeRowView *row : section->visibleVolumeRows())
            shownVolumes << row->nameLabel()->text();
    }
    QStringList expectedDisks;
    QStringList expectedVolumes;
    for (const PhysicalDisk &disk : disks) {
        // Disks without volumes get no section in the popover, so they are left out of the
        // expectation by the same rule the view goes by.
        if (!MainViewRules::holdsVolumes(disk))
            continue;
        // A disk without a name is shown under its connection type.
        expectedDisks << disk.name.value_or(disk.connectionType);
        for (const Volume &volume : disk.allVolumes())
            expectedVolumes << volume.name;
    }
    // The popover groups its disks into sections, so the order differs from the inventory's.
    // Sorting both lists leaves just the contents to compare.
    std::sort(shownDisks.begin(), shownDisks.end());
    std::sort(expectedDisks.begin(), expectedDisks.end());
    EXPECT_EQ(shownDisks, expectedDisks);
    // Checked in one direction: each volume of the inventory needs a row, but additional rows
    // would not fail the test.
    for (const QString &name : expectedVolumes)
        EXPECT_TRUE(shownVolumes.contains(name)) << qPrintable(name);
    EXPECT_TRUE(shownVolumes.contains(QStringLiteral("Larkspire Installer")));
    EXPECT_TRUE(sectionTitles(*list).contains(QStringLiteral("External Disks")));
    EXPECT_TRUE(sectionTitles(*list).contains(QStringLiteral("Disk Images")));
    // Built-in disks stay hidden until "showInternalDisks" is on.
    EXPECT_FALSE(sectionTitles(*list).contains(QStringLiteral("Internal Disks")));

    // The bulk buttons act on the inventory's candidates.
    EXPECT_FALSE(mac.driveManager().unmountAllCandidates().isEmpty());
    EXPECT_TRUE(view.header()->button(HeaderActionsRules::Action::unmountAll)->isEnabled());
    EXPECT_FALSE(mac.driveManager().ejectAllCandidates().isEmpty());
    EXPECT_TRUE(view.header()->button(HeaderActionsRules::Action::ejectAll)->isEnabled());
}

namespace {

// Goes by the name in the row's inputs, which is the inventory's name and not the label's text.
// The result is good for the moment: after a change the tests ask again, since the list may have
// replaced the row.
VolumeRowView *popoverRowNamed(MainView &view, const QString &name)
{
    for (DiskAndVolumesView *section : view.driveList()->diskSections())
        for (VolumeRowView *row : section->visibleVolumeRows())
            if (row->inputs().volume.name == name)
                return row;
    return nullptr;
}

// A null result is meaningful here: the eject test waits for it as the sign that the disk has left
// the list.
DiskAndVolumesView *sectionOf(MainView &view, const QString &diskID)
{
    for (DiskAndVolumesView *section : view.driveList()->diskSections())
        if (section->inputs().disk.id == diskID)
            return section;
    return nullptr;
}

/// Where the simulated Mac says the volume is mounted; empty when it is not.
QString mountPointOnTheMac(const SimulatedMac &mac, const QString &device)
{
    const auto info = SimulatedMac::plist(mac.run(QStringLiteral("/usr/sbin/diskutil"),
                                                   {QStringLiteral("info"), QStringLiteral("-plist"), device}));
    // An answer that cannot be read gives “?” instead of an empty text, so it is not mistaken for
    // an unmounted volume.
    return info ? info->value(QStringLiteral("MountPoint")).toString() : QStringLiteral("?");
}

} // namespace

// Unmounts with the button and mounts again with the keyboard, comparing the row with diskutil's
// answer after each step.
TEST(PopoverOnSimulatedMac, UnmountAndMountFromARowChangeTheMacAndTheRowFollows)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view;
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kPopoverBound));
    ASSERT_TRUE(spinUntil([&] { return popoverRowNamed(view, QStringLiteral("Transfer")) != nullptr; }, kPopoverBound));

    VolumeRowView *row = popoverRowNamed(view, QStringLiteral("Transfer"));
    // Kept by value, since the row it came from may be gone after the unmount while diskutil still
    // needs the device.
    const QString device = row->inputs().volume.deviceIdentifier;
    ASSERT_FALSE(mountPointOnTheMac(mac.mac(), device).isEmpty());
    ASSERT_TRUE(row->mountButton()->isEnabled());
    EXPECT_EQ(row->mountButton()->text(), QStringLiteral("Unmount"));

    QTest::mouseClick(row->mountButton(), Qt::LeftButton);
    // The lookup is used without a null check: an unmounted volume has to stay in the list, with
    // its button offering to mount it.
    ASSERT_TRUE(spinUntil([&] { return !popoverRowNamed(view, QStringLiteral("Transfer"))->inputs().volume.isMounted; }, kPopoverBound));
    EXPECT_TRUE(mountPointOnTheMac(mac.mac(), device).isEmpty());
    row = popoverRowNamed(view, QStringLiteral("Transfer"));
    // The volume can already count as unmounted while the row is still loading, so the button and
    // the status are read after that has ended.
    ASSERT_TRUE(spinUntil([&] { return !row->inputs().isLoading; }, kPopoverBound));
    EXPECT_EQ(row->mountButton()->text(), QStringLiteral("Mount"));
    EXPECT_EQ(row->statusTexts(), QStringList{QStringLiteral("Unmounted")});

    // Return on the focused row mounts it again.
    view.activateWindow();
    row->clickArea()->setFocus();
    // The key goes to the click area and not to the button, so it is the row itself that answers
    // Return.
    QTest::keyClick(row->clickArea(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return popoverRowNamed(view, QStringLiteral("Transfer"))->inputs().volume.isMounted; }, kPopoverBound));
    EXPECT_FALSE(mountPointOnTheMac(mac.mac(), device).isEmpty());
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());
}

// Ejecting detaches the whole disk image, so its section has to vanish from the popover and the
// disk from diskutil's list.
TEST(PopoverOnSimulatedMac, EjectFromADiskHeaderDetachesTheDiskAndItsSectionGoes)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view;
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kPopoverBound));
    ASSERT_TRUE(spinUntil([&] { return popoverRowNamed(view, QStringLiteral("Larkspire Installer")) != nullptr; }, kPopoverBound));

    // The disk is picked by type and remembered by ID, which can still be searched for when its
    // section is gone. An empty ID means that there was no disk image.
    const QString diskID = [&] {
        for (DiskAndVolumesView *section : view.driveList()->diskSections())
            if (section->inputs().disk.type == PhysicalDiskType::diskImage)
                return section->inputs().disk.id;
        return QString();
    }();
    ASSERT_FALSE(diskID.isEmpty());
    QPushButton *eject = sectionOf(view, diskID)->header()->ejectButton();
    ASSERT_NE(eject, nullptr);
    ASSERT_TRUE(eject->isEnabled());
    QTest::mouseClick(eject, Qt::LeftButton);

    // Waits for the section to go before looking at the Mac, so the checks below see the finished
    // eject.
    ASSERT_TRUE(spinUntil([&] { return sectionOf(view, diskID) == nullptr; }, kPopoverBound));
    EXPECT_FALSE(view.driveList()->sections().contains(DriveListRules::Section::diskImages));
    const auto list = SimulatedMac::plist(mac.mac().run(QStringLiteral("/usr/sbin/diskutil"),
                                                        {QStringLiteral("list"), QStringLiteral("-plist")}));
    ASSERT_TRUE(list.has_value());
    // The ID is the disk's identifier on the Mac, so it can be compared with diskutil's WholeDisks
    // entries as it is.
    EXPECT_FALSE(list->value(QStringLiteral("WholeDisks")).toStringList().contains(diskID));
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());
}

namespace {

/// Right-clicks the row and hands back the menu that opened.
QMenu *openMenu(VolumeRowView *row)
{
    // Emits the signal a right click would cause. The menu has to open without blocking, as the
    // emit must return before the active popup can be read; with no popup open the cast gives
    // null.
    Q_EMIT row->clickArea()->customContextMenuRequested(QPoint(4, 4));
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *actionTitled(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions())
        if (action->text() == title)
            return action;
    return nullptr;
}

/// Chooses the item of a freshly opened menu of the row; false when it is missing or disabled.
bool choose(VolumeRowView *row, const QString &title)
{
    QMenu *menu = openMenu(row);
    if (!menu)
        return false;
    QAction *action = actionTitled(menu, title);
    // Noted before the action is triggered, because triggering can change the volume's state and
    // with it what the item allows.
    const bool available = action && action->isEnabled();
    if (available)
        action->trigger();
    // Closed in either case: a menu left open would still be the active popup when the next one is
    // looked for.
    menu->close();
    return available;
}

} // namespace

// Takes one volume through a rename, a verification that is cancelled and one that finishes, with
// the state left by each step being the start of the next.
TEST(PopoverOnSimulatedMac, RightClickMenuRenamesAndVerifiesTheVolumeForReal)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view;
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kPopoverBound));
    ASSERT_TRUE(spinUntil([&] { return popoverRowNamed(view, QStringLiteral("Transfer")) != nullptr; }, kPopoverBound));

    // A right click opens the full menu of the row.
    QMenu *menu = openMenu(popoverRowNamed(view, QStringLiteral("Transfer")));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("volumeContextMenu"));
    EXPECT_NE(actionTitled(menu, QStringLiteral("Verify Volume")), nullptr);
    menu->close();

    // Rename asks for the name, renames on the Mac, and the row follows.
    ASSERT_TRUE(choose(popoverRowNamed(view, QStringLiteral("Transfer")), QStringLiteral("Rename Volume…")));
    ASSERT_TRUE(mac.driveManager().userActionError().has_value());
    // Copied so that the rename pointer below stays valid when the manager's alert is cleared.
    const AppAlert prompt = *mac.driveManager().userActionError();
    EXPECT_EQ(prompt.message, QStringLiteral("Enter a new name for “Transfer”."));
    const auto *rename = std::get_if<RenameVolumeAppAlert>(&prompt.kind.value);
    ASSERT_NE(rename, nullptr);
    mac.driveManager().setUserActionError(std::nullopt);
    // Calling the handler stands in for typing the name and confirming. The prompt was cleared
    // first, so an alert found later has to come from the rename.
    rename->onConfirm(QStringLiteral("Holiday"));
    ASSERT_TRUE(spinUntil([&] { return popoverRowNamed(view, QStringLiteral("Holiday")) != nullptr; }, kPopoverBound));
    EXPECT_EQ(popoverRowNamed(view, QStringLiteral("Holiday"))->nameLabel()->text(), QStringLiteral("Holiday"));
    // The old name must be gone as well: the row was renamed and not joined by a second one.
    EXPECT_EQ(popoverRowNamed(view, QStringLiteral("Transfer")), nullptr);
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());

    // A verification that hangs is ended by Cancel Verify, with no alert.
    ASSERT_TRUE(mac.mac()
                    .control(QStringLiteral("fault"),
                             {QStringLiteral("diskutil"), QStringLiteral("verifyVolume"), QStringLiteral("--hang")})
                    .succeeded());
    // The rename's own refresh may still hold the volume busy for a moment.
    ASSERT_TRUE(spinUntil(
        [&] {
            // Tried again until the item is enabled. The wait stops at the first success, so the
            // verification is started once.
            VolumeRowView *row = popoverRowNamed(view, QStringLiteral("Holiday"));
            return row && choose(row, QStringLiteral("Verify Volume"));
        },
        kPopoverBound));
    ASSERT_TRUE(spinUntil(
        [&] { return popoverRowNamed(view, QStringLiteral("Holiday"))->statusTexts().contains(QStringLiteral("Verifying…")); },
        kPopoverBound));
    // While it runs the volume cannot be renamed.
    EXPECT_FALSE(choose(popoverRowNamed(view, QStringLiteral("Holiday")), QStringLiteral("Rename Volume…")));
    // The hanging verification cannot end by itself, so the waits below can succeed just through
    // this cancel.
    ASSERT_TRUE(choose(popoverRowNamed(view, QStringLiteral("Holiday")), QStringLiteral("Cancel Verify")));
    // The manager drops the volume first and the row's text follows with its next update, hence
    // the two waits.
    ASSERT_TRUE(spinUntil([&] { return mac.driveManager().verifyingVolumeIDs().isEmpty(); }, kPopoverBound));
    ASSERT_TRUE(spinUntil(
        [&] { return !popoverRowNamed(view, QStringLiteral("Holiday"))->statusTexts().contains(QStringLiteral("Verifying…")); },
        kPopoverBound));
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());

    // Without the fault it runs to its end and says so.
    mac.mac().control(QStringLiteral("fault"), {QStringLiteral("--release")});
    // The fault has to be gone before the next verification starts, or that one would hang too.
    ASSERT_TRUE(mac.mac().control(QStringLiteral("fault"), {QStringLiteral("--clear")}).succeeded());
    ASSERT_TRUE(choose(popoverRowNamed(view, QStringLiteral("Holiday")), QStringLiteral("Verify Volume")));
    // Success is told through the same property as errors, so here an alert is the expected
    // outcome and its title tells which kind it is.
    ASSERT_TRUE(spinUntil([&] { return mac.driveManager().userActionError().has_value(); }, kPopoverBound));
    EXPECT_EQ(mac.driveManager().userActionError()->title, QStringLiteral("Volume Verified"));
}
