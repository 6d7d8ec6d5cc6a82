#pragma once

#include "Managers/ShareAdoption.h"
#include "Models/MountedNetworkShare.h"
#include "Models/NetworkShare.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace larkspire {

/// Turns the network file systems of the kernel mount table into share state:
/// which saved shares are mounted (and where, and read-only), and which other
/// shares the user mounted by hand. Also owns the one comparison form of folder
/// paths used by all share code. Stateless; any thread.
namespace NetworkMountTable {

/// The share state of one mount-table read.
struct Parsed {
    /// Saved shares with at least one mount.
    QSet<QUuid> mountedShareIDs;
    /// One share per mount that belongs to no saved share, in table order.
    QList<NetworkShare> manualShares;
    /// Mount point of every mounted saved share and of every manual share.
    QHash<QUuid, QString> mountPoints;
    /// Saved or manual shares whose counted mount is read-only.
    QSet<QUuid> readOnlyShareIDs;

    friend bool operator==(const Parsed &, const Parsed &) = default;
};

/// Turns a fallback key ("Unknown Server", "Shared Folder") into display text.
using Localize = std::function<QString(const QString &key)>;
/// The application's translation of the two fallback keys.
QString defaultLocalize(const QString &key);

/// Cache of hand-mounted shares by mount point, exactly as the table spells it;
/// gives a manual share a stable UUID while its folder stays mounted.
using ManualShareCache = QHash<QString, NetworkShare>;

/// `owners` names, per mount, the saved share it belongs to (at least as long as
/// `mounts`). Reads and trims `cache`; call it under the adoption record's lock.
Parsed parse(const QList<MountedNetworkShare> &mounts, const QList<NetworkShare> &savedShares,
             const QList<std::optional<QUuid>> &owners, ManualShareCache &cache,
             const Localize &localize = defaultLocalize);

/// The never-saved share describing a hand-made mount, with a new UUID.
NetworkShare importedShare(const MountedNetworkShare &mount, const Localize &localize = defaultLocalize);

/// A server field from a URL's host and port: "host:port", "[v6]:port" or the host.
QString serverField(const QString &host, std::optional<qint64> port);

/// Where this system mounts the share: its custom mount point ("~" expanded;
/// a relative one as it is, which the folder rules refuse), else home +
/// "/larkspire/" + name.
QString configuredMountPoint(const NetworkShare &share, const QString &homeDirectory);

/// The form in which two folder paths are compared (never acted on):
/// standardized, without trailing "/", lower-cased.
QString normalizedMountPath(const QString &path);

/// The mounts that belong to `share` (which replaces the saved entry with its
/// id, or joins the list), in table order. Never changes adoption state.
QList<MountedNetworkShare> mounts(const NetworkShare &share, const QList<MountedNetworkShare> &table,
                                  const QList<NetworkShare> &savedShares,
                                  const ShareAdoption::Adoptions &adoptions);

/// The mount point to act on among one share's mounts: the one at the last
/// known folder when listed, else the first; absent without mounts.
std::optional<QString> liveMountPoint(const QList<MountedNetworkShare> &mountsOfShare,
                                      const std::optional<QString> &lastKnown);

} // namespace NetworkMountTable
} // namespace larkspire
