// Mounting one saved share, opening it after the user's mount, the login
// mounts and the forced remount of keep-alive.

#include "Managers/NetworkMountManager.h"

#include "Platform/FolderOpener.h"
#include "Platform/Platform.h"

#include "Managers/BackgroundNotifications.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LoginMountRetrier.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/PersistenceManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace larkspire {

void NetworkMountManager::mount(const NetworkShare &share, bool userInitiated,
                                NetworkShareMounter::Completion completion)
{
    mounter().mount(share, userInitiated, std::move(completion));
}

void NetworkMountManager::openInFinderAfterMounting(const NetworkShare &share, MountTrigger trigger)
{
    const QString folder = getMountPoint(share);
    if (!defaults().boolValue(openFinderAfterMountKey, false))
        return;
    // Only mounts the user asked for open a window.
    if (trigger == MountTrigger::keepAlive || trigger == MountTrigger::wake || trigger == MountTrigger::automatic)
        return;
    if (folder.isEmpty())
        return;
    // The trailing slash makes the URL name a folder instead of a file. The platform's folder
    // opener gets the plain path.
    const QUrl url = QUrl::fromLocalFile(folder.endsWith(u'/') ? folder : folder + u'/');
    // Best effort: nothing is reported when it cannot open.
    if (m_options.openURL)
        m_options.openURL(url);
    else if (Platform::isInstalled() && Platform::current().folderOpener)
        Platform::current().folderOpener->openFolder(folder);
    else
        Log::network().debug("No desktop service opens %{private}s.", {folder});
}

// MARK: - Login mounts

LoginMountRetrier &NetworkMountManager::loginMounts()
{
    // Built on first use and then kept, so the shares still pending after the launch mounts are
    // known to later retries.
    if (m_loginMounts)
        return *m_loginMounts;

    // The operations hold only a weak pointer, because the retrier may call them after the manager
    // is gone. The queries then answer with no shares, not mounted and not suppressed.
    QPointer<NetworkMountManager> self(this);
    LoginMountRetrier::Operations operations;
    operations.shares = [self] { return self ? self->store().networkShares() : QList<NetworkShare>(); };
    operations.isMounted = [self](const NetworkShare &share) { return self && self->isMounted(share); };
    operations.isSuppressed = [self](const QUuid &id) { return self && self->keepAlive().isSuppressed(id); };
    operations.isCredentialRejected = [self](const QUuid &id) {
        return self && self->keepAlive().isCredentialRejected(id);
    };
    operations.isPasswordStoreMissing = [self](const QUuid &id) {
        return self && self->keepAlive().isPasswordStoreMissing(id);
    };
    operations.mount = [self](const NetworkShare &share, LoginMountRetrier::MountCompletion completion) {
        if (!self) {
            // The completion is called even without a manager, so the attempt ends as a failure
            // instead of staying open.
            completion(false, std::nullopt);
            return;
        }
        self->mounter().mount(share, false, std::move(completion));
    };
    operations.schedule = [self](double seconds, std::function<void()> work) -> LoginMountRetrier::Cancel {
        if (!self)
            return {};
        // A child of the manager: a delay still running is destroyed with it, and its work does
        // not run.
        auto *timer = new QTimer(self);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, work = std::move(work)] {
            // deleteLater only queues the deletion. Deleting the timer at once would destroy this
            // lambda, which its connection owns, before work() has run.
            timer->deleteLater();
            work();
        });
        // The scale is an option, so delays can be shortened as a whole. At 1000 a delay of 1.5
        // becomes 1500 ms, at 10 it becomes 15 ms.
        timer->start(int(std::lround(seconds * self->m_options.millisecondsPerSecond)));
        // The timer deletes itself after firing, so the cancel function needs a guarded pointer;
        // calling it late or twice does nothing harmful.
        QPointer<QTimer> guard(timer);
        return [guard] {
            if (guard) {
                guard->stop();
                guard->deleteLater();
            }
        };
    };
    operations.retryWhenDue = [self] {
        // While keep-alive is on, its sweeps cover the login shares.
        if (!self || self->keepAlive().isEnabled())
            return;
        self->retryLoginMounts();
    };
    operations.onGiveUp = [self](const NetworkShare &share, const std::optional<QString> &message) {
        // Without a manager the shared receiver takes over, so giving up is still reported. Either
        // receiver may be null.
        BackgroundNotifications *receiver = self ? self->notifications() : BackgroundNotifications::shared();
        if (receiver)
            receiver->loginMountFailed(share.id, share.name, message);
    };
    m_loginMounts = LoginMountRetrier::create(std::move(operations));
    return *m_loginMounts;
}

