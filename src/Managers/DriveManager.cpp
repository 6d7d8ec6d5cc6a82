/*
 * Rebuilds the list of physical disks from diskutil output and publishes it, with the busy marks
 * and alerts around it, through change signals. A refresh begins on the main thread, where
 * overlapping requests are folded and the stored volume settings are copied into filters. A worker
 * then runs the commands, waits for the whole-disk answers and parses, and hands one outcome back
 * to the main thread, which ends in either the success or the failure step. The in-progress flag,
 * retry counters and completion lists are changed on the main thread alone and carry no lock; the
 * first-seen times have one because other threads read them. Both end steps lower the in-progress
 * flag before they start another refresh, since a request made while it is up is merely queued.
 */
#include "Managers/DriveManager.h"

#include "Managers/EncryptedVolumeUnlocker.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/DiskEventFilter.h"
#include "Utilities/FileSystemUsage.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MountTable.h"
#include "Utilities/NotificationManaging.h"
#include "Utilities/PlistDecoding.h"
#include "Utilities/PropertyList.h"
#include "Utilities/Shell.h"
#include "Utilities/SleepMountHold.h"
#include "Utilities/TimeMachineDetector.h"

#include <QCoreApplication>
#include <QPointer>
#include <atomic>
#include <condition_variable>

namespace larkspire {
namespace {

// Does not own the manager. setShared swaps the pointer without deleting anything, and a dying
// manager clears it if it is still the one installed.
std::atomic<DriveManager *> g_sharedDriveManager{nullptr};

constexpr double kUsageReadTimeout = DiskListParser::usageReadLimit;

// The installed platform may supply another path; without one the standard macOS location is used.
QString diskutilPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->diskutil();
    return QStringLiteral("/usr/sbin/diskutil");
}

// First-seen times, the last usage read and the initial value of that time all come from this one
// clock, so they stay comparable when the platform supplies its own.
QDateTime currentTime()
{
    if (Platform::isInstalled() && Platform::current().now)
        return Platform::current().now();
    return QDateTime::currentDateTimeUtc();
}

QString finalRefreshErrorText()
{
    //: Final refresh error message
    return QCoreApplication::translate(
        "DriveManager",
        "Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or "
        "permissions may be incorrect.");
}

// Read by parse on every refresh, so a changed setting shows in the next rebuilt list. Without
// installed defaults internal disks stay hidden.
bool showInternalDisks()
{
    if (Platform::isInstalled() && Platform::current().defaults)
        return Platform::current().defaults->boolValue(QStringLiteral("showInternalDisks"), false);
    return false;
}

// Shared body of the published-state setters. The field is assigned before the signal goes out, so
// a slot that reads the getter sees the new value. An equal value emits nothing: calling
// setIsRefreshing(false) twice notifies once at most.
template <typename T>
void setAndNotify(DriveManager *manager, T &field, const T &value, void (DriveManager::*changed)())
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(manager->*changed)();
}

} // namespace

// An empty Environment makes the other constructor fill in the defaults, so they are written in
// one place.
DriveManager::DriveManager(PersistenceManager *store, QObject *parent) : DriveManager(store, Environment{}, parent) {}

