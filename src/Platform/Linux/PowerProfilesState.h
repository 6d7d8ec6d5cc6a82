#pragma once

#include "Platform/PowerState.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDBusServiceWatcher;

namespace larkspire {

class NotificationCenter;

/// Low Power Mode from power-profiles-daemon: on while its active profile is
/// "power-saver". The daemon answers on the system bus as
/// "org.freedesktop.UPower.PowerProfiles" (newer releases) and as
/// "net.hadess.PowerProfiles" (older ones, and newer ones too): the first that
/// answers is read. A change of the profile arrives as PropertiesChanged,
/// accepted only from the owner of the daemon's names; the daemon starting or
/// stopping reads the profile again (no daemon: the mode is off). Each change
/// of the mode is posted as `PowerState::didChangeNotification`. Every call is
/// asynchronous: nothing here blocks the main thread.
class PowerProfilesState : public QObject, public PowerState {
    Q_OBJECT
public:
    /// The profile that counts as Low Power Mode.
    static inline const QString powerSaverProfile = QStringLiteral("power-saver");

    /// One name under which the daemon answers.
    struct Service {
        QString name;
        QString path;
        QString interface;
    };
    /// The daemon's names, newest first.
    static QList<Service> services();

    /// `bus`: the system bus, where the daemon lives. Changes are posted to
    /// `center`. Call `start` to begin following the daemon.
    explicit PowerProfilesState(NotificationCenter &center, QDBusConnection bus = QDBusConnection::systemBus(),
                                QObject *parent = nullptr);
    ~PowerProfilesState() override;

    /// Reads the active profile and follows its changes. Main thread.
    void start();

    bool isLowPowerModeEnabled() const override { return m_lowPower; }

Q_SIGNALS:
    void lowPowerModeChanged(bool enabled);

private Q_SLOTS:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    /// Asks the daemon under `services()[index]` and, when that name does not
    /// answer, under the next.
    void read(int index = 0);
    void setLowPower(bool on);

    NotificationCenter &m_center;
    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_started = false;
    bool m_lowPower = false;
    /// Raised by every read, so that an older answer arriving late is dropped.
    quint64 m_generation = 0;
    bool m_reportedAbsent = false;
};

} // namespace larkspire
