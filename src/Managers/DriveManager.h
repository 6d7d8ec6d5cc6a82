#pragma once

#include "Managers/BulkVolumeActions.h"
#include "Managers/DiskListParser.h"
#include "Managers/EncryptedVolumeUnlockerHost.h"
#include "Managers/VolumeVerifier.h"
#include "Managers/WholeDiskInfoCache.h"
#include "Models/DiskModels.h"
#include "Models/DiskOperation.h"
#include "Models/MountTrigger.h"
#include "Models/OperationResult.h"
#include "Models/ProcessResult.h"
#include "Platform/NotificationCenter.h"
#include "Utilities/AppAlert.h"
#include "Utilities/AppDelegateDisks.h"
#include "Utilities/Dispatch.h"
#include "Utilities/MainScheduler.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace larkspire {

class PersistenceManager;
class EncryptedVolumeUnlocker;
class WakeRemountPlanEditing;
class SleepMountHold;

/// The disk inventory: the Mac's physical disks with their partitions, APFS
/// containers and volumes, rebuilt off the main thread from `diskutil list
/// -plist` and cached whole-disk `diskutil info -plist` answers, and kept
/// current on disk events. Published state changes only on the main thread,
/// each property with its change signal.
///
/// Refresh protocol: at most one rebuild runs at a time; requests made
/// meanwhile fold into one follow-up; a failed rebuild is tried once more after
/// 5 seconds before `refreshError` is shown; a rebuild whose free-space reads
/// timed out is repeated once, 5 seconds later, at utility class.
class DriveManager : public QObject, public EncryptedVolumeUnlockerHost, public AppDelegateDisks {
    Q_OBJECT
public:
    /// The services the inventory uses; empty members take the defaults.
    struct Environment {
        /// Starts background work of a class (default: the global pool).
        std::function<void(QoS, std::function<void()>)> runInBackground;
        /// The debounce and retry timers (default: main-run-loop timers).
        MainScheduler *scheduler = nullptr;
        /// The free-space read of one mount point (default: the shared
        /// time-boxed read with a 2-second limit).
        DiskListParser::UsageReader readUsage;
        /// Kinds of whole disks without `diskutil info` (default:
        /// DiskListParser::classifyWithSystem).
        DiskListParser::Classifier classifyDisksWithoutInfo;
        /// Whether creating the inventory starts the first refresh (default yes).
        bool refreshOnCreation = true;
        /// Blocks a worker thread between two attempts of a command (the eject's
        /// and mount all's retry pauses); default: sleeps.
        std::function<void(int milliseconds)> pauseWorker;
    };

    static constexpr double listTimeout = 15.0;
    static constexpr double infoTimeout = 8.0;
    static constexpr double infoCacheTTL = 30.0;
    static constexpr int retryDelayMs = 5000;
    static constexpr int usageRetryDelayMs = 5000;
    static constexpr int debounceMs = 500;
    static constexpr int maxRefreshRetries = 1;

    /// Creates the inventory: reads the network mount points of the kernel
    /// mount table, registers the disk-event observers and starts the first
    /// refresh at user-initiated class. `store` null: the shared settings store.
    explicit DriveManager(PersistenceManager *store = nullptr, QObject *parent = nullptr);
    DriveManager(PersistenceManager *store, Environment environment, QObject *parent = nullptr);
    ~DriveManager() override;

    /// The inventory of the application: the installed one, else one created on first use.
    static DriveManager &shared();
    /// Installs the shared inventory (the composition root, or a test); returns the previous one.
    static DriveManager *setShared(DriveManager *manager);

