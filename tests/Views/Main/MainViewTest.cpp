/*
 * Runs a real `MainView` on test managers and checks what its widgets show and which callbacks
 * they call. A test changes the disks, the refresh error, the shares or the pins in a manager, the
 * view reacts to that change, and the test reads the list, banners or empty state back. In the
 * other direction, clicks and keys on the widgets end in the counters and lists that the service
 * callbacks fill. Callbacks are put into `services` before the view is built, because the
 * environment is assembled at that moment. Where positions or focus matter, pending events are
 * processed first.
 */
#include "Views/Main/MainView.h"

#include "Views/Components/ElidedLabel.h"
#include "Views/Components/ErrorBannerView.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Components/ToolbarTileButton.h"
#include "Views/Components/UpdateAvailableBanner.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/HeaderActionsView.h"
#include "Views/Main/LoadingView.h"
#include "Views/Main/SectionHeaderView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

const QString kMainViewA = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString kMainViewB = QStringLiteral("22222222-2222-4222-8222-222222222222");
const QString kMainViewC = QStringLiteral("33333333-3333-4333-8333-333333333333");
const QString kFinalError = QStringLiteral(
    "Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions "
    "may be incorrect.");

// Each call creates a fresh id, so two calls give two different shares even though name, server
// and path are equal.
NetworkShare mainViewSavedShare()
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Media");
    share.server = QStringLiteral("nas.local");
    share.sharePath = QStringLiteral("media");
    return share;
}

/// `count` disks disk10, disk11, … with one volume "Drive 0", "Drive 1", … each: a list longer than the popover.
QList<PhysicalDisk> manyDisks(int count)
{
    QList<PhysicalDisk> disks;
    for (int i = 0; i < count; ++i) {
        const QString device = QStringLiteral("disk%1").arg(10 + i);
        // The device name serves as the volume id too: the first disk has volume "disk10s1". That
        // keeps the ids distinct without inventing UUIDs.
        disks.append(makeDisk(device, PhysicalDiskType::physical,
                              {makeVolume(QStringLiteral("Drive %1").arg(i), device + QStringLiteral("s1"),
                                          device + QStringLiteral("s1"))}));
    }
    return disks;
}

// The standard inventory: A and B mounted on the external disk4, C unmounted on the disk image
// disk6. Several tests address rows by index, so a change in order or number here breaks them.
// Each call builds a new list, which lets a test alter its copy and publish that as the next
// state.
QList<PhysicalDisk> twoDisks()
{
    return {
        makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical,
                 {makeVolume(QStringLiteral("A"), kMainViewA, QStringLiteral("disk4s1")),
                  makeVolume(QStringLiteral("B"), kMainViewB, QStringLiteral("disk4s2"))}),
        makeDisk(QStringLiteral("disk6"), PhysicalDiskType::diskImage,
                 {makeUnmountedVolume(QStringLiteral("C"), kMainViewC, QStringLiteral("disk6s1"))}),
    };
}

// The environment holds pointers into `m`, so a view must not outlive the fixture. The tests keep
// to this by holding the view in a local variable, which is gone before the fixture's members are
// destroyed.
class MainViewTest : public ::testing::Test {
protected:
    MainView::Environment environment()
    {
        MainView::Environment env;
        env.driveManager = &m.drives;
        env.persistence = &m.persistence;
        env.defaults = &m.defaults();
        env.services = services;
        return env;
    }

    // Showing the view already triggers one refresh, so tests that count refreshes either take a
    // baseline afterwards or build the view themselves.
    std::unique_ptr<MainView> show()
    {
        auto view = std::make_unique<MainView>(environment());
        view->show();
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns the view.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }

    /// The vertical place of a child inside the root.
    static int topOf(const MainView &view, const QWidget *child) { return child->mapTo(&view, QPoint(0, 0)).y(); }

    PopoverTestManagers m;
    PopoverServices services;
};

} // namespace