// The defaults are filled in first because the refresh started at the end already uses them.
// m_lastUsageRead starts at the creation time, so it holds a valid date before the first refresh
// has succeeded.
DriveManager::DriveManager(PersistenceManager *store, Environment environment, QObject *parent)
    : QObject(parent), m_store(store ? store : &PersistenceManager::shared()), m_environment(std::move(environment)),
      m_lastUsageRead(currentTime())
{
    if (!m_environment.runInBackground)
        m_environment.runInBackground = [](QoS qos, std::function<void()> fn) { Dispatch::global(std::move(fn), qos); };
    if (!m_environment.readUsage)
        m_environment.readUsage = [](const QString &path) { return FileSystemUsage::read(path, kUsageReadTimeout); };
    if (!m_environment.classifyDisksWithoutInfo)
        m_environment.classifyDisksWithoutInfo = [](const QSet<QString> &ids) {
            return DiskListParser::classifyWithSystem(ids);
        };

    m_volumeVerifier = std::make_shared<VolumeVerifier>();
    m_sleepHold = new SleepMountHold(nullptr, nullptr, this);

    // The fetch function calls the static diskInfo and captures no manager. A worker that holds
    // the cache can therefore go on using it after the manager is destroyed.
    m_wholeDiskInfoCache = std::make_shared<WholeDiskInfoCache>(
        infoCacheTTL, QoS::UserInitiated, WholeDiskInfoCache::Clock{}, [](const QString &identifier) {
            auto answer = diskInfo(identifier, infoTimeout);
            // An answer that does not name its device is no answer.
            if (answer && !answer->contains(QStringLiteral("DeviceIdentifier")))
                answer.reset();
            return answer;
        });

    // When the mount table cannot be read, the set of known network mount points simply starts
    // empty.
    if (const auto entries = MountTable::entries())
        m_knownNetworkMountPoints = DiskEventFilter::networkMountPoints(*entries);

    setupDiskChangeObservers();
    // Turning notifications or the low-space warning on or off moves the poll.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this] { scheduleLowSpacePoll(); });

    // A failed startup-block update the user caused is shown like any failed action.
    connect(m_store, &PersistenceManager::startupBlockFailed, this, [this](const QString &title, const QString &message) {
        setUserActionError(AppAlert::basic(title, message, AppAlert::Style::warning));
    });

    // Comes after the cache and the observers are set up, since the refresh needs the cache. A
    // virtual call in a constructor resolves to this class, so an override of refreshDrives in a
    // subclass is not reached from here.
    if (m_environment.refreshOnCreation)
        refreshDrives(QoS::UserInitiated);
    unlocker().loadSavedPasswordAccounts();
}

// Stops what could still call back: queued workers, both timers and the shared pointer.
DriveManager::~DriveManager()
{
    // A worker that has not begun sees the token expired and skips its diskutil runs. One already
    // running finishes, and its hop to the main thread then finds the QPointer null.
    m_alive.reset();
    if (m_refreshDebounceTimer)
        m_refreshDebounceTimer->invalidate();
    if (m_lowSpacePollTimer)
        m_lowSpacePollTimer->invalidate();
    // compare_exchange_strong writes the current value into its first argument when the two
    // differ, so it needs a variable of its own. If another manager has been installed meanwhile,
    // that one stays.
    DriveManager *self = this;
    g_sharedDriveManager.compare_exchange_strong(self, nullptr);
}

// Creating the manager on demand has side effects: it registers the disk observers and starts the
// first refresh.
DriveManager &DriveManager::shared()
{
    DriveManager *manager = g_sharedDriveManager.load();
    if (!manager) {
        manager = new DriveManager; // lives for the rest of the process
        g_sharedDriveManager.store(manager);
    }
    return *manager;
}

// The previous pointer goes back to the caller, who can restore it later; neither manager is
// deleted here.
DriveManager *DriveManager::setShared(DriveManager *manager) { return g_sharedDriveManager.exchange(manager); }

MainScheduler &DriveManager::scheduler() const
{
    return m_environment.scheduler ? *m_environment.scheduler : MainScheduler::system();
}

// Published state -----------------------------------------------------------

void DriveManager::setPhysicalDisks(const std::optional<QList<PhysicalDisk>> &disks)
{
    setAndNotify(this, m_physicalDisks, disks, &DriveManager::physicalDisksChanged);
}

// Order and content of the list are unchanged; only the storage behind equal disks is swapped.
// With A and B published and a new list of A (equal) and B (one volume renamed), A becomes the
// published value and B stays the new one.
QList<PhysicalDisk> DriveManager::keepingUnchangedDisks(QList<PhysicalDisk> disks) const
{
    // A disk equal to its last published self is that value again, so that
    // its lists and texts stay shared with what every observer holds: their
    // comparisons of an unchanged disk then end at once.
    if (!m_physicalDisks)
        return disks;
    // Holds pointers into m_physicalDisks, which stay valid because nothing here changes that
    // list.
    QHash<QString, const PhysicalDisk *> published;
    published.reserve(m_physicalDisks->size());
    for (const PhysicalDisk &disk : *m_physicalDisks)
        published.insert(disk.id, &disk);
    for (PhysicalDisk &disk : disks) {
        if (const PhysicalDisk *same = published.value(disk.id); same && *same == disk)
            disk = *same;
    }
    return disks;
}

void DriveManager::setIsRefreshing(bool refreshing)
{
    setAndNotify(this, m_isRefreshing, refreshing, &DriveManager::isRefreshingChanged);
}

