/*
 * Follows the active power profile over D-Bus and reduces it to one on/off state. Starting
 * subscribes to both known services, then reads the property from the first that answers; later
 * property signals and owner changes update the state or start another read. Replies arrive
 * asynchronously, so a generation number decides whether an answer is still wanted. Every outcome
 * goes through setLowPower, which tells listeners only about real changes.
 */
#include "Platform/Linux/PowerProfilesState.h"

#include "Platform/NotificationCenter.h"
#include "Utilities/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace larkspire {
namespace {
const QString profilesPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString activeProfileProperty = QStringLiteral("ActiveProfile");
} // namespace

QList<PowerProfilesState::Service> PowerProfilesState::services()
{
    // The order is the order of preference: a read asks the second service only when the first
    // returns an error.
    return {{QStringLiteral("org.freedesktop.UPower.PowerProfiles"), QStringLiteral("/org/freedesktop/UPower/PowerProfiles"),
             QStringLiteral("org.freedesktop.UPower.PowerProfiles")},
            {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles"),
             QStringLiteral("net.hadess.PowerProfiles")}};
}

PowerProfilesState::PowerProfilesState(NotificationCenter &center, QDBusConnection bus, QObject *parent)
    : QObject(parent), m_center(center), m_bus(std::move(bus))
{
}

PowerProfilesState::~PowerProfilesState()
{
    if (!m_started)
        return;
    // The arguments must match those used to connect, or the subscription is not found.
    for (const Service &service : services())
        m_bus.disconnect(service.name, service.path, profilesPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void PowerProfilesState::start()
{
    if (m_started)
        return;
    // Leaving before m_started is set lets a later call try again once there is a connection.
    if (!m_bus.isConnected()) {
        Log::app().info("Low Power Mode is not followed: no system bus");
        return;
    }
    m_started = true;
    QStringList names;
    for (const Service &service : services()) {
        names << service.name;
        // Naming the service makes the bus deliver only what its owner sends.
        if (!m_bus.connect(service.name, service.path, profilesPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                           SLOT(propertiesChanged(QString, QVariantMap, QStringList))))
            Log::app().error("Could not follow the power profile: %{public}s", {m_bus.lastError().message()});
    }
    // The daemon may start after the application, or be restarted.
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->setWatchedServices(names);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { read(); });
    // Reading comes after subscribing, so a change made while the read is under way still arrives
    // as a signal.
    read();
}

void PowerProfilesState::read(int index)
{
    const QList<Service> all = services();
    // Only index 0 opens a new generation; the step to the next service belongs to the same round
    // and keeps its number.
    if (index == 0)
        ++m_generation;
    if (index >= all.size()) {
        // Logged once per absence; a successful answer clears the flag, so a later disappearance
        // is logged again.
        if (!m_reportedAbsent) {
            m_reportedAbsent = true;
            Log::app().info("Low Power Mode is off: power-profiles-daemon does not answer");
        }
        setLowPower(false);
        return;
    }
    const Service &service = all.at(index);
    QDBusMessage call = QDBusMessage::createMethodCall(service.name, service.path, profilesPropertiesInterface,
                                                       QStringLiteral("Get"));
    call.setArguments({service.interface, activeProfileProperty});
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const quint64 generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation, index] {
        watcher->deleteLater();
        // An answer from an earlier round is dropped. For example, a read sent in generation 4 is
        // ignored if a signal has since raised the number to 5, and it does not go on to the next
        // service either.
        if (generation != m_generation)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError()) {
            read(index + 1);
            return;
        }
        m_reportedAbsent = false;
        setLowPower(reply.value().variant().toString() == powerSaverProfile);
    });
}

void PowerProfilesState::propertiesChanged(const QString &interface, const QVariantMap &changed,
                                           const QStringList &invalidated)
{
    bool ours = false;
    // The subscription covers the Properties interface of the object, so signals about its other
    // interfaces arrive here too and are filtered out.
    for (const Service &service : services())
        ours = ours || interface == service.interface;
    if (!ours)
        return;
    if (changed.contains(activeProfileProperty)) {
        // A read still under way would answer with an older profile.
        ++m_generation;
        setLowPower(changed.value(activeProfileProperty).toString() == powerSaverProfile);
    } else if (invalidated.contains(activeProfileProperty)) {
        // An invalidated property is announced without its new value, so it has to be fetched.
        read();
    }
}

void PowerProfilesState::setLowPower(bool on)
{
    if (on == m_lowPower)
        return;
    // Stored before anyone is told, so a listener that asks back sees the new state, and a
    // repeated value stops at the check above.
    m_lowPower = on;
    Log::app().info("Low Power Mode is %{public}s", {on ? QStringLiteral("on") : QStringLiteral("off")});
    Q_EMIT lowPowerModeChanged(on);
    m_center.post(didChangeNotification);
}

} // namespace larkspire
