#pragma once

#include "Managers/NetworkMountPlan.h"
#include "Models/NetworkShare.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

class BackgroundNotifications;
class KeepAliveManager;
class NetworkShareMounterHost;
class UnlockPasswordStore;

/// Mounts one saved share per request, SMB, AFP and WebDAV through NetFS and
/// NFS through /sbin/mount_nfs. Joins concurrent requests for a share into one
/// attempt, refuses folders that would hide files or belong to another share,
/// creates the mount-point folder (and removes it again after a failure), reads
/// the Keychain, bounds every blocking step, keeps track of NetFS calls that
/// outlive their time-out, retries once as guest, reports rejected passwords to
/// the keep-alive service and undoes a background mount of a share the user
/// unmounted meanwhile. Create it through `create`; it must not outlive its host.
class NetworkShareMounter : public std::enable_shared_from_this<NetworkShareMounter> {
public:
    /// Called once per request on the main thread: success, and a message for
    /// the user (absent on success and on failures the user need not see).
    using Completion = std::function<void(bool success, const std::optional<QString> &message)>;

    struct Options {
        /// Null: the shared keep-alive service.
        KeepAliveManager *keepAlive = nullptr;
        /// Null: the application's Keychain.
        UnlockPasswordStore *keychain = nullptr;
        /// Null: the installed notification receiver.
        BackgroundNotifications *notifications = nullptr;
        /// The clock; empty: the installed platform's.
        std::function<QDateTime()> now;
        /// Time-outs in seconds (tests shorten them).
        double netFSTimeout = 30;
        double folderListingTimeout = 2;
        double nfsTimeout = 15;
        double umountTimeout = 15;
        /// A user's request may pass a stalled NetFS call this long after it began.
        double stalledCallGrace = 150;
        /// Keeps the given retry of a mount for the wake when the system is
        /// going to sleep, and says so (any thread); empty: never held.
        std::function<bool(std::function<void()> retry)> deferUntilWake;
    };

    /// What one NFS or NetFS attempt came to.
    struct MountOutcome {
        enum class Kind { mounted, adopted, timedOut, failed };
        Kind kind = Kind::failed;
        /// timedOut: the NetFS call still runs in the background.
        bool stillRunning = false;
        QString message;
        /// failed: the NetFS status (absent for mount_nfs and unusable addresses).
        std::optional<qint32> status;
    };

    /// How an attempt ends: the caller's answer and the clean-up it needs.
    struct MountResolution {
        bool success = false;
        std::optional<QString> message;
        /// Remove the folder if this attempt created it and nothing is mounted there.
        bool cleanUpMountPoint = false;
        /// Unmount the share again.
        bool undoMount = false;
        friend bool operator==(const MountResolution &, const MountResolution &) = default;
    };

    static std::shared_ptr<NetworkShareMounter> create(NetworkShareMounterHost &host);
    static std::shared_ptr<NetworkShareMounter> create(NetworkShareMounterHost &host, Options options);
    NetworkShareMounter(const NetworkShareMounter &) = delete;
    NetworkShareMounter &operator=(const NetworkShareMounter &) = delete;

    /// Mounts the saved share. `userInitiated`: the user asked (lifts keep-alive
    /// suppression); false for background mounts, which a suppressed share
    /// refuses at once. Any thread; returns at once.
    void mount(const NetworkShare &share, bool userInitiated, Completion completion);

    /// Pure: the answer and clean-up for an outcome.
    static MountResolution resolution(const MountOutcome &outcome, bool userInitiated, bool suppressedAfter,
                                      const NetworkShare &share);
    /// The folder's entry names, or absent when the listing failed or took
    /// longer than `timeout` seconds (then logged).
    static std::optional<QStringList> folderEntries(const QString &path, double timeout);

    /// The stalled NetFS call of a share, if one is recorded.
    std::optional<NetworkMountPlan::StalledMount> stalledMount(const QUuid &shareID) const;

    /// Ids of the shares with a mount under way. Any thread.
    QSet<QUuid> mountsInFlight() const;
    /// Calls `settled` once the share's mount under way has ended (on the main
    /// thread, after its requesters' completions), or at once when none is.
    void whenSettled(const QUuid &shareID, std::function<void()> settled);

private:
    struct PendingCall;
    using Finish = std::function<void(bool, const std::optional<QString> &)>;

    NetworkShareMounter(NetworkShareMounterHost &host, Options options);

    void performMount(const NetworkShare &share, bool userInitiated, const Finish &finish);
    MountOutcome runNFSMount(const NetworkShare &share, const QString &mountPoint);
    MountOutcome runNetFSMount(const NetworkShare &share, const std::optional<QString> &password,
                               const QString &mountPoint, bool userInitiated);
    std::optional<qint32> callNetFS(const NetworkShare &share, const QUrl &url, const QString &mountPoint,
                                    const std::optional<QString> &user, const std::optional<QString> &password,
                                    bool asGuest, bool undoIfSuppressed);
    void lateReturn(const NetworkShare &share, const std::shared_ptr<PendingCall> &pending, qint32 status,
                    const QString &mountPoint, bool undoIfSuppressed);
    bool isMounted(const QString &path) const;
    /// Removes the folders this attempt made for `path` (`created`, outermost
    /// first) unless something is mounted there.
    void cleanUpMountPoint(const QString &path, const QStringList &created);
    void logUndoUnmount(const NetworkShare &share, const QString &mountPoint);

    KeepAliveManager &keepAlive() const;
    UnlockPasswordStore &keychain() const;
    BackgroundNotifications *notifications() const;
    QDateTime currentDate() const;
    QString homeDirectory() const;

    NetworkShareMounterHost &m_host;
    Options m_options;
    QHash<QUuid, QList<Completion>> m_pendingMountCompletions;
    QHash<QUuid, NetworkMountPlan::StalledMount> m_stalledMounts;
    mutable std::mutex m_mountLock;
};

} // namespace larkspire
