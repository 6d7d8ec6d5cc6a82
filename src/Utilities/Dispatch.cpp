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
// starting and ending some each time. This holds for as many threads as the
// pool has slots; the threads beyond them (made for waiters, long children and
// calls outside the slots, which a burst of slow reads can number in the
// hundreds) end soon after they go idle, so the app at rest keeps no more
// threads than its slots on any machine.
constexpr auto kIdleExpiry = std::chrono::minutes(10);
// Long enough for the steps of one refresh and the refresh that follows an
// event to find the threads of the last one; far shorter than the timers at rest.
constexpr auto kSpareIdleExpiry = std::chrono::seconds(5);
// A pool thread without work for this long runs the idle hook once: long
// enough that a burst of tasks never pays for it between two tasks.
constexpr auto kIdleHookAfter = std::chrono::seconds(1);
// Slots are twice the cores (tasks mostly wait on a child process or a file
// system), but never more than this: with Qt's and D-Bus's own threads the
// app stays within two dozen threads on any machine.
constexpr int kMostSlots = 12;

/// The global pool: at most `limit` tasks hold a slot at a time; tasks that
/// gave their slot back while they wait run on beside them, and so do calls
/// started `outside` the slots. A task is handed to a thread only together
/// with a free slot, so the count of slots never depends on when a woken
/// thread gets to run.
class BoundedPool {
public:
    explicit BoundedPool(int limit) { setLimit(limit); }

    int limit()
    {
        std::lock_guard lock(m_mutex);
        return m_limit;
    }
    void setLimit(int limit)
    {
        std::lock_guard lock(m_mutex);
        m_limit = limit;
        m_waitCeiling = std::max(2, limit / 8);
        pumpLocked();
        idleRulesChangedLocked();
    }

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

    /// Starts `fn` at once without a slot, on an idle thread or a new one.
    void startOutside(std::function<void()> fn)
    {
        std::lock_guard lock(m_mutex);
        ++m_outsideRunning;
        Worker *worker = nullptr;
        if (!m_idleWorkers.empty()) {
            worker = m_idleWorkers.back();
            m_idleWorkers.pop_back();
        } else {
            worker = new Worker;
            ++m_threads;
            std::thread([this, worker] { run(worker); }).detach();
        }
        worker->task = std::move(fn);
        worker->outside = true;
        worker->wake.notify_one();
    }

    /// Waits until nothing is queued or running (`exceptOutside`: nothing
    /// but `outside` calls, which may hang for good).
    bool waitForIdle(int timeoutMs, bool exceptOutside = false)
    {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this, exceptOutside] { return idleLocked(exceptOutside); });
    }
    bool isIdle()
    {
        std::lock_guard lock(m_mutex);
        return idleLocked(/*exceptOutside*/ false);
    }
    int outsideRunning()
    {
        std::lock_guard lock(m_mutex);
        return m_outsideRunning;
    }
    int threads()
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    void setSpareIdleExpiry(std::chrono::milliseconds expiry)
    {
        std::lock_guard lock(m_mutex);
        m_spareIdleExpiry = expiry;
        idleRulesChangedLocked();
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

    enum class WaitMode { none, kept, released, releasedForOutside, releasedForChild };

    /// How a task that starts waiting treats its slot (see `Dispatch::Awaits`).
    /// For pool work it gives the slot back while such waiters stay under the
    /// ceiling of waiting threads; beyond that, or when it asked to
    /// (`KeepsSlot`), it keeps the slot while waiters keeping theirs leave at
    /// least half of the slots (one slot, past the ceiling) for what they wait
    /// on. Only when neither holds does the wait go past the ceiling: keeping
    /// the slot then could leave no slot at all for the awaited work. For an
    /// `outside` call it keeps the slot only when asked to, under half of the
    /// slots: the call needs no slot, and a hung one must not cost one. For a
    /// long child it gives the slot back while fewer such runs than slots have.
    WaitMode beginWait(Dispatch::Lease &lease, bool prefersKeeping, Dispatch::Awaits what);
    void endWait(Dispatch::Lease &lease, WaitMode mode);

    int releasedWaitingCeiling()
    {
        std::lock_guard lock(m_mutex);
        return m_waitCeiling;
    }

private:
    /// One pool thread; it waits idle for the next task handed to it.
    struct Worker {
        std::condition_variable wake;
        std::function<void()> task;
        std::shared_ptr<Dispatch::Lease> lease;
        bool outside = false; // the task holds no slot
    };

    bool idleLocked(bool exceptOutside) const
    {
        return m_queued == 0 && m_running == 0 && (exceptOutside || m_outsideRunning == 0);
    }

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
        worker.outside = false;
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
                ++m_threads;
                std::thread([this, worker] { run(worker); }).detach();
            }
        }
    }

    // Idle threads work out again how long they wait.
    void idleRulesChangedLocked()
    {
        ++m_idleRules;
        for (Worker *worker : m_idleWorkers)
            worker->wake.notify_one();
    }

    void run(Worker *worker);
    /// Waits, idle, for the worker's next task: true when one came, false
    /// when the thread is to end (the worker is gone then).
    bool waitIdleLocked(std::unique_lock<std::mutex> &lock, Worker *worker);

    int m_limit = 4;
    int m_waitCeiling = 2; // threads beyond the slots for tasks that wait on pool work
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::array<std::deque<std::function<void()>>, kClasses> m_queues;
    std::vector<Worker *> m_idleWorkers;
    qsizetype m_queued = 0;
    int m_counted = 0; // running tasks holding a slot
    int m_running = 0; // every running pool task
    int m_keptWaiting = 0; // waiters that kept their slot
    int m_releasedWaiting = 0; // waiters on pool work that gave their slot back
    int m_childWaiting = 0; // long children whose runs gave their slot back
    int m_outsideRunning = 0; // calls started outside the slots
    int m_threads = 0; // pool threads alive, busy or idle
    int m_idleRules = 0; // changes of the limit or the spare threads' expiry
    std::chrono::milliseconds m_spareIdleExpiry = kSpareIdleExpiry;
    bool m_closed = false; // quitting: no new work is taken
};

