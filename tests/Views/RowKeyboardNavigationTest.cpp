/*
 * Checks how rows behave once rowKeyboardNavigation() is attached to them: arrow keys move the
 * focus, Return, Enter and Space run the row's action. RowsWindow builds an active window with the
 * focus on its first row and counts the actions per row. The tests send keys with press() or
 * through the window itself, then compare the focus widget and the counters. Focus moves only in
 * an active window, which is why the fixture waits for activation first.
 */
#include "Views/Components/RowKeyboardNavigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// A window of three rows, each counting its primary action.
struct RowsWindow {
    QWidget window;
    // The window is the parent of the rows and deletes them; these are plain references.
    QWidget *rows[3] = {};
    int actions[3] = {};

    RowsWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (int i = 0; i < 3; ++i) {
            rows[i] = new QWidget(&window);
            rows[i]->setObjectName(QStringLiteral("row%1").arg(i));
            rows[i]->setMinimumSize(200, 30);
            // The index is captured by value, so each row raises its own counter. The captured
            // `this` ties the rows to this object's address.
            rowKeyboardNavigation(rows[i], [this, i] { ++actions[i]; });
            layout->addWidget(rows[i]);
        }
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        rows[0]->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), rows[0]);
    }
};

// Sends a press and its release straight to the target, whether or not it has the focus.
// sendEvent() delivers at once and takes no ownership, so the events can live on the stack.
void press(QWidget *target, int key, bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &up);
}

} // namespace

TEST(RowKeyboardNavigation, RowsTakeFocus)
{
    QWidget row;
    rowKeyboardNavigation(&row, [] {});
    EXPECT_TRUE(row.focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(row.focusPolicy() & Qt::ClickFocus);
}

// With rows 0, 1 and 2, Down visits 1, 2 and then 0, and Up from 0 goes to 2 and then 1. The sum
// at the end shows that moving ran no action.
TEST(RowKeyboardNavigation, UpAndDownFollowTheWindowsFocusOrderAndWrap)
{
    RowsWindow w;
    press(w.rows[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[1]);
    press(w.rows[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[2]);
    press(w.rows[2], Qt::Key_Down); // no stop at the end
    EXPECT_EQ(QApplication::focusWidget(), w.rows[0]);
    press(w.rows[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[2]);
    press(w.rows[2], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[1]);
    EXPECT_EQ(w.actions[0] + w.actions[1] + w.actions[2], 0);
}

TEST(RowKeyboardNavigation, LeftAndRightDoNothing)
{
    RowsWindow w;
    w.rows[1]->setFocus();
    press(w.rows[1], Qt::Key_Left);
    press(w.rows[1], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[1]);
    EXPECT_EQ(w.actions[1], 0);
}

TEST(RowKeyboardNavigation, ReturnAndSpaceRunTheActionOncePerPress)
{
    RowsWindow w;
    w.rows[1]->setFocus();
    press(w.rows[1], Qt::Key_Return);
    EXPECT_EQ(w.actions[1], 1);
    // Holding the key: the auto-repeat presses do not run it again.
    for (int i = 0; i < 5; ++i)
        press(w.rows[1], Qt::Key_Return, true);
    EXPECT_EQ(w.actions[1], 1);
    press(w.rows[1], Qt::Key_Space);
    EXPECT_EQ(w.actions[1], 2);
    press(w.rows[1], Qt::Key_Space, true);
    EXPECT_EQ(w.actions[1], 2);
    press(w.rows[1], Qt::Key_Enter);
    EXPECT_EQ(w.actions[1], 3);
    EXPECT_EQ(w.actions[0] + w.actions[2], 0);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[1]);
}

TEST(RowKeyboardNavigation, WorksThroughRealKeyEvents)
{
    RowsWindow w;
    // Through the window system, as typed keys arrive: delivered to the focused row.
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[1]);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(w.actions[1], 1);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[0]);
}

// Ctrl+Return must not count as Return, nor Alt+Down as Down, so that such combinations stay free
// for shortcuts.
TEST(RowKeyboardNavigation, ShortcutsWithModifiersAreLeftAlone)
{
    RowsWindow w;
    press(w.rows[0], Qt::Key_Return, false, Qt::ControlModifier);
    press(w.rows[0], Qt::Key_Down, false, Qt::AltModifier);
    EXPECT_EQ(w.actions[0], 0);
    EXPECT_EQ(QApplication::focusWidget(), w.rows[0]);
}

TEST(RowKeyboardNavigation, AttachingAgainReplacesTheAction)
{
    RowsWindow w;
    int replaced = 0;
    rowKeyboardNavigation(w.rows[0], [&replaced] { ++replaced; });
    // The navigation object is a child of its row. A second one left beside the first would run
    // both actions for one key press.
    EXPECT_EQ(w.rows[0]->findChildren<RowKeyboardNavigation *>().size(), 1);
    press(w.rows[0], Qt::Key_Space);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(w.actions[0], 0);
}

TEST(RowKeyboardNavigation, OtherControlsInTheOrderAreReachedToo)
{
    RowsWindow w;
    // Created last, the field follows row 2 in the focus order, so Down from row 2 reaches it
    // before the order wraps to row 0.
    auto *field = new QLineEdit(&w.window);
    w.window.layout()->addWidget(field);
    field->show();
    w.rows[2]->setFocus();
    press(w.rows[2], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), field);
}
