#pragma once

#include "Utilities/Dispatch.h"
#include "Utilities/InFlightPaths.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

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

    /// Runs `work` once for each of `paths`, all within `timeout` seconds of
    /// this call, and returns the values that came by then (a path refused by
    /// the registry, still unanswered, or not started by then has none). A few
    /// calls run at a time (half the pool's slots, at least 2), so hundreds of
    /// paths never start hundreds of threads; a call unanswered after a tenth
    /// of the time is set aside, still awaited until the deadline, and gives
    /// its place to the next path: a hung path costs one thread, never another
    /// path its answer. Blocks its caller meanwhile (a pool task gives its slot
    /// back while it waits).
    static QHash<QString, T> runEach(const QStringList &paths, InFlightPaths &registry, double timeout,
                                     const std::function<T(const QString &path)> &work, QoS qos = QoS::Utility)
    {
        const QDeadlineTimer deadline = deadlineAfter(timeout);
        const qsizetype window = std::max(2, Dispatch::globalLimit() / 2);
        const double setAsideAfter = timeout / 10;
        struct Running {
            QString path;
            std::shared_ptr<TimeBoxedCall> call;
            QDeadlineTimer setAsideAt;
        };
        std::deque<Running> running;
        std::vector<Running> setAside;
        QHash<QString, T> answers;
        const auto answered = [&](const Running &r, const QDeadlineTimer &until) {
            std::optional<T> value = r.call->wait(until);
            if (!value)
                return false;
            answers.insert(r.path, std::move(*value));
            return true;
        };
        for (const QString &path : paths) {
            if (deadline.hasExpired())
                break;
            while (qsizetype(running.size()) >= window) {
                Running oldest = std::move(running.front());
                running.pop_front();
                if (!answered(oldest, std::min(oldest.setAsideAt, deadline)))
                    setAside.push_back(std::move(oldest));
            }
            auto call = start(path, registry, [work, path] { return work(path); }, qos);
            if (call)
                running.push_back({path, std::move(call), deadlineAfter(setAsideAfter)});
        }
        for (const Running &r : running)
            answered(r, deadline);
        for (const Running &r : setAside)
            answered(r, deadline);
        return answers;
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
