// The row highlight follows the pointer where the pointer itself sends no
// events: after a wheel scroll under a still pointer and after a menu.

#include "Views/Components/HoverRow.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace larkspire;
using test::spinUntil;

namespace {

struct RowList {
    std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
    QList<HoverRow *> rows;

    RowList()
    {
        // Away from where the window opens, so no row starts under the pointer.
        QCursor::setPos(QPoint(4000, 4000));
        QCoreApplication::processEvents();
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 12; ++i) {
            auto *row = new HoverRow(body);
            row->setFixedHeight(40);
            column->addWidget(row);
            rows.append(row);
        }
        area->setWidget(body);
        area->setWidgetResizable(true);
        area->resize(200, 160);
        area->show();
        QCoreApplication::processEvents();
    }

    /// Puts the pointer on the middle of `row` and lets the row see it arrive.
    void pointAt(HoverRow *row)
    {
        QCursor::setPos(row->mapToGlobal(row->rect().center()));
        // A platform that moves the pointer reports the move later.
        QCoreApplication::processEvents();
        QEnterEvent enter(row->rect().center(), row->mapTo(row->window(), row->rect().center()),
                          row->mapToGlobal(row->rect().center()));
        QCoreApplication::sendEvent(row, &enter);
    }

    HoverRow *rowUnderPointer() const
    {
        for (HoverRow *row : rows)
            if (row->isVisible() && row->rect().contains(row->mapFromGlobal(QCursor::pos())))
                return row;
        return nullptr;
    }

    QList<HoverRow *> hovering() const
    {
        QList<HoverRow *> result;
        for (HoverRow *row : rows)
            if (row->isHovering())
                result.append(row);
        return result;
    }
};

} // namespace

TEST(HoverRow, AWheelScrollUnderAStillPointerMovesThePlateToTheRowNowUnderIt)
{
    RowList list;
    list.pointAt(list.rows[1]);
    ASSERT_EQ(list.hovering(), QList<HoverRow *>{list.rows[1]});
    if (QCursor::pos() != list.rows[1]->mapToGlobal(list.rows[1]->rect().center()))
        GTEST_SKIP() << "this platform cannot place the pointer";

    const QPoint inViewport = list.area->viewport()->mapFromGlobal(QCursor::pos());
    QWheelEvent wheel(inViewport, QCursor::pos(), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.area->viewport(), &wheel);
    ASSERT_GT(list.area->verticalScrollBar()->value(), 0);
    HoverRow *now = list.rowUnderPointer();
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now, list.rows[1]);
    EXPECT_EQ(list.hovering(), QList<HoverRow *>{now});
}

TEST(HoverRow, AfterAMenuFromTheRowClosesThePlateIsWhereThePointerIs)
{
    RowList list;
    list.pointAt(list.rows[0]);
    if (QCursor::pos() != list.rows[0]->mapToGlobal(list.rows[0]->rect().center()))
        GTEST_SKIP() << "this platform cannot place the pointer";
    ASSERT_TRUE(list.rows[0]->isHovering());

    // The item chosen was over another row; the row the menu came from got no leave.
    auto *menu = new QMenu(list.area.get());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *item = menu->addAction(QStringLiteral("Unmount"));
    list.rows[0]->followPointerAfter(menu);
    menu->popup(QCursor::pos());
    QCursor::setPos(list.rows[2]->mapToGlobal(list.rows[2]->rect().center()));
    QCoreApplication::processEvents();
    item->trigger();
    menu->close();
    EXPECT_TRUE(spinUntil([&] { return !list.rows[0]->isHovering(); }, 5000));

    // Back on the row, a menu closing leaves the plate on.
    list.pointAt(list.rows[0]);
    auto *second = new QMenu(list.area.get());
    second->setAttribute(Qt::WA_DeleteOnClose);
    second->addAction(QStringLiteral("Eject"));
    list.rows[0]->followPointerAfter(second);
    second->popup(QCursor::pos());
    list.rows[0]->clearHover(); // as the menu's grab would
    second->close();
    EXPECT_TRUE(spinUntil([&] { return list.rows[0]->isHovering(); }, 5000));
}
