/*
 * Runs tasks one after another on a private pool limited to a single thread. async only queues a
 * task, while sync queues one and blocks until it has run; destroying the queue waits for
 * everything still in it.
 */
#include "Utilities/SerialQueue.h"

#include "Utilities/Dispatch.h"

#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace larkspire {
namespace {

// As the global pool's standing threads: periodic work at rest finds its
// thread waiting instead of starting one each time.
constexpr auto kSerialIdleExpiry = std::chrono::minutes(10);

} // namespace

SerialQueue::SerialQueue(QString label)
    : m_label(std::move(label)), m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(int(std::chrono::duration_cast<std::chrono::milliseconds>(kSerialIdleExpiry).count()));
    m_pool->setObjectName(m_label);
}

SerialQueue::~SerialQueue()
{
    m_pool->waitForDone();
}

void SerialQueue::async(std::function<void()> fn)
{
    m_pool->start(std::move(fn));
}

void SerialQueue::sync(const std::function<void()> &fn)
{
    const Dispatch::BlockingWait waiting;
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    m_pool->start([&] {
        fn();
        // Notifying under the lock keeps the waiting caller from returning, and so destroying
        // `cv`, before notify_one has finished.
        std::lock_guard lock(mutex);
        done = true;
        cv.notify_one();
    });
    std::unique_lock lock(mutex);
    cv.wait(lock, [&] { return done; });
}

bool SerialQueue::waitForIdle(int timeoutMs)
{
    return m_pool->waitForDone(timeoutMs);
}

} // namespace larkspire
