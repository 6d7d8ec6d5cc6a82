/*
 * Drives the real header widget with mouse clicks and with state fed into a drive manager, and
 * checks how its buttons react. The fixture holds that manager and the PopoverServices callbacks;
 * a test fills in the callbacks, builds the header, then changes the manager's state to have the
 * toolbar rendered again. Clicks come out as service callbacks, requests to the drive manager or
 * Qt signals, and the tests count these. Button pointers are fetched once and used across renders,
 * so the tests rely on the buttons being updated in place.
 */
#include "Views/Main/HeaderActionsView.h"

#include "Views/Components/AccessibleControl.h"
#include "Views/Components/ToolbarTileButton.h"
#include "support/PopoverTestManagers.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using HeaderActionsRules::Action;

namespace {

class HeaderActionsViewTest : public ::testing::Test {
protected:
    // The caller owns the header. It is built on m.drives, which outlives it because a test's
    // locals are destroyed before the fixture's members.
    std::unique_ptr<HeaderActionsView> makeHeader()
    {
        auto header = std::make_unique<HeaderActionsView>(m.drives, services);
        header->show();
        return header;
    }

    PopoverTestManagers m;
    std::shared_ptr<PopoverServices> services = std::make_shared<PopoverServices>();
};

} // namespace

TEST_F(HeaderActionsViewTest, TitleAndToolTipsInOrder)
{
    auto header = makeHeader();
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("Larkspire"));
    QStringList tips;
    QStringList names;
    // The accessible names must match the same list as the tooltips, so a screen reader announces
    // a tile by the words its tooltip shows.
    for (ToolbarTileButton *button : header->buttons()) {
        tips << button->toolTip();
        names << button->accessibleName();
        EXPECT_EQ(button->size(), QSize(28, 28));
    }
    const QStringList expected = {QStringLiteral("Collapse All"),   QStringLiteral("Unmount All"),
                                  QStringLiteral("Eject All External Disks"), QStringLiteral("Settings"),
                                  QStringLiteral("Refresh Drives"), QStringLiteral("Check for Updates…"),
                                  QStringLiteral("Quit Larkspire")};
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(names, expected);
}

TEST_F(HeaderActionsViewTest, UnmountAllIsDisabledWithoutCandidatesAndBusyWhileRunning)
{
    bool candidates = false;
    int unmountAlls = 0;
    // Captured by reference: the test later changes the answer through the local variable, and the
    // header learns of it when it next asks.
    services->hasUnmountAllCandidates = [&] { return candidates; };
    services->unmountAll = [&] { ++unmountAlls; };
    auto header = makeHeader();
    ToolbarTileButton *unmountAll = header->button(Action::unmountAll);
    EXPECT_FALSE(unmountAll->isEnabled());

    candidates = true;
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{}); // any publish renders the toolbar again
    EXPECT_TRUE(unmountAll->isEnabled());
    EXPECT_FALSE(unmountAll->isBusy());
    EXPECT_TRUE(AccessibleControl::value(unmountAll).isEmpty());
    QTest::mouseClick(unmountAll, Qt::LeftButton);
    EXPECT_EQ(unmountAlls, 1);

    m.drives.setIsUnmountingAll(true);
    EXPECT_TRUE(unmountAll->isBusy());
    EXPECT_FALSE(unmountAll->isEnabled());
    // The busy state is also exposed as an accessible value, which was empty while the button was
    // idle.
    EXPECT_EQ(AccessibleControl::value(unmountAll), QStringLiteral("Busy"));
    unmountAll->click(); // disabled: nothing reaches the action
    EXPECT_EQ(unmountAlls, 1);

    // There are still candidates, so ending the operation is enough to enable the button; no
    // separate publish is needed.
    m.drives.setIsUnmountingAll(false);
    EXPECT_TRUE(unmountAll->isEnabled());
    EXPECT_FALSE(unmountAll->isBusy());
}

TEST_F(HeaderActionsViewTest, EjectAllIsBusyWhileAnyDiskIsBeingEjected)
{
    services->hasEjectAllCandidates = [] { return true; };
    services->ejectAll = [] {};
    auto header = makeHeader();
    ToolbarTileButton *ejectAll = header->button(Action::ejectAll);
    EXPECT_TRUE(ejectAll->isEnabled());
    // A single disk ID makes the whole button busy although there are still candidates, and
    // clearing the same ID ends it.
    m.drives.setEjecting(QStringLiteral("disk4"), true);
    EXPECT_TRUE(ejectAll->isBusy());
    EXPECT_FALSE(ejectAll->isEnabled());
    m.drives.setEjecting(QStringLiteral("disk4"), false);
    EXPECT_TRUE(ejectAll->isEnabled());
}

TEST_F(HeaderActionsViewTest, ExpandAndCollapseAlternate)
{
    auto header = makeHeader();
    QList<bool> sent;
    // The signal carries the state to move to. Starting expanded, the first click sends false
    // (collapse) and the second true (expand), which gives {false, true}.
    QObject::connect(&m.drives, &DriveManager::driveExpansion, [&](bool expand) { sent << expand; });
    ToolbarTileButton *toggle = header->button(Action::toggleExpansion);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Collapse All"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Expand All"));
    EXPECT_TRUE(header->allCollapsed());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Collapse All"));
    EXPECT_EQ(sent, (QList<bool>{false, true}));
}

TEST_F(HeaderActionsViewTest, RefreshAsksForDisksAndSharesAndIsBusyWhileRefreshing)
{
    int shareRefreshes = 0;
    services->refreshShareMountStatus = [&] { ++shareRefreshes; };
    auto header = makeHeader();
    ToolbarTileButton *refresh = header->button(Action::refresh);
    // One click has two effects, a request to the drive manager and a call of the share callback.
    // The busy state is not taken from the click here; it is fed in below.
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_EQ(m.drives.refreshes, 1);
    EXPECT_EQ(shareRefreshes, 1);

    m.drives.setIsRefreshing(true);
    EXPECT_TRUE(refresh->isBusy());
    EXPECT_FALSE(refresh->isEnabled());
    m.drives.setIsRefreshing(false);
    EXPECT_TRUE(refresh->isEnabled());
}

TEST_F(HeaderActionsViewTest, UpdateCheckFollowsTheUpdaterAndSettingsAndQuitAreSignalled)
{
    int checks = 0;
    services->checkForUpdates = [&] { ++checks; };
    auto header = makeHeader();
    ToolbarTileButton *update = header->button(Action::checkForUpdates);
    // Having a callback does not enable the button; that waits for setCanCheckForUpdates(true).
    EXPECT_FALSE(update->isEnabled());
    header->setCanCheckForUpdates(true);
    EXPECT_TRUE(update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(checks, 1);

    // Settings and quit leave the view as signals rather than service callbacks. The spies must
    // exist before the clicks, since they record emissions from their creation on.
    QSignalSpy settings(header.get(), &HeaderActionsView::settingsRequested);
    QSignalSpy quit(header.get(), &HeaderActionsView::quitRequested);
    QTest::mouseClick(header->button(Action::settings), Qt::LeftButton);
    QTest::mouseClick(header->button(Action::quit), Qt::LeftButton);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(quit.count(), 1);
}
