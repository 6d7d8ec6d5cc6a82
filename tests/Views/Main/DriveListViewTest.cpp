/*
 * Drives a real DriveListView with fixture disks, volumes and shares, and checks the widgets it
 * ends up with. Content goes in through setContent(), while busy states, pins, settings and the
 * disk inventory change through the managers in the fixture, which the list follows. Many checks
 * run straight after a change with no event processing between, because the update has to happen
 * within the same turn; long lists and the release of sections take several turns, so those tests
 * wait for a section count or a signal. Order matters: sizes, visibility and scroll position
 * decide which sections exist or are shown.
 */
#include "Views/Main/DriveListView.h"

#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/ManualSharesSectionHeader.h"
#include "Views/Main/NetworkShareMainRow.h"
#include "Views/Main/SavedSharesSectionHeader.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Main/SectionHeaderView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using DriveListRules::Section;

namespace {

// One fixed volume ID for each kind of disk, so that a test can make a volume busy, pinned or
// reconnecting and know which row has to change.
const QString kInternal = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString kExternal = QStringLiteral("22222222-2222-4222-8222-222222222222");
const QString kImage = QStringLiteral("33333333-3333-4333-8333-333333333333");

// One disk of each kind with one volume each. Tests rely on the resulting order: diskSections()[0]
// is the internal disk0, [1] the external disk4 and [2] the image disk6. A disk of type physical
// lands in externalDisks.
MainViewRules::DiskGroups allKinds()
{
    return MainViewRules::groups(QList<PhysicalDisk>{
        makeDisk(QStringLiteral("disk0"), PhysicalDiskType::internalDisk,
                 {makeVolume(QStringLiteral("Macintosh HD"), kInternal, QStringLiteral("disk0s1"))}),
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("Backup"), kExternal, QStringLiteral("disk4s1"))}),
        makeDisk(QStringLiteral("disk6"), PhysicalDiskType::diskImage,
                 {makeVolume(QStringLiteral("Installer"), kImage, QStringLiteral("disk6s1"))}),
    });
}

// Joins title and symbol into one string per header, so that a single comparison covers both,
// along with the order and the absence of further sections.
QStringList listTitles(const DriveListView &list)
{
    QStringList result;
    for (SectionHeaderView *header : list.sectionHeaders())
        result << header->title() + QLatin1Char('/') + header->symbol();
    return result;
}

class DriveListViewTest : public ::testing::Test {
protected:
    // Shows the list before it has any content, so a later setContent() builds sections in its own
    // turn. A hidden list makes none until it is shown; a test that needs that case has to build
    // its list by hand.
    std::unique_ptr<DriveListView> makeList()
    {
        auto list = std::make_unique<DriveListView>(m.drives, m.persistence, m.defaults(), nullptr);
        list->resize(350, 500);
        list->show();
        return list;
    }

    // The lists are locals of the test bodies, so they are destroyed before these managers, whose
    // changes they follow.
    PopoverTestManagers m;
};

// A long list is built a few sections a turn: on a loaded machine, with
// sanitizers, that can take far longer than QTest's default wait.
constexpr int kListBuilt = 30000;

/// `count` external disks disk10, disk11, … with one volume "Drive 0", "Drive 1", … each.
MainViewRules::DiskGroups externalDrives(int count)
{
    MainViewRules::DiskGroups groups;
    for (int i = 0; i < count; ++i) {
        // Counting starts at 10, so index and disk name differ by ten: externalDisks[30] is
        // disk40. Its volume's ID equals its device name, disk40s1, which is what setBusy() is
        // given for these drives.
        const QString device = QStringLiteral("disk%1").arg(10 + i);
        groups.externalDisks.append(makeDisk(device, PhysicalDiskType::physical,
                                             {makeVolume(QStringLiteral("Drive %1").arg(i), device + QStringLiteral("s1"),
                                                         device + QStringLiteral("s1"))}));
    }
    return groups;
}

} // namespace

TEST_F(DriveListViewTest, SectionTitlesAndSymbolsInOrderWithEmptySectionsLeftOut)
{
    auto list = makeList();
    const MainViewRules::DiskGroups groups = allKinds();
    // The four parts are the pinned volumes, the disk groups, the saved shares and the manually
    // connected shares. The pinned volume is also still a partition of its disk, so both sections
    // are expected.
    list->setContent({{groups.externalDisks.first().partitions.first()}, groups, {}, {}});
    EXPECT_EQ(listTitles(*list), (QStringList{QStringLiteral("Pinned/pin.fill"), QStringLiteral("Internal Disks/internaldrive"),
                                          QStringLiteral("External Disks/externaldrive.fill"),
                                          QStringLiteral("Disk Images/opticaldisc")}));

    MainViewRules::DiskGroups externalOnly;
    externalOnly.externalDisks = groups.externalDisks;
    list->setContent({{}, externalOnly, {}, {}});
    EXPECT_EQ(listTitles(*list), QStringList{QStringLiteral("External Disks/externaldrive.fill")});
    // The second content replaces the first as a whole: sections of the internal disk and the
    // image must be gone, not merely without a header.
    ASSERT_EQ(list->diskSections().size(), 1);
    EXPECT_EQ(list->diskSections().first()->inputs().disk.id, QStringLiteral("disk4"));
}

