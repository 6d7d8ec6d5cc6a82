#pragma once

#include "Views/Main/MainView.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QRect>

namespace larkspire {

/// The frameless window that holds the popover content. It behaves as a popup
/// (it closes on a click outside it, on Escape and when it loses the focus,
/// and has no taskbar entry) but is an ordinary top-level window of the tool
/// kind: screen readers list popups nowhere, so a popup could not be browsed.
///
/// The window is always exactly as tall as its content wants (the drive list
/// has its own greatest height) and follows every change of it; a new size
/// keeps the window where `PopupPlacement` puts it for the icon it opened from,
/// so its top edge stays under the icon.
class PopoverWindow : public QWidget {
    Q_OBJECT
public:
    /// The popover of the shared managers.
    explicit PopoverWindow(QWidget *parent = nullptr);
    explicit PopoverWindow(MainView::Environment environment, QWidget *parent = nullptr);

    MainView *mainView() const { return m_mainView; }

    /// Opens at the place `PopupPlacement` gives for the tray icon at `anchor`
    /// (empty: none) on a screen whose usable area is `available`.
    void openAt(const QRect &anchor, const QRect &available);

    /// Closes the popover as a popup closes, keeping its native window for the
    /// next opening.
    void dismiss();
    /// True just after the popover closed. A click on the tray icon first closes
    /// the popup (it is outside it) and then arrives as an activation; that
    /// click means "close", not "open again".
    bool justClosed() const;

    void setVisible(bool visible) override;

    /// Shows the window once off screen and hides it again, and then paints
    /// its content once, while the app is idle. Each widget's first showing
    /// (its held-back resize events, its first layout) and the content's first
    /// painting made the first opening cost twice what later ones do. Once only,
    /// and never while the popover is open.
    void rehearseOpening();

Q_SIGNALS:
    /// The popover closed (in whatever way).
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    MainView *m_mainView = nullptr;
    QElapsedTimer m_closedAt;
    QRect m_anchor;
    QRect m_available;
    bool m_placed = false;
    bool m_rehearsed = false;
    bool m_rehearsing = false;
};

} // namespace larkspire
