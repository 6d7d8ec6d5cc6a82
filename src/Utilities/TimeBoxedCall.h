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

/// One call that may hang (statfs or a file check on a mount point), run on the
/// global pool so that its caller can stop waiting for it. The call itself is
/// never cancelled; it holds its path in the registry until it returns, and a
/// second call for that path is refused meanwhile. A call its caller gave up
/// on stops counting against the pool, and one given up before it started
/// never runs.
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
        Dispatch::global(
            [call, path, &registry, work = std::move(work)] {
                {
                    std::lock_guard lock(call->m_lock);
                    if (call->m_abandoned) {
                        registry.remove(path);
                        return;
                    }
                    call->m_lease = Dispatch::currentLease();
                    call->m_startedAt = std::chrono::steady_clock::now();
                }
                call->m_done.notify_all();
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

    /// The work's result when it returned before `deadline`, else absent (and
    /// the call is given up).
    std::optional<T> wait(const QDeadlineTimer &deadline)
    {
        const Dispatch::BlockingWait waiting;
        std::unique_lock lock(m_lock);
        m_done.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [this] { return m_value.has_value(); });
        return resultOrAbandon(lock);
    }

    /// The work's result when it returned within `timeout` seconds of its own
    /// start (time spent queued for a slot does not count), else absent (and
    /// the call is given up).
    std::optional<T> waitFor(double timeout)
    {
        const Dispatch::BlockingWait waiting;
        std::unique_lock lock(m_lock);
        m_done.wait(lock, [this] { return m_value.has_value() || m_startedAt.has_value(); });
        const auto limit = std::chrono::milliseconds(timeout > 0 ? qint64(timeout * 1000.0 + 0.5) : 0);
        m_done.wait_until(lock, *m_startedAt + limit, [this] { return m_value.has_value(); });
        return resultOrAbandon(lock);
    }

    /// Runs `work` and waits at most `timeout` seconds from its start; absent
    /// when refused or late.
    static std::optional<T> run(const QString &path, InFlightPaths &registry, double timeout, std::function<T()> work)
    {
        const auto call = start(path, registry, std::move(work));
        if (!call)
            return std::nullopt;
        return call->waitFor(timeout);
    }

    static QDeadlineTimer deadlineAfter(double seconds)
    {
        const auto ms = seconds > 0 ? qint64(seconds * 1000.0 + 0.5) : 0;
        return QDeadlineTimer(ms, Qt::PreciseTimer);
    }

private:
    TimeBoxedCall() = default;

    std::optional<T> resultOrAbandon(std::unique_lock<std::mutex> &lock)
    {
        if (m_value)
            return m_value;
        m_abandoned = true;
        const std::shared_ptr<Dispatch::Lease> lease = m_lease;
        lock.unlock();
        if (lease)
            lease->abandon();
        return std::nullopt;
    }

    std::mutex m_lock;
    std::condition_variable m_done;
    std::optional<T> m_value;
    std::optional<std::chrono::steady_clock::time_point> m_startedAt;
    std::shared_ptr<Dispatch::Lease> m_lease;
    bool m_abandoned = false;
};

} // namespace larkspire