TEST_F(DriveListViewTest, APinnedVolumeHasTheSameRowStateInBothItsRows)
{
    // Both states are set before the list exists, so its first render has to read them from the
    // managers instead of waiting for a change. Pins go by the composite ID, busy states by the
    // volume's own ID.
    m.persistence.setPinnedVolumeIDs({compositeOf(kExternal)});
    m.drives.setBusy(kExternal, true);
    auto list = makeList();
    const MainViewRules::DiskGroups groups = allKinds();
    list->setContent({{groups.externalDisks.first().partitions.first()}, groups, {}, {}});

    ASSERT_EQ(list->pinnedRows().size(), 1);
    VolumeRowView *pinned = list->pinnedRows().first();
    VolumeRowView *underDisk = list->diskSections()[1]->visibleVolumeRows().first();
    EXPECT_EQ(pinned->inputs().volume.id, kExternal);
    EXPECT_EQ(underDisk->inputs().volume.id, kExternal);
    EXPECT_EQ(pinned->inputs().state, underDisk->inputs().state);
    EXPECT_TRUE(pinned->inputs().state.isPinned);
    EXPECT_TRUE(pinned->inputs().isLoading);
    EXPECT_TRUE(underDisk->inputs().isLoading);
    // The same volume has two rows at once, so the volume ID alone can't tell them apart; the
    // prefix makes the row IDs distinct.
    EXPECT_EQ(pinned->rowID(), QStringLiteral("pinned:") + kExternal);
    EXPECT_EQ(underDisk->rowID(), QStringLiteral("disk:") + kExternal);
    // A pinned row has no disk header above it and starts at the edge, while the row under its
    // disk is indented.
    EXPECT_EQ(pinned->inputs().indent, 0);
    EXPECT_EQ(underDisk->inputs().indent, 24);
}

TEST_F(DriveListViewTest, RowsFollowThePublishedStateAndKeepTheirWidgets)
{
    auto list = makeList();
    const MainViewRules::DiskGroups groups = allKinds();
    list->setContent({{}, groups, {}, {}});
    DiskAndVolumesView *external = list->diskSections()[1];
    VolumeRowView *row = external->visibleVolumeRows().first();
    EXPECT_FALSE(row->inputs().isLoading);

    m.drives.setBusy(kExternal, true);
    // No events run between the change and these checks: the existing row has to take the new
    // state in place, in the same turn. A row made anew would fail the pointer comparison.
    EXPECT_EQ(external->visibleVolumeRows().first(), row);
    EXPECT_TRUE(row->inputs().isLoading);
    EXPECT_EQ(list->listState().busyVolumeIDs, QSet<QString>{kExternal});

    m.drives.setBusy(kExternal, false);
    EXPECT_FALSE(row->inputs().isLoading);

    // A disk that leaves the list takes its section with it; one that comes back starts afresh.
    external->setExpanded(false);
    // A copy, so that groups still holds the external disk for putting it back. Once the shorter
    // content is set, external and row belong to a section that has left the list, and the test
    // doesn't touch them again.
    MainViewRules::DiskGroups withoutExternal = groups;
    withoutExternal.externalDisks.clear();
    list->setContent({{}, withoutExternal, {}, {}});
    EXPECT_EQ(list->diskSections().size(), 2);
    list->setContent({{}, groups, {}, {}});
    ASSERT_EQ(list->diskSections().size(), 3);
    EXPECT_TRUE(list->diskSections()[1]->isExpanded());
}

