/*
 * Decides when a sweep over the kept shares and volumes may start, and keeps what happens between
 * sweeps: retry records, reconnecting marks and the timer. Requests from the timer, the settings
 * and other callers pass through sweepNow to the main thread and then to startSweep; a request
 * that meets a running sweep is left for runPendingSweep. Outcomes come back through recordResult,
 * which changes the record at once under m_retryStateLock and queues the mark and the
 * notification. reconcileTargets removes state of keys that are no longer targets whenever the
 * saved lists change.
 */
#include "Managers/KeepAliveManager.h"

#include "Managers/BackgroundNotifications.h"
#include "Managers/DriveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/NetworkChangeMonitoring.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/UUIDText.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace larkspire {
namespace {

// A plain pointer that owns nothing: setShared swaps it without deleting, and the destructor
// clears it when it points to the dying object.
KeepAliveManager *g_sharedKeepAliveManager = nullptr;

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

KeepAliveManager::KeepAliveManager() : KeepAliveManager(Options()) {}

KeepAliveManager::KeepAliveManager(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    UserDefaults &settings = defaults();
    // Initial values are taken as stored, without the change handling.
    m_isEnabled = settings.boolValue(enabledKey, true);
    // Must be set before startSweepTimer below, which derives the timer's interval and the due
    // leeway from it.
    m_retryInterval.store(storedRetryInterval(settings));
    m_remountOnNetworkChange = settings.boolValue(remountOnNetworkChangeKey, true);
    m_remountOnWake = settings.boolValue(remountOnWakeKey, true);

    startSweepTimer();

    // Entering or leaving Low Power Mode changes the timer's pace.
    NotificationCenter::defaultCenter().addObserver(powerStateDidChangeNotification, this, [this](const Notification &) {
        // A QTimer belongs to its thread, so the replacement is queued to this object's thread
        // wherever the notification was delivered.
        onMain([this] { startSweepTimer(); });
    });

    QTimer::singleShot(toTimerMilliseconds(m_options.firstSweepDelay), this, [this] { sweepNow(false); });

    // Targets follow the saved shares and the keep-alive list; each
    // subscription also delivers the current value first.
    PersistenceManager &persistence = store();
    // Queued, so reconcileTargets reads the store only after the code that changed it has returned
    // to the event loop. Several changes may queue several calls; each recomputes the targets from
    // the whole store, so repeats do no harm.
    connect(&persistence, &PersistenceManager::networkSharesChanged, this,
            [this] { reconcileTargets(); }, Qt::QueuedConnection);
    connect(&persistence, &PersistenceManager::keepAliveVolumesChanged, this,
            [this] { reconcileTargets(); }, Qt::QueuedConnection);
    onMain([this] { reconcileTargets(); });

    startNetworkReactions();
}

KeepAliveManager::~KeepAliveManager()
{
    // The monitor is not owned and has to outlive this object. Its callback is emptied so that a
    // later network change cannot call into a destroyed service.
    if (NetworkChangeMonitoring *monitor = m_options.networkMonitor) {
        monitor->stop();
        monitor->setOnChange({});
    }
    // A service replaced through setShared must not wipe the pointer to its successor, hence the
    // comparison.
    if (g_sharedKeepAliveManager == this)
        g_sharedKeepAliveManager = nullptr;
}

KeepAliveManager &KeepAliveManager::shared()
{
    if (!g_sharedKeepAliveManager)
        g_sharedKeepAliveManager = new KeepAliveManager(); // lives for the rest of the process
    return *g_sharedKeepAliveManager;
}

// Ownership does not move: the caller gets the previous pointer back, may be null, and can
// reinstall it later. While null is installed, the next shared() call creates a new service.
KeepAliveManager *KeepAliveManager::setShared(KeepAliveManager *service)
{
    KeepAliveManager *previous = g_sharedKeepAliveManager;
    g_sharedKeepAliveManager = service;
    return previous;
}

// MARK: - Settings

double KeepAliveManager::storedRetryInterval(const UserDefaults &settings)
{
    // A stored integer 60 passes and comes back as 60.0; 45, a text or a missing value gives 30.
    const QVariant stored = settings.value(retryIntervalKey);
    if (isNumber(stored) && allowedRetryIntervals().contains(stored.toDouble()))
        return stored.toDouble();
    return 30;
}

// The field is set first because the slots of isEnabledChanged and the calls below read it.
// Turning off does not stop the sweep timer: its ticks then serve checkPasswordStoreIsBack.
void KeepAliveManager::setEnabled(bool enabled)
{
    if (enabled == m_isEnabled)
        return;
    m_isEnabled = enabled;
    defaults().setValue(enabledKey, enabled);
    Q_EMIT isEnabledChanged();
    if (enabled) {
        sweepNow(false);
        return;
    }
    // Without this, a request collected during a running sweep would survive being switched off
    // and could start a sweep after keep-alive is switched on again.
    m_sweepPending = false;
    m_pendingSweepResetsBackoff = false;
    resetRetryState();
    // Login shares are no longer sweep targets; their own retrier takes over.
    retryLoginMounts();
}

// Expects one of allowedRetryIntervals: the value is not checked here, and 45 would be used now
// but read back as 30 at the next construction. Existing retry records are left as they are; the
// new interval counts from the next recorded attempt.
void KeepAliveManager::setRetryInterval(double seconds)
{
    if (seconds == m_retryInterval.load())
        return;
    m_retryInterval.store(seconds);
    defaults().setValue(retryIntervalKey, seconds);
    Q_EMIT retryIntervalChanged();
    // Has to follow the store above, since the new timer takes its interval from m_retryInterval.
    // The running wait is given up and a full new interval begins.
    startSweepTimer();
}

// Stores and announces the choice without starting a sweep or touching the timer. The order of
// field, settings, signal lets a slot read the new value from either place.
void KeepAliveManager::setRemountOnNetworkChange(bool on)
{
    if (on == m_remountOnNetworkChange)
        return;
    m_remountOnNetworkChange = on;
    defaults().setValue(remountOnNetworkChangeKey, on);
    Q_EMIT remountOnNetworkChangeChanged();
}

void KeepAliveManager::setRemountOnWake(bool on)
{
    if (on == m_remountOnWake)
        return;
    m_remountOnWake = on;
    defaults().setValue(remountOnWakeKey, on);
    Q_EMIT remountOnWakeChanged();
}

// MARK: - Targets

QList<NetworkShare> KeepAliveManager::keepAliveShares() const
{
    if (!m_isEnabled)
        return {};
    QList<NetworkShare> targets;
    for (const NetworkShare &share : store().networkShares()) {
        if (share.keepMounted || share.mountAtLogin)
            targets.append(share);
    }
    return targets;
}

// Finds the saved volumes that are on an attached disk and not blocked. A detached volume is left
// out, so reconcileTargets drops its retry record and it starts afresh when it is attached again.
QSet<QString> KeepAliveManager::presentKeepAliveVolumeIDs() const
{
    QSet<QString> savedKeys;
    for (const ManagedVolumeInfo &info : store().keepAliveVolumes())
        savedKeys.insert(info.id());
    // Returns before the disk inventory is asked when its answer could not matter.
    if (savedKeys.isEmpty() || !m_isEnabled)
        return {};
    // Before the inventory's first refresh the list is absent and treated as empty, so no volume
    // counts as present yet.
    const QList<PhysicalDisk> disks = currentPhysicalDisks().value_or(QList<PhysicalDisk>());
    QSet<QString> present;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.allVolumes()) {
            const auto key = volume.compositeId();
            if (key && savedKeys.contains(*key) && !store().isVolumeBlocked(volume))
                present.insert(*key);
        }
    }
    return present;
}

