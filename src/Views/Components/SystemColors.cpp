#include "Views/Components/SystemColors.h"

#include <QPalette>
#include <QWidget>

namespace larkspire::SystemColors {

QColor red() { return QColor(0xff, 0x3b, 0x30); }
QColor orange() { return QColor(0xff, 0x95, 0x00); }
QColor green() { return QColor(0x28, 0xa7, 0x45); }
QColor blue() { return QColor(0x00, 0x7a, 0xff); }
QColor purple() { return QColor(0xaf, 0x52, 0xde); }

QColor secondary(const QWidget *widget)
{
    return withOpacity(widget->palette().color(QPalette::WindowText), 0.6);
}

QColor withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

} // namespace larkspire::SystemColors
