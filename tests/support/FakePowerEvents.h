#pragma once

#include "Platform/PowerEvents.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace larkspire {

/// Sleep and lock events a test sends by hand; records what the application
/// asked of it. Main thread.
class FakePowerEvents : public PowerEvents {
public:
    /// What registerForSleep answers.
    bool offersSleep = true;
    /// Every call, in order: "registerForSleep", "registerForScreenLock", "deregister".
    QStringList calls;
    /// The ids given to allowSleep, in order.
    QList<quint64> allowed;
    /// Runs inside registerForSleep (tests use it to look at the state then).
    std::function<void()> onRegisterForSleep;
    /// What sleepHoldLimit answers.
    std::optional<double> holdLimit;
    /// Appended to as each call arrives (a log shared with other fakes).
    QStringList *log = nullptr;

    bool registerForSleep() override;
    void registerForScreenLock() override;
    void deregister() override;
    void allowSleep(quint64 notificationID) override;
    std::optional<double> sleepHoldLimit() const override { return holdLimit; }
    NotFollowedCause notFollowedCause() const override { return m_cause; }
    void setNotFollowedCause(NotFollowedCause cause)
    {
        m_cause = cause;
        Q_EMIT notFollowedCauseChanged();
    }

    void sendCanSleep(quint64 id) { Q_EMIT canSleep(id); }
    void sendWillSleep(quint64 id) { Q_EMIT willSleep(id); }
    void sendDidWake() { Q_EMIT didWake(); }
    void sendLock() { Q_EMIT screenLocked(); }
    void sendUnlock() { Q_EMIT screenUnlocked(); }

private:
    void record(const QString &call);
    NotFollowedCause m_cause = NotFollowedCause::none;
};

} // namespace larkspire
