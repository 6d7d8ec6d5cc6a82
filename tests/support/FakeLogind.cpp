/*
 * Acts out logind's sleep delay over D-Bus. Inhibit gives the caller a pipe's write end, and
 * suspend announces the sleep, then waits for end of file on the read ends or for the time limit.
 * Both ways meet in suspendNow, which reports once per suspend. The notifiers and the timer need a
 * running event loop.
 */
#include "support/FakeLogind.h"

#include "Platform/Linux/LogindPowerEvents.h"

#include <QDBusMessage>
#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

namespace larkspire::test {
namespace {
const QString connectionName = QStringLiteral("fake-logind");
}

FakeLogind::~FakeLogind()
{
    // The notifiers must go before the descriptors they watch are closed below.
    m_watchers.clear();
    m_limit.reset();
    if (m_started) {
        m_bus.unregisterService(LogindPowerEvents::serviceName);
        m_bus.unregisterObject(LogindPowerEvents::managerPath);
        QDBusConnection::disconnectFromBus(connectionName);
    }
    for (int fd : std::as_const(readEnds))
        ::close(fd);
}

bool FakeLogind::start(QString *error) { return serve(error); }

bool FakeLogind::restart(QString *error)
{
    if (m_started) {
        m_bus.unregisterService(LogindPowerEvents::serviceName);
        m_bus.unregisterObject(LogindPowerEvents::managerPath);
        // Lets go of this reference, since Qt closes a connection only when none is left; the next
        // connect then gets a new unique name.
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(connectionName);
        m_started = false;
    }
    // Older read ends stay open and keep their index for released, but suspend skips them. With 2
    // handed out so far, the next one waited for is index 2.
    m_firstKnown = int(readEnds.size());
    return serve(error);
}

bool FakeLogind::serve(QString *error)
{
    m_bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, connectionName);
    if (!m_bus.isConnected()) {
        *error = m_bus.lastError().message();
        return false;
    }
    // Set before registering, so the destructor also cleans up after a failed registration.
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

bool FakeLogind::suspend(std::function<void(bool byLimit)> onSuspend)
{
    m_onSuspend = std::move(onSuspend);
    m_suspended = false;
    m_suspending = true;
    m_awaited.clear();
    m_watchers.clear();
    // The inhibitors held now are the ones logind waits for.
    for (int index = m_firstKnown; index < readEnds.size(); ++index) {
        if (!released(index))
            m_awaited << index;
    }
    if (!prepareForSleep(true))
        return false;
    for (int index : std::as_const(m_awaited)) {
        auto watcher = std::make_unique<QSocketNotifier>(readEnds.at(index), QSocketNotifier::Read);
        connect(watcher.get(), &QSocketNotifier::activated, this, &FakeLogind::checkInhibitors);
        m_watchers.push_back(std::move(watcher));
    }
    m_limit = std::make_unique<QTimer>();
    m_limit->setSingleShot(true);
    connect(m_limit.get(), &QTimer::timeout, this, [this] { suspendNow(true); });
    // Microseconds to milliseconds: 5'000'000 becomes 5000.
    m_limit->start(int(delayMaxUSec / 1000));
    // With nothing held, or everything released already, this suspends at once, and onSuspend runs
    // before suspend returns.
    checkInhibitors();
    return true;
}

void FakeLogind::checkInhibitors()
{
    for (int index : std::as_const(m_awaited)) {
        if (!released(index))
            return;
    }
    suspendNow(false);
}

void FakeLogind::suspendNow(bool byLimit)
{
    // The last release and the limit can both arrive; only the first counts.
    if (!std::exchange(m_suspending, false))
        return;
    m_suspended = true;
    // A pipe at end of file stays readable and would keep firing. The notifiers are disabled, not
    // destroyed, because one of them may be the caller.
    for (const auto &watcher : m_watchers)
        watcher->setEnabled(false);
    if (m_limit)
        m_limit->stop();
    if (m_onSuspend)
        m_onSuspend(byLimit);
}

bool FakeLogind::released(int index) const
{
    char byte = 0;
    // Zero is end of file. While a writer is open, the empty non-blocking pipe gives -1 instead.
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
    // Our own write end has to be closed after this, or end of file would never come.
    QDBusUnixFileDescriptor handed(fds[1]); // a copy of its own
    ::close(fds[1]);
    return handed;
}

} // namespace larkspire::test

#include "moc_FakeLogind.cpp"
