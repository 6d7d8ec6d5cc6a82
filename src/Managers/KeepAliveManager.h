#pragma once

#include "Models/DiskModels.h"
#include "Models/InterfaceSnapshot.h"
#include "Models/NetworkPathSnapshot.h"
#include "Models/NetworkShare.h"
#include "Models/OperationResult.h"
#include "Platform/PowerState.h"
#include "Utilities/FileSystemUsage.h"
#include "Utilities/RetryBook.h"
#include "Utilities/TimerTolerance.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QTimer;

namespace larkspire {

class BackgroundNotifications;
class DriveManager;
class MainScheduler;
class NetworkChangeMonitoring;
class NetworkMountManager;
class PersistenceManager;
class UnlockPasswordStore;
class UserDefaults;
struct Notification;

/// The keep-alive service: keeps the saved shares marked to stay mounted (or to
/// mount at login) and the keep-alive volumes of attached disks mounted. Holds
/// the four settings, the targets' retry records with exponential back-off,
/// the suppression of targets the user unmounted, the stop on shares whose
/// password the server rejected, and the periodic sweep timer.
///
/// Settings, published sets, sweep flags and the timer belong to the main
/// thread; suppression, credential and retry operations may be called from any
/// thread (each guarded by its own lock, never two held together).
class KeepAliveManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(double retryInterval READ retryInterval WRITE setRetryInterval NOTIFY retryIntervalChanged)
    Q_PROPERTY(bool remountOnNetworkChange READ remountOnNetworkChange WRITE setRemountOnNetworkChange NOTIFY
                   remountOnNetworkChangeChanged)
    Q_PROPERTY(bool remountOnWake READ remountOnWake WRITE setRemountOnWake NOTIFY remountOnWakeChanged)
public:
    static inline const QString enabledKey = QStringLiteral("keepAliveEnabled");
    static inline const QString retryIntervalKey = QStringLiteral("keepAliveRetryInterval");
    static inline const QString remountOnNetworkChangeKey = QStringLiteral("keepAliveRemountOnNetworkChange");
    static inline const QString remountOnWakeKey = QStringLiteral("keepAliveRemountOnWake");
    /// Posted on the default notification center when the system enters or
    /// leaves Low Power Mode (the platform's power state posts it).
    static inline const QString powerStateDidChangeNotification = PowerState::didChangeNotification;

    /// A sweep that has not ended after this long lets new sweeps start.
    static constexpr int sweepWatchdogMs = 180'000;
    /// How long a keep-alive volume mount may take before it counts as failed.
    static constexpr double volumeMountTimeout = 80;
    /// How long a mounted share's folder has to answer the liveness probe.
    static constexpr double probeTimeout = 10;
    /// Pause between wake and the reconnect sweep.
    static constexpr int wakeSweepDelayMs = 3000;

    /// Whether a folder answers; may block (never called on the main thread).
    using ProbeFunction = std::function<FileSystemUsage::ProbeOutcome(const QString &path)>;
    /// Replaces a stale share's mount; the completion gets the outcome on the main thread.
    using ShareRemounter = std::function<void(const NetworkShare &share, std::function<void(bool success)>)>;
    /// Mounts one volume; calls its completion once (on the main thread).
    using VolumeMounter = std::function<void(const Volume &volume, OperationCompletion completion)>;

    /// The values the retry interval may take when read from the settings.
    static QList<double> allowedRetryIntervals() { return {10, 30, 60, 120, 300}; }
    /// The retry interval the settings hold: one of the allowed values, else 30.
    static double storedRetryInterval(const UserDefaults &settings);

