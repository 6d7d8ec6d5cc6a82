#pragma once

#include "Models/DiskModels.h"

#include <QList>
#include <QSet>
#include <QString>

namespace larkspire {

/// The decisions of one disk section: which rows it lists and what its header
/// shows and offers.
namespace DiskSectionRules {

/// Leading indent of a partition's row, and of a container volume's row.
inline constexpr int partitionIndent = 24;
inline constexpr int containerVolumeIndent = 48;

/// One row of a disk section, in list order.
struct Row {
    enum class Kind { header, volume, container };
    Kind kind = Kind::volume;
    /// The volume's id, the container's id, or the disk's id for the header.
    QString id;
    /// Leading indent of a volume row.
    int indent = 0;

    friend bool operator==(const Row &, const Row &) = default;
};

/// The partitions shown: all of them, or with `hideEFIPartitions` only those of
/// the user category. Container volumes are never filtered.
QList<Volume> visiblePartitions(const PhysicalDisk &disk, bool hideEFIPartitions);
/// The containers that hold volumes, in order.
QList<APFSContainer> visibleContainers(const PhysicalDisk &disk);

/// The section's rows: the disk header (not with `showOnlyVolumes`), then, while
/// expanded or always with `showOnlyVolumes`, the visible partitions' rows and
/// for each visible container its row (not with `showOnlyVolumes`) and its
/// volumes' rows. `showOnlyVolumes` lists every volume flush left.
QList<Row> rows(const PhysicalDisk &disk, bool isExpanded, bool showOnlyVolumes, bool hideEFIPartitions);

/// The disk's title: its name, or its connection type when it has none.
QString title(const PhysicalDisk &disk);

/// The header's second line.
struct SecondLine {
    enum class Kind { storageError, usage, connectionType };
    Kind kind = Kind::connectionType;
    QString text;

    friend bool operator==(const SecondLine &, const SecondLine &) = default;
};
/// The storage error; else "used / total (free)" when all three sizes are
/// known; else the connection type.
SecondLine secondLine(const PhysicalDisk &disk);

/// "APFS Container • disk5".
QString containerTitle(const APFSContainer &container);

/// The warning shown next to the name of a disk whose SMART status is failing.
QString smartFailingMessage();

/// A volume of the disk (partition or container volume) is protected.
bool hasProtectedVolume(const PhysicalDisk &disk);
/// Eject is offered for external disks and disk images, and for an internal
/// disk whose kind the inventory has not confirmed.
bool showsEject(const PhysicalDisk &disk, const QSet<QString> &unverifiedDiskIDs);
/// Eject can be chosen: the disk is not being ejected and holds no protected volume.
bool isEjectEnabled(const PhysicalDisk &disk, bool isEjecting);
/// The Eject button's tool tip: the protection note, or "Eject".
QString ejectHelp(const PhysicalDisk &disk);
/// The Eject button's accessibility label, naming the disk (its id when it has no name).
QString ejectAccessibleLabel(const PhysicalDisk &disk);

/// The header's accessibility value: whether the disk's volumes are shown.
QString expansionValue(bool isExpanded);

} // namespace DiskSectionRules
} // namespace larkspire