TEST_F(DriveListViewTest, APublishLeavesTheRowsOfUnchangedDisksAsTheyAre)
{
    auto list = makeList();
    MainViewRules::DiskGroups groups = allKinds();
    list->setContent({{}, groups, {}, {}});
    ASSERT_EQ(list->diskSections().size(), 3);
    // The first layout has to be over before the counting starts, or its own resizes would be
    // blamed on the publish below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections()[2]->visibleVolumeRows().first()->width() > 0; }));
    QCoreApplication::processEvents();
    VolumeRowView *internal = list->diskSections()[0]->visibleVolumeRows().first();
    VolumeRowView *image = list->diskSections()[2]->visibleVolumeRows().first();
    const QRect internalGeometry = internal->geometry();

    // Every resize of a row lays it out again; only the changed disk's row may see one.
    struct ResizeCounter : QObject {
        QHash<QObject *, int> resizes;
        // Returning false passes the event on, so the rows still handle their resizes as usual
        // while they are counted.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize)
                ++resizes[watched];
            return false;
        }
    } counter;
    for (VolumeRowView *row : {internal, image})
        row->installEventFilter(&counter);

    // Changes a text and the usage bar's value on disk4's volume alone. The rows of disk0 and
    // disk6 get equal data again and have to be left as they are.
    groups.externalDisks[0].partitions[0].usedSpace = QStringLiteral("1.5 TB");
    groups.externalDisks[0].partitions[0].usagePercentage = 0.75;
    list->setContent({{}, groups, {}, {}});
    // Handling the first round of events may post more, such as another layout request, so a
    // second round runs before the counts are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(list->diskSections()[0]->visibleVolumeRows().first(), internal);
    EXPECT_EQ(list->diskSections()[2]->visibleVolumeRows().first(), image);
    EXPECT_EQ(list->diskSections()[1]->visibleVolumeRows().first()->inputs().volume.usagePercentage, 0.75);
    EXPECT_EQ(counter.resizes.value(internal), 0);
    EXPECT_EQ(counter.resizes.value(image), 0);
    EXPECT_EQ(internal->geometry(), internalGeometry);
}

TEST_F(DriveListViewTest, SectionsMadeOrShownInATurnHaveTheirPlacesWhenItEnds)
{
    // The body is laid out once after a render or an unparking, not per
    // section shown: the sections must still be in place before any event.
    auto placed = [](const QList<DiskAndVolumesView *> &sections) {
        // Hidden sections are skipped; each shown one needs a real size and may not start above
        // the bottom of the one before. QRect::bottom() is top + height - 1, so a section at 0 of
        // height 64 ends at 63 and the next may start at 64. With nothing shown, bottom stays -1
        // and the result is false.
        int bottom = -1;
        for (DiskAndVolumesView *section : sections) {
            if (!section->isVisible())
                continue;
            const QRect place = section->geometry();
            if (place.height() <= 0 || place.width() <= 0 || place.top() < bottom)
                return false;
            bottom = place.bottom();
        }
        return bottom > 0;
    };
    auto list = makeList();
    list->resize(350, 300);
    // A short list: the body keeps the list's height, so no resize lays it out.
    list->setContent({{}, externalDrives(1), {}, {}});
    list->setContent({{}, externalDrives(2), {}, {}});
    ASSERT_EQ(list->diskSections().size(), 2);
    EXPECT_TRUE(placed(list->diskSections()));
    list->setContent({{}, externalDrives(12), {}, {}});
    // The first turn may stop before all twelve sections are made. Those it did make must already
    // be in place, and the same must hold once the rest have followed.
    ASSERT_GE(list->diskSections().size(), 4);
    EXPECT_TRUE(placed(list->diskSections()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 12; }, kListBuilt));
    EXPECT_TRUE(placed(list->diskSections()));

    // Sections coming into sight are shown and placed in the scroll's own turn.
    list->hide();
    list->show();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_TRUE(list->diskSections().last()->isVisible());
    EXPECT_TRUE(placed(list->diskSections()));
}

TEST_F(DriveListViewTest, TheBodyPrefersTheHeightAtItsOwnWidth)
{
    // The scroll area asks the body's preferred size after every change. Taken
    // at the widest row's width, it laid every row out again whenever a text
    // changed that width; at the body's own width the rows answer from their cache.
    auto list = makeList();
    MainViewRules::DiskGroups groups = allKinds();
    // The long name makes the layout's preferred width larger than the list, which the comparison
    // of the two heights further down depends on.
    groups.externalDisks[0].partitions[0].name =
        QStringLiteral("A volume name long enough to wrap onto a second line in the list");
    list->setContent({{}, groups, {}, {}});
    QWidget *body = list->widget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return body->width() > 0 && body->width() < 400; }));
    QCoreApplication::processEvents();
    // Without this the test would prove nothing: if the widest row fitted the body, both widths
    // could give the same height.
    ASSERT_GT(body->layout()->sizeHint().width(), body->width());
    EXPECT_EQ(body->sizeHint().height(), body->heightForWidth(body->width()));
    // The counterpart of the check above: the height at the preferred width really is another one,
    // so a body that measured itself there would be caught.
    EXPECT_NE(body->heightForWidth(body->layout()->sizeHint().width()), body->heightForWidth(body->width()));
}

