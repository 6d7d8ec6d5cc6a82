/*
 * Measures text in fractional pixels, so that a widget sized by width() passes the fit test in
 * elided() at that same size.
 */
#include "Views/Components/TextFit.h"

#include <cmath>

namespace larkspire::TextFit {

int width(const QFontMetricsF &metrics, const QString &text)
{
    // An advance of 41.2 becomes 42.
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

QString elided(const QFontMetricsF &metrics, const QString &text, Qt::TextElideMode mode, qreal width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Callers may subtract padding down to a negative width, which counts as zero here.
    return metrics.elidedText(text, mode, std::max<qreal>(width, 0));
}

QFont scaled(QFont font, qreal factor, bool bold)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    if (bold)
        font.setBold(true);
    return font;
}

} // namespace larkspire::TextFit
