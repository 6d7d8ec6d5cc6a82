/*
 * Keeps the picture of which network shares are mounted, where, and how full they are, and signals
 * its changes. A refresh takes a ticket on the main queue, reads and parses the mount table in the
 * background and returns to apply(), which may start a capacity read that ends in applyUsage(). At
 * both stages the ticket keeps a slow older result from replacing a newer one. Background work
 * holds copies, shared pointers and a QPointer to the manager, so it can finish after the manager
 * is gone.
 */
#include "Managers/NetworkMountManager.h"

#include "Managers/BackgroundNotifications.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LoginMountRetrier.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/PersistenceManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/SleepMountHold.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MountTable.h"

#include <QDir>
#include <QPointer>
#include <cmath>
#include <latch>
#include <mutex>

namespace larkspire {
namespace {

// Does not own the manager: setShared() swaps it without deleting, and the destructor clears it
// when the registered manager goes.
NetworkMountManager *g_sharedNetworkMountManager = nullptr;

} // namespace

NetworkMountManager::NetworkMountManager() : NetworkMountManager(Options()) {}

NetworkMountManager::NetworkMountManager(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_shareAdoption(std::make_shared<ShareAdoption>())
{
    // Refreshes call the readers on background threads, the usage reader for several shares at
    // once, so a replacement given in the options must allow that.
    if (!m_options.readMountTable)
        m_options.readMountTable = [] { return MountTable::networkShares(); };
    if (!m_options.readUsage)
        m_options.readUsage = [](const QString &path, double timeout) { return FileSystemUsage::read(path, timeout); };

    if (!m_options.scheduler)
        m_options.scheduler = &MainScheduler::system();

    // Must exist before the first call of mounter(), which hands this hold to the mounter.
    m_sleepHold = new SleepMountHold(nullptr, nullptr, this);
    // The first result arrives through the main queue; until then the queries answer from empty
    // state.
    refreshMountStatus(true, {});

    // Mounts, unmounts and wake change the table; the registrations end with
    // the manager.
    if (Platform::isInstalled() && Platform::current().workspace) {
        NotificationCenter &center = Platform::current().workspace->notificationCenter();
        for (const QString &name :
             {Workspace::DidMountNotification, Workspace::DidUnmountNotification, Workspace::DidWakeNotification}) {
            center.addObserver(name, this, [this](const Notification &) {
                // The queued call moves the work to this object's thread, and Qt drops it if the
                // manager is deleted first.
                QMetaObject::invokeMethod(this, [this] { scheduleMountEventRefresh(); }, Qt::QueuedConnection);
            });
        }
    }
}

NetworkMountManager::~NetworkMountManager()
{
    if (m_mountEventDebounce)
        m_mountEventDebounce->invalidate();
    // Another manager may have been registered since, and its entry must stay.
    if (g_sharedNetworkMountManager == this)
        g_sharedNetworkMountManager = nullptr;
}

NetworkMountManager &NetworkMountManager::shared()
{
    if (!g_sharedNetworkMountManager)
        g_sharedNetworkMountManager = new NetworkMountManager(); // lives for the rest of the process
    return *g_sharedNetworkMountManager;
}

NetworkMountManager *NetworkMountManager::setShared(NetworkMountManager *manager)
{
    // The old pointer goes back to the caller, who can restore it later; nothing is deleted here.
    NetworkMountManager *previous = g_sharedNetworkMountManager;
    g_sharedNetworkMountManager = manager;
    return previous;
}

NetworkMountManager *NetworkMountManager::sharedIfCreated()
{
    // Unlike shared() this creates nothing, so the result may be null.
    return g_sharedNetworkMountManager;
}

void NetworkMountManager::forEachConcurrently(qsizetype count, const std::function<void(qsizetype)> &body)
{
    if (count <= 0)
        return;
    // The count includes item 0, which the calling thread does itself: of 4 items, three go to the
    // queue and one runs here.
    std::latch done(count);
    for (qsizetype i = 1; i < count; ++i) {
        // The blocks borrow body and the latch by reference, which holds because this function
        // returns only after each item has counted down. A body that never returns therefore
        // blocks the caller for good.
        Dispatch::global(
            [&body, &done, i] {
                body(i);
                done.count_down();
            },
            QoS::UserInitiated);
    }
    body(0);
    done.count_down();
    const Dispatch::BlockingWait waiting;
    done.wait();
}

NetworkShareMounter &NetworkMountManager::mounter()
{
    // Built on first use. A deferUntilWake given in the options takes precedence over the
    // manager's own hold.
    if (!m_mounter) {
        NetworkShareMounter::Options options = m_options.mounterOptions;
        if (!options.deferUntilWake) {
            // The hold lives as long as this manager, which the mounter must not outlive.
            SleepMountHold *hold = m_sleepHold;
            options.deferUntilWake = [hold](std::function<void()> retry) {
                return hold->deferUntilWake(std::move(retry), "A share mount");
            };
        }
        m_mounter = NetworkShareMounter::create(*this, options);
    }
    return *m_mounter;
}

// MARK: - Refresh

void NetworkMountManager::scheduleMountEventRefresh()
{
    // A burst of events gives one refresh, half a second after the last.
    if (m_mountEventDebounce)
        m_mountEventDebounce->invalidate();
    // With 1000 milliseconds per second, half a second becomes a delay of 500; a smaller factor in
    // the options shortens it.
    m_mountEventDebounce =
        m_options.scheduler->schedule(int(std::lround(mountEventDebounceSeconds * m_options.millisecondsPerSecond)),
                                      [self = QPointer<NetworkMountManager>(this)] {
                                          if (self)
                                              self->refreshMountStatus(true, {});
                                      });
}

void NetworkMountManager::refreshMountStatus(bool readUsage, std::function<void()> completion)
{
    // Always through the main queue, also from the main thread: the ticket is
    // taken there, in the order the requests arrive.
    QPointer<NetworkMountManager> self(this);
    MainQueue::perform([self, readUsage, completion = std::move(completion)]() mutable {
        // The completion runs on every path, also when the manager is gone, so a caller waiting
        // for it is not left hanging.
        if (!self) {
            if (completion)
                completion();
            return;
        }
        // Read here together with the ticket, so the background parse works on a copy and does not
        // touch the store.
        const QList<NetworkShare> savedShares = self->store().networkShares();
        const std::int64_t ticket = self->m_mountStatusGate.issue();
        // Shared ownership keeps the adoptions alive for the parse even if the manager is deleted
        // meanwhile.
        auto adoption = self->m_shareAdoption;
        auto readTable = self->m_options.readMountTable;
        Dispatch::global(
            [self, adoption, readTable, savedShares, ticket, readUsage, completion = std::move(completion)] {
                const auto table = readTable();
                // An unreadable table is not an empty one: nothing is applied, and the last known
                // mounts stay instead of appearing unmounted.
                if (!table) {
                    Log::network().error("Could not read the mount table (getfsstat failed).");
                    MainQueue::perform([completion] {
                        if (completion)
                            completion();
                    });
                    return;
                }
                Log::network().debug("Mount table: %{public}ld network share(s).", {qlonglong(table->size())});
                const NetworkMountTable::Parsed parsed = adoption->parse(*table, savedShares);
                MainQueue::perform([self, ticket, parsed, readUsage, completion] {
                    if (self)
                        self->apply(ticket, parsed, readUsage, completion);
                    else if (completion)
                        completion();
                });
            },
            QoS::UserInitiated);
    });
}

void NetworkMountManager::apply(std::int64_t ticket, const NetworkMountTable::Parsed &parsed, bool readUsage,
                                const std::function<void()> &completion)
{
    // If tickets 4 and 5 are under way and 5 arrives first, 4 is dropped here; its completion
    // still runs and finds the newer state.
    if (!m_mountStatusGate.tryApply(ticket)) {
        // A newer result was applied already.
        if (completion)
            completion();
        return;
    }
    if (parsed.mountedShareIDs != m_mountedShareIDs) {
        m_mountedShareIDs = parsed.mountedShareIDs;
        Q_EMIT mountedShareIDsChanged();
    }
    m_mountPointsByShareID = parsed.mountPoints;
    if (parsed.readOnlyShareIDs != m_readOnlyShareIDs) {
        m_readOnlyShareIDs = parsed.readOnlyShareIDs;
        Q_EMIT readOnlyShareIDsChanged();
    }
    if (parsed.manualShares != m_manuallyConnectedShares) {
        m_manuallyConnectedShares = parsed.manualShares;
        Q_EMIT manuallyConnectedSharesChanged();
    }
    // Comes before the usage read, so a caller waiting for the mount status does not wait for slow
    // servers.
    if (completion)
        completion();
    decideUsageRead(ticket, readUsage);
}

void NetworkMountManager::decideUsageRead(std::int64_t ticket, bool readUsage)
{
    const QDateTime now = currentDate();
    QSet<QUuid> mounted;
    for (auto it = m_mountPointsByShareID.constBegin(); it != m_mountPointsByShareID.constEnd(); ++it)
        mounted.insert(it.key());
    // Shares no longer mounted are forgotten even when no read is wanted, so one that comes back
    // counts as new and need not wait for the interval.
    m_usageReadShareIDs.intersect(mounted);

    if (!readUsage || mounted.isEmpty())
        return;
    // Same shares as the last read, and that read is recent: nothing new to learn.
    const bool covered = m_usageReadShareIDs.contains(mounted);
    // After a read of A and B, A alone is covered and waits for the interval; A with C is not, so
    // both are read at once.
    if (covered && m_lastUsageReadAt && m_lastUsageReadAt->msecsTo(now) < qint64(usageReadInterval * 1000))
        return;

    // Set when the read starts, not when it ends, so refreshes arriving meanwhile do not start
    // another read of the same shares.
    m_lastUsageReadAt = now;
    m_usageReadShareIDs = mounted;
    UsagePairs pairs;
    for (auto it = m_mountPointsByShareID.constBegin(); it != m_mountPointsByShareID.constEnd(); ++it)
        pairs.append({it.key(), it.value()});

    QPointer<NetworkMountManager> self(this);
    auto readUsageOf = m_options.readUsage;
    Dispatch::global(
        [self, readUsageOf, pairs, ticket] {
            Log::network().debug("Reading capacity of %{public}ld network share(s).", {qlonglong(pairs.size())});
            // One slot for each pair, matched by index, ties an outcome to its share in whatever
            // order the reads finish.
            QList<std::optional<FileSystemUsage::Outcome>> outcomes(pairs.size());
            std::mutex slotsLock;
            forEachConcurrently(pairs.size(), [&](qsizetype i) {
                // The read stays outside the lock; under it the servers would be asked one after
                // the other.
                const FileSystemUsage::Outcome outcome = readUsageOf(pairs.at(i).second, usageReadTimeout);
                std::lock_guard lock(slotsLock);
                outcomes[i] = outcome;
            });
            MainQueue::perform([self, ticket, pairs, outcomes] {
                if (self)
                    self->applyUsage(ticket, pairs, outcomes);
            });
        },
        QoS::UserInitiated);
}

void NetworkMountManager::applyUsage(std::int64_t ticket, const UsagePairs &pairs,
                                     const QList<std::optional<FileSystemUsage::Outcome>> &outcomes)
{
    // The ticket of the refresh that asked for this read is checked at a gate of its own, because
    // capacity reads can finish out of order too.
    if (!m_shareUsageGate.tryApply(ticket))
        return;

    // Built anew, not merged: a share that is not in the pairs, or whose read failed or gave a
    // total of 0, loses its figure.
    QHash<QUuid, ShareUsage> usage;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QUuid &id = pairs.at(i).first;
        const std::optional<FileSystemUsage::Outcome> &outcome = outcomes.at(i);
        if (!outcome)
            continue;
        switch (outcome->kind) {
        case FileSystemUsage::Outcome::Kind::usage:
            if (outcome->total > 0)
                usage.insert(id, ShareUsage{outcome->total, outcome->free});
            break;
        case FileSystemUsage::Outcome::Kind::timedOut:
            // A slow server keeps its last figure rather than losing it.
            if (m_usageByShareID.contains(id))
                usage.insert(id, m_usageByShareID.value(id));
            break;
        case FileSystemUsage::Outcome::Kind::failed:
            break;
        }
    }
    if (usage != m_usageByShareID) {
        m_usageByShareID = usage;
        Q_EMIT usageByShareIDChanged();
    }

    // Reached also when the figures are unchanged, so the receiver hears of each applied reading.
    BackgroundNotifications *receiver = notifications();
    if (!receiver)
        return;
    // Taken from the present mount points, not from the pairs, since a share may have been
    // unmounted while its capacity was read.
    QSet<QUuid> mounted;
    for (auto it = m_mountPointsByShareID.constBegin(); it != m_mountPointsByShareID.constEnd(); ++it)
        mounted.insert(it.key());
    QHash<QUuid, QString> names;
    // Either source makes a share read-only here: the way it is mounted or the flag on the saved
    // share.
    QSet<QUuid> readOnly = m_readOnlyShareIDs;
    for (const NetworkShare &share : store().networkShares()) {
        // Saved shares are entered first, so their name wins over that of a manual share with the
        // same id.
        if (!names.contains(share.id))
            names.insert(share.id, share.name);
        if (share.readOnly)
            readOnly.insert(share.id);
    }
    for (const NetworkShare &share : std::as_const(m_manuallyConnectedShares)) {
        if (!names.contains(share.id))
            names.insert(share.id, share.name);
    }
    receiver->sharesRefreshed(m_usageByShareID, mounted, names, readOnly);
}

// MARK: - Queries

void NetworkMountManager::discoverManuallyMountedShares(std::function<void(const QList<NetworkShare> &)> completion)
{
    QPointer<NetworkMountManager> self(this);
    // After an unreadable table the list is the one from an earlier refresh. The completion is
    // called unchecked, so it must not be empty.
    refreshMountStatus(true, [self, completion = std::move(completion)] {
        completion(self ? self->m_manuallyConnectedShares : QList<NetworkShare>());
    });
}

std::optional<NetworkShare> NetworkMountManager::manuallyMountedShare(const QUrl &fileURL) const
{
    const QString path = QDir::cleanPath(fileURL.toLocalFile());
    for (const NetworkShare &share : m_manuallyConnectedShares) {
        const auto mountPoint = m_mountPointsByShareID.constFind(share.id);
        if (mountPoint == m_mountPointsByShareID.constEnd())
            continue;
        const QString folder = QDir::cleanPath(*mountPoint);
        // The added slash keeps /Volumes/data2 from matching a share mounted at /Volumes/data.
        if (path == folder || path.startsWith(folder + u'/'))
            return share;
    }
    return std::nullopt;
}

bool NetworkMountManager::isMounted(const NetworkShare &share) const
{
    // Answers from the last applied refresh, which can lag behind the system.
    return m_mountedShareIDs.contains(share.id);
}

QString NetworkMountManager::getMountPoint(const NetworkShare &share) const
{
    // The real mount point wins over the configured one. Because of the fallback, a returned path
    // does not prove that the share is mounted.
    const auto it = m_mountPointsByShareID.constFind(share.id);
    if (it != m_mountPointsByShareID.constEnd())
        return *it;
    return configuredMountPoint(share);
}

QString NetworkMountManager::configuredMountPoint(const NetworkShare &share) const
{
    return NetworkMountTable::configuredMountPoint(share, homeDirectory());
}

std::optional<QList<MountedNetworkShare>> NetworkMountManager::currentMountTable() const
{
    // Runs the reader on the calling thread, past the tickets and the kept state. An empty
    // optional means the table was unreadable, not that nothing is mounted.
    return m_options.readMountTable();
}

QList<MountedNetworkShare> NetworkMountManager::mounts(const NetworkShare &share,
                                                       const QList<MountedNetworkShare> &table) const
{
    // One snapshot supplies both the saved shares and the adoptions, so the two belong together.
    const ShareAdoption::Snapshot snapshot = m_shareAdoption->snapshot();
    return NetworkMountTable::mounts(share, table, snapshot.savedShares, snapshot.adoptions);
}

std::optional<QString> NetworkMountManager::liveMountPoint(const NetworkShare &share,
                                                           const std::optional<QString> &lastKnown) const
{
    return liveMountPointIn(currentMountTable(), *m_shareAdoption, share, lastKnown, configuredMountPoint(share));
}

std::optional<QString> NetworkMountManager::liveMountPointIn(const std::optional<QList<MountedNetworkShare>> &table,
                                                             const ShareAdoption &adoption, const NetworkShare &share,
                                                             const std::optional<QString> &lastKnown,
                                                             const QString &configured)
{
    // Without a table the mount can be neither confirmed nor ruled out, so a path is still given:
    // the last known one, else the configured one.
    if (!table)
        return lastKnown ? *lastKnown : configured;
    const ShareAdoption::Snapshot snapshot = adoption.snapshot();
    return NetworkMountTable::liveMountPoint(
        NetworkMountTable::mounts(share, *table, snapshot.savedShares, snapshot.adoptions), lastKnown);
}

void NetworkMountManager::adopt(const QString &mountPoint, const NetworkShare &share)
{
    Log::network().info("Share %{private}s is already mounted at %{private}s under another server name.",
                        {share.name, mountPoint});
    m_shareAdoption->adopt(mountPoint, share);
}

void NetworkMountManager::forgetAdoption(const QUuid &shareID)
{
    m_shareAdoption->forget(shareID);
}

void NetworkMountManager::setServerUnreachable(const QUuid &shareID, bool unreachable)
{
    QPointer<NetworkMountManager> self(this);
    // The set is changed and the signal sent on the main queue, whichever thread reports the
    // server.
    MainQueue::perform([self, shareID, unreachable] {
        // Equal means the set already says so; a repeated report sends no signal.
        if (!self || self->m_unreachableShareIDs.contains(shareID) == unreachable)
            return;
        if (unreachable)
            self->m_unreachableShareIDs.insert(shareID);
        else
            self->m_unreachableShareIDs.remove(shareID);
        Q_EMIT self->unreachableShareIDsChanged();
    });
}

// MARK: - Helpers

QDateTime NetworkMountManager::currentDate() const
{
    // A clock given in the options wins over the platform's; the interval check in
    // decideUsageRead() runs on whichever is chosen.
    if (m_options.now)
        return m_options.now();
    if (Platform::isInstalled() && Platform::current().now)
        return Platform::current().now();
    return QDateTime::currentDateTimeUtc();
}

QString NetworkMountManager::homeDirectory() const
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->homeDirectory();
    return QDir::homePath();
}

PersistenceManager &NetworkMountManager::store() const
{
    return m_options.store ? *m_options.store : PersistenceManager::shared();
}

BackgroundNotifications *NetworkMountManager::notifications() const
{
    // The result can be null, which applyUsage() checks before it reports.
    return m_options.notifications ? m_options.notifications : BackgroundNotifications::shared();
}

KeepAliveManager &NetworkMountManager::keepAlive() const
{
    // Looked up in the mounter's options, so a keep-alive service given there serves the manager
    // as well.
    return m_options.mounterOptions.keepAlive ? *m_options.mounterOptions.keepAlive : KeepAliveManager::shared();
}

UserDefaults &NetworkMountManager::defaults() const
{
    return m_options.defaults ? *m_options.defaults : UserDefaults::standard();
}

} // namespace larkspire
