/*
 * Paints a fixed-size icon tile itself instead of using the style's tool button drawing. The
 * setters store symbol, colour, background and busy state and request a repaint; paintEvent() then
 * layers tile, focus ring and symbol in that order. The spinner is a child widget that shows
 * itself above the tile while the button is busy.
 */
#include "Views/Components/ToolbarTileButton.h"

#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace larkspire {
namespace {
constexpr qreal kTileCornerRadius = 6;
} // namespace

ToolbarTileButton::ToolbarTileButton(QWidget *parent)
    : QToolButton(parent), m_spinner(new ActivityIndicator(ActivityIndicator::small, this))
{
    setFixedSize(tileSize, tileSize);
    // Reachable with Tab, but a mouse click does not take the focus, so clicking leaves no focus
    // ring behind.
    setFocusPolicy(Qt::TabFocus);
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover);
    // The tile never changes size, so centring the spinner once is enough.
    m_spinner->move((tileSize - m_spinner->width()) / 2, (tileSize - m_spinner->height()) / 2);
    m_spinner->hide();
}

QSize ToolbarTileButton::sizeHint() const
{
    return QSize(tileSize, tileSize);
}

void ToolbarTileButton::setSymbol(const QString &symbol, const QColor &color)
{
    if (symbol == m_symbol && color == m_symbolColor)
        return;
    m_symbol = symbol;
    m_symbolColor = color;
    update();
}

void ToolbarTileButton::setBackground(const QColor &background)
{
    m_background = background;
    update();
}

void ToolbarTileButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    update();
}

void ToolbarTileButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), kTileCornerRadius, kTileCornerRadius);
    QColor background = m_background;
    // Pressing or hovering doubles the background's alpha, for example 0.08 to 0.16, capped at 1.
    // A disabled tile does not react to hovering.
    if (isDown() || (underMouse() && isEnabled()))
        background.setAlphaF(std::min(1.0f, background.alphaF() * 2));
    painter.fillPath(tile, background);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawPath(tile);
    }
    // Leaves after the tile and focus ring are drawn, so a busy button still shows both and only
    // the symbol gives way to the spinner.
    if (m_busy)
        return;
    const QRect target((width() - symbolSize) / 2, (height() - symbolSize) / 2, symbolSize, symbolSize);
    painter.drawPixmap(target, SymbolIcon::symbol(m_symbol, symbolSize, m_symbolColor, devicePixelRatioF()));
}

} // namespace larkspire
