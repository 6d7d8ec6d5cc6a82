/*
 * Turns the number of retries a share has had into its next wait, and picks the shortest wait
 * among several shares for a single timer.
 */
#include "Managers/LoginMountRules.h"

namespace larkspire::LoginMountRules {

std::optional<double> delayAfter(int retries)
{
    if (retries >= maxRetries)
        return std::nullopt;
    // Counts 0 to 3 read the list, giving 15 up to 120; count 4 falls through to lastRetryDelay.
    if (retries + 1 < maxRetries)
        return retryDelays.value(retries, lastRetryDelay);
    return lastRetryDelay;
}

std::optional<double> nextTimerDelay(const QSet<QUuid> &pendingIDs, const QSet<QUuid> &mountingIDs,
                                     const QHash<QUuid, int> &retries)
{
    std::optional<double> shortest;
    for (const QUuid &id : pendingIDs) {
        if (mountingIDs.contains(id))
            continue;
        const std::optional<double> delay = delayAfter(retries.value(id, 0));
        if (delay && (!shortest || *delay < *shortest))
            shortest = delay;
    }
    return shortest;
}

} // namespace larkspire::LoginMountRules
