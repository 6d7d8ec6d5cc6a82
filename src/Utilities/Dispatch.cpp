#include "Utilities/Dispatch.h"

#include "Utilities/MainQueue.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace larkspire {
namespace {

constexpr int kClasses = int(QoS::UserInteractive) + 1;
// An idle pool thread ends after this long without work.
constexpr auto kIdleExpiry = std::chrono::seconds(30);

/// The global pool: at most `limit` tasks hold a slot at a time; tasks that
/// gave their slot back (waiting, or abandoned while hung) run on beside them.
/// A task is handed to a thread only together with a free slot, so the count
/// of slots never depends on when a woken thread gets to run.
class BoundedPool {
public:
    explicit BoundedPool(int limit) : m_limit(limit) {}

    int limit() const { return m_limit; }

    void start(std::function<void()> fn, QoS qos)
    {
        std::lock_guard lock(m_mutex);
        // Quitting: work that would start now could outlive what it uses.
        if (m_closed)
            return;
        m_queues[int(qos)].push_back(std::move(fn));
        ++m_queued;
        pumpLocked();
    }

    /// Waits until nothing is queued or running (`exceptAbandoned`: nothing
    /// but calls given up on, which may hang for good).
    bool waitForIdle(int timeoutMs, bool exceptAbandoned = false)
    {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this, exceptAbandoned] {
            return m_queued == 0 && m_running == (exceptAbandoned ? m_abandonedRunning : 0);
        });
    }
    bool isIdle()
    {
        std::lock_guard lock(m_mutex);
        return m_queued == 0 && m_running == 0;
    }

    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    void reopen()
    {
        std::lock_guard lock(m_mutex);
        m_closed = false;
    }

    /// Gives the slot of `lease` back; false when it held none.
    bool release(Dispatch::Lease &lease, bool abandon);
    /// Takes a slot for `lease` again after a wait, unless it was abandoned.
    void reacquire(Dispatch::Lease &lease);

    /// Lets one more waiter keep its slot, while waiters keeping theirs hold
    /// less than half of the slots: the other half always runs what they wait on.
    bool tryKeepWaiting()
    {
        std::lock_guard lock(m_mutex);
        if (m_keptWaiting >= m_limit / 2)
            return false;
        ++m_keptWaiting;
        return true;
    }
    void endKeptWaiting()
    {
        std::lock_guard lock(m_mutex);
        --m_keptWaiting;
    }

private:
    /// One pool thread; it waits idle for the next task handed to it.
    struct Worker {
        std::condition_variable wake;
        std::function<void()> task;
        std::shared_ptr<Dispatch::Lease> lease;
    };

    std::function<void()> takeLocked()
    {
        for (int c = kClasses - 1; c >= 0; --c) {
            if (!m_queues[c].empty()) {
                std::function<void()> fn = std::move(m_queues[c].front());
                m_queues[c].pop_front();
                --m_queued;
                return fn;
            }
        }
        return {};
    }

    // Gives the next queued task a slot and a thread (an idle one, else a new one).
    bool assignLocked(Worker &worker)
    {
        if (m_queued == 0 || m_counted >= m_limit)
            return false;
        worker.task = takeLocked();
        worker.lease = std::make_shared<Dispatch::Lease>();
        ++m_counted;
        ++m_running;
        return true;
    }

    void pumpLocked()
    {
        while (m_queued > 0 && m_counted < m_limit) {
            if (!m_idleWorkers.empty()) {
                Worker *worker = m_idleWorkers.back();
                m_idleWorkers.pop_back();
                assignLocked(*worker);
                worker->wake.notify_one();
            } else {
                auto *worker = new Worker;
                assignLocked(*worker);
                std::thread([this, worker] { run(worker); }).detach();
            }
        }
    }

    void run(Worker *worker);

    const int m_limit;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::array<std::deque<std::function<void()>>, kClasses> m_queues;
    std::vector<Worker *> m_idleWorkers;
    qsizetype m_queued = 0;
    int m_counted = 0; // running tasks holding a slot
    int m_running = 0; // every running task
    int m_keptWaiting = 0; // waiters that kept their slot
    int m_abandonedRunning = 0; // running calls whose callers gave up on them
    bool m_closed = false; // quitting: no new work is taken
};

thread_local std::shared_ptr<Dispatch::Lease> t_lease;
thread_local bool t_keepsSlot = false;

} // namespace

namespace Dispatch {
struct LeaseAccess {
    static bool &counted(Lease &lease) { return lease.m_counted; }
    static bool &abandoned(Lease &lease) { return lease.m_abandoned; }
};
} // namespace Dispatch

