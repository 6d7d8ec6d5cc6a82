#include "Utilities/Dispatch.h"

#include "Utilities/MainQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <condition_variable>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace larkspire {
namespace {

constexpr int kClasses = int(QoS::UserInteractive) + 1;
// An idle pool thread ends after this long without work: longer than any
// periodic timer of the app (the keep-alive sweep runs every 30 s, usage reads
// every minute), so that work at rest finds its threads waiting instead of
// starting and ending some each time.
constexpr auto kIdleExpiry = std::chrono::minutes(10);
// Slots are twice the cores (tasks mostly wait on a child process or a file
// system), but never more than this: with Qt's and D-Bus's own threads the
// app stays within two dozen threads on any machine.
constexpr int kMostSlots = 12;

/// The global pool: at most `limit` tasks hold a slot at a time; tasks that
/// gave their slot back (waiting, or abandoned while hung) run on beside them.
/// A task is handed to a thread only together with a free slot, so the count
/// of slots never depends on when a woken thread gets to run.
class BoundedPool {
public:
    explicit BoundedPool(int limit) : m_limit(limit), m_waitCeiling(std::max(2, limit / 8)) {}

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

    enum class WaitMode { kept, released, none };

    /// How a task that starts waiting on other work treats its slot. It gives
    /// the slot back, so that what it waits for can run, while such waiters
    /// stay under the ceiling of waiting threads; beyond that, or when it asked
    /// to (`KeepsSlot`), it keeps the slot while waiters keeping theirs leave
    /// at least half of the slots (one slot, past the ceiling) for what they
    /// wait on. Only when neither holds does the wait go past the ceiling:
    /// keeping the slot then could leave no slot at all for the awaited work.
    WaitMode beginWait(Dispatch::Lease &lease, bool prefersKeeping);
    void endWait(Dispatch::Lease &lease, WaitMode mode);

    int releasedWaitingCeiling() const { return m_waitCeiling; }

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

    void reacquireLocked(Dispatch::Lease &lease);

    const int m_limit;
    const int m_waitCeiling; // threads beyond the slots for tasks that wait
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::array<std::deque<std::function<void()>>, kClasses> m_queues;
    std::vector<Worker *> m_idleWorkers;
    qsizetype m_queued = 0;
    int m_counted = 0; // running tasks holding a slot
    int m_running = 0; // every running task
    int m_keptWaiting = 0; // waiters that kept their slot
    int m_releasedWaiting = 0; // waiters that gave their slot back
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

BoundedPool::WaitMode BoundedPool::beginWait(Dispatch::Lease &lease, bool prefersKeeping)
{
    std::lock_guard lock(m_mutex);
    if (!LeaseAccess::counted(lease))
        return WaitMode::none;
    if (prefersKeeping && m_keptWaiting < m_limit / 2) {
        ++m_keptWaiting;
        return WaitMode::kept;
    }
    if (m_releasedWaiting >= m_waitCeiling && m_keptWaiting < m_limit - 1) {
        ++m_keptWaiting;
        return WaitMode::kept;
    }
    LeaseAccess::counted(lease) = false;
    --m_counted;
    ++m_releasedWaiting;
    pumpLocked();
    return WaitMode::released;
}

void BoundedPool::endWait(Dispatch::Lease &lease, WaitMode mode)
{
    std::lock_guard lock(m_mutex);
    if (mode == WaitMode::kept) {
        --m_keptWaiting;
    } else if (mode == WaitMode::released) {
        --m_releasedWaiting;
        reacquireLocked(lease);
    }
}

void BoundedPool::reacquireLocked(Dispatch::Lease &lease)
{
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
    static BoundedPool *pool = new BoundedPool(std::clamp(2 * QThread::idealThreadCount(), 4, kMostSlots));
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

namespace {
// A paint waits for its fills: on a busy machine one thread kept it waiting
// for that thread's turn on a core as often as not.
constexpr int kQtPoolThreads = 2;
} // namespace

void Dispatch::settleQtPool()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(kQtPoolThreads);
    pool->setExpiryTimeout(-1);
    // Each task waits for the others, so that every thread is started.
    auto started = std::make_shared<std::latch>(kQtPoolThreads);
    for (int i = 0; i < kQtPoolThreads; ++i)
        pool->start([started] { started->arrive_and_wait(); });
}

int Dispatch::globalLimit()
{
    return globalPool().limit();
}

int Dispatch::globalWaitCeiling()
{
    return globalPool().releasedWaitingCeiling();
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
    switch (globalPool().beginWait(*m_lease, t_keepsSlot)) {
    case BoundedPool::WaitMode::kept:
        m_kept = true;
        break;
    case BoundedPool::WaitMode::released:
        m_released = true;
        break;
    case BoundedPool::WaitMode::none:
        break;
    }
}

Dispatch::BlockingWait::~BlockingWait()
{
    if (m_kept)
        globalPool().endWait(*m_lease, BoundedPool::WaitMode::kept);
    if (m_released)
        globalPool().endWait(*m_lease, BoundedPool::WaitMode::released);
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

int Dispatch::endGlobalBeforeExit(int status, int timeoutMs, const char *stillRunning)
{
    if (shutdownGlobal(timeoutMs, [] { QCoreApplication::processEvents(); }))
        return status;
    // Destroying managers and the log under a running task is worse than
    // leaving without clean-up.
    std::fprintf(stderr, "%s\n", stillRunning);
    std::fflush(nullptr);
    std::quick_exit(status);
}

void Dispatch::reopenGlobal()
{
    globalPool().reopen();
}

SerialQueue::SerialQueue(QString label)
    : m_label(std::move(label)), m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(1);
    // As the global pool's: periodic work at rest finds its thread waiting.
    m_pool->setExpiryTimeout(int(std::chrono::duration_cast<std::chrono::milliseconds>(kIdleExpiry).count()));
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
