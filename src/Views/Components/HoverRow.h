#pragma once

#include <QWidget>

namespace larkspire {

/// The look every popover row shares: a faint highlight of the text colour
/// (8 %) while the pointer is over it, clear otherwise, in a rounded rectangle
/// of radius 6.
///
/// The highlight follows the pointer's own events only: it goes on leave, when
/// the row is hidden (a popup closed by an alert gets no leave event) and when
/// the row's owner shows new content in it (`clearHover`); the next pointer
/// move over the row brings it back.
class HoverRow : public QWidget {
    Q_OBJECT
public:
    explicit HoverRow(QWidget *parent = nullptr);

    bool isHovering() const { return m_hovering; }
    /// Drops the highlight until the pointer moves over the row again.
    void clearHover();

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setHovering(bool hovering);

    bool m_hovering = false;
};

} // namespace larkspire
