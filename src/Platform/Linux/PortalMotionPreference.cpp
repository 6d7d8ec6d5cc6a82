#include "Platform/Linux/PortalMotionPreference.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace larkspire {
namespace {

/// The portal wraps a value in one variant more (two in the older `Read`).
QVariant unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PortalMotionPreference::PortalMotionPreference(QDBusConnection bus, QObject *parent)
    : MotionPreference(parent), m_bus(std::move(bus))
{
}

void PortalMotionPreference::start()
{
    if (!m_bus.isConnected())
        return;
    // Naming the service makes the bus deliver only its owner's signals.
    m_bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(gnomeNamespace, gnomeKey);
    read(kdeNamespace, kdeKey);
}

void PortalMotionPreference::read(const QString &nameSpace, const QString &key)
{
    // `Read` is the portal's oldest form; every version answers it.
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Read"));
    call << nameSpace << key;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    ++m_readsPending;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nameSpace, key] {
        watcher->deleteLater();
        --m_readsPending;
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        // No portal, or a desktop without this key: it asks for nothing.
        if (!reply.isError())
            apply(nameSpace, key, reply.value().variant());
    });
}

void PortalMotionPreference::settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    apply(nameSpace, key, value.variant());
}

void PortalMotionPreference::apply(const QString &nameSpace, const QString &key, const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    const bool before = prefersReducedMotion();
    if (nameSpace == gnomeNamespace && key == gnomeKey) {
        if (value.metaType() != QMetaType::fromType<bool>())
            return;
        m_gnomeOff.store(!value.toBool());
    } else if (nameSpace == kdeNamespace && key == kdeKey) {
        // KDE hands the factor over as a number or as the text of its file.
        bool ok = false;
        const double factor = value.toDouble(&ok);
        if (!ok)
            return;
        m_kdeZero.store(factor == 0.0);
    } else {
        return;
    }
    if (prefersReducedMotion() != before)
        Q_EMIT changed(prefersReducedMotion());
}

} // namespace larkspire