TEST_F(DriveListViewTest, ALongListIsBuiltOverAFewTurnsTopFirstAndThenListsEveryDisk)
{
    auto list = makeList();
    MainViewRules::DiskGroups groups;
    for (int i = 0; i < 30; ++i) {
        const QString device = QStringLiteral("disk%1").arg(10 + i);
        groups.externalDisks.append(makeDisk(device, PhysicalDiskType::physical,
                                             {makeVolume(QStringLiteral("Drive %1").arg(i, 2, 10, QLatin1Char('0')),
                                                         device + QStringLiteral("s1"), device + QStringLiteral("s1"))}));
    }
    list->setContent({{}, groups, {}, {}});

    // The first turn makes the top of the list only; the rest follows.
    const qsizetype first = list->diskSections().size();
    EXPECT_GE(first, 4);
    // Together with the lower bound this shows the work was split: enough sections to fill the top
    // at once, but not the whole list in one turn.
    EXPECT_LT(first, 30);
    EXPECT_EQ(list->diskSections().first()->inputs().disk.id, QStringLiteral("disk10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 30; }, kListBuilt));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(list->diskSections()[i]->inputs().disk.id, QStringLiteral("disk%1").arg(10 + i));
    // Two keyboard stops for each section with one volume, so 30 disks give 60. Sections still
    // missing from the chain would make it shorter.
    EXPECT_EQ(list->focusChain().size(), 60);
}

TEST_F(DriveListViewTest, ListChangesPutEachSectionInItsPlaceAndKeepTheOthersItems)
{
    auto list = makeList();
    const MainViewRules::DiskGroups all = externalDrives(6);
    QLayout *layout = list->widget()->layout();
    // The layout's widgets in order, and the item holding each.
    const auto placed = [layout] {
        // Items that hold no widget, such as spacers, are left out, so the result can be compared
        // with the list's own headers and sections.
        QList<QPair<QWidget *, QLayoutItem *>> items;
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget *widget = layout->itemAt(i)->widget())
                items.append({widget, layout->itemAt(i)});
        return items;
    };
    struct Step {
        const char *what;
        // Indexes into the six disks of all, in the order they are to be listed: {0, 2, 4} gives
        // disk10, disk12 and disk14.
        QList<int> disks;
        // True when the disks already listed all stay and keep their order among themselves. Then
        // their layout items must survive too, not just their widgets.
        bool onlyInsertions;
    };
    // The steps build on each other, each starting from the list the last one left, so moving or
    // dropping a step changes what the following ones test. From {5, 0, 1, 2, 4, 3} to {5, 1, 0,
    // 2, 3}, for instance, index 4 goes and 0 and 1 swap.
    const Step steps[] = {
        {"the first list", {0, 2, 4}, false},
        {"one disk comes between two", {0, 1, 2, 4}, true},
        {"one at the top and two at the end", {5, 0, 1, 2, 4, 3}, true},
        {"one goes and two swap places", {5, 1, 0, 2, 3}, false},
        {"all but one go", {2}, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        MainViewRules::DiskGroups groups;
        for (const int i : step.disks)
            groups.externalDisks.append(all.externalDisks.at(i));
        // Has to be taken before setContent(), as it records which item held each widget before
        // the change.
        const auto before = placed();
        list->setContent({{}, groups, {}, {}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == step.disks.size(); }, kListBuilt));

        QStringList ids;
        for (DiskAndVolumesView *section : list->diskSections())
            ids << section->inputs().disk.id;
        QStringList expected;
        for (const int i : step.disks)
            expected << all.externalDisks.at(i).id;
        EXPECT_EQ(ids, expected);
        // The layout holds the listed widgets in list order, and nothing else.
        const auto after = placed();
        QList<QWidget *> widgets;
        for (const auto &[widget, item] : after)
            widgets << widget;
        QList<QWidget *> listed;
        // Just external disks are listed, so there is a single header and it comes before the
        // sections.
        listed << list->sectionHeaders().first();
        for (DiskAndVolumesView *section : list->diskSections())
            listed << section;
        EXPECT_EQ(widgets, listed);
        if (step.onlyInsertions) {
            // Compares item addresses: taking a widget out and adding it again would keep the
            // order right but give it a new item, which fails here.
            for (const auto &[widget, item] : before)
                EXPECT_EQ(layout->itemAt(layout->indexOf(widget)), item);
        }
    }
}

TEST_F(DriveListViewTest, RendersOfOneTurnShareItsBuildBudget)
{
    // Opening the popover renders the list several times in one turn (content,
    // busy states, the refresh it starts); together they make the top of a long
    // list only, not one budget's worth of sections each.
    auto list = std::make_unique<DriveListView>(m.drives, m.persistence, m.defaults(), nullptr);
    // Built by hand instead of with makeList(), because the list must still be hidden when it gets
    // its content. The check after setContent() confirms that nothing is built until show().
    list->resize(350, 500);
    list->setMaximumListHeight(300);
    list->setContent({{}, externalDrives(80), {}, {}});
    EXPECT_TRUE(list->diskSections().isEmpty());

    list->show();
    const qsizetype first = list->diskSections().size();
    // Two rows of at least 32 points each per section fill 300 points with five sections.
    EXPECT_GE(first, 5);
    // Ten state changes in the turn of the showing, with no events between them. Even drives
    // become busy; for odd ones busy is set to false, which they already were.
    for (int i = 0; i < 10; ++i)
        m.drives.setBusy(QStringLiteral("disk%1s1").arg(10 + i), i % 2 == 0);
    EXPECT_LT(list->diskSections().size(), 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 80; }, kListBuilt));
}

