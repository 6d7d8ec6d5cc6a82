#pragma once

#include <QColor>

class QWidget;

namespace larkspire {

/// The tints the popover and the Settings window use for states (green for
/// success, orange for warnings, red for destructive actions …), and the
/// secondary text colour derived from a widget's palette.
namespace SystemColors {

QColor red();
QColor orange();
QColor green();
QColor blue();
QColor purple();
/// The widget's text colour at 60 % opacity: readable on light and dark palettes.
QColor secondary(const QWidget *widget);
/// `colour` with its opacity multiplied by `opacity`.
QColor withOpacity(QColor colour, qreal opacity);
/// The contrast ratio of two opaque colours (1 to 21) by their relative
/// luminance; text wants at least 4.5 against its background.
qreal contrastRatio(const QColor &a, const QColor &b);

} // namespace SystemColors
} // namespace larkspire
