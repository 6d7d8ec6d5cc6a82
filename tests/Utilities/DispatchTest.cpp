#include "Utilities/Dispatch.h"

#include "Utilities/InFlightPaths.h"
#include "Utilities/TimeBoxedCall.h"
#include "support/TestWaiting.h"

#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace larkspire;
using larkspire::test::Gate;
using larkspire::test::spinUntil;

namespace {

constexpr int kBound = 30000;

/// Counts tasks running at once and the most seen.
struct Concurrency {
    std::atomic<int> now{0};
    std::atomic<int> peak{0};
    std::atomic<int> finished{0};

    void enter()
    {
        const int n = ++now;
        int seen = peak.load();
        while (n > seen && !peak.compare_exchange_weak(seen, n)) {
        }
    }
    void leave()
    {
        --now;
        ++finished;
    }
};

} // namespace

TEST(Dispatch, TheGlobalPoolRunsAtMostItsLimitAtOnceAndEverythingInTheEnd)
{
    const int limit = Dispatch::globalLimit();
    EXPECT_GE(limit, 4);
    EXPECT_EQ(limit, std::clamp(2 * QThread::idealThreadCount(), 4, 12));

    auto seen = std::make_shared<Concurrency>();
    auto gate = std::make_shared<Gate>();
    const int tasks = 3 * limit;
    for (int i = 0; i < tasks; ++i) {
        Dispatch::global([seen, gate] {
            seen->enter();
            gate->wait();
            seen->leave();
        });
    }
    ASSERT_TRUE(spinUntil([&] { return seen->now.load() == limit; }, kBound));
    EXPECT_EQ(seen->peak.load(), limit);
    gate->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_EQ(seen->finished.load(), tasks);
    EXPECT_EQ(seen->peak.load(), limit);
}

TEST(Dispatch, HungTimeBoxedCallsCostAThreadEachAndNeverASlot)
{
    const int limit = Dispatch::globalLimit();
    static InFlightPaths registry; // outlives calls left hanging by a failed check
    auto hang = std::make_shared<Gate>();
    // As many hung calls as the pool has slots; their callers give up.
    for (int i = 0; i < limit; ++i) {
        const QString path = QStringLiteral("/Volumes/Hung%1").arg(i);
        EXPECT_FALSE(TimeBoxedCall<int>::run(path, registry, 0.05, [hang] {
                         hang->wait();
                         return 1;
                     }).has_value());
        // The hung call keeps its path: a second call for it is refused at once.
        EXPECT_FALSE(TimeBoxedCall<int>::start(path, registry, [] { return 2; }));
    }
    // Other work still runs while every one of them hangs.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([ran] { *ran = true; });
    EXPECT_TRUE(spinUntil([&] { return ran->load(); }, kBound));
    const auto answered = TimeBoxedCall<int>::run(QStringLiteral("/Volumes/Fine"), registry, 10, [] { return 3; });
    EXPECT_EQ(answered, 3);

    hang->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_TRUE(TimeBoxedCall<int>::start(QStringLiteral("/Volumes/Hung0"), registry, [] { return 4; }));
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
}

TEST(Dispatch, TasksWaitingForOtherPoolWorkDoNotStarveIt)
{
    // Every slot taken by a task that waits for a pool task of its own: the
    // waits give their slots back (or leave one for the awaited work), so the
    // awaited tasks run.
    const int limit = Dispatch::globalLimit();
    auto finished = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 2 * limit; ++i) {
        Dispatch::global([finished] {
            auto child = std::make_shared<Gate>();
            Dispatch::global([child] { child->open(); });
            const Dispatch::BlockingWait waiting;
            child->wait();
            ++*finished;
        });
    }
    EXPECT_TRUE(spinUntil([&] { return finished->load() == 2 * limit; }, kBound));
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
}

