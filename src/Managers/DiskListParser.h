#pragma once

#include "Managers/DiskListFigures.h"
#include "Models/DiskModels.h"
#include "Utilities/Dispatch.h"
#include "Utilities/FileSystemUsage.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace larkspire {

class DiskArbitration;

/// Turns `diskutil list -plist` output, the `diskutil info -plist` answers of
/// the whole disks and facts of the kernel mount table into the disk list the
/// inventory publishes. Holds no state between refreshes; building is
/// synchronous and never fails (missing or mistyped keys count as missing).
///
/// Building runs in two passes: the first collects the mount points whose free
/// space `diskutil` did not report (`UsagePass::pendingMountPoints`); the
/// caller reads them all at once (`readUsageConcurrently`) and builds again
/// with the outcomes.
class DiskListParser {
public:
    /// The kind of a whole disk that has no `diskutil info` answer.
    enum class FallbackDiskKind { internalDisk, external, diskImage, unknown };
    /// "internal", "external", "disk image", "unknown" (for the log).
    static QString description(FallbackDiskKind kind);

    /// The user's volume lists as key sets (disk UUID, "-", volume UUID).
    struct Filters {
        QSet<QString> ignoredIDs;
        QSet<QString> protectedIDs;
        QSet<QString> lowSpaceMutedIDs;
    };

    struct Result {
        QList<PhysicalDisk> disks;
        /// Whole disks whose internal or external kind was not established.
        QSet<QString> unverifiedDiskIDs;
        /// A free-space read timed out during this build.
        bool usageTimedOut = false;

        static Result empty() { return {}; }
        friend bool operator==(const Result &, const Result &) = default;
    };

    /// State shared by the two passes of one build.
    struct UsagePass {
        /// Absent in the first pass, the read outcomes in the second.
        std::optional<QHash<QString, FileSystemUsage::Outcome>> outcomes;
        /// Mount points the first pass asked for, without repeats, in order.
        QStringList pendingMountPoints;
        /// The same as a set: a repeat is told without a walk through the list.
        QSet<QString> pendingSet;
        /// A volume of the second pass met a timed-out read.
        bool timedOut = false;
        /// Set by a caller that builds again whenever mount points are
        /// pending and then drops the first result (the inventory): once one
        /// is pending, the rest of the first pass only asks for mount points,
        /// and its result is incomplete.
        bool dropsFirstResultWhenPending = false;

        /// The first pass's result will be dropped: nothing more is built.
        bool onlyAsking() const
        {
            return dropsFirstResultWhenPending && !outcomes && !pendingMountPoints.isEmpty();
        }

        /// First pass: records the mount point and answers nothing. Second
        /// pass: its outcome, or `failed` when it was not read.
        std::optional<FileSystemUsage::Outcome> outcome(const QString &mountPoint);
    };

    using UsageReader = std::function<FileSystemUsage::Outcome(const QString &mountPoint)>;
    using Classifier = std::function<QHash<QString, FallbackDiskKind>(const QSet<QString> &identifiers)>;

    Filters filters;
    bool showInternalDisks = false;
    /// Reads the free space of one mount point, bounded in time.
    UsageReader fileSystemUsage;
    QSet<QString> readOnlyMountPoints;
    /// Mount point to the kernel's file-system type name.
    QHash<QString, QString> mountedFileSystemTypes;
    QSet<QString> timeMachineMountPoints;
    /// Kinds of whole disks without `diskutil info`; the inventory uses `classifyWithSystem`.
    Classifier classifyDisksWithoutInfo;

    // The listing as the parser reads it. Each value is kept only with the type
    // the parser reads it as (text, integer, flag); a key holding another type
    // counts as missing, as it does in a dictionary read with `PlistRead`.

    /// A list under a key: it counts only when every element is a
    /// dictionary. An element of another type stands as an empty item.
    template <typename T>
    struct DictionaryList {
        bool present = false; ///< the key holds a list
        bool allDictionaries = true;
        QList<T> items;
        bool usable() const { return present && allDictionaries; }
        friend bool operator==(const DictionaryList &, const DictionaryList &) = default;
    };

    /// An element of "MountedSnapshots".
    struct ListedSnapshot {
        std::optional<QString> name; ///< "SnapshotName"
        std::optional<QString> uuid; ///< "SnapshotUUID"
        friend bool operator==(const ListedSnapshot &, const ListedSnapshot &) = default;
    };

