#pragma once

#include <QString>
#include <functional>
#include <memory>

class QThreadPool;

namespace larkspire {

/// Quality-of-service classes of background work; the global pool starts
/// queued work of a higher class first.
enum class QoS { Background, Utility, Default, UserInitiated, UserInteractive };

/// The global background queues.
///
/// `global` work runs on a pool of our own with a small number of slots,
/// sized from the cores (`globalLimit`), so that a refresh of hundreds of disks
/// runs a handful of processes at a time instead of all at once; more work
/// waits in the queue. Two things keep blocked work from starving the queue:
/// a task that waits for other pool work gives its slot back while it waits
/// (`BlockingWait`, up to a ceiling of such waiters), and a time-boxed call
/// whose caller has given up on it no longer holds a slot (`Lease::abandon`).
namespace Dispatch {

void global(std::function<void()> fn, QoS qos = QoS::Default);
/// Runs `fn` on a thread of its own, outside the pool: for a helper that a
/// slot holder itself waits on (the writer of a child's standard input).
void detached(std::function<void()> fn);
/// Runs `fn` on the main thread after `ms` milliseconds.
void afterOnMain(int ms, std::function<void()> fn);
/// Blocks until every task queued so far has finished (tests only).
bool waitForGlobalIdle(int timeoutMs = 30000);
/// At quit: the global pool takes no new work from now on (it is dropped),
/// and this waits up to `timeoutMs` for the work queued or running to end,
/// calling `whileWaiting` between short waits (to deliver the main thread's
/// events that running work may wait for); calls given up on while hung
/// (`Lease::abandon`) are not waited for. False when work still runs then:
/// nothing it may use (managers, the log, statics) can safely be destroyed.
bool shutdownGlobal(int timeoutMs, const std::function<void()> &whileWaiting = {});
/// The last step of a program's `main`: `shutdownGlobal` with the main thread's
/// events delivered meanwhile; when work still runs after `timeoutMs`, prints
/// `stillRunning` and leaves at once with `status`, skipping every destructor.
/// Else returns `status`.
int endGlobalBeforeExit(int status, int timeoutMs, const char *stillRunning);
/// Takes work again after `shutdownGlobal` (tests only).
void reopenGlobal();
/// Qt's own pool, which only its painting uses (it splits large fills across
/// threads and waits for them): two threads, started now and never ended. A
/// thread started by a paint held that paint up, and one ended after each
/// quiet spell was made again by the next.
void settleQtPool();
/// Slots of the global pool: twice the cores, at least 4 and at most 12.
int globalLimit();
/// Threads the global pool runs beyond its slots for tasks that gave their
/// slot back while they wait (an eighth of the slots, at least 2). Past it a
/// waiting task keeps its slot, so the pool's threads stay within
/// `globalLimit() + globalWaitCeiling()` plus calls given up on while hung
/// (one per path at most).
int globalWaitCeiling();

/// The slot of one running pool task.
class Lease {
public:
    /// The caller gave up on the task: its slot goes back to the pool while it
    /// still runs, for good.
    void abandon();

private:
    friend struct LeaseAccess;
    bool m_counted = true;
    bool m_abandoned = false;
};

/// The lease of the pool task running on this thread; null off the pool.
std::shared_ptr<Lease> currentLease();

/// While it lives on a pool thread, the task there does not count against the
/// pool: for waits on other pool work, which would otherwise hold slots that
/// the awaited work needs.
class BlockingWait {
public:
    BlockingWait();
    ~BlockingWait();
    BlockingWait(const BlockingWait &) = delete;
    BlockingWait &operator=(const BlockingWait &) = delete;

private:
    std::shared_ptr<Lease> m_lease;
    bool m_released = false;
    bool m_kept = false;
};

/// While it lives on a pool thread, waits there keep the task's slot (as long
/// as such waiters hold under half of the slots): for a fixed number of tasks
/// that each wait on one leaf call, so that the pool's limit, not the number
/// of waiters, bounds the threads.
class KeepsSlot {
public:
    KeepsSlot();
    ~KeepsSlot();
    KeepsSlot(const KeepsSlot &) = delete;
    KeepsSlot &operator=(const KeepsSlot &) = delete;

private:
    bool m_previous;
};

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