void NetworkMountManager::mountAllAutoShares()
{
    loginMounts().mountAtLaunch();
}

void NetworkMountManager::retryLoginMounts()
{
    // With nothing pending, the status refresh is saved as well.
    if (!loginMounts().hasPendingShares())
        return;
    // Shares mounted meanwhile must count as mounted before the retry.
    QPointer<NetworkMountManager> self(this);
    refreshMountStatus(false, [self] {
        if (self)
            self->loginMounts().retry(true);
    });
}

// MARK: - Forced remount

void NetworkMountManager::forceRemount(const NetworkShare &share, bool isStale, std::function<void(bool)> completion)
{
    // Copied on the calling thread, because the worker must not read the manager's hash.
    std::optional<QString> lastKnown;
    if (const auto it = m_mountPointsByShareID.constFind(share.id); it != m_mountPointsByShareID.constEnd())
        lastKnown = *it;
    QPointer<NetworkMountManager> self(this);
    // Under way as an unmount until the mount again has started, so that one
    // waiting for the share sees the remount through.
    beginShareUnmounts({share});

    // Runs on the main thread; a manager gone by then mounts nothing and reports nothing.
    const auto mountAgain = [self, share, completion] {
        if (!self)
            return;
        self->mounter().mount(share, false, [completion](bool success, const std::optional<QString> &) {
            if (completion)
                completion(success);
        });
        self->endShareUnmounts({share});
    };
    const auto report = [self, share, completion](bool success) {
        if (!self)
            return;
        if (completion)
            completion(success);
        self->endShareUnmounts({share});
    };

    Dispatch::global(
        [share, isStale, lastKnown, mountAgain, report, readTable = m_options.readMountTable,
         adoption = m_shareAdoption, configured = configuredMountPoint(share), run = m_options.runCommand] {
            const std::optional<QString> folder =
                liveMountPointIn(readTable(), *adoption, share, lastKnown, configured);
            // The share is not mounted any more, so there is nothing to unmount and the mount
            // follows directly.
            if (!folder) {
                MainQueue::perform(mountAgain);
                return;
            }
            // Mounted at a folder that is not its own: someone else's mount, left alone.
            if (NetworkMountTable::normalizedMountPath(*folder) != NetworkMountTable::normalizedMountPath(configured)) {
                MainQueue::perform([report] { report(true); });
                return;
            }
            // Only a stale mount is forced. A live one may refuse to go, for example because a
            // file is open, and that refusal leads to the checks below.
            const ProcessResult result = runUmount(run, *folder, isStale);
            if (!result.timedOut && result.exitCode && *result.exitCode == 0) {
                MainQueue::perform(mountAgain);
                return;
            }
            // Keeps a time-out apart from an exit code in the log; a process that left no code
            // appears as “exit -1”.
            const QString reason = result.timedOut
                                       ? QStringLiteral("timed out")
                                       : QStringLiteral("exit ") + QString::number(result.exitCode.value_or(-1));
            Log::network().notice("Unmount before remounting %{private}s failed (%{public}s): %{private}s",
                                  {share.name, reason, result.stderr});
            // A failed umount does not settle the matter, since the share may have gone meanwhile,
            // so the table is read again. If it cannot be read, the share counts as still mounted
            // and no second mount is started over it.
            const std::optional<QList<MountedNetworkShare>> table = readTable();
            bool stillMounted = true;
            if (table) {
                const ShareAdoption::Snapshot snapshot = adoption->snapshot();
                stillMounted =
                    !NetworkMountTable::mounts(share, *table, snapshot.savedShares, snapshot.adoptions).isEmpty();
            }
            if (stillMounted) {
                // A live mount that was not stale still serves; a stale one does not.
                MainQueue::perform([report, isStale] { report(!isStale); });
                return;
            }
            MainQueue::perform(mountAgain);
        },
        QoS::UserInitiated);
}

} // namespace larkspire
