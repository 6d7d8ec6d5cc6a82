/*
 * Runs calls that may hang on threads outside the pool, a bounded number at once, and queues the
 * rest in arrival order. A call started below the limit gets a thread through Dispatch::outside;
 * that thread goes on to take queued calls until none may start. The queue, the running count and
 * the limit share one mutex, so a waiting call is either taken by a thread or withdrawn, never
 * both.
 */
#include "Utilities/TimeBoxedCallThreads.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {
namespace {

using TimeBoxedCallThreads::Ticket;

struct Pending {
    Ticket ticket = 0;
    std::function<void()> run;
};

struct Calls {
    std::mutex lock;
    std::deque<Pending> waiting;
    Ticket lastTicket = 0;
    int running = 0;
    int most = TimeBoxedCallThreads::kMostRunning;
};

Calls &calls()
{
    static Calls *shared = new Calls; // call threads may outlive statics
    return *shared;
}

thread_local bool t_onCallThread = false;

/// The next waiting call, counted as running; absent when none may start now.
std::optional<Pending> takeNextLocked(Calls &state)
{
    if (state.waiting.empty() || state.running >= state.most)
        return std::nullopt;
    Pending next = std::move(state.waiting.front());
    state.waiting.pop_front();
    // Counted here, under the caller's lock and before the call runs, so that a concurrent start()
    // cannot exceed the limit.
    ++state.running;
    return next;
}

void runOnThread(Pending first, QoS qos)
{
    Dispatch::outside(
        [pending = std::move(first)]() mutable {
            t_onCallThread = true;
            for (;;) {
                pending.run();
                // Releases what the finished call captured before its place is given up, and while
                // the lock is free.
                pending = {};
                Calls &state = calls();
                std::optional<Pending> next;
                {
                    std::lock_guard lock(state.lock);
                    // The place is given up and refilled under one lock: with a limit of 2, the
                    // count goes from 2 to 1 and back to 2 before a new start() can look.
                    --state.running;
                    next = takeNextLocked(state);
                }
                if (!next)
                    break;
                pending = std::move(*next);
            }
            t_onCallThread = false;
        },
        qos);
}

} // namespace

Ticket TimeBoxedCallThreads::start(std::function<void()> run, QoS qos)
{
    Calls &state = calls();
    Pending pending;
    {
        std::lock_guard lock(state.lock);
        pending = {++state.lastTicket, std::move(run)};
        if (state.running >= state.most || !state.waiting.empty()) {
            // A queued call runs on whichever thread takes it, at the QoS that thread was started
            // with.
            state.waiting.push_back(std::move(pending));
            return state.lastTicket;
        }
        ++state.running;
    }
    const Ticket ticket = pending.ticket;
    runOnThread(std::move(pending), qos);
    return ticket;
}

// True only while the call is still queued, which means it will not run. TimeBoxedCall::wait()
// relies on this to clear the path itself; a call already taken clears its own.
bool TimeBoxedCallThreads::withdraw(Ticket ticket)
{
    Calls &state = calls();
    std::lock_guard lock(state.lock);
    const auto it = std::find_if(state.waiting.begin(), state.waiting.end(),
                                 [ticket](const Pending &pending) { return pending.ticket == ticket; });
    if (it == state.waiting.end())
        return false;
    state.waiting.erase(it);
    return true;
}

bool TimeBoxedCallThreads::onCallThread()
{
    return t_onCallThread;
}

int TimeBoxedCallThreads::running()
{
    Calls &state = calls();
    std::lock_guard lock(state.lock);
    return state.running;
}

int TimeBoxedCallThreads::waiting()
{
    Calls &state = calls();
    std::lock_guard lock(state.lock);
    return int(state.waiting.size());
}

int TimeBoxedCallThreads::mostRunning()
{
    Calls &state = calls();
    std::lock_guard lock(state.lock);
    return state.most;
}

void TimeBoxedCallThreads::setMostRunningForTests(int most)
{
    Calls &state = calls();
    std::vector<Pending> starting;
    {
        std::lock_guard lock(state.lock);
        state.most = most > 0 ? most : kMostRunning;
        // Raising the limit from 2 to 5 with four calls waiting takes three of them. Lowering it
        // stops nothing: threads above the new limit finish their current call and end.
        while (std::optional<Pending> next = takeNextLocked(state))
            starting.push_back(std::move(*next));
    }
    for (Pending &pending : starting)
        runOnThread(std::move(pending), QoS::Utility);
}

} // namespace larkspire
