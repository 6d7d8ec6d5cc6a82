#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class MainScheduler;

/// Lets one held sleep go on exactly once: when the unmount before sleep is
/// done, or when its time runs out, whichever comes first. On time-out the
/// handler runs first, then the sleep is let go. Main thread.
class SleepAllowGate : public std::enable_shared_from_this<SleepAllowGate> {
public:
    /// The longest the unmount before sleep is waited for.
    static constexpr double maximumTimeout = 20.0;

    /// `isEnabled` false lets the sleep go at once and schedules nothing.
    /// Otherwise `onTimeout`, then `allow`, run after `timeout` seconds unless
    /// the gate was opened before; the scheduled work keeps the gate alive.
    static std::shared_ptr<SleepAllowGate> create(bool isEnabled, double timeout, MainScheduler &schedule,
                                                  std::function<void()> onTimeout, std::function<void()> allow);

    /// The time-out for a system that sleeps anyway after `holdLimit` seconds:
    /// 20 seconds, or a second before that limit when it is shorter, so the
    /// time-out handler runs before the machine sleeps.
    static double timeout(std::optional<double> holdLimit);

    /// Lets the sleep go on, the first time only.
    void allow();
    bool hasAllowed() const { return m_hasAllowed; }

private:
    SleepAllowGate(std::function<void()> onTimeout, std::function<void()> allow);

    std::function<void()> m_allowAction;
    std::function<void()> m_onTimeout;
    bool m_hasAllowed = false;
};

} // namespace larkspire