thread_local std::shared_ptr<Dispatch::Lease> t_lease;
thread_local bool t_keepsSlot = false;
thread_local int t_setupGeneration = 0;

struct WorkerSetup {
    std::mutex mutex;
    std::function<void()> setup;
    std::function<void()> idle;
    int generation = 0;
};

WorkerSetup &workerSetup()
{
    static WorkerSetup *shared = new WorkerSetup; // pool threads outlive statics
    return *shared;
}

/// Runs the setup on this thread when it has not run the current one yet.
void setUpWorkerThread()
{
    std::function<void()> setup;
    {
        WorkerSetup &state = workerSetup();
        std::lock_guard lock(state.mutex);
        if (t_setupGeneration == state.generation)
            return;
        t_setupGeneration = state.generation;
        setup = state.setup;
    }
    if (setup)
        setup();
}

void runWorkerIdleHook()
{
    std::function<void()> idle;
    {
        WorkerSetup &state = workerSetup();
        std::lock_guard lock(state.mutex);
        idle = state.idle;
    }
    if (idle)
        idle();
}

} // namespace

namespace Dispatch {
struct LeaseAccess {
    static bool &counted(Lease &lease) { return lease.m_counted; }
};
} // namespace Dispatch

namespace {
using Dispatch::LeaseAccess;

BoundedPool::WaitMode BoundedPool::beginWait(Dispatch::Lease &lease, bool prefersKeeping, Dispatch::Awaits what)
{
    std::lock_guard lock(m_mutex);
    if (!LeaseAccess::counted(lease))
        return WaitMode::none;
    if (prefersKeeping && m_keptWaiting < m_limit / 2) {
        ++m_keptWaiting;
        return WaitMode::kept;
    }
    if (what == Dispatch::Awaits::longChild) {
        // The child needs no slot; past the ceiling the run keeps its own.
        if (m_childWaiting >= m_limit)
            return WaitMode::none;
        LeaseAccess::counted(lease) = false;
        --m_counted;
        ++m_childWaiting;
        pumpLocked();
        return WaitMode::releasedForChild;
    }
    if (what == Dispatch::Awaits::outsideCall) {
        LeaseAccess::counted(lease) = false;
        --m_counted;
        pumpLocked();
        return WaitMode::releasedForOutside;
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
    switch (mode) {
    case WaitMode::none:
        return;
    case WaitMode::kept:
        --m_keptWaiting;
        return;
    case WaitMode::released:
        --m_releasedWaiting;
        break;
    case WaitMode::releasedForOutside:
        break;
    case WaitMode::releasedForChild:
        --m_childWaiting;
        break;
    }
    // Never waits for a free slot: the task already runs, and making it wait
    // could deadlock; the pool is over its limit until the task ends.
    if (!LeaseAccess::counted(lease)) {
        LeaseAccess::counted(lease) = true;
        ++m_counted;
    }
}

void BoundedPool::run(Worker *worker)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        std::function<void()> fn = std::move(worker->task);
        worker->task = nullptr;
        const bool outside = worker->outside;
        const std::shared_ptr<Dispatch::Lease> lease = std::move(worker->lease);
        lock.unlock();
        setUpWorkerThread();
        // A call outside the slots has no lease: a wait inside it keeps nothing.
        t_lease = lease;
        fn();
        fn = nullptr;
        t_lease.reset();
        lock.lock();
        if (outside) {
            --m_outsideRunning;
        } else {
            --m_running;
            if (LeaseAccess::counted(*lease)) {
                LeaseAccess::counted(*lease) = false;
                --m_counted;
            }
        }
        if (assignLocked(*worker))
            continue;
        if (idleLocked(true))
            m_idle.notify_all();
        if (!waitIdleLocked(lock, worker))
            return;
    }
}

