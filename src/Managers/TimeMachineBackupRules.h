#pragma once

#include "Models/DiskModels.h"

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// Whether Time Machine is backing up to a volume about to be unmounted or ejected.
namespace TimeMachineBackupRules {

/// The answer of `tmutil status`. One that could not be read is not running
/// and has no destination.
struct Status {
    bool isRunning = false;
    std::optional<QString> destinationMountPoint;
    friend bool operator==(const Status &, const Status &) = default;
};

/// Reads the old-style property-list text `tmutil status` prints: one
/// `key = value;` pair per line; "Running" and "DestinationMountPoint" count.
Status status(const QString &tmutilStatusOutput);

/// The mounted Time Machine volumes among `volumes` that the running backup
/// writes to: all of them when the status names no destination, else those
/// mounted exactly there. None when no backup runs.
QList<Volume> volumesBeingBackedUp(const QList<Volume> &volumes, const Status &status);

} // namespace TimeMachineBackupRules
} // namespace larkspire