TEST_F(DriveListViewTest, SectionsFarFromSightWaitHiddenInTheirPlaceUntilTheyNearIt)
{
    // Only the sections near sight are shown: opening and closing a long list
    // then cost what a short one does.
    auto list = makeList();
    list->resize(350, 300);
    list->setContent({{}, externalDrives(40), {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 40; }, kListBuilt));
    QCoreApplication::processEvents();
    DiskAndVolumesView *top = list->diskSections().first();
    DiskAndVolumesView *second = list->diskSections().at(1);
    DiskAndVolumesView *bottom = list->diskSections().last();
    QScrollBar *scroll = list->verticalScrollBar();
    EXPECT_TRUE(top->isVisible());
    // isHidden() asks about the section's own flag, so this tells a section set aside from one
    // that merely lies outside the viewport.
    EXPECT_TRUE(bottom->isHidden());
    // Hidden, they keep their place: the list is as tall as all of them.
    const QRect bottomPlace = bottom->geometry();
    const int bodyHeight = list->widget()->height();
    // 39 sections come before the last, each with two rows of at least 32 points, so it can't
    // start above 39 * 2 * 32 = 2496. A smaller value would mean hidden sections had lost their
    // space and the scroll bar its range.
    EXPECT_GE(bottomPlace.top(), 39 * 2 * 32);
    // Being hidden takes no section out of keyboard reach: 40 sections with two stops each give 80
    // in both chains.
    EXPECT_EQ(list->focusChain().size(), 80);
    EXPECT_EQ(list->reachableFocusChain().size(), 80);

    // Scrolling brings them into sight at once, in their place; those left far
    // behind go, but for the one holding the keyboard.
    QWidget *focused = top->focusChain().first();
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    scroll->setValue(scroll->maximum());
    EXPECT_TRUE(bottom->isVisible());
    EXPECT_EQ(bottom->geometry(), bottomPlace);
    EXPECT_EQ(list->widget()->height(), bodyHeight);
    // Showing happens in the scroll's own turn and is checked without waiting, but hiding what was
    // left behind may come later, hence the wait. The top section stays because it holds the
    // focus, which hiding it would take away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->isHidden(); }, kListBuilt));
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(focused->hasFocus());
    int shown = 0;
    for (DiskAndVolumesView *section : list->diskSections())
        shown += section->isVisible() ? 1 : 0;
    // A loose bound on purpose: at 64 points or more a section, 300 points show about five, and
    // the rest allows for sections kept ready nearby and the focused one.
    EXPECT_LT(shown, 20);

    // Closing hides those far from sight; opening shows only what is in sight.
    scroll->setValue(0);
    EXPECT_TRUE(second->isVisible());
    QCoreApplication::processEvents();
    list->hide();
    // With the list closed, isVisible() is false for everything inside it. isHidden() still tells
    // which sections were set aside themselves and which will appear with the list.
    EXPECT_FALSE(second->isHidden());
    EXPECT_TRUE(bottom->isHidden());
    list->show();
    EXPECT_TRUE(second->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(bottom->isVisible());

    // A row far from sight is reached on asking for it.
    QWidget *last = list->focusChain().last();
    ASSERT_FALSE(last->isVisible());
    list->bringIntoSight(last);
    EXPECT_TRUE(last->isVisible());
    // Maps the row's top left corner into the viewport's coordinates. Being shown isn't enough,
    // since sections are also shown a little way outside the viewport.
    EXPECT_TRUE(list->viewport()->rect().contains(last->mapTo(list->viewport(), QPoint(0, 0))));

    // Closed in the turn it grew (a first showing settles its height so), the
    // sections the taller sight holds wait shown for the next opening.
    scroll->setValue(0);
    QCoreApplication::processEvents();
    // Twelve sections of at least 64 points put this one at 768 or lower, out of sight at a height
    // of 300. It has to start hidden, or the taller list would have nothing to bring back.
    ASSERT_TRUE(list->diskSections().at(12)->isHidden());
    // No events may run between these two calls: the case is a list that closes before the new
    // height has been dealt with.
    list->resize(350, 1400);
    list->hide();
    // The sections' geometry is in the body's coordinates. A rectangle from (0, 0) matches the
    // viewport in them only because the list was scrolled back to the top.
    const QRect sight(QPoint(0, 0), list->viewport()->size());
    for (DiskAndVolumesView *section : list->diskSections()) {
        if (section->geometry().intersects(sight)) {
            EXPECT_FALSE(section->isHidden()) << "parked in sight at y " << section->y();
        }
    }
    // The last section starts at 2496 or lower, beyond even the 1400 points of the taller list, so
    // growing must not simply show everything.
    EXPECT_TRUE(bottom->isHidden());
}

TEST_F(DriveListViewTest, ChangingTheLowSpaceSettingsUpdatesTheWarningsAtOnce)
{
    auto list = makeList();
    MainViewRules::DiskGroups groups = allKinds();
    // 86 percent is below the default warning level, so the row starts without a warning. Lowering
    // the level to 80 has to raise one on the same row, with 0.86 reported as 86.
    groups.externalDisks[0].partitions[0].usagePercentage = 0.86;
    list->setContent({{}, groups, {}, {}});
    VolumeRowView *row = list->diskSections()[1]->visibleVolumeRows().first();
    EXPECT_FALSE(row->inputs().state.lowSpace);

    m.defaults().setValue(QStringLiteral("lowSpaceWarningPercent"), 80);
    ASSERT_TRUE(row->inputs().state.lowSpace);
    EXPECT_EQ(row->inputs().state.lowSpace->percentUsed, 86);

    m.defaults().setValue(QStringLiteral("lowSpaceWarningEnabled"), false);
    EXPECT_FALSE(row->inputs().state.lowSpace);
}

TEST_F(DriveListViewTest, TheDisplaySettingsActInsideEachDiskSection)
{
    auto list = makeList();
    MainViewRules::DiskGroups groups = allKinds();
    Volume efi = makeUnmountedVolume(QStringLiteral("EFI"), QStringLiteral("disk4s9"), QStringLiteral("disk4s9"));
    efi.category = DriveCategory::system;
    // Placed before the Backup volume, so the row count goes from 2 to 1 when EFI partitions are
    // hidden, and the first row checked at the end is Backup.
    groups.externalDisks[0].partitions.prepend(efi);
    list->setContent({{}, groups, {}, {}});
    DiskAndVolumesView *external = list->diskSections()[1];
    EXPECT_EQ(external->visibleVolumeRows().size(), 2);
    EXPECT_TRUE(external->header()->isVisible());

    m.defaults().setValue(QStringLiteral("hideEFIPartitions"), true);
    EXPECT_EQ(external->visibleVolumeRows().size(), 1);
    m.defaults().setValue(QStringLiteral("showOnlyVolumes"), true);
    EXPECT_FALSE(external->header()->isVisible());
    // With the disk header gone there is nothing to be indented under, so the row moves from 24 to
    // 0.
    EXPECT_EQ(external->visibleVolumeRows().first()->inputs().indent, 0);
}

TEST_F(DriveListViewTest, KeepAliveReconnectingAndCustomMountPointsReachTheRows)
{
    auto list = makeList();
    const MainViewRules::DiskGroups groups = allKinds();
    list->setContent({{}, groups, {}, {}});
    VolumeRowView *row = list->diskSections()[1]->visibleVolumeRows().first();

    // Reconnecting volumes are handed to the list itself and go by composite ID. The mount point
    // below comes through the persistence manager instead, and its entry names the volume and the
    // fixtures' disk UUID separately.
    list->setReconnectingVolumeIDs({compositeOf(kExternal)});
    EXPECT_TRUE(row->inputs().state.isReconnecting);

    m.persistence.setCustomMountPoints(
        {{kExternal, kFixtureDiskUUID, QStringLiteral("Backup"), QStringLiteral("/Users/me/Backup"), std::nullopt}});
    EXPECT_EQ(row->inputs().state.customMountPoint, QStringLiteral("/Users/me/Backup"));
}

namespace {

// Gives a fresh random ID on each call, so calling it twice with one name makes two different
// shares. To stand for an edited share, change the object already made, as this keeps its ID.
NetworkShare namedShare(const QString &name)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    return share;
}

// Marks manual shares in the text, so that one comparison checks the order of the rows and which
// kind each belongs to.
QStringList shareRowNames(const DriveListView &list)
{
    QStringList names;
    for (NetworkShareMainRow *row : list.shareRows())
        names << row->share().name + (row->isManual() ? QStringLiteral(" (manual)") : QString());
    return names;
}

} // namespace

