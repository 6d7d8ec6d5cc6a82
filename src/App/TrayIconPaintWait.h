#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace larkspire {

/// Calls back once a shown tray icon's window has painted its picture for the
/// first time, so that the rest of the start comes after the icon the user
/// waits for. Without a tray window of the application's own (no tray on the
/// display, or a tray that draws the icon itself) it calls back on the next
/// turn of the event loop; after `boundMs` at the latest (a tray that never
/// exposes the icon). Main thread.
class TrayIconPaintWait : public QObject {
public:
    TrayIconPaintWait(int boundMs, std::function<void()> painted, QObject *parent = nullptr);

    /// The window Qt made for a shown tray icon on an X11 tray, or null.
    static QWidget *trayWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();

    std::function<void()> m_painted;
    QPointer<QWidget> m_window;
    QTimer m_bound;
};

} // namespace larkspire
