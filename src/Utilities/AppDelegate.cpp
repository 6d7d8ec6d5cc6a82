#include "Utilities/AppDelegate.h"

#include "Platform/Platform.h"
#include "Platform/PowerEvents.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/AlertPresenting.h"
#include "Utilities/AppDelegateDisks.h"
#include "Utilities/Dispatch.h"
#include "Utilities/FullDiskAccessChecker.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/SleepAllowGate.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace larkspire {
namespace {
const QString ejectOnSleepKey = QStringLiteral("ejectOnSleepEnabled");
const QString unmountOnScreenLockKey = QStringLiteral("unmountOnScreenLockEnabled");
const QString unmountSharesWithDisksKey = QStringLiteral("unmountSharesWithDisksEnabled");
} // namespace

AppDelegate::AppDelegate(Services services, Environment environment, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_env(std::move(environment))
{
    if (!m_env.defaults)
        m_env.defaults = &UserDefaults::standard();
    if (!m_env.power && Platform::isInstalled())
        m_env.power = Platform::current().power;
    if (!m_env.workspace && Platform::isInstalled() && Platform::current().workspace)
        m_env.workspace = &Platform::current().workspace->notificationCenter();
    if (!m_env.isSandboxed)
        m_env.isSandboxed = [] { return qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID"); };
    if (!m_env.runInBackground)
        m_env.runInBackground = [](std::function<void()> fn) { Dispatch::global(std::move(fn), QoS::UserInitiated); };
    if (!m_env.openFullDiskAccessSettings)
        m_env.openFullDiskAccessSettings = [] { return FullDiskAccessChecker::openSystemSettings(); };
}

AppDelegate::~AppDelegate()
{
    if (m_willSleepToken && m_env.workspace)
        m_env.workspace->removeObserver(*m_willSleepToken);
}

UserDefaults &AppDelegate::defaults() const { return *m_env.defaults; }

MainScheduler &AppDelegate::scheduler() const
{
    return m_env.scheduler ? *m_env.scheduler : MainScheduler::system();
}

// Launch --------------------------------------------------------------------

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;

    if (m_services.makeAccessory)
        m_services.makeAccessory();
    setupErrorObserver();
    setupSleepObserver();
    setupScreenLockObserver();
    // The probe runs in the background; the steps below do not wait for it.
    checkAndRequestFullDiskAccessIfNeeded();
    if (m_services.startNotifications)
        m_services.startNotifications();
    if (m_services.keepAliveSweep)
        m_services.keepAliveSweep(false);
    if (m_services.startIdleUnmount)
        m_services.startIdleUnmount();
    if (m_services.startWakeRemount)
        m_services.startWakeRemount();
    if (m_services.mountLoginShares)
        m_services.mountLoginShares();
    reportDamagedSettings();
}

void AppDelegate::reportDamagedSettings()
{
    // The damaged file was moved aside while loading, so the next start finds
    // none: the user hears of each damage once.
    const std::optional<QString> copy = defaults().damagedCopy();
    if (!copy)
        return;
    enqueue([this, copy = *copy] {
        if (!m_env.alerts)
            return;
        //: Alert title
        const QString title = QCoreApplication::translate("AppDelegate", "Settings Could Not Be Read");
        //: Alert message; %1 is the path of the kept copy
        const QString message =
            QCoreApplication::translate("AppDelegate", "The settings file was damaged, so Larkspire started with "
                                                       "default settings. The damaged file was kept as:\n\n%1")
                .arg(copy);
        //: Button title
        m_env.alerts->ask(title, message, AppAlert::Style::warning, {QCoreApplication::translate("AppDelegate", "OK")});
    });
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_services.cancelVerifications)
        m_services.cancelVerifications();
    for (const QMetaObject::Connection &connection : std::as_const(m_screenLockConnections))
        disconnect(connection);
    m_screenLockConnections.clear();
    for (const QMetaObject::Connection &connection : std::as_const(m_powerConnections))
        disconnect(connection);
    m_powerConnections.clear();
    if (m_env.power && m_launched)
        m_env.power->deregister();
    m_sleepRegistered = false;
    if (m_willSleepToken && m_env.workspace)
        m_env.workspace->removeObserver(*m_willSleepToken);
    m_willSleepToken.reset();
}

// Alerts ----------------------------------------------------------------------

void AppDelegate::setupErrorObserver()
{
    if (!m_env.drives)
        return;
    m_alertSubscription = m_env.drives->observeUserActionError(
        this, [this](const AppAlert &published) { enqueue([this, published] { presentAlert(published); }); });
}

