/*
 * Draws a usage ring whose arc follows a progress value, with a short animation when the value
 * changes. The value as given and the fraction currently drawn are kept apart: setProgress stores
 * the first and moves the second towards it, and paintEvent reads only the second. Finished
 * drawings go into a cache shared by all rings, so rings that look alike reuse one pixmap.
 */
#include "Views/Components/CircularProgressRing.h"

#include "Utilities/SymbolicText.h"
#include "Views/Components/ReduceMotion.h"

#include <QCache>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace larkspire {
namespace {
// Rings of a few kilobytes each: a long list's worth in sight and its
// animations' frames, not every ring ever drawn.
constexpr int kCachedRings = 256;
} // namespace

CircularProgressRing::CircularProgressRing(double progress, const QColor &color, qreal lineWidth, QWidget *parent)
    : QWidget(parent),
      m_progress(progress),
      m_drawn(clamped(progress)),
      m_color(color),
      m_lineWidth(lineWidth),
      m_reduceMotion(ReduceMotion::isOn())
{
    setAccessibleName(usedLabel(progress));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The desktop's setting may change while the ring is shown, even mid-animation.
    ReduceMotion::follow(this, [this](bool on) { setReduceMotion(on); });
}

double CircularProgressRing::clamped(double progress)
{
    // Tested first because std::clamp would pass NaN through, and the arc's span could not be
    // computed from it.
    if (std::isnan(progress))
        return 0;
    return std::clamp(progress, 0.0, 1.0);
}

// Gives a whole percentage from 0 to 100 for any input: 1.2 gives 100, NaN and negative values
// give 0, and 0.125 becomes 12.5 and rounds to 13. A value just under 1, such as 0.996, also reads
// as 100.
int CircularProgressRing::usedPercent(double progress)
{
    if (progress >= 1)
        return 100;
    if (std::isnan(progress) || progress <= 0)
        return 0;
    return int(std::round(progress * 100)); // halves away from zero
}

QString CircularProgressRing::usedLabel(double progress)
{
    // VoiceOver value of a usage ring
    return SymbolicText::localized("CircularProgressRing", "Accessibility Percent Used", "%1% used")
        .arg(usedPercent(progress));
}

void CircularProgressRing::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    setAccessibleName(usedLabel(progress));
    const double target = clamped(progress);
    // Stopping leaves the drawn fraction where it had got to, and the next run starts there. A
    // ring going from 0.2 to 0.8 that is redirected to 0.3 halfway turns back from 0.5 without a
    // jump.
    if (m_animation)
        m_animation->stop();
    // A hidden ring takes the new value at once, so it is already right when it is next shown.
    if (m_reduceMotion || !isVisible()) {
        m_drawn = target;
        update();
        return;
    }
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(300);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_drawn = value.toDouble();
            update();
        });
    }
    m_animation->setStartValue(m_drawn);
    m_animation->setEndValue(target);
    m_animation->start();
}

void CircularProgressRing::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void CircularProgressRing::setLineWidth(qreal lineWidth)
{
    m_lineWidth = lineWidth;
    update();
}

void CircularProgressRing::setReduceMotion(bool reduceMotion)
{
    m_reduceMotion = reduceMotion;
    // A running animation jumps to its end, since stopping alone would leave the arc at an
    // in-between value.
    if (reduceMotion && m_animation && m_animation->state() == QAbstractAnimation::Running) {
        m_animation->stop();
        m_drawn = clamped(m_progress);
        update();
    }
}

QSize CircularProgressRing::sizeHint() const
{
    return QSize(32, 32);
}

void CircularProgressRing::paintEvent(QPaintEvent *)
{
    const qreal side = std::min(width(), height());
    // The pen is centred on the path, so the circle is drawn half a line width inside the square.
    // In a 32 pixel widget with a line of 4 it is 28 wide and starts at 2.
    const qreal inset = m_lineWidth / 2;
    const QRectF circle((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - m_lineWidth,
                        side - m_lineWidth);
    if (circle.width() <= 0)
        return;
    // From twelve o'clock, clockwise (Qt counts angles counter-clockwise in 1/16 degree).
    const int span = m_drawn <= 0 ? 0 : -qRound(m_drawn * 360 * 16);

    // Antialiased arcs cost most of a list's paint, and every opening paints
    // every ring in sight again: a ring is drawn once per look and then copied.
    const qreal ratio = devicePixelRatioF();
    // Holds all that the drawing depends on. The span stands in for the fraction, so values that
    // round to the same angle share a pixmap; 0.25 gives -1440.
    const QString key = QStringLiteral("%1x%2@%3/%4/%5/%6")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(m_lineWidth)
                            .arg(m_color.rgba(), 0, 16)
                            .arg(span);
    static QCache<QString, QPixmap> drawn(kCachedRings);
    const QPixmap *ring = drawn.object(key);
    if (!ring) {
        auto *image = new QPixmap(size() * ratio);
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::transparent);
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor track = m_color;
        track.setAlphaF(track.alphaF() * 0.3);
        painter.setPen(QPen(track, m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawEllipse(circle);
        if (span != 0) {
            painter.setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            // Angle 0 is at three o'clock, so 90 degrees starts the arc at the top.
            painter.drawArc(circle, 90 * 16, span);
        }
        painter.end();
        ring = image;
        // The cache takes ownership and may delete older rings here. The new one costs 1 of 256,
        // so it stays and the pointer is still valid for the copy below.
        drawn.insert(key, image);
    }
    QPainter(this).drawPixmap(0, 0, *ring);
}

} // namespace larkspire
