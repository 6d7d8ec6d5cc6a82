/*
 * Walks each disk's volumes and adds the share counts as given; with no disks, 2 saved and 1
 * manual share give 3.
 */
#include "App/MountedCount.h"

namespace larkspire::MountedCount {

int total(const QList<PhysicalDisk> &disks, int networkMountedCount, int manualCount)
{
    int count = 0;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (volume.isMounted && volume.category == DriveCategory::user && !volume.isProtected)
                ++count;
        }
    }
    return count + networkMountedCount + manualCount;
}

} // namespace larkspire::MountedCount
