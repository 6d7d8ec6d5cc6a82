#pragma once

#include <QObject>
#include <QtGlobal>
#include <optional>

namespace larkspire {

/// System sleep, wake and screen-lock events. Signals arrive on the main thread.
///
/// A will-sleep message carries an id; the system waits for `allowSleep(id)`
/// (for a limited time the system sets) before it sleeps. Each id is let go at
/// most once: later calls with the same id, or with the id of a sleep that is
/// over, do nothing.
class PowerEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PowerEvents() override = default;

    /// Starts delivering `canSleep`, `willSleep` and `didWake`. False when the
    /// system offers no sleep messages; the caller then falls back to the
    /// workspace's will-sleep notification, which cannot hold the sleep, until
    /// `sleepFollowed` comes.
    virtual bool registerForSleep() = 0;
    /// Starts delivering `screenLocked` and `screenUnlocked`.
    virtual void registerForScreenLock() = 0;
    /// Stops every delivery and lets a held sleep go.
    virtual void deregister() = 0;
    /// Lets the sleep of `notificationID` go on.
    virtual void allowSleep(quint64 notificationID) = 0;
    /// Seconds the system waits for `allowSleep` before it sleeps anyway;
    /// absent while unknown.
    virtual std::optional<double> sleepHoldLimit() const { return std::nullopt; }

    /// Why sleep and screen lock cannot be followed now.
    enum class NotFollowedCause {
        /// They are followed, or not asked for yet.
        none,
        /// No system bus answers.
        noSystemBus,
        /// The system bus answers, but the login manager is not on it.
        noLoginManager,
    };
    virtual NotFollowedCause notFollowedCause() const { return NotFollowedCause::none; }

Q_SIGNALS:
    /// An idle sleep is being considered; answer with `allowSleep`.
    void canSleep(quint64 notificationID);
    /// The system is about to sleep; it waits for `allowSleep`.
    void willSleep(quint64 notificationID);
    void didWake();
    /// Sleep messages have become available after `registerForSleep` said no
    /// (the system's sleep service started later): from now on `canSleep`,
    /// `willSleep` and `didWake` come, and sleep is held.
    void sleepFollowed();
    void screenLocked();
    void screenUnlocked();
    void notFollowedCauseChanged();
};

} // namespace larkspire
