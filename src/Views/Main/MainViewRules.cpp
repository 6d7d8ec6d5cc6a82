/*
 * Reduces the published disk list to what the popover shows, in functions that keep no state. The
 * grouped disks that groups returns are what pinnedVolumes and content take, so a disk dropped
 * there can neither supply a pinned volume nor keep the popover from its empty state.
 */
#include "Views/Main/MainViewRules.h"

#include <cmath>

namespace larkspire::MainViewRules {

bool holdsVolumes(const PhysicalDisk &disk)
{
    if (!disk.partitions.isEmpty())
        return true;
    for (const APFSContainer &container : disk.containers)
        if (!container.volumes.isEmpty())
            return true;
    return false;
}

DiskGroups groups(const std::optional<QList<PhysicalDisk>> &disks)
{
    DiskGroups result;
    if (!disks)
        return result;
    for (const PhysicalDisk &disk : *disks) {
        if (!holdsVolumes(disk))
            continue;
        switch (disk.type) {
        case PhysicalDiskType::internalDisk:
            result.internalDisks.append(disk);
            break;
        case PhysicalDiskType::physical:
            result.externalDisks.append(disk);
            break;
        case PhysicalDiskType::diskImage:
            result.diskImages.append(disk);
            break;
        }
    }
    return result;
}

QList<Volume> pinnedVolumes(const QStringList &pinnedIDs, const DiskGroups &groups)
{
    QList<Volume> result;
    if (pinnedIDs.isEmpty())
        return result;
    // Flattened once for all ids. The order of all() decides which volume wins if two carry the
    // same id; an id pinned twice yields its volume twice.
    QList<Volume> listed;
    for (const PhysicalDisk &disk : groups.all())
        listed.append(disk.allVolumes());
    for (const QString &pinnedID : pinnedIDs) {
        for (const Volume &volume : listed) {
            if (volume.compositeId() == pinnedID) {
                result.append(volume);
                break;
            }
        }
    }
    return result;
}

Content content(bool disksLoaded, const DiskGroups &groups, qsizetype savedShares, qsizetype manualShares)
{
    if (!disksLoaded)
        return Content::loading;
    if (!groups.isEmpty() || savedShares > 0 || manualShares > 0)
        return Content::driveList;
    return Content::empty;
}

int maximumListHeight(const std::optional<QRect> &availableGeometry)
{
    // A default or inverted rectangle counts as no screen, so the list never gets a zero or
    // negative limit.
    if (!availableGeometry || !availableGeometry->isValid())
        return fallbackMaximumListHeight;
    // Rounded down: a usable height of 1055 gives 738.5, so 738.
    return int(std::floor(availableGeometry->height() * maximumListHeightShare));
}

} // namespace larkspire::MainViewRules