    // Published state.
    /// Absent until the first refresh has ended (with a list, or with the final failure).
    const std::optional<QList<PhysicalDisk>> &physicalDisks() const { return m_physicalDisks; }
    void setPhysicalDisks(const std::optional<QList<PhysicalDisk>> &disks);
    /// A refresh of an already published list runs (never during the first load).
    bool isRefreshing() const { return m_isRefreshing; }
    void setIsRefreshing(bool refreshing);
    /// The alert of a failed user action; the application shows it and clears it.
    const std::optional<AppAlert> &userActionError() const { return m_userActionError; }
    void setUserActionError(const std::optional<AppAlert> &alert);
    /// The message shown after a refresh failed again after its retry.
    const std::optional<QString> &refreshError() const { return m_refreshError; }
    void setRefreshError(const std::optional<QString> &error);
    /// The published list is an earlier one because the latest refresh failed.
    bool isShowingStaleDisks() const { return m_isShowingStaleDisks; }
    const QSet<QString> &busyVolumeIDs() const { return m_busyVolumeIDs; }
    const QSet<QString> &verifyingVolumeIDs() const { return m_verifyingVolumeIDs; }
    const QSet<QString> &busyEjectingDiskIDs() const { return m_busyEjectingDiskIDs; }
    bool isUnmountingAll() const { return m_isUnmountingAll; }
    bool isMountingAll() const { return m_isMountingAll; }
    /// Disks whose internal or external kind the last refresh did not confirm.
    const QSet<QString> &unverifiedDiskIDs() const { return m_unverifiedDiskIDs; }
    /// Volumes whose password is saved in the Keychain.
    const QSet<QString> &volumeIDsWithSavedPassword() const { return m_volumeIDsWithSavedPassword; }
    void setVolumeIDsWithSavedPassword(const QSet<QString> &ids);

    /// Asks for a refresh; any thread. `then` runs on the main thread once the
    /// refresh this request joined has ended and its state is published, after
    /// success and failure alike.
    virtual void refreshDrives(QoS qos = QoS::UserInitiated, std::function<void()> then = {});

    virtual bool isBusy(const QString &volumeID) const;
    virtual bool isVerifying(const QString &volumeID) const;
    virtual bool isEjecting(const QString &diskID) const;
    /// On the main thread the change is made at once; elsewhere it is made by
    /// a later hop to the main thread.
    virtual void setBusy(const QString &volumeID, bool busy);
    virtual void setVerifying(const QString &volumeID, bool verifying);
    virtual void setEjecting(const QString &diskID, bool ejecting);

    /// When the volume was first listed; absent when it is not listed now. Any thread.
    virtual std::optional<QDateTime> firstSeen(const Volume &volume) const;

    /// Time of the last successful refresh (which also read free space).
    QDateTime lastUsageRead() const { return m_lastUsageRead; }

    /// Decides whether and when the next free-space poll of external volumes
    /// runs, and arms, keeps or cancels its timer, or polls at once. Runs on
    /// every successful refresh, every settings change, its timer and the end
    /// of each poll. Any thread; it continues on the main thread.
    void scheduleLowSpacePoll();
    /// A poll is reading.
    bool isPollingLowSpace() const { return m_isPollingLowSpace; }
    /// When the armed poll timer fires; absent while none is armed.
    std::optional<QDateTime> lowSpacePollDue() const;

    /// Network mount points as of the last reading of the kernel mount table.
    const QSet<QString> &knownNetworkMountPoints() const { return m_knownNetworkMountPoints; }
    void setKnownNetworkMountPoints(const QSet<QString> &mountPoints) { m_knownNetworkMountPoints = mountPoints; }

    /// The decoded `diskutil info -plist` answer of one device; absent when it
    /// could not be read or decoded. Blocks; never on the main thread.
    static std::optional<QVariantMap> diskInfo(const QString &identifier, double timeout);

    /// Tells every disk section to expand (true) or collapse (false).
    void broadcastDriveExpansion(bool expand) { Q_EMIT driveExpansion(expand); }

    // Disk events.
    /// The observer of the workspace mount, unmount and wake notifications and
    /// of the application's disk-appearance notification. Main thread.
    void handleDiskNotification(const Notification &notification);
    /// The class of the refresh a notification asks for.
    static QoS refreshQoS(const QString &notificationName);
    /// The more urgent of the two; the pending one when they rank alike.
    static QoS coalescedRefreshQoS(std::optional<QoS> pending, QoS next);
    /// The coalesced class of the events waiting for the debounce timer.
    std::optional<QoS> pendingNotificationRefreshQoS() const { return m_pendingNotificationRefreshQoS; }
    /// The debounce timer is armed.
    bool hasPendingDebounce() const { return m_refreshDebounceTimer && m_refreshDebounceTimer->isValid(); }