// Clearing the alert also emits the signal, but then no value is present and the callback is not
// run. The connection ends with `context`.
QMetaObject::Connection DriveManager::observeUserActionError(QObject *context,
                                                             std::function<void(const AppAlert &)> onAlert)
{
    return connect(this, &DriveManager::userActionErrorChanged, context, [this, onAlert = std::move(onAlert)] {
        // The value as published: a later assignment must not replace it.
        if (const std::optional<AppAlert> published = m_userActionError)
            onAlert(*published);
    });
}

void DriveManager::setUserActionError(const std::optional<AppAlert> &alert)
{
    // Every alert is published, also one equal to the last.
    m_userActionError = alert;
    Q_EMIT userActionErrorChanged();
}

void DriveManager::setRefreshError(const std::optional<QString> &error)
{
    setAndNotify(this, m_refreshError, error, &DriveManager::refreshErrorChanged);
}

void DriveManager::setIsShowingStaleDisks(bool stale)
{
    setAndNotify(this, m_isShowingStaleDisks, stale, &DriveManager::isShowingStaleDisksChanged);
}

void DriveManager::setIsUnmountingAll(bool running)
{
    setAndNotify(this, m_isUnmountingAll, running, &DriveManager::isUnmountingAllChanged);
}

void DriveManager::setIsMountingAll(bool running)
{
    setAndNotify(this, m_isMountingAll, running, &DriveManager::isMountingAllChanged);
}

void DriveManager::setUnverifiedDiskIDs(const QSet<QString> &ids)
{
    setAndNotify(this, m_unverifiedDiskIDs, ids, &DriveManager::unverifiedDiskIDsChanged);
}

void DriveManager::setVolumeIDsWithSavedPassword(const QSet<QString> &ids)
{
    setAndNotify(this, m_volumeIDsWithSavedPassword, ids, &DriveManager::volumeIDsWithSavedPasswordChanged);
}

// Busy marks ---------------------------------------------------------------

bool DriveManager::isBusy(const QString &volumeID) const { return m_busyVolumeIDs.contains(volumeID); }
bool DriveManager::isVerifying(const QString &volumeID) const { return m_verifyingVolumeIDs.contains(volumeID); }
bool DriveManager::isEjecting(const QString &diskID) const { return m_busyEjectingDiskIDs.contains(diskID); }

namespace {

// The marks form a set, not a count: after two calls with true, a single false clears the mark.
// Whoever sets one must therefore know that no other operation holds it. The signal is sent only
// when membership changes.
void changeMark(DriveManager *manager, QSet<QString> &set, const QString &id, bool on,
                void (DriveManager::*changed)())
{
    const bool present = set.contains(id);
    if (on == present)
        return;
    if (on)
        set.insert(id);
    else
        set.remove(id);
    Q_EMIT(manager->*changed)();
}

} // namespace

// Off the main thread the mark is not yet set when this returns, so a check of isBusy straight
// afterwards can still give the old answer. The hop drops the change if the manager is gone by
// then.
void DriveManager::setBusy(const QString &volumeID, bool busy)
{
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, volumeID, busy] {
            if (self)
                self->setBusy(volumeID, busy);
        });
        return;
    }
    changeMark(this, m_busyVolumeIDs, volumeID, busy, &DriveManager::busyVolumeIDsChanged);
}

// Hops to the main thread like setBusy, because the set and its signal belong there.
void DriveManager::setVerifying(const QString &volumeID, bool verifying)
{
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, volumeID, verifying] {
            if (self)
                self->setVerifying(volumeID, verifying);
        });
        return;
    }
    changeMark(this, m_verifyingVolumeIDs, volumeID, verifying, &DriveManager::verifyingVolumeIDsChanged);
}

// Same hop as setBusy; the mark is keyed by disk, not by volume.
void DriveManager::setEjecting(const QString &diskID, bool ejecting)
{
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, diskID, ejecting] {
            if (self)
                self->setEjecting(diskID, ejecting);
        });
        return;
    }
    changeMark(this, m_busyEjectingDiskIDs, diskID, ejecting, &DriveManager::busyEjectingDiskIDsChanged);
}

