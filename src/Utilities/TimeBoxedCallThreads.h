#pragma once

#include "Utilities/Dispatch.h"

#include <cstdint>
#include <functional>

namespace larkspire {

/// The threads that time-boxed calls (`TimeBoxedCall`) run on. A call starts
/// at once, on a thread that holds no pool slot (`Dispatch::outside`), while
/// fewer than `mostRunning()` calls run in the process, hung ones included;
/// past that it waits for a running one to return, in the order the calls
/// came, and is dropped when its caller has given up by then. A thread whose
/// call returned takes the next waiting call itself.
///
/// The bound is not the pool's slots: a caller waits for all its calls
/// against one limit, so a call that started late could miss it although it
/// would have answered in time. It is as many calls as a refresh of the
/// largest machines reads at once (a read per volume). The threads number
/// the calls running at the same moment, not the paths: an idle pool thread
/// is used before a new one is made, and those beyond the pool's slots end a
/// few seconds after they go idle.
namespace TimeBoxedCallThreads {

/// Calls that may run at once in the process.
constexpr int kMostRunning = 256;

/// Which call `start` took, for `withdraw`.
using Ticket = std::uint64_t;

/// Runs `run` on a thread outside the pool's slots now or, past the most
/// calls, once a running call returns.
Ticket start(std::function<void()> run, QoS qos = QoS::Utility);
/// Takes back a call still waiting for a thread (its caller gave up): true
/// when it was waiting, and then it never runs; false when it has started.
bool withdraw(Ticket ticket);

/// True on a thread while it runs a call.
bool onCallThread();

/// Calls running now, and calls waiting for one of them to return.
int running();
int waiting();

int mostRunning();
/// Sets the most calls running at once (tests only); 0 restores `kMostRunning`.
void setMostRunningForTests(int most);

} // namespace TimeBoxedCallThreads

} // namespace larkspire