    // Volume operations (DriveManagerMount.cpp, DriveManagerEject.cpp,
    // DriveManagerErrors.cpp, DriveManagerBulkActions.cpp,
    // DriveManagerTimeMachineGuard.cpp). Each runs one diskutil command off the
    // main thread, guarded by the busy marks, and finishes on the main thread
    // after a refresh; completions run there, at most once.

    static constexpr double mountTimeout = 30;
    static constexpr double ejectTimeout = 60;
    static constexpr double forcedStepTimeout = 30;
    static constexpr double tmutilStatusTimeout = 3;
    static constexpr int mountRetryDelayMs = 5000;
    /// A mount that fails this soon after the volume appeared is tried again.
    static constexpr double mountRetryWindowSeconds = 20;
    static constexpr int remountDelayMs = 500;
    static constexpr int ejectRetryPauseMs = 2000;

    /// Mounts one volume (read-only on request). `isUserInitiated` announces
    /// the mount to the blocking session and lifts keep-alive suppression; a
    /// `wake` mount is announced as well, and leaves keep-alive as it is;
    /// `ownsBusy`: the caller already holds the volume's busy mark. Any thread.
    void mount(const Volume &volume, bool readOnly, bool allowsErrorAlerts, bool isUserInitiated,
               MountTrigger trigger, bool ownsBusy = false, OperationCompletion completion = {});
    /// Unmounts one volume; keep-alive stays off for it and it leaves the wake
    /// plan. After the last mounted volume of a disk image, the image is
    /// detached. Any thread.
    void unmount(const Volume &volume, bool allowsErrorAlerts, OperationCompletion completion = {});
    /// Unmounts and mounts again (after its mount point changed). Any thread.
    void remount(const Volume &volume);
    /// The idle-unmount service's unmount: false at once for a busy volume; no
    /// alert, no keep-alive or wake-plan change. Main thread.
    void unmountIdleVolume(const Volume &volume, std::function<void(bool unmounted)> completion);
    /// True (and the completion told) when another operation holds the volume. Main thread.
    bool rejectsAsBusy(const Volume &volume, bool ownsBusy, const OperationCompletion &completion);
    /// Opens the mount points of the listed volumes when "openFinderAfterMount"
    /// is on and the trigger allows it. Main thread.
    void openInFinderAfterMounting(const QStringList &volumeIDs, MountTrigger trigger);
    /// Posts `didFinishManualMount` for the volume. Any thread.
    static void postDidFinishManualMount(const Volume &volume);
    static QStringList mountArguments(const Volume &volume, bool readOnly);
    /// Whether a failed mount is tried once more: it did not time out, its
    /// error says "failed to mount" without naming an unsupported, unrecognized
    /// or damaged file system, and the volume appeared under 20 seconds ago (or
    /// has no first-seen time).
    static bool shouldRetryMount(const ProcessResult &result, const std::optional<QDateTime> &firstSeen,
                                 const QDateTime &now);

    /// Ejects one disk (a RAID set is unmounted). Main thread.
    void eject(const PhysicalDisk &disk, bool allowsErrorAlerts, OperationCompletion completion = {});
    /// Unmounts one volume with force; failures are shown. Any thread.
    void forceUnmount(const Volume &volume);
    /// Unmounts every volume of a disk with force, then ejects it. Main thread.
    void forceEject(const PhysicalDisk &disk);
    /// False (and logged) while an eject of the disk runs; marks nothing.
    bool startEjectIfIdle(const PhysicalDisk &disk);
    /// Drops the volumes of a bulk run that did not fail from the wake plan.
    static void forgetWakeRemount(const QList<Volume> &bulk, const QList<Volume> &failed,
                                  WakeRemountPlanEditing *wakeRemount);

