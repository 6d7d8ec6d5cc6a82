/*
 * Paints a rounded card behind its child widgets, with the frame's own drawing switched off.
 */
#include "Views/Settings/SettingsGroupBox.h"

#include "Views/Components/SystemColors.h"

#include <QPainter>
#include <QPainterPath>

namespace larkspire {

SettingsGroupBox::SettingsGroupBox(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("SettingsGroupBox"));
    setFrameShape(QFrame::NoFrame);
}

void SettingsGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset centres the 1-pixel pen inside the widget: at width 100 the edges run
    // at 0.5 and 99.5, so the stroke is not clipped.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(card, palette().color(QPalette::Base));
    painter.setPen(QPen(SystemColors::withOpacity(palette().color(QPalette::WindowText), 0.15), 1));
    painter.drawPath(card);
}

} // namespace larkspire
