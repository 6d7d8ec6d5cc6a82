#include "Utilities/Dispatch.h"

#include "Utilities/MainQueue.h"

#include <QThreadPool>
#include <QTimer>
#include <condition_variable>

namespace larkspire {
namespace {

QThreadPool &globalPool()
{
    // A large ceiling rather than one thread per core: blocked tasks hold a
    // thread each, and the next task gets a fresh one.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(512);
        p->setExpiryTimeout(30000);
        p->setObjectName(QStringLiteral("larkspire.global"));
        return p;
    }();
    return *pool;
}

int priorityOf(QoS qos)
{
    return int(qos);
}

} // namespace

void Dispatch::global(std::function<void()> fn, QoS qos)
{
    globalPool().start(std::move(fn), priorityOf(qos));
}

void Dispatch::afterOnMain(int ms, std::function<void()> fn)
{
    MainQueue::perform([ms, fn = std::move(fn)]() mutable {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(fn));
    });
}

bool Dispatch::waitForGlobalIdle(int timeoutMs)
{
    return globalPool().waitForDone(timeoutMs);
}

SerialQueue::SerialQueue(QString label)
    : m_label(std::move(label)), m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(30000);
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
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    m_pool->start([&] {
        fn();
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