    /// Turns a failed diskutil run into the unlock, a force alert or a plain alert. Main thread.
    void handleDiskUtilError(const QString &message, const QString &name, const std::optional<Volume> &volume,
                             const std::optional<PhysicalDisk> &disk, DiskOperation operation);

    // Bulk actions: candidates (main thread) and runs.
    QList<PhysicalDisk> bulkActionDisks() const;
    QList<Volume> unmountAllCandidates() const;
    QList<Volume> automaticUnmountCandidates() const override;
    QList<Volume> mountAllCandidates() const;
    QList<PhysicalDisk> ejectAllCandidates() const;
    /// Whether either list has a member, without making it (the toolbar asks at every publish).
    bool hasUnmountAllCandidates() const;
    /// `disks` with each disk that equals its last published value replaced by that value.
    QList<PhysicalDisk> keepingUnchangedDisks(QList<PhysicalDisk> disks) const;
    bool hasEjectAllCandidates() const;
    int unmountAllRunCount() const { return m_unmountAllRunCount; }

    /// Ejects the given disks (absent: `ejectAllCandidates`); the callback gets
    /// the failures after the refresh. Any thread.
    void ejectAllDisks(const std::optional<QList<PhysicalDisk>> &disks, bool reportFailures,
                       std::function<void(const QList<BulkVolumeActions::DiskEjectFailure> &)> completion = {});
    /// Unmounts the given volumes that are not busy (absent:
    /// `unmountAllCandidates`). `completion` and `unmountResult` (the failed
    /// volumes) right after the commands; `finished` (failed names) after the
    /// refresh. Any thread.
    void unmountAllDrives(const std::optional<QList<Volume>> &volumes, bool suppressReconnect, bool reportFailures,
                          std::function<void()> completion = {},
                          std::function<void(const QStringList &failedNames)> finished = {},
                          std::function<void(const QList<Volume> &failed)> unmountResult = {});
    /// Mounts every `mountAllCandidates` volume; the callback gets the names
    /// that failed, after the refresh (empty at once while a run goes on). Main thread.
    void mountAllVolumes(bool reportFailures, MountTrigger trigger,
                         std::function<void(const QStringList &failedNames)> completion = {});

    // Asking before leaving a Time Machine destination (main thread).
    void unmountAllAskingAboutTimeMachine();
    void ejectAllAskingAboutTimeMachine();
    void unmountAskingAboutTimeMachine(const Volume &volume);
    void ejectAskingAboutTimeMachine(const PhysicalDisk &disk);
    /// Calls `proceed` at once when no volume is a mounted Time Machine volume;
    /// else asks tmutil and, when a backup writes to some of them, asks the
    /// user (Skip hands `skip` the affected volumes).
    void confirmingTimeMachineBackup(const QList<Volume> &volumes, const QString &proceedTitle,
                                     std::function<void()> proceed,
                                     std::function<void(const QList<Volume> &affected)> skip);

    /// The unlocker of encrypted volumes, created on first use.
    EncryptedVolumeUnlocker &unlocker();

    // Renaming and verifying (DriveManagerVolumeTools.cpp). Main thread.
    /// Asks for a new name of the volume; confirming runs `renameVolume`.
    void promptRenameVolume(const Volume &volume);
    /// Runs `diskutil rename` unless the name is invalid or unchanged or the
    /// volume is busy; failures are shown; the disk list is refreshed after.
    void renameVolume(const Volume &volume, const QString &newName);
    /// Starts `diskutil verifyVolume`; its alert tells the outcome (none when cancelled).
    void verifyVolume(const Volume &volume);
    /// The running verifications.
    VolumeVerifier &volumeVerifier() { return *m_volumeVerifier; }
    /// The file-system type the rename and verification rules see.
    static std::optional<QString> effectiveFileSystemType(const Volume &volume);

