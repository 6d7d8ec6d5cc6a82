#pragma once

#include "Managers/IdleUnmountTracker.h"
#include "Models/DiskModels.h"
#include "Models/ManagedVolumeInfo.h"
#include "Utilities/MainScheduler.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class IORegistry;
class PersistenceManager;
class SerialQueue;

/// Unmount When Idle: a mounted external volume the user chose is unmounted
/// after its chosen minutes without any read or write on its disk. One timer,
/// whose period follows the shortest choice, runs a check; the check reads the
/// cumulative operation counters of the disks concerned from the I/O registry
/// on the service's own serial queue and lets `IdleUnmountTracker` decide which
/// volumes are due. A due volume is unmounted through the disk inventory and
/// the user is told by a notification or, when none can be posted, on the
/// feedback panel. Main thread, apart from the registry reads.
class IdleUnmountManager : public QObject {
    Q_OBJECT
public:
    static inline const QString queueLabel = QStringLiteral("com.tarnwick.larkspire.idleunmount");
    /// The feedback panel's symbol for an idle unmount (success tint).
    static inline const QString feedbackSymbol = QStringLiteral("moon.zzz.fill");
    static constexpr double minimumPeriod = 30;
    static constexpr double maximumPeriod = 300;

    /// What one check reads of the disk inventory.
    struct Inventory {
        /// The published disks (empty while there are none yet).
        QList<PhysicalDisk> disks;
        /// The list is an earlier one kept after a failed refresh.
        bool isStale = false;
        QSet<QString> unverifiedDiskIDs;
        QSet<QString> busyVolumeIDs;
    };

    /// What the service calls; an empty member takes the live default.
    struct Operations {
        /// The check timer (default: main-run-loop timers).
        MainScheduler *scheduler = nullptr;
        /// The clock (default: the installed platform's).
        std::function<QDateTime()> now;
        /// Where the disk counters are read (default: the installed platform's
        /// registry, looked up at each check; none: no counters).
        IORegistry *registry = nullptr;
        /// The disk inventory's state now (default: the shared inventory's).
        std::function<Inventory()> inventory;
        /// The inventory's idle unmount of one volume; the completion runs on
        /// the main thread with whether it was unmounted.
        std::function<void(const Volume &, std::function<void(bool unmounted)>)> unmountIdleVolume;
        /// Posts the idle notice; false when notifications are off or not
        /// allowed (default: the shared notification manager, false without one).
        std::function<bool(const QString &message, const QString &volumeID)> notifyUnmounted;
        /// Shows the message on the feedback panel with the symbol, success
        /// tint (default: nothing; the composition root supplies the panel).
        std::function<void(const QString &message, const QString &systemImage)> showFeedback;
    };

    /// `store`: where the choices and the keep-alive volumes are read.
    IdleUnmountManager(PersistenceManager &store, Operations operations, QObject *parent = nullptr);
    ~IdleUnmountManager() override;

    /// The service of the application: the installed one, else one created on
    /// first use with the live operations and the shared settings store.
    static IdleUnmountManager &shared();
    /// Installs the shared service (the composition root, or a test); returns the previous one.
    static IdleUnmountManager *setShared(IdleUnmountManager *manager);

    /// The operations of the running application (IdleUnmountManagerLive.cpp).
    static Operations liveOperations();

    /// Follows the settings store's list of choices from now on, starting
    /// with the current one; a second call does nothing.
    void start();

    /// Seconds between checks; 0 while there is no timer.
    double timerInterval() const { return m_timerInterval; }
    bool hasTimer() const;
    const IdleUnmountTracker &tracker() const { return m_tracker; }
    /// Checks evaluated so far, the counters of each having come back (tests wait on it).
    int evaluatedChecks() const { return m_evaluatedChecks; }

    /// The check period for one choice of `minutes`: half the time, kept
    /// between 30 and 300 seconds.
    static double period(int minutes);
    /// The volumes that may be unmounted for idleness now, in disk and volume
    /// order: mounted user volumes with a stable, unique UUID on verified
    /// external physical disks, with a choice of minutes, not kept alive, not
    /// busy, and not mounted at "/" or under "/System/". When two choices share
    /// a key, the first one's minutes count.
    static QList<IdleUnmountTracker::Candidate> candidates(const QList<PhysicalDisk> &disks,
                                                           const QSet<QString> &unverifiedDiskIDs,
                                                           const QList<IdleUnmountVolume> &settings,
                                                           const QSet<QString> &keepAliveIDs,
                                                           const QSet<QString> &busyVolumeIDs);
    /// The counters of a "Statistics" dictionary; absent unless it holds
    /// numbers under "Operations (Read)" and "Operations (Write)".
    static std::optional<IdleUnmountTracker::Activity> activity(const std::optional<QVariant> &statistics);
    /// The text of "idle.unmounted": the volume's name, then the minutes.
    static QString unmountedMessage(const QString &name, int minutes);

private:
    void reschedule(const QList<IdleUnmountVolume> &volumes);
    void arm();
    void check();
    void evaluate(const QList<IdleUnmountTracker::Candidate> &candidates,
                  const QHash<QString, IdleUnmountTracker::Activity> &activity, double maxGap, quint64 generation);
    void unmount(const QString &volumeID, int idleMinutes);
    MainScheduler &scheduler() const;
    QDateTime now() const;

    PersistenceManager &m_store;
    Operations m_operations;
    IdleUnmountTracker m_tracker;
    /// The armed check; re-armed each period, absent while no volume is chosen.
    std::shared_ptr<MainScheduler::Timer> m_timer;
    double m_timerInterval = 0;
    std::optional<QMetaObject::Connection> m_subscription;
    std::unique_ptr<SerialQueue> m_activityQueue;
    /// Raised whenever tracking is discarded: counters read before then are dropped.
    quint64 m_generation = 0;
    int m_evaluatedChecks = 0;
};

} // namespace larkspire