TEST(Dispatch, ATimeBoxedCallStartsAtOnceWhenEverySlotIsBusy)
{
    const int limit = Dispatch::globalLimit();
    auto gate = std::make_shared<Gate>();
    auto holding = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < limit; ++i) {
        Dispatch::global([gate, holding] {
            ++*holding;
            gate->wait();
        });
    }
    const bool full = spinUntil([&] { return holding->load() == limit; }, kBound);
    static InFlightPaths registry;
    // Its limit counts from the call: it never queues behind the slots' work.
    EXPECT_EQ(TimeBoxedCall<int>::run(QStringLiteral("/late"), registry, kBound / 1000.0, [] { return 7; }), 7);
    gate->open();
    ASSERT_TRUE(full);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
}

TEST(Dispatch, WaitersOnHungOutsideCallsGiveTheirSlotsBack)
{
    const int limit = Dispatch::globalLimit();
    auto hang = std::make_shared<Gate>();
    auto waiting = std::make_shared<std::atomic<int>>(0);
    auto gaveUp = std::make_shared<std::atomic<int>>(0);
    // Twice as many tasks as slots, each waiting on a hung call of its own for
    // longer than the test runs.
    for (int i = 0; i < 2 * limit; ++i) {
        Dispatch::global([hang, waiting, gaveUp, i] {
            static InFlightPaths registry;
            const auto call = TimeBoxedCall<int>::start(QStringLiteral("/Volumes/Hung%1").arg(i), registry, [hang] {
                hang->wait();
                return 1;
            });
            ++*waiting;
            if (!call->waitFor(kBound / 1000.0))
                ++*gaveUp;
        });
    }
    ASSERT_TRUE(spinUntil([&] { return waiting->load() == 2 * limit; }, kBound));
    EXPECT_GE(Dispatch::outsideCallsRunning(), 2 * limit);
    // Unrelated work still gets a slot, and ends, while every call hangs.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([ran] { *ran = true; });
    EXPECT_TRUE(spinUntil([&] { return ran->load(); }, kBound));
    hang->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_EQ(gaveUp->load(), 0);
}

TEST(Dispatch, WaitersThatKeepTheirSlotsBoundTheThreadsAndNeverStarveThePool)
{
    const int limit = Dispatch::globalLimit();
    auto seen = std::make_shared<Concurrency>();
    auto leaves = std::make_shared<Concurrency>();
    auto gate = std::make_shared<Gate>();
    // Half the slots wait on a call each, keeping their slots; more work than
    // the pool holds is queued beside them.
    for (int i = 0; i < limit / 2; ++i) {
        Dispatch::global([seen, leaves, gate, i] {
            const Dispatch::KeepsSlot keepsSlot;
            seen->enter();
            InFlightPaths registry;
            const auto call = TimeBoxedCall<int>::start(QStringLiteral("/leaf%1").arg(i), registry, [leaves, gate] {
                leaves->enter();
                gate->wait();
                leaves->leave();
                return 1;
            });
            EXPECT_EQ(call->waitFor(kBound / 1000.0), 1);
            seen->leave();
        });
    }
    for (int i = 0; i < limit; ++i) {
        Dispatch::global([seen, gate] {
            seen->enter();
            gate->wait();
            seen->leave();
        });
    }
    ASSERT_TRUE(spinUntil([&] { return seen->now.load() == limit && leaves->now.load() == limit / 2; }, kBound));
    EXPECT_FALSE(spinUntil([&] { return seen->peak.load() > limit; }, 200)); // waiters count against the limit
    gate->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_EQ(seen->finished.load(), limit / 2 + limit);

    // Every slot wants to keep itself while waiting: only half may, so the
    // others' slots go to the queued tasks and everything ends.
    auto finished = std::make_shared<std::atomic<int>>(0);
    auto open = std::make_shared<Gate>();
    for (int i = 0; i < 2 * limit; ++i) {
        Dispatch::global([finished, open] {
            const Dispatch::KeepsSlot keepsSlot;
            InFlightPaths registry;
            const auto call = TimeBoxedCall<int>::start(QStringLiteral("/child"), registry, [open] {
                open->wait();
                return 1;
            });
            if (call && call->waitFor(kBound / 1000.0) == 1)
                ++*finished;
        });
    }
    EXPECT_TRUE(spinUntil([&] { return Dispatch::outsideCallsRunning() == 2 * limit; }, kBound));
    open->open();
    EXPECT_TRUE(spinUntil([&] { return finished->load() == 2 * limit; }, kBound));
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
}

