#pragma once

#include <QWidget>

class QMenu;

namespace larkspire {

/// The look every popover row shares: a faint highlight of the text colour
/// (8 %) while the pointer is over it, clear otherwise, in a rounded rectangle
/// of radius 6.
///
/// The highlight follows the pointer's own events: it goes on leave, when
/// the row is hidden (a popup closed by an alert gets no leave event) and when
/// the row's owner shows new content in it (`clearHover`); the next pointer
/// move over the row brings it back. Where the pointer gets no events of its
/// own it is looked up: after a scroll of the list the row is in (a wheel
/// turned under a still pointer moves the rows, not the pointer) and after a
/// menu opened from the row has closed.
class HoverRow : public QWidget {
    Q_OBJECT
public:
    explicit HoverRow(QWidget *parent = nullptr);

    bool isHovering() const { return m_hovering; }
    /// Drops the highlight until the pointer moves over the row again.
    void clearHover();
    /// Shows the highlight exactly when the pointer is over the row now.
    void followPointer();
    /// Follows the pointer once `menu` has closed, whatever item was chosen.
    void followPointerAfter(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setHovering(bool hovering);

    bool m_hovering = false;
    bool m_followsScrolling = false;
};

} // namespace larkspire
