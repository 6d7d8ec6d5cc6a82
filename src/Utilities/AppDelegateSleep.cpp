#include "Utilities/AppDelegate.h"

#include "Platform/PowerEvents.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/AppDelegateDisks.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/SleepAllowGate.h"

#include <QPointer>
#include <utility>

// The application's sleep and screen-lock handling: what is unmounted before
// the machine sleeps or the screen locks, and how the sleep is held meanwhile.

namespace larkspire {
namespace {
const QString ejectOnSleepKey = QStringLiteral("ejectOnSleepEnabled");
const QString unmountOnScreenLockKey = QStringLiteral("unmountOnScreenLockEnabled");
const QString unmountSharesWithDisksKey = QStringLiteral("unmountSharesWithDisksEnabled");
} // namespace

void AppDelegate::setupSleepObserver()
{
    PowerEvents *power = m_env.power;
    if (power && power->registerForSleep()) {
        followPowerSleep();
        return;
    }
    // Where the power events have said why they cannot follow sleep (once,
    // as a warning), that is the one word on it: on this desktop the
    // workspace's notification comes from the same sleep service.
    if (!power || power->notFollowedCause() == PowerEvents::NotFollowedCause::none)
        Log::app().info("Sleep is followed through the workspace sleep notification.");
    // The system's sleep service may start later: it then takes over.
    if (power)
        m_powerConnections << connect(power, &PowerEvents::sleepFollowed, this, [this] {
            Log::app().info("Sleep is now followed and held through the system's sleep messages.");
            followPowerSleep();
        });
    if (!m_env.workspace)
        return;
    m_willSleepToken = m_env.workspace->addObserver(Workspace::WillSleepNotification, this, [this](const Notification &) {
        QMetaObject::invokeMethod(this, [this] { systemWillSleep(); }, Qt::AutoConnection);
    });
}

void AppDelegate::followPowerSleep()
{
    if (m_sleepRegistered || m_terminated)
        return;
    m_sleepRegistered = true;
    PowerEvents *power = m_env.power;
    m_powerConnections << connect(power, &PowerEvents::canSleep, this, &AppDelegate::handleCanSleep)
                       << connect(power, &PowerEvents::willSleep, this, &AppDelegate::handleWillSleep);
    // The workspace's notification comes from the same sleep: kept, it would
    // start a second, unheld unmount of it.
    if (m_willSleepToken && m_env.workspace)
        m_env.workspace->removeObserver(*m_willSleepToken);
    m_willSleepToken.reset();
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
    auto work = std::make_shared<SleepWork>();
    auto onTimeout = [self, work] {
        if (self)
            self->sleepUnmountTimedOut(*work);
    };
    auto allow = [power, notificationID] {
        if (power)
            power->allowSleep(notificationID);
    };
    const std::shared_ptr<SleepAllowGate> gate =
        SleepAllowGate::create(enabled, timeout, scheduler(), std::move(onTimeout), std::move(allow));
    if (enabled)
        startSleepUnmount([gate] { gate->allow(); }, work);
}

void AppDelegate::sleepUnmountTimedOut(const SleepWork &work)
{
    m_sleepHoldRanOut = true;
    Log::app().error("Unmount on sleep still running; allowing sleep anyway.");
    if (m_services.editWakeRemountPlan) {
        AppDelegateDisks *drives = m_env.drives;
        const QSet<QUuid> sharesInFlight = m_services.shareIDsInFlight ? m_services.shareIDsInFlight() : QSet<QUuid>();
        m_services.editWakeRemountPlan([drives, sharesInFlight](WakeRemountPlan &plan) {
            plan.sleepTimedOut = true;
            // Only what is still mounted now was left over by this unmount:
            // after wake, one mounted again by someone else is not blamed on it.
            QSet<QString> unfinished;
            for (const WakeRemountPlan::Entry &entry : std::as_const(plan.entries)) {
                if (!drives || drives->isMountedOrBusy(entry.volumeUUID))
                    unfinished.insert(entry.volumeUUID);
            }
            plan.unfinishedVolumeUUIDs = unfinished;
            // Likewise the shares whose unmount has not ended.
            for (const WakeRemountPlan::ShareEntry &entry : std::as_const(plan.shares)) {
                if (sharesInFlight.contains(entry.shareID))
                    plan.unfinishedShareIDs.insert(entry.shareID);
            }
        });
    }
    // The notice names what was still under way; with nothing counted (the
    // last part ended within this turn) the disks stand, as they always did.
    SleepUnmountUnfinished unfinished = SleepUnmountUnfinished::disks;
    if (work.shares > 0)
        unfinished = work.disks > 0 ? SleepUnmountUnfinished::disksAndShares : SleepUnmountUnfinished::shares;
    if (m_services.notifySleepUnmountTimedOut)
        m_services.notifySleepUnmountTimedOut(unfinished);
}

std::function<void()> AppDelegate::beginLockUnmount(WorkKind kind)
{
    const size_t index = size_t(kind);
    ++m_lockUnmountsInFlight[index];
    QPointer<AppDelegate> self(this);
    auto ended = std::make_shared<bool>(false);
    return [self, ended, index] {
        if (!self || std::exchange(*ended, true))
            return;
        if (--self->m_lockUnmountsInFlight[index] > 0)
            return;
        const QList<std::function<void()>> waiters = std::exchange(self->m_lockUnmountWaiters[index], {});
        for (const std::function<void()> &waiter : waiters)
            waiter();
    };
}

void AppDelegate::whenLockUnmountsEnd(WorkKind kind, std::function<void()> done)
{
    const size_t index = size_t(kind);
    if (m_lockUnmountsInFlight[index] == 0)
        done();
    else
        m_lockUnmountWaiters[index].append(std::move(done));
}

void AppDelegate::systemWillSleep()
{
    // The workspace's notification cannot hold the sleep: the unmount races it.
    if (defaults().boolValue(ejectOnSleepKey))
        startSleepUnmount({}, std::make_shared<SleepWork>());
}

void AppDelegate::startSleepUnmount(std::function<void()> completion, const std::shared_ptr<SleepWork> &work)
{
    Log::app().notice("System will sleep. Ejecting all user volumes.");
    ++m_sleepUnmountRuns;
    m_sleepHoldRanOut = false;
    // Volumes kept mounted by keep-alive are unmounted too: the machine sleeps.
    const QList<Volume> volumes = m_env.drives ? m_env.drives->automaticUnmountCandidates() : QList<Volume>();
    // Taken before this run's own unmounts make their volumes busy.
    const QSet<QString> inFlight = m_env.drives ? m_env.drives->automaticVolumeIDsInFlight() : QSet<QString>();
    const QSet<QUuid> sharesInFlight = m_services.shareIDsInFlight ? m_services.shareIDsInFlight() : QSet<QUuid>();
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
    // One part of the run, counted by kind until it ends (once), so that a
    // time-out can tell what was still under way.
    auto enter = [group, work, leave](WorkKind kind) -> std::function<void()> {
        ++group->entered;
        int &counter = kind == WorkKind::disks ? work->disks : work->shares;
        ++counter;
        auto ended = std::make_shared<bool>(false);
        return [work, kind, ended, leave] {
            if (std::exchange(*ended, true))
                return;
            --(kind == WorkKind::disks ? work->disks : work->shares);
            leave();
        };
    };

    if (m_env.drives) {
        m_env.drives->unmountForSleep(volumes, [self, done = enter(WorkKind::disks)](const QList<Volume> &failed) {
            if (self)
                self->dropFromWakeRemount(failed);
            done();
        });
    }
    if (!shares.isEmpty())
        unmountShares(shares, enter(WorkKind::shares));
    // Desktops lock as they suspend: the lock's unmounts still under way hold
    // busy volumes the candidates above leave out, so the sleep waits for
    // them too (within its hold).
    whenLockUnmountsEnd(WorkKind::disks, enter(WorkKind::disks));
    whenLockUnmountsEnd(WorkKind::shares, enter(WorkKind::shares));
    // Mounts and unmounts under way at the signal (a keep-alive remount, a
    // Mount All) are part of this sleep too: once they end, what they mounted
    // is recorded and unmounted like the rest.
    if (!inFlight.isEmpty()) {
        m_env.drives->whenSettled(inFlight, this, [this, inFlight, done = enter(WorkKind::disks)] {
            unmountSettled(inFlight, done);
        });
    }
    if (!sharesInFlight.isEmpty() && m_services.whenSharesSettled) {
        m_services.whenSharesSettled(sharesInFlight, this, [this, sharesInFlight, done = enter(WorkKind::shares)] {
            unmountSettledShares(sharesInFlight, done);
        });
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
        if (m_services.recordSleepLeftover)
            m_services.recordSleepLeftover(volumes, {});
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

void AppDelegate::unmountSettledShares(const QSet<QUuid> &shareIDs, std::function<void()> done)
{
    QList<NetworkShare> shares = shareCandidates();
    shares.removeIf([&](const NetworkShare &share) { return !shareIDs.contains(share.id); });
    if (shares.isEmpty()) {
        done();
        return;
    }
    if (m_sleepHoldRanOut) {
        // The machine has gone to sleep without them; an unmount now would
        // race the wake. They are recorded as left mounted, so that the wake
        // run names them with the volumes.
        Log::app().notice("%{public}ld share(s) mounted after the sleep went on; leaving them mounted.",
                          {qlonglong(shares.size())});
        if (m_services.recordSleepLeftover)
            m_services.recordSleepLeftover({}, shares);
        done();
        return;
    }
    Log::app().notice("Unmounting %{public}ld share(s) whose operation was under way.", {qlonglong(shares.size())});
    if (m_services.beginWakeRemount)
        m_services.beginWakeRemount({}, shares, true);
    unmountShares(shares, std::move(done));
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
        m_env.drives->whenSettled(inFlight, this, [self, inFlight, ended = beginLockUnmount(WorkKind::disks)] {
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
        auto ended = beginLockUnmount(WorkKind::disks);
        m_env.drives->unmountForSleep(volumes, [self, ended](const QList<Volume> &failed) {
            if (self)
                self->dropFromWakeRemount(failed);
            ended();
        });
    }
    if (!shares.isEmpty())
        unmountShares(shares, beginLockUnmount(WorkKind::shares));
}

void AppDelegate::screenDidUnlock()
{
    const bool wasLocked = m_isScreenLocked;
    m_isScreenLocked = false;
    if (wasLocked && defaults().boolValue(unmountOnScreenLockKey) && m_services.runWakeRemount)
        m_services.runWakeRemount(QStringLiteral("Screen unlocked"));
}

} // namespace larkspire
