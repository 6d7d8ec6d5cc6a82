/*
 * Builds disk sections from hand-made disks and checks what their headers, rows, menus and buttons
 * show and do. Most tests follow one path: a sample disk is wrapped in inputs, a section is built
 * and shown, and changed inputs are then handed to the same section, whose existing widgets must
 * follow. Ejecting goes through a services object that only records disk IDs, while the tests for
 * expanding all and for ignoring a disk run a whole drive list on test managers. Sections are
 * shown before visibility is checked, because a Qt widget counts as visible only when its window
 * is shown.
 */
#include "Views/Main/DiskAndVolumesView.h"

#include "Views/Components/AccessibleControl.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/CircularProgressRing.h"
#include "Views/Components/DisclosureChevron.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/ReduceMotion.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Main/ContainerRowView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// These two serve as volume UUIDs: the ignore test recognises the volumes by them, in
// partition-then-container order.
const QString kData = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");
const QString kPhotos = QStringLiteral("0B6C1D2E-3F40-4152-8364-758697A8B9CA");
const QString kProtectedNote = QStringLiteral("A volume on this disk is protected. Turn off Protect to eject it.");

// One disk with a volume at both depths: Data directly on the disk and Photos inside the container
// disk5. The sizes are ready-made strings and the 0.2 is set by hand to match 200 GB of 1 TB;
// nothing here computes one from the other. The type decides whether Eject is offered, and the
// default is a kind that offers it.
PhysicalDisk sampleDisk(PhysicalDiskType type = PhysicalDiskType::physical)
{
    PhysicalDisk disk = makeDisk(QStringLiteral("disk4"), type, {makeVolume(QStringLiteral("Data"), kData, QStringLiteral("disk4s1"))},
                                 {APFSContainer{QStringLiteral("disk5"),
                                                {makeVolume(QStringLiteral("Photos"), kPhotos, QStringLiteral("disk5s1"))}, 0}});
    disk.name = QStringLiteral("Samsung T7");
    disk.connectionType = QStringLiteral("USB");
    disk.usedSpace = QStringLiteral("200 GB");
    disk.totalSize = QStringLiteral("1 TB");
    disk.freeSpace = QStringLiteral("800 GB");
    disk.usagePercentage = 0.2;
    return disk;
}

// Fills in the disk alone and leaves the other inputs at their defaults. Tests that need a busy or
// unverified disk set that flag on the result.
DiskAndVolumesView::Inputs inputsFor(const PhysicalDisk &disk)
{
    DiskAndVolumesView::Inputs inputs;
    inputs.disk = disk;
    return inputs;
}

// The eject operation appends the disk's ID to the caller's list instead of ejecting anything. It
// keeps the bare pointer, so the list must outlive the services and the sections using them; the
// tests declare it first.
std::shared_ptr<PopoverServices> withEject(QStringList *ejected)
{
    auto services = std::make_shared<PopoverServices>();
    services->ejectDisk = [ejected](const PhysicalDisk &disk) { ejected->append(disk.id); };
    return services;
}

} // namespace

TEST(DiskAndVolumesView, HeaderShowsNameUsageAndTheContainerRowItsTitle)
{
    DiskAndVolumesView section(inputsFor(sampleDisk()), nullptr);
    section.show();
    DiskHeaderRow *header = section.header();
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("Samsung T7"));
    // At a width of 300 the name fits, so it must come back as one unbroken line.
    EXPECT_EQ(header->titleLabel()->linesForWidth(300), QStringList{QStringLiteral("Samsung T7")});
    EXPECT_EQ(header->secondLine()->text(), QStringLiteral("200 GB / 1 TB (800 GB free)"));
    EXPECT_TRUE(header->ring()->isVisible());
    EXPECT_DOUBLE_EQ(header->ring()->progress(), 0.2);
    EXPECT_FALSE(header->errorSymbol()->isVisible());
    EXPECT_FALSE(header->smartWarning()->isVisible());

    ASSERT_EQ(section.visibleContainerRows().size(), 1);
    EXPECT_EQ(section.visibleContainerRows().first()->titleLabel()->text(), QStringLiteral("APFS Container • disk5"));
    ASSERT_EQ(section.visibleVolumeRows().size(), 2);
    // The order is partitions first, then container volumes. Data sits one step in at 24 and
    // Photos, below its container row, two steps in at 48.
    EXPECT_EQ(section.visibleVolumeRows()[0]->inputs().indent, 24);
    EXPECT_EQ(section.visibleVolumeRows()[1]->inputs().indent, 48);
}