TEST(Dispatch, TasksThatGiveTheirSlotBackWhileWaitingStayUnderACeiling)
{
    const int limit = Dispatch::globalLimit();
    const int ceiling = Dispatch::globalWaitCeiling();
    ASSERT_GE(ceiling, 2);
    ASSERT_LT(ceiling, limit);
    auto seen = std::make_shared<Concurrency>();
    auto gate = std::make_shared<Gate>();
    // Every slot taken by a task that waits, and more work than that queued:
    // the ceiling's worth of waiters make room for queued work, the others keep
    // their slots.
    for (int i = 0; i < limit; ++i) {
        Dispatch::global([seen, gate] {
            seen->enter();
            const Dispatch::BlockingWait waiting;
            gate->wait();
            seen->leave();
        });
    }
    for (int i = 0; i < 2 * limit; ++i) {
        Dispatch::global([seen, gate] {
            seen->enter();
            gate->wait();
            seen->leave();
        });
    }
    ASSERT_TRUE(spinUntil([&] { return seen->now.load() == limit + ceiling; }, kBound));
    EXPECT_FALSE(spinUntil([&] { return seen->peak.load() > limit + ceiling; }, 200));
    gate->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_EQ(seen->finished.load(), 3 * limit);
    EXPECT_EQ(seen->peak.load(), limit + ceiling);
}

TEST(Dispatch, AtQuitThePoolTakesNoNewWorkAndWaitsABoundedTimeForWhatItHas)
{
    struct Reopen {
        ~Reopen() { Dispatch::reopenGlobal(); }
    } reopen;
    const int limit = Dispatch::globalLimit();
    auto seen = std::make_shared<Concurrency>();
    auto gate = std::make_shared<Gate>();
    // Every slot busy and one more task queued behind them.
    for (int i = 0; i < limit + 1; ++i) {
        Dispatch::global([seen, gate] {
            seen->enter();
            gate->wait();
            seen->leave();
        });
    }
    ASSERT_TRUE(spinUntil([&] { return seen->now.load() == limit; }, kBound));
    auto lateRan = std::make_shared<std::atomic<bool>>(false);
    bool offered = false;
    EXPECT_TRUE(Dispatch::shutdownGlobal(kBound, [&] {
        if (!offered) {
            offered = true;
            Dispatch::global([lateRan] { *lateRan = true; });
            gate->open();
        }
    }));
    EXPECT_TRUE(offered);
    // Running and queued work ended before the wait returned; new work was refused.
    EXPECT_EQ(seen->finished.load(), limit + 1);
    EXPECT_FALSE(lateRan->load());

    // Work that does not end within the bound: the wait gives up, and says so.
    Dispatch::reopenGlobal();
    auto hang = std::make_shared<Gate>();
    auto hanging = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([hang, hanging] {
        *hanging = true;
        hang->wait();
    });
    ASSERT_TRUE(spinUntil([&] { return hanging->load(); }, kBound));
    EXPECT_FALSE(Dispatch::shutdownGlobal(50));
    hang->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_FALSE(lateRan->load());

    // A call given up on while hung may never end: the quit does not wait for it.
    Dispatch::reopenGlobal();
    static InFlightPaths registry;
    auto stuck = std::make_shared<Gate>();
    EXPECT_FALSE(TimeBoxedCall<int>::run(QStringLiteral("/Volumes/Stuck"), registry, 0.05, [stuck] {
                     stuck->wait();
                     return 1;
                 }).has_value());
    int waits = 0;
    EXPECT_FALSE(Dispatch::shutdownGlobal(kBound, [&] {
        // Waiting for it would end only here.
        if (++waits == 20)
            stuck->open();
    }));
    EXPECT_EQ(waits, 0);
    stuck->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
}