// Returns a copy made while the lock is held, because a refresh may erase the entry at any moment
// after.
std::optional<QDateTime> DriveManager::firstSeen(const Volume &volume) const
{
    std::lock_guard lock(m_volumeFirstSeenLock);
    const auto it = m_volumeFirstSeen.constFind(volume.id);
    if (it == m_volumeFirstSeen.cend())
        return std::nullopt;
    return *it;
}

// Keeps times for listed volumes only. If a and b are known since 10:00 and the list at 10:05 has
// a and c, a keeps 10:00, b is dropped and c gets 10:05. Should b come back later, it counts as
// newly appeared, which is what the retry window of a failed mount relies on.
void DriveManager::recordFirstSeen(const QList<PhysicalDisk> &disks)
{
    const QDateTime now = currentTime();
    QSet<QString> listed;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume())
            listed.insert(volume.id);
    }
    // Taken after the identifiers are collected, so that readers in firstSeen wait only for the
    // map update.
    std::lock_guard lock(m_volumeFirstSeenLock);
    for (auto it = m_volumeFirstSeen.begin(); it != m_volumeFirstSeen.end();) {
        if (listed.contains(it.key()))
            ++it;
        else
            it = m_volumeFirstSeen.erase(it);
    }
    for (const QString &id : std::as_const(listed)) {
        if (!m_volumeFirstSeen.contains(id))
            m_volumeFirstSeen.insert(id, now);
    }
}

// One-disk read ---------------------------------------------------------------

std::optional<QVariantMap> DriveManager::diskInfo(const QString &identifier, double timeout)
{
    // Refused before any process is started.
    if (identifier.isEmpty())
        return std::nullopt;
    // The exit status is not consulted: the answer counts as present when its output decodes.
    const ProcessResult run =
        runProcess(diskutilPath(), {QStringLiteral("info"), QStringLiteral("-plist"), identifier}, std::nullopt, timeout);
    return PlistDecoding::decode(run.outputBytes(), QStringLiteral("diskutil info"));
}

// Refresh ---------------------------------------------------------------------

void DriveManager::refreshDrives(QoS qos, std::function<void()> then)
{
    // `mutable` lets the hop move `then` onward. If the manager is destroyed before the hop runs,
    // `then` is dropped without being called.
    if (!MainQueue::isMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self, qos, then = std::move(then)]() mutable {
            if (self)
                self->refreshDrives(qos, std::move(then));
        });
        return;
    }
    // The running rebuild may have read the disks before the change that led to this request, so
    // it cannot answer it. Three requests made during one run set the same flag and lead to one
    // follow-up that carries all their completions.
    if (m_isFetchInProgress) {
        m_needsFollowupRefresh = true;
        if (then)
            m_followupRefreshCompletions.push_back(std::move(then));
        return;
    }
    // Raised before isRefreshing is announced, so that a slot asking for a refresh joins the
    // follow-up and does not start a second run.
    m_isFetchInProgress = true;
    if (then)
        m_refreshCompletions.push_back(std::move(then));
    if (m_physicalDisks)
        setIsRefreshing(true);
    startBackgroundStep(qos);
}

void DriveManager::startBackgroundStep(QoS qos)
{
    // The identifiers are copied here on the main thread, so the worker does not have to touch the
    // store.
    DiskListParser::Filters filters;
    for (const ManagedVolumeInfo &info : m_store->ignoredVolumes())
        filters.ignoredIDs.insert(info.id());
    for (const ManagedVolumeInfo &info : m_store->protectedVolumes())
        filters.protectedIDs.insert(info.id());
    for (const QString &id : m_store->lowSpaceMutedVolumeIDs())
        filters.lowSpaceMutedIDs.insert(id);

    // Two guards for two threads: the weak pointer can be tested on the worker, while the QPointer
    // is looked at only after the hop to the main thread.
    std::weak_ptr<int> alive = m_alive;
    QPointer<DriveManager> self(this);
    // Captures copies of the cache and the environment's functions and not the manager itself,
    // which may be destroyed while diskutil runs.
    m_environment.runInBackground(qos, [alive, self, qos, filters, cache = m_wholeDiskInfoCache,
                                        readUsage = m_environment.readUsage,
                                        classify = m_environment.classifyDisksWithoutInfo] {
        if (alive.expired())
            return;
        Outcome done = runRefresh(cache, filters, readUsage, classify);
        // A failed list may have a cause the platform knows and can say better
        // than the disk tool (a damaged machine file): asked here, off the main thread.
        if (!done.result && Platform::isInstalled() && Platform::current().storageFault)
            done.storageFault = Platform::current().storageFault();
        // Shared, so that copying the closure does not copy the parsed list and the last reference
        // can be passed to another thread for freeing.
        auto outcome = std::make_shared<const Outcome>(std::move(done));
        MainQueue::perform([self, qos, outcome]() mutable {
            if (!self)
                return;
            if (outcome->result)
                self->refreshSucceeded(*outcome->result);
            else
                self->refreshFailed(outcome->error, outcome->storageFault, qos);
            // The parsed list is mostly replaced by the disks kept from the
            // last one; freeing a long one held the main thread for milliseconds.
            Dispatch::global([done = std::move(outcome)] {}, QoS::Background);
        });
    });
}

