#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace larkspire {

/// A small indeterminate progress indicator: spokes around a centre, the
/// brightest one turning while the indicator is shown (standing still with
/// Reduce Motion on). It ignores the mouse, so a control beneath it keeps its
/// place and tool tip.
class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    /// Mini, small and regular sizes.
    static constexpr int mini = 12;
    static constexpr int small = 16;
    static constexpr int regular = 28;

    explicit ActivityIndicator(int diameter = small, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    /// The spokes' colour (default: the text colour of the palette).
    void setColor(const QColor &color);
    /// The turning clock runs (only while shown and without Reduce Motion).
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    int m_step = 0;
    QColor m_color;
    QTimer *m_timer;
};

} // namespace larkspire
