// The mount commands themselves: mount_nfs for NFS, NetFS for the others,
// each bounded in time, and a NetFS call that returns after its caller gave up.

#include "Managers/NetworkShareMounter.h"

#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareMounterHost.h"
#include "Platform/MacErrno.h"
#include "Platform/NetFS.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/NetFSErrorMessages.h"
#include "Utilities/Shell.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <semaphore>

namespace larkspire {
namespace {

/// ENOTSUP: the answer when this system offers no NetFS at all.
constexpr qint32 kNotSupported = 45;

std::chrono::milliseconds toDuration(double seconds)
{
    return std::chrono::milliseconds(qint64(std::llround(seconds * 1000)));
}

} // namespace

/// One NetFS call, shared by the caller that waits and the worker that calls.
/// `status` and `abandoned` are guarded by the mounter's lock.
struct NetworkShareMounter::PendingCall {
    std::optional<qint32> status;
    bool abandoned = false;
    QUuid token = QUuid::createUuid();
    std::binary_semaphore returned{0};
};

// MARK: - NFS

NetworkShareMounter::MountOutcome NetworkShareMounter::runNFSMount(const NetworkShare &share, const QString &mountPoint)
{
    // Checked again right here: a server text that is no host name or address
    // never reaches the argument list, where it could pass for an option.
    if (const auto problem = NetworkMountPlan::nfsServerProblem(share))
        return {MountOutcome::Kind::failed, false, *problem, std::nullopt};

    const QString executable = Platform::isInstalled() && Platform::current().paths
                                   ? Platform::current().paths->mountNfs()
                                   : QStringLiteral("/sbin/mount_nfs");
    // A hung server keeps mount_nfs waiting: it runs outside the pool's slots.
    const ProcessResult result = runLongProcess(executable, NetworkMountPlan::nfsArguments(share, mountPoint),
                                                std::nullopt, m_options.nfsTimeout);
    if (result.timedOut)
        return {MountOutcome::Kind::timedOut, false, {}, std::nullopt};
    if (result.exitCode == 0)
        return {MountOutcome::Kind::mounted, false, {}, std::nullopt};
    return {MountOutcome::Kind::failed, false,
            NetworkMountPlan::nfsFailureMessage(result.stderr, QStringLiteral("/sbin/mount_nfs"), result.exitCode, share,
                                                mountPoint),
            std::nullopt};
}

// MARK: - NetFS

NetworkShareMounter::MountOutcome NetworkShareMounter::runNetFSMount(const NetworkShare &share,
                                                                     const std::optional<QString> &password,
                                                                     const QString &mountPoint, bool userInitiated)
{
    // An invalid server is reported as such, not as whatever NetFS makes of the URL.
    if (const auto problem = NetworkMountPlan::serverProblem(share))
        return {MountOutcome::Kind::failed, false, *problem, std::nullopt};
    const NetworkMountPlan::UserPlacement placement = NetworkMountPlan::netFSUserPlacement(share);
    const std::optional<QUrl> url = NetworkMountPlan::connectionURL(share, placement.urlUser);
    if (!url)
        return {MountOutcome::Kind::failed, false,
                QCoreApplication::translate("NetworkShareMounter", "Invalid share configuration",
                                            "Network share mount error"),
                std::nullopt};

    // The password goes to NetFS only together with a user name, and only as
    // its own argument: never inside the URL.
    const bool hasUserName = share.shareProtocol != ShareProtocol::nfs && !share.username.isEmpty();
    const std::optional<QString> sentPassword = hasUserName ? password : std::nullopt;
    const bool undoIfSuppressed = !userInitiated;

    std::optional<qint32> status =
        callNetFS(share, *url, mountPoint, placement.user, sentPassword, false, undoIfSuppressed);
    if (!status)
        return {MountOutcome::Kind::timedOut, true, {}, std::nullopt};

    if (!hasUserName && NetworkMountPlan::shouldRetryAsGuest(*status)) {
        Log::network().info("Default credentials for %{private}s failed with status %{public}d; retrying as guest.",
                            {share.name, int(*status)});
        status = callNetFS(share, *url, mountPoint, std::nullopt, std::nullopt, true, undoIfSuppressed);
        if (!status)
            return {MountOutcome::Kind::timedOut, true, {}, std::nullopt};
    }

    if (*status == MacErrno::busy || *status == MacErrno::exists) {
        if (const auto same = NetworkMountPlan::mountOfSameShare(share, mountPoint, m_host.currentMountTable())) {
            m_host.adopt(same->mountPoint, share);
            return {MountOutcome::Kind::adopted, false, {}, std::nullopt};
        }
    }
    if (*status == MacErrno::timedOut)
        return {MountOutcome::Kind::timedOut, false, {}, std::nullopt};
    if (*status == 0)
        return {MountOutcome::Kind::mounted, false, {}, std::nullopt};

    Log::network().error("NetFS mount of %{private}s failed with status %{public}d (%{public}s).",
                         {share.name, int(*status),
                          NetFSErrorMessages::netFSStatusName(*status).value_or(QStringLiteral("unknown"))});
    return {MountOutcome::Kind::failed, false,
            NetFSErrorMessages::netFSErrorMessage(*status, share, mountPoint, homeDirectory()), *status};
}

std::optional<qint32> NetworkShareMounter::callNetFS(const NetworkShare &share, const QUrl &url,
                                                     const QString &mountPoint, const std::optional<QString> &user,
                                                     const std::optional<QString> &password, bool asGuest,
                                                     bool undoIfSuppressed)
{
    const QVariantMap openOptions = NetworkMountPlan::netFSOpenOptions(asGuest);
    const QVariantMap mountOptions = NetworkMountPlan::netFSMountOptions(share);
    NetFS *netFS = Platform::isInstalled() ? Platform::current().netFS : nullptr;
    auto pending = std::make_shared<PendingCall>();
    std::weak_ptr<NetworkShareMounter> weak = weak_from_this();

    // Outside the pool's slots: the call starts at once, so the limit counts
    // from here, and a hung server costs this thread, never a slot.
    Dispatch::outside(
        [weak, pending, netFS, share, url, mountPoint, user, password, openOptions, mountOptions, undoIfSuppressed] {
            QStringList mountPoints; // not used: the folder is given
            const qint32 status =
                netFS ? netFS->mountURLSync(url, mountPoint, user, password, openOptions, mountOptions, &mountPoints)
                      : kNotSupported;
            const std::shared_ptr<NetworkShareMounter> self = weak.lock();
            if (!self)
                return;
            bool abandoned = false;
            {
                std::lock_guard lock(self->m_mountLock);
                pending->status = status;
                abandoned = pending->abandoned;
                // Only this call's own stalled entry goes; a newer one stays.
                if (abandoned && self->m_stalledMounts.value(share.id).token == pending->token)
                    self->m_stalledMounts.remove(share.id);
            }
            if (!abandoned) {
                pending->returned.release();
                return;
            }
            self->lateReturn(share, pending, status, mountPoint, undoIfSuppressed);
        },
        QoS::UserInitiated);

    {
        const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
        pending->returned.try_acquire_for(toDuration(m_options.netFSTimeout));
    }
    // Decided under the lock from the status itself, so an answer that arrives
    // just after the wait still counts, and a later one finds the call abandoned.
    std::lock_guard lock(m_mountLock);
    if (pending->status)
        return pending->status;
    pending->abandoned = true;
    m_stalledMounts.insert(share.id, NetworkMountPlan::StalledMount{currentDate(), pending->token});
    return std::nullopt;
}

void NetworkShareMounter::lateReturn(const NetworkShare &share, const std::shared_ptr<PendingCall> &,
                                     qint32 status, const QString &mountPoint, bool undoIfSuppressed)
{
    Log::network().notice("NetFS mount of %{private}s finished after timing out (status %{public}d).",
                          {share.name, int(status)});
    if (status == 0 && undoIfSuppressed && keepAlive().isSuppressed(share.id)) {
        const QString sharePath = MountedNetworkShare::normalizedPath(share.sharePath, share.shareProtocol);
        bool mountedThere = false;
        if (const auto table = m_host.currentMountTable()) {
            for (const MountedNetworkShare &entry : *table) {
                if (NetworkMountTable::normalizedMountPath(entry.mountPoint)
                    != NetworkMountTable::normalizedMountPath(mountPoint) || entry.shareProtocol != share.shareProtocol)
                    continue;
                const auto endpoint = MountedNetworkShare::endpoint(entry.source, share.shareProtocol);
                if (endpoint && endpoint->path == sharePath) {
                    mountedThere = true;
                    break;
                }
            }
        }
        if (mountedThere) {
            Log::network().notice("Unmounting %{private}s again: it was ejected while the mount was pending.",
                                  {share.name});
            logUndoUnmount(share, mountPoint);
        }
    }
    // The published state shows a mount that arrived late.
    m_host.refreshMountStatus(true, {});
}

} // namespace larkspire
