#include "support/FakeLogind.h"

#include "Platform/Linux/LogindPowerEvents.h"

#include <QDBusMessage>
#include <fcntl.h>
#include <unistd.h>

namespace larkspire::test {
namespace {
const QString connectionName = QStringLiteral("fake-logind");
}

FakeLogind::~FakeLogind()
{
    if (m_started) {
        m_bus.unregisterService(LogindPowerEvents::serviceName);
        m_bus.unregisterObject(LogindPowerEvents::managerPath);
        QDBusConnection::disconnectFromBus(connectionName);
    }
    for (int fd : std::as_const(readEnds))
        ::close(fd);
}

bool FakeLogind::start(QString *error)
{
    m_bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, connectionName);
    if (!m_bus.isConnected()) {
        *error = m_bus.lastError().message();
        return false;
    }
    m_started = true;
    if (!m_bus.registerObject(LogindPowerEvents::managerPath, this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !m_bus.registerService(LogindPowerEvents::serviceName)) {
        *error = m_bus.lastError().message();
        return false;
    }
    return true;
}

bool FakeLogind::send(const QString &path, const QString &interface, const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    return m_bus.send(signal);
}

bool FakeLogind::prepareForSleep(bool starting)
{
    return send(LogindPowerEvents::managerPath, LogindPowerEvents::managerInterface,
                QStringLiteral("PrepareForSleep"), {starting});
}

bool FakeLogind::released(int index) const
{
    char byte = 0;
    return ::read(readEnds.at(index), &byte, 1) == 0;
}

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString &what, const QString &who, const QString &why,
                                            const QString &mode)
{
    inhibitCalls << QStringList({what, who, why, mode}).join(u'|');
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    readEnds << fds[0];
    QDBusUnixFileDescriptor handed(fds[1]); // a copy of its own
    ::close(fds[1]);
    return handed;
}

} // namespace larkspire::test

#include "moc_FakeLogind.cpp"
