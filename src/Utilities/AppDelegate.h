#pragma once

#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"
#include "Models/WakeRemountPlan.h"
#include "Platform/NotificationCenter.h"
#include "Utilities/AppAlert.h"
#include "Utilities/SleepUnmountUnfinished.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class AlertPresenting;
class AppDelegateDisks;
class MainScheduler;
class PowerEvents;
class UserDefaults;

/// The application's delegate: runs the launch sequence that starts the
/// background services, shows every alert the disk inventory publishes,
/// follows sleep and screen lock, asks once for Full Disk Access, and lets go
/// of its system registrations at termination. Main thread; exactly one per
/// application.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    static inline const QString forgetCheckboxID = QStringLiteral("forgetSavedPassword");
    static inline const QString promptedForFullDiskAccessKey = QStringLiteral("hasPromptedForFullDiskAccess");

    /// The services of other parts of the application that the launch sequence
    /// starts, in launch order. The composition root fills them from the shared
    /// managers; an empty member is a step with nothing to do in this set-up.
    struct Services {
        /// No Dock icon, no menu bar of its own.
        std::function<void()> makeAccessory;
        /// The notification manager's start.
        std::function<void()> startNotifications;
        /// One keep-alive sweep; the argument says whether to clear the back-off delays.
        std::function<void(bool resetBackoff)> keepAliveSweep;
        /// The idle-unmount service's start.
        std::function<void()> startIdleUnmount;
        /// Mount Again on Wake's start: drops a plan left from an earlier run.
        std::function<void()> startWakeRemount;
        /// Mount Again on Wake's test of whether a wake must wait for the unlock.
        std::function<void(std::function<bool()>)> setWaitsForUnlock;
        /// Starts a Mount Again on Wake run for the reason given.
        std::function<void(const QString &reason)> runWakeRemount;
        /// Stops a Mount Again on Wake run under way, keeping what it has not
        /// mounted for the next run; true when one was going.
        std::function<bool()> stopWakeRemount;
        /// Mounts the saved shares marked to mount at login, with retries.
        std::function<void()> mountLoginShares;
        /// Cancels every running volume verification (at termination).
        std::function<void()> cancelVerifications;

        // Unmounting before sleep and at screen lock.
        /// Whether keep-alive keeps the volume mounted (then a screen lock leaves it).
        std::function<bool(const Volume &)> isVolumeKeepAlive;
        /// The mounted saved shares not marked to stay mounted, in saved order.
        std::function<QList<NetworkShare>()> sleepShareCandidates;
        /// Unmounts the shares without alerts; the completion gets the ids of
        /// those that stayed mounted.
        std::function<void(const QList<NetworkShare> &, std::function<void(const QSet<QUuid> &failed)>)>
            unmountSharesForSleep;
        /// Ids of the saved shares with a mount or an unmount under way.
        std::function<QSet<QUuid>()> shareIDsInFlight;
        /// Calls back (main thread) once none of the shares has a mount or an
        /// unmount under way; never once the context is gone.
        std::function<void(const QSet<QUuid> &, QObject *context, std::function<void()> settled)> whenSharesSettled;
        /// Records what is about to be unmounted in the Mount Again on Wake plan.
        std::function<void(const QList<Volume> &, const QList<NetworkShare> &, bool merging)> beginWakeRemount;
        /// Drops the shares that stayed mounted from the plan.
        std::function<void(const QSet<QUuid> &failedShareIDs)> settleWakeRemount;
        /// Changes the saved plan, when there is one, and writes it back.
        std::function<void(const std::function<void(WakeRemountPlan &)> &)> editWakeRemountPlan;
        /// Volumes and shares whose mount, under way at the sleep signal, ended
        /// after the sleep went on without them: named after wake as left
        /// mounted, whether or not the sleep recorded anything else.
        std::function<void(const QList<Volume> &, const QList<NetworkShare> &)> recordSleepLeftover;
        /// Tells the user the unmount before sleep ran out of time, and what
        /// it still had under way.
        std::function<void(SleepUnmountUnfinished)> notifySleepUnmountTimedOut;
    };

    /// The system around the delegate; empty members take the defaults.
    struct Environment {
        /// Default: the installed platform's standard user defaults.
        UserDefaults *defaults = nullptr;
        /// The disk inventory; without one no alert is shown and nothing is
        /// unmounted before sleep or at lock.
        AppDelegateDisks *drives = nullptr;
        /// Shows the alerts; required to show any.
        AlertPresenting *alerts = nullptr;
        /// Default: the installed platform's; none: the workspace's will-sleep
        /// notification is the only sleep event.
        PowerEvents *power = nullptr;
        /// The workspace's notifications (default: the installed platform's).
        NotificationCenter *workspace = nullptr;
        /// Whether the process runs in a sandbox (default: "APP_SANDBOX_CONTAINER_ID" is set).
        std::function<bool()> isSandboxed;
        /// The Full Disk Access probe; blocks (default: the checker on the folder
        /// of the installed platform, resolved when the check starts).
        std::function<bool()> probeFullDiskAccess;
        /// Runs blocking work off the main thread (default: the global pool,
        /// user-initiated).
        std::function<void(std::function<void()>)> runInBackground;
        /// Opens the Full Disk Access settings (default: the checker's); what
        /// the user can do instead when nothing could be opened.
        std::function<std::optional<QString>()> openFullDiskAccessSettings;
        /// The sleep gate's time-out (default: main-run-loop timers).
        MainScheduler *scheduler = nullptr;
    };

    AppDelegate(Services services, Environment environment, QObject *parent = nullptr);
    ~AppDelegate() override;

    /// The launch sequence; runs once, later calls do nothing.
    void applicationDidFinishLaunching();
    /// Termination: cancels verifications and lets go of the sleep and lock registrations.
    void applicationWillTerminate();

    /// Shows one alert modally and carries out the answer, then clears the
    /// inventory's alert. Alerts that arrive while one is shown wait their turn.
    void showAlert(const AppAlert &alert);

    bool isScreenLocked() const { return m_isScreenLocked; }
    /// Sleep unmounts under way (normally 0 or 1).
    int sleepUnmountRuns() const { return m_sleepUnmountRuns; }
    /// The sleep registration holds sleep messages (false: the workspace fallback).
    bool isRegisteredForSleep() const { return m_sleepRegistered; }
    /// Alerts waiting to be shown (tests).
    int pendingAlertCount() const { return int(m_pending.size()); }

