/*
 * Ties a sheet's geometry to its parent's window through one event filter installed on both
 * widgets. Showing the sheet runs place(), which looks up the host window, moves the filter to it
 * when it has changed, and applies the rectangle that placed() computes. From then on, moving or
 * resizing the host runs place() again for as long as the sheet is visible.
 */
#include "Views/Components/SheetPlacement.h"

#include <QEvent>
#include <algorithm>
#include <QScreen>
#include <QWidget>

namespace larkspire {

SheetPlacement::SheetPlacement(QWidget *sheet) : QObject(sheet), m_sheet(sheet)
{
    sheet->installEventFilter(this);
}

QRect SheetPlacement::placed(const QRect &host, const QSize &minimum, const QRect &screen)
{
    const QSize size = host.size().expandedTo(minimum);
    // QRect::center() rounds down, hence the + 1: a host at left 100, width 800, has centre 499,
    // so a 900-wide sheet starts at 500 - 450 = 50.
    QRect area(QPoint(host.center().x() + 1 - size.width() / 2, host.top()), size);
    if (!screen.isEmpty()) {
        // std::clamp needs its lower bound not above its upper one, so an axis longer than the
        // screen stays unclamped.
        if (area.width() <= screen.width())
            area.moveLeft(std::clamp(area.left(), screen.left(), screen.right() + 1 - area.width()));
        if (area.height() <= screen.height())
            area.moveTop(std::clamp(area.top(), screen.top(), screen.bottom() + 1 - area.height()));
    }
    return area;
}

void SheetPlacement::place()
{
    QWidget *host = m_sheet->parentWidget() ? m_sheet->parentWidget()->window() : nullptr;
    if (host != m_host) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        if (m_host)
            m_host->installEventFilter(this);
    }
    if (!host || !host->isVisible())
        return;
    const QScreen *screen = host->screen();
    // Set before the sheet is first shown, the geometry also keeps the dialog
    // from centring itself on its parent.
    m_sheet->setGeometry(placed(host->geometry(), m_sheet->minimumSize(),
                                screen ? screen->availableGeometry() : QRect()));
}

bool SheetPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sheet && event->type() == QEvent::Show)
        place();
    else if (watched == m_host && m_sheet->isVisible()
             && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace larkspire
