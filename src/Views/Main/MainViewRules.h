#pragma once

#include "Models/DiskModels.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <optional>

namespace larkspire {

/// The popover root's decisions, as pure functions of the published state: how
/// the disk inventory's disks are grouped, which pinned volumes are listed,
/// which content stands under the banners and how tall the drive list may grow.
namespace MainViewRules {

/// The three disk groups the drive list shows, each in inventory order.
struct DiskGroups {
    QList<PhysicalDisk> internalDisks;
    QList<PhysicalDisk> externalDisks;
    QList<PhysicalDisk> diskImages;

    bool isEmpty() const { return internalDisks.isEmpty() && externalDisks.isEmpty() && diskImages.isEmpty(); }
    /// Internal disks, then external disks, then disk images.
    QList<PhysicalDisk> all() const { return internalDisks + externalDisks + diskImages; }

    friend bool operator==(const DiskGroups &, const DiskGroups &) = default;
};

/// What stands under the banners.
enum class Content {
    loading,   ///< the first disk refresh has not ended
    driveList, ///< something to list
    empty,     ///< "No Drives Found"
};

/// The greatest height of the drive list when there is no screen to measure.
inline constexpr int fallbackMaximumListHeight = 560;
/// Share of the screen's usable height the drive list may take.
inline constexpr double maximumListHeightShare = 0.7;

/// A disk holds a volume when it has a partition or a container with a volume.
bool holdsVolumes(const PhysicalDisk &disk);

/// The disks holding volumes, sorted into their groups; none while the list is absent.
DiskGroups groups(const std::optional<QList<PhysicalDisk>> &disks);

/// The pinned volumes in pinning order: for each pinned id the first listed
/// volume (internal disks, external disks, disk images; each disk's volumes in
/// `allVolumes` order) whose composite id equals it; ids of volumes not listed
/// are skipped. A volume without a composite id (no stable UUID, or a
/// duplicate UUID) never matches.
QList<Volume> pinnedVolumes(const QStringList &pinnedIDs, const DiskGroups &groups);

/// The loading view until the first refresh ended, then the drive list when a
/// disk, a saved share or a hand-mounted share is there, else the empty state.
Content content(bool disksLoaded, const DiskGroups &groups, qsizetype savedShares, qsizetype manualShares);

/// 0.7 of the usable height of the screen (without panels), or 560 without a screen.
int maximumListHeight(const std::optional<QRect> &availableGeometry);

} // namespace MainViewRules
} // namespace larkspire
