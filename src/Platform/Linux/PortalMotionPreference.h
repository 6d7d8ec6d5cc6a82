#pragma once

#include "Platform/MotionPreference.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <atomic>

namespace larkspire {

/// Reduce Motion where Linux desktops keep it: the settings portal
/// (`org.freedesktop.portal.Settings` of "org.freedesktop.portal.Desktop").
/// GNOME's "enable-animations" of "org.gnome.desktop.interface" turned off, or
/// KDE's "AnimationDurationFactor" of "org.kde.kdeglobals.KDE" at 0, asks for
/// it. Both are read at `start` and followed through `SettingChanged`, which is
/// accepted only from the owner of the portal's name. Without a portal (or
/// without either key) motion is not reduced. Every call is asynchronous.
class PortalMotionPreference : public MotionPreference {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString interfaceName = QStringLiteral("org.freedesktop.portal.Settings");
    static inline const QString gnomeNamespace = QStringLiteral("org.gnome.desktop.interface");
    static inline const QString gnomeKey = QStringLiteral("enable-animations");
    static inline const QString kdeNamespace = QStringLiteral("org.kde.kdeglobals.KDE");
    static inline const QString kdeKey = QStringLiteral("AnimationDurationFactor");

    explicit PortalMotionPreference(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    /// Reads both settings and follows their changes. Main thread.
    void start();

    bool prefersReducedMotion() const override { return m_gnomeOff.load() || m_kdeZero.load(); }
    /// True while a read begun by `start` has not been answered.
    bool isReading() const { return m_readsPending > 0; }

private Q_SLOTS:
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &nameSpace, const QString &key);
    /// Takes one setting's value; anything else than the two keys is ignored.
    void apply(const QString &nameSpace, const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    std::atomic<bool> m_gnomeOff{false};
    std::atomic<bool> m_kdeZero{false};
    int m_readsPending = 0;
};

} // namespace larkspire