TEST_F(MainViewTest, LoadingUntilTheFirstRefreshHasEndedEvenWithSavedShares)
{
    // The share is there before the view exists, so it is known from the first rendering and still
    // must not replace the loading state.
    m.persistence.addNetworkShare(mainViewSavedShare());
    auto view = show();
    EXPECT_EQ(view->content(), MainViewRules::Content::loading);
    EXPECT_TRUE(view->loadingView()->isVisible());
    EXPECT_EQ(view->loadingView()->label()->text(), QStringLiteral("Loading Disks…"));
    EXPECT_EQ(view->loadingView()->size(), QSize(350, 200));
    EXPECT_FALSE(view->driveList()->isVisible());
    EXPECT_FALSE(view->emptyState()->isVisible());
    EXPECT_TRUE(view->header()->isVisible());
    EXPECT_EQ(view->width(), MainView::preferredWidth);
}

// Publishing an empty list ends the loading state: it means "read, and nothing there", unlike
// having no list yet. The test then moves between empty and list by shares alone, with no disk
// involved.
TEST_F(MainViewTest, NoDisksAndNoSharesShowsTheEmptyStateAndASavedShareShowsTheList)
{
    auto view = show();
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{});
    EXPECT_EQ(view->content(), MainViewRules::Content::empty);
    EXPECT_TRUE(view->emptyState()->isVisible());
    EXPECT_FALSE(view->loadingView()->isVisible());
    EXPECT_EQ(view->emptyTitle()->text(), QStringLiteral("No Drives Found"));
    EXPECT_EQ(view->emptyDescription()->text(),
              QStringLiteral("Connect a USB drive, SD card, or mount a disk image to see it here."));

    m.persistence.addNetworkShare(mainViewSavedShare());
    EXPECT_EQ(view->content(), MainViewRules::Content::driveList);
    EXPECT_TRUE(view->driveList()->isVisible());
    EXPECT_FALSE(view->emptyState()->isVisible());
    EXPECT_EQ(view->driveList()->sections(), QList<DriveListRules::Section>{DriveListRules::Section::savedShares});

    // A hand-mounted share counts as well.
    m.persistence.removeNetworkShare(m.persistence.networkShares().first());
    EXPECT_EQ(view->content(), MainViewRules::Content::empty);
    // This share goes straight to the view and not through persistence, so the list now shows
    // without any saved share.
    view->setManuallyConnectedShares({mainViewSavedShare()});
    EXPECT_EQ(view->content(), MainViewRules::Content::driveList);
}

// A list that could not be read is not an empty one: the banner says why, and
// "No Drives Found" with its advice to connect a drive stays away until a list reads.
TEST_F(MainViewTest, AFirstRefreshThatFailsForGoodShowsTheErrorAndNoEmptyList)
{
    auto view = show();
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{});
    m.drives.setRefreshError(kFinalError);
    EXPECT_TRUE(view->errorBanner()->isVisible());
    EXPECT_EQ(view->errorBanner()->message(), kFinalError);
    EXPECT_FALSE(view->emptyState()->isVisible());
    // Clearing the error is enough to bring up the empty state; the empty list published before it
    // is still the current one.
    m.drives.setRefreshError(std::nullopt);
    EXPECT_TRUE(view->emptyState()->isVisible());
}

TEST_F(MainViewTest, TheUpdateBannerStandsAboveTheErrorBannerAboveTheContent)
{
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    m.drives.setRefreshError(kFinalError);
    view->setPendingUpdateVersion(QStringLiteral("2.1"));
    // The banners have just become visible, and their positions are compared next, so the layout
    // has to settle first.
    QApplication::processEvents();

    ASSERT_TRUE(view->updateBanner()->isVisible());
    ASSERT_TRUE(view->errorBanner()->isVisible());
    EXPECT_EQ(view->updateBanner()->version(), QStringLiteral("2.1"));
    // Together the three comparisons fix the whole order from top to bottom: header, update
    // banner, error banner, list.
    EXPECT_LT(topOf(*view, view->header()), topOf(*view, view->updateBanner()));
    EXPECT_LT(topOf(*view, view->updateBanner()), topOf(*view, view->errorBanner()));
    EXPECT_LT(topOf(*view, view->errorBanner()), topOf(*view, view->driveList()));

    // Each banner depends on its own value, so both have to be cleared.
    view->setPendingUpdateVersion(std::nullopt);
    m.drives.setRefreshError(std::nullopt);
    EXPECT_FALSE(view->updateBanner()->isVisible());
    EXPECT_FALSE(view->errorBanner()->isVisible());
}

