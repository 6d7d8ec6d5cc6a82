#pragma once

#include "Platform/Linux/NetworkPathRecords.h"
#include "Platform/NetworkChangeMonitoring.h"

#include <QObject>
#include <functional>
#include <optional>

class QThread;

namespace larkspire {

/// Network-path changes from the kernel: a route netlink socket subscribed to
/// link, address and route changes, watched by a socket notifier on a thread
/// of its own ("com.tarnwick.larkspire.pathmonitor"). At start and after each
/// burst of kernel messages it reads the links and default routes, builds one
/// snapshot and hands it to `onChange` on the main thread (repeats included).
/// Create, start and stop it on the main thread.
class NetworkChangeMonitor : public QObject, public NetworkChangeMonitoring {
    Q_OBJECT
public:
    static inline const QString threadName = QStringLiteral("com.tarnwick.larkspire.pathmonitor");

    /// Where the monitor gets its data; empty members take the kernel's.
    struct Hooks {
        /// Opens the non-blocking socket whose readability means "changed";
        /// returns its descriptor (owned by the monitor) or -1.
        std::function<int()> openSocket;
        /// Reads the current links and routes; absent when that failed.
        std::function<std::optional<NetworkPathRecords::Records>()> readRecords;
    };

    explicit NetworkChangeMonitor(Hooks hooks = {}, QObject *parent = nullptr);
    ~NetworkChangeMonitor() override;

    ChangeHandler onChange() const override { return m_onChange; }
    void setOnChange(ChangeHandler handler) override { m_onChange = std::move(handler); }
    void start() override;
    void stop() override;
    bool isStarted() const { return m_thread != nullptr; }

    /// The kernel's route netlink socket with the link, address and route groups.
    static int openKernelSocket();

private:
    class Worker;

    void deliver(quint64 generation, const NetworkPathSnapshot &snapshot);

    Hooks m_hooks;
    ChangeHandler m_onChange;
    QThread *m_thread = nullptr;
    int m_fd = -1;
    quint64 m_generation = 0;
};

} // namespace larkspire