void KeepAliveManager::reconcileTargets()
{
    // Two different sets are needed here. Credential rejections are kept for every saved share,
    // even one that is no target at the moment or while keep-alive is off; retry records and marks
    // are kept for current targets only.
    QSet<QUuid> savedIDs;
    for (const NetworkShare &share : store().networkShares())
        savedIDs.insert(share.id);
    pruneCredentialRejections(savedIDs);
    // The saved lists may just have become empty or gained their first entry, which decides
    // whether the timer ticks.
    updateSweepTimerWaiting();

    QSet<QUuid> targetIDs;
    for (const NetworkShare &share : keepAliveShares())
        targetIDs.insert(share.id);
    reconcileTargets(targetIDs, presentKeepAliveVolumeIDs());
}

// Records and marks are pruned separately because a key can have one without the other:
// recordResult drops or keeps the record at once but changes the mark later on the main thread.
void KeepAliveManager::reconcileTargets(const QSet<QUuid> &validShareIDs, const QSet<QString> &validVolumeIDs)
{
    QSet<QUuid> removedShares;
    QSet<QString> removedVolumes;
    {
        // The lock ends with this block, before any signal is emitted: a slot that calls
        // nextRetryDate takes the same non-recursive mutex and would deadlock otherwise.
        std::lock_guard lock(m_retryStateLock);
        removedShares = m_shareRetries.prune(validShareIDs);
        removedVolumes = m_volumeRetries.prune(validVolumeIDs);
    }
    // subtract changes the set it is called on, so it works on a copy. Applied to the member it
    // would remove marks without the change signal.
    const QSet<QUuid> staleShareMarks = QSet<QUuid>(m_reconnectingShareIDs).subtract(validShareIDs);
    const QSet<QString> staleVolumeMarks = QSet<QString>(m_reconnectingVolumeIDs).subtract(validVolumeIDs);
    if (!staleShareMarks.isEmpty())
        setReconnectingShareIDs(QSet<QUuid>(m_reconnectingShareIDs).subtract(staleShareMarks));
    if (!staleVolumeMarks.isEmpty())
        setReconnectingVolumeIDs(QSet<QString>(m_reconnectingVolumeIDs).subtract(staleVolumeMarks));

    // The union covers keys that lost a record, a mark or both, and names each key once.
    for (const QUuid &id : removedShares.unite(staleShareMarks))
        forgetThrottleKey(shareThrottleKey(id));
    for (const QString &key : removedVolumes.unite(staleVolumeMarks))
        forgetThrottleKey(volumeThrottleKey(key));
}

