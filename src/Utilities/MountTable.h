#pragma once

#include "Models/MountEntry.h"
#include "Models/MountedNetworkShare.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace larkspire {

/// The kernel's table of mounted file systems, read fresh on every call through
/// the installed platform's mount-table source. Reading never touches a mounted
/// file system, so a hung share cannot block it. Stateless; any thread.
namespace MountTable {

/// The rows in the kernel's order; absent when the table cannot be read (which
/// callers must tell apart from an empty table).
std::optional<QList<MountEntry>> entries();

/// The mount points of the read-only entries.
QSet<QString> readOnlyMountPoints(const QList<MountEntry> &entries);

/// Mount point to file-system type; of several entries on one mount point the
/// last one wins (the mount made last covers the earlier ones).
QHash<QString, QString> fileSystemTypes(const QList<MountEntry> &entries);

/// The mounted SMB, NFS, AFP and WebDAV shares of the table; absent when it
/// cannot be read.
std::optional<QList<MountedNetworkShare>> networkShares();
/// The same for entries already read.
QList<MountedNetworkShare> networkShares(const QList<MountEntry> &entries);

/// A kernel name field: the bytes up to the first NUL (all when there is none),
/// as UTF-8 with invalid sequences replaced by U+FFFD.
QString string(const QByteArray &characters);

} // namespace MountTable
} // namespace larkspire
