/*
 * Decides which failure in a run is worth announcing, with a count and an announced mark per key.
 */
#include "Managers/BackgroundEventThrottle.h"

namespace larkspire {

bool BackgroundEventThrottle::recordFailure(const QString &key)
{
    if (announcedFailures.contains(key))
        return false;
    const int count = failureCounts.value(key, 0) + 1;
    failureCounts.insert(key, count);
    // With a threshold of 2, the first failure gives 1 and stays silent, the second is announced,
    // and later ones return early above.
    if (count < failuresBeforeNotice)
        return false;
    announcedFailures.insert(key);
    return true;
}

bool BackgroundEventThrottle::recordSuccess(const QString &key)
{
    failureCounts.remove(key);
    return announcedFailures.remove(key);
}

void BackgroundEventThrottle::forget(const QString &key)
{
    failureCounts.remove(key);
    announcedFailures.remove(key);
}

void BackgroundEventThrottle::reset()
{
    failureCounts.clear();
    announcedFailures.clear();
}

} // namespace larkspire
