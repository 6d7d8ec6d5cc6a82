#include "Utilities/TimeMachineDetector.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/PropertyList.h"
#include "Utilities/Shell.h"
#include "Utilities/TimeBoxedCall.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace larkspire {
namespace {

constexpr double kTmutilTimeout = 3;
constexpr double kMarkerTimeout = 1;

/// The last tmutil answer and the candidate set it was asked for. The lock is
/// held across the tmutil run so that concurrent callers wait for one run.
struct DestinationCache {
    std::mutex lock;
    std::optional<QSet<QString>> key;
    QSet<QString> value;
};

DestinationCache &destinationCache()
{
    static DestinationCache *cache = new DestinationCache;
    return *cache;
}

// Kept for the life of the process, like the statfs books: a volume whose
// marker check hangs is never checked by more than one thread.
InFlightPaths &markerChecks()
{
    static InFlightPaths *registry = new InFlightPaths;
    return *registry;
}

QString tmutilPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->tmutil();
    return QStringLiteral("/usr/bin/tmutil");
}

QString resolvedPath(const QString &macPath)
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->resolve(macPath);
    return macPath;
}

} // namespace

const QStringList &TimeMachineDetector::rootMarkers()
{
    static const QStringList markers = {QStringLiteral("Backups.backupdb"),
                                        QStringLiteral(".com.apple.timemachine.supported")};
    return markers;
}

QStringList TimeMachineDetector::candidateMountPoints(const QList<MountEntry> &entries)
{
    QStringList candidates;
    for (const MountEntry &e : entries)
        if (e.mountPoint.startsWith(QLatin1String("/Volumes/")))
            candidates.append(e.mountPoint);
    return candidates;
}

QSet<QString> TimeMachineDetector::destinationMountPoints(const QByteArray &destinationInfo)
{
    QSet<QString> points;
    const std::optional<QVariant> root = PropertyList::parseCommandOutput(destinationInfo);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return points;
    const std::optional<QVariantList> destinations = PlistRead::array(root->toMap(), QStringLiteral("Destinations"));
    if (!destinations)
        return points;
    for (const QVariant &item : *destinations) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const std::optional<QString> mountPoint = PlistRead::string(item.toMap(), QStringLiteral("MountPoint"));
        if (mountPoint && !mountPoint->isEmpty())
            points.insert(*mountPoint);
    }
    return points;
}

bool TimeMachineDetector::hasRootMarker(const QString &mountPoint)
{
    const QDir root(resolvedPath(mountPoint));
    for (const QString &marker : rootMarkers())
        if (QFileInfo::exists(root.filePath(marker)))
            return true;
    return false;
}

QSet<QString> TimeMachineDetector::markedMountPoints(const QStringList &candidates, double timeout, Check check)
{
    if (!check)
        check = &hasRootMarker;
    const QDeadlineTimer deadline = TimeBoxedCall<bool>::deadlineAfter(timeout);
    // A few checks at a time, each on a thread of its own outside the pool's
    // slots: hundreds of volumes never start hundreds of threads. A check that
    // has not answered after a tenth of the time is set aside, still awaited
    // until the deadline, and no longer holds its place among the few: a hung
    // volume costs one thread, never another volume its answer. Candidates
    // not started by the deadline are left out, as a late answer would be.
    const qsizetype window = std::max(2, Dispatch::globalLimit() / 2);
    const double setAsideAfter = timeout / 10;
    struct Running {
        QString candidate;
        std::shared_ptr<TimeBoxedCall<bool>> call;
        QDeadlineTimer setAsideAt;
    };
    std::deque<Running> running;
    std::vector<Running> setAside;
    QSet<QString> found;
    const auto answered = [&](const Running &check, const QDeadlineTimer &until) {
        const std::optional<bool> marked = check.call->wait(until);
        if (marked.value_or(false))
            found.insert(check.candidate);
        return marked.has_value();
    };
    for (const QString &candidate : candidates) {
        if (deadline.hasExpired())
            break;
        while (qsizetype(running.size()) >= window) {
            Running oldest = std::move(running.front());
            running.pop_front();
            if (!answered(oldest, std::min(oldest.setAsideAt, deadline)))
                setAside.push_back(std::move(oldest));
        }
        auto call = TimeBoxedCall<bool>::start(candidate, markerChecks(), [check, candidate] { return check(candidate); });
        if (call)
            running.push_back({candidate, std::move(call), TimeBoxedCall<bool>::deadlineAfter(setAsideAfter)});
    }
    for (const Running &check : running)
        answered(check, deadline);
    for (const Running &check : setAside)
        answered(check, deadline);
    return found;
}

QSet<QString> TimeMachineDetector::mountPoints(const QList<MountEntry> &entries)
{
    const QStringList candidates = candidateMountPoints(entries);
    if (candidates.isEmpty())
        return {};
    const QSet<QString> candidateSet(candidates.cbegin(), candidates.cend());

    QSet<QString> destinations;
    {
        DestinationCache &cache = destinationCache();
        std::lock_guard lock(cache.lock);
        if (!cache.key || *cache.key != candidateSet) {
            // Whatever the outcome, the answer stands for this set of volumes:
            // a failed run is not repeated until the set changes.
            const ProcessResult result = runProcess(
                tmutilPath(), {QStringLiteral("destinationinfo"), QStringLiteral("-X")}, std::nullopt, kTmutilTimeout);
            cache.value = destinationMountPoints(result.outputBytes());
            cache.key = candidateSet;
        }
        destinations = cache.value;
    }

    QSet<QString> result = markedMountPoints(candidates, kMarkerTimeout);
    for (const QString &candidate : candidates)
        if (destinations.contains(candidate))
            result.insert(candidate);
    return result;
}

void TimeMachineDetector::resetDestinationCache()
{
    DestinationCache &cache = destinationCache();
    std::lock_guard lock(cache.lock);
    cache.key.reset();
    cache.value.clear();
}

} // namespace larkspire