TEST_F(MainViewTest, RetryClearsTheErrorAtOnceAndAsksForDisksAndShares)
{
    int shareRefreshes = 0;
    services.refreshShareMountStatus = [&] { ++shareRefreshes; };
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    m.drives.setRefreshError(kFinalError);
    // Baselines, because `show` has already asked for disks and shares once.
    const int refreshesBefore = m.drives.refreshes;
    const int shareRefreshesBefore = shareRefreshes;

    QTest::mouseClick(view->errorBanner()->retryButton(), Qt::LeftButton);
    // Checked directly after the click, with no new disk list published: the banner goes because
    // retry itself resets the error in the manager, not because a refresh succeeded.
    EXPECT_FALSE(m.drives.refreshError().has_value());
    EXPECT_FALSE(view->errorBanner()->isVisible());
    EXPECT_EQ(m.drives.refreshes, refreshesBefore + 1);
    EXPECT_EQ(shareRefreshes, shareRefreshesBefore + 1);

    // A new failure brings the banner back.
    m.drives.setRefreshError(kFinalError);
    EXPECT_TRUE(view->errorBanner()->isVisible());
}

TEST_F(MainViewTest, TheUpdateBannerStartsTheUpdateCheck)
{
    int checks = 0;
    services.checkForUpdates = [&] { ++checks; };
    auto view = show();
    view->setPendingUpdateVersion(QStringLiteral("2.1"));
    QTest::mouseClick(view->updateBanner()->viewButton(), Qt::LeftButton);
    EXPECT_EQ(checks, 1);
}

// Built without `show` so that the count can be read between construction and first showing:
// constructing the view asks for nothing, and every showing asks once, also after a hide.
TEST_F(MainViewTest, ShowingThePopoverAsksForFreshDiskAndShareState)
{
    int shareRefreshes = 0;
    services.refreshShareMountStatus = [&] { ++shareRefreshes; };
    MainView view(environment());
    EXPECT_EQ(m.drives.refreshes, 0);
    view.show();
    EXPECT_EQ(m.drives.refreshes, 1);
    EXPECT_EQ(shareRefreshes, 1);
    view.hide();
    view.show();
    EXPECT_EQ(m.drives.refreshes, 2);
    EXPECT_EQ(shareRefreshes, 2);
}

TEST_F(MainViewTest, TheListIsAtMostSevenTenthsOfTheScreenAndScrollsBeyond)
{
    QList<PhysicalDisk> many;
    for (int i = 0; i < 40; ++i) {
        // Pads the number to eight digits, so i = 7 gives "00000007-1111-4111-8111-111111111111"
        // and every volume has its own well-formed id.
        const QString id = QStringLiteral("%1-1111-4111-8111-111111111111").arg(i, 8, 10, QLatin1Char('0'));
        many.append(makeDisk(QStringLiteral("disk%1").arg(i + 10), PhysicalDiskType::physical,
                             {makeVolume(QStringLiteral("V%1").arg(i), id, QStringLiteral("disk%1s1").arg(i + 10))}));
    }
    auto view = show();
    m.drives.setPhysicalDisks(many);
    QApplication::processEvents();

    QScreen *screen = view->screen();
    ASSERT_NE(screen, nullptr);
    // The limit is computed from the screen the view is really on, so the test does not depend on
    // the resolution. A usable height of 1050 would give 735.
    const int cap = MainViewRules::maximumListHeight(screen->availableGeometry());
    EXPECT_EQ(view->driveList()->maximumHeight(), cap);
    // With 40 disks the rows need more than the limit, so the wish for height is cut to exactly
    // that. The actual height may be smaller, hence the weaker check below.
    EXPECT_EQ(view->driveList()->sizeHint().height(), cap);
    EXPECT_LE(view->driveList()->height(), cap);

    // A short list is only as tall as its rows.
    m.drives.setPhysicalDisks(twoDisks());
    QApplication::processEvents();
    EXPECT_LT(view->driveList()->sizeHint().height(), cap);
    // Short lists have a floor as well: the height follows the rows between the minimum and the
    // screen limit.
    EXPECT_GE(view->driveList()->sizeHint().height(), DriveListView::minimumListHeight);
}