// The two troubles are independent: the SMART warning is added to the header, while the storage
// error takes the place of the ring and the usage text. The tags in the error must come through
// unchanged, in the second line and in the accessible name.
TEST(DiskAndVolumesView, AFailingDiskShowsItsSmartWarningAndAStorageErrorReplacesRingAndUsage)
{
    PhysicalDisk disk = sampleDisk();
    disk.smartStatus = SMARTStatus::failing;
    disk.storageError = QStringLiteral("<i>I/O error</i>");
    DiskAndVolumesView section(inputsFor(disk), nullptr);
    section.show();
    DiskHeaderRow *header = section.header();
    EXPECT_TRUE(header->smartWarning()->isVisible());
    EXPECT_EQ(header->smartWarning()->toolTip(), QStringLiteral("SMART status: failing — back up this disk"));
    EXPECT_EQ(header->smartWarning()->accessibleName(), QStringLiteral("SMART status: failing — back up this disk"));
    EXPECT_FALSE(header->ring()->isVisible());
    EXPECT_TRUE(header->errorSymbol()->isVisible());
    EXPECT_EQ(header->errorSymbol()->accessibleName(), QStringLiteral("<i>I/O error</i>"));
    EXPECT_EQ(header->secondLine()->text(), QStringLiteral("<i>I/O error</i>"));

    // The storage error stays set, so this shows that the warning follows the SMART status alone.
    // A disk that cannot report its status is not treated as failing.
    disk.smartStatus = SMARTStatus::notSupported;
    section.setInputs(inputsFor(disk));
    EXPECT_FALSE(header->smartWarning()->isVisible());
}

