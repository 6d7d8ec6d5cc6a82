#pragma once

namespace larkspire {

/// The scheduler's counterpart of a background quality of service: background
/// threads run at a lower priority than the main thread, so that the interface
/// gets a core first when the machine is busy. On Linux the nice value belongs
/// to the thread, and a process started from it inherits it.
namespace BackgroundPriority {

/// The nice value of background threads (the main thread keeps 0).
constexpr int niceValue = 10;

/// Lowers the calling thread to `niceValue`; an unprivileged thread cannot
/// raise it again.
void lowerCurrentThread();

/// The calling thread's nice value.
int currentThreadNice();

} // namespace BackgroundPriority
} // namespace larkspire