    struct Options {
        /// Replaces the default sweep.
        std::function<void()> sweepAction;
        /// Replaces the default nudge of the login-mount retrier.
        std::function<void()> loginMountRetryAction;
        /// Replaces the forced remount of the target shares after the
        /// primary network interface changed.
        std::function<void()> interfaceChangeAction;
        /// The source of network-path changes, started at construction and
        /// stopped at destruction (the composition root hands in the
        /// platform's). Null: no network reactions.
        NetworkChangeMonitoring *networkMonitor = nullptr;
        /// The watchdog, mount time-out and wake delays. Null: main-run-loop timers.
        MainScheduler *scheduler = nullptr;
        /// The liveness probe of a mounted share's folder; empty: the
        /// time-boxed statfs probe with `probeTimeout`.
        ProbeFunction probe;
        /// Null: the shared network share manager.
        NetworkMountManager *shares = nullptr;
        /// Null: the shared disk inventory.
        DriveManager *drives = nullptr;
        /// Whether the system is in Low Power Mode; empty: the installed
        /// platform's power state (never, without one).
        std::function<bool()> isLowPowerMode;
        /// The attached disks as the disk inventory last listed them (absent
        /// before its first refresh); empty: the shared disk inventory's.
        std::function<std::optional<QList<PhysicalDisk>>()> physicalDisks;
        /// Null: the standard settings.
        UserDefaults *defaults = nullptr;
        /// Null: the shared settings store.
        PersistenceManager *store = nullptr;
        /// Where saved share passwords are read; null: the application's keychain.
        UnlockPasswordStore *passwordStore = nullptr;
        /// Null: the installed notification receiver, looked up on each use.
        BackgroundNotifications *notifications = nullptr;
        /// Delay of the first sweep after construction, in seconds.
        double firstSweepDelay = 5.0;
        /// Length of one second in timer milliseconds (tests shorten it).
        int millisecondsPerSecond = 1000;
    };

    /// Main thread. Reads the settings, starts the sweep timer, schedules the
    /// first sweep and follows the saved shares and keep-alive volumes.
    KeepAliveManager();
    explicit KeepAliveManager(Options options, QObject *parent = nullptr);
    ~KeepAliveManager() override;

    /// The application's service: the installed one, else one created on first use.
    static KeepAliveManager &shared();
    /// Installs the shared service (composition root, tests); returns the previous one.
    static KeepAliveManager *setShared(KeepAliveManager *service);