TEST(Dispatch, QtsOwnPoolKeepsTwoThreadsStartedAtOnceForGood)
{
    Dispatch::settleQtPool();
    QThreadPool *pool = QThreadPool::globalInstance();
    EXPECT_EQ(pool->maxThreadCount(), 2);
    EXPECT_LT(pool->expiryTimeout(), 0);
    // Both threads run at once from the start: two tasks that wait for each other end.
    auto met = std::make_shared<std::latch>(2);
    std::mutex lock;
    QSet<QThread *> threads;
    for (int i = 0; i < 2; ++i) {
        pool->start([&, met] {
            met->arrive_and_wait();
            const std::lock_guard<std::mutex> hold(lock);
            threads.insert(QThread::currentThread());
        });
    }
    ASSERT_TRUE(pool->waitForDone(int(kBound)));
    EXPECT_EQ(threads.size(), 2);
}

TEST(Dispatch, APoolThreadRunsTheIdleHookOnceItsWorkHasEndedNeverBetweenQueuedTasks)
{
    // Threads left by earlier tests may run the hook too: only the runs on the
    // thread that ran these tasks count.
    struct Seen {
        std::mutex lock;
        std::thread::id worker;
        std::vector<std::thread::id> taskThreads;
        std::vector<std::thread::id> idleThreads;
        std::vector<int> runsSeenByTasks;
        std::thread::id laterThread;
        int runsBeforeLater = 0;
        int idleRuns(std::thread::id thread) const
        {
            return int(std::count(idleThreads.begin(), idleThreads.end(), thread));
        }
        int workerIdleRuns() const { return idleRuns(worker); }
    };
    auto seen = std::make_shared<Seen>();
    struct Restore {
        ~Restore()
        {
            Dispatch::setWorkerIdle({});
            Dispatch::setGlobalLimitForTests(0);
        }
    } restore;
    Dispatch::setWorkerIdle([seen] {
        const std::lock_guard hold(seen->lock);
        seen->idleThreads.push_back(std::this_thread::get_id());
    });
    const auto workerIdleRuns = [seen] {
        const std::lock_guard hold(seen->lock);
        return seen->workerIdleRuns();
    };
    // One slot: the burst runs on one thread, task after task.
    Dispatch::setGlobalLimitForTests(1);
    auto gate = std::make_shared<Gate>();
    Dispatch::global([gate, seen] {
        gate->wait();
        const std::lock_guard hold(seen->lock);
        seen->worker = std::this_thread::get_id();
    });
    for (int i = 0; i < 20; ++i) {
        Dispatch::global([seen] {
            const std::lock_guard hold(seen->lock);
            seen->taskThreads.push_back(std::this_thread::get_id());
            seen->runsSeenByTasks.push_back(seen->workerIdleRuns());
        });
    }
    gate->open();
    ASSERT_TRUE(spinUntil([&] { return workerIdleRuns() >= 1; }, kBound));
    {
        const std::lock_guard hold(seen->lock);
        ASSERT_EQ(seen->taskThreads.size(), 20U);
        EXPECT_EQ(std::count(seen->taskThreads.begin(), seen->taskThreads.end(), seen->worker), 20);
        EXPECT_EQ(seen->runsSeenByTasks, std::vector<int>(20, 0)); // not between tasks
    }
    // A later task, and its thread's next idle spell: the hook once more. The
    // task may run on another idle thread (the worker is off the idle list
    // while it runs the hook), so the spell counted is that of its thread.
    auto later = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([seen, later] {
        const std::lock_guard hold(seen->lock);
        seen->laterThread = std::this_thread::get_id();
        seen->runsBeforeLater = seen->idleRuns(seen->laterThread);
        *later = true;
    });
    ASSERT_TRUE(spinUntil([&] { return later->load(); }, kBound));
    ASSERT_TRUE(spinUntil(
        [&] {
            const std::lock_guard hold(seen->lock);
            return seen->idleRuns(seen->laterThread) > seen->runsBeforeLater;
        },
        kBound));
    const std::lock_guard hold(seen->lock);
    EXPECT_EQ(seen->idleRuns(seen->laterThread), seen->runsBeforeLater + 1);
    // One run per idle spell: the worker, idle since its first run unless it
    // took the later task, ran the hook once for each spell.
    EXPECT_EQ(seen->workerIdleRuns(), seen->laterThread == seen->worker ? 2 : 1);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
}

