#pragma once

#include <QString>
#include <functional>
#include <memory>

class QThreadPool;

namespace larkspire {

/// Quality-of-service classes of background work; kept for the log and for
/// ordering, the pool itself treats them alike.
enum class QoS { Background, Utility, Default, UserInitiated, UserInteractive };

/// The global background queues. Unlike QThreadPool::globalInstance(), the pool
/// grows while its tasks block, so a hung statfs or command never starves other
/// background work.
namespace Dispatch {

void global(std::function<void()> fn, QoS qos = QoS::Default);
/// Runs `fn` on the main thread after `ms` milliseconds.
void afterOnMain(int ms, std::function<void()> fn);
/// Blocks until every task queued so far has finished (tests only).
bool waitForGlobalIdle(int timeoutMs = 30000);

} // namespace Dispatch

/// A labelled queue that runs one task at a time, in the order they were queued.
class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    const QString &label() const { return m_label; }
    void async(std::function<void()> fn);
    /// Runs `fn` on the queue and waits for it. Never call from a task of the same queue.
    void sync(const std::function<void()> &fn);
    bool waitForIdle(int timeoutMs = 30000);

private:
    QString m_label;
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace larkspire