    /// A partition, an APFS volume, or what a whole-disk entry says of its own
    /// file system.
    struct ListedVolume {
        std::optional<QString> deviceIdentifier;
        std::optional<QString> content;
        std::optional<QString> volumeUUID;
        std::optional<QString> diskUUID;
        std::optional<QString> volumeName;
        std::optional<QString> mountPoint;
        std::optional<QString> filesystemName;
        std::optional<QString> apfsVolumeRole;
        std::optional<qint64> size;
        std::optional<qint64> capacityInUse;
        std::optional<bool> osInternal;
        bool hasMountPointKey = false; ///< "MountPoint" of any type
        DictionaryList<ListedSnapshot> mountedSnapshots;
        friend bool operator==(const ListedVolume &, const ListedVolume &) = default;
    };

    /// An element of "AllDisksAndPartitions": a whole disk or an APFS container.
    struct ListedEntry : ListedVolume {
        DictionaryList<ListedVolume> partitions;
        DictionaryList<ListedVolume> apfsVolumes;
        bool hasPhysicalStoresKey = false; ///< "APFSPhysicalStores" of any type
        /// The stores' "DeviceIdentifier" texts.
        DictionaryList<std::optional<QString>> physicalStores;
        friend bool operator==(const ListedEntry &, const ListedEntry &) = default;

        static ListedEntry from(const QVariantMap &entry);
    };

    /// What the parser reads of a `diskutil list -plist` answer.
    struct Listing {
        bool isDictionary = false; ///< the top level is a dictionary
        /// "AllDisksAndPartitions"; absent when missing, not a list, or holding
        /// anything but dictionaries.
        std::optional<QList<ListedEntry>> entries;
        friend bool operator==(const Listing &, const Listing &) = default;

        /// From the answer decoded as a property list.
        static Listing from(const QVariant &value);
        /// Decodes the answer's bytes straight into the listing (XML is read
        /// in one pass, no tree of variants is made); absent with `error` set
        /// as `PropertyList::parseCommandOutput` sets it when they are no
        /// readable property list.
        static std::optional<Listing> decode(const QByteArray &bytes, QString *error = nullptr);
    };

    /// Partition content types whose volumes belong to the system ("EFI", …).
    static const QSet<QString> &systemContentTypes();
    /// APFS volume names that mark system volumes ("Preboot", "Recovery", …).
    static const QSet<QString> &systemAPFSVolumeNames();

    /// The whole-disk entries of "AllDisksAndPartitions", in input order:
    /// neither APFS containers nor partitions of another entry.
    static QList<QVariantMap> rootDisks(const QList<QVariantMap> &allDisksAndPartitions);
    /// The same for a decoded listing: the whole disks' places in `entries`.
    static QList<qsizetype> rootDisks(const QList<ListedEntry> &entries);

    /// The disk list. `rootInfo`: whole-disk identifier to its `diskutil info`
    /// answer; `unclassifiedDiskIDs`: disks for which no answer could be had;
    /// `fallbackKinds`: their kinds from other sources.
    Result buildDisks(const QList<QVariantMap> &allDisksAndPartitions, const QHash<QString, QVariantMap> &rootInfo,
                      const QSet<QString> &unclassifiedDiskIDs,
                      const QHash<QString, FallbackDiskKind> &fallbackKinds, UsagePass &usage) const;
    /// The same from a decoded listing's entries.
    Result buildDisks(const QList<ListedEntry> &entries, const QHash<QString, QVariantMap> &rootInfo,
                      const QSet<QString> &unclassifiedDiskIDs,
                      const QHash<QString, FallbackDiskKind> &fallbackKinds, UsagePass &usage) const;

    /// The listed volumes of one container with container-wide figures: the
    /// volumes share its space. Unchanged when `size` ≤ 0 or fewer than two
    /// volumes (listed plus hidden) share it. `texts`: the build's byte texts.
    static QList<Volume> apfsContainerUsage(qint64 size, QList<Volume> volumes, qint64 hiddenUsedBytes,
                                            int hiddenCount, DiskListFigures::ByteTexts &texts);

    struct DiskStats {
        std::optional<QString> total;
        std::optional<QString> free;
        std::optional<QString> used;
        std::optional<double> percentage;
        std::optional<QString> error;
        friend bool operator==(const DiskStats &, const DiskStats &) = default;
    };
    /// A disk's figures from its volumes; the first volume's storage error wins over figures.
    static DiskStats parentDiskStats(qint64 totalBytes, const QList<Volume> &volumes, qint64 hiddenUsedBytes);
    /// The same over a disk's partitions and its containers' volumes, in that
    /// order, without gathering them into one list first, with the build's byte texts.
    static DiskStats parentDiskStats(qint64 totalBytes, const QList<Volume> &partitions,
                                     const QList<APFSContainer> &containers, qint64 hiddenUsedBytes,
                                     DiskListFigures::ByteTexts &texts);