void AppDelegate::enqueue(std::function<void()> presentation)
{
    m_pending.push_back(std::move(presentation));
    if (m_presenting || m_drainScheduled)
        return;
    m_drainScheduled = true;
    QMetaObject::invokeMethod(this, [this] { drainAlerts(); }, Qt::QueuedConnection);
}

void AppDelegate::drainAlerts()
{
    m_drainScheduled = false;
    if (m_presenting)
        return;
    // One modal alert at a time: what arrives meanwhile is shown after it.
    m_presenting = true;
    while (!m_pending.empty()) {
        std::function<void()> next = std::move(m_pending.front());
        m_pending.pop_front();
        next();
    }
    m_presenting = false;
}

void AppDelegate::showAlert(const AppAlert &alert)
{
    const bool wasPresenting = m_presenting;
    m_presenting = true;
    presentAlert(alert);
    m_presenting = wasPresenting;
    if (!m_presenting && !m_pending.empty() && !m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(this, [this] { drainAlerts(); }, Qt::QueuedConnection);
    }
}

void AppDelegate::presentAlert(const AppAlert &alert)
{
    if (!m_env.alerts) {
        Log::app().error("No way to show the alert %{private}s", {alert.title});
        if (m_env.drives)
            m_env.drives->clearUserActionError();
        return;
    }
    const AlertAnswer answer = m_env.alerts->present(alert);
    const auto &kind = alert.kind.value;
    if (answer.isFirstButton()) {
        if (const auto *rename = std::get_if<RenameVolumeAppAlert>(&kind)) {
            if (answer.text && rename->onConfirm)
                rename->onConfirm(*answer.text);
        } else if (const auto *locked = std::get_if<LockedVolumeAppAlert>(&kind)) {
            if (answer.password && locked->onConfirm) {
                const bool forget = locked->offersForgetSavedPassword && answer.password->forget;
                locked->onConfirm(answer.password->password, answer.password->remember, forget);
            }
        } else if (const auto *eject = std::get_if<AppAlertKind::ForceEject>(&kind)) {
            if (eject->action)
                eject->action();
        } else if (const auto *unmount = std::get_if<AppAlertKind::ForceUnmount>(&kind)) {
            if (unmount->action)
                unmount->action();
        } else if (const auto *backup = std::get_if<TimeMachineBackupAppAlert>(&kind)) {
            if (backup->onProceed)
                backup->onProceed();
        }
    } else if (const auto *backup = std::get_if<TimeMachineBackupAppAlert>(&kind)) {
        if (backup->onSkip)
            backup->onSkip();
    }
    if (m_env.drives)
        m_env.drives->clearUserActionError();
}

// Sleep and screen lock ---------------------------------------------------------

void AppDelegate::setupSleepObserver()
{
    PowerEvents *power = m_env.power;
    if (power && power->registerForSleep()) {
        m_sleepRegistered = true;
        m_powerConnections << connect(power, &PowerEvents::canSleep, this, &AppDelegate::handleCanSleep)
                           << connect(power, &PowerEvents::willSleep, this, &AppDelegate::handleWillSleep);
        return;
    }
    // The power events have said why (once, as a warning); the fallback is no fault of its own.
    Log::app().info("Sleep is followed through the workspace sleep notification.");
    if (!m_env.workspace)
        return;
    m_willSleepToken = m_env.workspace->addObserver(Workspace::WillSleepNotification, this, [this](const Notification &) {
        QMetaObject::invokeMethod(this, [this] { systemWillSleep(); }, Qt::AutoConnection);
    });
}

void AppDelegate::handleCanSleep(quint64 notificationID)
{
    // Idle sleep is never refused.
    if (m_env.power)
        m_env.power->allowSleep(notificationID);
}

void AppDelegate::handleWillSleep(quint64 notificationID)
{
    const bool enabled = defaults().boolValue(ejectOnSleepKey);
    QPointer<PowerEvents> power(m_env.power);
    // logind sleeps anyway after its own limit, and timers stop while the
    // machine sleeps: the time-out must fire before that limit.
    const double timeout = SleepAllowGate::timeout(power ? power->sleepHoldLimit() : std::nullopt);
    QPointer<AppDelegate> self(this);
    auto onTimeout = [self] {
        if (self)
            self->sleepUnmountTimedOut();
    };
    auto allow = [power, notificationID] {
        if (power)
            power->allowSleep(notificationID);
    };
    const std::shared_ptr<SleepAllowGate> gate =
        SleepAllowGate::create(enabled, timeout, scheduler(), std::move(onTimeout), std::move(allow));
    if (enabled)
        startSleepUnmount([gate] { gate->allow(); });
}

