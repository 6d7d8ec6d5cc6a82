/*
 * Reduces the current usage of volumes or shares to the warnings not given before. Each
 * newWarnings first has forget drop the marks of items that are gone or have fallen far enough,
 * then marks and returns the nearly full items that remain unmarked. Since forget discards every
 * key outside the list it is given, volumes and shares need a tracker each.
 */
#include "Managers/LowSpaceAlertTracker.h"

#include "Utilities/ByteCountFormatter.h"
#include "Utilities/UUIDText.h"

#include <algorithm>

namespace larkspire {

namespace {
// Needs a total above zero, which both callers check first. The result stays within 0 and 1: a
// total of 100 with 120 free gives -20 used, which is raised to 0.
double usedFraction(const ShareUsage &usage)
{
    const qint64 used = std::max<qint64>(usage.totalBytes - usage.freeBytes, 0);
    return std::min(double(used) / double(usage.totalBytes), 1.0);
}
} // namespace

void LowSpaceAlertTracker::forget(const QSet<QString> &keeping, const QList<std::pair<QString, double>> &usage,
                                  std::optional<double> threshold)
{
    announced.intersect(keeping);
    // With no threshold the marks of items still present are kept, so setting one again does not
    // by itself repeat their warnings.
    if (!threshold)
        return;
    // The tiny slack keeps 0.85 against 0.90 re-arming despite binary fractions.
    const double reArmAt = *threshold - LowSpaceRules::reArmMargin + 0.000000001;
    // An item between the re-arm level and the threshold keeps its mark, so usage hovering around
    // the threshold does not warn repeatedly.
    for (const auto &[key, used] : usage) {
        if (used <= reArmAt)
            announced.remove(key);
    }
}

QList<std::pair<Volume, LowSpaceRules::Warning>> LowSpaceAlertTracker::newWarnings(const QList<PhysicalDisk> &disks,
                                                                                   std::optional<double> threshold)
{
    QSet<QString> keys;
    QList<std::pair<QString, double>> usage;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (!volume.isMounted)
                continue;
            // Added even when usage is unknown, so a missing reading does not erase the mark of a
            // mounted volume.
            keys.insert(volume.id);
            if (volume.usagePercentage)
                usage.append({volume.id, *volume.usagePercentage});
        }
    }
    forget(keys, usage, threshold);

    QList<std::pair<Volume, LowSpaceRules::Warning>> result;
    for (const auto &entry : LowSpaceRules::warnings(disks, threshold)) {
        if (!announced.contains(entry.first.id)) {
            announced.insert(entry.first.id);
            result.append(entry);
        }
    }
    return result;
}

QList<std::pair<QUuid, LowSpaceRules::Warning>>
LowSpaceAlertTracker::newWarnings(const QHash<QUuid, ShareUsage> &shareUsage, const QSet<QUuid> &mountedShareIDs,
                                  std::optional<double> threshold)
{
    QSet<QString> keys;
    for (const QUuid &id : mountedShareIDs)
        keys.insert(UUIDText::upper(id));
    QList<std::pair<QString, double>> usage;
    for (auto it = shareUsage.cbegin(); it != shareUsage.cend(); ++it) {
        if (it->totalBytes > 0)
            usage.append({UUIDText::upper(it.key()), usedFraction(*it)});
    }
    forget(keys, usage, threshold);

    QList<std::pair<QString, QUuid>> mounted;
    for (auto it = shareUsage.cbegin(); it != shareUsage.cend(); ++it) {
        if (mountedShareIDs.contains(it.key()))
            mounted.append({UUIDText::upper(it.key()), it.key()});
    }
    // QHash iterates in no defined order; sorting makes the order of the warnings repeatable.
    std::sort(mounted.begin(), mounted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    QList<std::pair<QUuid, LowSpaceRules::Warning>> result;
    // Checked only after forget, so unmounted shares lose their marks even while there is no
    // threshold.
    if (!threshold)
        return result;
    for (const auto &[key, id] : mounted) {
        const ShareUsage &figures = shareUsage[id];
        if (figures.totalBytes < 1)
            continue;
        const double fraction = usedFraction(figures);
        if (fraction < *threshold - LowSpaceRules::tolerance)
            continue;
        if (announced.contains(key))
            continue;
        announced.insert(key);
        result.append({id, LowSpaceRules::Warning{LowSpaceRules::percentUsed(fraction),
                                                  ByteCountFormatter::string(figures.freeBytes)}});
    }
    return result;
}

} // namespace larkspire
