// A sheet covers the window it belongs to, at least at its own minimum size,
// kept on the screen, and follows the window while it is open.

#include "Views/Components/SheetPlacement.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(SheetPlacement, CoversTheWindowAtLeastAtItsOwnSizeAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const struct {
        const char *name;
        QRect host;
        QRect expected;
    } cases[] = {
        {"a window larger than the sheet", QRect(100, 50, 480, 640), QRect(100, 50, 480, 640)},
        {"a window as small as it goes: the sheet keeps its height", QRect(100, 50, 460, 540),
         QRect(100, 50, 460, 580)},
        {"a narrower window: the sheet centred on it", QRect(100, 50, 400, 700), QRect(70, 50, 460, 700)},
        {"a window at the screen's foot: the sheet moved up", QRect(100, 700, 460, 300), QRect(100, 500, 460, 580)},
        {"a window past the left edge", QRect(-300, 50, 480, 640), QRect(0, 50, 480, 640)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SheetPlacement::placed(c.host, QSize(460, 580), screen), c.expected);
    }
    // A sheet taller than the screen keeps its top with the window.
    EXPECT_EQ(SheetPlacement::placed(QRect(0, 10, 460, 600), QSize(460, 580), QRect(0, 0, 800, 500)),
              QRect(0, 10, 460, 600));
    // Without a screen nothing is moved.
    EXPECT_EQ(SheetPlacement::placed(QRect(-50, -20, 480, 640), QSize(460, 580), QRect()), QRect(-50, -20, 480, 640));
}

TEST(SheetPlacement, TheSheetCoversItsWindowWhenShownAndFollowsIt)
{
    // Inside the offscreen platform's screen, 800 × 800.
    QWidget window;
    window.setGeometry(100, 50, 480, 640);
    auto *inside = new QWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QDialog sheet(inside);
    sheet.setMinimumSize(460, 580);
    sheet.resize(sheet.minimumSize());
    new SheetPlacement(&sheet);
    sheet.open();
    EXPECT_EQ(sheet.geometry(), window.geometry());

    window.setGeometry(150, 60, 500, 700);
    EXPECT_EQ(sheet.geometry(), window.geometry());
    sheet.close();

    // Closed, it no longer follows; shown again, it covers the window where it is now.
    window.move(120, 50);
    EXPECT_NE(sheet.geometry(), window.geometry());
    sheet.open();
    EXPECT_EQ(sheet.geometry(), window.geometry());

    // A sheet of no window stays where it was put.
    QDialog alone;
    alone.setMinimumSize(460, 580);
    alone.setGeometry(40, 40, 460, 580);
    new SheetPlacement(&alone);
    alone.show();
    EXPECT_EQ(alone.geometry(), QRect(40, 40, 460, 580));
}
