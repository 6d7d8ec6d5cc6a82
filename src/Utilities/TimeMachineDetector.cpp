#include "Utilities/TimeMachineDetector.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/PropertyList.h"
#include "Utilities/Shell.h"
#include "Utilities/TimeBoxedCall.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <optional>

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
    // Every check starts at once, outside the pool's slots: a hung volume
    // costs one thread, never another volume its answer. A late answer counts
    // as unmarked.
    const QHash<QString, bool> answers = TimeBoxedCall<bool>::runEach(candidates, markerChecks(), timeout, check);
    QSet<QString> found;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        if (it.value())
            found.insert(it.key());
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