void KeepAliveManager::markReconnecting(const QUuid &shareID)
{
    if (m_reconnectingShareIDs.contains(shareID))
        return;
    setReconnectingShareIDs(QSet<QUuid>(m_reconnectingShareIDs).unite({shareID}));
}

// MARK: - Retry records

void KeepAliveManager::forgetRetryRecord(const QUuid &shareID)
{
    std::lock_guard lock(m_retryStateLock);
    m_shareRetries.entries.remove(shareID);
}

void KeepAliveManager::forgetRetryRecord(const QString &volumeID)
{
    std::lock_guard lock(m_retryStateLock);
    m_volumeRetries.entries.remove(volumeID);
}

// With an interval of 30, attempts 1 to 4 give 30, 60, 120 and 240 seconds, and attempt 5 stays at
// 240. The clamp also turns attempt 0 into exponent 0, so the shift is never negative.
double KeepAliveManager::backoffDelay(int attempt) const
{
    const double interval = retryInterval();
    // 2^(n-1), capped at eight times the interval (2^3).
    const int exponent = std::clamp(attempt - 1, 0, 3);
    return std::min(interval * double(1 << exponent), 8 * interval);
}

void KeepAliveManager::recordAttempt(const QUuid &shareID)
{
    std::lock_guard lock(m_retryStateLock);
    // The delay function is handed over while m_retryStateLock is held, so backoffDelay must not
    // take that lock. It reads just the atomic interval, which is also why it may run on any
    // thread.
    m_shareRetries.recordAttempt(shareID, [this](int attempt) { return backoffDelay(attempt); });
}

void KeepAliveManager::recordAttempt(const QString &volumeID)
{
    std::lock_guard lock(m_retryStateLock);
    m_volumeRetries.recordAttempt(volumeID, [this](int attempt) { return backoffDelay(attempt); });
}

bool KeepAliveManager::isDueForRetry(const QUuid &shareID) const
{
    // The leeway lets a retry count as due slightly before its date; startSweepTimer keeps it in
    // step with the timer's tolerance.
    const qint64 leeway = m_dueLeewayMs.load();
    std::lock_guard lock(m_retryStateLock);
    return m_shareRetries.isDue(shareID, leeway);
}

bool KeepAliveManager::isDueForRetry(const QString &volumeID) const
{
    const qint64 leeway = m_dueLeewayMs.load();
    std::lock_guard lock(m_retryStateLock);
    return m_volumeRetries.isDue(volumeID, leeway);
}

