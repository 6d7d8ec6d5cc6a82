#pragma once

#include <functional>
#include <memory>

namespace larkspire {

/// Delayed work on the main thread: the one seam through which the disk
/// inventory's debounce, retry and re-read timers are armed, so that tests can
/// step time by hand instead of waiting for it.
class MainScheduler {
public:
    /// One armed piece of delayed work.
    class Timer {
    public:
        virtual ~Timer() = default;
        /// Stops the timer; its work will not run. Harmless after it ran.
        virtual void invalidate() = 0;
        /// Armed and not yet fired or invalidated.
        virtual bool isValid() const = 0;
    };

    virtual ~MainScheduler() = default;

    /// Runs `fn` once on the main thread after `milliseconds`. Call on the main thread.
    virtual std::shared_ptr<Timer> schedule(int milliseconds, std::function<void()> fn) = 0;

    /// Main-run-loop timers.
    static MainScheduler &system();
};

} // namespace larkspire