TEST_F(MainViewTest, PinnedVolumesAreListedInPinningOrderAboveTheDisks)
{
    // The pin in the middle belongs to no listed volume. C comes before A here, the reverse of
    // their order on the disks, so the two resulting rows show that the pinning order wins.
    m.persistence.setPinnedVolumeIDs({compositeOf(kMainViewC), compositeOf(QStringLiteral("99999999-9999-4999-8999-999999999999")),
                                      compositeOf(kMainViewA)});
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    const QList<VolumeRowView *> pinned = view->driveList()->pinnedRows();
    ASSERT_EQ(pinned.size(), 2);
    EXPECT_EQ(pinned[0]->inputs().volume.id, kMainViewC);
    EXPECT_EQ(pinned[1]->inputs().volume.id, kMainViewA);
    EXPECT_EQ(pinned[0]->rowID(), QStringLiteral("pinned:") + kMainViewC);
    EXPECT_TRUE(pinned[0]->inputs().state.isPinned);

    // Only the order changes, and the dropped pin had no row, so the same two volumes remain.
    // Comparing pointers shows that their widgets were moved and not rebuilt.
    m.persistence.setPinnedVolumeIDs({compositeOf(kMainViewA), compositeOf(kMainViewC)});
    const QList<VolumeRowView *> reordered = view->driveList()->pinnedRows();
    ASSERT_EQ(reordered.size(), 2);
    EXPECT_EQ(reordered[0], pinned[1]); // the same row widgets, in the new order
    EXPECT_EQ(reordered[1], pinned[0]);
}

// The view only emits signals for these buttons. The quit count is read after the settings click
// too, to catch crossed connections.
TEST_F(MainViewTest, HeaderButtonsAskForSettingsAndQuit)
{
    auto view = show();
    QSignalSpy settings(view.get(), &MainView::settingsRequested);
    QSignalSpy quit(view.get(), &MainView::quitRequested);
    EXPECT_EQ(view->settingsButton()->toolTip(), QStringLiteral("Settings"));
    EXPECT_EQ(view->quitButton()->toolTip(), QStringLiteral("Quit Larkspire"));
    QTest::mouseClick(view->settingsButton(), Qt::LeftButton);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(quit.count(), 0);
    QTest::mouseClick(view->quitButton(), Qt::LeftButton);
    EXPECT_EQ(quit.count(), 1);
}

// Walks the focus chain by index: 0 is disk4's header, 1 is A, 2 is B, 3 is disk6's header and 4
// is C. The arrows go through headers and volumes alike, across the border between two disks.
TEST_F(MainViewTest, UpAndDownMoveBetweenRowsAndReturnOrSpaceRunsTheRowsActionOnce)
{
    QStringList mounts;
    QStringList unmounts;
    services.mountVolume = [&](const Volume &v) { mounts << v.name; };
    services.unmountVolume = [&](const Volume &v) { unmounts << v.name; };
    auto view = show();
    // A widget reports focus only while its window is active, so the focus checks below depend on
    // this.
    view->activateWindow();
    m.drives.setPhysicalDisks(twoDisks());
    QApplication::processEvents();

    const QList<QWidget *> chain = view->driveList()->focusChain();
    // disk4's header, A, B, disk6's header, C.
    ASSERT_EQ(chain.size(), 5);
    chain[1]->setFocus();
    ASSERT_TRUE(chain[1]->hasFocus());

    QTest::keyClick(chain[1], Qt::Key_Down);
    EXPECT_TRUE(chain[2]->hasFocus());
    QTest::keyClick(chain[2], Qt::Key_Down);
    EXPECT_TRUE(chain[3]->hasFocus());
    QTest::keyClick(chain[3], Qt::Key_Up);
    EXPECT_TRUE(chain[2]->hasFocus());
    // Left is not a movement key in the list: focus has to stay on B.
    QTest::keyClick(chain[2], Qt::Key_Left);
    EXPECT_TRUE(chain[2]->hasFocus());

    // B is mounted: Return unmounts it once, however long the key is held.
    QTest::keyPress(chain[2], Qt::Key_Return);
    // The last argument marks the event as an auto-repeat, which the key helpers of QTest cannot
    // do. One press, two repeats and one release must add "B" to the list a single time.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(chain[2], &repeat);
    QApplication::sendEvent(chain[2], &repeat);
    QTest::keyRelease(chain[2], Qt::Key_Return);
    EXPECT_EQ(unmounts, QStringList{QStringLiteral("B")});

    // C is unmounted: Space mounts it.
    chain[4]->setFocus();
    // C is the unmounted volume, so the same kind of key press leads to the mount callback here
    // and to the unmount callback for B.
    QTest::keyClick(chain[4], Qt::Key_Space);
    EXPECT_EQ(mounts, QStringList{QStringLiteral("C")});

    // Return on a disk header collapses its section.
    auto *section = view->driveList()->diskSections().first();
    chain[0]->setFocus();
    QTest::keyClick(chain[0], Qt::Key_Return);
    EXPECT_FALSE(section->isExpanded());
}

