#pragma once

#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"
#include "Models/ShareUsage.h"
#include "Utilities/DiagnosticsReport.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

namespace larkspire {

/// What the Logs section hands to the diagnostics report: counts over the
/// current disks and the share summary, from state read on the main thread.
namespace LogsSettingsRules {

/// The application's state at the press of "Copy Diagnostics".
struct State {
    /// Absent before the disk inventory's first refresh: counts as no disks.
    std::optional<QList<PhysicalDisk>> disks;
    /// The low-space threshold; absent while the warning is off.
    std::optional<double> lowSpaceThreshold;
    int lowSpaceMutedVolumeCount = 0;
    double keepAliveInterval = 30;
    QList<NetworkShare> shares;
    QSet<QUuid> mountedShareIDs;
    QHash<QUuid, ShareUsage> usageByShareID;
    QSet<QUuid> readOnlyShareIDs;
    QSet<QUuid> passwordRejectedShareIDs;
    int staleMountsDetected = 0;
    QString homeDirectory;
};

/// The threshold the counts use: the setting's, or 0.9 while the warning is off.
inline constexpr double defaultCountThreshold = 0.9;

/// Disks whose SMART status is failing (unknown and not supported are not).
int failingDiskCount(const QList<PhysicalDisk> &disks);
/// Volumes the low-space rules warn about at the threshold (0.9 when absent).
int almostFullVolumeCount(const QList<PhysicalDisk> &disks, std::optional<double> threshold);
/// Volumes of every disk marked as sharing their UUID with another.
int duplicateUUIDVolumeCount(const QList<PhysicalDisk> &disks);

/// Everything the report needs; the report itself gets the threshold only
/// while the warning is on.
DiagnosticsReport::Inputs reportInputs(const State &state);

} // namespace LogsSettingsRules
} // namespace larkspire