// Runs on the worker and blocks it. An outcome without a result is a failure and leads to the
// retry; an outcome with an empty result is a success that publishes no disks.
DriveManager::Outcome DriveManager::runRefresh(const std::shared_ptr<WholeDiskInfoCache> &cache,
                                               const DiskListParser::Filters &filters,
                                               const DiskListParser::UsageReader &readUsage,
                                               const DiskListParser::Classifier &classify)
{
    const ProcessResult run =
        runProcess(diskutilPath(), {QStringLiteral("list"), QStringLiteral("-plist")}, std::nullopt, listTimeout);
    // Tested before the exit status so that a time-out gets its own message.
    if (run.timedOut)
        return {std::nullopt, QStringLiteral("diskutil timed out.")};
    // A run without any exit status counts as failed too. The text from stderr travels on to
    // refreshFailed, which may show it to the user.
    if (!run.exitCode || *run.exitCode != 0)
        return {std::nullopt, run.stderr};
    const QByteArray bytes = run.outputBytes();
    // A clean exit with no output means no disks, so it is not retried.
    if (bytes.isEmpty())
        return {DiskListParser::Result::empty(), {}};

    QString parseError;
    const auto listing = DiskListParser::Listing::decode(bytes, &parseError);
    if (!listing)
        return {std::nullopt, parseError};
    if (!listing->isDictionary)
        return {std::nullopt, QStringLiteral("diskutil returned an unexpected property list.")};
    // A dictionary without the disk entries is treated the same way, unlike one that cannot be
    // decoded.
    if (!listing->entries)
        return {DiskListParser::Result::empty(), {}};
    const QList<DiskListParser::ListedEntry> &entries = *listing->entries;

    // Only root disks that have an identifier are looked up, each paired with the identity taken
    // from its own list entry.
    QList<WholeDiskInfoCache::Disk> disks;
    for (const qsizetype root : DiskListParser::rootDisks(entries)) {
        if (const auto &identifier = entries[root].deviceIdentifier)
            disks.append({*identifier, WholeDiskInfoCache::listIdentityOfListed(entries[root])});
    }

    // The cache calls back on this thread when it can answer at once, else on
    // one of its fetch threads; this refresh waits for it either way.
    struct Wait {
        std::mutex lock;
        std::condition_variable done;
        std::optional<WholeDiskInfoCache::Lookup> lookup;
    };
    // The callback holds its own reference, so the mutex and condition outlive whichever side
    // finishes last. No lock is held during the lookup call: a callback made on this same thread
    // would otherwise lock the mutex twice.
    auto wait = std::make_shared<Wait>();
    cache->lookup(disks, [wait](const WholeDiskInfoCache::Lookup &lookup) {
        std::lock_guard lock(wait->lock);
        wait->lookup = lookup;
        wait->done.notify_all();
    });
    WholeDiskInfoCache::Lookup lookup;
    {
        const Dispatch::BlockingWait waiting;
        std::unique_lock lock(wait->lock);
        // The predicate covers an answer that came before the wait began, whose notification
        // nobody heard, as well as spurious wake-ups.
        wait->done.wait(lock, [&] { return wait->lookup.has_value(); });
        lookup = *wait->lookup;
    }
    return {parse(entries, lookup, filters, readUsage, classify), {}};
}

