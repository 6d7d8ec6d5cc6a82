#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace larkspire {

/// Quality-of-service classes of background work; the global pool starts
/// queued work of a higher class first.
enum class QoS { Background, Utility, Default, UserInitiated, UserInteractive };

/// The global background queues.
///
/// `global` work runs on a pool of our own with a small number of slots,
/// sized from the cores (`globalLimit`), so that a refresh of hundreds of disks
/// runs a handful of processes at a time instead of all at once; more work
/// waits in the queue.
///
/// The one rule for waiting: a task on the pool never waits while holding its
/// slot for anything that may need a slot itself or may hang. It waits for
/// other pool work inside a `BlockingWait`, which gives its slot back; and a
/// call that may hang (statfs, NetFS, a folder listing on a mount point, a
/// privileged command) runs through `outside`, on a thread that is no slot and
/// starts at once, while its caller waits inside a `BlockingWait` of kind
/// `Awaits::outsideCall`. A hung call then costs one thread, never a slot, and
/// its caller's time limit counts from the call, since the call never queues.
///
/// The one rule for long work: a command that may run longer than a second or
/// hang (a verification, an NFS mount, a share unmount, a privileged command)
/// holds no slot while its child runs: it runs through `runLongProcess`, or
/// `outside` when nobody waits for it. The plain `runProcess` gives its slot
/// back once its child has run for a second (`Awaits::longChild`), so the
/// slots only ever hold short work.
namespace Dispatch {

/// What a `BlockingWait` waits for.
enum class Awaits {
    /// Work queued on this pool: the slot goes back while such waiters stay
    /// under a ceiling of threads; past it a waiter keeps its slot as long as
    /// one slot is left for the work it waits on.
    poolWork,
    /// A call started with `outside`, or a call on this thread that may hang
    /// (the password store): the slot always goes back (unless the task asked
    /// to keep it with `KeepsSlot`, under half the slots), since the call
    /// needs none and may hang; its callers bound how many there are.
    outsideCall,
    /// A child process that has run for a second already: the slot goes back
    /// while such waiters number fewer than the slots; past that the run keeps
    /// its slot, so that commands in flight stay bounded by the cores.
    longChild,
};

void global(std::function<void()> fn, QoS qos = QoS::Default);
/// Runs `fn` at once on a thread that holds no slot (an idle pool thread, else
/// a new one): for a call that may hang, which must neither queue behind other
/// work nor keep a slot while hung. Callers bound how many run at once (one
/// per path, or a fixed number of readers).
void outside(std::function<void()> fn, QoS qos = QoS::Utility);
/// Runs `fn` on a thread of its own, outside the pool: for a helper that a
/// slot holder itself waits on (the writer of a child's standard input).
void detached(std::function<void()> fn);
/// Runs `fn` on the main thread after `ms` milliseconds.
void afterOnMain(int ms, std::function<void()> fn);
/// Blocks until every task queued so far, and every `outside` call, has
/// finished (tests only).
bool waitForGlobalIdle(int timeoutMs = 30000);
/// At quit: the global pool takes no new work from now on (it is dropped),
/// and this waits up to `timeoutMs` for the work queued or running to end,
/// calling `whileWaiting` between short waits (to deliver the main thread's
/// events that running work may wait for); `outside` calls are not waited
/// for (their callers, which wait a bounded time, are). False when work, or
/// an `outside` call, still runs then: nothing it may use (managers, the log,
/// statics) can safely be destroyed.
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
/// Runs `setup` on every thread of the global pool (and of `outside` calls)
/// before its next task, once per thread: the application lowers their
/// scheduling priority there, so background work and the processes it starts
/// leave the main thread a core first. Empty: nothing more is run.
void setWorkerSetup(std::function<void()> setup);
/// Runs `idle` on a thread of the global pool once it has waited a second
/// for work, once per such wait: the application has the allocator take back
/// the blocks the thread's own cache holds, which a thread that allocates
/// nothing more would keep for good. Empty: nothing is run.
void setWorkerIdle(std::function<void()> idle);
/// Slots of the global pool: twice the cores, at least 4 and at most 12.
int globalLimit();
/// Sets the slots as a machine with fewer cores would have them (tests only;
/// call while the pool is idle). 0 restores the count from the cores.
void setGlobalLimitForTests(int slots);
/// Threads the global pool runs beyond its slots for tasks that gave their
/// slot back while they wait for pool work (an eighth of the slots, at least
/// 2). Past it such a waiter keeps its slot, so the pool's threads stay within
/// `globalLimit() + globalWaitCeiling()` plus the callers and calls of
/// `outside` and at most `globalLimit()` runs of long children.
int globalWaitCeiling();
/// `outside` calls running now (tests and diagnostics).
int outsideCallsRunning();
/// Threads of the global pool alive now, busy or idle (tests and
/// diagnostics). Idle ones end after ten minutes without work, but those
/// beyond `globalLimit()` end a few seconds after they go idle: at rest the
/// pool keeps no more threads than its slots.
int globalThreads();
/// Sets how long a thread beyond the slots waits idle before it ends (tests
/// only); 0 restores the few seconds of the app.
void setSpareIdleExpiryForTests(std::chrono::milliseconds expiry);

/// The slot of one running pool task.
class Lease {
private:
    friend struct LeaseAccess;
    bool m_counted = true;
};

/// While it lives on a pool thread, the task there waits for `what` and gives
/// its slot back as `Awaits` describes; it takes the slot again (over the
/// limit if need be, never waiting for it) when the wait ends.
class BlockingWait {
public:
    explicit BlockingWait(Awaits what = Awaits::poolWork);
    ~BlockingWait();
    BlockingWait(const BlockingWait &) = delete;
    BlockingWait &operator=(const BlockingWait &) = delete;

private:
    std::shared_ptr<Lease> m_lease;
    int m_mode = 0;
};

/// While it lives on a pool thread, waits there keep the task's slot (as long
/// as such waiters hold under half of the slots): for a fixed number of tasks
/// that each wait on one call after another, so that the pool's limit, not
/// the number of waiters, bounds the threads.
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

} // namespace larkspire
