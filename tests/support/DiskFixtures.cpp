/*
 * Builds plain volume and disk values with fixed, matching figures, so tests need to name only
 * what matters to them. The unmounted volume is derived from the mounted one, and composite ids
 * share the disk UUID that the volumes carry.
 */
#include "support/DiskFixtures.h"

namespace larkspire::test {

Volume makeVolume(const QString &name, const QString &id, const QString &device)
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = device;
    v.diskUUID = kFixtureDiskUUID;
    v.name = name;
    v.isMounted = true;
    v.mountPoint = QStringLiteral("/Volumes/") + name;
    v.usedSpace = QStringLiteral("1 TB");
    v.totalSize = QStringLiteral("2 TB");
    v.freeSpace = QStringLiteral("1 TB");
    // Bytes, texts and fraction must agree: 1'000'000'000'000 of 2'000'000'000'000 is 0.5.
    v.totalBytes = 2'000'000'000'000;
    v.usedBytes = 1'000'000'000'000;
    v.usagePercentage = 0.5;
    v.fileSystemType = QStringLiteral("apfs");
    return v;
}

Volume makeUnmountedVolume(const QString &name, const QString &id, const QString &device)
{
    Volume v = makeVolume(name, id, device);
    v.isMounted = false;
    // What only a mounted volume can tell is cleared; totalSize, totalBytes and usedBytes keep
    // their values.
    v.mountPoint.reset();
    v.usedSpace.reset();
    v.freeSpace.reset();
    v.usagePercentage.reset();
    return v;
}

PhysicalDisk makeDisk(const QString &id, PhysicalDiskType type, QList<Volume> partitions,
                      QList<APFSContainer> containers)
{
    PhysicalDisk d;
    d.id = id;
    d.type = type;
    d.connectionType = type == PhysicalDiskType::diskImage ? QStringLiteral("Disk Image") : QStringLiteral("USB");
    d.name = QStringLiteral("Disk ") + id;
    d.partitions = std::move(partitions);
    d.containers = std::move(containers);
    return d;
}

QString compositeOf(const QString &volumeID)
{
    return kFixtureDiskUUID + QLatin1Char('-') + volumeID;
}

} // namespace larkspire::test
