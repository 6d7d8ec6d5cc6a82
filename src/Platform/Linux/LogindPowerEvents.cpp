#include "Platform/Linux/LogindPowerEvents.h"

#include "Utilities/Log.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <utility>

namespace larkspire {
namespace {
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString lockedHint = QStringLiteral("LockedHint");

// The login session's signals followed for the screen lock.
struct SessionSignal {
    const QString &interface;
    QString name;
    const char *slot;
};

QList<SessionSignal> sessionSignals()
{
    return {{LogindPowerEvents::sessionInterface, QStringLiteral("Lock"), SLOT(sessionLock())},
            {LogindPowerEvents::sessionInterface, QStringLiteral("Unlock"), SLOT(sessionUnlock())},
            {propertiesInterface, QStringLiteral("PropertiesChanged"),
             SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList))}};
}
} // namespace

LogindPowerEvents::LogindPowerEvents(QDBusConnection bus, QObject *parent) : PowerEvents(parent), m_bus(std::move(bus)) {}

LogindPowerEvents::~LogindPowerEvents() { deregister(); }

bool LogindPowerEvents::registerForSleep()
{
    if (m_sleepRegistered)
        return true;
    if (!m_bus.isConnected()) {
        notFollowed(NotFollowedCause::noSystemBus);
        return false;
    }
    // Watched before asking, so that a logind starting in between is not missed.
    followOwner();
    // The bus daemon answers this itself; it says whether logind runs at all.
    QDBusConnectionInterface *daemon = m_bus.interface();
    if (!daemon || !daemon->isServiceRegistered(serviceName).value()) {
        // logind may still come (started late, or restarting just now): sleep
        // is followed and held from the moment its name has an owner.
        m_awaitingLogind = true;
        notFollowed(NotFollowedCause::noLoginManager);
        return false;
    }
    return followSleep();
}

bool LogindPowerEvents::followSleep()
{
    m_awaitingLogind = false;
    // Naming the service makes the bus deliver only what its owner sends.
    if (!m_bus.connect(serviceName, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                       SLOT(prepareForSleep(bool)))) {
        Log::app().error("Could not follow logind's sleep signal: %{public}s", {m_bus.lastError().message()});
        return false;
    }
    m_sleepRegistered = true;
    setNotFollowedCause(NotFollowedCause::none);
    takeInhibitor();
    readHoldLimit();
    return true;
}

void LogindPowerEvents::followOwner()
{
    if (m_ownerWatcher)
        return;
    m_ownerWatcher = new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_ownerWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) { ownerChanged(newOwner); });
}

void LogindPowerEvents::ownerChanged(const QString &newOwner)
{
    if (m_awaitingLogind && !newOwner.isEmpty()) {
        Log::app().info("logind has appeared on the bus; sleep is followed and held from now on.");
        // The lock too, if it was asked for and no session could be found then.
        if (m_lockRegistered && m_sessionPath.isEmpty())
            findSession();
        if (followSleep())
            Q_EMIT sleepFollowed();
        return;
    }
    if (!m_sleepRegistered)
        return;
    // A restarted logind knows nothing of the inhibitor the old one handed
    // out: without a new one the next sleep would not be held at all.
    ++m_inhibitGeneration;
    m_inhibitPending = false;
    releaseInhibitor();
    // A sleep the old one announced is not coming from the new one.
    m_pendingSleep.reset();
    if (newOwner.isEmpty()) {
        Log::app().info("logind has left the bus; sleep is held again once it is back.");
        setNotFollowedCause(NotFollowedCause::noLoginManager);
        return;
    }
    Log::app().info("logind is on the bus again; holding sleep anew.");
    setNotFollowedCause(NotFollowedCause::none);
    takeInhibitor();
    readHoldLimit();
}

void LogindPowerEvents::readHoldLimit()
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, managerPath, propertiesInterface,
                                                       QStringLiteral("Get"));
    call.setArguments({managerInterface, QStringLiteral("InhibitDelayMaxUSec")});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (generation != m_generation)
            return;
        if (reply.isError()) {
            Log::app().info("logind's sleep delay limit is unknown: %{public}s", {reply.error().message()});
            return;
        }
        bool ok = false;
        const qulonglong microseconds = reply.value().variant().toULongLong(&ok);
        if (ok && microseconds > 0)
            m_holdLimit = double(microseconds) / 1e6;
    });
}

void LogindPowerEvents::notFollowed(NotFollowedCause cause)
{
    setNotFollowedCause(cause);
    // Desktops without logind (containers, minimal sessions) are common: one
    // warning says what the user misses, however many registrations find out.
    if (m_warnedNotFollowed)
        return;
    m_warnedNotFollowed = true;
    const QString why = cause == NotFollowedCause::noSystemBus ? QStringLiteral("no system bus")
                                                                : QStringLiteral("logind is not running");
    Log::app().warning("Sleep and screen lock are not followed: %{public}s", {why});
}

void LogindPowerEvents::setNotFollowedCause(NotFollowedCause cause)
{
    if (m_notFollowedCause == cause)
        return;
    m_notFollowedCause = cause;
    Q_EMIT notFollowedCauseChanged();
}