// Publishing an inventory must update the rows in place. If a row were rebuilt, its widget would
// vanish along with the keyboard focus, and the user would lose their place at each refresh.
TEST_F(MainViewTest, FocusStaysOnARowWhenTheInventoryPublishesAgain)
{
    auto view = show();
    view->activateWindow();
    m.drives.setPhysicalDisks(twoDisks());
    QApplication::processEvents();
    VolumeRowView *row = view->driveList()->diskSections().first()->visibleVolumeRows().at(1);
    row->clickArea()->setFocus();
    ASSERT_TRUE(row->clickArea()->hasFocus());

    QList<PhysicalDisk> changed = twoDisks();
    // The change hits B, the focused row itself, and the busy mark further down hits its neighbour
    // A, so the section is updated from two sides.
    changed[0].partitions[1].usagePercentage = 0.8;
    changed[0].partitions[1].usedSpace = QStringLiteral("1.6 TB");
    m.drives.setPhysicalDisks(changed);
    m.drives.setBusy(kMainViewA, true);
    QApplication::processEvents();

    VolumeRowView *after = view->driveList()->diskSections().first()->visibleVolumeRows().at(1);
    EXPECT_EQ(after, row);
    EXPECT_TRUE(row->clickArea()->hasFocus());
    // Shows that the new data did arrive; without this, a row that ignored the update would pass
    // the two checks above.
    EXPECT_EQ(row->inputs().volume.usedSpace, QStringLiteral("1.6 TB"));
}

TEST_F(MainViewTest, AHiddenPopoverLeavesItsListAloneAndCatchesUpWhenShownOrOpened)
{
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    ASSERT_EQ(view->driveList()->diskSections().size(), 2);
    DiskAndVolumesView *kept = view->driveList()->diskSections().first();

    view->hide();
    // The disk image is gone from the inventory, but the list still has its old two sections until
    // the view is shown.
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{twoDisks().first()});
    // Nothing is rebuilt for a list no one sees.
    EXPECT_EQ(view->driveList()->diskSections().size(), 2);

    // Showing catches up before it returns, so the sections can be read without processing events.
    view->show();
    ASSERT_EQ(view->driveList()->diskSections().size(), 1);
    // The section of the disk still there is the same widget.
    EXPECT_EQ(view->driveList()->diskSections().first(), kept);

    // The popover window renders what waits before it sizes itself to open.
    view->hide();
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{});
    // The stale content is still the list although no disk is left. Only the explicit render below
    // moves it to the empty state, and it does so with the view still hidden.
    EXPECT_EQ(view->content(), MainViewRules::Content::driveList);
    view->renderIfStale();
    EXPECT_EQ(view->content(), MainViewRules::Content::empty);
}

