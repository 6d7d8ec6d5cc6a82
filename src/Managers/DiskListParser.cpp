/*
 * Turns the entries of a `diskutil` listing into physical disks with their partitions and APFS
 * containers, ordered by kind and name. buildDisks picks the whole disks, links each Apple_APFS
 * partition to the entry naming it as a store, and lets createVolume and createContainer fill in
 * the volumes; disk figures, duplicate marking and sorting follow. The UsagePass travels through
 * all of these calls: once it is only asking, volumes are walked just to record mount points, and
 * the disks come back incomplete and unsorted. Lookups hold views of the entries' texts, so the
 * entries must stay unchanged while a build runs.
 */
#include "Managers/DiskListParser.h"

#include "Managers/DiskListFigures.h"

#include "Utilities/ByteCountFormatter.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

#include <QCoreApplication>
#include <algorithm>
#include <QtNumeric>
#include <limits>
#include <vector>

namespace larkspire {
namespace {

// These keys serve the helpers that read raw dictionaries; the build itself works on decoded
// ListedEntry fields.
const QString kDeviceIdentifier = QStringLiteral("DeviceIdentifier");
const QString kPartitions = QStringLiteral("Partitions");
const QString kAPFSPhysicalStores = QStringLiteral("APFSPhysicalStores");

/// A list counts only when every element is a dictionary, as a typed cast to
/// a list of dictionaries would have it.
std::optional<QVariantList> dictionaryList(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.constFind(key);
    // The type must match exactly: toList() would also convert a QStringList, which is turned away
    // here.
    if (it == dict.cend() || it->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QVariantList list = it->toList();
    for (const QVariant &element : std::as_const(list)) {
        // One element of another type discards the whole list, while an empty list passes and is
        // returned as an empty list, not as absent.
        if (element.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
    }
    return list;
}

QString text(const QVariantMap &dict, const QString &key)
{
    return PlistRead::string(dict, key).value_or(QString());
}

/// A listed text, the empty text when it is missing: no copy made.
const QString &textOrEmpty(const std::optional<QString> &value)
{
    // Static, so the reference handed out for a missing value stays valid. For a present value the
    // reference points into the optional, which must outlive it.
    static const QString empty;
    return value ? *value : empty;
}


/// "disk<n>s<n>s<n>" (ASCII digits), as the pattern ^disk\d+s\d+s\d+$ reads
/// it: a final newline is allowed, as "$" allows it.
bool isSnapshotDevice(const QString &identifier)
{
    QStringView text = identifier;
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Example: in "disk3s1s1" the scan starts at 4, takes "3", then "s1" twice, and ends at the
    // text's end, so it is a snapshot. "disk3s1" runs out of text in the second round and is not.
    if (!text.startsWith(u"disk"))
        return false;
    qsizetype at = 4;
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        // At least one digit is required, so "disks1s1" fails at once.
        return at > start;
    };
    if (!digits())
        return false;
    for (int slice = 0; slice < 2; ++slice) {
        if (at >= text.size() || text[at] != u's')
            return false;
        ++at;
        if (!digits())
            return false;
    }
    // Anything left over, such as a third slice, makes it no snapshot device.
    return at == text.size();
}

QString storageErrorText()
{
    //: Shown when a volume's used/free space cannot be read
    return QCoreApplication::translate("DiskListParser", "Could not read storage details.");
}

int typeRank(PhysicalDiskType type)
{
    // Lower ranks are listed first. There is no default label, so a compiler can warn about a kind
    // added without a rank; the return after the switch covers values outside the enum.
    switch (type) {
    case PhysicalDiskType::internalDisk:
        return 0;
    case PhysicalDiskType::physical:
        return 1;
    case PhysicalDiskType::diskImage:
        return 2;
    }
    return 3;
}

/// Names compare by Unicode scalar values after canonical composition, with no
/// locale: capitals sort before small letters.
QList<uint> sortKey(const std::optional<QString> &name)
{
    // Code points instead of UTF-16 units keep characters outside the basic plane after all
    // others; surrogates would sort them before U+E000. "Zip" (0x5A) comes before "apple" (0x61),
    // and a missing name gives an empty key, which sorts first within its rank.
    return name.value_or(QString()).normalized(QString::NormalizationForm_C).toUcs4();
}

} // namespace

QString DiskListParser::description(FallbackDiskKind kind)
{
    switch (kind) {
    case FallbackDiskKind::internalDisk:
        return QStringLiteral("internal");
    case FallbackDiskKind::external:
        return QStringLiteral("external");
    case FallbackDiskKind::diskImage:
        return QStringLiteral("disk image");
    case FallbackDiskKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// Matched exactly, including capitals. A match sets the volume's category to system; it does not
// remove the volume from the list.
const QSet<QString> &DiskListParser::systemContentTypes()
{
    static const QSet<QString> types = {
        QStringLiteral("EFI"),          QStringLiteral("Apple_Boot"),       QStringLiteral("Apple_APFS_Recovery"),
        QStringLiteral("Apple_APFS_ISC"), QStringLiteral("Microsoft Reserved"), QStringLiteral("Windows Recovery"),
        QStringLiteral("Linux Swap"),   QStringLiteral("Linux_Swap"),       QStringLiteral("BIOS Boot"),
        QStringLiteral("BIOS_Boot"),
    };
    return types;
}

// createVolume consults these for APFS volumes only, so an ordinary partition named "Recovery"
// stays a user volume.
const QSet<QString> &DiskListParser::systemAPFSVolumeNames()
{
    static const QSet<QString> names = {
        QStringLiteral("Preboot"), QStringLiteral("Recovery"), QStringLiteral("VM"),         QStringLiteral("Update"),
        QStringLiteral("xART"),    QStringLiteral("Hardware"), QStringLiteral("iSCPreboot"),
    };
    return names;
}

QList<QVariantMap> DiskListParser::rootDisks(const QList<QVariantMap> &allDisksAndPartitions)
{
    // All partition identifiers are gathered before any entry is judged, because an entry may be
    // named as a partition by one that comes later.
    QSet<QString> partitionIDs;
    for (const QVariantMap &entry : allDisksAndPartitions) {
        if (const auto partitions = dictionaryList(entry, kPartitions)) {
            for (const QVariant &partition : *partitions)
                partitionIDs.insert(text(partition.toMap(), kDeviceIdentifier));
        }
    }
    QList<QVariantMap> roots;
    for (const QVariantMap &entry : allDisksAndPartitions) {
        // The key's presence is enough, whatever its value: an entry with an unreadable store list
        // is still no whole disk.
        if (entry.contains(kAPFSPhysicalStores))
            continue;
        if (partitionIDs.contains(text(entry, kDeviceIdentifier)))
            continue;
        roots.append(entry);
    }
    return roots;
}

QList<qsizetype> DiskListParser::rootDisks(const QList<ListedEntry> &entries)
{
    // Views of the entries' own texts: nothing is copied for a lookup.
    QSet<QStringView> partitionIDs;
    // Four partitions per entry is a guess that saves rehashing; the set grows when there are
    // more.
    partitionIDs.reserve(entries.size() * 4);
    for (const ListedEntry &entry : entries) {
        if (entry.partitions.usable()) {
            for (const ListedVolume &partition : entry.partitions.items)
                partitionIDs.insert(textOrEmpty(partition.deviceIdentifier));
        }
    }
    QList<qsizetype> roots;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ListedEntry &entry = entries[i];
        if (entry.hasPhysicalStoresKey)
            continue;
        if (partitionIDs.contains(textOrEmpty(entry.deviceIdentifier)))
            continue;
        // Places instead of copies: the caller reads the entry back from the same, unchanged list.
        roots.append(i);
    }
    return roots;
}

std::optional<QVariantMap> DiskListParser::findAPFSContainer(const QString &store,
                                                             const QList<QVariantMap> &allDisksAndPartitions)
{
    for (const QVariantMap &entry : allDisksAndPartitions) {
        const auto stores = dictionaryList(entry, kAPFSPhysicalStores);
        if (!stores)
            continue;
        for (const QVariant &element : *stores) {
            // The comparison is with an optional, so a store without an identifier matches
            // nothing, not even an empty `store`.
            if (PlistRead::string(element.toMap(), kDeviceIdentifier) == store)
                return entry;
        }
    }
    return std::nullopt;
}

// Answers nothing for an entry without a device identifier, for a RAID member and for a volume the
// user ignores. createContainer counts such a refusal as a hidden volume, so a new reason to
// refuse also changes the container's hidden figures.
std::optional<Volume> DiskListParser::createVolume(const ListedVolume &dict,
                                                   const DictionaryList<ListedSnapshot> *snapshotsData,
                                                   bool isAPFSVolume, UsagePass &usage, DiskListFigures::ByteTexts &texts) const
{
    if (!dict.deviceIdentifier)
        return std::nullopt;
    const QString &deviceIdentifier = *dict.deviceIdentifier;
    const std::optional<QString> &content = dict.content;
    if (content == u"Apple_RAID" || content == u"Apple_RAID_Offline")
        return std::nullopt;

    const std::optional<QString> &listedMountPoint = dict.mountPoint;
    bool mounted = false;
    if (listedMountPoint) {
        // Blank text and "Not Mounted" in any capitals mean unmounted. Trimming serves this test
        // alone: the mount point is kept and looked up as listed.
        const QStringView trimmed = QStringView(*listedMountPoint).trimmed();
        mounted = !trimmed.isEmpty() && trimmed.compare(QStringView(u"Not Mounted"), Qt::CaseInsensitive) != 0;
    }
    // Must state the same conditions under which the size block below calls usage.outcome(). If
    // the two drift apart, a shortened first pass misses a mount point and the second pass finds
    // it unread.
    const bool readsFreeSpace = mounted && dict.size && *dict.size >= 1 && !dict.capacityInUse;
    if (usage.onlyAsking() && filters.ignoredIDs.isEmpty()) {
        // This pass's result is dropped and no volume is left out: only
        // whether it reads free space counts.
        if (readsFreeSpace)
            (void)usage.outcome(*listedMountPoint);
        // A blank volume, not an absent one: buildDisks must see that the partition exists, or it
        // could go on to treat the whole disk as a volume and ask for that mount point too.
        return Volume();
    }

    const std::optional<QString> &volumeName = dict.volumeName;
    Volume volume;
    // Without a volume UUID the device identifier stands in as the id.
    volume.id = dict.volumeUUID ? *dict.volumeUUID : deviceIdentifier;
    volume.deviceIdentifier = deviceIdentifier;
    volume.diskUUID = dict.diskUUID;
    // A listed name wins even when it is empty; the content type and then the device identifier
    // are used only when no name is listed.
    volume.name = volumeName ? *volumeName : content.value_or(deviceIdentifier);

    // Keys of the volume as it stands now: not yet marked duplicate, so a
    // volume with a stable UUID has one key for both. Made only when some
    // list may hold them.
    std::optional<QString> protectionKey;
    if (!filters.ignoredIDs.isEmpty() || !filters.protectedIDs.isEmpty() || !filters.lowSpaceMutedIDs.isEmpty())
        protectionKey = volume.compositeId();
    if (!filters.ignoredIDs.isEmpty()) {
        // When compositeId() gives no key, ignoreIdentifier() is tried, but for the ignore list
        // alone: the protected and muted marks need the composite key.
        if (const auto ignoreKey = protectionKey ? protectionKey : volume.ignoreIdentifier();
            ignoreKey && filters.ignoredIDs.contains(*ignoreKey))
            return std::nullopt;
    }
    volume.isProtected = protectionKey && filters.protectedIDs.contains(*protectionKey);

    if (mounted) {
        volume.isMounted = true;
        volume.mountPoint = listedMountPoint;
    }
    // This comes after the ignore check, so that no free space is read for a volume that will be
    // left out.
    if (usage.onlyAsking()) {
        // As above, for a volume the user's list may leave out.
        if (readsFreeSpace)
            (void)usage.outcome(*listedMountPoint);
        return volume;
    }

    if (snapshotsData && snapshotsData->usable()) {
        for (const ListedSnapshot &snapshot : snapshotsData->items) {
            // A snapshot missing its name or its UUID is skipped; the others are kept.
            if (snapshot.name && snapshot.uuid)
                volume.snapshots.append(APFSSnapshot{*snapshot.uuid, *snapshot.name});
        }
    }

    // The order decides: a system content type wins for every volume, and only APFS volumes are
    // then judged by their flag and name. A missing flag does not count as true.
    if (content && systemContentTypes().contains(*content))
        volume.category = DriveCategory::system;
    else if (!isAPFSVolume)
        volume.category = DriveCategory::user;
    else if (dict.osInternal == true)
        volume.category = DriveCategory::system;
    else if (systemAPFSVolumeNames().contains(volumeName.value_or(QString())))
        volume.category = DriveCategory::system;
    else
        volume.category = DriveCategory::user;

    if (content)
        volume.fileSystemType = content;
    else
        volume.fileSystemType = dict.filesystemName.value_or(QStringLiteral("Unknown"));

    const std::optional<qint64> &size = dict.size;
    // A size of zero or less leaves all figures unset, which also keeps the division below away
    // from zero.
    if (size && *size >= 1) {
        volume.totalSize = texts(*size);
        volume.totalBytes = *size;
        std::optional<qint64> used;
        if (const auto &inUse = dict.capacityInUse) {
            used = DiskListFigures::byteCount(*inUse);
        } else if (volume.isMounted && volume.mountPoint) {
            // The first pass gets no outcome here: the call records the mount point, `used` stays
            // unset and the figures are filled in by the second pass.
            if (const auto outcome = usage.outcome(*volume.mountPoint)) {
                if (outcome->kind == FileSystemUsage::Outcome::Kind::usage) {
                    qint64 difference = 0;
                    // An overflowing or negative difference becomes 0: a total of 100 with 120
                    // free gives -20, and so 0 used.
                    used = qSubOverflow(outcome->total, outcome->free, &difference) ? 0 : DiskListFigures::byteCount(difference);
                } else {
                    Log::drive().error("Could not read file system usage for %{private}s (failed or timed out).",
                                       {volume.name});
                    // The used and free figures stay unset beside the error, so a failed read is
                    // not shown as an empty volume.
                    volume.storageError = storageErrorText();
                }
            }
        }
        if (used) {
            volume.usedBytes = *used;
            // Free space is derived from the listed size, even when `used` came from the file
            // system's own total. A size of 1000 with 250 used gives 750 free and a share of 0.25.
            volume.freeSpace = texts(std::max<qint64>(*size - *used, 0));
            volume.usedSpace = texts(*used);
            volume.usagePercentage = double(*used) / double(*size);
        }
    }

    // Judged before the mount check, since an unmounted volume can still be told by its role or
    // name; the mount table adds to this for mounted ones.
    const bool timeMachineEntry = DiskTopology::isTimeMachineVolume(dict.apfsVolumeRole, volumeName, listedMountPoint);
    if (volume.isMounted && volume.mountPoint) {
        const QString &mountPoint = *volume.mountPoint;
        volume.isReadOnly = readOnlyMountPoints.contains(mountPoint);
        volume.isTimeMachine = timeMachineEntry || timeMachineMountPoints.contains(mountPoint);
        const auto type = mountedFileSystemTypes.constFind(mountPoint);
        if (type != mountedFileSystemTypes.cend())
            volume.mountedFileSystemType = *type;
    } else {
        volume.isTimeMachine = timeMachineEntry;
    }
    volume.isLowSpaceMuted = protectionKey && filters.lowSpaceMutedIDs.contains(*protectionKey);
    // One volume alone cannot tell; disambiguatingDuplicateUUIDs sets this once the whole list
    // exists.
    volume.isDuplicateUUID = false;
    return volume;
}

std::optional<APFSContainer> DiskListParser::createContainer(const ListedEntry &entry, UsagePass &usage,
                                                             DiskListFigures::ByteTexts &texts) const
{
    // An empty volume list passes and gives a container without volumes; an unusable one gives no
    // container.
    if (!entry.deviceIdentifier || !entry.apfsVolumes.usable())
        return std::nullopt;

    QList<Volume> volumes;
    if (!usage.onlyAsking())
        volumes.reserve(entry.apfsVolumes.items.size());
    qint64 hiddenUsedBytes = 0;
    int hiddenCount = 0;
    qint64 size = 0;
    for (const ListedVolume &dict : entry.apfsVolumes.items) {
        // Every APFS volume reports its container's size.
        if (dict.size)
            size = std::max(size, *dict.size);
        // Snapshot devices and entries without an identifier are passed over without counting as
        // hidden, but their size was already considered above.
        if (!dict.deviceIdentifier || isSnapshotDevice(*dict.deviceIdentifier))
            continue;
        if (auto volume = createVolume(dict, &dict.mountedSnapshots, true, usage, texts)) {
            if (!usage.onlyAsking()) // else only the asking counted: the result is dropped
                volumes.append(std::move(*volume));
        } else {
            // A volume left out still takes up space in the container. If one of three volumes is
            // ignored and uses 20 GB, the hidden figures are 20 GB and 1; an unreported use adds
            // 0.
            hiddenUsedBytes = DiskListFigures::addedBytes(hiddenUsedBytes, dict.capacityInUse.value_or(0));
            ++hiddenCount;
        }
    }

    // A container whose volumes are all hidden is still returned, so its disk stays in the list.
    APFSContainer container;
    container.id = *entry.deviceIdentifier;
    container.volumes = usage.onlyAsking() ? std::move(volumes)
                                           : apfsContainerUsage(size, std::move(volumes), hiddenUsedBytes, hiddenCount,
                                                                texts);
    // Kept on the container so that buildDisks can add it to the disk's own figures.
    container.hiddenUsedBytes = hiddenUsedBytes;
    return container;
}

DiskListParser::Result DiskListParser::buildDisks(const QList<QVariantMap> &allDisksAndPartitions,
                                                  const QHash<QString, QVariantMap> &rootInfo,
                                                  const QSet<QString> &unclassifiedDiskIDs,
                                                  const QHash<QString, FallbackDiskKind> &fallbackKinds,
                                                  UsagePass &usage) const
{
    QList<ListedEntry> entries;
    entries.reserve(allDisksAndPartitions.size());
    for (const QVariantMap &entry : allDisksAndPartitions)
        entries.append(ListedEntry::from(entry));
    // `entries` lives until the inner build returns, as the views taken there require.
    return buildDisks(entries, rootInfo, unclassifiedDiskIDs, fallbackKinds, usage);
}

DiskListParser::Result DiskListParser::buildDisks(const QList<ListedEntry> &allDisksAndPartitions,
                                                  const QHash<QString, QVariantMap> &rootInfo,
                                                  const QSet<QString> &unclassifiedDiskIDs,
                                                  const QHash<QString, FallbackDiskKind> &fallbackKinds,
                                                  UsagePass &usage) const
{
    // Figures are written in the interface language; its locale is made once.
    DiskListFigures::ByteTexts texts;
    // The first entry naming each physical store, found once instead of per partition.
    // Keyed by views of the entries' texts, which outlive the build.
    QHash<QStringView, qsizetype> containerOfStore;
    for (qsizetype i = 0; i < allDisksAndPartitions.size(); ++i) {
        const auto &stores = allDisksAndPartitions[i].physicalStores;
        if (!stores.usable())
            continue;
        for (const std::optional<QString> &storeID : stores.items) {
            // The first entry naming a store keeps it, the same choice findAPFSContainer makes.
            if (storeID && !containerOfStore.contains(*storeID))
                containerOfStore.insert(*storeID, i);
        }
    }

    // Shared by all disks of the build: a container with stores disk0s2 and disk1s2 is listed
    // once, under whichever disk comes first, and the other partition adds nothing.
    QSet<QStringView> seenContainers;
    QSet<QString> unverified;
    QList<PhysicalDisk> disks;
    const QList<qsizetype> roots = rootDisks(allDisksAndPartitions);
    disks.reserve(roots.size());
    for (const qsizetype root : roots) {
        const ListedEntry &entry = allDisksAndPartitions[root];
        if (!entry.deviceIdentifier)
            continue;
        const QString &diskID = *entry.deviceIdentifier;
        const QVariantMap *info = nullptr;
        // Points into rootInfo, as do the values read from it, so no answer is copied.
        if (const auto it = rootInfo.constFind(diskID); it != rootInfo.cend())
            info = &*it;
        const DiskInfoValues infoValues = info ? DiskInfoValues::of(*info) : DiskInfoValues();
        const DictionaryList<ListedVolume> *partitions = entry.partitions.usable() ? &entry.partitions : nullptr;

        bool raidMemberPartition = false;
        // One RAID member partition leaves out the whole disk, including its other partitions.
        if (partitions) {
            for (const ListedVolume &partition : partitions->items) {
                if (partition.content == u"Apple_RAID" || partition.content == u"Apple_RAID_Offline") {
                    raidMemberPartition = true;
                    break;
                }
            }
        }
        if (raidMemberPartition
            || (info && DiskTopology::isRAIDMemberValues(infoValues.raidMember, infoValues.raidMaster)))
            continue;

        // No kind was looked up unless the disk had no information at all.
        std::optional<FallbackDiskKind> kind;
        if (unclassifiedDiskIDs.contains(diskID))
            kind = fallbackKinds.value(diskID, FallbackDiskKind::unknown);

        // Without an answer, only a fallback kind of internal counts as internal. A disk of
        // unknown kind is therefore listed even when internal disks are not shown, and is reported
        // as unverified below.
        const bool isInternal = info ? isInternalDisk(infoValues) : kind == FallbackDiskKind::internalDisk;
        if (isInternal && !showInternalDisks)
            continue;

        QList<Volume> partitionVolumes;
        QList<APFSContainer> containers;
        if (partitions && !usage.onlyAsking())
            partitionVolumes.reserve(partitions->items.size());
        if (partitions) {
            for (const ListedVolume &partition : partitions->items) {
                if (partition.content == u"Apple_APFS") {
                    const QString &store = textOrEmpty(partition.deviceIdentifier);
                    const auto found = containerOfStore.constFind(store);
                    // A store that no entry names has no volumes to show.
                    if (found == containerOfStore.cend())
                        continue;
                    const ListedEntry &containerEntry = allDisksAndPartitions[*found];
                    const QString &containerID =
                        containerEntry.deviceIdentifier ? *containerEntry.deviceIdentifier : store;
                    if (seenContainers.contains(containerID))
                        continue;
                    // Marked before it is built, so a container that createContainer refuses is
                    // not tried again for another store.
                    seenContainers.insert(containerID);
                    if (auto container = createContainer(containerEntry, usage, texts))
                        containers.append(std::move(*container));
                } else if (auto volume = createVolume(partition, nullptr, false, usage, texts)) {
                    partitionVolumes.append(std::move(*volume));
                }
            }
        } else if (entry.apfsVolumes.usable()) {
            // Reached only without a usable partition list: the entry itself carries the APFS
            // volumes. A usable but empty partition list does not lead here.
            if (auto container = createContainer(entry, usage, texts))
                containers.append(std::move(*container));
        }
        const bool wholeDiskVolume = entry.hasMountPointKey || (entry.volumeName && !entry.volumeName->isEmpty());
        // The disk's own entry becomes a volume only when nothing was found on it, as with a stick
        // formatted without a partition map. Otherwise its space would be listed twice.
        if (partitionVolumes.isEmpty() && containers.isEmpty() && wholeDiskVolume) {
            if (auto volume = createVolume(entry, nullptr, false, usage, texts))
                partitionVolumes.append(std::move(*volume));
        }
        // A disk with nothing to show is dropped before it can be named, counted or reported as
        // unverified.
        if (partitionVolumes.isEmpty() && containers.isEmpty())
            continue;
        if (usage.onlyAsking())
            continue; // the disk's own values ask for no free space

        const Connection connection = info ? connectionInfo(infoValues, isInternal)
                                           : fallbackConnectionInfo(kind.value_or(FallbackDiskKind::unknown));

        // The registry name comes first, then the media name, then the first partition's name,
        // then that of the first container's first volume. The name stays absent when that
        // container has no visible volumes.
        std::optional<QString> name = PlistRead::string(infoValues.ioRegistryEntryName);
        if (!name)
            name = PlistRead::string(infoValues.mediaName);
        if (!name) {
            if (!partitionVolumes.isEmpty())
                name = partitionVolumes.first().name;
            else if (!containers.first().volumes.isEmpty())
                name = containers.first().volumes.first().name;
        }

        qint64 hiddenUsedBytes = 0;
        for (const APFSContainer &container : std::as_const(containers))
            hiddenUsedBytes = DiskListFigures::addedBytes(hiddenUsedBytes, container.hiddenUsedBytes);
        // Must run before the partitions and containers are moved into `disk` below, or it would
        // add up empty lists.
        const DiskStats stats =
            parentDiskStats(entry.size.value_or(0), partitionVolumes, containers, hiddenUsedBytes, texts);

        PhysicalDisk disk;
        disk.id = diskID;
        disk.diskUUID = PlistRead::string(infoValues.diskUUID);
        disk.connectionType = connection.text;
        disk.name = name;
        disk.totalSize = stats.total;
        disk.freeSpace = stats.free;
        disk.usedSpace = stats.used;
        disk.usagePercentage = stats.percentage;
        disk.storageError = stats.error;
        disk.type = connection.type;
        disk.isRAIDSet = DiskTopology::isRAIDMasterValue(infoValues.raidMaster);
        disk.partitions = std::move(partitionVolumes);
        disk.containers = std::move(containers);
        disk.smartStatus = SMARTStatus::fromDiskutilValue(PlistRead::string(infoValues.smartStatus));
        disks.append(std::move(disk));

        // Covers both a disk whose lookup ended in unknown and one for which no kind was looked
        // up. Disks skipped earlier never get here.
        if (!info && (!kind || *kind == FallbackDiskKind::unknown))
            unverified.insert(diskID);
    }

    // Duplicate marking and sorting are left out, since the caller drops this result and needs
    // just the pending mount points.
    if (usage.onlyAsking()) {
        Result dropped;
        dropped.disks = std::move(disks);
        return dropped;
    }
    disks = disambiguatingDuplicateUUIDs(disks);
    // Each name's key is made once, not at every comparison.
    struct SortEntry {
        int rank;
        QList<uint> key;
        qsizetype index;
    };
    std::vector<SortEntry> order;
    order.reserve(size_t(disks.size()));
    for (qsizetype i = 0; i < disks.size(); ++i)
        order.push_back({typeRank(disks[i].type), sortKey(disks[i].name), i});
    // Stable, so disks of equal rank and name keep their listing order and do not change places
    // between refreshes.
    std::stable_sort(order.begin(), order.end(), [](const SortEntry &a, const SortEntry &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.key < b.key;
    });
    QList<PhysicalDisk> sorted;
    sorted.reserve(disks.size());
    // Each index occurs once in `order`, so no disk is moved from twice.
    for (const SortEntry &entry : order)
        sorted.append(std::move(disks[entry.index]));

    Result result;
    result.disks = std::move(sorted);
    result.unverifiedDiskIDs = std::move(unverified);
    result.usageTimedOut = usage.timedOut;
    return result;
}

QList<PhysicalDisk> DiskListParser::disambiguatingDuplicateUUIDs(const QList<PhysicalDisk> &disks)
{
    QHash<QString, int> counts;
    counts.reserve(disks.size() * 8);
    bool anyDuplicate = false;
    const auto count = [&](const Volume &volume) {
        // Volumes without a stable UUID are not counted, so they are never taken for copies of
        // each other.
        if (volume.hasStableVolumeUUID() && ++counts[volume.id] > 1)
            anyDuplicate = true;
    };
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.partitions)
            count(volume);
        for (const APFSContainer &container : disk.containers) {
            for (const Volume &volume : container.volumes)
                count(volume);
        }
    }
    // The usual case: the list is returned as it is, without touching a volume.
    if (!anyDuplicate)
        return disks;

    auto mark = [&counts](Volume &volume) {
        // Looks up the count under the original id, so it has to run before the id is changed.
        if (!volume.hasStableVolumeUUID() || counts.value(volume.id) <= 1)
            return;
        // Two volumes with UUID A on disk4s1 and disk5s1 become "A#disk4s1" and "A#disk5s1". Both
        // are renamed, so neither passes for the original.
        volume.id = volume.id + u'#' + volume.deviceIdentifier;
        volume.isDuplicateUUID = true;
        // createVolume set these marks before the copies were known, from a key without the
        // device, so they are withdrawn.
        volume.isProtected = false;
        volume.isLowSpaceMuted = false;
    };
    // The list is shared until the loops below write to it, so the caller's disks stay as they
    // were.
    QList<PhysicalDisk> result = disks;
    for (PhysicalDisk &disk : result) {
        for (Volume &volume : disk.partitions)
            mark(volume);
        for (APFSContainer &container : disk.containers) {
            for (Volume &volume : container.volumes)
                mark(volume);
        }
    }
    return result;
}


} // namespace larkspire
