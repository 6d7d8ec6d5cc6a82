#pragma once

#include "Managers/BlockedVolumeSweep.h"
#include "Managers/MountApprovalLedger.h"
#include "Models/DiskModels.h"
#include "Platform/DiskArbitration.h"
#include "Platform/NotificationCenter.h"
#include "Utilities/MainScheduler.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace larkspire {

class PersistenceManager;
class SleepMountHold;

/// Keeps the Mac from mounting chosen volumes by itself: the volumes in the
/// user's blocked list and, when "blockUSBAutoMount" is on, every USB or
/// SD-card volume. It holds a DiskArbitration session whose approval callback
/// refuses such mounts, only while blocking can apply. Mounts the application
/// announces ("willManuallyMount") always pass; with "allowRequestedMounts" on,
/// another program's mount 15 s or more after the disk appeared passes too.
///
/// From the system's will-sleep to its wake nothing new mounts: the session
/// is held for that time whatever the settings, and refuses every mount the
/// application did not announce, a disk image's too. A disk refused so is
/// offered again after wake, unannounced, so that the rules of a disk that has
/// just appeared decide it.
///
/// It also posts the disk-appearance notice for every disk the session sees
/// come or go, asks the settings store to reconcile the startup-block rules
/// 5 s after creation, and once per launch (for a session started within 30 s
/// of creation) unmounts blocked volumes that were mounted before it existed.
/// Main thread, except the two manual-mount notifications, which may arrive on
/// any thread.
class DiskMounter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool blockUSBAutoMount READ blockUSBAutoMount WRITE setBlockUSBAutoMount NOTIFY blockUSBAutoMountChanged)
    Q_PROPERTY(bool allowRequestedMounts READ allowRequestedMounts WRITE setAllowRequestedMounts NOTIFY
                   allowRequestedMountsChanged)
public:
    static inline const QString blockUSBAutoMountKey = QStringLiteral("blockUSBAutoMount");
    static inline const QString allowRequestedMountsKey = QStringLiteral("allowRequestedMounts");
    static constexpr int launchReconcileDelayMs = 5'000;
    static constexpr int approvalLifetimeMs = 60'000;
    static constexpr int startupSweepDelayMs = 5'000;
    static constexpr qint64 startupSweepWindowMs = 30'000;
    static constexpr double sweepCommandTimeout = 15.0;
    /// A disk's mount offered again after wake, as the volume operations' own.
    static constexpr double offerAgainTimeout = 30.0;

    /// The services the mounter uses; empty members take the defaults.
    struct Environment {
        /// The clock (default: the platform's).
        std::function<QDateTime()> now;
        /// The 5-second and 60-second timers (default: main-run-loop timers).
        MainScheduler *scheduler = nullptr;
        /// The settings store (default: the shared one).
        PersistenceManager *store = nullptr;
        /// Every volume of the disk inventory's current list (default: the shared inventory's).
        std::function<QList<Volume>()> knownVolumes;
        /// Starts the sweep off the main thread (default: the global pool, utility class).
        std::function<void(std::function<void()>)> runInBackground;
        /// The sweep's commands (default: the command runner, 15 s, the path
        /// mapped through the platform's system paths).
        BlockedVolumeSweep::Runner runCommand;
        /// The sweep's pause between tries (default: blocks the calling thread).
        BlockedVolumeSweep::Sleeper sleep;
        /// Whether the system is going to sleep, and when that begins and ends
        /// (default: a hold of its own, following the installed platform's
        /// workspace).
        SleepMountHold *sleepHold = nullptr;
        /// Mounts a disk refused during the sleep, unannounced, once awake
        /// (default: `diskutil mount` of the BSD name, off the main thread).
        std::function<void(const QString &bsdName)> offerAgain;
    };

    explicit DiskMounter(QObject *parent = nullptr);
    explicit DiskMounter(Environment environment, QObject *parent = nullptr);
    ~DiskMounter() override;

    /// The application's mounter; null until the composition root installs one.
    static DiskMounter *shared();
    /// Installs the shared mounter; returns the previous one.
    static DiskMounter *setShared(DiskMounter *mounter);

    bool blockUSBAutoMount() const { return m_blockUSBAutoMount; }
    /// Saves the value and starts or stops the session as needed.
    void setBlockUSBAutoMount(bool on);
    bool allowRequestedMounts() const { return m_allowRequestedMounts; }
    /// Saves the value; read again at each approval question.
    void setAllowRequestedMounts(bool on);

    /// A DiskArbitration session is held (blocking is active).
    bool isSessionActive() const { return m_session != nullptr; }
    /// The session, while active (tests reach its socket through it).
    DASession *session() const { return m_session.get(); }
    /// A copy of the approval ledger, read under its lock.
    MountApprovalLedger ledger() const;
    bool hasPerformedStartupMaintenance() const { return m_hasPerformedStartupMaintenance; }
    /// From the system's will-sleep to its wake.
    bool isSleepHeld() const;
    /// BSD names of the disks refused while the system goes to sleep, to be
    /// offered again at wake.
    QStringList heldBackForSleep() const { return m_heldBackForSleep; }

Q_SIGNALS:
    void blockUSBAutoMountChanged();
    void allowRequestedMountsChanged();

private:
    void updateSessionState();
    void startDiskArbitration();
    void stopDiskArbitration();
    void scheduleStartupMaintenance();
    void unmountBlockedVolumes(const QList<ManagedVolumeInfo> &infos);
    void handleWillMount(const Notification &notification);
    void handleDidFinishMount(const Notification &notification);
    void sleepHoldChanged(bool held);
    void diskAppeared(const DADisk &disk);
    void diskDisappeared(const DADisk &disk);
    std::optional<DADissenter> approveMount(const DADisk &disk);
    std::optional<QString> busProtocol(const DADisk &disk, const QVariantMap &description) const;

    static std::optional<QString> uuidString(const QVariant &value);
    static bool isDiskImage(const QVariantMap &description);

    PersistenceManager &store() const;
    MainScheduler &scheduler() const;

    Environment m_environment;
    bool m_blockUSBAutoMount = false;
    bool m_allowRequestedMounts = false;
    std::unique_ptr<DASession> m_session;
    MountApprovalLedger m_ledger;
    mutable std::mutex m_ledgerLock;
    std::vector<NotificationCenter::Token> m_observers;
    bool m_hasPerformedStartupMaintenance = false;
    QDateTime m_createdAt;
    std::shared_ptr<MainScheduler::Timer> m_launchReconcile;
    std::shared_ptr<MainScheduler::Timer> m_startupSweep;
    std::vector<std::shared_ptr<MainScheduler::Timer>> m_withdrawals;
    SleepMountHold *m_sleepHold = nullptr;
    QStringList m_heldBackForSleep;
};

} // namespace larkspire