// A button's label, tooltip and accessible name all depend on whether the volume is mounted, so a
// change has to reach all three. The callbacks do nothing because no button is clicked.
TEST_F(MainViewTest, AButtonsHelpTextFollowsAPublishedChangeOfItsVolume)
{
    services.mountVolume = [](const Volume &) {};
    services.unmountVolume = [](const Volume &) {};
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    VolumeRowView *row = view->driveList()->diskSections().first()->visibleVolumeRows().first();
    ASSERT_TRUE(row->inputs().volume.isMounted);
    EXPECT_EQ(row->mountButton()->toolTip(), QStringLiteral("Unmount"));
    EXPECT_EQ(row->mountButton()->text(), QStringLiteral("Unmount"));

    QList<PhysicalDisk> unmounted = twoDisks();
    // Same id and device as before, so this is the same volume in another state and not a new one.
    unmounted[0].partitions[0] = makeUnmountedVolume(QStringLiteral("A"), kMainViewA, QStringLiteral("disk4s1"));
    m.drives.setPhysicalDisks(unmounted);
    QApplication::processEvents();
    // The row is looked up again, so this test does not require that the widget was kept.
    VolumeRowView *after = view->driveList()->diskSections().first()->visibleVolumeRows().first();
    EXPECT_EQ(after->mountButton()->text(), QStringLiteral("Mount"));
    EXPECT_EQ(after->mountButton()->toolTip(), QStringLiteral("Mount"));
    EXPECT_EQ(after->mountButton()->accessibleName(), QStringLiteral("Mount “A”"));
}

// Entering the list from the toolbar starts at the end that fits the direction: Down goes to the
// first stop, here disk4's header, and Up to the last, here C.
TEST_F(MainViewTest, DownFromAToolbarButtonFocusesTheFirstRowAndUpTheLast)
{
    auto view = show();
    view->activateWindow();
    m.drives.setPhysicalDisks(twoDisks());
    QApplication::processEvents();
    const QList<QWidget *> chain = view->driveList()->focusChain();
    ASSERT_FALSE(chain.isEmpty());

    view->settingsButton()->setFocus();
    QTest::keyClick(view->settingsButton(), Qt::Key_Down);
    EXPECT_TRUE(chain.first()->hasFocus());

    view->settingsButton()->setFocus();
    QTest::keyClick(view->settingsButton(), Qt::Key_Up);
    EXPECT_TRUE(chain.last()->hasFocus());

    // In a long list the last row waits far from sight: Up still reaches it.
    m.drives.setPhysicalDisks(manyDisks(40));
    // The sections of a long list are made bit by bit, so the test waits until all 40 are there.
    // The 30 seconds are an upper limit, not a fixed delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->driveList()->diskSections().size() == 40; }, 30000));
    QWidget *last = view->driveList()->focusChain().last();
    // Makes sure the hard case is really met. Qt counts a widget that is merely scrolled out of
    // view as visible, so false here means the row is truly hidden. Since a hidden widget cannot
    // hold the focus, Up has to bring the row into view as well.
    ASSERT_FALSE(last->isVisible());
    view->settingsButton()->setFocus();
    QTest::keyClick(view->settingsButton(), Qt::Key_Up);
    EXPECT_TRUE(last->hasFocus());
    EXPECT_TRUE(last->isVisible());
}

