/*
 * Paints the scroll bar from a small list of pixmaps, each stored with the values it was drawn
 * from. A paint looks for the current values, draws through the style only when they are not
 * found, and keeps the list ordered by last use.
 */
#include "Views/Components/CachedScrollBar.h"

#include <QPainter>
#include <QStyle>

namespace larkspire {

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    if (isSliderDown() || underMouse()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    // Anything that changes the drawing must be part of this key, or an outdated pixmap would be
    // shown.
    const Look look{size(),       ratio, option.minimum, option.maximum, option.sliderPosition, option.pageStep,
                    int(option.state), palette().cacheKey()};
    qsizetype kept = 0;
    while (kept < m_drawn.size() && m_drawn.at(kept).first != look)
        ++kept;
    if (kept == m_drawn.size()) {
        QPixmap drawn(size() * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.end();
        m_drawn.prepend({look, drawn});
        if (m_drawn.size() > kKeptLooks)
            m_drawn.removeLast();
    } else if (kept > 0) {
        // A reused look moves to the front, so removeLast drops the one unused for longest.
        m_drawn.move(kept, 0);
    }
    QPainter(this).drawPixmap(0, 0, m_drawn.constFirst().second);
}

} // namespace larkspire
