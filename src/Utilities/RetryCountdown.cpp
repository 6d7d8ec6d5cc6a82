/*
 * Turns the time until the next attempt into whole seconds or minutes. Seconds are rounded up
 * before the unit is chosen: 60.2 s becomes 61 s, then 2 minutes.
 */
#include "Utilities/RetryCountdown.h"

#include <cmath>

namespace larkspire {

std::optional<RetryCountdown> RetryCountdown::remaining(const std::optional<QDateTime> &next, const QDateTime &now)
{
    if (!next || !next->isValid() || !now.isValid())
        return std::nullopt;
    const double left = double(now.msecsTo(*next)) / 1000.0;
    if (left <= 0)
        return std::nullopt;
    const double wholeSeconds = std::ceil(left);
    if (wholeSeconds <= 59)
        return seconds(qint64(wholeSeconds));
    return minutes(qint64(std::ceil(wholeSeconds / 60.0)));
}

} // namespace larkspire
