#include "Views/Main/MainView.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/DriveListView.h"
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
}
