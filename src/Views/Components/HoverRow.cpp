#include "Views/Components/HoverRow.h"

#include "Views/Components/SystemColors.h"

#include <QPainter>
#include <QPainterPath>

namespace larkspire {
namespace {
constexpr qreal kCornerRadius = 6;
} // namespace

HoverRow::HoverRow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void HoverRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovering = true;
    update();
}

void HoverRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    update();
}

void HoverRow::paintEvent(QPaintEvent *)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(path, SystemColors::withOpacity(palette().color(QPalette::WindowText), 0.08));
}

} // namespace larkspire
