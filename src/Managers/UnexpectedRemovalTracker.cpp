/*
 * Compares the volumes remembered from the previous call with a fresh disk list and reports those
 * that vanished without an explanation. Each call replaces the remembered set, so a vanished
 * volume is either reported, dropped as explained or carried over to the next call. Mount paths
 * are compared in normalized form, which the keys of the announced unmounts must share.
 */
#include "Managers/UnexpectedRemovalTracker.h"

#include <algorithm>

namespace larkspire {

QString UnexpectedRemovalTracker::normalized(const QString &path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

void UnexpectedRemovalTracker::forgetWatchedAndRequests()
{
    watched.clear();
    requestedUnmounts.clear();
}

QList<UnexpectedRemovalTracker::Removal>
UnexpectedRemovalTracker::removals(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                                   const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs,
                                   const std::optional<QSet<QString>> &mountedPaths, const QDateTime &now)
{
    // Expired requests go first so they can't excuse a later removal: one 10,000 ms old still
    // counts, one 10,001 ms old is erased.
    for (auto it = requestedUnmounts.begin(); it != requestedUnmounts.end();) {
        // A date later than now (clock set back) is kept.
        if (it.value().msecsTo(now) > requestWindowSeconds * 1000)
            it = requestedUnmounts.erase(it);
        else
            ++it;
    }
    const bool suppressed = isAsleep || (quietUntil && now < *quietUntil);

    std::optional<QSet<QString>> mounted;
    if (mountedPaths) {
        mounted.emplace();
        for (const QString &path : *mountedPaths)
            mounted->insert(normalized(path));
    }

    QHash<QString, Watched> newWatched;
    QSet<QString> listed;
    for (const PhysicalDisk &disk : disks) {
        const bool watchable = disk.type == PhysicalDiskType::physical && !unverifiedDiskIDs.contains(disk.id);
        for (const Volume &volume : disk.eachVolume()) {
            // Recorded before the filter, so a volume that is merely unmounted but still listed is
            // not taken for a removal.
            listed.insert(volume.id);
            if (watchable && volume.isMounted && volume.mountPoint && volume.category == DriveCategory::user
                && !volume.isTimeMachine)
                newWatched.insert(volume.id, Watched{volume.id, volume.name, normalized(*volume.mountPoint), disk.id});
        }
    }

    QList<Removal> found;
    for (auto it = watched.cbegin(); it != watched.cend(); ++it) {
        const QString &id = it.key();
        const Watched &w = it.value();
        // A volume skipped here is not carried over, so its disappearance is not reported once the
        // quiet time ends.
        if (newWatched.contains(id) || listed.contains(id) || suppressed || ejectingDiskIDs.contains(w.diskID)
            || busyVolumeIDs.contains(id) || requestedUnmounts.contains(w.mountPoint))
            continue;
        // A path still in the mount table keeps its old entry, to be judged again at the next
        // call.
        if (!mounted || mounted->contains(w.mountPoint)) {
            newWatched.insert(id, w);
            continue;
        }
        found.append(Removal{id, w.name, w.mountPoint});
    }
    watched = newWatched;
    std::stable_sort(found.begin(), found.end(), [](const Removal &a, const Removal &b) { return a.name < b.name; });
    return found;
}

} // namespace larkspire
