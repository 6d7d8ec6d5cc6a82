#pragma once

#include <QString>
#include <functional>
#include <memory>

class QThreadPool;

namespace larkspire {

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
