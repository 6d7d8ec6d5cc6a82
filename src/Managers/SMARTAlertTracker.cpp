/*
 * Finds disks whose SMART status has newly turned to failing by keeping the announced IDs from
 * call to call. A disk ID listed twice is returned once.
 */
#include "Managers/SMARTAlertTracker.h"

namespace larkspire {

QList<PhysicalDisk> SMARTAlertTracker::newlyFailing(const QList<PhysicalDisk> &disks)
{
    QSet<QString> failing;
    for (const PhysicalDisk &disk : disks) {
        if (disk.smartStatus == SMARTStatus::failing)
            failing.insert(disk.id);
    }
    // This must precede the second loop: a disk that recovered leaves the set, so its next failure
    // is announced again.
    announced.intersect(failing);
    QList<PhysicalDisk> result;
    for (const PhysicalDisk &disk : disks) {
        if (disk.smartStatus != SMARTStatus::failing || announced.contains(disk.id))
            continue;
        announced.insert(disk.id);
        result.append(disk);
    }
    return result;
}

} // namespace larkspire
