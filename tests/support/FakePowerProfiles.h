#pragma once

#include "Platform/Linux/PowerProfilesState.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

namespace larkspire::test {

/// power-profiles-daemon as far as the application reads it, served on the
/// test's private bus (pointed at as the system bus) under one of the daemon's
/// names: the ActiveProfile property, and PropertiesChanged when it changes.
class FakePowerProfiles : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit FakePowerProfiles(PowerProfilesState::Service service, QString profile = QStringLiteral("balanced"));
    ~FakePowerProfiles() override;

    /// Takes the daemon's name on a connection of its own; false with the
    /// reason in `error`.
    bool start(QString *error);
    /// Gives the name up and leaves the bus, as a daemon that exits.
    void stop();
    /// Switches the profile and announces it.
    bool setProfile(const QString &profile);
    /// Reads answered so far.
    int reads() const { return m_reads; }

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    PowerProfilesState::Service m_service;
    QString m_profile;
    QString m_connectionName;
    QDBusConnection m_bus{QString()};
    bool m_started = false;
    int m_reads = 0;
};

} // namespace larkspire::test