    // What the application delegate uses.
    QMetaObject::Connection observeUserActionError(QObject *context,
                                                   std::function<void(const AppAlert &)> onAlert) override;
    void clearUserActionError() override { setUserActionError(std::nullopt); }
    void unmountForSleep(const QList<Volume> &volumes,
                         std::function<void(const QList<Volume> &failed)> completion) override;
    bool isMountedOrBusy(const QString &volumeID) const override;
    QSet<QString> automaticVolumeIDsInFlight() const override;
    void whenSettled(const QSet<QString> &volumeIDs, QObject *context, std::function<void()> settled) override;

    // The unlocker's host.
    void showAlert(const AppAlert &alert) override;
    void reportUnlockFailure(const ProcessResult &result, const Volume &volume) override;
    void setHasSavedPassword(bool hasSavedPassword, const QString &volumeID) override;
    void replaceVolumeIDsWithSavedPassword(const QSet<QString> &volumeIDs) override;

Q_SIGNALS:
    void physicalDisksChanged();
    void isRefreshingChanged();
    void userActionErrorChanged();
    void refreshErrorChanged();
    void isShowingStaleDisksChanged();
    void busyVolumeIDsChanged();
    void verifyingVolumeIDsChanged();
    void busyEjectingDiskIDsChanged();
    void isUnmountingAllChanged();
    void isMountingAllChanged();
    void unverifiedDiskIDsChanged();
    void volumeIDsWithSavedPasswordChanged();
    /// The popover header's expand-all (true) or collapse-all (false) choice.
    void driveExpansion(bool expand);

protected:
    void setIsShowingStaleDisks(bool stale);
    void setIsUnmountingAll(bool running);
    void setIsMountingAll(bool running);
    void setUnverifiedDiskIDs(const QSet<QString> &ids);
    PersistenceManager &store() const { return *m_store; }
    MainScheduler &scheduler() const;

private:
    /// A failed run of a disk operation, with the time-out it had.
    struct DiskOperationFailure {
        ProcessResult result;
        DiskOperation operation = DiskOperation::eject;
        double timeout = 0;
    };

    // Volume operations.
    void runInBackground(QoS qos, std::function<void()> work) const;
    void pauseWorker(int milliseconds) const;
    void mountCommandReturned(const ProcessResult &result, const Volume &volume, bool readOnly,
                              bool allowsErrorAlerts, bool isUserInitiated, MountTrigger trigger,
                              OperationCompletion completion);
    void handleMountResult(const ProcessResult &result, const Volume &volume, bool allowsErrorAlerts,
                           bool isUserInitiated, MountTrigger trigger, OperationCompletion completion);
    void finishMountSuccess(const Volume &volume, MountTrigger trigger, OperationCompletion completion);
    void finishMountFailure(const ProcessResult &result, const Volume &volume, bool withAlert,
                            OperationCompletion completion);
    /// Marks a volume the user unmounts: kept from reconnecting and from the
    /// wake remount, and busy; returns the volumes suppressed before.
    QList<Volume> beginUnmount(const Volume &volume);
    void unmountCommandReturned(const ProcessResult &result, const Volume &volume, const QList<Volume> &wasSuppressed,
                                bool allowsErrorAlerts, OperationCompletion completion);
    std::optional<PhysicalDisk> diskImageToDetach(const Volume &unmounted) const;
    void detach(const PhysicalDisk &image, bool allowsErrorAlerts, OperationCompletion completion);
    void finishDiskOperation(const std::optional<DiskOperationFailure> &failure, const QString &name,
                             const std::optional<PhysicalDisk> &disk, const std::optional<Volume> &volume,
                             bool allowsErrorAlerts, OperationCompletion completion,
                             std::function<void()> restoreKeepAlive, std::function<void()> endProgress);
    /// Ends a disk eject: reports `failure`, if any, gives the volumes back to
    /// keep-alive and clears the ejecting mark.
    void finishEject(const std::optional<DiskOperationFailure> &failure, const PhysicalDisk &disk,
                     const QList<Volume> &volumes, const QList<Volume> &wasSuppressed, bool allowsErrorAlerts,
                     OperationCompletion completion);
    void publishEjectRefusal(const QString &text, bool allowsErrorAlerts, const OperationCompletion &completion);
    std::optional<AppAlert> ejectFailureAlert(const QList<BulkVolumeActions::DiskEjectFailure> &failures);
    void reportBulkFailures(const QList<Volume> &failed, const QString &title, const QString &format);
    void finishMountAll(const QList<Volume> &candidates, const QList<Volume> &failures, bool reportFailures,
                        MountTrigger trigger, std::function<void(const QStringList &)> completion);

