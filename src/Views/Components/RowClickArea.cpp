#include "Views/Components/RowClickArea.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace larkspire {
namespace {
constexpr qreal kClickAreaCornerRadius = 6;
} // namespace

RowClickArea::RowClickArea(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);
}

void RowClickArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RowClickArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // A press dragged out of the row and released elsewhere is no click.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RowClickArea::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        m_keyboardFocus = false;
        break;
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        // Focus given back by a closed menu or a window made active again:
        // the ring shows only if the keyboard had brought focus here before.
        break;
    default:
        m_keyboardFocus = true;
        break;
    }
    update();
}

void RowClickArea::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void RowClickArea::paintEvent(QPaintEvent *)
{
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kClickAreaCornerRadius, kClickAreaCornerRadius);
    painter.drawPath(path);
}

} // namespace larkspire
