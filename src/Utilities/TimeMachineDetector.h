#pragma once

#include "Models/MountEntry.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace larkspire {

/// Tells which mounted volumes are Time Machine backup destinations: those that
/// `tmutil destinationinfo -X` reports (asked again only when the set of
/// mounted "/Volumes/" volumes changes) and those with a Time Machine marker at
/// their root. Blocks its caller for at most about 3 seconds (tmutil) plus 1
/// second (marker checks); never call it on the main thread.
namespace TimeMachineDetector {

/// "Backups.backupdb", ".com.apple.timemachine.supported".
const QStringList &rootMarkers();

/// The mount points of `entries` that are Time Machine destinations.
QSet<QString> mountPoints(const QList<MountEntry> &entries);

/// The mount points under "/Volumes/", in table order.
QStringList candidateMountPoints(const QList<MountEntry> &entries);

/// The non-empty "MountPoint" texts of the "Destinations" list; empty for
/// anything unreadable.
QSet<QString> destinationMountPoints(const QByteArray &destinationInfo);

using Check = std::function<bool(const QString &mountPoint)>;

/// The candidates whose check returned true within `timeout` seconds. Checks
/// run in parallel and are not cancelled when late; a candidate whose earlier
/// check is still running is not checked again until it returns (it counts as
/// unmarked meanwhile). `check` empty: hasRootMarker.
QSet<QString> markedMountPoints(const QStringList &candidates, double timeout, Check check = {});

/// Whether a root marker exists at the mount point.
bool hasRootMarker(const QString &mountPoint);

/// Forgets the cached tmutil answer (tests, and a change of platform).
void resetDestinationCache();

} // namespace TimeMachineDetector
} // namespace larkspire