// Every widget of a long list, shown or not, takes part in the toolkit's walks
// when the popover opens and closes: the marks a header rarely shows are made
// the first time it shows them, and then only shown and hidden.
TEST(DiskAndVolumesView, AHeaderMakesItsRareMarksOnlyOnceItShowsThem)
{
    QStringList ejected;
    DiskAndVolumesView::Inputs inputs = inputsFor(sampleDisk(PhysicalDiskType::diskImage));
    DiskAndVolumesView section(inputs, withEject(&ejected));
    section.show();
    DiskHeaderRow *header = section.header();
    // findChild searches the children that exist and returns null for none, so the check cannot
    // itself bring a mark into being, which going through the header's accessors might.
    EXPECT_EQ(header->findChild<QLabel *>(QStringLiteral("smartWarning")), nullptr);
    EXPECT_EQ(header->findChild<QLabel *>(QStringLiteral("errorSymbol")), nullptr);
    EXPECT_EQ(header->findChild<ActivityIndicator *>(), nullptr);

    // Switches on all three rare marks in one update: the warning, the error symbol and the busy
    // spinner.
    inputs.disk.smartStatus = SMARTStatus::failing;
    inputs.disk.storageError = QStringLiteral("I/O error");
    inputs.isEjecting = true;
    section.setInputs(inputs);
    QLabel *warning = header->findChild<QLabel *>(QStringLiteral("smartWarning"));
    QLabel *error = header->findChild<QLabel *>(QStringLiteral("errorSymbol"));
    ActivityIndicator *spinner = header->findChild<ActivityIndicator *>();
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(error, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(spinner->isVisible());
    // In their places: the warning after the name, the mark over the disk symbol.
    EXPECT_GT(warning->mapTo(header, QPoint()).x(), header->titleLabel()->mapTo(header, QPoint()).x());
    // Both centres are mapped into the header's coordinates, since the widgets may have different
    // parents and their own positions would not compare.
    EXPECT_EQ(error->mapTo(header, error->rect().center()), header->ring()->mapTo(header, header->ring()->rect().center()));

    inputs.disk.smartStatus = SMARTStatus::verified;
    inputs.disk.storageError.reset();
    inputs.isEjecting = false;
    section.setInputs(inputs);
    // The pointers from the previous state are used again on purpose: the marks must be hidden and
    // kept, not deleted, when their cause goes away.
    EXPECT_FALSE(warning->isVisible());
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_TRUE(header->ring()->isVisible());
}

TEST(DiskAndVolumesView, EjectIsOfferedByDiskKindAndRefusedWhileAVolumeIsProtected)
{
    QStringList ejected;
    auto services = withEject(&ejected);

    DiskAndVolumesView internal(inputsFor(sampleDisk(PhysicalDiskType::internalDisk)), services);
    internal.show();
    // An internal disk has no button at all, which differs from a disabled one, and its menu holds
    // no Eject entry either.
    EXPECT_EQ(internal.header()->ejectButton(), nullptr);
    std::unique_ptr<QMenu> internalMenu(internal.header()->makeContextMenu(nullptr));
    ASSERT_EQ(internalMenu->actions().size(), 1);
    EXPECT_EQ(internalMenu->actions()[0]->text(), QStringLiteral("Ignore This Disk"));

    // The same internal disk, now with its kind not confirmed. The existing section must gain a
    // button from the new inputs alone.
    DiskAndVolumesView::Inputs unverified = inputsFor(sampleDisk(PhysicalDiskType::internalDisk));
    unverified.isUnverified = true;
    internal.setInputs(unverified);
    EXPECT_NE(internal.header()->ejectButton(), nullptr);

    PhysicalDisk protectedDisk = sampleDisk();
    // One protected volume is enough to block the whole disk, even one inside a container while
    // the partition beside it is unprotected.
    protectedDisk.containers[0].volumes[0].isProtected = true;
    DiskAndVolumesView section(inputsFor(protectedDisk), services);
    section.show();
    QPushButton *eject = section.header()->ejectButton();
    ASSERT_NE(eject, nullptr);
    EXPECT_FALSE(eject->isEnabled());
    EXPECT_EQ(eject->toolTip(), kProtectedNote);
    std::unique_ptr<QMenu> menu(section.header()->makeContextMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Eject"));
    // The refused entry stays in the menu, greyed out, so the menu keeps its two actions.
    EXPECT_FALSE(menu->actions()[1]->isEnabled());

    // The same button is reused: it must become enabled and swap the refusal note for the plain
    // tooltip, so the pointer taken above has to stay valid across setInputs.
    section.setInputs(inputsFor(sampleDisk()));
    EXPECT_TRUE(eject->isEnabled());
    EXPECT_EQ(eject->toolTip(), QStringLiteral("Eject"));
    EXPECT_EQ(eject->accessibleName(), QStringLiteral("Eject “Samsung T7”"));
    QTest::mouseClick(eject, Qt::LeftButton);
    // Exactly one ID is expected, so building the menus and changing the inputs must not have
    // ejected anything.
    EXPECT_EQ(ejected, QStringList{QStringLiteral("disk4")});
}

TEST(DiskAndVolumesView, WhileEjectingTheButtonIsBusyAndDisabled)
{
    QStringList ejected;
    DiskAndVolumesView::Inputs inputs = inputsFor(sampleDisk(PhysicalDiskType::diskImage));
    inputs.isEjecting = true;
    DiskAndVolumesView section(inputs, withEject(&ejected));
    section.show();
    QPushButton *eject = section.header()->ejectButton();
    ASSERT_NE(eject, nullptr);
    EXPECT_FALSE(eject->isEnabled());
    // The icon is taken off while the disk is ejecting, and the state is also given as an
    // accessible value for those who cannot see the spinner.
    EXPECT_TRUE(eject->icon().isNull());
    EXPECT_EQ(AccessibleControl::value(eject), QStringLiteral("Busy"));

    inputs.isEjecting = false;
    section.setInputs(inputs);
    EXPECT_TRUE(eject->isEnabled());
    EXPECT_TRUE(AccessibleControl::value(eject).isEmpty());
}

// No services means no eject operation to call. The disk's kind still earns it a button, so the
// button exists but cannot be pressed, unlike on an internal disk, where it is absent.
TEST(DiskAndVolumesView, WithoutAnEjectOperationTheButtonIsShownDisabled)
{
    DiskAndVolumesView section(inputsFor(sampleDisk()), nullptr);
    section.show();
    ASSERT_NE(section.header()->ejectButton(), nullptr);
    EXPECT_FALSE(section.header()->ejectButton()->isEnabled());
}

TEST(DiskAndVolumesView, ClickingTheHeaderCollapsesAndExpandsTheSection)
{
    // Must stay alive for the whole test. With motion reduced the chevron jumps to its end angle,
    // so 90 and 0 can be read straight after the click instead of somewhere in the middle of a
    // turn.
    const ReduceMotion::ScopedOverride instant(true);
    DiskAndVolumesView section(inputsFor(sampleDisk()), nullptr);
    section.resize(350, 300);
    section.show();
    RowClickArea *header = section.header()->clickArea();
    EXPECT_EQ(AccessibleControl::value(header), QStringLiteral("Expanded"));
    EXPECT_DOUBLE_EQ(section.header()->chevron()->angle(), 90);

    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(section.isExpanded());
    // Collapsing takes the container rows away along with the volume rows; the header alone
    // remains to be clicked.
    EXPECT_TRUE(section.visibleVolumeRows().isEmpty());
    EXPECT_TRUE(section.visibleContainerRows().isEmpty());
    EXPECT_EQ(AccessibleControl::value(header), QStringLiteral("Collapsed"));
    EXPECT_DOUBLE_EQ(section.header()->chevron()->angle(), 0);

    // Opens the section again through the accessibility press action, which must do the same as a
    // mouse click.
    EXPECT_TRUE(AccessibleControl::trigger(header, QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(section.isExpanded());
    EXPECT_EQ(section.visibleVolumeRows().size(), 2);
}

TEST(DiskAndVolumesView, ExpandAllReachesEverySectionIncludingACollapsedOne)
{
    PopoverTestManagers m;
    DriveListView list(m.drives, m.persistence, m.defaults(), nullptr);
    list.show(); // a hidden list only marks itself out of date
    // A copy under another ID, so that the list makes a section of its own for it.
    PhysicalDisk second = sampleDisk();
    second.id = QStringLiteral("disk8");
    list.setContent({{}, MainViewRules::groups(QList<PhysicalDisk>{sampleDisk(), second}), {}, {}});
    ASSERT_EQ(list.diskSections().size(), 2);
    // Leaves one section closed and one open. A broadcast that merely toggled them would leave
    // them different, so both being open afterwards proves that the state is set.
    list.diskSections()[0]->setExpanded(false);

    m.drives.broadcastDriveExpansion(true);
    EXPECT_TRUE(list.diskSections()[0]->isExpanded());
    EXPECT_TRUE(list.diskSections()[1]->isExpanded());
    m.drives.broadcastDriveExpansion(false);
    EXPECT_FALSE(list.diskSections()[0]->isExpanded());
    EXPECT_FALSE(list.diskSections()[1]->isExpanded());
}

TEST(DiskAndVolumesView, IgnoreThisDiskIgnoresEveryVolumeAndRefreshes)
{
    PopoverTestManagers m;
    DriveListView list(m.drives, m.persistence, m.defaults(), nullptr);
    list.show(); // a hidden list only marks itself out of date
    list.setContent({{}, MainViewRules::groups(QList<PhysicalDisk>{sampleDisk()}), {}, {}});
    std::unique_ptr<QMenu> menu(list.diskSections().first()->header()->makeContextMenu(nullptr));
    // Counted just before the trigger, because showing and filling the list may already have
    // caused refreshes. The two volumes must then cost a single refresh, not one each.
    const int refreshes = m.drives.refreshes;
    menu->actions().first()->trigger();
    ASSERT_EQ(m.persistence.ignoredVolumes().size(), 2);
    EXPECT_EQ(m.persistence.ignoredVolumes()[0].volumeUUID, kData);
    EXPECT_EQ(m.persistence.ignoredVolumes()[1].volumeUUID, kPhotos);
    EXPECT_EQ(m.drives.refreshes, refreshes + 1);
}

TEST(DiskAndVolumesView, ADiskWithoutANameIsTitledByItsConnection)
{
    PhysicalDisk disk = sampleDisk();
    // With the name gone the title falls back to the connection type. With the free space gone the
    // usage text cannot be completed, so the second line falls back to it too.
    disk.name.reset();
    disk.freeSpace.reset();
    DiskAndVolumesView section(inputsFor(disk), nullptr);
    EXPECT_EQ(section.header()->titleLabel()->text(), QStringLiteral("USB"));
    EXPECT_EQ(section.header()->secondLine()->text(), QStringLiteral("USB"));
    ASSERT_NE(section.header()->ejectButton(), nullptr);
    // The eject label falls back to the disk's ID and not to "USB", which several disks could
    // share.
    EXPECT_EQ(section.header()->ejectButton()->accessibleName(), QStringLiteral("Eject “disk4”"));
}
