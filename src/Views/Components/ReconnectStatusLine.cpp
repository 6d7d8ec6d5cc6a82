#include "Views/Components/ReconnectStatusLine.h"

#include "Utilities/SymbolicText.h"
#include "Views/Components/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QToolButton>

namespace larkspire {

ReconnectStatusLine::ReconnectStatusLine(NextRetry nextRetry, std::function<void()> reconnectNow, QWidget *parent)
    : QWidget(parent),
      m_nextRetry(std::move(nextRetry)),
      m_reconnectNow(std::move(reconnectNow)),
      m_now([] { return QDateTime::currentDateTimeUtc(); }),
      m_label(new QLabel(this)),
      m_button(new QToolButton(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("ReconnectStatusLine"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    m_label->setObjectName(QStringLiteral("countdown"));
    m_label->setTextFormat(Qt::PlainText);
    QFont caption = m_label->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_label->setFont(caption);
    QPalette secondary = m_label->palette();
    secondary.setColor(QPalette::WindowText, SystemColors::secondary(this));
    m_label->setPalette(secondary);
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
    row->addStretch(1);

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
        return SymbolicText::localized("ReconnectStatusLine", "retry.in.seconds", "Next attempt in %1 s").arg(count);
    return SymbolicText::localized("ReconnectStatusLine", "retry.in.minutes", "Next attempt in %1 min").arg(count);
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
