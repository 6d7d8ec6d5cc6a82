/*
 * Centres the window below its anchor or, when it does not fit there, on the roomier side, then
 * pushes it into the available area.
 */
#include "App/PopupPlacement.h"

#include <algorithm>

namespace larkspire::PopupPlacement {

QRect geometry(const QRect &anchor, const QSize &size, const QRect &available)
{
    // Shrinking first keeps each upper bound of the final clamps from falling below its lower one,
    // which std::clamp requires.
    const int width = std::clamp(size.width(), 0, available.width());
    const int height = std::clamp(size.height(), 0, available.height());
    // Exclusive edges keep the arithmetic free of QRect's off-by-one right()/bottom().
    const int availableRight = available.x() + available.width();
    const int availableBottom = available.y() + available.height();

    int x = 0;
    int y = 0;
    if (anchor.isEmpty()) {
        x = available.x() + (available.width() - width) / 2;
        y = available.y();
    } else {
        // An anchor at 100, 20 wide, with a 60 wide window gives 100 + 10 - 30 = 80.
        x = anchor.x() + anchor.width() / 2 - width / 2;
        const int anchorBottom = anchor.y() + anchor.height();
        const int below = anchorBottom + gap;
        const int above = anchor.y() - gap - height;
        y = below;
        if (below + height > availableBottom) {
            const int roomBelow = availableBottom - below;
            const int roomAbove = anchor.y() - gap - available.y();
            // On a tie it stays below.
            if (roomAbove > roomBelow)
                y = above;
        }
    }
    x = std::clamp(x, available.x(), availableRight - width);
    y = std::clamp(y, available.y(), availableBottom - height);
    return QRect(x, y, width, height);
}

} // namespace larkspire::PopupPlacement