    struct Connection {
        QString text;
        PhysicalDiskType type = PhysicalDiskType::physical;
        friend bool operator==(const Connection &, const Connection &) = default;
    };
    /// Connection text and disk type from a `diskutil info` answer (absent: "Unknown").
    static Connection connectionInfo(const std::optional<QVariantMap> &info, bool isInternal);
    /// The same for a disk without an answer, from its fallback kind.
    static Connection fallbackConnectionInfo(FallbackDiskKind kind);

    /// Built in: "Internal" true and neither removable, ejectable nor an SD card.
    static bool isInternalDisk(const QVariantMap &info);

    /// The first entry (containers and whole disks alike) one of whose
    /// "APFSPhysicalStores" is `store`.
    static std::optional<QVariantMap> findAPFSContainer(const QString &store,
                                                        const QList<QVariantMap> &allDisksAndPartitions);

    /// Volumes that share a volume UUID get ids "UUID#device", are marked
    /// duplicate and lose their protected and muted marks.
    static QList<PhysicalDisk> disambiguatingDuplicateUUIDs(const QList<PhysicalDisk> &disks);

    /// How long the free-space reads of one refresh may take together.
    static constexpr double usageReadLimit = 2.0;

    /// Reads every path with `read`, every read started at once on a thread
    /// of its own (`TimeBoxedCallThreads`), and answers within `limit` seconds
    /// of the call with every read that returned by then, whatever the order
    /// or the number of the paths. A read unanswered by then, or refused
    /// because the path's earlier read still runs, is timed out. `read` must
    /// be safe to call from several threads and may outlive the call (it is
    /// not cancelled), so it must own what it uses.
    static QHash<QString, FileSystemUsage::Outcome> readUsageConcurrently(const QStringList &mountPoints,
                                                                          const UsageReader &read,
                                                                          QoS qos = QoS::Utility,
                                                                          double limit = usageReadLimit);

    // Classifying whole disks without `diskutil info`.

    /// Runs `diskutil list -plist external` (8 s) and answers its "WholeDisks";
    /// absent when the run or its output failed.
    using ExternalDiskLister = std::function<std::optional<QSet<QString>>()>;

    /// Kinds of the given disks from their DiskArbitration descriptions and,
    /// for those it cannot tell, from `diskutil`'s list of external disks
    /// (fetched at most once). Blocks for up to 8 seconds; not on the main thread.
    static QHash<QString, FallbackDiskKind> classifyWithSystem(const QSet<QString> &identifiers);
    /// The same with the services given (null `diskArbitration`: no session).
    static QHash<QString, FallbackDiskKind> classifyWithSystem(const QSet<QString> &identifiers,
                                                               DiskArbitration *diskArbitration,
                                                               const ExternalDiskLister &externalDisks);
    /// A DiskArbitration description in the shape of a `diskutil info` answer
    /// ("Internal", "RemovableMedia", "Ejectable", "BusProtocol"); absent
    /// unless the description says whether the device is internal.
    static std::optional<QVariantMap> diskutilStyleInfo(const QVariantMap &description);
    /// `diskutil list -plist external` of the installed platform.
    static std::optional<QSet<QString>> externalWholeDiskIdentifiers();

private:
    /// The values of a whole disk's `diskutil info` answer that a build reads
    /// (null when missing), found in one walk over it.
    struct DiskInfoValues {
        const QVariant *internal = nullptr;
        const QVariant *removableMedia = nullptr;
        const QVariant *ejectable = nullptr;
        const QVariant *busProtocol = nullptr;
        const QVariant *raidMaster = nullptr;
        const QVariant *raidMember = nullptr;
        const QVariant *virtualOrPhysical = nullptr;
        const QVariant *ioRegistryEntryName = nullptr;
        const QVariant *mediaName = nullptr;
        const QVariant *diskUUID = nullptr;
        const QVariant *smartStatus = nullptr;

        static DiskInfoValues of(const QVariantMap &info);
    };
    static bool isInternalDisk(const DiskInfoValues &info);
    static Connection connectionInfo(const DiskInfoValues &info, bool isInternal);

    std::optional<Volume> createVolume(const ListedVolume &dict, const DictionaryList<ListedSnapshot> *snapshotsData,
                                       bool isAPFSVolume, UsagePass &usage, DiskListFigures::ByteTexts &texts) const;
    std::optional<APFSContainer> createContainer(const ListedEntry &entry, UsagePass &usage,
                                                 DiskListFigures::ByteTexts &texts) const;
};

} // namespace larkspire