    // Settings (main thread).
    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool enabled);
    double retryInterval() const { return m_retryInterval.load(); }
    void setRetryInterval(double seconds);
    bool remountOnNetworkChange() const { return m_remountOnNetworkChange; }
    void setRemountOnNetworkChange(bool on);
    bool remountOnWake() const { return m_remountOnWake; }
    void setRemountOnWake(bool on);

    // Published sets (main thread; changed only by the service).
    const QSet<QUuid> &reconnectingShareIDs() const { return m_reconnectingShareIDs; }
    const QSet<QString> &reconnectingVolumeIDs() const { return m_reconnectingVolumeIDs; }
    const QSet<QUuid> &passwordRejectedShareIDs() const { return m_passwordRejectedShareIDs; }
    /// Those of `passwordRejectedShareIDs` whose user name was refused because
    /// no password was saved, not because a saved one was wrong.
    const QSet<QUuid> &passwordMissingShareIDs() const { return m_passwordMissingShareIDs; }
    /// Those of `passwordMissingShareIDs` whose password could not be read
    /// because no password store runs.
    const QSet<QUuid> &passwordStoreMissingShareIDs() const { return m_passwordStoreMissingShareIDs; }
    /// Lifts the rejections for want of a password store once a read from the
    /// store no longer says it is missing (each sweep asks, off the main thread).
    void checkPasswordStoreIsBack();

    /// Mounted shares found not responding since launch.
    int staleMountsDetected() const { return m_staleMountsDetected; }
    void setStaleMountsDetected(int count) { m_staleMountsDetected = count; }

    /// The cap of the back-off: eight times the retry interval.
    double maxRetryInterval() const { return 8 * retryInterval(); }

    // Suppression (any thread). A suppressed target is never reconnected until
    // resumed or unsuppressed. A volume without a key is ignored throughout.
    void suppress(const QUuid &shareID);
    void suppress(const Volume &volume);
    void suppress(const QList<Volume> &volumes);
    /// Lifts a share's suppression and nothing else.
    void unsuppress(const QUuid &shareID);
    /// The given volumes that are suppressed now, in the given order.
    QList<Volume> suppressedVolumes(const QList<Volume> &among) const;
    /// Lifts the suppression of `volumes` except those whose key a volume of
    /// `keeping` (the ones suppressed before the operation) also has.
    void unsuppress(const QList<Volume> &volumes, const QList<Volume> &keeping);
    /// Suppresses `volumes` for an operation on them and returns those that
    /// were suppressed already: the `keeping` of `unsuppress` when it fails.
    QList<Volume> suppressForOperation(const QList<Volume> &volumes);
    bool isSuppressed(const QUuid &shareID) const;
    bool isSuppressed(const QString &volumeID) const;
    /// The user mounted the target: reconnect it again with a fresh record
    /// (for a share also ending a credential rejection).
    void resume(const QUuid &shareID);
    void resume(const Volume &volume);
    void resumeIfUserInitiated(const Volume &volume, bool isUserInitiated);

    // Credentials (any thread unless stated).
    /// Records the rejection; true only when it was not recorded yet (only that
    /// call logs it and, when `notify`, posts the notice). `noSavedPassword`:
    /// the share has a user name but no saved password, and was refused
    /// without one; the notice says so rather than blaming the password.
    bool rejectCredentials(const NetworkShare &share, bool notify, bool noSavedPassword = false);
    /// Records that the share's saved password could not be read because no
    /// password store runs: like a missing password, it is not reconnected
    /// (and, when `notify`, the user is told once) until the store is back,
    /// the share is edited or mounted by hand. True when not recorded yet.
    bool rejectForMissingPasswordStore(const NetworkShare &share, bool notify);
    bool isCredentialRejected(const QUuid &shareID) const;
    /// The share's rejection is for want of a password store (any thread).
    bool isPasswordStoreMissing(const QUuid &shareID) const;
    /// The share editor saved the share (main thread).
    void shareWasEdited(const QUuid &shareID);

    // Targets (main thread).
    /// Empty while keep-alive is off; else the saved shares to keep mounted or
    /// to mount at login, in saved order.
    QList<NetworkShare> keepAliveShares() const;
    /// Drops retry records and reconnecting marks of keys that are no longer targets.
    void reconcileTargets();
    void reconcileTargets(const QSet<QUuid> &validShareIDs, const QSet<QString> &validVolumeIDs);
    void markReconnecting(const QUuid &shareID);

    // Retry records (any thread).
    void recordAttempt(const QUuid &shareID);
    void recordAttempt(const QString &volumeID);
    bool isDueForRetry(const QUuid &shareID) const;
    bool isDueForRetry(const QString &volumeID) const;
    std::optional<QDateTime> nextRetryDate(const QUuid &shareID) const;
    std::optional<QDateTime> nextRetryDate(const QString &volumeID) const;
    /// Attempts recorded since the target last succeeded; 0 without a record.
    int retryAttempt(const QUuid &shareID) const;
    int retryAttempt(const QString &volumeID) const;
    void recordResult(const QUuid &shareID, const QString &name, bool success);
    void recordResult(const QString &volumeID, const QString &name, bool success);
    /// Seconds until the attempt after attempt `attempt` may start.
    double backoffDelay(int attempt) const;

    // Sweeps.
    /// Requests a sweep (any thread; always hops to the main thread). While one
    /// runs, requests collapse into one pending sweep.
    void sweepNow(bool resetBackoff);
    /// Starts the sweep requested while one ran (main thread).
    void runPendingSweep();
    /// The sweep timer's interval: the retry interval, doubled in Low Power Mode.
    double sweepTimerInterval() const;
    /// How late the timer may fire: a tenth of its interval.
    double sweepTimerTolerance() const { return TimerTolerance::of(sweepTimerInterval()); }
    /// The interval of the sweep timer, in seconds, ticking or waiting; absent
    /// when there is none.
    std::optional<double> sweepTimerIntervalInUse() const;
    /// Whether the sweep timer ticks; it waits while nothing is saved to keep alive.
    bool isSweepTimerTicking() const;

    /// Starts one pass over the targets (main thread): remounts dropped shares
    /// and volumes that are due, replaces stale share mounts and records every
    /// outcome. Does nothing while off, while a sweep runs, or without targets.
    void sweep();
    /// The stale check of one mounted share: probes `mountPoint` off the main
    /// thread and, when it is stale and the share is due, replaces the mount
    /// with `remount`. `completion` runs once, on the main thread.
    void verifyMountedShare(const NetworkShare &share, const QString &mountPoint, ProbeFunction probe,
                            ShareRemounter remount, std::function<void()> completion);
    /// One mounted share's stale check, for `verifyMountedShares`.
    struct StaleCheck {
        NetworkShare share;
        QString mountPoint;
        ShareRemounter remount;
        std::function<void()> completion;
    };
    /// The stale checks of several shares as one background task: their
    /// probes (`probe` in turn; empty: the time-boxed statfs probes started
    /// together) and then each check's rest on the main thread.
    void verifyMountedShares(QList<StaleCheck> checks, ProbeFunction probe);
    /// Mounts `volume` through `mounter`, failing with a time-out message when
    /// it has not called back after `timeout` seconds; a later result is
    /// dropped. `completion` runs once, on the main thread.
    void remount(const Volume &volume, const VolumeMounter &mounter, double timeout,
                 std::function<void(const OperationResult &)> completion);
    /// The volumes of `disks` a sweep considers, in disk order: with a stable
    /// UUID, no duplicate, a key among `keepAliveIDs`, not blocked, on a
    /// verified disk; none while the list is stale.
    static QList<Volume> volumeCandidates(const QList<PhysicalDisk> &disks, bool isStale,
                                          const QSet<QString> &unverifiedDiskIDs, const QSet<QString> &keepAliveIDs,
                                          const std::function<bool(const Volume &)> &isBlocked);

    // Network and wake (main thread).
    /// Reacts to one network path: forgets the interface when the path is
    /// unusable, remounts the target shares when the interface changed, else
    /// sweeps. While keep-alive is off only nudges the login mounts.
    void handleNetworkChange(const NetworkPathSnapshot &snapshot);
    /// The primary interface of the last usable path (kept as it was while off).
    const std::optional<InterfaceSnapshot> &currentInterface() const { return m_currentInterface; }
    /// True from the system's will-sleep notice until its wake: no sweep
    /// runs and no reconnection starts, so what the unmount before sleep took
    /// stays unmounted while the system holds its sleep for it.
    bool isHeldForSleep() const { return m_heldForSleep; }

    // Sweep flags (main thread), kept by the sweep.
    bool isSweeping() const { return m_isSweeping; }
    void setSweeping(bool sweeping) { m_isSweeping = sweeping; }
    int sweepGeneration() const { return m_sweepGeneration; }
    void setSweepGeneration(int generation) { m_sweepGeneration = generation; }
    bool isSweepPending() const { return m_sweepPending; }
    bool pendingSweepResetsBackoff() const { return m_pendingSweepResetsBackoff; }

    /// The retrier of the login shares is nudged (keep-alive off, a rejection
    /// cleared by an edit while off).
    void retryLoginMounts();

