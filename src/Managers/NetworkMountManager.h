#pragma once

#include "Managers/NetworkMountPlan.h"
#include "Managers/NetworkShareMounter.h"
#include "Managers/NetworkShareMounterHost.h"
#include "Managers/SavedShareBulkRules.h"
#include "Managers/ShareAdoption.h"
#include "Models/MountTrigger.h"
#include "Models/NetworkShare.h"
#include "Models/ProcessResult.h"
#include "Models/ShareUsage.h"
#include "Models/WakeRemountPlan.h"
#include "Utilities/FileSystemUsage.h"
#include "Utilities/LatestResultGate.h"
#include "Utilities/MainScheduler.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace larkspire {

class BackgroundNotifications;
class KeepAliveManager;
class LoginMountRetrier;
class PersistenceManager;
class SleepMountHold;
class UserDefaults;

namespace NetworkMountTable {
struct Parsed;
}

/// The one account of the network shares mounted right now: which saved shares
/// are mounted (where, read-only, how full) and which other shares the user
/// mounted by hand. Reads the kernel mount table off the main thread after
/// every workspace mount, unmount and wake (debounced) and whenever asked;
/// overlapping refreshes are ordered by tickets, so only a newer result is
/// published. Owns the share mounter, the adoption record and the login-mount
/// retrier. Mounts and unmounts saved shares singly and all together, unmounts
/// hand-mounted shares, keeps the keep-alive suppression and the Mount Again on
/// Wake plan in step with what the user unmounted, and turns bulk failures into
/// one alert each.
///
/// Published state changes only on the main thread and only when it differs.
/// Operations start on the main thread and complete there.
class NetworkMountManager : public QObject, public NetworkShareMounterHost {
    Q_OBJECT
public:
    /// One failed mount of a bulk mount.
    struct ShareMountFailure {
        QString name;
        /// The mounter's message; absent when it gave none.
        std::optional<QString> reason;
        friend bool operator==(const ShareMountFailure &, const ShareMountFailure &) = default;
    };

    /// One folder a bulk unmount acts on.
    struct ShareUnmountTarget {
        QString name;
        /// Passed to /sbin/umount as it is.
        QString mountPoint;
        /// Absent for a share mounted by hand, which is not saved.
        std::optional<QUuid> shareID;
        friend bool operator==(const ShareUnmountTarget &, const ShareUnmountTarget &) = default;
    };

    /// One failed unmount of a bulk unmount.
    struct ShareUnmountFailure {
        ShareUnmountTarget target;
        NetworkMountPlan::UnmountFailure failure;
        friend bool operator==(const ShareUnmountFailure &, const ShareUnmountFailure &) = default;
    };

    /// Runs one program with arguments and a time-out in seconds; blocks.
    using CommandRunner =
        std::function<ProcessResult(const QString &executable, const QStringList &arguments, double timeout)>;
    /// Unmounts one target (forced or not); blocks.
    using UnmountCommand = std::function<ProcessResult(const ShareUnmountTarget &target, bool force)>;
    using UnmountCompletion = std::function<void(bool success, const std::optional<QString> &message)>;
    using UnmountFailuresCompletion = std::function<void(const QList<ShareUnmountFailure> &failures)>;
    using MountFailuresCompletion = std::function<void(const QList<ShareMountFailure> &failures)>;

    struct Options {
        /// Null: the shared settings store.
        PersistenceManager *store = nullptr;
        /// Null: the installed notification receiver, looked up on each use.
        BackgroundNotifications *notifications = nullptr;
        /// Reads the network mounts of the kernel table; empty: `MountTable::networkShares()`.
        std::function<std::optional<QList<MountedNetworkShare>>()> readMountTable;
        /// Reads one share's capacity; empty: `FileSystemUsage::read`.
        std::function<FileSystemUsage::Outcome(const QString &path, double timeout)> readUsage;
        /// The clock; empty: the installed platform's.
        std::function<QDateTime()> now;
        /// Length of one second in timer milliseconds (tests shorten it).
        int millisecondsPerSecond = 1000;
        /// Arms the debounce of workspace mount events; null: the main run loop's timers.
        MainScheduler *scheduler = nullptr;
        /// Handed to the share mounter when it is created; its keep-alive
        /// service is also the one this manager suppresses shares in.
        NetworkShareMounter::Options mounterOptions;
        /// Runs /sbin/umount; empty: `runProcess` without standard input.
        CommandRunner runCommand;
        /// Opens a folder URL in the user's file manager; the composition root
        /// hands in the desktop's opener. Empty: nothing is opened (logged).
        std::function<bool(const QUrl &)> openURL;
        /// Null: the standard settings ("openFinderAfterMount", the wake plan).
        UserDefaults *defaults = nullptr;
    };

