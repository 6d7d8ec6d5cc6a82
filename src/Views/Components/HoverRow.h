#pragma once

#include <QWidget>

namespace larkspire {

/// The look every popover row shares: a faint highlight of the text colour
/// (8 %) while the pointer is over it, clear otherwise, in a rounded rectangle
/// of radius 6.
class HoverRow : public QWidget {
    Q_OBJECT
public:
    explicit HoverRow(QWidget *parent = nullptr);

    bool isHovering() const { return m_hovering; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hovering = false;
};

} // namespace larkspire
