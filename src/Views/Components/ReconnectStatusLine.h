#pragma once

#include "Utilities/RetryCountdown.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QTimer;
class QToolButton;

namespace larkspire {

class ElidedLabel;

/// The line under a row that keep-alive is reconnecting: the time left until
/// the next attempt, counting down once a second while shown, and a
/// "Reconnect Now" link, beside it while there is room and under it
/// otherwise. It knows nothing of shares or volumes: the row hands
/// it the function that tells the next attempt's date (asked anew on every
/// tick, so a rescheduled attempt shows at once) and the one that reconnects.
class ReconnectStatusLine : public QWidget {
    Q_OBJECT
public:
    using NextRetry = std::function<std::optional<QDateTime>()>;

    ReconnectStatusLine(NextRetry nextRetry, std::function<void()> reconnectNow, QWidget *parent = nullptr);

    void setFunctions(NextRetry nextRetry, std::function<void()> reconnectNow);
    /// The clock the countdown reads (tests set their own).
    void setClock(std::function<QDateTime()> now);

    /// "Next attempt in 46 s" / "… in 2 min"; empty when none is ahead.
    static QString text(const std::optional<RetryCountdown> &remaining);

    /// Reads the next date and the clock again and redraws.
    void tick();
    /// The clock runs while the line is shown.
    bool isTicking() const;

    ElidedLabel *countdownLabel() const { return m_label; }
    QToolButton *reconnectButton() const { return m_button; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    NextRetry m_nextRetry;
    std::function<void()> m_reconnectNow;
    std::function<QDateTime()> m_now;
    ElidedLabel *m_label;
    QToolButton *m_button;
    QTimer *m_timer;
};

} // namespace larkspire
