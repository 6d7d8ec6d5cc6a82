// The focus ring of a popover row: shown for focus the keyboard brings, not
// for a click, nor when a right click's context menu closes and gives focus back.

#include "Views/Components/RowClickArea.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(RowClickArea, ShowsItsFocusRingOnlyForFocusFromTheKeyboard)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto *row = new RowClickArea(&window);
    row->setFocusPolicy(Qt::StrongFocus);
    row->setMinimumSize(200, 30);
    column->addWidget(before);
    column->addWidget(row);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        const char *how;
        Qt::FocusReason reason;
        bool ring;
    } arrivals[] = {{"Tab", Qt::TabFocusReason, true},
                    {"Shift+Tab", Qt::BacktabFocusReason, true},
                    {"an arrow key of the list", Qt::OtherFocusReason, true},
                    {"a click", Qt::MouseFocusReason, false}};
    for (const auto &arrival : arrivals) {
        SCOPED_TRACE(arrival.how);
        before->setFocus(Qt::OtherFocusReason);
        row->setFocus(arrival.reason);
        ASSERT_TRUE(row->hasFocus());
        EXPECT_EQ(row->showsFocusRing(), arrival.ring);
        // The context menu takes focus while open and gives it back as it closes.
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(row, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(row, &in);
        EXPECT_EQ(row->showsFocusRing(), arrival.ring) << "after the context menu closed";
    }
    // A real right click on the row, as the popover's rows get it.
    before->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(row, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(row->showsFocusRing());
}
