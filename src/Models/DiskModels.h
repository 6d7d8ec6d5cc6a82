#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>

namespace larkspire {

/// Whether a volume is one the user works with or one of the operating system.
enum class DriveCategory { user, system };

/// Kind of a whole disk: built in, an external physical disk, or an attached disk image.
enum class PhysicalDiskType { internalDisk, physical, diskImage };

/// SMART status of a whole disk. Stored and exchanged as its raw value, which
/// is the case name ("verified", "failing", "notSupported", "unknown").
class SMARTStatus
{
public:
    enum Value : quint8 { verified, failing, notSupported, unknown };

    constexpr SMARTStatus(Value value = unknown) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    /// Nothing for a text that is none of the four raw values (case-sensitive).
    static std::optional<SMARTStatus> fromRawValue(const QString &rawValue);
    /// Reads `diskutil`'s "SMARTStatus" text: spaces and tabs around it are
    /// ignored (line breaks are not) and letter case does not matter;
    /// "verified", "failing" and "not supported" are recognised, anything else
    /// (and an absent value) is `unknown`.
    static SMARTStatus fromDiskutilValue(const std::optional<QString> &value);

private:
    Value m_value;
};

/// One APFS snapshot of a volume; identified by `id` (the snapshot UUID).
struct APFSSnapshot {
    QString id;
    QString name;

    friend bool operator==(const APFSSnapshot &, const APFSSnapshot &) = default;
};

/// One partition or APFS volume as the disk inventory publishes it.
///
/// `id` and the fields from `isProtected` on may be changed after
/// construction (the disk-list parser fills them in later passes); the fields
/// from `deviceIdentifier` to `category` are meant to stay as constructed.
/// Size fields ending in Space/Size are ready-made display texts.
struct Volume {
    /// Identity within one inventory: the volume UUID; the device identifier
    /// when there is no volume UUID; "UUID#deviceIdentifier" when several
    /// volumes carry the same UUID (then `isDuplicateUUID` is set).
    QString id;
    QString deviceIdentifier; ///< BSD name without the device directory
    std::optional<QString> diskUUID;
    QString name;
    bool isMounted = false;
    std::optional<QString> mountPoint;
    std::optional<QString> freeSpace;
    std::optional<QString> totalSize;
    std::optional<QString> usedSpace;
    std::optional<qint64> usedBytes;
    std::optional<QString> fileSystemType;
    /// Share of the capacity in use as a fraction (used / total), not a percentage.
    std::optional<double> usagePercentage;
    DriveCategory category = DriveCategory::user;
    bool isProtected = false;
    QList<APFSSnapshot> snapshots;
    std::optional<QString> storageError;
    bool isReadOnly = false;
    bool isTimeMachine = false;
    std::optional<qint64> totalBytes;
    bool isLowSpaceMuted = false;
    bool isDuplicateUUID = false;
    /// File-system type name that the kernel mount table reports for the mount point.
    std::optional<QString> mountedFileSystemType;

    /// `id` when it is a UUID text distinct from the device identifier,
    /// unchanged (no case change); absent otherwise, so duplicates have none.
    std::optional<QString> stableVolumeUUID() const;
    /// Whether `stableVolumeUUID` is present, without copying it.
    bool hasStableVolumeUUID() const;
    /// Key in the user's saved lists: disk UUID ("NONE" when absent), "-",
    /// stable volume UUID. Absent without a stable UUID or for a duplicate.
    std::optional<QString> compositeId() const;
    /// Key in the ignored list: like `compositeId` but without the duplicate
    /// check; a volume without a stable UUID falls back to its disk UUID twice
    /// ("D-D"), when that is a UUID text.
    std::optional<QString> ignoreIdentifier() const;

    /// The given text unchanged when it is a UUID text, otherwise nothing.
    static std::optional<QString> partitionIgnoreUUID(const std::optional<QString> &diskUUID);
    /// Whether any volume of `volumes` other than the one with device
    /// identifier `sharedByOtherThan` carries `uuid` (case-insensitively) as
    /// its id, plain or in its duplicate "UUID#device" form.
    static bool isUUID(const QString &uuid, const std::optional<QString> &sharedByOtherThan,
                       const QList<Volume> &volumes);

    friend bool operator==(const Volume &, const Volume &) = default;
};

/// One APFS container shown under the disk that holds its physical store.
struct APFSContainer {
    QString id; ///< device identifier of the container
    QList<Volume> volumes;
    /// In-use bytes of the container's volumes that the list leaves out.
    qint64 hiddenUsedBytes = 0;

    friend bool operator==(const APFSContainer &, const APFSContainer &) = default;
};

/// One whole disk. Equatable, deliberately not hashable.
struct PhysicalDisk {
    QString id; ///< BSD name of the whole disk
    std::optional<QString> diskUUID;
    QString connectionType;
    std::optional<QString> name;
    std::optional<QString> totalSize;
    std::optional<QString> freeSpace;
    std::optional<QString> usedSpace;
    /// Share in use as a fraction, not a percentage.
    std::optional<double> usagePercentage;
    PhysicalDiskType type = PhysicalDiskType::physical;
    bool isRAIDSet = false;
    QList<Volume> partitions; ///< volumes on the disk's own partitions
    QList<APFSContainer> containers; ///< containers whose physical store is on this disk
    std::optional<QString> storageError;
    SMARTStatus smartStatus = SMARTStatus::unknown;

