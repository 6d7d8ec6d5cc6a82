#include "Managers/IdleUnmountTracker.h"

#include <QSet>

namespace larkspire {

QStringList IdleUnmountTracker::evaluate(const QList<Candidate> &candidates, const QHash<QString, Activity> &activity,
                                         const QDateTime &now, double maxGap, double tolerance)
{
    const bool slept = m_lastCheck && double(m_lastCheck->msecsTo(now)) / 1000.0 > maxGap;
    m_lastCheck = now;

    QStringList due;
    QSet<QString> seen;
    for (const Candidate &candidate : candidates) {
        seen.insert(candidate.volumeID);
        const auto found = activity.constFind(candidate.diskID);
        const std::optional<Activity> current =
            found == activity.constEnd() ? std::nullopt : std::optional<Activity>(*found);
        auto state = m_states.find(candidate.volumeID);
        // Counters are compared for equality only: any change, a decrease
        // included (a disk that reset them), counts as activity.
        const bool unchanged = state != m_states.end() && state->diskID == candidate.diskID && !slept && current
            && state->activity && *state->activity == *current;
        if (unchanged) {
            // The check at the limit counts even when its timer fired a little early.
            if (double(state->lastActive.msecsTo(now)) / 1000.0 + tolerance >= candidate.limit) {
                due.append(candidate.volumeID);
                state->lastActive = now;
            }
            continue;
        }
        m_states.insert(candidate.volumeID, State{candidate.diskID, current, now});
    }
    m_states.removeIf([&seen](const QHash<QString, State>::iterator &it) { return !seen.contains(it.key()); });
    return due;
}

} // namespace larkspire
