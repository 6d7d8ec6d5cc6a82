/*
 * Builds the property maps that answer diskutil-style queries about a simulated Mac's disks: a
 * listing, details on one medium, an APFS container listing and an error reply. The functions read
 * a State and return nested QVariantMaps, changing nothing in it. list turns disks and APFS
 * containers into Entry records, sorts them by disk number and flattens them into four parallel
 * views. info picks a builder by media kind; each builder starts from the disk's deviceKeys and
 * then overwrites or adds keys, so the order of inserts decides the final values. Sizes and free
 * space of containers come from the Media helpers, so the reports agree with one another.
 */
#include "DiskutilReports.h"

#include <QVariantList>

#include <algorithm>

namespace larkspire::simmac::DiskutilReports {
namespace {

using Media::containerFree;
using Media::containerSize;

// Goes out as Content for a container in both list and info, so the two reports match.
const QString kAPFSContainerContent = QStringLiteral("EF57347C-0000-11AA-AA11-00306543ECAC");
// Used by info alone; the APFS volume entries in list carry no Content key.
const QString kAPFSVolumeContent = QStringLiteral("41504653-0000-11AA-AA11-00306543ECAC");

// Gives numbers one QVariant type: a plain literal such as 0 or 512 would otherwise be stored as
// an int, while sizes are 64-bit.
QVariant num(qint64 v) { return QVariant(qlonglong(v)); }

// Optional facts are left out rather than written as empty strings, so a reader of the listing can
// test for the key itself. This differs from partitionInfo, which writes MountPoint and VolumeName
// even when they are empty.
QVariantMap partitionEntry(const Partition &p)
{
    QVariantMap e{{"Content", p.content}, {"DeviceIdentifier", p.bsdName}, {"Size", num(p.size)}};
    if (!p.diskUUID.isEmpty())
        e.insert("DiskUUID", p.diskUUID);
    if (p.volume) {
        e.insert("VolumeName", p.volume->name);
        if (!p.volume->uuid.isEmpty())
            e.insert("VolumeUUID", p.volume->uuid);
        if (p.volume->isMounted())
            e.insert("MountPoint", p.volume->mountPoint);
    }
    return e;
}

// What an APFS volume's entry and those of its snapshots share; `device` is the
// volume's or the snapshot's BSD name.
QVariantMap apfsEntryBase(const Volume &v, const QString &device, qint64 size)
{
    QVariantMap e{{"CapacityInUse", num(v.used)},
                  {"DeviceIdentifier", device},
                  {"OSInternal", v.osInternal},
                  {"Size", num(size)},
                  {"VolumeName", v.name}};
    if (!v.diskUUID.isEmpty())
        e.insert("DiskUUID", v.diskUUID);
    if (!v.uuid.isEmpty())
        e.insert("VolumeUUID", v.uuid);
    return e;
}

// `size` is the container's size, not a share of it: volumes draw on one pool, so the volumes of a
// container report the same Size and differ in CapacityInUse.
QVariantMap apfsVolumeEntry(const Volume &v, qint64 size)
{
    QVariantMap e = apfsEntryBase(v, v.bsdName, size);
    if (v.isMounted())
        e.insert("MountPoint", v.mountPoint);
    QVariantList mounted;
    // An empty BSD name means the snapshot has no device of its own, and containerEntry skips on
    // the same test. The two must stay in step, or a snapshot would be nested here without having
    // an entry of its own, or the reverse.
    for (const Snapshot &snap : v.snapshots) {
        if (snap.bsdName.isEmpty())
            continue;
        // Sealed is the text Yes or No, not a boolean, as it is in apfsVolumeInfo.
        mounted << QVariantMap{{"Sealed", snap.sealed ? "Yes" : "No"},
                               {"SnapshotBSD", snap.bsdName},
                               {"SnapshotMountPoint", snap.mountPoint},
                               {"SnapshotName", snap.name},
                               {"SnapshotUUID", snap.uuid}};
    }
    if (!mounted.isEmpty())
        e.insert("MountedSnapshots", mounted);
    return e;
}

// Name, UUIDs and CapacityInUse are those of the parent volume; the device and the mount point are
// the snapshot's own. The caller passes in snapshots that have a BSD name.
QVariantMap snapshotEntry(const Volume &v, const Snapshot &snap, qint64 size)
{
    QVariantMap e = apfsEntryBase(v, snap.bsdName, size);
    e.insert("MountPoint", snap.mountPoint);
    return e;
}

// One top-level row of the listing, for a physical disk or image or for an APFS container.
// `number` is the sort key. `ids` must begin with the whole disk's own BSD name, because list
// takes the first element for WholeDisks. `mountedNames` may hold a name more than once.
struct Entry {
    int number;
    QVariantMap map;
    QStringList ids;
    QStringList mountedNames;
};

Entry diskEntry(const Disk &d)
{
    Entry e{Media::diskNumber(d.bsdName), {}, {d.bsdName}, {}};
    e.map = QVariantMap{{"Content", d.scheme}, {"DeviceIdentifier", d.bsdName}, {"OSInternal", false},
                        {"Size", num(d.size)}};
    // A file system that sits directly on the disk, with no partition map, is described on the
    // disk's own row. The early return leaves out the Partitions key, and the row's ids hold just
    // the disk itself.
    if (d.volume) {
        e.map.insert("VolumeName", d.volume->name);
        if (!d.volume->uuid.isEmpty())
            e.map.insert("VolumeUUID", d.volume->uuid);
        if (d.volume->isMounted()) {
            e.map.insert("MountPoint", d.volume->mountPoint);
            e.mountedNames << d.volume->name;
        }
        return e;
    }
    QVariantList partitions;
    for (const Partition &p : d.partitions) {
        partitions << partitionEntry(p);
        e.ids << p.bsdName;
        if (p.volume && p.volume->isMounted())
            e.mountedNames << p.volume->name;
    }
    e.map.insert("Partitions", partitions);
    return e;
}

// The partition must have a container, which list checks before calling. The container gets a row
// of its own, numbered by its own BSD name, and points back to the partition through
// APFSPhysicalStores.
Entry containerEntry(const Partition &store)
{
    const Container &c = *store.container;
    const qint64 size = containerSize(store);
    Entry e{Media::diskNumber(c.bsdName), {}, {c.bsdName}, {}};
    QVariantList volumes;
    for (const Volume &v : c.volumes) {
        volumes << apfsVolumeEntry(v, size);
        e.ids << v.bsdName;
        if (v.isMounted())
            e.mountedNames << v.name;
        // A snapshot with a device follows its volume as a further row and adds the volume's name
        // again. A mounted volume with one such snapshot gives two ids and its name twice; if just
        // the snapshot is mounted, the name appears once.
        for (const Snapshot &snap : v.snapshots) {
            if (snap.bsdName.isEmpty())
                continue;
            volumes << snapshotEntry(v, snap, size);
            e.ids << snap.bsdName;
            e.mountedNames << v.name;
        }
    }
    e.map = QVariantMap{{"APFSPhysicalStores", QVariantList{QVariantMap{{"DeviceIdentifier", store.bsdName}}}},
                        {"APFSVolumes", volumes},
                        {"Content", kAPFSContainerContent},
                        {"DeviceIdentifier", c.bsdName},
                        {"OSInternal", false},
                        {"Partitions", QVariantList{}},
                        {"Size", num(size)}};
    return e;
}

// Decides for a disk's own row or, with `isContainer`, for the row of a container on it. Internal
// and external follow the disk in both cases, while physical and virtual split them: for an
// internal disk that is not an image and holds one container, "physical" gives the disk, "virtual"
// the container and "internal" both. An unknown filter matches nothing.
bool passes(const Disk &d, bool isContainer, const QString &filter)
{
    if (filter.isEmpty())
        return true;
    if (filter == QLatin1String("internal"))
        return d.internal;
    if (filter == QLatin1String("external"))
        return !d.internal;
    if (filter == QLatin1String("physical"))
        return !isContainer && !d.image;
    if (filter == QLatin1String("virtual"))
        return isContainer || d.image;
    return false;
}

// The order of tests matters: an image is settled before its bus or location counts, and a card on
// the Secure Digital bus must be caught before the internal test, which would give it the path of
// the built-in storage.
QString deviceTreePath(const Disk &d)
{
    if (d.image)
        return QStringLiteral("IODeviceTree:/");
    if (d.bus == QLatin1String("Secure Digital"))
        return QStringLiteral("IODeviceTree:/arm-io@10F00000/apcie@90000000/pci-bridge1@1/sdxc@0");
    if (d.internal)
        return QStringLiteral("IODeviceTree:/arm-io@10F00000/ans@8E400000/iop-ans-nub/AppleANS3NVMeController");
    return QStringLiteral("IODeviceTree:/arm-io@10F00000/usb-drd0@82280000");
}

// Keys every medium of a disk reports alike.
QVariantMap deviceKeys(const Disk &d)
{
    // These are starting values, and later inserts replace some of them: containerInfo sets
    // VirtualOrPhysical, and addFileSystemKeys sets Writable and the two global permission keys.
    // The block size is 4096 just for solid-state disks that are not images; images and other
    // disks get 512. A fixed external disk still counts as RemovableMediaOrExternalDevice.
    return QVariantMap{
        {"Bootable", false},
        {"BusProtocol", d.image ? QStringLiteral("Disk Image") : d.bus},
        {"CanBeMadeBootable", false},
        {"CanBeMadeBootableRequiresDestroy", false},
        {"DeviceBlockSize", num(d.image || !d.solidState ? 512 : 4096)},
        {"DeviceTreePath", deviceTreePath(d)},
        {"Ejectable", d.ejectable},
        {"EjectableMediaAutomaticUnderSoftwareControl", d.image},
        {"EjectableOnly", d.image},
        {"GlobalPermissionsEnabled", false},
        {"Internal", d.internal},
        {"MediaType", "Generic"},
        {"OSInternalMedia", false},
        {"RAIDMaster", d.raid == QLatin1String("set")},
        {"RAIDSlice", d.raid == QLatin1String("member")},
        {"Removable", d.removable},
        {"RemovableMedia", d.removable},
        {"RemovableMediaOrExternalDevice", d.removable || !d.internal},
        {"SMARTDeviceSpecificKeysMayVaryNotGuaranteed", QVariantMap{}},
        {"SMARTStatus", d.smart},
        {"SolidState", d.solidState},
        {"SupportsGlobalPermissionsDisable", false},
        {"SystemImage", false},
        {"VirtualOrPhysical", d.image ? QStringLiteral("Virtual") : QStringLiteral("Physical")},
        {"Writable", true},
        {"WritableMedia", true},
    };
}

// Must run after the caller has written its defaults, since it replaces FreeSpace, MountPoint,
// VolumeName and WritableVolume. The caller works out `free`, because an APFS volume shares its
// container's free space while other volumes have their own.
void addFileSystemKeys(QVariantMap &m, const Volume &v, qint64 size, qint64 free)
{
    m.insert("FilesystemName", fileSystemName(v.fileSystem));
    m.insert("FilesystemType", v.fileSystem);
    m.insert("FilesystemUserVisibleName", fileSystemUserVisibleName(v.fileSystem));
    m.insert("FreeSpace", num(free));
    m.insert("GlobalPermissionsEnabled", v.isAPFS() || v.fileSystem == QLatin1String("hfs"));
    m.insert("SupportsGlobalPermissionsDisable", v.isAPFS() || v.fileSystem == QLatin1String("hfs"));
    m.insert("MountPoint", v.mountPoint);
    m.insert("VolumeAllocationBlockSize", num(v.isAPFS() ? 4096 : 8192));
    m.insert("VolumeName", v.name);
    // An APFS volume has no fixed size of its own, so 0 is reported here; the container's size is
    // found under Size and APFSContainerSize.
    m.insert("VolumeSize", num(v.isAPFS() ? 0 : size));
    if (!v.uuid.isEmpty())
        m.insert("VolumeUUID", v.uuid);
    // Replaces a DiskUUID that partitionInfo may have set from the partition; if the volume has
    // none, the partition's stays.
    if (!v.diskUUID.isEmpty())
        m.insert("DiskUUID", v.diskUUID);
    // A volume that could be written but is mounted read-only counts as not writable.
    m.insert("WritableVolume", v.writable && !v.mountedReadOnly);
    m.insert("Writable", v.writable && !v.mountedReadOnly);
}

QVariantMap wholeDiskInfo(const Disk &d)
{
    QVariantMap m = deviceKeys(d);
    m.insert("Content", d.scheme);
    m.insert("DeviceIdentifier", d.bsdName);
    m.insert("DeviceNode", QStringLiteral("/dev/") + d.bsdName);
    m.insert("FreeSpace", num(0));
    m.insert("IOKitSize", num(d.size));
    m.insert("IORegistryEntryName", d.mediaName + QStringLiteral(" Media"));
    m.insert("LowLevelFormatSupported", false);
    m.insert("MediaName", d.mediaName);
    m.insert("MountPoint", QString());
    m.insert("OS9DriversInstalled", false);
    m.insert("ParentWholeDisk", d.bsdName);
    m.insert("Size", num(d.size));
    m.insert("TotalSize", num(d.size));
    m.insert("VolumeName", QString());
    m.insert("WholeDisk", true);
    m.insert("WritableVolume", false);
    if (d.volume) {
        // Free space is size less used, held at zero: with size 1000 and used 1200 the result is
        // 0, not -200. The explicit qint64 is needed because qMax wants both arguments of one
        // type.
        addFileSystemKeys(m, *d.volume, d.size, qMax<qint64>(0, d.size - d.volume->used));
        m.insert("IORegistryEntryName", d.mediaName + QStringLiteral(" Media"));
    }
    return m;
}

// `p` must be the element inside `d.partitions`, not a copy, because the offset loop finds it by
// address.
QVariantMap partitionInfo(const Disk &d, const Partition &p)
{
    QVariantMap m = deviceKeys(d);
    m.insert("Content", p.content);
    m.insert("DeviceIdentifier", p.bsdName);
    m.insert("DeviceNode", QStringLiteral("/dev/") + p.bsdName);
    if (!p.diskUUID.isEmpty())
        m.insert("DiskUUID", p.diskUUID);
    m.insert("FreeSpace", num(0));
    m.insert("IOKitSize", num(p.size));
    m.insert("IORegistryEntryName", p.volume && !p.volume->name.isEmpty() ? p.volume->name : p.content);
    m.insert("MediaName", QString());
    m.insert("MountPoint", QString());
    m.insert("ParentWholeDisk", d.bsdName);
    m.insert("PartitionMapPartition", true);
    // Adds up the sizes of the partitions in front, taking list order as disk order. The first
    // partition starts at 20480; with partitions of 1000 and 5000 before it, the third starts at
    // 20480 + 1000 + 5000 = 26480.
    qint64 offset = 20480;
    for (const Partition &before : d.partitions) {
        if (&before == &p)
            break;
        offset += before.size;
    }
    m.insert("PartitionMapPartitionOffset", num(offset));
    m.insert("Size", num(p.size));
    m.insert("TotalSize", num(p.size));
    m.insert("VolumeName", QString());
    m.insert("WholeDisk", false);
    m.insert("WritableVolume", false);
    if (p.volume)
        addFileSystemKeys(m, *p.volume, p.size, qMax<qint64>(0, p.size - p.volume->used));
    return m;
}

// A container takes its bus, location and other hardware facts from the disk that holds its store,
// but stands as a whole disk of its own: it is its own ParentWholeDisk, and it is Virtual even on
// a physical disk.
QVariantMap containerInfo(const Disk &d, const Partition &store)
{
    const Container &c = *store.container;
    QVariantMap m = deviceKeys(d);
    m.insert("Content", kAPFSContainerContent);
    m.insert("DeviceIdentifier", c.bsdName);
    m.insert("DeviceNode", QStringLiteral("/dev/") + c.bsdName);
    m.insert("FreeSpace", num(0));
    m.insert("IOKitSize", num(containerSize(store)));
    m.insert("IORegistryEntryName", QStringLiteral("AppleAPFSMedia"));
    m.insert("MediaName", QString());
    m.insert("MountPoint", QString());
    m.insert("ParentWholeDisk", c.bsdName);
    m.insert("Size", num(containerSize(store)));
    m.insert("TotalSize", num(containerSize(store)));
    m.insert("VirtualOrPhysical", "Virtual");
    m.insert("VolumeName", QString());
    m.insert("WholeDisk", true);
    m.insert("WritableVolume", false);
    return m;
}

// Serves both a volume and its snapshots; a null `snap` means the volume itself. A snapshot keeps
// the volume's name, UUIDs and usage but has its own device.
QVariantMap apfsVolumeInfo(const Disk &d, const Partition &store, const Volume &v, const Snapshot *snap)
{
    const Container &c = *store.container;
    const qint64 size = containerSize(store);
    const qint64 free = containerFree(store);
    QVariantMap m = deviceKeys(d);
    m.insert("APFSContainerFree", num(free));
    m.insert("APFSContainerReference", c.bsdName);
    m.insert("APFSContainerSize", num(size));
    m.insert("APFSPhysicalStores", QVariantList{QVariantMap{{"APFSPhysicalStore", store.bsdName}}});
    m.insert("APFSSnapshot", snap != nullptr);
    m.insert("CapacityInUse", num(v.used));
    m.insert("Content", kAPFSVolumeContent);
    m.insert("DeviceIdentifier", snap ? snap->bsdName : v.bsdName);
    m.insert("DeviceNode", QStringLiteral("/dev/") + (snap ? snap->bsdName : v.bsdName));
    m.insert("Encryption", v.encrypted);
    m.insert("EncryptionThisVolumeProper", v.encrypted);
    m.insert("FileVault", v.encrypted);
    m.insert("IOKitSize", num(size));
    m.insert("IORegistryEntryName", v.name);
    m.insert("Locked", v.locked);
    m.insert("MediaName", QString());
    m.insert("ParentWholeDisk", c.bsdName);
    m.insert("PartitionMapPartition", false);
    m.insert("Sealed", snap ? (snap->sealed ? "Yes" : "No") : "No");
    m.insert("Size", num(size));
    m.insert("TotalSize", num(size));
    m.insert("WholeDisk", false);
    addFileSystemKeys(m, v, size, free);
    // Has to follow addFileSystemKeys, which has just written the volume's mount point and
    // writability; a snapshot is reported as read-only even when its volume is writable.
    if (snap) {
        m.insert("APFSSnapshotName", snap->name);
        m.insert("APFSSnapshotUUID", snap->uuid);
        m.insert("MountPoint", snap->mountPoint);
        m.insert("Writable", false);
        m.insert("WritableVolume", false);
    }
    return m;
}

} // namespace

// Matching is exact and case-sensitive. An unknown type comes back unchanged, so it still shows up
// in the report.
QString fileSystemName(const QString &type)
{
    if (type == QLatin1String("apfs"))
        return QStringLiteral("APFS");
    if (type == QLatin1String("hfs"))
        return QStringLiteral("Journaled HFS+");
    if (type == QLatin1String("exfat"))
        return QStringLiteral("ExFAT");
    if (type == QLatin1String("msdos"))
        return QStringLiteral("MS-DOS (FAT32)");
    if (type == QLatin1String("ntfs"))
        return QStringLiteral("Windows NT File System (NTFS)");
    return type;
}

// Differs from fileSystemName for hfs alone.
QString fileSystemUserVisibleName(const QString &type)
{
    if (type == QLatin1String("hfs"))
        return QStringLiteral("Mac OS Extended (Journaled)");
    return fileSystemName(type);
}

QVariantMap list(const State &s, const QString &filter)
{
    QList<Entry> entries;
    for (const Disk &d : s.disks) {
        // The disk and its containers are filtered separately, so a container can be listed
        // without the disk that holds it.
        if (passes(d, false, filter))
            entries << diskEntry(d);
        for (const Partition &p : d.partitions)
            if (p.container && passes(d, true, filter))
                entries << containerEntry(p);
    }
    // Containers are added right after their disk, so sorting is needed: disk0 with container
    // disk3, followed by disk1, is built as 0, 3, 1 and comes out as 0, 1, 3. Entries with equal
    // numbers keep the order in which they were built.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.number < b.number; });
    QVariantList all, allIds, mountedNames, wholeDisks;
    for (const Entry &e : entries) {
        all << e.map;
        for (const QString &id : e.ids)
            allIds << id;
        for (const QString &name : e.mountedNames)
            mountedNames << name;
        // Relies on both entry builders putting the whole disk's BSD name first.
        wholeDisks << e.ids.first();
    }
    return QVariantMap{{"AllDisks", allIds},
                       {"AllDisksAndPartitions", all},
                       {"VolumesFromDisks", mountedNames},
                       {"WholeDisks", wholeDisks}};
}

// The reference must resolve within this same State, as the partition and volume it leads to are
// dereferenced. Snapshot and volume share a builder, and the snapshot pointer tells them apart. A
// kind outside the switch gives an empty map.
QVariantMap info(const State &s, const MediaRef &media)
{
    const Disk &d = media.diskIn(s);
    switch (media.kind) {
    case MediaKind::WholeDisk:
        return wholeDiskInfo(d);
    case MediaKind::Partition:
        return partitionInfo(d, *media.partitionIn(s));
    case MediaKind::Container:
        return containerInfo(d, *media.partitionIn(s));
    case MediaKind::APFSVolume:
    case MediaKind::Snapshot:
        return apfsVolumeInfo(d, *media.partitionIn(s), *media.volumeIn(s), media.snapshotIn(s));
    }
    return {};
}

// An ordinary map with an Error flag, so a failed lookup can be returned in the same form as a
// normal report.
QVariantMap notFound(const QString &identifier)
{
    return QVariantMap{{"Error", true}, {"ErrorMessage", QStringLiteral("Could not find disk: %1").arg(identifier)}};
}

// Without `only`, lists the containers of all disks in State order, not sorted by number as in
// list. If nothing matches, Containers is still present as an empty list.
QVariantMap apfsList(const State &s, const std::optional<MediaRef> &only)
{
    QVariantList containers;
    for (int d = 0; d < s.disks.size(); ++d) {
        const Disk &disk = s.disks[d];
        for (int p = 0; p < disk.partitions.size(); ++p) {
            const Partition &store = disk.partitions[p];
            if (!store.container)
                continue;
            // Compares positions in the State, which is why the loops count indexes. The kind of
            // the reference is not looked at, so what matters is that it names the partition
            // holding the container.
            if (only && !(only->disk == d && only->partition == p))
                continue;
            const Container &c = *store.container;
            QVariantList volumes;
            for (const Volume &v : c.volumes) {
                // Unlike the rows in list, the UUID is written even when empty. Quota and reserve
                // are fixed at 0.
                volumes << QVariantMap{{"APFSVolumeUUID", v.uuid},
                                       {"CapacityInUse", num(v.used)},
                                       {"CapacityQuota", num(0)},
                                       {"CapacityReserve", num(0)},
                                       {"CryptoMigrationOn", false},
                                       {"DeviceIdentifier", v.bsdName},
                                       {"Encryption", v.encrypted},
                                       {"FileVault", v.encrypted},
                                       {"Locked", v.locked},
                                       {"Name", v.name},
                                       {"Roles", v.roles}};
            }
            // CapacityFree comes from the same helper as APFSContainerFree in info. The Size under
            // PhysicalStores is the partition's own, while the ceiling is what containerSize
            // gives.
            containers << QVariantMap{
                {"APFSContainerUUID", c.uuid},
                {"CapacityCeiling", num(containerSize(store))},
                {"CapacityFree", num(containerFree(store))},
                {"ContainerReference", c.bsdName},
                {"DesignatedPhysicalStore", store.bsdName},
                {"Fusion", false},
                {"PhysicalStores", QVariantList{QVariantMap{{"DeviceIdentifier", store.bsdName},
                                                            {"DiskUUID", store.diskUUID},
                                                            {"Size", num(store.size)}}}},
                {"Volumes", volumes},
            };
        }
    }
    return QVariantMap{{"Containers", containers}};
}

} // namespace larkspire::simmac::DiskutilReports
