/*
 * Plays a D-Bus service with one readable property by answering raw messages as a virtual object.
 * start() opens a separately named connection and registers the object and the service name on it;
 * handleMessage() then serves reads from the same stored profile that setProfile() changes and
 * announces. stop() undoes this and also runs from the destructor, so a test may end without
 * calling it.
 */
#include "support/FakePowerProfiles.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QUuid>
#include <QVariantMap>

namespace larkspire::test {
namespace {
const QString fakeProfilesPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
}

FakePowerProfiles::FakePowerProfiles(PowerProfilesState::Service service, QString profile)
    : m_service(std::move(service)), m_profile(std::move(profile)),
      m_connectionName(QStringLiteral("fake-power-profiles-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

FakePowerProfiles::~FakePowerProfiles() { stop(); }

bool FakePowerProfiles::start(QString *error)
{
    m_bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, m_connectionName);
    if (!m_bus.isConnected()) {
        *error = m_bus.lastError().message();
        return false;
    }
    // Set before registration, so stop() also closes a connection whose path or name could not be
    // registered.
    m_started = true;
    // The object goes first, so a client that sees the name appear finds the path already served.
    if (!m_bus.registerVirtualObject(m_service.path, this) || !m_bus.registerService(m_service.name)) {
        *error = m_bus.lastError().message();
        return false;
    }
    return true;
}

void FakePowerProfiles::stop()
{
    if (!m_started)
        return;
    m_started = false;
    m_bus.unregisterService(m_service.name);
    m_bus.unregisterObject(m_service.path);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakePowerProfiles::setProfile(const QString &profile)
{
    // Stored before the signal goes out, so a client that reads again on hearing it gets the new
    // value.
    m_profile = profile;
    QDBusMessage signal = QDBusMessage::createSignal(m_service.path, fakeProfilesPropertiesInterface,
                                                     QStringLiteral("PropertiesChanged"));
    signal.setArguments({m_service.interface, QVariantMap{{QStringLiteral("ActiveProfile"), profile}}, QStringList()});
    return m_bus.send(signal);
}

QString FakePowerProfiles::introspect(const QString &) const { return {}; }

// Anything but a two-argument Get of ActiveProfile, GetAll included, gets the error reply and
// leaves the read count alone.
bool FakePowerProfiles::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QVariantList arguments = message.arguments();
    if (message.interface() == fakeProfilesPropertiesInterface && message.member() == QLatin1String("Get")
        && arguments.size() == 2 && arguments.at(0).toString() == m_service.interface
        && arguments.at(1).toString() == QLatin1String("ActiveProfile")) {
        ++m_reads;
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_profile))));
    }
    return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                    QStringLiteral("No such property")));
}

} // namespace larkspire::test

#include "moc_FakePowerProfiles.cpp"