    static constexpr double mountEventDebounceSeconds = 0.5;
    static constexpr double usageReadInterval = 60;
    static constexpr double usageReadTimeout = 2;
    static constexpr double umountTimeout = 15;
    static inline const QString openFinderAfterMountKey = QStringLiteral("openFinderAfterMount");

    NetworkMountManager();
    /// Main thread. Starts the first refresh and follows the workspace's
    /// mount, unmount and wake notifications.
    explicit NetworkMountManager(Options options, QObject *parent = nullptr);
    ~NetworkMountManager() override;

    /// The application's manager: the installed one, else one created on first use.
    static NetworkMountManager &shared();
    /// Installs the shared manager (composition root, tests); returns the previous one.
    static NetworkMountManager *setShared(NetworkMountManager *manager);
    /// The shared manager when one was installed or created; null otherwise.
    static NetworkMountManager *sharedIfCreated();

    /// Mounts one saved share at a time; created on first use. Every mount of a
    /// saved share goes through it.
    NetworkShareMounter &mounter();

    // Published state (main thread).
    const QSet<QUuid> &mountedShareIDs() const { return m_mountedShareIDs; }
    /// Mount point of every mounted saved share and hand-mounted share.
    const QHash<QUuid, QString> &mountPointsByShareID() const { return m_mountPointsByShareID; }
    const QSet<QUuid> &readOnlyShareIDs() const { return m_readOnlyShareIDs; }
    const QHash<QUuid, ShareUsage> &usageByShareID() const { return m_usageByShareID; }
    const QList<NetworkShare> &manuallyConnectedShares() const { return m_manuallyConnectedShares; }
    bool isUnmountingManualShares() const { return m_isUnmountingManualShares; }
    bool isMountingSavedShares() const { return m_isMountingSavedShares; }
    bool isUnmountingSavedShares() const { return m_isUnmountingSavedShares; }

    /// Reads the table again (and, with `readUsage`, capacity when due); the
    /// completion runs on the main thread once the result was applied or
    /// dropped as stale, or the table was unreadable. Any thread.
    void refreshMountStatus(bool readUsage, std::function<void()> completion) override;
    void refreshMountStatus(std::function<void()> completion = {}) { refreshMountStatus(true, std::move(completion)); }
    /// Refreshes, then hands over the hand-mounted shares (main thread).
    void discoverManuallyMountedShares(std::function<void(const QList<NetworkShare> &)> completion);
    /// The hand-mounted share whose mount point holds the file URL (main thread).
    std::optional<NetworkShare> manuallyMountedShare(const QUrl &fileURL) const;

    bool isMounted(const NetworkShare &share) const;
    /// Where the share is mounted, else where it would be (main thread).
    QString getMountPoint(const NetworkShare &share) const;
    /// The folder the share is mounted at by this system. Any thread.
    QString configuredMountPoint(const NetworkShare &share) const override;
    std::optional<QList<MountedNetworkShare>> currentMountTable() const override;
    QList<MountedNetworkShare> mounts(const NetworkShare &share,
                                      const QList<MountedNetworkShare> &table) const override;
    /// The folder an unmount or forced remount acts on: absent when the
    /// readable table does not list the share; the last known (else configured)
    /// folder when the table cannot be read. Any thread.
    std::optional<QString> liveMountPoint(const NetworkShare &share, const std::optional<QString> &lastKnown) const;
    void adopt(const QString &mountPoint, const NetworkShare &share) override;
    void forgetAdoption(const QUuid &shareID);
    /// Published from the main queue.
    void setServerUnreachable(const QUuid &shareID, bool unreachable) override;
    /// Saved shares whose last mount attempt did not reach the server (main thread).
    const QSet<QUuid> &unreachableShareIDs() const { return m_unreachableShareIDs; }

