/*
 * Draws a ring of fading spokes that turns while the widget is visible. A timer advances the
 * current step and requests a repaint, and painting derives each spoke's opacity from that step.
 * Showing starts the timer and hiding stops it, so a hidden indicator causes no wakeups.
 */
#include "Views/Components/ActivityIndicator.h"

#include "Views/Components/ReduceMotion.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

namespace larkspire {
namespace {
constexpr int kSpokes = 8;
constexpr int kStepMs = 100;
} // namespace

ActivityIndicator::ActivityIndicator(int diameter, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(diameter, diameter);
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

QSize ActivityIndicator::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

void ActivityIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

bool ActivityIndicator::isAnimating() const
{
    return m_timer->isActive();
}

void ActivityIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The setting is read only on showing. With reduced motion the spokes are still painted but
    // stand still, and isAnimating stays false.
    if (!ReduceMotion::isOn())
        m_timer->start();
}

void ActivityIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void ActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Resolved at paint time, so without a valid colour of its own the indicator follows palette
    // changes.
    const QColor base = m_color.isValid() ? m_color : palette().color(QPalette::WindowText);
    const qreal radius = m_diameter / 2.0;
    const qreal inner = radius * 0.45;
    const qreal outer = radius * 0.95;
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is the brightest; the ones behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor colour = base;
        // At step 2, spoke 2 has age 0 and full opacity, spoke 1 has age 1 and 0.9, and spoke 3
        // has age 7 and 0.3.
        colour.setAlphaF(base.alphaF() * (1.0 - 0.8 * age / kSpokes));
        QPen pen(colour, std::max(1.5, m_diameter / 8.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // The quarter turn back puts spoke 0 at the top; as y grows downwards, higher indices run
        // clockwise.
        const qreal angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        painter.drawLine(QPointF(std::cos(angle) * inner, std::sin(angle) * inner),
                         QPointF(std::cos(angle) * outer, std::sin(angle) * outer));
    }
}

} // namespace larkspire
