#pragma once

#include "Models/MountEntry.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

namespace larkspire {

/// Tells mount and unmount events of local disks from those of network shares,
/// which the workspace reports alike. Pure; any thread.
namespace DiskEventFilter {

/// "smbfs", "nfs", "afpfs", "webdav".
const QSet<QString> &networkFileSystemTypes();

/// The mount points of the entries whose lower-cased type is a network type.
QSet<QString> networkMountPoints(const QList<MountEntry> &entries);

/// True when the event is to be handled as a disk event. `entries` is the fresh
/// mount table (absent when unreadable); `knownNetworkMountPoints` the network
/// mount points seen at the previous event, which still name a share after its
/// unmount took it out of the table. An event without a volume URL counts as a
/// disk event.
bool isLocalDiskEvent(const std::optional<QUrl> &volumeURL, const std::optional<QList<MountEntry>> &entries,
                      const QSet<QString> &knownNetworkMountPoints);

} // namespace DiskEventFilter
} // namespace larkspire
