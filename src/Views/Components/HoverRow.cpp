#include "Views/Components/HoverRow.h"

#include "Views/Components/SystemColors.h"

#include <QEvent>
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