DiskListParser::Result DriveManager::parse(const QList<DiskListParser::ListedEntry> &allDisksAndPartitions,
                                           const WholeDiskInfoCache::Lookup &lookup,
                                           const DiskListParser::Filters &filters,
                                           const DiskListParser::UsageReader &readUsage,
                                           const DiskListParser::Classifier &classify)
{
    Log::drive().debug("Refresh: %{public}ld diskutil info run(s), %{public}ld disk(s) from cache.",
                       {qlonglong(lookup.fetched.size()), qlonglong(lookup.reused.size())});

    // One reading of the mount table feeds the read-only, file-system and Time Machine lookups, so
    // the three agree with each other. If it cannot be read, parsing goes on with an empty table.
    const QList<MountEntry> mountEntries = MountTable::entries().value_or(QList<MountEntry>{});

    DiskListParser parser;
    parser.filters = filters;
    parser.showInternalDisks = showInternalDisks();
    parser.fileSystemUsage = readUsage;
    parser.readOnlyMountPoints = MountTable::readOnlyMountPoints(mountEntries);
    parser.mountedFileSystemTypes = MountTable::fileSystemTypes(mountEntries);
    parser.timeMachineMountPoints = TimeMachineDetector::mountPoints(mountEntries);
    parser.classifyDisksWithoutInfo = classify;

    // The classifier is called only when some disk lacks an answer, and both build passes below
    // use the same kinds.
    const QHash<QString, DiskListParser::FallbackDiskKind> fallbackKinds =
        lookup.unclassified.isEmpty() ? QHash<QString, DiskListParser::FallbackDiskKind>{} : classify(lookup.unclassified);

    // The first pass finds out which mount points need a free-space read. With none pending its
    // result is final; with two pending, both are read together and the list is built again from
    // the same inputs plus the outcomes.
    DiskListParser::UsagePass usage;
    usage.dropsFirstResultWhenPending = true; // built again below
    DiskListParser::Result result =
        parser.buildDisks(allDisksAndPartitions, lookup.info, lookup.unclassified, fallbackKinds, usage);
    if (!usage.pendingMountPoints.isEmpty()) {
        usage.outcomes = DiskListParser::readUsageConcurrently(usage.pendingMountPoints, readUsage);
        result = parser.buildDisks(allDisksAndPartitions, lookup.info, lookup.unclassified, fallbackKinds, usage);
    }
    return result;
}

void DriveManager::refreshSucceeded(const DiskListParser::Result &result)
{
    // A success ends any run of failures, so the next failure gets its retry and its follow-up
    // again.
    m_refreshRetryCount = 0;
    m_hasRunFollowupAfterFailure = false;
    // Kept disks share their data with the published ones, so this comparison
    // walks only what changed.
    const QList<PhysicalDisk> disks = keepingUnchangedDisks(result.disks);
    // Once per run: that the disks could be read at all (an install without its
    // machines, a damaged machine file) is the first thing to look for.
    if (!m_physicalDisks)
        Log::drive().info("First disk list: %{public}ld disk(s)", {qlonglong(disks.size())});
    // An empty first list is published as well, because an absent list means that loading has not
    // ended.
    if (!m_physicalDisks || *m_physicalDisks != disks)
        setPhysicalDisks(disks);
    setUnverifiedDiskIDs(result.unverifiedDiskIDs);
    recordFirstSeen(result.disks);

    // Each publish comes here: with no volume on any list there is nothing to rename.
    if (m_store->remembersVolumes()) {
        QList<Volume> volumes;
        for (const PhysicalDisk &disk : result.disks)
            volumes += disk.allVolumes();
        m_store->refreshNames(volumes);
    }

    if (NotificationManaging *notifications = NotificationManaging::shared())
        notifications->disksRefreshed(result.disks, result.unverifiedDiskIDs, m_busyEjectingDiskIDs, m_busyVolumeIDs);

    // The free-space poll of external volumes counts from here.
    m_lastUsageRead = currentTime();
    scheduleLowSpacePoll();

    // Lowered after the list is published: a slot that asked for a refresh during the signals has
    // been folded into the follow-up below. It must be down before that follow-up starts, or the
    // call would only queue itself again.
    m_isFetchInProgress = false;
    setIsRefreshing(false);
    setRefreshError(std::nullopt);
    setIsShowingStaleDisks(false);

    // One extra refresh for a run of time-outs. The first time-out schedules a repeat after 5
    // seconds and sets the flag; if the repeat times out too, nothing more is scheduled. Only a
    // refresh whose reads finish in time clears the flag, so a mount that stays slow does not
    // cause a refresh every 5 seconds.
    if (result.usageTimedOut) {
        if (!m_hasScheduledUsageRetry) {
            m_hasScheduledUsageRetry = true;
            QPointer<DriveManager> self(this);
            scheduler().schedule(usageRetryDelayMs, [self] {
                if (self)
                    self->refreshDrives(QoS::Utility);
            });
        }
    } else {
        m_hasScheduledUsageRetry = false;
    }

    // This run's completions are taken out first. Those of the follow-up then move into the
    // emptied list before it starts, so they wait for the newer data they asked for.
    std::vector<std::function<void()>> completions = std::exchange(m_refreshCompletions, {});
    if (m_needsFollowupRefresh) {
        m_needsFollowupRefresh = false;
        m_refreshCompletions = std::exchange(m_followupRefreshCompletions, {});
        refreshDrives(QoS::UserInitiated);
    }
    // Run last and from a local list: a completion may call refreshDrives, which appends to the
    // member lists.
    for (const auto &completion : completions)
        completion();
}