namespace {
using Dispatch::LeaseAccess;

bool BoundedPool::release(Dispatch::Lease &lease, bool abandon)
{
    std::lock_guard lock(m_mutex);
    if (abandon && !LeaseAccess::abandoned(lease)) {
        LeaseAccess::abandoned(lease) = true;
        ++m_abandonedRunning;
        m_idle.notify_all();
    }
    if (!LeaseAccess::counted(lease))
        return false;
    LeaseAccess::counted(lease) = false;
    --m_counted;
    pumpLocked();
    return true;
}

void BoundedPool::reacquire(Dispatch::Lease &lease)
{
    std::lock_guard lock(m_mutex);
    if (LeaseAccess::counted(lease) || LeaseAccess::abandoned(lease))
        return;
    // Never waits for a free slot: the task already runs, and making it wait
    // could deadlock; the pool is over its limit until the task ends.
    LeaseAccess::counted(lease) = true;
    ++m_counted;
}

void BoundedPool::run(Worker *worker)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        std::function<void()> fn = std::move(worker->task);
        worker->task = nullptr;
        const std::shared_ptr<Dispatch::Lease> lease = std::move(worker->lease);
        lock.unlock();
        t_lease = lease;
        fn();
        fn = nullptr;
        t_lease.reset();
        lock.lock();
        --m_running;
        if (LeaseAccess::abandoned(*lease))
            --m_abandonedRunning;
        if (LeaseAccess::counted(*lease)) {
            LeaseAccess::counted(*lease) = false;
            --m_counted;
        }
        if (assignLocked(*worker))
            continue;
        if (m_queued == 0 && m_running == m_abandonedRunning)
            m_idle.notify_all();
        m_idleWorkers.push_back(worker);
        if (!worker->wake.wait_for(lock, kIdleExpiry, [worker] { return bool(worker->task); })) {
            m_idleWorkers.erase(std::find(m_idleWorkers.begin(), m_idleWorkers.end(), worker));
            delete worker;
            return;
        }
    }
}

BoundedPool &globalPool()
{
    // Never destroyed: detached pool threads may still run at exit.
    static BoundedPool *pool = new BoundedPool(std::max(4, 2 * QThread::idealThreadCount()));
    return *pool;
}

} // namespace

void Dispatch::global(std::function<void()> fn, QoS qos)
{
    globalPool().start(std::move(fn), qos);
}

void Dispatch::detached(std::function<void()> fn)
{
    std::thread(std::move(fn)).detach();
}

int Dispatch::globalLimit()
{
    return globalPool().limit();
}

void Dispatch::Lease::abandon()
{
    globalPool().release(*this, /*abandon*/ true);
}

std::shared_ptr<Dispatch::Lease> Dispatch::currentLease()
{
    return t_lease;
}

Dispatch::BlockingWait::BlockingWait() : m_lease(t_lease)
{
    if (!m_lease)
        return;
    if (t_keepsSlot && globalPool().tryKeepWaiting()) {
        m_kept = true;
        return;
    }
    m_released = globalPool().release(*m_lease, /*abandon*/ false);
}

Dispatch::BlockingWait::~BlockingWait()
{
    if (m_kept)
        globalPool().endKeptWaiting();
    if (m_released)
        globalPool().reacquire(*m_lease);
}

Dispatch::KeepsSlot::KeepsSlot() : m_previous(t_keepsSlot)
{
    t_keepsSlot = true;
}

Dispatch::KeepsSlot::~KeepsSlot()
{
    t_keepsSlot = m_previous;
}

void Dispatch::afterOnMain(int ms, std::function<void()> fn)
{
    MainQueue::perform([ms, fn = std::move(fn)]() mutable {
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(fn));
    });
}

bool Dispatch::waitForGlobalIdle(int timeoutMs)
{
    return globalPool().waitForIdle(timeoutMs);
}

bool Dispatch::shutdownGlobal(int timeoutMs, const std::function<void()> &whileWaiting)
{
    BoundedPool &pool = globalPool();
    pool.close();
    // Work already queued still runs: it was accepted before the quit (a
    // clean-up queued by the quit itself among it). Calls given up on while
    // hung are not waited for: they may never end.
    QDeadlineTimer deadline(timeoutMs);
    constexpr int kSliceMs = 10;
    for (;;) {
        const int slice = whileWaiting ? int(std::min<qint64>(kSliceMs, deadline.remainingTime()))
                                       : int(deadline.remainingTime());
        if (pool.waitForIdle(std::max(0, slice), /*exceptAbandoned*/ true))
            return pool.isIdle();
        if (deadline.hasExpired())
            return false;
        if (whileWaiting)
            whileWaiting();
    }
}

void Dispatch::reopenGlobal()
{
    globalPool().reopen();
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
    const Dispatch::BlockingWait waiting;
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