void AppDelegate::sleepUnmountTimedOut()
{
    m_sleepHoldRanOut = true;
    Log::app().error("Unmount on sleep still running; allowing sleep anyway.");
    if (m_services.editWakeRemountPlan) {
        AppDelegateDisks *drives = m_env.drives;
        m_services.editWakeRemountPlan([drives](WakeRemountPlan &plan) {
            plan.sleepTimedOut = true;
            // Only what is still mounted now was left over by this unmount:
            // after wake, one mounted again by someone else is not blamed on it.
            QSet<QString> unfinished;
            for (const WakeRemountPlan::Entry &entry : std::as_const(plan.entries)) {
                if (!drives || drives->isMountedOrBusy(entry.volumeUUID))
                    unfinished.insert(entry.volumeUUID);
            }
            plan.unfinishedVolumeUUIDs = unfinished;
        });
    }
    if (m_services.notifySleepUnmountTimedOut)
        m_services.notifySleepUnmountTimedOut();
}

std::function<void()> AppDelegate::beginLockUnmount()
{
    ++m_lockUnmountsInFlight;
    QPointer<AppDelegate> self(this);
    auto ended = std::make_shared<bool>(false);
    return [self, ended] {
        if (!self || std::exchange(*ended, true))
            return;
        if (--self->m_lockUnmountsInFlight > 0)
            return;
        const QList<std::function<void()>> waiters = std::exchange(self->m_lockUnmountWaiters, {});
        for (const std::function<void()> &waiter : waiters)
            waiter();
    };
}

void AppDelegate::whenLockUnmountsEnd(std::function<void()> done)
{
    if (m_lockUnmountsInFlight == 0)
        done();
    else
        m_lockUnmountWaiters.append(std::move(done));
}

void AppDelegate::systemWillSleep()
{
    // The workspace's notification cannot hold the sleep: the unmount races it.
    if (defaults().boolValue(ejectOnSleepKey))
        startSleepUnmount({});
}

void AppDelegate::startSleepUnmount(std::function<void()> completion)
{
    Log::app().notice("System will sleep. Ejecting all user volumes.");
    ++m_sleepUnmountRuns;
    m_sleepHoldRanOut = false;
    // Volumes kept mounted by keep-alive are unmounted too: the machine sleeps.
    const QList<Volume> volumes = m_env.drives ? m_env.drives->automaticUnmountCandidates() : QList<Volume>();
    // Taken before this run's own unmounts make their volumes busy.
    const QSet<QString> inFlight = m_env.drives ? m_env.drives->automaticVolumeIDsInFlight() : QSet<QString>();
    const QList<NetworkShare> shares = shareCandidates();
    // What a screen lock recorded stays in the plan when a sleep follows while locked.
    const bool merging = defaults().boolValue(unmountOnScreenLockKey) && m_isScreenLocked;
    if (m_services.beginWakeRemount)
        m_services.beginWakeRemount(volumes, shares, merging);

    // Joins the two unmounts; the hold keeps an at-once completion from
    // ending the run before the shares are started.
    struct Group {
        int entered = 1;
        std::function<void()> notify;
    };
    QPointer<AppDelegate> self(this);
    auto group = std::make_shared<Group>();
    group->notify = [self, completion = std::move(completion)] {
        if (self)
            --self->m_sleepUnmountRuns;
        if (completion)
            completion();
    };
    auto leave = [group] {
        if (--group->entered == 0)
            MainQueue::perform(group->notify);
    };

    ++group->entered;
    if (m_env.drives) {
        m_env.drives->unmountForSleep(volumes, [self, leave](const QList<Volume> &failed) {
            if (self)
                self->dropFromWakeRemount(failed);
            leave();
        });
    } else {
        leave();
    }
    if (!shares.isEmpty()) {
        ++group->entered;
        unmountShares(shares, leave);
    }
    // Desktops lock as they suspend: the lock's unmounts still under way hold
    // busy volumes the candidates above leave out, so the sleep waits for
    // them too (within its hold).
    ++group->entered;
    whenLockUnmountsEnd(leave);
    // Mounts and unmounts under way at the signal (a keep-alive remount, a
    // Mount All) are part of this sleep too: once they end, what they mounted
    // is recorded and unmounted like the rest.
    if (!inFlight.isEmpty()) {
        ++group->entered;
        m_env.drives->whenSettled(inFlight, this, [this, inFlight, leave] { unmountSettled(inFlight, leave); });
    }
    leave();
}

