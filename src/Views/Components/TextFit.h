#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace larkspire {

/// Measuring and shortening text for widgets that draw it themselves. Integer
/// font metrics round a text's width to the nearest pixel, so a widget sized by
/// them can be a fraction too narrow and then shortens text that fits; these
/// measure in fractions and round up.
namespace TextFit {

/// The whole pixels `text` needs.
int width(const QFontMetricsF &metrics, const QString &text);
/// `text` as it fits into `width` pixels: unchanged when it fits, else shortened
/// with an ellipsis where `mode` says.
QString elided(const QFontMetricsF &metrics, const QString &text, Qt::TextElideMode mode, qreal width);
/// `font` at `factor` times its size, bold when asked.
QFont scaled(QFont font, qreal factor, bool bold = false);

} // namespace TextFit
} // namespace larkspire
