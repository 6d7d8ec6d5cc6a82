#include "Managers/WakeRemountManager.h"

#include "Managers/StoredWakeRemountPlan.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "Utilities/MainScheduler.h"

#include <QHash>
#include <QPointer>
#include <atomic>

namespace larkspire {
namespace {
std::atomic<WakeRemountManager *> g_sharedWakeRemountManager{nullptr};
}

WakeRemountManager::WakeRemountManager(UserDefaults &defaults, Operations operations, NotificationCenter *workspace,
                                       QObject *parent)
    : QObject(parent), m_defaults(defaults), m_workspace(workspace)
{
    if (!m_workspace && Platform::isInstalled() && Platform::current().workspace)
        m_workspace = &Platform::current().workspace->notificationCenter();
    // Each missing operation takes the live one; a test injects only what it drives.
    Operations live = liveOperations();
    m_operations.schedule = operations.schedule ? operations.schedule : live.schedule;
    auto pick = [](auto given, auto fallback) { return given ? given : fallback; };
    m_operations.refreshVolumes = pick(operations.refreshVolumes, live.refreshVolumes);
    m_operations.isBusy = pick(operations.isBusy, live.isBusy);
    m_operations.mount = pick(operations.mount, live.mount);
    m_operations.mountShare = pick(operations.mountShare, live.mountShare);
    m_operations.mountedShareIDs = pick(operations.mountedShareIDs, live.mountedShareIDs);
    m_operations.notifyLeftover = pick(operations.notifyLeftover, live.notifyLeftover);
    m_operations.notifyNotRemounted = pick(operations.notifyNotRemounted, live.notifyNotRemounted);
}

WakeRemountManager::WakeRemountManager(UserDefaults &defaults) : WakeRemountManager(defaults, Operations()) {}

WakeRemountManager::~WakeRemountManager()
{
    if (m_wakeToken && m_workspace)
        m_workspace->removeObserver(*m_wakeToken);
    WakeRemountManager *self = this;
    g_sharedWakeRemountManager.compare_exchange_strong(self, nullptr);
    // The volume operations must not reach a service that is gone.
    if (WakeRemountPlanEditing::shared() == this)
        WakeRemountPlanEditing::setShared(nullptr);
}

WakeRemountManager &WakeRemountManager::shared()
{
    WakeRemountManager *manager = g_sharedWakeRemountManager.load();
    if (!manager) {
        manager = new WakeRemountManager(UserDefaults::standard()); // lives for the rest of the process
        g_sharedWakeRemountManager.store(manager);
    }
    return *manager;
}

WakeRemountManager *WakeRemountManager::setShared(WakeRemountManager *manager) { return g_sharedWakeRemountManager.exchange(manager); }

MainScheduler &WakeRemountManager::scheduler() const
{
    return m_operations.schedule ? *m_operations.schedule : MainScheduler::system();
}

bool WakeRemountManager::isEnabled() const
{
    const QVariant value = m_defaults.value(enabledKey);
    return value.typeId() == QMetaType::Bool ? value.toBool() : true;
}

std::optional<WakeRemountPlan> WakeRemountManager::plan() const { return StoredWakeRemountPlan::load(m_defaults); }

void WakeRemountManager::setPlan(const std::optional<WakeRemountPlan> &plan) { StoredWakeRemountPlan::save(m_defaults, plan); }

// Recording ---------------------------------------------------------------------------

void WakeRemountManager::start()
{
    ++m_generation;
    m_isRunning = false;
    m_leftoverToBeNamed = false;
    m_defaults.remove(planKey);
    if (m_wakeToken || !m_workspace)
        return;
    m_wakeToken = m_workspace->addObserver(Workspace::DidWakeNotification, this, [this](const Notification &) {
        // Workspace notifications may be posted off the main thread.
        QMetaObject::invokeMethod(this, [this] { handleWake(); }, Qt::AutoConnection);
    });
}

void WakeRemountManager::begin(const QList<Volume> &volumes, const QList<NetworkShare> &shares, bool merging)
{
    // A run in progress is cancelled: its delays and completions find another generation.
    ++m_generation;
    m_isRunning = false;
    m_leftoverToBeNamed = true;
    if (!isEnabled()) {
        m_defaults.remove(planKey);
        return;
    }
    WakeRemountPlan recorded(shares, volumes);
    if (merging) {
        if (const std::optional<WakeRemountPlan> saved = plan())
            recorded = saved->adding(recorded);
    }
    setPlan(recorded);
}

void WakeRemountManager::settle(const QSet<QUuid> &failedShareIDs)
{
    const std::optional<WakeRemountPlan> saved = plan();
    if (!saved)
        return;
    // Once the sleep has gone on without it, a share whose unmount had not
    // ended stays recorded: the wake run finds it mounted and names it.
    QSet<QUuid> dropped = failedShareIDs;
    if (saved->sleepTimedOut)
        dropped -= saved->unfinishedShareIDs;
    setPlan(saved->excludingShares(dropped));
}

void WakeRemountManager::recordSleepLeftover(const QList<Volume> &volumes, const QList<NetworkShare> &shares)
{
    if (!isEnabled())
        return;
    WakeRemountPlan left(shares, volumes);
    if (left.isEmpty())
        return;
    if (!m_leftoverToBeNamed) {
        // The run after wake has looked already, or found nothing recorded:
        // a plan written now would wait for some later wake or unlock.
        QStringList volumeNames;
        QStringList shareNames;
        for (const WakeRemountPlan::Entry &entry : std::as_const(left.entries))
            volumeNames << entry.name;
        for (const WakeRemountPlan::ShareEntry &entry : std::as_const(left.shares))
            shareNames << entry.name;
        Log::drive().notice("%{public}ld item(s) the sleep went on without ended their mount after wake.",
                            {qlonglong(volumeNames.size() + shareNames.size())});
        m_operations.notifyLeftover(volumeNames, shareNames);
        return;
    }
    left.sleepTimedOut = true;
    QSet<QString> volumeUUIDs;
    for (const WakeRemountPlan::Entry &entry : std::as_const(left.entries))
        volumeUUIDs.insert(entry.volumeUUID);
    left.unfinishedVolumeUUIDs = volumeUUIDs;
    for (const WakeRemountPlan::ShareEntry &entry : std::as_const(left.shares))
        left.unfinishedShareIDs.insert(entry.shareID);
    // Whether or not the sleep recorded anything else.
    const std::optional<WakeRemountPlan> saved = plan();
    setPlan(saved ? saved->adding(left) : left);
}

void WakeRemountManager::excludeVolumes(const QList<Volume> &volumes)
{
    if (const std::optional<WakeRemountPlan> saved = plan())
        setPlan(saved->excluding(volumes));
}

void WakeRemountManager::setWaitsForUnlock(std::function<bool()> test)
{
    m_waitsForUnlock = test ? std::move(test) : [] { return false; };
}

// Running -----------------------------------------------------------------------------

void WakeRemountManager::handleWake()
{
    if (!m_waitsForUnlock()) {
        run(QStringLiteral("System woke from sleep"));
        return;
    }
    Log::drive().notice("System woke from sleep with the screen locked. Remount waits for unlock.");
}

void WakeRemountManager::run(const QString &reason)
{
    if (m_isRunning)
        return;
    const std::optional<WakeRemountPlan> saved = plan();
    if (!saved || saved->isEmpty()) {
        m_defaults.remove(planKey);
        // Nothing to look through: what the sleep left is named as it ends.
        m_leftoverToBeNamed = false;
        return;
    }
    m_isRunning = true;
    const quint64 generation = ++m_generation;
    m_pending = 0;
    m_dispatching = false;
    m_finalDispatched = false;
    m_announcedLeftover.clear();
    Log::drive().notice("%{public}s. Remounting %{public}ld volume(s) unmounted before.",
                        {reason, qlonglong(saved->entries.size())});
    attempt(0, generation, true);
}

bool WakeRemountManager::stop()
{
    if (!m_isRunning)
        return false;
    ++m_generation;
    m_isRunning = false;
    Log::drive().notice("Mount Again on Wake stopped; the rest waits for the next run.");
    return true;
}

void WakeRemountManager::attempt(int index, quint64 generation, bool announceUnfinished)
{
    QPointer<WakeRemountManager> self(this);
    const int delayMs = int(attemptDelays.at(size_t(index)) * 1000);
    scheduler().schedule(delayMs, [self, index, generation, announceUnfinished] {
        if (!self || !self->isCurrent(generation))
            return;
        self->m_operations.refreshVolumes([self, index, generation, announceUnfinished](const QList<Volume> &volumes) {
            if (!self || !self->isCurrent(generation))
                return;
            self->remount(index, generation, volumes, announceUnfinished);
        });
    });
}

void WakeRemountManager::remount(int index, quint64 generation, const QList<Volume> &volumes, bool announceUnfinished)
{
    // This attempt looks for what the sleep left mounted; what ends later is
    // named as it ends.
    if (announceUnfinished)
        m_leftoverToBeNamed = false;
    std::optional<WakeRemountPlan> current = plan();
    if (!current || current->isEmpty()) {
        m_defaults.remove(planKey);
        m_isRunning = false;
        return;
    }
    QSet<QString> presentUUIDs;
    QSet<QString> mountedUUIDs;
    // Mounted, settled or not: what the timed-out sleep left mounted.
    QSet<QString> stillMountedUUIDs;
    QHash<QString, Volume> byUUID;
    for (const Volume &volume : volumes) {
        const std::optional<QString> uuid = volume.stableVolumeUUID();
        if (!uuid)
            continue;
        presentUUIDs.insert(*uuid);
        // Mounted while an operation still runs on it (an unmount before sleep
        // that outlived the sleep's hold): not settled yet. It stays in the
        // plan, unnamed, and is mounted by a later attempt once the unmount
        // has ended; an unmount that fails takes it out of the plan itself.
        if (volume.isMounted && !m_operations.isBusy(volume.id))
            mountedUUIDs.insert(*uuid);
        if (volume.isMounted)
            stillMountedUUIDs.insert(*uuid);
        // Two volumes with one UUID: the first listed is the one mounted.
        if (!byUUID.contains(*uuid))
            byUUID.insert(*uuid, volume);
    }

    const QSet<QUuid> mountedShares = m_operations.mountedShareIDs();
    if (announceUnfinished) {
        // One whose unmount still runs at wake was not unmounted before sleep
        // either: it is named now, whether that unmount ends well or not.
        const QStringList leftover = current->unfinishedNames(stillMountedUUIDs);
        for (const WakeRemountPlan::Entry &entry : std::as_const(current->entries)) {
            if (leftover.contains(entry.name) && stillMountedUUIDs.contains(entry.volumeUUID))
                m_announcedLeftover.insert(entry.volumeUUID);
        }
        // A share the sleep went on without is named the same way; being
        // mounted, it leaves the plan below.
        const QStringList leftoverShares = current->unfinishedShareNames(mountedShares);
        if (!leftover.isEmpty() || !leftoverShares.isEmpty())
            m_operations.notifyLeftover(leftover, leftoverShares);
    }

    const QList<WakeRemountPlan::Entry> volumeTargets = current->volumesToMount(presentUUIDs, mountedUUIDs);
    QList<WakeRemountPlan::ShareEntry> shareTargets;
    for (const WakeRemountPlan::ShareEntry &share : std::as_const(current->shares)) {
        if (!mountedShares.contains(share.shareID))
            shareTargets.append(share);
    }

    // What is mounted already leaves the plan, whoever mounted it.
    current->entries.removeIf([&](const WakeRemountPlan::Entry &e) { return mountedUUIDs.contains(e.volumeUUID); });
    current->shares.removeIf([&](const WakeRemountPlan::ShareEntry &s) { return mountedShares.contains(s.shareID); });
    setPlan(current);

    const int attemptNumber = index + 1;
    const bool isFinal = attemptNumber >= int(attemptDelays.size());
    QPointer<WakeRemountManager> self(this);
    m_dispatching = true;
    for (const WakeRemountPlan::Entry &entry : volumeTargets) {
        const auto found = byUUID.constFind(entry.volumeUUID);
        if (found == byUUID.constEnd() || m_operations.isBusy(found->id))
            continue; // stays in the plan for the next attempt
        ++m_pending;
        const QString uuid = entry.volumeUUID;
        m_operations.mount(*found, [self, generation, uuid](bool success) {
            if (self)
                self->mountEnded(generation, success, [uuid](WakeRemountPlan &p) {
                    p.entries.removeIf([&](const WakeRemountPlan::Entry &e) { return e.volumeUUID == uuid; });
                });
        });
    }
    for (const WakeRemountPlan::ShareEntry &share : std::as_const(shareTargets)) {
        ++m_pending;
        const QUuid shareID = share.shareID;
        m_operations.mountShare(shareID, [self, generation, shareID](bool success) {
            if (self)
                self->mountEnded(generation, success, [shareID](WakeRemountPlan &p) {
                    p.shares.removeIf([&](const WakeRemountPlan::ShareEntry &s) { return s.shareID == shareID; });
                });
        });
    }
    m_dispatching = false;
    if (isFinal)
        m_finalDispatched = true;

    if (!isCurrent(generation))
        return;
    const std::optional<WakeRemountPlan> remaining = plan();
    if (attemptNumber < int(attemptDelays.size()) && remaining && !remaining->isEmpty()) {
        attempt(attemptNumber, generation, false);
        return;
    }
    // Mounts still in flight, of this attempt or an earlier one, finish the run.
    if (m_pending == 0)
        finishAnnouncingLeftover();
}

void WakeRemountManager::mountEnded(quint64 generation, bool success,
                                    const std::function<void(WakeRemountPlan &)> &dropMounted)
{
    if (!isCurrent(generation))
        return;
    if (success) {
        std::optional<WakeRemountPlan> current = plan();
        if (current)
            dropMounted(*current);
        setPlan(current);
    }
    --m_pending;
    if (!plan()) {
        // Everything is mounted; an attempt already scheduled does nothing.
        m_defaults.remove(planKey);
        m_isRunning = false;
        return;
    }
    if (m_finalDispatched && !m_dispatching && m_pending == 0)
        finishAnnouncingLeftover();
}

void WakeRemountManager::finishAnnouncingLeftover()
{
    QStringList names;
    if (const std::optional<WakeRemountPlan> current = plan()) {
        for (const WakeRemountPlan::Entry &entry : current->entries) {
            // Named already as left mounted by the sleep: once is enough.
            if (!m_announcedLeftover.contains(entry.volumeUUID))
                names << entry.name;
        }
        for (const WakeRemountPlan::ShareEntry &share : current->shares)
            names << share.name;
    }
    m_defaults.remove(planKey);
    m_isRunning = false;
    if (names.isEmpty())
        return;
    Log::drive().notice("Mount Again on Wake gave up on %{public}ld volume(s).", {qlonglong(names.size())});
    m_operations.notifyNotRemounted(names);
}

} // namespace larkspire
