#pragma once

#include "Managers/VolumeRowState.h"
#include "Models/DiskModels.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace larkspire {

/// The per-volume facts of one render of the drive list, handed down as plain
/// values to the disk sections, the volume rows and the context menu so that
/// none of them reads the managers for them.
struct VolumeListState {
    /// One entry per volume of every listed disk, keyed by volume id.
    QHash<QString, VolumeRowState> rowStates;
    /// The disk inventory's busy volume ids at the time of the computation.
    QSet<QString> busyVolumeIDs;
    /// Row id of the row whose inline custom-mount-point editor is open.
    std::optional<QString> expandedEditorRowID;

    /// The row state of a volume; the empty row state when it has none.
    VolumeRowState rowState(const QString &volumeID) const;

    /// What the computation reads from the managers, taken as plain values so
    /// that the rule runs without them. The drive list fills it from the disk
    /// inventory, the settings store and the keep-alive service once per render.
    struct Inputs {
        QList<PhysicalDisk> internalDisks;
        QList<PhysicalDisk> externalDisks;
        QList<PhysicalDisk> diskImages;
        /// The drive list's open editor row id.
        std::optional<QString> expandedEditorRowID;

        /// Disk inventory: plain volume ids.
        QSet<QString> busyVolumeIDs;
        QSet<QString> verifyingVolumeIDs;
        QSet<QString> volumeIDsWithSavedPassword;
        /// Keep-alive service: composite volume ids.
        QSet<QString> reconnectingVolumeIDs;
        /// Settings store: composite ids of the pinned volumes.
        QStringList pinnedVolumeIDs;
        /// Settings store look-ups, each by the store's own matching rule; an
        /// unset function answers false, nothing and 0.
        std::function<bool(const Volume &)> isVolumeKeepAlive;
        std::function<std::optional<QString>(const Volume &)> customMountPoint;
        std::function<int(const Volume &)> idleUnmountMinutes;
        /// `LowSpaceRules::threshold` of the standard settings.
        std::optional<double> lowSpaceThreshold;
    };

    /// Builds the list state: the disks in the order internal, external, disk
    /// images, each disk's volumes in `allVolumes` order; a later volume with
    /// the same id replaces an earlier one.
    static VolumeListState compute(const Inputs &inputs);

    /// The row state of one volume on one disk, by the same rules.
    static VolumeRowState rowState(const Volume &volume, const PhysicalDisk &disk, const Inputs &inputs);

    friend bool operator==(const VolumeListState &, const VolumeListState &) = default;
};

} // namespace larkspire