    /// `partitions` in order, then each container's volumes, containers in order.
    QList<Volume> allVolumes() const;

    /// The volumes of `allVolumes`, in its order, read in place: a loop over
    /// every volume of hundreds of disks at each publish copied each of them.
    /// Valid while the disk is neither changed nor gone.
    class VolumeRange {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Volume;
            using difference_type = qsizetype;
            using pointer = const Volume *;
            using reference = const Volume &;

            Iterator() = default;
            Iterator(const PhysicalDisk *disk, qsizetype container, qsizetype index)
                : m_disk(disk), m_container(container), m_index(index)
            {
                settle();
            }
            const Volume &operator*() const { return list().at(m_index); }
            const Volume *operator->() const { return &list().at(m_index); }
            Iterator &operator++()
            {
                ++m_index;
                settle();
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const Iterator &other) const
            {
                return m_container == other.m_container && m_index == other.m_index;
            }

        private:
            // -1: the disk's partitions; else a container's volumes.
            const QList<Volume> &list() const
            {
                return m_container < 0 ? m_disk->partitions : m_disk->containers.at(m_container).volumes;
            }
            void settle()
            {
                while (m_container < m_disk->containers.size() && m_index >= list().size()) {
                    ++m_container;
                    m_index = 0;
                }
            }
            const PhysicalDisk *m_disk = nullptr;
            qsizetype m_container = 0;
            qsizetype m_index = 0;
        };

        explicit VolumeRange(const PhysicalDisk &disk) : m_disk(&disk) {}
        Iterator begin() const { return Iterator(m_disk, -1, 0); }
        Iterator end() const { return Iterator(m_disk, m_disk->containers.size(), 0); }

    private:
        const PhysicalDisk *m_disk;
    };
    VolumeRange eachVolume() const { return VolumeRange(*this); }

    /// The disk's name for messages: its name, else its BSD name.
    QString displayName() const { return name.value_or(id); }

    friend bool operator==(const PhysicalDisk &, const PhysicalDisk &) = default;
};

/// Stateless tests on `diskutil` property-list dictionaries (as read by
/// PropertyList). A key whose value has another type than the test reads
/// counts as missing.
namespace DiskTopology {
/// "RAIDMaster" as Boolean, or as the text "yes"/"true" in any case.
bool isRAIDMaster(const QVariantMap *dict);
/// True when a partition's "Content" is "Apple_RAID" or "Apple_RAID_Offline";
/// otherwise never for a RAID master; else "RAIDMember" as Boolean or
/// "yes"/"true" text, else a "RAIDMaster" text beginning with "disk".
/// Entries of `partitions` that are not dictionaries are skipped.
bool isRAIDMember(const QVariantMap *dict, const QVariantList *partitions);
/// `isRAIDMaster` from the "RAIDMaster" value alone (null when missing).
bool isRAIDMasterValue(const QVariant *raidMaster);
/// `isRAIDMember` of a disk without partitions, from its "RAIDMember" and
/// "RAIDMaster" values (null when missing).
bool isRAIDMemberValues(const QVariant *raidMember, const QVariant *raidMaster);
/// A backup APFS role, a "Backups.backupdb" volume name, or a mount point
/// with a ".timemachine" path component.
bool isTimeMachineVolume(const QVariantMap &dict);
/// The same from the three values it reads ("APFSVolumeRole", "VolumeName",
/// "MountPoint"), for a caller that has them at hand.
bool isTimeMachineVolume(const std::optional<QString> &role, const std::optional<QString> &name,
                         const std::optional<QString> &mountPoint);
/// A file system lies directly on the whole disk: it has a "MountPoint" key
/// or a non-empty "VolumeName" text.
bool hasWholeDiskVolume(const QVariantMap &dict);
} // namespace DiskTopology

size_t qHash(SMARTStatus status, size_t seed = 0) noexcept;
size_t qHash(DriveCategory category, size_t seed = 0) noexcept;
size_t qHash(PhysicalDiskType type, size_t seed = 0) noexcept;
size_t qHash(const APFSSnapshot &snapshot, size_t seed = 0) noexcept;
size_t qHash(const Volume &volume, size_t seed = 0) noexcept;
size_t qHash(const APFSContainer &container, size_t seed = 0) noexcept;

} // namespace larkspire

template <>
struct std::hash<larkspire::SMARTStatus> {
    size_t operator()(larkspire::SMARTStatus v) const noexcept { return larkspire::qHash(v); }
};
template <>
struct std::hash<larkspire::APFSSnapshot> {
    size_t operator()(const larkspire::APFSSnapshot &v) const noexcept { return larkspire::qHash(v); }
};
template <>
struct std::hash<larkspire::Volume> {
    size_t operator()(const larkspire::Volume &v) const noexcept { return larkspire::qHash(v); }
};
template <>
struct std::hash<larkspire::APFSContainer> {
    size_t operator()(const larkspire::APFSContainer &v) const noexcept { return larkspire::qHash(v); }
};