std::optional<QDateTime> KeepAliveManager::nextRetryDate(const QUuid &shareID) const
{
    std::lock_guard lock(m_retryStateLock);
    return m_shareRetries.nextFireDate(shareID);
}

std::optional<QDateTime> KeepAliveManager::nextRetryDate(const QString &volumeID) const
{
    std::lock_guard lock(m_retryStateLock);
    return m_volumeRetries.nextFireDate(volumeID);
}

int KeepAliveManager::retryAttempt(const QUuid &shareID) const
{
    std::lock_guard lock(m_retryStateLock);
    // value() returns a default entry for an unknown key and does not insert one, so asking leaves
    // the book unchanged.
    return m_shareRetries.entries.value(shareID).attempt;
}

int KeepAliveManager::retryAttempt(const QString &volumeID) const
{
    std::lock_guard lock(m_retryStateLock);
    return m_volumeRetries.entries.value(volumeID).attempt;
}

// Ends one attempt. A success, a suppression or a credential rejection clears the target's record;
// any other failure keeps it, so the back-off continues from the attempt already counted by
// recordAttempt.
void KeepAliveManager::recordResult(const QUuid &shareID, const QString &name, bool success)
{
    // A target the user unmounted, or whose password was rejected, while its
    // attempt ran is no longer retried: its failure is not counted either.
    bool cleared = success || isSuppressed(shareID);
    // Asked separately from the suppression so that the two locks are taken one after the other,
    // never together.
    if (!cleared)
        cleared = isCredentialRejected(shareID);
    if (cleared)
        forgetRetryRecord(shareID);
    // Everything is captured by value because the work runs after this call has returned. It reads
    // the marks when it runs, so results queued close together build on each other instead of
    // overwriting.
    onMain([this, shareID, name, success, cleared] {
        QSet<QUuid> ids = m_reconnectingShareIDs;
        if (cleared)
            ids.remove(shareID);
        else
            ids.insert(shareID); // the back-off goes on; the row shows it reconnecting
        setReconnectingShareIDs(ids);
        // A success is reported, and so is a failure that still counts. A failure that was
        // cleared, for instance because the user unmounted the share meanwhile, is not reported
        // and only has its throttle key forgotten.
        if (!cleared || success) {
            if (BackgroundNotifications *receiver = notifications())
                receiver->keepAliveResult(shareThrottleKey(shareID), name, success);
        } else {
            forgetThrottleKey(shareThrottleKey(shareID));
        }
    });
}

// Works as for shares, except that volumes have no credential rejection to check.
void KeepAliveManager::recordResult(const QString &volumeID, const QString &name, bool success)
{
    const bool cleared = success || isSuppressed(volumeID);
    if (cleared)
        forgetRetryRecord(volumeID);
    onMain([this, volumeID, name, success, cleared] {
        QSet<QString> ids = m_reconnectingVolumeIDs;
        if (cleared)
            ids.remove(volumeID);
        else
            ids.insert(volumeID);
        setReconnectingVolumeIDs(ids);
        if (!cleared || success) {
            if (BackgroundNotifications *receiver = notifications())
                receiver->keepAliveResult(volumeThrottleKey(volumeID), name, success);
        } else {
            forgetThrottleKey(volumeThrottleKey(volumeID));
        }
    });
}

// Records go at once, so isDueForRetry no longer sees old delays; marks and notification throttles
// follow on the main thread.
void KeepAliveManager::resetRetryState()
{
    {
        std::lock_guard lock(m_retryStateLock);
        m_shareRetries.entries.clear();
        m_volumeRetries.entries.clear();
    }
    onMain([this] {
        setReconnectingShareIDs({});
        setReconnectingVolumeIDs({});
        if (BackgroundNotifications *receiver = notifications())
            receiver->resetKeepAliveThrottle();
    });
}

// MARK: - Sweeps

double KeepAliveManager::sweepTimerInterval() const
{
    bool lowPower = false;
    // An injected function wins over the platform. With neither, the pace is normal: an interval
    // of 30 gives 30, and 60 in Low Power Mode.
    if (m_options.isLowPowerMode)
        lowPower = m_options.isLowPowerMode();
    else if (Platform::isInstalled() && Platform::current().powerState)
        lowPower = Platform::current().powerState->isLowPowerModeEnabled();
    return lowPower ? 2 * retryInterval() : retryInterval();
}