    // Mounting.
    /// Hands the request to the share mounter (which joins concurrent requests
    /// and lifts the keep-alive suppression of a user's mount).
    void mount(const NetworkShare &share, bool userInitiated, NetworkShareMounter::Completion completion);
    /// With "openFinderAfterMount" on, opens the share's folder after a mount
    /// the user asked for (popover, mount all, Shortcuts). Main thread.
    void openInFinderAfterMounting(const NetworkShare &share, MountTrigger trigger);
    /// The retrier of the shares marked to mount at login; created on first use.
    LoginMountRetrier &loginMounts();
    /// Starts the launch mounts of the shares marked to mount at login.
    void mountAllAutoShares();
    /// While login shares wait for a retry: refreshes (without capacity) and retries them.
    void retryLoginMounts();
    /// Replaces a stale or outdated mount: unmounts the share at its own
    /// folder (with "-f" when stale) and mounts it again in the background. A
    /// share mounted at another folder is left alone (true); an unmounted one
    /// is mounted directly. The completion gets the outcome on the main thread.
    void forceRemount(const NetworkShare &share, bool isStale, std::function<void(bool success)> completion = {});

    // Unmounting one share.
    /// Unmounts the share, suppressing keep-alive for it first; a failure
    /// lifts that suppression again only when it was not set before. No
    /// failure: unmounted, or not mounted at all (then nothing runs).
    void attemptUnmount(const NetworkShare &share, bool force,
                        std::function<void(const std::optional<NetworkMountPlan::UnmountFailure> &)> completion);
    /// `attemptUnmount` without force; a success also takes the share out of the wake plan.
    void unmount(const NetworkShare &share, UnmountCompletion completion = {});
    /// `attemptUnmount` with force; a success also takes the share out of the wake plan.
    void forceUnmount(const NetworkShare &share, UnmountCompletion completion = {});
    /// The user unmounted the share: it is not mounted again after the next wake.
    void markShareUnmountedByUser(const NetworkShare &share);

    // Bulk operations.
    /// Unmounts every target at once and returns the failures in target order.
    /// Blocks; never call it on the main thread. Empty `umount`: /sbin/umount
    /// with a 15-second time-out.
    static QList<ShareUnmountFailure> unmountShares(const QList<ShareUnmountTarget> &targets, bool force,
                                                    const UnmountCommand &umount = {});
    /// Unmounts the hand-mounted shares at their recorded folders.
    void unmountAllManuallyConnectedShares(UnmountFailuresCompletion completion);
    void forceUnmountManualShares(const QList<ShareUnmountTarget> &targets, UnmountFailuresCompletion completion);
    /// The saved shares split into those to mount and those to unmount.
    SavedShareBulkRules::Candidates savedShareCandidates() const;
    /// Mounts every saved share that is not mounted, all at once, as the
    /// user's mounts; failures in saved order. While one runs, or with
    /// nothing to mount, completes at once with no failures.
    void mountAllShares(MountTrigger trigger, MountFailuresCompletion completion);
    /// Unmounts every mounted saved share and takes the unmounted ones out of
    /// the wake plan. While a saved-share unmount runs, completes at once with
    /// no failures.
    void unmountAllShares(UnmountFailuresCompletion completion);
    /// Unmounts the shares before sleep or at screen lock; the completion gets
    /// the shares still mounted. Leaves the wake plan alone.
    void unmountForSleep(const QList<NetworkShare> &shares, std::function<void(const QSet<QUuid> &)> completion);
    /// Force-unmounts the saved shares of these ids (ids of deleted shares are ignored).
    void forceUnmountSavedShares(const QSet<QUuid> &shareIDs, UnmountFailuresCompletion completion);

    // Operations under way (main thread).
    /// Ids of the saved shares with a mount or an unmount under way.
    QSet<QUuid> shareIDsInFlight();
    /// Calls `settled` on the main thread once none of these shares has a
    /// mount or an unmount under way (at once when none has; a mount followed
    /// by an unmount is waited for to the end). Never once `context` is gone.
    void whenSharesSettled(const QSet<QUuid> &shareIDs, QObject *context, std::function<void()> settled);