TEST(Dispatch, ThreadsInTheIdleHookHoldNoSlotAndWorkNeverWaitsForThem)
{
    struct Restore {
        ~Restore()
        {
            Dispatch::setWorkerIdle({});
            Dispatch::setGlobalLimitForTests(0);
        }
    } restore;
    auto hookGate = std::make_shared<Gate>();
    auto inHook = std::make_shared<std::atomic<int>>(0);
    // The hook stands still until the end: every thread that goes idle stays in it.
    Dispatch::setWorkerIdle([hookGate, inHook] {
        ++*inHook;
        hookGate->wait();
        --*inHook;
    });
    const int limit = 2;
    Dispatch::setGlobalLimitForTests(limit);
    // Tasks that hold each other until all have started run on as many
    // threads, and each of those threads then goes idle into the hook (two
    // trivial tasks could have run one after the other on one thread).
    auto started = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < limit; ++i) {
        Dispatch::global([started, limit] {
            ++*started;
            for (int spins = 0; spins < 30000 && started->load() < limit; ++spins)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    ASSERT_EQ(started->load(), limit);
    ASSERT_TRUE(spinUntil([&] { return inHook->load() >= limit; }, kBound));
    // With those threads in the hook, as many tasks as slots run at once, one
    // more waits for a slot, and a call outside the slots starts beside them.
    auto release = std::make_shared<Gate>();
    auto now = std::make_shared<std::atomic<int>>(0);
    auto peak = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < limit + 1; ++i) {
        Dispatch::global([release, now, peak] {
            const int running = ++*now;
            for (int seen = peak->load(); running > seen && !peak->compare_exchange_weak(seen, running);) {
            }
            release->wait();
            --*now;
        });
    }
    auto outsideRan = std::make_shared<std::atomic<bool>>(false);
    Dispatch::outside([outsideRan] { *outsideRan = true; });
    EXPECT_TRUE(spinUntil([&] { return now->load() == limit; }, kBound));
    EXPECT_TRUE(spinUntil([&] { return outsideRan->load(); }, kBound));
    EXPECT_EQ(peak->load(), limit);
    release->open();
    EXPECT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_EQ(peak->load(), limit);
    hookGate->open();
    ASSERT_TRUE(spinUntil([&] { return inHook->load() == 0; }, kBound));
}

TEST(Dispatch, ThreadsBeyondTheSlotsEndSoonAfterTheyGoIdleAndTheSlotsStay)
{
    struct Restore {
        ~Restore()
        {
            Dispatch::setSpareIdleExpiryForTests(std::chrono::milliseconds(0));
            Dispatch::setGlobalLimitForTests(0);
        }
    } restore;
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    const int limit = 4;
    Dispatch::setGlobalLimitForTests(limit);
    Dispatch::setSpareIdleExpiryForTests(std::chrono::milliseconds(200));
    // A burst: every slot busy, tasks waiting on pool work beyond them, and
    // many calls outside the slots, each on a thread of its own.
    auto release = std::make_shared<Gate>();
    auto busy = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 2 * limit; ++i) {
        Dispatch::global([release, busy] {
            ++*busy;
            release->wait();
        });
    }
    constexpr int outsideCalls = 24;
    for (int i = 0; i < outsideCalls; ++i) {
        Dispatch::outside([release, busy] {
            ++*busy;
            release->wait();
        });
    }
    ASSERT_TRUE(spinUntil([&] { return busy->load() == limit + outsideCalls; }, kBound));
    EXPECT_GE(Dispatch::globalThreads(), limit + outsideCalls);
    release->open();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    // The spare threads end once idle for a while; as many as the slots stay
    // for the work at rest.
    EXPECT_TRUE(spinUntil([] { return Dispatch::globalThreads() <= limit; }, kBound)) << Dispatch::globalThreads();
    EXPECT_EQ(Dispatch::globalThreads(), limit);
    // And they serve the next burst as before.
    auto ran = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 3 * limit; ++i)
        Dispatch::global([ran] { ++*ran; });
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBound));
    EXPECT_EQ(ran->load(), 3 * limit);
}