// The list keeps its own order of stops, and Qt keeps a separate focus ring for the window, in
// which new widgets are added at the end. Both must agree after each change, or Tab would jump
// around the list while the arrows go straight through.
TEST_F(MainViewTest, TheKeyboardOrderFollowsTheListWhenDisksComeAndGoInItsMiddle)
{
    auto view = show();
    view->activateWindow();
    // The window's own focus chain, from the list's first stop, kept to the list's stops.
    auto windowOrder = [&] {
        const QList<QWidget *> stops = view->driveList()->focusChain();
        QList<QWidget *> order;
        QWidget *widget = stops.first();
        // The ring leads back to its start and also passes widgets outside the list, which are
        // skipped. The condition is tested after the step because the walk begins on the widget
        // that ends it. `first` needs a list with at least one stop.
        do {
            if (stops.contains(widget))
                order.append(widget);
            widget = widget->nextInFocusChain();
        } while (widget != stops.first());
        return order;
    };
    // The number sets everything: `disk(20)` is disk20 with the volume V20 on disk20s1 and an id
    // that starts with 00000020. Calling it again gives the same identity, so a disk can stay
    // across two publications.
    auto disk = [](int n) {
        const QString id = QStringLiteral("%1-2222-4222-8222-222222222222").arg(n, 8, 10, QLatin1Char('0'));
        return makeDisk(QStringLiteral("disk%1").arg(n), PhysicalDiskType::physical,
                        {makeVolume(QStringLiteral("V%1").arg(n), id, QStringLiteral("disk%1s1").arg(n))});
    };
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{disk(10), disk(30)});
    QApplication::processEvents();
    ASSERT_EQ(windowOrder(), view->driveList()->focusChain());

    // A disk in between (its rows were made after the others), then the first one gone.
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{disk(10), disk(20), disk(30)});
    QApplication::processEvents();
    ASSERT_EQ(view->driveList()->diskSections().size(), 3);
    EXPECT_EQ(windowOrder(), view->driveList()->focusChain());
    // Removal at the front and addition at the end happen in one publication, while disks 20 and
    // 30 stay.
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{disk(20), disk(30), disk(40)});
    QApplication::processEvents();
    EXPECT_EQ(windowOrder(), view->driveList()->focusChain());

    // A volume comes to the middle disk: its section's rows change, not the list's sections.
    PhysicalDisk grown = disk(30);
    grown.partitions.append(makeVolume(QStringLiteral("V31"), QStringLiteral("00000031-2222-4222-8222-222222222222"),
                                       QStringLiteral("disk30s2")));
    const qsizetype before = view->driveList()->focusChain().size();
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{disk(20), grown, disk(40)});
    QApplication::processEvents();
    // Exactly one stop more, for V31. This has to hold first, since an unchanged chain would make
    // the order check below meaningless.
    ASSERT_EQ(view->driveList()->focusChain().size(), before + 1);
    EXPECT_EQ(windowOrder(), view->driveList()->focusChain());
}

// Each state is checked twice: the quick answer must match the full candidate list, and both must
// match the value written in the test. Without the second check, two equally wrong answers would
// pass.
TEST_F(MainViewTest, TheToolbarAsksWhetherThereIsAnythingToUnmountOrEjectWithoutListingIt)
{
    // The quick answers agree with the lists the bulk actions run on.
    auto agree = [&](bool unmount, bool eject) {
        EXPECT_EQ(m.drives.hasUnmountAllCandidates(), !m.drives.unmountAllCandidates().isEmpty());
        EXPECT_EQ(m.drives.hasEjectAllCandidates(), !m.drives.ejectAllCandidates().isEmpty());
        EXPECT_EQ(m.drives.hasUnmountAllCandidates(), unmount);
        EXPECT_EQ(m.drives.hasEjectAllCandidates(), eject);
    };
    // Before any inventory is published there is nothing to act on.
    agree(false, false);
    m.drives.setPhysicalDisks(twoDisks());
    agree(true, true);
    // A busy volume holds its disk back from ejecting, and is no unmount candidate.
    m.drives.setBusy(kMainViewA, true);
    // With A busy, B can still be unmounted, so the first answer stays true. The eject answer
    // turns false because disk4 is held back and disk6, with nothing but the unmounted C, does not
    // count.
    agree(true, false);
    m.drives.setBusy(kMainViewB, true);
    // Now both mounted volumes are busy. C is idle but not mounted, so it is no unmount candidate
    // either.
    agree(false, false);
    m.drives.setBusy(kMainViewA, false);
    m.drives.setBusy(kMainViewB, false);
    // A disk whose kind is not confirmed takes part in neither.
    m.drives.setUnverifiedDiskIDs({QStringLiteral("disk4")});
    agree(false, false);
}

