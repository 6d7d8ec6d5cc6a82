#pragma once

#include "Utilities/Dispatch.h"
#include "Utilities/InFlightPaths.h"
#include "Utilities/TimeBoxedCallThreads.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {

/// One call that may hang (statfs, a file check or a folder listing on a mount
/// point), run outside the pool's slots (`TimeBoxedCallThreads`) so that it
/// starts at once and its caller can stop waiting for it. The call itself is
/// never cancelled; it holds its path in the registry until it returns, and a
/// second call for that path is refused meanwhile, so a hung mount point ties
/// up one thread at most and never a slot.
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
        auto call = std::shared_ptr<TimeBoxedCall>(new TimeBoxedCall(path, registry));
        // The work keeps the call alive after the caller has given up on it.
        call->m_ticket = TimeBoxedCallThreads::start(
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
    /// pool task waiting here gives its slot back meanwhile. Wait once: a call
    /// still waiting for a thread when this gives up is dropped, never run.
    std::optional<T> wait(const QDeadlineTimer &deadline)
    {
        const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
        {
            std::unique_lock lock(m_lock);
            if (m_done.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                  [this] { return m_value.has_value(); }))
                return m_value;
        }
        if (TimeBoxedCallThreads::withdraw(m_ticket))
            m_registry.remove(m_path);
        return std::nullopt;
    }

    /// The work's result when it returned within `timeout` seconds of the
    /// call's start, else absent.
    std::optional<T> waitFor(double timeout) { return wait(deadlineAfter(timeout, m_startedAt)); }

    /// Runs `work` and waits at most `timeout` seconds from the call; absent
    /// when refused or late. On the thread of another time-boxed call the work
    /// runs right there: that call's caller already bounds the wait, and a
    /// second thread would only wait on this one. A late answer is absent all
    /// the same.
    static std::optional<T> run(const QString &path, InFlightPaths &registry, double timeout, std::function<T()> work)
    {
        if (TimeBoxedCallThreads::onCallThread()) {
            if (!registry.insert(path))
                return std::nullopt;
            const QDeadlineTimer deadline = deadlineAfter(timeout);
            std::optional<T> value(std::in_place, work());
            registry.remove(path);
            if (deadline.hasExpired())
                return std::nullopt;
            return value;
        }
        const auto call = start(path, registry, std::move(work));
        if (!call)
            return std::nullopt;
        return call->waitFor(timeout);
    }

    /// Runs `work` once for each of `paths`, every call started at once, and
    /// returns the values that came within `timeout` seconds of this call (a
    /// path refused by the registry or still unanswered then has none).
    /// Whatever the order or the number of the paths, a hung one costs no
    /// other its answer. Blocks its caller meanwhile (a pool task gives its
    /// slot back while it waits).
    static QHash<QString, T> runEach(const QStringList &paths, InFlightPaths &registry, double timeout,
                                     const std::function<T(const QString &path)> &work, QoS qos = QoS::Utility)
    {
        const QDeadlineTimer deadline = deadlineAfter(timeout);
        std::vector<std::pair<QString, std::shared_ptr<TimeBoxedCall>>> calls;
        calls.reserve(size_t(paths.size()));
        for (const QString &path : paths) {
            if (auto call = start(path, registry, [work, path] { return work(path); }, qos))
                calls.emplace_back(path, std::move(call));
        }
        const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
        QHash<QString, T> answers;
        for (const auto &[path, call] : calls) {
            if (std::optional<T> value = call->wait(deadline))
                answers.insert(path, std::move(*value));
        }
        return answers;
    }

    static QDeadlineTimer deadlineAfter(double seconds,
                                        std::chrono::steady_clock::time_point from = std::chrono::steady_clock::now())
    {
        const auto ms = std::chrono::milliseconds(seconds > 0 ? qint64(seconds * 1000.0 + 0.5) : 0);
        return QDeadlineTimer(from + ms, Qt::PreciseTimer);
    }

private:
    TimeBoxedCall(const QString &path, InFlightPaths &registry) : m_path(path), m_registry(registry) {}

    const QString m_path;
    InFlightPaths &m_registry;
    TimeBoxedCallThreads::Ticket m_ticket = 0;
    std::mutex m_lock;
    std::condition_variable m_done;
    std::optional<T> m_value;
    const std::chrono::steady_clock::time_point m_startedAt = std::chrono::steady_clock::now();
};

} // namespace larkspire
