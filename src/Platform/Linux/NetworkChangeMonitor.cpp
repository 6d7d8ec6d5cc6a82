#include "Platform/Linux/NetworkChangeMonitor.h"

#include "Utilities/Log.h"

#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace larkspire {

/// Lives on the monitor's thread: owns the notifier, drains each burst and
/// builds the snapshot there.
class NetworkChangeMonitor::Worker : public QObject {
public:
    using Deliver = std::function<void(const NetworkPathSnapshot &)>;

    Worker(int fd, std::function<std::optional<NetworkPathRecords::Records>()> readRecords, Deliver deliver)
        : m_fd(fd), m_readRecords(std::move(readRecords)), m_deliver(std::move(deliver))
    {
    }

    void begin()
    {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { onReadable(); });
        // The current path first, as a path monitor reports it on start.
        report();
    }

private:
    void onReadable()
    {
        // One snapshot per burst: read every queued message first.
        char buffer[16384];
        for (;;) {
            const ssize_t received = recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (received > 0)
                continue;
            if (received < 0 && errno == EINTR)
                continue;
            if (received == 0) {
                // The other end is gone: nothing will come any more.
                m_notifier->setEnabled(false);
                return;
            }
            // ENOBUFS: the kernel dropped messages; the full read below covers them.
            if (errno == ENOBUFS)
                continue;
            break;
        }
        report();
    }

    void report()
    {
        const std::optional<NetworkPathRecords::Records> records = m_readRecords();
        if (!records)
            return;
        m_deliver(NetworkPathRecords::snapshot(*records));
    }

    int m_fd;
    std::function<std::optional<NetworkPathRecords::Records>()> m_readRecords;
    Deliver m_deliver;
    QSocketNotifier *m_notifier = nullptr;
};

NetworkChangeMonitor::NetworkChangeMonitor(Hooks hooks, QObject *parent) : QObject(parent), m_hooks(std::move(hooks))
{
    if (!m_hooks.openSocket)
        m_hooks.openSocket = &NetworkChangeMonitor::openKernelSocket;
    if (!m_hooks.readRecords)
        m_hooks.readRecords = &NetworkPathRecords::readFromKernel;
}

NetworkChangeMonitor::~NetworkChangeMonitor()
{
    stop();
}

int NetworkChangeMonitor::openKernelSocket()
{
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups =
        RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) < 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void NetworkChangeMonitor::start()
{
    if (m_thread)
        return;
    const int fd = m_hooks.openSocket();
    if (fd < 0) {
        Log::network().error("Cannot watch network changes: %{public}s", {QString::fromUtf8(strerror(errno))});
        return;
    }
    m_fd = fd;
    const quint64 generation = ++m_generation;
    m_thread = new QThread();
    m_thread->setObjectName(threadName);
    // The worker never outlives the monitor: stop() waits for the thread, so
    // posting to `this` from it is safe.
    auto *worker = new Worker(fd, m_hooks.readRecords, [this, generation](const NetworkPathSnapshot &snapshot) {
        QMetaObject::invokeMethod(
            this, [this, generation, snapshot] { deliver(generation, snapshot); }, Qt::QueuedConnection);
    });
    worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, worker, [worker] { worker->begin(); });
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_thread->start();
}

void NetworkChangeMonitor::stop()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    close(m_fd);
    m_fd = -1;
    // Snapshots of this run still queued are dropped.
    ++m_generation;
}

void NetworkChangeMonitor::deliver(quint64 generation, const NetworkPathSnapshot &snapshot)
{
    if (generation != m_generation || !m_thread)
        return;
    if (m_onChange)
        m_onChange(snapshot);
}

} // namespace larkspire
