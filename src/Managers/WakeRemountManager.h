#pragma once

#include "Managers/WakeRemountPlanEditing.h"
#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"
#include "Models/WakeRemountPlan.h"
#include "Platform/NotificationCenter.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <array>
#include <functional>
#include <optional>

namespace larkspire {

class MainScheduler;
class UserDefaults;

/// Mount Again on Wake: what was unmounted before sleep or at screen lock is
/// recorded in a plan kept in the user defaults and mounted again after wake or
/// unlock, in at most three attempts, each after a fresh disk list; what is
/// still missing after the last one is told once. Main thread.
///
/// The service reaches the rest of the application only through its injected
/// operations, so its logic runs without the platform. The plan has no cached
/// copy: every access reads or writes the user defaults.
class WakeRemountManager : public QObject, public WakeRemountPlanEditing {
    Q_OBJECT
public:
    static inline const QString planKey = WakeRemountPlan::defaultsKey;
    static inline const QString enabledKey = QStringLiteral("remountOnWakeEnabled");
    /// Seconds before the attempts of index 0, 1 and 2; each counted from the
    /// end of the previous attempt's dispatch.
    static constexpr std::array<double, 3> attemptDelays = {3.0, 10.0, 30.0};

    using SuccessCompletion = std::function<void(bool success)>;

    /// What the service calls; an empty member takes the live default.
    struct Operations {
        /// Delayed work on the main thread (default: main-run-loop timers).
        MainScheduler *schedule = nullptr;
        /// Refreshes the disk list and hands over the volumes of the actionable
        /// disks, in disk order.
        std::function<void(std::function<void(const QList<Volume> &)>)> refreshVolumes;
        /// Another operation runs on the volume of this id.
        std::function<bool(const QString &volumeID)> isBusy;
        /// Mounts a volume without alerts, not as the user's own mount.
        std::function<void(const Volume &, SuccessCompletion)> mount;
        /// Mounts a saved share as the user's request; a share no longer saved
        /// counts as done at once.
        std::function<void(const QUuid &shareID, SuccessCompletion)> mountShare;
        /// The saved shares mounted now.
        std::function<QSet<QUuid>()> mountedShareIDs;
        /// Recorded volumes and shares that the timed-out sleep unmount left mounted.
        std::function<void(const QStringList &volumeNames, const QStringList &shareNames)> notifyLeftover;
        /// What the run gave up on.
        std::function<void(const QStringList &names)> notifyNotRemounted;
    };

    /// `workspace`: where did-wake notifications come from (null: the installed
    /// platform's workspace, if any).
    WakeRemountManager(UserDefaults &defaults, Operations operations, NotificationCenter *workspace = nullptr,
                       QObject *parent = nullptr);
    /// With the live operations.
    explicit WakeRemountManager(UserDefaults &defaults);
    ~WakeRemountManager() override;

    /// The service of the application: the installed one, else one created on first use.
    static WakeRemountManager &shared();
    /// Installs the shared service (the composition root, or a test); returns the previous one.
    static WakeRemountManager *setShared(WakeRemountManager *manager);

    /// The operations of the running application (WakeRemountManagerLive.cpp).
    static Operations liveOperations();

    /// "remountOnWakeEnabled", true when absent or not a Boolean. Read only
    /// when a plan is recorded.
    bool isEnabled() const;
    /// The saved plan; an unreadable one is logged, removed and read as none.
    std::optional<WakeRemountPlan> plan() const;
    /// Saves the plan; none, or one with nothing in it, removes the key.
    void setPlan(const std::optional<WakeRemountPlan> &plan);
    bool isRunning() const { return m_isRunning; }
    /// Raised by `start`, by `begin` and by every run; late steps of an older value do nothing.
    quint64 generation() const { return m_generation; }

    /// Called once at launch: cancels any run, removes a saved plan (a plan of
    /// an earlier process is never run) and starts following wake, once.
    void start();

    /// Records what the caller is about to unmount for sleep or lock, replacing
    /// the saved plan or, with `merging`, added after it. Cancels a run. With
    /// Mount Again on Wake off, removes the plan and records nothing.
    void begin(const QList<Volume> &volumes, const QList<NetworkShare> &shares, bool merging);
    /// Drops the shares that the sleep or lock unmount left mounted, except,
    /// once a sleep has gone on without them, those whose unmount had not
    /// ended then: the wake run names them.
    void settle(const QSet<QUuid> &failedShareIDs);
    /// Volumes and shares whose mount, under way at a sleep signal, ended
    /// only after the sleep had gone on without them: they stayed mounted
    /// through it. Until a run has looked for what the sleep left mounted,
    /// they are added to the saved plan, or to a new one when none is saved,
    /// as left by a timed-out sleep, and that run names them; once it has
    /// looked, they are named at once. Nothing with Mount Again on Wake off,
    /// as then no sleep is recorded at all.
    void recordSleepLeftover(const QList<Volume> &volumes, const QList<NetworkShare> &shares);

    /// True while a wake must leave the remount to the unlock.
    void setWaitsForUnlock(std::function<bool()> test);
    bool waitsForUnlock() const { return m_waitsForUnlock(); }

    /// The did-wake handler: runs, or waits for the unlock.
    void handleWake();
    /// Starts a run for `reason`; nothing while one runs. A run without a plan,
    /// or with an empty one, removes the key and ends.
    void run(const QString &reason);
    /// Stops a run under way: its later attempts and mount completions do
    /// nothing, and what it has not mounted stays in the plan for the next
    /// run. Returns whether a run was going.
    bool stop();

    // WakeRemountPlanEditing
    void excludeVolumes(const QList<Volume> &volumes) override;

private:
    void attempt(int index, quint64 generation, bool announceUnfinished);
    void remount(int index, quint64 generation, const QList<Volume> &volumes, bool announceUnfinished);
    /// A mount of the run ended; on success `dropMounted` takes it out of the plan.
    void mountEnded(quint64 generation, bool success, const std::function<void(WakeRemountPlan &)> &dropMounted);
    void finishAnnouncingLeftover();
    bool isCurrent(quint64 generation) const { return m_isRunning && m_generation == generation; }
    MainScheduler &scheduler() const;

    UserDefaults &m_defaults;
    Operations m_operations;
    NotificationCenter *m_workspace;
    std::optional<NotificationCenter::Token> m_wakeToken;
    bool m_isRunning = false;
    quint64 m_generation = 0;
    std::function<bool()> m_waitsForUnlock = [] { return false; };
    /// Mounts started by the current run that have not called back, whatever
    /// their attempt: the run ends only after the last of them.
    int m_pending = 0;
    /// An attempt is starting its mounts: a mount that completes at once must
    /// not end the run before the rest are started.
    bool m_dispatching = false;
    /// The last attempt has started all its mounts.
    bool m_finalDispatched = false;
    /// Volumes this run has named as left mounted by a timed-out sleep.
    QSet<QString> m_announcedLeftover;
    /// A sleep or lock was recorded and no run has looked yet for what it
    /// left mounted.
    bool m_leftoverToBeNamed = false;
};

} // namespace larkspire