void DriveManager::refreshFailed(const QString &error, const std::optional<QString> &storageFault, QoS qos)
{
    m_isFetchInProgress = false;
    setIsRefreshing(false);
    // Requests that waited for a follow-up are told now too, even when a retry is planned. A
    // completion therefore means that an attempt has ended, not that the list is new.
    std::vector<std::function<void()>> completions = std::exchange(m_refreshCompletions, {});
    for (auto &completion : std::exchange(m_followupRefreshCompletions, {}))
        completions.push_back(std::move(completion));
    const bool followupRequested = std::exchange(m_needsFollowupRefresh, false);

    // With a limit of 1, the first failure finds the count at 0, raises it to 1 and tries again
    // after 5 seconds. A second failure finds 1, and the error is shown.
    if (m_refreshRetryCount < maxRefreshRetries) {
        ++m_refreshRetryCount;
        Log::drive().error("Refresh failed (%{private}s), will retry in %{public}f seconds (attempt %{public}ld)",
                           {error, retryDelayMs / 1000.0, qlonglong(m_refreshRetryCount)});
        // The retry also stands in for a requested follow-up, so it runs at the more urgent class:
        // a failed utility refresh with a follow-up waiting is retried as user-initiated.
        const QoS retryQoS = followupRequested ? coalescedRefreshQoS(qos, QoS::UserInitiated) : qos;
        QPointer<DriveManager> self(this);
        scheduler().schedule(retryDelayMs, [self, retryQoS] {
            if (self)
                self->refreshDrives(retryQoS);
        });
    } else {
        Log::drive().error("Refresh failed after %{public}ld retries. Showing error to user.",
                           {qlonglong(maxRefreshRetries)});
        // Gives the next request a retry of its own.
        m_refreshRetryCount = 0;
        // An earlier list stays visible and is marked stale. With none, an empty list is published
        // so that the first load comes to an end.
        if (m_physicalDisks)
            setIsShowingStaleDisks(true);
        else
            setPhysicalDisks(QList<PhysicalDisk>{});
        // A cause the platform can name (a damaged machine file) is said alone, in
        // the interface language, with the way back. Otherwise what the disk tool
        // printed says what went wrong (a refusal): the user sees it, not only the log.
        QString shown = storageFault.value_or(finalRefreshErrorText());
        // Folds the tool's output into one line of at most 400 characters: "a", a blank line, then
        // "b  c" with two spaces becomes "a b c".
        const QString said = error.split(u'\n', Qt::SkipEmptyParts).join(u' ').simplified().left(400);
        if (!storageFault && !said.isEmpty())
            //: Follows the final refresh error; %1 is the message the disk tool printed
            shown += u' ' + QCoreApplication::translate("DriveManager", "The disk tool said: %1").arg(said);
        setRefreshError(shown);
        // Runs one follow-up after a final failure and no further one until a refresh succeeds.
        // Without the flag, requests arriving during each failing run would keep the cycle of
        // failure and follow-up going. This follow-up still gets its own retry, as the count is
        // back at 0.
        if (followupRequested && !m_hasRunFollowupAfterFailure) {
            m_hasRunFollowupAfterFailure = true;
            refreshDrives(QoS::UserInitiated);
        }
    }
    for (const auto &completion : completions)
        completion();
}

} // namespace larkspire
