#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace larkspire {

/// The usage ring drawn next to disks, volumes and shares: a faint full track
/// and an arc from the top, clockwise, for the used fraction. The caller picks
/// colour, line width and size (the widget fills its own square). One
/// accessibility element whose name is `usedLabel` of the progress.
class CircularProgressRing : public QWidget {
    Q_OBJECT
public:
    CircularProgressRing(double progress, const QColor &color, qreal lineWidth, QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    /// Animates the arc to the new value over 0.3 s unless Reduce Motion is on.
    void setProgress(double progress);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal lineWidth);
    bool reduceMotion() const { return m_reduceMotion; }
    /// Starts from `ReduceMotion::isOn()` and follows its changes (turned on,
    /// a running animation ends at once); the caller may set it meanwhile.
    void setReduceMotion(bool reduceMotion);

    /// The fraction the arc shows now, clamped into 0…1 (mid-animation it lies
    /// between the old and the new progress).
    double drawnProgress() const { return m_drawn; }

    /// Whole percent used for the accessibility text: 100 from 1 on, otherwise
    /// max(progress, 0) × 100 rounded with halves away from zero (0.125 → 13,
    /// 0.995 → 100, −0.1 → 0).
    static int usedPercent(double progress);
    /// The accessibility text of a ring: "13% used".
    static QString usedLabel(double progress);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static double clamped(double progress);

    double m_progress;
    double m_drawn;
    QColor m_color;
    qreal m_lineWidth;
    bool m_reduceMotion;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace larkspire
