/*
 * Picks the shares in one pass over the saved list, so a mounted id that matches no saved share
 * has no effect on the result.
 */
#include "Managers/NetworkShareSleepRules.h"

namespace larkspire::NetworkShareSleepRules {

QList<NetworkShare> candidates(bool isEnabled, const QList<NetworkShare> &shares, const QSet<QUuid> &mountedIDs)
{
    QList<NetworkShare> result;
    if (!isEnabled)
        return result;
    for (const NetworkShare &share : shares) {
        if (mountedIDs.contains(share.id) && !share.keepMounted)
            result.append(share);
    }
    return result;
}

} // namespace larkspire::NetworkShareSleepRules
