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

} // namespace SystemColors
} // namespace larkspire
