/*
 * Supplies fixed state tints and a few colour calculations without keeping any state. secondary()
 * reads the widget's palette on each call, so a caller that stores the result has to ask again
 * after a palette change.
 */
#include "Views/Components/SystemColors.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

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
    // Multiplies rather than replaces the alpha: a colour at 0.5 with opacity 0.6 ends at 0.3.
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

qreal contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &colour) {
        auto linear = [](qreal channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        const QColor rgb = colour.toRgb();
        return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
    };
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // Larger over smaller makes the argument order irrelevant: black and white give 1.05 / 0.05 =
    // 21, equal colours 1. Alpha plays no part.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace larkspire::SystemColors
