#pragma once

#include "Managers/FstabRules.h"
#include "Models/DiskModels.h"
#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace larkspire {

/// The decisions of the Management tab: the rows of its Custom Mount Points
/// list, the names of pinned entries and rules, and the keys of removals.
namespace ManagementSettingsRules {

/// One row of the Custom Mount Points list: a saved custom mount point, or a
/// managed rule of /etc/fstab that no saved entry accounts for.
struct CustomMountPointItem {
    std::variant<VolumeCustomMountPoint, FstabRules::CustomMountRule> payload;

    bool isSaved() const { return std::holds_alternative<VolumeCustomMountPoint>(payload); }
    const VolumeCustomMountPoint &saved() const { return std::get<VolumeCustomMountPoint>(payload); }
    const FstabRules::CustomMountRule &rule() const { return std::get<FstabRules::CustomMountRule>(payload); }
    /// "saved:" and the entry's key, or "fstab:" and the rule's identifier.
    QString id() const;

    friend bool operator==(const CustomMountPointItem &, const CustomMountPointItem &) = default;
};

/// The saved entries in stored order, then the untracked rules of a supported
/// file-system type; unsupported rules never stand here.
QList<CustomMountPointItem> customMountPointItems(const QList<VolumeCustomMountPoint> &saved,
                                                  const QList<FstabRules::CustomMountRule> &rules);

/// Every volume of the disks in list order (each disk's `allVolumes`); none
/// before the first refresh.
QList<Volume> connectedVolumes(const std::optional<QList<PhysicalDisk>> &disks);

/// The localized "Volume Not Connected".
QString volumeNotConnected();

/// The name of the first connected volume whose saved-list identity (disk
/// UUID or "NONE", "-", stable volume UUID; never a duplicate) is `pinnedID`,
/// else "Volume Not Connected".
QString pinnedVolumeName(const QString &pinnedID, const QList<Volume> &volumes);

/// The first connected volume whose id is `uuid`, letter case ignored.
std::optional<Volume> connectedVolume(const QString &uuid, const QList<Volume> &volumes);
/// Its name, or "Volume Not Connected".
QString connectedVolumeName(const QString &uuid, const QList<Volume> &volumes);
/// The first connected volume whose id is exactly `uuid`.
std::optional<Volume> volumeWithID(const QString &uuid, const QList<Volume> &volumes);

/// "Vol: %1" with the UUID.
QString volumeDetail(const QString &uuid);
/// "Disk: %1" with the UUID.
QString diskDetail(const QString &uuid);

/// The key of a running removal: the saved entry's key, or the rule's identifier.
QString removalKey(const VolumeCustomMountPoint &entry);
QString removalKey(const FstabRules::CustomMountRule &rule);

/// The confirmation shown after a removal.
QString removedMessage(const VolumeCustomMountPoint &entry);
QString ruleRemovedMessage();
/// The removal key of a listed rule the app did not write.
QString foreignRuleKey(const FstabRules::ForeignRule &rule);
QString foreignRuleRemovedMessage();

} // namespace ManagementSettingsRules
} // namespace larkspire
