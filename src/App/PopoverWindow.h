#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <QRect>

namespace larkspire {

class MainView;

/// The frameless popup that holds the popover content. It closes on a click
/// outside it or on Escape and has no taskbar entry.
class PopoverWindow : public QWidget {
    Q_OBJECT
public:
    explicit PopoverWindow(QWidget *parent = nullptr);

    MainView *mainView() const { return m_mainView; }

    /// Opens at the place `PopupPlacement` gives for the tray icon at `anchor`
    /// (empty: none) on a screen whose usable area is `available`.
    void openAt(const QRect &anchor, const QRect &available);

    /// True just after the popover closed. A click on the tray icon first closes
    /// the popup (it is outside it) and then arrives as an activation; that
    /// click means "close", not "open again".
    bool justClosed() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MainView *m_mainView = nullptr;
    QElapsedTimer m_closedAt;
};

} // namespace larkspire