// Sections are prepared while the view is closed, so that opening does not have to build them. The
// test compares widgets and geometry before and after showing: equal values mean the prepared
// sections are used as they are.
TEST_F(MainViewTest, TheFirstOpeningFindsItsSectionsMadeWhileClosedAtTheirWidth)
{
    MainView view(environment());
    // Counted after the view was constructed, so a difference later can come only from the
    // preparation.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    m.drives.setPhysicalDisks(manyDisks(40));
    QApplication::processEvents();
    // The warm-up's throwaway section is gone; the top of the list is made,
    // at the width it opens with, and no more while closed.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    const QList<DiskAndVolumesView *> made = view.driveList()->diskSections();
    ASSERT_FALSE(made.isEmpty());
    EXPECT_LT(made.size(), 40);
    const QRect place = made.first()->geometry();
    // Gives any further background work time to run; the number of sections must not grow while
    // the view is closed.
    QTest::qWait(50);
    EXPECT_EQ(view.driveList()->diskSections().size(), made.size());

    view.show();
    // The prepared sections have to form the start of the list, in the same order, however many
    // more have been added by now.
    EXPECT_EQ(view.driveList()->diskSections().mid(0, made.size()), made);
    EXPECT_EQ(made.first()->geometry(), place);
    // Once the view is open, the remaining sections follow by themselves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.driveList()->diskSections().size() == 40; }, 30000));
}

TEST_F(MainViewTest, AToolTipOnScreenChangesWithItsButton)
{
    services.mountVolume = [](const Volume &) {};
    services.unmountVolume = [](const Volume &) {};
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    QPushButton *button =
        view->driveList()->diskSections().first()->visibleVolumeRows().first()->mountButton();
    const QPoint centre = button->rect().center();
    // Asks for the tooltip directly instead of waiting for the mouse to rest on the button. The
    // event needs the position both inside the button and on the screen.
    QHelpEvent ask(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &ask);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_EQ(QToolTip::text(), QStringLiteral("Unmount"));

    QList<PhysicalDisk> unmounted = twoDisks();
    unmounted[0].partitions[0] = makeUnmountedVolume(QStringLiteral("A"), kMainViewA, QStringLiteral("disk4s1"));
    m.drives.setPhysicalDisks(unmounted);
    // No second help event is sent and no events are processed in between: the tooltip already on
    // screen must take the new text as part of the publication.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Mount"));
    // The tooltip belongs to the whole application, so it would otherwise still be showing in the
    // next test.
    QToolTip::hideText();
}

TEST_F(MainViewTest, AVolumesNameStandsUnderItsDisksNameAndTheIconColumnHoldsStill)
{
    auto view = show();
    m.drives.setPhysicalDisks(twoDisks());
    QApplication::processEvents();
    const QList<DiskAndVolumesView *> sections = view->driveList()->diskSections();
    ASSERT_EQ(sections.size(), 2);
    // Left edges are measured from the root view, because the labels and icons have different
    // parents and their own x values cannot be compared.
    auto leftOf = [&](const QWidget *widget) { return widget->mapTo(view.get(), QPoint(0, 0)).x(); };

    for (DiskAndVolumesView *section : sections) {
        const int diskName = leftOf(section->header()->titleLabel());
        for (VolumeRowView *row : section->visibleVolumeRows())
            EXPECT_EQ(leftOf(row->nameLabel()), diskName) << row->inputs().volume.name.toStdString();
    }
    // Mounted (ring) and unmounted (bare symbol) rows share one 26 × 26 icon frame.
    const QWidget *ringIcon = sections[0]->visibleVolumeRows().first()->findChild<QWidget *>(QStringLiteral("icon"));
    const QWidget *bareIcon = sections[1]->visibleVolumeRows().first()->findChild<QWidget *>(QStringLiteral("icon"));
    // Stops before a null pointer is used, in case a row has no child named "icon".
    ASSERT_TRUE(ringIcon && bareIcon);
    EXPECT_EQ(ringIcon->size(), QSize(26, 26));
    EXPECT_EQ(bareIcon->size(), QSize(26, 26));
    // Equal size alone is not enough: the frames must also start at the same x, so that the column
    // does not shift when a volume is mounted or unmounted.
    EXPECT_EQ(leftOf(ringIcon), leftOf(bareIcon));
}