std::optional<double> KeepAliveManager::sweepTimerIntervalInUse() const
{
    if (!m_sweepTimer)
        return std::nullopt;
    // Reverses toTimerMilliseconds, so the result is in seconds whatever length a second was given
    // in the options.
    return double(m_sweepTimer->interval()) / m_options.millisecondsPerSecond;
}

bool KeepAliveManager::isSweepTimerTicking() const { return m_sweepTimer && m_sweepTimer->isActive(); }

// Does not look at m_isEnabled on purpose of the timer: it has to tick while keep-alive is off
// too, so that login shares get their password store check.
bool KeepAliveManager::hasSavedTargets() const
{
    if (!store().keepAliveVolumes().isEmpty())
        return true;
    const QList<NetworkShare> shares = store().networkShares();
    return std::any_of(shares.begin(), shares.end(),
                       [](const NetworkShare &share) { return share.keepMounted || share.mountAtLogin; });
}

void KeepAliveManager::startSweepTimer()
{
    if (m_sweepTimer) {
        m_sweepTimer->stop();
        // Deleted later rather than here, so that a timer whose signal is still being delivered is
        // not destroyed under it. It was stopped first and cannot tick again.
        m_sweepTimer->deleteLater();
    }
    // A child timer: its ticks end with the service. The coarse timer type lets
    // the system fire up to 5 % late, within the tenth the ticks may slip.
    m_sweepTimer = new QTimer(this);
    m_sweepTimer->setTimerType(Qt::CoarseTimer);
    m_sweepTimer->setInterval(toTimerMilliseconds(sweepTimerInterval()));
    // A retry recorded just after a tick is due at the tick one back-off later,
    // not at the one after it.
    m_dueLeewayMs.store(qint64(std::llround(sweepTimerTolerance() * 1000)));
    connect(m_sweepTimer, &QTimer::timeout, this, [this] {
        // Login shares wait for a password store also while keep-alive is off.
        if (!m_isEnabled)
            checkPasswordStoreIsBack();
        // Called in both states, since sweepNow itself drops the request while keep-alive is off.
        sweepNow(false);
    });
    // The new timer has not been started yet; this call starts it if anything is saved.
    updateSweepTimerWaiting();
}

void KeepAliveManager::updateSweepTimerWaiting()
{
    if (!m_sweepTimer)
        return;
    // A tick with nothing saved to keep alive finds nothing to do: the timer
    // waits instead of waking the process, and picks up its pace again once
    // something is saved.
    const bool wanted = hasSavedTargets();
    // start() on a ticking timer would begin its interval again, so frequent changes to the saved
    // lists could keep putting off the tick. Hence the check for an idle timer.
    if (wanted && !m_sweepTimer->isActive())
        m_sweepTimer->start();
    else if (!wanted && m_sweepTimer->isActive())
        m_sweepTimer->stop();
}

// All checks run in the queued work, so they use the state at that moment and not at the time of
// the call.
void KeepAliveManager::sweepNow(bool resetBackoff)
{
    onMain([this, resetBackoff] {
        if (!m_isEnabled)
            return;
        if (resetBackoff) {
            // The delays are cleared even if a sweep is running, so targets it has not reached yet
            // can already be due. The lock is released before startSweep, whose work needs the
            // retry records itself.
            std::lock_guard lock(m_retryStateLock);
            m_shareRetries.clearDelays();
            m_volumeRetries.clearDelays();
        }
        if (m_isSweeping) {
            m_sweepPending = true;
            // A reset once asked for sticks: a request with it followed by one without still gives
            // a pending sweep that resets the back-off.
            m_pendingSweepResetsBackoff = m_pendingSweepResetsBackoff || resetBackoff;
            return;
        }
        startSweep();
    });
}

