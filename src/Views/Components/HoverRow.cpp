#include "Views/Components/HoverRow.h"

#include "Views/Components/SystemColors.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QPainter>
#include <QPainterPath>

namespace larkspire {
namespace {
constexpr qreal kHoverCornerRadius = 6;
} // namespace

HoverRow::HoverRow(QWidget *parent) : QWidget(parent)
{
    // Hover events (enter, move, leave) come without mouse tracking.
    setAttribute(Qt::WA_Hover);
}

void HoverRow::clearHover()
{
    setHovering(false);
}

void HoverRow::followPointer()
{
    setHovering(isVisible() && rect().contains(mapFromGlobal(QCursor::pos())));
}

void HoverRow::followPointerAfter(QMenu *menu)
{
    // After the menu's own leave and enter events, which it may have taken from the row.
    connect(menu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, &HoverRow::followPointer); });
}

void HoverRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_followsScrolling)
        return;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor)) {
            // The area moves its contents first, then this looks where the pointer is.
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &HoverRow::followPointer);
            m_followsScrolling = true;
            return;
        }
    }
}

bool HoverRow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // A move brings back a highlight cleared while the pointer stayed on the row.
        setHovering(true);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovering(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void HoverRow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setHovering(false);
}

void HoverRow::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    update();
}

void HoverRow::paintEvent(QPaintEvent *)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kHoverCornerRadius, kHoverCornerRadius);
    painter.fillPath(path, SystemColors::withOpacity(palette().color(QPalette::WindowText), 0.08));
}

} // namespace larkspire
