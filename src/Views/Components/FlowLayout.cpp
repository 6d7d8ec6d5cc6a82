/*
 * Wraps a layout's items into lines through one routine, `arrange`, that both measures and places.
 * `heightForWidth` runs it without touching the items and `setGeometry` runs it again to move
 * them, so the height promised and the placement made come from the same arithmetic. The layout
 * owns the items in its list until `takeAt` hands one out. Items that report themselves empty get
 * neither room nor spacing.
 */
#include "Views/Components/FlowLayout.h"

#include <QWidget>
#include <algorithm>

namespace larkspire {

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontalSpacing(horizontalSpacing), m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // `takeAt` returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // `value` gives null for an index out of range, as callers that iterate until null expect.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // Every item may be shortened to the line, so the narrowest useful width is
    // the widest item's minimum.
    QSize size;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // All on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    // Spacing lies only between items: three shown items have two gaps, and `max` keeps an empty
    // layout from getting a negative one.
    width += m_horizontalSpacing * std::max(0, shown - 1);
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // At least 1, so the bounds of the clamp below stay valid when the margins use up the whole
    // width.
    const int lineWidth = std::max(1, area.width());

    struct Placed {
        QLayoutItem *item;
        int x;
        QSize size;
    };
    QList<QList<Placed>> lines(1);
    int x = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // The item's minimum is itself capped at the line, since `std::clamp` needs low <= high:
        // on a 100 px line, a hint of 140 with a minimum of 120 becomes 100.
        size.setWidth(std::clamp(size.width(), std::min(item->minimumSize().width(), lineWidth), lineWidth));
        if (item->hasHeightForWidth())
            size.setHeight(item->heightForWidth(size.width()));
        // `x` already includes the gap after the previous item. With a 100 px line and spacing 6,
        // widths 40 and 50 fit (46 + 50 = 96), then 30 wraps (102 + 30 > 100). The first item of a
        // line never wraps, so no line is left empty between others.
        if (!lines.last().isEmpty() && x + size.width() > lineWidth) {
            lines.append(QList<Placed>());
            x = 0;
        }
        lines.last().append({item, x, size});
        x += size.width() + m_horizontalSpacing;
    }

    int y = area.top();
    bool first = true;
    for (const QList<Placed> &line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        if (!first)
            y += m_verticalSpacing;
        first = false;
        int height = 0;
        for (const Placed &placed : line)
            height = std::max(height, placed.size.height());
        if (apply) {
            for (const Placed &placed : line) {
                const int top = y + (height - placed.size.height()) / 2;
                placed.item->setGeometry(QRect(QPoint(area.left() + placed.x, top), placed.size));
            }
        }
        y += height;
    }
    const QMargins margins = contentsMargins();
    return y - area.top() + margins.top() + margins.bottom();
}

} // namespace larkspire