Q_SIGNALS:
    /// The Full Disk Access check has ended (probe answered and, if shown, the
    /// alert closed); `prompted` says whether the alert was shown.
    void fullDiskAccessCheckFinished(bool prompted);

private:
    void setupErrorObserver();
    void setupSleepObserver();
    /// Follows and holds sleep through the power events (once), standing the
    /// workspace fallback down.
    void followPowerSleep();
    void setupScreenLockObserver();
    void checkAndRequestFullDiskAccessIfNeeded();
    void fullDiskAccessProbed(bool granted);
    void reportDamagedSettings();
    void handleCanSleep(quint64 notificationID);
    /// What a sleep unmount or a screen lock's unmount has under way.
    enum class WorkKind { disks, shares };
    /// The parts of one sleep unmount still under way, by kind.
    struct SleepWork {
        int disks = 0;
        int shares = 0;
    };

    void handleWillSleep(quint64 notificationID);
    void systemWillSleep();
    /// Records and unmounts the volumes and shares before sleep; `completion`
    /// runs once both unmounts have ended. `work` counts what is under way.
    void startSleepUnmount(std::function<void()> completion, const std::shared_ptr<SleepWork> &work);
    /// Records and unmounts what the operations on `volumeIDs`, under way at
    /// the sleep signal (or the lock, `forLock`: keep-alive volumes stay) and
    /// now ended, left mounted; `done` runs after.
    void unmountSettled(const QSet<QString> &volumeIDs, std::function<void()> done, bool forLock = false);
    /// Unmounts the shares among `shareIDs`, whose operations were under way
    /// at the sleep signal and have now ended, that the sleep rule covers;
    /// `done` runs after.
    void unmountSettledShares(const QSet<QUuid> &shareIDs, std::function<void()> done);
    QList<NetworkShare> shareCandidates() const;
    void unmountShares(const QList<NetworkShare> &shares, std::function<void()> done);
    /// Takes the volumes that stayed mounted out of the plan.
    void dropFromWakeRemount(const QList<Volume> &failed);
    /// The time-out handler: marks the plan timed out, with the volumes whose
    /// unmount had not ended, and tells the user what `work` still had under way.
    void sleepUnmountTimedOut(const SleepWork &work);
    /// Counts one more unmount of the screen lock under way; the returned
    /// function ends it (once) and lets the sleep waiting on it go on.
    std::function<void()> beginLockUnmount(WorkKind kind);
    /// Runs `done` once the screen lock's unmounts of that kind have ended (at
    /// once when none runs).
    void whenLockUnmountsEnd(WorkKind kind, std::function<void()> done);
    void screenDidLock();
    void screenDidUnlock();
    void enqueue(std::function<void()> presentation);
    void drainAlerts();
    void presentAlert(const AppAlert &alert);
    UserDefaults &defaults() const;
    MainScheduler &scheduler() const;

    Services m_services;
    Environment m_env;
    bool m_launched = false;
    bool m_terminated = false;
    QMetaObject::Connection m_alertSubscription;
    bool m_sleepRegistered = false;
    std::optional<NotificationCenter::Token> m_willSleepToken;
    QList<QMetaObject::Connection> m_powerConnections;
    QList<QMetaObject::Connection> m_screenLockConnections;
    bool m_isScreenLocked = false;
    int m_sleepUnmountRuns = 0;
    /// The latest sleep went on before its unmounts had ended.
    bool m_sleepHoldRanOut = false;
    /// Unmounts a screen lock started that have not ended, and what waits for
    /// them, by kind (disks, shares).
    std::array<int, 2> m_lockUnmountsInFlight = {0, 0};
    std::array<QList<std::function<void()>>, 2> m_lockUnmountWaiters;
    /// Presentations waiting to be shown one at a time.
    std::deque<std::function<void()>> m_pending;
    bool m_presenting = false;
    bool m_drainScheduled = false;
};

} // namespace larkspire
