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

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

constexpr int kBound = 30000;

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
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view; // the shared inventory and settings store of the simulated Mac
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kBound));
    ASSERT_TRUE(spinUntil([&] { return view.content() == MainViewRules::Content::driveList; }, kBound));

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
        if (!MainViewRules::holdsVolumes(disk))
            continue;
        expectedDisks << disk.name.value_or(disk.connectionType);
        for (const Volume &volume : disk.allVolumes())
            expectedVolumes << volume.name;
    }
    std::sort(shownDisks.begin(), shownDisks.end());
    std::sort(expectedDisks.begin(), expectedDisks.end());
    EXPECT_EQ(shownDisks, expectedDisks);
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

VolumeRowView *rowNamed(MainView &view, const QString &name)
{
    for (DiskAndVolumesView *section : view.driveList()->diskSections())
        for (VolumeRowView *row : section->visibleVolumeRows())
            if (row->inputs().volume.name == name)
                return row;
    return nullptr;
}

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
    return info ? info->value(QStringLiteral("MountPoint")).toString() : QStringLiteral("?");
}

} // namespace

TEST(PopoverOnSimulatedMac, UnmountAndMountFromARowChangeTheMacAndTheRowFollows)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view;
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kBound));
    ASSERT_TRUE(spinUntil([&] { return rowNamed(view, QStringLiteral("Transfer")) != nullptr; }, kBound));

    VolumeRowView *row = rowNamed(view, QStringLiteral("Transfer"));
    const QString device = row->inputs().volume.deviceIdentifier;
    ASSERT_FALSE(mountPointOnTheMac(mac.mac(), device).isEmpty());
    ASSERT_TRUE(row->mountButton()->isEnabled());
    EXPECT_EQ(row->mountButton()->text(), QStringLiteral("Unmount"));

    QTest::mouseClick(row->mountButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !rowNamed(view, QStringLiteral("Transfer"))->inputs().volume.isMounted; }, kBound));
    EXPECT_TRUE(mountPointOnTheMac(mac.mac(), device).isEmpty());
    row = rowNamed(view, QStringLiteral("Transfer"));
    ASSERT_TRUE(spinUntil([&] { return !row->inputs().isLoading; }, kBound));
    EXPECT_EQ(row->mountButton()->text(), QStringLiteral("Mount"));
    EXPECT_EQ(row->statusTexts(), QStringList{QStringLiteral("Unmounted")});

    // Return on the focused row mounts it again.
    view.activateWindow();
    row->clickArea()->setFocus();
    QTest::keyClick(row->clickArea(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return rowNamed(view, QStringLiteral("Transfer"))->inputs().volume.isMounted; }, kBound));
    EXPECT_FALSE(mountPointOnTheMac(mac.mac(), device).isEmpty());
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());
}

TEST(PopoverOnSimulatedMac, EjectFromADiskHeaderDetachesTheDiskAndItsSectionGoes)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    MainView view;
    view.show();
    ASSERT_TRUE(mac.waitForDisks(kBound));
    ASSERT_TRUE(spinUntil([&] { return rowNamed(view, QStringLiteral("Larkspire Installer")) != nullptr; }, kBound));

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

    ASSERT_TRUE(spinUntil([&] { return sectionOf(view, diskID) == nullptr; }, kBound));
    EXPECT_FALSE(view.driveList()->sections().contains(DriveListRules::Section::diskImages));
    const auto list = SimulatedMac::plist(mac.mac().run(QStringLiteral("/usr/sbin/diskutil"),
                                                        {QStringLiteral("list"), QStringLiteral("-plist")}));
    ASSERT_TRUE(list.has_value());
    EXPECT_FALSE(list->value(QStringLiteral("WholeDisks")).toStringList().contains(diskID));
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());
}
