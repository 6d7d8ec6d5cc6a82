/*
 * Draws a small arrow symbol turned by m_angle and moves that angle between 0 and 90 degrees.
 * setExpanded picks the target, then either jumps there or lets one reused animation write m_angle
 * step by step, with a repaint each time. paintEvent only reads the angle, so it does not need to
 * know which way was taken.
 */
#include "Views/Components/DisclosureChevron.h"

#include "Views/Components/ReduceMotion.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QPainter>
#include <QVariantAnimation>

namespace larkspire {
namespace {
constexpr int kWidth = 12;
constexpr int kChevronSymbolSize = 9;
constexpr int kTurnMs = 200;
} // namespace

DisclosureChevron::DisclosureChevron(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DisclosureChevron::sizeHint() const
{
    return QSize(kWidth, kWidth);
}

void DisclosureChevron::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    const qreal target = expanded ? 90 : 0;
    // Stopped before either path below: a turn still running would overwrite an angle set at once.
    if (m_animation)
        m_animation->stop();
    if (ReduceMotion::isOn() || !isVisible()) {
        m_angle = target;
        update();
        return;
    }
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kTurnMs);
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_angle = value.toReal();
            update();
        });
    }
    // Starting from the angle drawn now keeps a reversal smooth: collapsed again at 40 degrees,
    // the arrow turns from 40 back to 0.
    m_animation->setStartValue(m_angle);
    m_animation->setEndValue(target);
    m_animation->start();
}

void DisclosureChevron::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angle);
    const QPixmap chevron = SymbolIcon::symbol(QStringLiteral("chevron.right"), kChevronSymbolSize,
                                               SystemColors::secondary(this), devicePixelRatioF());
    painter.drawPixmap(QRectF(-kChevronSymbolSize / 2.0, -kChevronSymbolSize / 2.0, kChevronSymbolSize, kChevronSymbolSize), chevron,
                       QRectF(chevron.rect()));
}

} // namespace larkspire
