/*
 * Judges a mount by its probe: an answer means it is alive, a timeout means it is stale, and a
 * failure counts as stale only if its error number is in the fixed set.
 */
#include "Managers/StaleMountRules.h"

namespace larkspire {

const QSet<qint32> &StaleMountRules::staleErrnos()
{
    static const QSet<qint32> errnos{70, 57, 5};
    return errnos;
}

bool StaleMountRules::isStale(const FileSystemUsage::ProbeOutcome &outcome)
{
    switch (outcome.kind) {
    case FileSystemUsage::ProbeOutcome::Kind::responding:
        return false;
    case FileSystemUsage::ProbeOutcome::Kind::timedOut:
        return true;
    case FileSystemUsage::ProbeOutcome::Kind::failed:
        break;
    }
    return staleErrnos().contains(outcome.error);
}

} // namespace larkspire
