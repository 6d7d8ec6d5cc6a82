#pragma once

#include "Utilities/Dispatch.h"
#include "Utilities/InFlightPaths.h"

#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

/// One call that may hang (statfs, a file check or a folder listing on a mount
/// point), run `outside` the pool's slots so that it starts at once and its
/// caller can stop waiting for it. The call itself is never cancelled; it
/// holds its path in the registry until it returns, and a second call for that
/// path is refused meanwhile, so a hung mount point ties up one thread at
/// most and never a slot.
template <typename T>
class TimeBoxedCall {
public:
    /// Starts `work` unless a call for `path` is still in flight in `registry`
    /// (null then, and no work is started). The registry must outlive the work.
    static std::shared_ptr<TimeBoxedCall> start(const QString &path, InFlightPaths &registry,
                                                std::function<T()> work, QoS qos = QoS::Utility)
    {
        if (!registry.insert(path))
            return nullptr;
        auto call = std::shared_ptr<TimeBoxedCall>(new TimeBoxedCall);
        // The work keeps the call alive after the caller has given up on it.
        Dispatch::outside(
            [call, path, &registry, work = std::move(work)] {
                T value = work();
                // Out of the registry before the caller wakes, so that its next
                // call for the path is not refused.
                registry.remove(path);
                {
                    std::lock_guard lock(call->m_lock);
                    call->m_value = std::move(value);
                }
                call->m_done.notify_all();
            },
            qos);
        return call;
    }

    /// The work's result when it returned before `deadline`, else absent. A
    /// pool task waiting here gives its slot back meanwhile.
    std::optional<T> wait(const QDeadlineTimer &deadline)
    {
        const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
        std::unique_lock lock(m_lock);
        m_done.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [this] { return m_value.has_value(); });
        return m_value;
    }

    /// The work's result when it returned within `timeout` seconds of the
    /// call's start, else absent.
    std::optional<T> waitFor(double timeout) { return wait(deadlineAfter(timeout, m_startedAt)); }

    /// Runs `work` and waits at most `timeout` seconds from the call; absent
    /// when refused or late.
    static std::optional<T> run(const QString &path, InFlightPaths &registry, double timeout, std::function<T()> work)
    {
        const auto call = start(path, registry, std::move(work));
        if (!call)
            return std::nullopt;
        return call->waitFor(timeout);
    }

    static QDeadlineTimer deadlineAfter(double seconds,
                                        std::chrono::steady_clock::time_point from = std::chrono::steady_clock::now())
    {
        const auto ms = std::chrono::milliseconds(seconds > 0 ? qint64(seconds * 1000.0 + 0.5) : 0);
        return QDeadlineTimer(from + ms, Qt::PreciseTimer);
    }

private:
    TimeBoxedCall() = default;

    std::mutex m_lock;
    std::condition_variable m_done;
    std::optional<T> m_value;
    const std::chrono::steady_clock::time_point m_startedAt = std::chrono::steady_clock::now();
};

} // namespace larkspire
