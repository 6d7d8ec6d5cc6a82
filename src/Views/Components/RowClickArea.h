#pragma once

#include <QWidget>

namespace larkspire {

/// The clickable part of a popover row: one click anywhere in it emits
/// `clicked`; it takes keyboard focus (see `rowKeyboardNavigation`) and then
/// draws a focus ring. Focus from a click, or given back when the row's
/// context menu closes after a right click, draws none.
class RowClickArea : public QWidget {
    Q_OBJECT
public:
    explicit RowClickArea(QWidget *parent = nullptr);

    /// Whether the focus ring is drawn: focus came from the keyboard.
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
    bool m_keyboardFocus = false;
};

} // namespace larkspire
