/*
 * Checks the application's windows from outside: the settings tabs, the arithmetic that places the
 * popover, and when the application opens or closes its windows. The placement table calls
 * PopupPlacement::geometry alone with fixed rectangles; the start without a tray then compares the
 * real popover with the same function, so it tests the wiring and leaves the numbers to the table.
 * The application tests each create a LarkspireApp on the fixture's simulated Mac, which has to
 * exist first.
 */
#include "App/LarkspireApp.h"
#include "App/PopoverWindow.h"
#include "App/PopupPlacement.h"
#include "Views/Main/MainView.h"
#include "Platform/UserDefaults.h"
#include "Views/Settings/SettingsView.h"
#include "support/SimulatedMacManagers.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace larkspire;

// Google Test finds this by argument-dependent lookup, so it has to stay in QRect's own namespace,
// the global one. Without it a failed comparison prints raw bytes.
void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}

TEST(SettingsView, HasTheThreeTabsInOrderAndOpensOnTheFirst)
{
    UserDefaults defaults;
    SettingsView view({&defaults, [] { return false; }});
    QTabWidget *tabs = view.tabs();
    // Fatal, because the texts below are read by index.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Management"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Network Shares"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(view.size(), QSize(480, 640));
    EXPECT_EQ(view.minimumSize(), QSize(460, 540));
    EXPECT_EQ(view.maximumSize(), QSize(520, 800));
}

struct PlacementCase {
    const char *name;
    QRect anchor;
    QSize size;
    QRect available;
    QRect expected;
};

TEST(PopupPlacement, CentresUnderTheIconAndStaysInsideTheAvailableArea)
{
    const QSize popover(350, 400);
    const QRect desktop(0, 28, 1920, 1052); // a top panel of 28 pixels
    // The frame is centred on the icon, 4 pixels below it, then pushed inside the area. First row:
    // x = 500 + 12 - 175 = 337, y = 2 + 24 + 4 = 30. Without room below it goes above the icon:
    // 1052 - 4 - 400 = 648. When neither side has full room, the larger one is chosen and the
    // frame slides back over the icon: 250 + 20 + 4 = 274 becomes 600 - 550 = 50.
    const PlacementCase cases[] = {
        {"icon in the middle of a top panel", QRect(500, 2, 24, 24), popover, desktop, QRect(337, 30, 350, 400)},
        {"icon at the right edge", QRect(1890, 2, 24, 24), popover, desktop, QRect(1570, 30, 350, 400)},
        {"icon at the left edge", QRect(0, 2, 24, 24), popover, desktop, QRect(0, 30, 350, 400)},
        {"icon in a bottom panel opens above it", QRect(1800, 1052, 24, 24), popover, QRect(0, 0, 1920, 1050),
         QRect(1570, 648, 350, 400)},
        {"no icon: centred under the top edge", QRect(), popover, desktop, QRect(785, 28, 350, 400)},
        {"taller than the screen: shrunk to it", QRect(100, 0, 20, 20), QSize(350, 2000), QRect(0, 0, 800, 600),
         QRect(0, 0, 350, 600)},
        {"wider than the screen: shrunk to it", QRect(), QSize(900, 100), QRect(0, 0, 800, 600), QRect(0, 0, 800, 100)},
        {"second screen to the right", QRect(3180, 0, 20, 20), popover, QRect(1920, 0, 1280, 1024),
         QRect(2850, 24, 350, 400)},
        {"icon low on a screen, room above", QRect(400, 500, 20, 20), popover, QRect(0, 0, 800, 600),
         QRect(235, 96, 350, 400)},
        {"no full room either way, more above", QRect(400, 300, 20, 20), QSize(350, 550), QRect(0, 0, 800, 600),
         QRect(235, 0, 350, 550)},
        {"no full room either way, more below", QRect(400, 250, 20, 20), QSize(350, 550), QRect(0, 0, 800, 600),
         QRect(235, 50, 350, 550)},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = PopupPlacement::geometry(c.anchor, c.size, c.available);
        EXPECT_EQ(frame, c.expected);
        // Guards the table too: an expected frame that reaches outside its area fails here.
        EXPECT_TRUE(c.available.contains(frame));
    }
}

/// The popover shows the shared disk inventory, which needs a platform: each
/// test of the application runs on a fresh simulated Mac.
class LarkspireAppTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error()); }

    // New for each test, as Google Test builds a fixture per test. The application is a local of
    // the test body, so it is destroyed before its Mac.
    SimulatedMacManagers mac;
};

TEST_F(LarkspireAppTest, WithoutATrayThePopoverOpensCentredUnderTheTopEdge)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "needs a platform without a tray";
    LarkspireApp app;
    app.start(true);
    PopoverWindow *popover = app.popover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popover->isVisible(); }, 5000));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The null rectangle stands for the absent icon, as in the table.
    EXPECT_EQ(popover->geometry(),
              PopupPlacement::geometry(QRect(), popover->size(), available));
    EXPECT_TRUE(available.contains(popover->geometry()));
    EXPECT_EQ(popover->windowType(), Qt::Tool);
    EXPECT_TRUE(popover->windowFlags().testFlag(Qt::FramelessWindowHint));
    popover->close();
}

TEST_F(LarkspireAppTest, StartsWithoutOpeningAnythingUnlessAsked)
{
    LarkspireApp app;
    app.start(false);
    // Gives an opening that was only queued the chance to happen before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.popover()->isVisible());
    EXPECT_EQ(app.settingsWindow(), nullptr);
}

// No events are processed between the two toggles, so the second arrives right after the close and
// has to be swallowed.
TEST_F(LarkspireAppTest, ToggleClosesAnOpenPopoverAndTheClosingClickDoesNotReopenIt)
{
    LarkspireApp app;
    app.openPopover();
    ASSERT_TRUE(app.popover()->isVisible());
    app.togglePopover();
    EXPECT_FALSE(app.popover()->isVisible());
    // The activation that arrives for the same click that closed it.
    app.togglePopover();
    EXPECT_FALSE(app.popover()->isVisible());
}

TEST_F(LarkspireAppTest, SettingsButtonClosesThePopoverAndShowsTheOneSettingsWindow)
{
    LarkspireApp app;
    app.openPopover();
    QTest::mouseClick(app.popover()->mainView()->settingsButton(), Qt::LeftButton);
    EXPECT_FALSE(app.popover()->isVisible());
    SettingsView *settings = app.settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());

    // Closing may only hide the window: the pointer is used again below, and showSettings has to
    // bring back the same object.
    settings->close();
    app.showSettings();
    EXPECT_EQ(app.settingsWindow(), settings);
    EXPECT_TRUE(settings->isVisible());
    settings->close();
}
