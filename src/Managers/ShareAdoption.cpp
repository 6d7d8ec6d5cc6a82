/*
 * Decides which saved share owns each network mount and remembers the cases where a share is
 * mounted under another server name. `adopt` records such a case; each `parse` then tests the
 * recorded adoptions against the current mounts, keeps those that still hold and hands the owners
 * to the mount table parser. The matching in `attributeMounts` works on its arguments alone, while
 * the stored state is reached under one mutex.
 */
#include "Managers/ShareAdoption.h"

#include "Managers/NetworkMountTable.h"

namespace larkspire {

NetworkMountTable::Parsed ShareAdoption::parse(const QList<MountedNetworkShare> &mounts,
                                               const QList<NetworkShare> &savedShares)
{
    // Held for the whole refresh: an `adopt` or `forget` falling between the matching and the
    // assignment below would be overwritten by the older result.
    std::lock_guard guard(m_lock);
    Attribution attribution = attributeMounts(mounts, savedShares, m_adoptions);
    // Adoptions not confirmed by this list of mounts are dropped, so a share that was unmounted
    // has to be adopted again.
    m_adoptions = std::move(attribution.adoptions);
    m_savedSharesSnapshot = savedShares;
    return NetworkMountTable::parse(mounts, savedShares, attribution.owners, m_manualShareCache);
}

void ShareAdoption::adopt(const QString &mountPoint, const NetworkShare &share)
{
    const Adoption adoption{mountPoint, share.shareProtocol, share.endpoint()};
    std::lock_guard guard(m_lock);
    m_adoptions.insert(share.id, adoption);
}

void ShareAdoption::forget(const QUuid &shareID)
{
    std::lock_guard guard(m_lock);
    m_adoptions.remove(shareID);
}

ShareAdoption::Snapshot ShareAdoption::snapshot() const
{
    // One lock covers both copies, so no refresh can come between them.
    std::lock_guard guard(m_lock);
    return {m_adoptions, m_savedSharesSnapshot};
}

ShareAdoption::Adoptions ShareAdoption::adoptions() const
{
    std::lock_guard guard(m_lock);
    return m_adoptions;
}

ShareAdoption::Attribution ShareAdoption::attributeMounts(const QList<MountedNetworkShare> &mounts,
                                                          const QList<NetworkShare> &savedShares,
                                                          const Adoptions &adoptions)
{
    Attribution result;
    // Sized up front because both passes write by mount index, and a mount without an owner must
    // still have its entry.
    result.owners.fill(std::nullopt, mounts.size());

    QList<MountedNetworkShare::Endpoint> savedEndpoints;
    savedEndpoints.reserve(savedShares.size());
    for (const NetworkShare &share : savedShares)
        savedEndpoints.append(share.endpoint());

    // By endpoint. The saved share's protocol only decides how its own port and
    // path are normalized; NFS sources carry no port, so ports are not compared.
    QSet<QUuid> matchedByEndpoint;
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        const MountedNetworkShare &mount = mounts.at(i);
        const auto endpoint = MountedNetworkShare::endpoint(mount.source, mount.shareProtocol);
        if (!endpoint || endpoint->host.isEmpty())
            continue;
        // The search stops at the first match, so of two saved shares with the same endpoint the
        // earlier one owns the mount. One share may still own several mounts.
        for (qsizetype s = 0; s < savedShares.size(); ++s) {
            const MountedNetworkShare::Endpoint &saved = savedEndpoints.at(s);
            bool matches = saved.host == endpoint->host && saved.path == endpoint->path;
            if (mount.shareProtocol != ShareProtocol::nfs)
                matches = matches && saved.port == endpoint->port;
            if (matches) {
                result.owners[i] = savedShares.at(s).id;
                matchedByEndpoint.insert(savedShares.at(s).id);
                break;
            }
        }
    }

    // By adoption, for mounts still without an owner.
    for (auto it = adoptions.constBegin(); it != adoptions.constEnd(); ++it) {
        const QUuid &shareID = it.key();
        const Adoption &adoption = it.value();
        // A share found under its own endpoint needs no adoption. Skipping it here also leaves it
        // out of the result, which ends the adoption.
        if (matchedByEndpoint.contains(shareID))
            continue;
        const NetworkShare *share = nullptr;
        for (const NetworkShare &saved : savedShares) {
            if (saved.id == shareID) {
                share = &saved;
                break;
            }
        }
        // The adoption ends if the share was removed or if its protocol or endpoint was edited
        // since.
        if (!share || share->shareProtocol != adoption.shareProtocol || share->endpoint() != adoption.endpoint)
            continue;
        const QString adoptedFolder = NetworkMountTable::normalizedMountPath(adoption.mountPoint);
        const QString sharePath = MountedNetworkShare::normalizedPath(share->sharePath, share->shareProtocol);
        for (qsizetype i = 0; i < mounts.size(); ++i) {
            const MountedNetworkShare &mount = mounts.at(i);
            if (result.owners.at(i) || mount.shareProtocol != share->shareProtocol
                || NetworkMountTable::normalizedMountPath(mount.mountPoint) != adoptedFolder)
                continue;
            // The path must still agree but the host is not compared, since a different server
            // name is the very case an adoption covers. Without the path check, another share
            // mounted at the same folder would be taken for this one.
            const auto endpoint = MountedNetworkShare::endpoint(mount.source, share->shareProtocol);
            if (!endpoint || endpoint->path != sharePath)
                continue;
            result.owners[i] = shareID;
            // An adoption survives only by reaching this line, and it claims one mount at most.
            result.adoptions.insert(shareID, adoption);
            break;
        }
    }
    return result;
}

} // namespace larkspire