TEST_F(DriveListViewTest, SharesFollowTheDisksUnderTheirHeadersAndKeepTheirRows)
{
    auto list = makeList();
    MainViewRules::DiskGroups externalOnly;
    externalOnly.externalDisks = allKinds().externalDisks;
    const NetworkShare media = namedShare(QStringLiteral("Media"));
    NetworkShare archive = namedShare(QStringLiteral("Archive"));
    const NetworkShare scratch = namedShare(QStringLiteral("Scratch"));
    list->setContent({{}, externalOnly, {media, archive}, {scratch}});

    EXPECT_EQ(listTitles(*list), (QStringList{QStringLiteral("External Disks/externaldrive.fill"),
                                          QStringLiteral("Saved Network Shares/server.rack"),
                                          QStringLiteral("Manually Connected Shares/network")}));
    ASSERT_NE(list->savedSharesHeader(), nullptr);
    ASSERT_NE(list->manualSharesHeader(), nullptr);
    EXPECT_EQ(list->savedSharesHeader()->shares(), (QList<NetworkShare>{media, archive}));
    EXPECT_EQ(shareRowNames(*list),
              (QStringList{QStringLiteral("Media"), QStringLiteral("Archive"), QStringLiteral("Scratch (manual)")}));
    // The share rows take the keyboard after the disks' rows.
    const QList<QWidget *> chain = list->focusChain();
    ASSERT_GE(chain.size(), 3);
    EXPECT_EQ(chain.last(), list->shareRows().last()->clickArea());
    // Without a share manager nothing can run.
    EXPECT_FALSE(list->shareRows().first()->actionButton()->isEnabled());

    // An edited share keeps its row; a share no longer listed goes with its section.
    NetworkShareMainRow *archiveRow = list->shareRows()[1];
    // Only the name changes; the ID stays, and by it the list can tell that this is the same
    // share. Its row moves from second to first place as Media leaves, and must still be the same
    // widget.
    archive.name = QStringLiteral("Old Archive");
    list->setContent({{}, externalOnly, {archive}, {}});
    EXPECT_EQ(shareRowNames(*list), QStringList{QStringLiteral("Old Archive")});
    EXPECT_EQ(list->shareRows().first(), archiveRow);
    // The header goes with the last share of its section, and its accessor gives null again, so
    // callers have to check it after each change of content.
    EXPECT_EQ(list->manualSharesHeader(), nullptr);
    EXPECT_EQ(listTitles(*list), (QStringList{QStringLiteral("External Disks/externaldrive.fill"),
                                          QStringLiteral("Saved Network Shares/server.rack")}));
}

