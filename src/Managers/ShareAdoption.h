#pragma once

#include "Models/MountedNetworkShare.h"
#include "Models/NetworkShare.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <mutex>
#include <optional>

namespace larkspire {

namespace NetworkMountTable {
struct Parsed;
}

/// Which saved share each network mount belongs to. A saved share can stand
/// mounted under another server name (by address, or another alias); once the
/// mounter found it so at the share's own folder it is adopted there, and later
/// refreshes attribute that mount to the share. Also keeps the cache of
/// hand-mounted shares and the saved shares of the last refresh. Thread-safe.
class ShareAdoption {
public:
    /// A saved share found mounted at a folder under another server name.
    struct Adoption {
        QString mountPoint;
        /// The share's protocol and endpoint when it was adopted; an edit of
        /// either ends the adoption.
        ShareProtocol shareProtocol = ShareProtocol::smb;
        MountedNetworkShare::Endpoint endpoint;

        friend bool operator==(const Adoption &, const Adoption &) = default;
    };
    /// Ordered by share UUID so that competing adoptions are judged in a stable order.
    using Adoptions = QMap<QUuid, Adoption>;

    /// The owners of a list of mounts and the adoptions that stay valid.
    struct Attribution {
        /// One entry per mount, in mount order: the owning saved share, or absent.
        QList<std::optional<QUuid>> owners;
        Adoptions adoptions;
    };

    /// Copies of the record for work on one saved share outside a refresh.
    struct Snapshot {
        Adoptions adoptions;
        QList<NetworkShare> savedShares;
    };

    ShareAdoption() = default;
    ShareAdoption(const ShareAdoption &) = delete;
    ShareAdoption &operator=(const ShareAdoption &) = delete;

    /// Attributes the mounts, keeps the valid adoptions, remembers the saved
    /// shares and parses the table into share state (updating the manual cache).
    NetworkMountTable::Parsed parse(const QList<MountedNetworkShare> &mounts, const QList<NetworkShare> &savedShares);

    /// Records that `share` is mounted at `mountPoint` under another server
    /// name, replacing an earlier adoption of the share.
    void adopt(const QString &mountPoint, const NetworkShare &share);
    /// Drops the share's adoption (share removed, or its endpoint edited).
    void forget(const QUuid &shareID);
    Snapshot snapshot() const;
    Adoptions adoptions() const;

    /// Pure: owners by endpoint first (the first saved share with the mount's
    /// endpoint wins), then by adoption for mounts still without an owner.
    static Attribution attributeMounts(const QList<MountedNetworkShare> &mounts,
                                       const QList<NetworkShare> &savedShares, const Adoptions &adoptions);

private:
    mutable std::mutex m_lock;
    Adoptions m_adoptions;
    QList<NetworkShare> m_savedSharesSnapshot;
    QHash<QString, NetworkShare> m_manualShareCache;
};

} // namespace larkspire
