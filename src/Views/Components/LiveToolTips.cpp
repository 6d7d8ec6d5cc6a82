/*
 * Watches the whole application's events through one filter, remembering the last widget asked for
 * a tip and refreshing that tip when its text changes.
 */
#include "Views/Components/LiveToolTips.h"

#include "Views/Components/WrappedToolTips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace larkspire {

void LiveToolTips::install()
{
    static QPointer<LiveToolTips> installed;
    // Without an application nothing is recorded, so a later call can still install the filter.
    if (installed || !qApp)
        return;
    installed = new LiveToolTips(qApp);
    qApp->installEventFilter(installed);
}

bool LiveToolTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        m_tipOwner = static_cast<QWidget *>(watched);
    } else if (event->type() == QEvent::ToolTipChange && watched == m_tipOwner && QToolTip::isVisible()) {
        QWidget *owner = m_tipOwner;
        if (owner->toolTip().isEmpty() || !owner->isVisible())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), WrappedToolTips::shown(owner->toolTip()), owner);
    }
    // Events are only observed here, so widgets still receive them.
    return QObject::eventFilter(watched, event);
}

} // namespace larkspire