bool BoundedPool::waitIdleLocked(std::unique_lock<std::mutex> &lock, Worker *worker)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point idleSince = Clock::now();
    int rules = m_idleRules;
    const auto woken = [this, worker, &rules] { return bool(worker->task) || m_idleRules != rules; };
    // Beyond the slots a thread is spare; which one ends does not matter.
    const auto expiry = [this, idleSince] {
        return idleSince + (m_threads > m_limit ? Clock::duration(m_spareIdleExpiry) : Clock::duration(kIdleExpiry));
    };
    bool hookRan = false;
    m_idleWorkers.push_back(worker);
    for (;;) {
        const Clock::time_point until = hookRan ? expiry() : std::min(expiry(), idleSince + kIdleHookAfter);
        if (worker->wake.wait_until(lock, until, woken)) {
            if (worker->task)
                return true;
            rules = m_idleRules;
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now >= expiry()) {
            m_idleWorkers.erase(std::find(m_idleWorkers.begin(), m_idleWorkers.end(), worker));
            --m_threads;
            delete worker;
            return false;
        }
        if (!hookRan && now >= idleSince + kIdleHookAfter) {
            hookRan = true;
            // Off the idle list while the hook runs: work started meanwhile
            // goes to another thread instead of waiting for the hook.
            m_idleWorkers.erase(std::find(m_idleWorkers.begin(), m_idleWorkers.end(), worker));
            lock.unlock();
            runWorkerIdleHook();
            lock.lock();
            if (assignLocked(*worker))
                return true;
            m_idleWorkers.push_back(worker);
        }
    }
}

int slotsFromCores()
{
    return std::clamp(2 * QThread::idealThreadCount(), 4, kMostSlots);
}

BoundedPool &globalPool()
{
    // Never destroyed: detached pool threads may still run at exit.
    static BoundedPool *pool = new BoundedPool(slotsFromCores());
    return *pool;
}

} // namespace

void Dispatch::global(std::function<void()> fn, QoS qos)
{
    globalPool().start(std::move(fn), qos);
}

void Dispatch::outside(std::function<void()> fn, QoS)
{
    globalPool().startOutside(std::move(fn));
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

void Dispatch::setWorkerSetup(std::function<void()> setup)
{
    WorkerSetup &state = workerSetup();
    std::lock_guard lock(state.mutex);
    state.setup = std::move(setup);
    ++state.generation;
}

void Dispatch::setWorkerIdle(std::function<void()> idle)
{
    WorkerSetup &state = workerSetup();
    std::lock_guard lock(state.mutex);
    state.idle = std::move(idle);
}

void Dispatch::setGlobalLimitForTests(int slots)
{
    globalPool().setLimit(slots > 0 ? slots : slotsFromCores());
}

int Dispatch::globalWaitCeiling()
{
    return globalPool().releasedWaitingCeiling();
}

int Dispatch::outsideCallsRunning()
{
    return globalPool().outsideRunning();
}

int Dispatch::globalThreads()
{
    return globalPool().threads();
}

void Dispatch::setSpareIdleExpiryForTests(std::chrono::milliseconds expiry)
{
    globalPool().setSpareIdleExpiry(expiry.count() > 0 ? expiry : std::chrono::milliseconds(kSpareIdleExpiry));
}

Dispatch::BlockingWait::BlockingWait(Awaits what) : m_lease(t_lease)
{
    if (m_lease)
        m_mode = int(globalPool().beginWait(*m_lease, t_keepsSlot, what));
}

Dispatch::BlockingWait::~BlockingWait()
{
    if (m_lease)
        globalPool().endWait(*m_lease, BoundedPool::WaitMode(m_mode));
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
    // clean-up queued by the quit itself among it). Calls outside the slots
    // are not waited for: one may hang for good, and its caller, which waits
    // a bounded time, is.
    QDeadlineTimer deadline(timeoutMs);
    constexpr int kSliceMs = 10;
    for (;;) {
        const int slice = whileWaiting ? int(std::min<qint64>(kSliceMs, deadline.remainingTime()))
                                       : int(deadline.remainingTime());
        if (pool.waitForIdle(std::max(0, slice), /*exceptOutside*/ true))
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

} // namespace larkspire
