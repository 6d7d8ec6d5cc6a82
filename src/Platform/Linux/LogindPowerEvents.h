#pragma once

#include "Platform/PowerEvents.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QDBusServiceWatcher;

namespace larkspire {

/// Sleep, wake and screen lock from systemd-logind over D-Bus.
///
/// Sleep is held with a "delay" inhibitor taken at registration, again after
/// every wake and whenever logind comes back on the bus (a restart loses the
/// inhibitors it handed out); `allowSleep` closes it, exactly once per sleep.
/// When logind is not on the bus at registration, its name is watched: once
/// it has an owner, sleep is followed and held, and `sleepFollowed` says so.
/// logind waits at most its InhibitDelayMaxSec (5 s by default) and may sleep
/// before a slow unmount ends. Lock and unlock follow the login session's Lock and Unlock
/// signals and its LockedHint property; a repeated lock or unlock is passed on
/// once. Signals are accepted only from the owner of "org.freedesktop.login1".
/// Every call to logind is asynchronous: nothing here blocks the main thread.
class LogindPowerEvents : public PowerEvents {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.login1");
    static inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
    static inline const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
    static inline const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

    /// `bus`: the system bus, where logind lives.
    explicit LogindPowerEvents(QDBusConnection bus = QDBusConnection::systemBus(), QObject *parent = nullptr);
    ~LogindPowerEvents() override;

    bool registerForSleep() override;
    void registerForScreenLock() override;
    void deregister() override;
    void allowSleep(quint64 notificationID) override;
    /// logind's InhibitDelayMaxUSec, read once the sleep registration is made.
    std::optional<double> sleepHoldLimit() const override { return m_holdLimit; }
    NotFollowedCause notFollowedCause() const override { return m_notFollowedCause; }

    /// A delay inhibitor is held now.
    bool holdsSleep() const { return m_inhibitor.isValid(); }
    /// The login session followed for lock and unlock; empty until found.
    const QString &sessionPath() const { return m_sessionPath; }

private Q_SLOTS:
    void prepareForSleep(bool starting);
    void sessionLock();
    void sessionUnlock();
    void sessionPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    /// Calls a method of logind's manager; `onReply` gets the answer unless
    /// `deregister` ran since the call was made.
    void callManager(const QString &method, const QVariantList &arguments,
                     std::function<void(const QDBusPendingCall &)> onReply);
    /// Follows logind's sleep signal and holds sleep; false if the bus refuses.
    bool followSleep();
    void takeInhibitor();
    /// Follows who owns logind's name, so that a restarted logind is held again.
    void followOwner();
    void ownerChanged(const QString &newOwner);
    void readHoldLimit();
    void releaseInhibitor();
    /// Logs once that sleep and lock cannot be followed, and why (empty: no bus).
    /// Records why sleep and lock are not followed, and says so once.
    void notFollowed(NotFollowedCause cause);
    void setNotFollowedCause(NotFollowedCause cause);
    void findSession();
    void findSessionByPid();
    void followSession(const QString &path);
    void setLocked(bool locked);

    QDBusConnection m_bus;
    bool m_sleepRegistered = false;
    bool m_lockRegistered = false;
    /// Sleep was asked for while logind was not on the bus.
    bool m_awaitingLogind = false;
    bool m_warnedNotFollowed = false;
    /// Raised by `deregister`, so that answers to earlier calls are dropped.
    quint64 m_generation = 0;
    QDBusUnixFileDescriptor m_inhibitor;
    bool m_inhibitPending = false;
    /// Raised whenever an inhibitor asked for is no longer wanted (restart, deregister).
    quint64 m_inhibitGeneration = 0;
    QDBusServiceWatcher *m_ownerWatcher = nullptr;
    quint64 m_lastSleepID = 0;
    /// The sleep that waits for `allowSleep`.
    std::optional<quint64> m_pendingSleep;
    QString m_sessionPath;
    std::optional<bool> m_locked;
    std::optional<double> m_holdLimit;
    NotFollowedCause m_notFollowedCause = NotFollowedCause::none;
};

} // namespace larkspire
