/*
 * Splits the saved shares by whether their ID is among the mounted ones, in a single pass that
 * keeps the saved order within both lists.
 */
#include "Managers/SavedShareBulkRules.h"

namespace larkspire::SavedShareBulkRules {

Candidates candidates(const QList<NetworkShare> &shares, const QSet<QUuid> &mountedIDs)
{
    Candidates result;
    for (const NetworkShare &share : shares) {
        if (mountedIDs.contains(share.id))
            result.toUnmount.append(share);
        else
            result.toMount.append(share);
    }
    return result;
}

} // namespace larkspire::SavedShareBulkRules