    // Alerts of the bulk operations, published on the disk inventory's
    // `userActionError` (main thread). An empty list publishes nothing.
    static void reportMountAllFailures(const QList<ShareMountFailure> &failures);
    /// With `offerForce`, offers one forced unmount of the saved shares whose
    /// failure may yield to force; what still fails is reported without offer.
    static void reportUnmountAllFailures(const QList<ShareUnmountFailure> &failures, bool offerForce);

Q_SIGNALS:
    void mountedShareIDsChanged();
    void readOnlyShareIDsChanged();
    void usageByShareIDChanged();
    void manuallyConnectedSharesChanged();
    void isUnmountingManualSharesChanged();
    void isMountingSavedSharesChanged();
    void isUnmountingSavedSharesChanged();
    void unreachableShareIDsChanged();

private:
    using UsagePairs = QList<QPair<QUuid, QString>>;
    using TableReader = std::function<std::optional<QList<MountedNetworkShare>>()>;

    /// Runs `body` for every index at once (on the calling thread and pool
    /// workers) and returns when all are done.
    static void forEachConcurrently(qsizetype count, const std::function<void(qsizetype)> &body);
    /// `liveMountPoint` from values a background task may hold on its own.
    static std::optional<QString> liveMountPointIn(const std::optional<QList<MountedNetworkShare>> &table,
                                                   const ShareAdoption &adoption, const NetworkShare &share,
                                                   const std::optional<QString> &lastKnown,
                                                   const QString &configured);
    static ProcessResult runUmount(const CommandRunner &run, const QString &folder, bool force);
    static QString umountExecutable();

    void unmountManualShares(const QList<ShareUnmountTarget> &targets, bool force,
                             UnmountFailuresCompletion completion);
    void unmountSavedShares(const QList<NetworkShare> &shares, bool force, UnmountFailuresCompletion completion);
    void forgetWakeRemount(const QList<NetworkShare> &shares, const QList<ShareUnmountFailure> &failures);
    void beginShareUnmounts(const QList<NetworkShare> &shares);
    void endShareUnmounts(const QList<NetworkShare> &shares);
    UnmountCommand umountCommand() const;
    std::optional<WakeRemountPlan> wakePlan() const;
    void setWakePlan(const std::optional<WakeRemountPlan> &plan);
    void setIsUnmountingManualShares(bool running);
    void setIsMountingSavedShares(bool running);
    void setIsUnmountingSavedShares(bool running);
    KeepAliveManager &keepAlive() const;
    UserDefaults &defaults() const;

    void scheduleMountEventRefresh();
    void apply(std::int64_t ticket, const NetworkMountTable::Parsed &parsed, bool readUsage,
               const std::function<void()> &completion);
    void decideUsageRead(std::int64_t ticket, bool readUsage);
    void applyUsage(std::int64_t ticket, const UsagePairs &pairs,
                    const QList<std::optional<FileSystemUsage::Outcome>> &outcomes);
    QDateTime currentDate() const;
    QString homeDirectory() const;
    PersistenceManager &store() const;
    BackgroundNotifications *notifications() const;

    Options m_options;
    std::shared_ptr<NetworkShareMounter> m_mounter;
    /// Keeps share mounts asked for between will-sleep and wake for the wake.
    SleepMountHold *m_sleepHold = nullptr;
    QSet<QUuid> m_mountedShareIDs;
    QHash<QUuid, QString> m_mountPointsByShareID;
    QSet<QUuid> m_readOnlyShareIDs;
    QSet<QUuid> m_unreachableShareIDs;
    QHash<QUuid, ShareUsage> m_usageByShareID;
    QList<NetworkShare> m_manuallyConnectedShares;
    bool m_isUnmountingManualShares = false;
    bool m_isMountingSavedShares = false;
    bool m_isUnmountingSavedShares = false;
    /// Shared with background refreshes, which may outlive a destroyed manager.
    std::shared_ptr<ShareAdoption> m_shareAdoption;
    std::shared_ptr<MainScheduler::Timer> m_mountEventDebounce;
    LatestResultGate m_mountStatusGate;
    LatestResultGate m_shareUsageGate;
    std::optional<QDateTime> m_lastUsageReadAt;
    QSet<QUuid> m_usageReadShareIDs;
    std::shared_ptr<LoginMountRetrier> m_loginMounts;
    /// Saved shares with an unmount under way, with how many.
    QHash<QUuid, int> m_shareUnmountsInFlight;
    /// Run (to look again) when an unmount of a saved share ends.
    QList<std::function<void()>> m_shareUnmountWaiters;
};

} // namespace larkspire