TEST_F(DriveListViewTest, ClosedAWhileItLetsGoOfTheSectionsFarFromSightAndMakesThemAgainAsTheyWere)
{
    // A long list's sections hold most of the popover's memory.
    auto list = makeList();
    list->resize(350, 300);
    list->setReleaseDelay(50);
    QSignalSpy released(list.get(), &DriveListView::sectionsReleased);
    list->setContent({{}, externalDrives(40), {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 40; }, kListBuilt));
    DiskAndVolumesView *top = list->diskSections().first();
    // Index 30 is disk40, far below a list 300 points high. It is collapsed so that the later
    // checks can tell a restored section from one made with the default state.
    list->diskSections().at(30)->setExpanded(false);
    QCoreApplication::processEvents();

    // Opened again before the delay: nothing goes.
    list->hide();
    list->show();
    // Three times the release delay: a timer still running from the short closing would have fired
    // by now and let sections go.
    QTest::qWait(150);
    EXPECT_EQ(list->diskSections().size(), 40);

    list->hide();
    ASSERT_TRUE(released.wait(kListBuilt));
    const qsizetype kept = list->diskSections().size();
    EXPECT_LT(kept, 20);
    EXPECT_EQ(list->diskSections().first(), top);
    // Unlike sections that are just hidden, those let go of leave the keyboard chain as well: two
    // stops remain for each one kept.
    EXPECT_EQ(list->focusChain().size(), 2 * kept);

    // The next opening makes them again, each as it was left.
    list->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 40; }, kListBuilt));
    EXPECT_EQ(list->diskSections().first(), top);
    // The collapsed state comes back for disk40 alone; its neighbour disk41 was left expanded and
    // shows that the state isn't spread to the others.
    EXPECT_FALSE(list->diskSections().at(30)->isExpanded());
    EXPECT_TRUE(list->diskSections().at(31)->isExpanded());

    // Collapse all while they are away reaches them too.
    list->hide();
    ASSERT_TRUE(released.wait(kListBuilt));
    // At this moment the far sections have no widgets to receive the broadcast, so the list has to
    // apply it to what it remembers of them. disk41 was expanded until now, so finding it
    // collapsed later proves that.
    m.drives.broadcastDriveExpansion(false);
    list->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 40; }, kListBuilt));
    EXPECT_FALSE(list->diskSections().at(31)->isExpanded());
    EXPECT_FALSE(list->diskSections().last()->isExpanded());
}

