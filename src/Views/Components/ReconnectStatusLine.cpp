#include "Views/Components/ReconnectStatusLine.h"

#include "Utilities/SymbolicText.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/FlowLayout.h"
#include "Views/Components/SystemColors.h"

#include <QLocale>
#include <QTimer>
#include <QToolButton>

namespace larkspire {

ReconnectStatusLine::ReconnectStatusLine(NextRetry nextRetry, std::function<void()> reconnectNow, QWidget *parent)
    : QWidget(parent),
      m_nextRetry(std::move(nextRetry)),
      m_reconnectNow(std::move(reconnectNow)),
      m_now([] { return QDateTime::currentDateTimeUtc(); }),
      m_label(new ElidedLabel(Qt::ElideRight, this)),
      m_button(new QToolButton(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("ReconnectStatusLine"));
    // Side by side while the row has room; else the link goes under the time
    // left, and a long time left wraps: the line never makes its row wider
    // (in French the two side by side took 295 pixels of a 180-pixel column).
    auto *row = new FlowLayout(this, 6, 2);

    m_label->setObjectName(QStringLiteral("countdown"));
    // Wraps, and is never shortened in practice: three lines hold any language's text.
    m_label->setMaximumLines(3);
    QFont caption = m_label->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_label->setFont(caption);
    m_label->setColor(SystemColors::secondary(this));
    row->addWidget(m_label);

    m_button->setObjectName(QStringLiteral("reconnectNow"));
    m_button->setText(tr("Reconnect Now"));
    m_button->setAutoRaise(true);
    m_button->setFont(caption);
    m_button->setCursor(Qt::PointingHandCursor);
    QPalette link = m_button->palette();
    link.setColor(QPalette::ButtonText, SystemColors::blue());
    m_button->setPalette(link);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_reconnectNow)
            m_reconnectNow();
    });
    row->addWidget(m_button);

    // One tick a second; a coarse timer lets the system batch wake-ups.
    m_timer->setInterval(1000);
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &ReconnectStatusLine::tick);
    tick();
}

void ReconnectStatusLine::setFunctions(NextRetry nextRetry, std::function<void()> reconnectNow)
{
    m_nextRetry = std::move(nextRetry);
    m_reconnectNow = std::move(reconnectNow);
    tick();
}

void ReconnectStatusLine::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    tick();
}

QString ReconnectStatusLine::text(const std::optional<RetryCountdown> &remaining)
{
    if (!remaining)
        return QString();
    const QString count = QLocale().toString(remaining->value);
    if (remaining->unit == RetryCountdown::Unit::seconds)
        return SymbolicText::localized("ReconnectStatusLine", "retry.in.seconds", "Next attempt in %1\u00a0s").arg(count);
    return SymbolicText::localized("ReconnectStatusLine", "retry.in.minutes", "Next attempt in %1\u00a0min").arg(count);
}

void ReconnectStatusLine::tick()
{
    const std::optional<QDateTime> next = m_nextRetry ? m_nextRetry() : std::nullopt;
    const QString line = text(RetryCountdown::remaining(next, m_now()));
    m_label->setText(line);
    m_label->setVisible(!line.isEmpty());
}

bool ReconnectStatusLine::isTicking() const
{
    return m_timer->isActive();
}

void ReconnectStatusLine::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    tick();
    m_timer->start();
}

void ReconnectStatusLine::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

} // namespace larkspire
