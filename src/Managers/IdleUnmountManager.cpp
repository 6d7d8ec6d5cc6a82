/*
 * Unmounts chosen external volumes whose disk has shown no operations for the chosen time. start()
 * follows the settings store, and reschedule() turns its list of choices into one timer period.
 * Each check picks candidates on the main thread, reads their disk counters on the serial queue,
 * then returns to the main thread, where evaluate() asks the tracker which volumes are due and
 * passes them to unmount(). Queued work carries copies and a QPointer, so the tracker is used on
 * the main thread alone. A generation number lets evaluate() drop counters from tracking that has
 * since been discarded.
 */
#include "Managers/IdleUnmountManager.h"

#include "Managers/PersistenceManager.h"
#include "Platform/IORegistry.h"
#include "Platform/Platform.h"
#include "Utilities/Dispatch.h"
#include "Utilities/MainQueue.h"
#include "Utilities/SerialQueue.h"
#include "Utilities/SymbolicText.h"
#include "Utilities/TimerTolerance.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariantMap>
#include <algorithm>
#include <atomic>

namespace larkspire {
namespace {

// Does not own the manager. The destructor clears it if it still points to the manager being
// destroyed.
std::atomic<IdleUnmountManager *> g_sharedIdleUnmountManager{nullptr};

std::optional<quint64> counter(const QVariantMap &statistics, const QString &key)
{
    const auto found = statistics.constFind(key);
    if (found == statistics.constEnd())
        return std::nullopt;
    // The type is checked before converting, because toULongLong() returns 0 for a value it cannot
    // convert, and that would pass for a real reading.
    switch (found->typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
        // The registry's counters are unsigned 64-bit; a negative reading is
        // the same bits seen as signed.
        return found->toULongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double value = found->toDouble();
        // NaN fails every comparison, so the negated test rejects it together with negative values
        // before the cast to an unsigned type.
        if (!(value >= 0))
            return std::nullopt;
        return quint64(value);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

IdleUnmountManager::IdleUnmountManager(PersistenceManager &store, Operations operations, QObject *parent)
    : QObject(parent), m_store(store), m_operations(std::move(operations)),
      m_activityQueue(std::make_unique<SerialQueue>(queueLabel))
{
    // Each missing operation takes the live one; a test injects only what it drives.
    const Operations live = liveOperations();
    // Works for the scheduler pointer and the std::function members alike, since both can be
    // tested as bool. The registry and showFeedback are not filled here: check() looks the
    // registry up each time, and unmount() tests showFeedback before calling it.
    auto pick = [](auto given, auto fallback) { return given ? given : fallback; };
    m_operations.scheduler = pick(m_operations.scheduler, live.scheduler);
    m_operations.now = pick(m_operations.now, live.now);
    m_operations.inventory = pick(m_operations.inventory, live.inventory);
    m_operations.unmountIdleVolume = pick(m_operations.unmountIdleVolume, live.unmountIdleVolume);
    m_operations.notifyUnmounted = pick(m_operations.notifyUnmounted, live.notifyUnmounted);
}

IdleUnmountManager::~IdleUnmountManager()
{
    if (m_timer)
        m_timer->invalidate();
    if (m_subscription)
        disconnect(*m_subscription);
    // The exchange clears the shared pointer only if it still names this manager, so one installed
    // later stays in place. A local copy is needed because a failed exchange overwrites it.
    IdleUnmountManager *self = this;
    g_sharedIdleUnmountManager.compare_exchange_strong(self, nullptr);
    // Work still queued holds no pointer to the manager; waiting lets it end
    // before the queue goes.
    m_activityQueue.reset();
}

// A manager created here is not started: it has no timer until start() is called.
IdleUnmountManager &IdleUnmountManager::shared()
{
    IdleUnmountManager *manager = g_sharedIdleUnmountManager.load();
    if (!manager) {
        manager = new IdleUnmountManager(PersistenceManager::shared(), Operations()); // lives for the process
        g_sharedIdleUnmountManager.store(manager);
    }
    return *manager;
}

// Deletes neither manager; ownership stays with the callers.
IdleUnmountManager *IdleUnmountManager::setShared(IdleUnmountManager *manager) { return g_sharedIdleUnmountManager.exchange(manager); }

MainScheduler &IdleUnmountManager::scheduler() const
{
    return m_operations.scheduler ? *m_operations.scheduler : MainScheduler::system();
}

QDateTime IdleUnmountManager::now() const { return m_operations.now(); }

bool IdleUnmountManager::hasTimer() const { return m_timer != nullptr; }

double IdleUnmountManager::period(int minutes)
{
    // One minute gives 30 seconds, five give 150, and twenty give 600, which is cut to 300.
    return std::min(std::max(minutes * 60.0 * 0.5, minimumPeriod), maximumPeriod);
}

void IdleUnmountManager::start()
{
    // The stored connection doubles as the mark that the service has started.
    if (m_subscription)
        return;
    m_subscription = connect(&m_store, &PersistenceManager::idleUnmountVolumesChanged, this,
                             [this] { reschedule(m_store.idleUnmountVolumes()); });
    // The signal reports later changes only, so the current list is applied by hand.
    reschedule(m_store.idleUnmountVolumes());
}

void IdleUnmountManager::reschedule(const QList<IdleUnmountVolume> &volumes)
{
    // Stays empty when no choice has positive minutes. Choices of 20 and 4 minutes have periods of
    // 300 and 120 seconds, so the timer uses 120.
    std::optional<double> interval;
    for (const IdleUnmountVolume &volume : volumes) {
        if (volume.minutes > 0)
            interval = std::min(interval.value_or(maximumPeriod), period(volume.minutes));
    }
    // Raising the generation along with the reset matters: a counter read may still be queued, and
    // its result must not refill the new tracker.
    if (!interval) {
        if (m_timer)
            m_timer->invalidate();
        m_timer.reset();
        m_timerInterval = 0;
        m_tracker = IdleUnmountTracker();
        ++m_generation;
        return;
    }
    // The same period keeps the timer and the tracker's history.
    if (m_timer && m_timerInterval == *interval)
        return;
    // A changed period replaces the timer but leaves the tracker and the generation alone, so a
    // read already under way still counts.
    if (m_timer)
        m_timer->invalidate();
    // Must be set before the two calls below, as both read it. The immediate check gives the
    // tracker a first reading without waiting a whole period.
    m_timerInterval = *interval;
    arm();
    check();
}

void IdleUnmountManager::arm()
{
    // A repeating timer: each firing arms the next one before it checks, so
    // the period does not drift by the time a check takes.
    QPointer<IdleUnmountManager> self(this);
    m_timer = scheduler().schedule(int(m_timerInterval * 1000), [self] {
        if (!self)
            return;
        self->arm();
        self->check();
    });
}

QList<IdleUnmountTracker::Candidate> IdleUnmountManager::candidates(const QList<PhysicalDisk> &disks,
                                                                    const QSet<QString> &unverifiedDiskIDs,
                                                                    const QList<IdleUnmountVolume> &settings,
                                                                    const QSet<QString> &keepAliveIDs,
                                                                    const QSet<QString> &busyVolumeIDs)
{
    QHash<QString, int> minutesByKey;
    // Entries without positive minutes are skipped before the duplicate test, so 0 followed by 10
    // for the same key yields 10.
    for (const IdleUnmountVolume &entry : settings) {
        if (entry.minutes > 0 && !minutesByKey.contains(entry.id()))
            minutesByKey.insert(entry.id(), entry.minutes);
    }
    QList<IdleUnmountTracker::Candidate> result;
    if (disks.isEmpty())
        return result;
    for (const PhysicalDisk &disk : disks) {
        // Internal disks and disk images never qualify.
        if (disk.type != PhysicalDiskType::physical || unverifiedDiskIDs.contains(disk.id))
            continue;
        for (const Volume &volume : disk.allVolumes()) {
            if (!volume.isMounted || volume.category != DriveCategory::user || volume.isProtected
                || volume.isTimeMachine)
                continue;
            // The trailing slash limits the prefix to paths inside that folder:
            // "/System/Volumes/Data" is excluded, "/SystemBackup" is not.
            if (!volume.mountPoint || *volume.mountPoint == QLatin1String("/")
                || volume.mountPoint->startsWith(QLatin1String("/System/")))
                continue;
            // A stable, unique UUID; the key of the saved lists.
            const std::optional<QString> key = volume.compositeId();
            if (!key)
                continue;
            // Choices and keepAliveIDs use this key, whereas busyVolumeIDs and the resulting
            // candidate use volume.id. The two kinds of identifier must not be mixed.
            const auto minutes = minutesByKey.constFind(*key);
            if (minutes == minutesByKey.constEnd())
                continue;
            // A volume keep-alive remounts is never unmounted for idleness.
            if (keepAliveIDs.contains(*key) || busyVolumeIDs.contains(volume.id))
                continue;
            // The limit is in seconds: 10 minutes become 600, and evaluate() divides by 60 to
            // recover the minutes for the message.
            result.append({volume.id, disk.id, *minutes * 60.0});
        }
    }
    return result;
}

std::optional<IdleUnmountTracker::Activity> IdleUnmountManager::activity(const std::optional<QVariant> &statistics)
{
    if (!statistics || statistics->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = statistics->toMap();
    const auto reads = counter(map, IORegistry::OperationsReadKey);
    const auto writes = counter(map, IORegistry::OperationsWriteKey);
    // Both counters are required. A missing one makes the whole reading absent rather than
    // counting as zero.
    if (!reads || !writes)
        return std::nullopt;
    return IdleUnmountTracker::Activity{*reads, *writes};
}

QString IdleUnmountManager::unmountedMessage(const QString &name, int minutes)
{
    // The name is inserted after the count has been handled, so a volume name containing "%n" is
    // left as it is.
    return SymbolicText::localizedCount("IdleUnmountManager", QT_TRANSLATE_N_NOOP("IdleUnmountManager", "idle.unmounted"),
                                        "Unmounted “%1” after %n\u00a0minute without disk activity.",
                                        "Unmounted “%1” after %n\u00a0minutes without disk activity.", minutes)
        .arg(name);
}

void IdleUnmountManager::check()
{
    const Inventory inventory = m_operations.inventory();
    // A stale list counts as no disks, which leads to the empty branch below, so no volume is
    // unmounted on the strength of old data.
    const QList<PhysicalDisk> disks = inventory.isStale ? QList<PhysicalDisk>() : inventory.disks;
    QSet<QString> keepAliveIDs;
    for (const ManagedVolumeInfo &info : m_store.keepAliveVolumes())
        keepAliveIDs.insert(info.id());
    const QList<IdleUnmountTracker::Candidate> found = candidates(
        disks, inventory.unverifiedDiskIDs, m_store.idleUnmountVolumes(), keepAliveIDs, inventory.busyVolumeIDs);
    // The gap limit handed to the tracker is 90 seconds for a 30-second period and 630 for a
    // 300-second one. It is carried through the queue, so a period changed meanwhile does not
    // alter it for this check.
    const double maxGap = 2 * m_timerInterval + 30;
    if (found.isEmpty()) {
        // Drops every state and records the check's time.
        m_tracker.evaluate({}, {}, now(), maxGap);
        ++m_evaluatedChecks;
        return;
    }

    QStringList diskIDs;
    // Volumes can share a disk, and the counters belong to the disk, so each disk is read once.
    for (const IdleUnmountTracker::Candidate &candidate : found) {
        if (!diskIDs.contains(candidate.diskID))
            diskIDs.append(candidate.diskID);
    }
    IORegistry *registry = m_operations.registry;
    // Looked up on the main thread before queueing. The worker uses the raw pointer, so the
    // registry must outlive the queued reads.
    if (!registry && Platform::isInstalled())
        registry = Platform::current().ioRegistry;
    QPointer<IdleUnmountManager> self(this);
    const quint64 generation = m_generation;
    m_activityQueue->async([self, registry, diskIDs, found, maxGap, generation] {
        QHash<QString, IdleUnmountTracker::Activity> activity;
        for (const QString &diskID : diskIDs) {
            // Without a registry the map stays empty, but the evaluation still follows and the
            // check is counted.
            if (!registry)
                break;
            // A disk whose counters cannot be read is left out of the map instead of being entered
            // with zeros.
            if (const auto counters = IdleUnmountManager::activity(
                    registry->searchProperty(diskID, IORegistry::StatisticsKey)))
                activity.insert(diskID, *counters);
        }
        // The QPointer is tested after the return to the main thread, so a manager destroyed
        // during the read is simply skipped.
        MainQueue::perform([self, found, activity, maxGap, generation] {
            if (self)
                self->evaluate(found, activity, maxGap, generation);
        });
    });
}

void IdleUnmountManager::evaluate(const QList<IdleUnmountTracker::Candidate> &candidates,
                                  const QHash<QString, IdleUnmountTracker::Activity> &activity, double maxGap,
                                  quint64 generation)
{
    // Counters read before every choice was turned off belong to tracking
    // that no longer exists.
    if (generation != m_generation)
        return;
    const QStringList due =
        m_tracker.evaluate(candidates, activity, now(), maxGap, TimerTolerance::of(m_timerInterval));
    ++m_evaluatedChecks;
    // Goes through the candidates rather than the due list because the limit is stored with the
    // candidate.
    for (const IdleUnmountTracker::Candidate &candidate : candidates) {
        if (due.contains(candidate.volumeID))
            unmount(candidate.volumeID, int(candidate.limit / 60));
    }
}

void IdleUnmountManager::unmount(const QString &volumeID, int idleMinutes)
{
    // The volume is looked up again because the inventory may have changed while the counters were
    // read. The copy remains usable after the temporary inventory is gone.
    std::optional<Volume> target;
    for (const PhysicalDisk &disk : m_operations.inventory().disks) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.id == volumeID && volume.isMounted) {
                target = volume;
                break;
            }
        }
        if (target)
            break;
    }
    // A volume that has vanished or been unmounted in the meantime needs no action and gives no
    // message.
    if (!target)
        return;
    QPointer<IdleUnmountManager> self(this);
    // The name is copied into the completion, since the volume may no longer be listed when it
    // runs.
    m_operations.unmountIdleVolume(*target, [self, name = target->name, volumeID, idleMinutes](bool unmounted) {
        // A failure was logged by the inventory; the volume is due again
        // after another full idle time.
        if (!unmounted || !self)
            return;
        const QString message = unmountedMessage(name, idleMinutes);
        // True means the notice was posted, so the feedback panel is used only as the fallback and
        // the user is not told twice.
        if (self->m_operations.notifyUnmounted(message, volumeID))
            return;
        if (self->m_operations.showFeedback)
            self->m_operations.showFeedback(message, feedbackSymbol);
    });
}

} // namespace larkspire