TEST_F(DriveListViewTest, ASectionLetGoOfKeepsItsOpenSnapshotListsAndStartsAfreshOnceItsDiskLeft)
{
    auto list = makeList();
    list->resize(350, 300);
    list->setReleaseDelay(50);
    QSignalSpy released(list.get(), &DriveListView::sectionsReleased);
    MainViewRules::DiskGroups all = externalDrives(40);
    // Index 31 is disk41. One snapshot is enough to give its volume row a toggle, and so a second
    // kind of state to bring back besides the collapsed one.
    all.externalDisks[31].partitions[0].snapshots = {{QStringLiteral("s1"), QStringLiteral("Before update")}};
    // Looks a section up by disk ID and gives null if there is none. Positions won't do here,
    // since they shift when sections are let go of or a disk is removed.
    const auto section = [&](const QString &diskID) -> DiskAndVolumesView * {
        for (DiskAndVolumesView *view : list->diskSections())
            if (view->inputs().disk.id == diskID)
                return view;
        return nullptr;
    };
    list->setContent({{}, all, {}, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 40; }, kListBuilt));
    section(QStringLiteral("disk40"))->setExpanded(false);
    VolumeRowView *withSnapshots = section(QStringLiteral("disk41"))->visibleVolumeRows().first();
    ASSERT_NE(withSnapshots->snapshotToggle(), nullptr);
    withSnapshots->snapshotToggle()->click();
    ASSERT_TRUE(withSnapshots->isSnapshotListOpen());
    QCoreApplication::processEvents();

    list->hide();
    ASSERT_TRUE(released.wait(kListBuilt));
    // Both sections must really be gone, or the checks after the next opening would just find the
    // old widgets with their state intact.
    ASSERT_EQ(section(QStringLiteral("disk40")), nullptr);
    ASSERT_EQ(section(QStringLiteral("disk41")), nullptr);
    // The collapsed disk is removed and attached again while the list is closed.
    MainViewRules::DiskGroups without = all;
    // Index 30 is disk40, the collapsed one. Taking it out and putting it back must clear its
    // remembered state, while disk41, listed throughout, keeps its own.
    without.externalDisks.removeAt(30);
    list->setContent({{}, without, {}, {}});
    list->setContent({{}, all, {}, {}});

    list->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->diskSections().size() == 40; }, kListBuilt));
    EXPECT_TRUE(section(QStringLiteral("disk40"))->isExpanded()) << "a disk that comes back starts expanded";
    VolumeRowView *again = section(QStringLiteral("disk41"))->visibleVolumeRows().first();
    // The old row is compared by address and not used otherwise, as its section was let go of. A
    // new row with its snapshot list open shows that the state was carried over.
    EXPECT_NE(again, withSnapshots);
    EXPECT_TRUE(again->isSnapshotListOpen());
    EXPECT_TRUE(again->snapshotList()->isVisibleTo(again));

    // A section kept while closed learns of its disk leaving from the inventory
    // (a closed popover hands the list no content).
    section(QStringLiteral("disk10"))->setExpanded(false);
    // A minute's delay keeps the release from happening during this part, so disk10's section
    // lives on while the list is closed, still collapsed.
    list->setReleaseDelay(60000);
    list->hide();
    QList<PhysicalDisk> disks = all.externalDisks;
    // mid(1) drops the first disk, disk10, and the next call brings it back. With no setContent()
    // between, the inventory change is the one sign the list gets that the disk was away.
    m.drives.setPhysicalDisks(disks.mid(1));
    m.drives.setPhysicalDisks(disks);
    list->show();
    EXPECT_TRUE(section(QStringLiteral("disk10"))->isExpanded());
}
