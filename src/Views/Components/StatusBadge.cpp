/*
 * Draws a rounded, tinted badge whose text adapts to the width the layout grants. The size hint
 * asks for room for the full text, while the minimum hint lets the badge shrink to little more
 * than an ellipsis. At paint time displayedText() picks the form that fits the current width, so a
 * resize needs no stored state. The hints, displayedText() and paintEvent() all subtract the same
 * padding and symbol width and have to stay in step.
 */
#include "Views/Components/StatusBadge.h"

#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Components/TextFit.h"

#include <QPainter>
#include <QPainterPath>

namespace larkspire {
namespace {
constexpr int kHorizontalPadding = 6;
constexpr int kVerticalPadding = 2;
constexpr int kSymbolSpacing = 4;
constexpr qreal kBadgeCornerRadius = 4;
} // namespace

StatusBadge::StatusBadge(const QColor &tint, qreal backgroundOpacity, QWidget *parent)
    : QWidget(parent), m_tint(tint), m_backgroundOpacity(backgroundOpacity)
{
    QFont caption2 = font();
    caption2.setPointSizeF(caption2.pointSizeF() * 0.8);
    caption2.setWeight(QFont::DemiBold);
    setFont(caption2);
    // Maximum lets a layout shrink the badge below its size hint but not stretch it, so spare room
    // in a row goes elsewhere.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void StatusBadge::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void StatusBadge::setShorterTexts(const QStringList &texts)
{
    // The size hint depends only on the full text, so a repaint is enough here and no new layout
    // is requested.
    m_shorterTexts = texts;
    update();
}

void StatusBadge::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

int StatusBadge::symbolSize() const
{
    // The symbol is a square as high as a text line, so it scales with the badge's font.
    return m_symbol.isEmpty() ? 0 : fontMetrics().height();
}

QSize StatusBadge::sizeHint() const
{
    // Sized to the whole text, measured as it is drawn.
    const QFontMetrics metrics = fontMetrics();
    int width = 2 * kHorizontalPadding + TextFit::width(QFontMetricsF(font()), m_text);
    if (!m_symbol.isEmpty())
        width += symbolSize() + kSymbolSpacing;
    return QSize(width, metrics.height() + 2 * kVerticalPadding);
}

QSize StatusBadge::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Room for one wide letter on each side of the ellipsis, about the least that middle elision
    // can still show.
    int width = 2 * kHorizontalPadding + TextFit::width(QFontMetricsF(font()), QStringLiteral("M…M"));
    if (!m_symbol.isEmpty())
        width += symbolSize() + kSymbolSpacing;
    return QSize(width, metrics.height() + 2 * kVerticalPadding);
}

QString StatusBadge::displayedText() const
{
    // With width 80 and no symbol, 80 - 12 = 68 pixels remain; a 14-pixel symbol takes 14 + 4 more
    // and leaves 50.
    int room = width() - 2 * kHorizontalPadding;
    if (!m_symbol.isEmpty())
        room -= symbolSize() + kSymbolSpacing;
    const QFontMetricsF metrics(font());
    // Without shorter forms the full text goes through elided(), which returns it unchanged if it
    // fits. This also keeps last() below from being called on an empty list.
    if (TextFit::width(metrics, m_text) <= room || m_shorterTexts.isEmpty())
        return TextFit::elided(metrics, m_text, Qt::ElideMiddle, room);
    for (const QString &shorter : m_shorterTexts) {
        if (TextFit::width(metrics, shorter) <= room)
            return shorter;
    }
    return TextFit::elided(metrics, m_shorterTexts.last(), Qt::ElideMiddle, room);
}

void StatusBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kBadgeCornerRadius, kBadgeCornerRadius);
    painter.fillPath(path, SystemColors::withOpacity(m_tint, m_backgroundOpacity));

    int x = kHorizontalPadding;
    if (!m_symbol.isEmpty()) {
        const int size = symbolSize();
        painter.drawPixmap(QRect(x, (height() - size) / 2, size, size),
                           SymbolIcon::symbol(m_symbol, size, m_tint, devicePixelRatioF()));
        x += size + kSymbolSpacing;
    }
    painter.setPen(m_tint);
    // The rectangle's width equals the room computed in displayedText(), so the chosen text is not
    // cut at the right edge.
    painter.drawText(QRect(x, 0, width() - x - kHorizontalPadding, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     displayedText());
}

} // namespace larkspire