void AppDelegate::unmountSettled(const QSet<QString> &volumeIDs, std::function<void()> done, bool forLock)
{
    QList<Volume> volumes = m_env.drives->automaticUnmountCandidates();
    volumes.removeIf([&](const Volume &volume) {
        return !volumeIDs.contains(volume.id) ||
               (forLock && m_services.isVolumeKeepAlive && m_services.isVolumeKeepAlive(volume));
    });
    if (volumes.isEmpty()) {
        done();
        return;
    }
    if (!forLock && m_sleepHoldRanOut) {
        // The machine has gone to sleep without them, and may be awake again
        // with a wake run under way: they are recorded as left mounted, so
        // that the wake run names them like the others, and left alone.
        Log::app().notice("%{public}ld volume(s) mounted after the sleep went on; leaving them mounted.",
                          {qlonglong(volumes.size())});
        if (m_services.editWakeRemountPlan) {
            m_services.editWakeRemountPlan([&volumes](WakeRemountPlan &plan) {
                plan = plan.adding(WakeRemountPlan({}, volumes));
                if (!plan.unfinishedVolumeUUIDs)
                    return;
                for (const Volume &volume : std::as_const(volumes)) {
                    if (const std::optional<QString> uuid = volume.stableVolumeUUID())
                        plan.unfinishedVolumeUUIDs->insert(*uuid);
                }
            });
        }
        done();
        return;
    }
    Log::app().notice("Unmounting %{public}ld volume(s) whose operation was under way.", {qlonglong(volumes.size())});
    if (m_services.beginWakeRemount)
        m_services.beginWakeRemount(volumes, {}, true);
    QPointer<AppDelegate> self(this);
    m_env.drives->unmountForSleep(volumes, [self, done](const QList<Volume> &failed) {
        if (self)
            self->dropFromWakeRemount(failed);
        done();
    });
}

QList<NetworkShare> AppDelegate::shareCandidates() const
{
    if (!defaults().boolValue(unmountSharesWithDisksKey) || !m_services.sleepShareCandidates)
        return {};
    return m_services.sleepShareCandidates();
}

void AppDelegate::unmountShares(const QList<NetworkShare> &shares, std::function<void()> done)
{
    if (!m_services.unmountSharesForSleep) {
        if (done)
            done();
        return;
    }
    m_services.unmountSharesForSleep(shares, [settle = m_services.settleWakeRemount, done](const QSet<QUuid> &failed) {
        // Shares that stayed mounted are not mounted again after wake.
        if (settle)
            settle(failed);
        if (done)
            done();
    });
}

void AppDelegate::dropFromWakeRemount(const QList<Volume> &failed)
{
    // Volumes that stayed mounted are not mounted again after wake. Once the
    // sleep has gone on without them, one whose unmount had not ended stays
    // recorded: the wake run finds it mounted and names it as left over.
    if (m_services.editWakeRemountPlan)
        m_services.editWakeRemountPlan([failed](WakeRemountPlan &plan) {
            QList<Volume> dropped = failed;
            if (plan.sleepTimedOut) {
                dropped.removeIf([&plan](const Volume &volume) {
                    const std::optional<QString> uuid = volume.stableVolumeUUID();
                    return uuid && (!plan.unfinishedVolumeUUIDs || plan.unfinishedVolumeUUIDs->contains(*uuid));
                });
            }
            plan = plan.excluding(dropped);
        });
}

void AppDelegate::setupScreenLockObserver()
{
    if (PowerEvents *power = m_env.power) {
        m_screenLockConnections << connect(power, &PowerEvents::screenLocked, this, &AppDelegate::screenDidLock)
                                << connect(power, &PowerEvents::screenUnlocked, this, &AppDelegate::screenDidUnlock);
        power->registerForScreenLock();
    }
    if (m_services.setWaitsForUnlock) {
        QPointer<AppDelegate> self(this);
        m_services.setWaitsForUnlock([self] {
            return self && self->m_isScreenLocked && self->defaults().boolValue(unmountOnScreenLockKey);
        });
    }
}