Q_SIGNALS:
    void isEnabledChanged();
    void retryIntervalChanged();
    void remountOnNetworkChangeChanged();
    void remountOnWakeChanged();
    void reconnectingShareIDsChanged();
    void reconnectingVolumeIDsChanged();
    void passwordRejectedShareIDsChanged();

private:
    class SweepGroup;

    static QString shareThrottleKey(const QUuid &shareID);
    static QString volumeThrottleKey(const QString &volumeID);

    void startSweepTimer();
    /// Starts or stops the sweep timer as something is saved to keep alive or not.
    void updateSweepTimerWaiting();
    /// A saved share to keep mounted or mount at login, or a saved keep-alive volume.
    bool hasSavedTargets() const;
    void startSweep();
    void reconnectShares(const std::shared_ptr<SweepGroup> &group);
    void reconnectVolumes(const std::shared_ptr<SweepGroup> &group);
    void continueStaleCheck(const NetworkShare &share, const FileSystemUsage::ProbeOutcome &outcome,
                            const ShareRemounter &remount, std::function<void()> completion);
    void remountSharesForInterfaceChange();
    void handleWillSleep();
    void handleWake(const Notification &notification);
    void startNetworkReactions();
    MainScheduler &scheduler() const;
    NetworkMountManager &shareManager() const;
    DriveManager &drives() const;
    std::optional<QList<PhysicalDisk>> currentPhysicalDisks() const;
    void resetRetryState();
    void forgetRetryRecord(const QUuid &shareID);
    void forgetRetryRecord(const QString &volumeID);
    bool forgetCredentialRejection(const QUuid &shareID);
    enum class RejectionReason { passwordRejected, passwordMissing, passwordStoreMissing };
    bool rejectShare(const NetworkShare &share, bool notify, RejectionReason reason);
    UnlockPasswordStore &passwordStore() const;
    void pruneCredentialRejections(const QSet<QUuid> &keeping);
    QSet<QString> presentKeepAliveVolumeIDs() const;

    void onMain(std::function<void()> work);
    BackgroundNotifications *notifications() const;
    PersistenceManager &store() const;
    UserDefaults &defaults() const;
    void forgetThrottleKey(const QString &key);
    void setReconnectingShareIDs(const QSet<QUuid> &ids);
    void setReconnectingVolumeIDs(const QSet<QString> &ids);
    void setPasswordRejectedShareIDs(const QSet<QUuid> &ids);
    int toTimerMilliseconds(double seconds) const;

    Options m_options;

    bool m_isEnabled = true;
    std::atomic<double> m_retryInterval{30};
    bool m_remountOnNetworkChange = true;
    bool m_remountOnWake = true;
    QSet<QUuid> m_reconnectingShareIDs;
    QSet<QString> m_reconnectingVolumeIDs;
    QSet<QUuid> m_passwordRejectedShareIDs;
    QSet<QUuid> m_passwordMissingShareIDs;
    QSet<QUuid> m_passwordStoreMissingShareIDs;
    /// Shares rejected for want of a password store (under `m_credentialLock`).
    QSet<QUuid> m_storeMissingIDs;
    bool m_checkingPasswordStore = false;
    int m_staleMountsDetected = 0;

    RetryBook<QUuid> m_shareRetries;
    RetryBook<QString> m_volumeRetries;
    mutable std::mutex m_retryStateLock;
    QSet<QUuid> m_suppressedShareIDs;
    QSet<QString> m_suppressedVolumeIDs;
    mutable std::mutex m_suppressionLock;
    QSet<QUuid> m_credentialRejectedIDs;
    mutable std::mutex m_credentialLock;

    QTimer *m_sweepTimer = nullptr;
    /// How early a retry counts as due: the sweep timer's tolerance (read on any thread).
    std::atomic<qint64> m_dueLeewayMs{0};
    bool m_isSweeping = false;
    int m_sweepGeneration = 0;
    bool m_sweepPending = false;
    bool m_pendingSweepResetsBackoff = false;
    std::optional<InterfaceSnapshot> m_currentInterface;
    bool m_heldForSleep = false;
};

} // namespace larkspire