    struct Outcome {
        std::optional<DiskListParser::Result> result;
        QString error;
        /// Why the storage cannot be read at all (the platform's account, in
        /// the interface language), found when the list failed.
        std::optional<QString> storageFault;
    };

    void setupDiskChangeObservers();
    void startBackgroundStep(QoS qos);
    void refreshSucceeded(const DiskListParser::Result &result);
    void refreshFailed(const QString &error, const std::optional<QString> &storageFault, QoS qos);
    void recordFirstSeen(const QList<PhysicalDisk> &disks);
    void debounceFired(const Notification &notification, QoS qos);
    static Outcome runRefresh(const std::shared_ptr<WholeDiskInfoCache> &cache, const DiskListParser::Filters &filters,
                              const DiskListParser::UsageReader &readUsage,
                              const DiskListParser::Classifier &classify);
    static DiskListParser::Result parse(const QList<DiskListParser::ListedEntry> &allDisksAndPartitions,
                                        const WholeDiskInfoCache::Lookup &lookup, const DiskListParser::Filters &filters,
                                        const DiskListParser::UsageReader &readUsage,
                                        const DiskListParser::Classifier &classify);

    PersistenceManager *m_store;
    Environment m_environment;
    /// Expires with the inventory, so that background work can tell it is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    std::optional<QList<PhysicalDisk>> m_physicalDisks;
    bool m_isRefreshing = false;
    std::optional<AppAlert> m_userActionError;
    std::optional<QString> m_refreshError;
    bool m_isShowingStaleDisks = false;
    QSet<QString> m_busyVolumeIDs;
    QSet<QString> m_verifyingVolumeIDs;
    QSet<QString> m_busyEjectingDiskIDs;
    bool m_isUnmountingAll = false;
    bool m_isMountingAll = false;
    QSet<QString> m_unverifiedDiskIDs;
    QSet<QString> m_volumeIDsWithSavedPassword;

    std::shared_ptr<MainScheduler::Timer> m_refreshDebounceTimer;
    void pollLowSpace();
    // The scheduler's timers carry no date of their own: the due date is kept beside.
    std::shared_ptr<MainScheduler::Timer> m_lowSpacePollTimer;
    QDateTime m_lowSpacePollDue;
    bool m_isPollingLowSpace = false;
    QDateTime m_lastUsageRead;
    std::optional<QoS> m_pendingNotificationRefreshQoS;
    bool m_isFetchInProgress = false;
    bool m_needsFollowupRefresh = false;
    std::vector<std::function<void()>> m_refreshCompletions;
    std::vector<std::function<void()>> m_followupRefreshCompletions;
    int m_refreshRetryCount = 0;
    bool m_hasRunFollowupAfterFailure = false;
    std::shared_ptr<WholeDiskInfoCache> m_wholeDiskInfoCache;
    bool m_hasScheduledUsageRetry = false;
    QHash<QString, QDateTime> m_volumeFirstSeen;
    mutable std::mutex m_volumeFirstSeenLock;
    QSet<QString> m_knownNetworkMountPoints;

    std::shared_ptr<EncryptedVolumeUnlocker> m_unlocker;
    std::shared_ptr<VolumeVerifier> m_volumeVerifier;
    /// Keeps mounts asked for between will-sleep and wake for the wake.
    SleepMountHold *m_sleepHold = nullptr;
    int m_unmountAllRunCount = 0;
};

} // namespace larkspire