void LogindPowerEvents::takeInhibitor()
{
    if (!m_sleepRegistered || m_inhibitor.isValid() || m_inhibitPending)
        return;
    m_inhibitPending = true;
    const QVariantList arguments{QStringLiteral("sleep"), QStringLiteral("Larkspire"),
                                 QStringLiteral("Unmounting disks before sleep"), QStringLiteral("delay")};
    // A reply for an earlier registration, or from a logind that has since
    // restarted, is dropped: its descriptor closes with it.
    callManager(QStringLiteral("Inhibit"), arguments, [this, asked = m_inhibitGeneration](const QDBusPendingCall &answer) {
        if (asked != m_inhibitGeneration)
            return;
        m_inhibitPending = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
        if (reply.isError()) {
            Log::app().error("Could not hold sleep for unmounting: %{public}s", {reply.error().message()});
            return;
        }
        const QDBusUnixFileDescriptor descriptor = reply.value();
        if (!descriptor.isValid()) {
            Log::app().error("logind returned no sleep inhibitor");
            return;
        }
        m_inhibitor = descriptor;
    });
}

void LogindPowerEvents::callManager(const QString &method, const QVariantList &arguments,
                                    std::function<void(const QDBusPendingCall &)> onReply)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, managerPath, managerInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation, onReply = std::move(onReply)] {
        watcher->deleteLater();
        if (generation == m_generation)
            onReply(*watcher);
    });
}

void LogindPowerEvents::releaseInhibitor()
{
    // The descriptor closes when its last copy goes; this object holds the only one.
    m_inhibitor = QDBusUnixFileDescriptor();
}

void LogindPowerEvents::prepareForSleep(bool starting)
{
    if (!m_sleepRegistered)
        return;
    if (starting) {
        const quint64 id = ++m_lastSleepID;
        m_pendingSleep = id;
        Q_EMIT willSleep(id);
        return;
    }
    // A sleep that was never let go is over: a late allowSleep must not drop
    // the hold meant for the next one.
    m_pendingSleep.reset();
    Q_EMIT didWake();
    takeInhibitor();
}

void LogindPowerEvents::allowSleep(quint64 notificationID)
{
    if (!m_pendingSleep || *m_pendingSleep != notificationID)
        return;
    m_pendingSleep.reset();
    releaseInhibitor();
}

void LogindPowerEvents::registerForScreenLock()
{
    if (m_lockRegistered)
        return;
    if (!m_bus.isConnected()) {
        notFollowed(NotFollowedCause::noSystemBus);
        return;
    }
    m_lockRegistered = true;
    findSession();
}

void LogindPowerEvents::findSession()
{
    const QString sessionID = qEnvironmentVariable("XDG_SESSION_ID");
    if (sessionID.isEmpty()) {
        findSessionByPid();
        return;
    }
    callManager(QStringLiteral("GetSession"), {sessionID}, [this](const QDBusPendingCall &answer) {
        const QDBusPendingReply<QDBusObjectPath> reply = answer;
        if (reply.isError()) {
            findSessionByPid();
            return;
        }
        followSession(reply.value().path());
    });
}

void LogindPowerEvents::findSessionByPid()
{
    const QVariantList arguments{QVariant::fromValue(static_cast<quint32>(QCoreApplication::applicationPid()))};
    callManager(QStringLiteral("GetSessionByPID"), arguments, [this](const QDBusPendingCall &answer) {
        const QDBusPendingReply<QDBusObjectPath> reply = answer;
        if (reply.isError()) {
            // Without logind this is the second word on what was said once already.
            if (!m_warnedNotFollowed)
                Log::app().warning("Screen lock is not followed: no login session found (%{public}s)",
                                   {reply.error().message()});
            m_warnedNotFollowed = true;
            return;
        }
        followSession(reply.value().path());
    });
}

void LogindPowerEvents::followSession(const QString &path)
{
    if (path.isEmpty() || !m_lockRegistered)
        return;
    m_sessionPath = path;
    for (const SessionSignal &followed : sessionSignals())
        m_bus.connect(serviceName, path, followed.interface, followed.name, this, followed.slot);
}

void LogindPowerEvents::sessionLock() { setLocked(true); }

void LogindPowerEvents::sessionUnlock() { setLocked(false); }

void LogindPowerEvents::sessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                                 const QStringList &)
{
    if (interface != sessionInterface)
        return;
    const auto hint = changed.constFind(lockedHint);
    if (hint != changed.constEnd())
        setLocked(hint->toBool());
}

void LogindPowerEvents::setLocked(bool locked)
{
    // The Lock signal and the LockedHint change usually both come for one lock.
    if (m_locked == locked)
        return;
    m_locked = locked;
    if (locked)
        Q_EMIT screenLocked();
    else
        Q_EMIT screenUnlocked();
}

void LogindPowerEvents::deregister()
{
    ++m_generation;
    if (m_sleepRegistered)
        m_bus.disconnect(serviceName, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                         SLOT(prepareForSleep(bool)));
    if (!m_sessionPath.isEmpty()) {
        for (const SessionSignal &followed : sessionSignals())
            m_bus.disconnect(serviceName, m_sessionPath, followed.interface, followed.name, this, followed.slot);
    }
    delete std::exchange(m_ownerWatcher, nullptr);
    ++m_inhibitGeneration;
    m_sleepRegistered = false;
    m_awaitingLogind = false;
    m_lockRegistered = false;
    m_inhibitPending = false;
    m_pendingSleep.reset();
    m_sessionPath.clear();
    m_locked.reset();
    releaseInhibitor();
}

} // namespace larkspire
