#include "App/TrayIconPaintWait.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace larkspire {

TrayIconPaintWait::TrayIconPaintWait(int boundMs, std::function<void()> painted, QObject *parent)
    : QObject(parent), m_painted(std::move(painted)), m_window(trayWindow())
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, &TrayIconPaintWait::finish);
    if (m_window) {
        m_window->installEventFilter(this);
        m_bound.start(boundMs);
    } else {
        m_bound.start(0);
    }
}

QWidget *TrayIconPaintWait::trayWindow()
{
    // Qt's X11 tray icon is a top-level widget of its own, docked into the tray.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys") || widget->objectName() == QLatin1String("QSystemTrayIconSys"))
            return widget;
    }
    return nullptr;
}

bool TrayIconPaintWait::eventFilter(QObject *watched, QEvent *event)
{
    // The paint goes on; the callback waits for the next turn, by which time
    // the backing store has put the pixels on the screen.
    if (watched == m_window && event->type() == QEvent::Paint && m_bound.interval() != 0)
        m_bound.start(0);
    return QObject::eventFilter(watched, event);
}

void TrayIconPaintWait::finish()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (auto painted = std::exchange(m_painted, nullptr))
        painted();
}

} // namespace larkspire
