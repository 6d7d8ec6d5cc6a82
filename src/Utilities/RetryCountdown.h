#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <optional>

namespace larkspire {

/// Time left until the next reconnection attempt, in whole seconds up to 59
/// and in whole minutes beyond, both rounded up so that the countdown never
/// shows 0 while an attempt is still ahead.
struct RetryCountdown {
    enum class Unit { seconds, minutes };

    Unit unit = Unit::seconds;
    qint64 value = 0;

    static RetryCountdown seconds(qint64 count) { return {Unit::seconds, count}; }
    static RetryCountdown minutes(qint64 count) { return {Unit::minutes, count}; }

    /// Nothing when there is no next attempt (or no valid date) or it is due
    /// now or past; otherwise 0.2 s → 1 second, 45.3 s → 46 seconds,
    /// 59.4 s → 1 minute, 61 s → 2 minutes.
    static std::optional<RetryCountdown> remaining(const std::optional<QDateTime> &next, const QDateTime &now);

    friend bool operator==(const RetryCountdown &, const RetryCountdown &) = default;
};

} // namespace larkspire
