#pragma once

#include <QWidget>

class QVariantAnimation;

namespace larkspire {

/// The disclosure chevron of a disk header: pointing right while collapsed and
/// down while expanded, turning over 0.2 s (at once with Reduce Motion on).
class DisclosureChevron : public QWidget {
    Q_OBJECT
public:
    explicit DisclosureChevron(QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    /// The angle drawn now, in degrees (0 collapsed, 90 expanded).
    qreal angle() const { return m_angle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded = true;
    qreal m_angle = 90;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace larkspire