void AppDelegate::screenDidLock()
{
    m_isScreenLocked = true;
    if (!defaults().boolValue(unmountOnScreenLockKey))
        return;
    if (m_sleepUnmountRuns > 0) {
        Log::app().info("Screen locked while the sleep unmount runs. Leaving it to the sleep unmount.");
        return;
    }
    // A wake run mounting things again stops while the screen is locked: the
    // unlock runs what is left. Its mounts under way are taken in like the
    // rest once they end.
    const bool stoppedWakeRun = m_services.stopWakeRemount && m_services.stopWakeRemount();
    const QSet<QString> inFlight =
        stoppedWakeRun && m_env.drives ? m_env.drives->automaticVolumeIDsInFlight() : QSet<QString>();
    // The machine stays awake: what keep-alive keeps mounted stays mounted.
    QList<Volume> volumes = m_env.drives ? m_env.drives->automaticUnmountCandidates() : QList<Volume>();
    if (m_services.isVolumeKeepAlive)
        volumes.removeIf([this](const Volume &volume) { return m_services.isVolumeKeepAlive(volume); });
    const QList<NetworkShare> shares = shareCandidates();
    if (!inFlight.isEmpty()) {
        QPointer<AppDelegate> self(this);
        m_env.drives->whenSettled(inFlight, this, [self, inFlight, ended = beginLockUnmount()] {
            if (self && self->m_isScreenLocked)
                self->unmountSettled(inFlight, ended, true);
            else
                ended();
        });
    }
    if (volumes.isEmpty() && shares.isEmpty()) {
        Log::app().info("Screen locked. No volume to unmount.");
        return;
    }
    Log::app().notice("Screen locked. Unmounting %{public}ld volume(s) and %{public}ld share(s).",
                      {qlonglong(volumes.size()), qlonglong(shares.size())});
    if (m_services.beginWakeRemount)
        m_services.beginWakeRemount(volumes, shares, true);
    if (m_env.drives) {
        QPointer<AppDelegate> self(this);
        m_env.drives->unmountForSleep(volumes, [self, ended = beginLockUnmount()](const QList<Volume> &failed) {
            if (self)
                self->dropFromWakeRemount(failed);
            ended();
        });
    }
    if (!shares.isEmpty())
        unmountShares(shares, beginLockUnmount());
}

void AppDelegate::screenDidUnlock()
{
    const bool wasLocked = m_isScreenLocked;
    m_isScreenLocked = false;
    if (wasLocked && defaults().boolValue(unmountOnScreenLockKey) && m_services.runWakeRemount)
        m_services.runWakeRemount(QStringLiteral("Screen unlocked"));
}

// Full Disk Access ----------------------------------------------------------------

void AppDelegate::checkAndRequestFullDiskAccessIfNeeded()
{
    if (m_env.isSandboxed()) {
        Log::app().info("App is sandboxed. Skipping Full Disk Access check.");
        return;
    }
    if (defaults().boolValue(promptedForFullDiskAccessKey))
        return;
    Log::app().info("Checking for Full Disk Access permission");
    std::function<bool()> probe = m_env.probeFullDiskAccess;
    if (!probe) {
        // Resolved here, on the main thread, so the probe never reads the platform.
        probe = [folder = FullDiskAccessChecker::protectedFolder()] { return FullDiskAccessChecker::canList(folder); };
    }
    QPointer<AppDelegate> self(this);
    m_env.runInBackground([probe, self] {
        const bool granted = probe();
        MainQueue::perform([self, granted] {
            if (self)
                self->fullDiskAccessProbed(granted);
        });
    });
}

void AppDelegate::fullDiskAccessProbed(bool granted)
{
    if (granted) {
        Log::app().info("Full Disk Access is already granted.");
        Q_EMIT fullDiskAccessCheckFinished(false);
        return;
    }
    Log::app().notice("Full Disk Access not granted. Prompting user.");
    enqueue([this] {
        int choice = -1;
        if (m_env.alerts) {
            //: Alert title
            const QString title = QCoreApplication::translate("AppDelegate", "Full Disk Access Recommended");
            //: Alert message
            const QString message =
                QCoreApplication::translate(
                    "AppDelegate",
                    "To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access."
                    "\n\nOn this computer, Larkspire has it when your user may read the folder %1. Click “Open "
                    "Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.")
                    .arg(FullDiskAccessChecker::protectedFolder());
            //: Button title
            const QString open = QCoreApplication::translate("AppDelegate", "Open Folder");
            //: Button title
            const QString later = QCoreApplication::translate("AppDelegate", "Later");
            choice = m_env.alerts->ask(title, message, AppAlert::Style::informational, {open, later});
        }
        defaults().setValue(promptedForFullDiskAccessKey, true);
        if (choice == 0) {
            if (const std::optional<QString> instead = m_env.openFullDiskAccessSettings(); instead && m_env.alerts)
                //: Alert title: the Full Disk Access settings could not be opened
                m_env.alerts->ask(QCoreApplication::translate("AppDelegate", "Could Not Open the Settings"), *instead,
                                  AppAlert::Style::warning, {QCoreApplication::translate("AppDelegate", "OK")});
        }
        Q_EMIT fullDiskAccessCheckFinished(true);
    });
}

} // namespace larkspire