void KeepAliveManager::runPendingSweep()
{
    if (!m_sweepPending)
        return;
    // The flags are copied and cleared before the sweep starts, so that a request arriving during
    // it is recorded anew and not lost.
    const bool resetBackoff = m_pendingSweepResetsBackoff;
    m_sweepPending = false;
    m_pendingSweepResetsBackoff = false;
    if (!m_isEnabled)
        return;
    // Cleared a second time because the sweep that has just run may have recorded attempts, and
    // thus new delays, after sweepNow cleared them.
    if (resetBackoff) {
        std::lock_guard lock(m_retryStateLock);
        m_shareRetries.clearDelays();
        m_volumeRetries.clearDelays();
    }
    startSweep();
}

// Both sweepNow and runPendingSweep end here, so the hold for sleep applies to each. A request met
// by the hold is dropped, not remembered.
void KeepAliveManager::startSweep()
{
    // The wake sweep comes after the hold.
    if (m_heldForSleep)
        return;
    if (m_options.sweepAction)
        m_options.sweepAction();
    else
        sweep();
}

// MARK: - Helpers

QString KeepAliveManager::shareThrottleKey(const QUuid &shareID)
{
    // The prefixes keep shares and volumes apart in the one set of throttle keys. The same form
    // must be used for reporting and forgetting, or a forgotten key would not match.
    return QStringLiteral("share.") + UUIDText::upper(shareID);
}

QString KeepAliveManager::volumeThrottleKey(const QString &volumeID)
{
    return QStringLiteral("volume.") + volumeID;
}

void KeepAliveManager::onMain(std::function<void()> work)
{
    // Queued on this object: it never runs inside the caller's stack and is
    // dropped when the service is gone.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

BackgroundNotifications *KeepAliveManager::notifications() const
{
    // The result may be null when no receiver is installed, so callers test it.
    return m_options.notifications ? m_options.notifications : BackgroundNotifications::shared();
}

MainScheduler &KeepAliveManager::scheduler() const
{
    return m_options.scheduler ? *m_options.scheduler : MainScheduler::system();
}

NetworkMountManager &KeepAliveManager::shareManager() const
{
    return m_options.shares ? *m_options.shares : NetworkMountManager::shared();
}

DriveManager &KeepAliveManager::drives() const
{
    return m_options.drives ? *m_options.drives : DriveManager::shared();
}

std::optional<QList<PhysicalDisk>> KeepAliveManager::currentPhysicalDisks() const
{
    return m_options.physicalDisks ? m_options.physicalDisks() : drives().physicalDisks();
}

PersistenceManager &KeepAliveManager::store() const
{
    return m_options.store ? *m_options.store : PersistenceManager::shared();
}

UserDefaults &KeepAliveManager::defaults() const
{
    return m_options.defaults ? *m_options.defaults : UserDefaults::standard();
}

void KeepAliveManager::forgetThrottleKey(const QString &key)
{
    if (BackgroundNotifications *receiver = notifications())
        receiver->forgetKeepAliveThrottleKey(key);
}

// Changes to the marks go through here as whole sets, so an equal set emits nothing and a real
// change emits one signal.
void KeepAliveManager::setReconnectingShareIDs(const QSet<QUuid> &ids)
{
    if (ids == m_reconnectingShareIDs)
        return;
    m_reconnectingShareIDs = ids;
    Q_EMIT reconnectingShareIDsChanged();
}

void KeepAliveManager::setReconnectingVolumeIDs(const QSet<QString> &ids)
{
    if (ids == m_reconnectingVolumeIDs)
        return;
    m_reconnectingVolumeIDs = ids;
    Q_EMIT reconnectingVolumeIDsChanged();
}

void KeepAliveManager::setPasswordRejectedShareIDs(const QSet<QUuid> &ids)
{
    // The two narrower sets are trimmed before the comparison, so neither can name a share outside
    // the rejected ones. The signal follows the wider set alone.
    m_passwordMissingShareIDs.intersect(ids);
    m_passwordStoreMissingShareIDs.intersect(ids);
    if (ids == m_passwordRejectedShareIDs)
        return;
    m_passwordRejectedShareIDs = ids;
    Q_EMIT passwordRejectedShareIDsChanged();
}

int KeepAliveManager::toTimerMilliseconds(double seconds) const
{
    // Rounds to the nearest millisecond: 2.5 seconds at 1000 per second give 2500, and at 10 per
    // second 25.
    return int(std::llround(seconds * m_options.millisecondsPerSecond));
}

} // namespace larkspire
