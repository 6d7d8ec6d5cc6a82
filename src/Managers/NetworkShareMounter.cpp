#include "Managers/NetworkShareMounter.h"

#include "Managers/BackgroundNotifications.h"
#include "Managers/CustomMountPointValidator.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareMounterHost.h"
#include "Platform/MacErrno.h"
#include "Platform/PasswordStore.h"
#include "Platform/Platform.h"
#include "Platform/StatfsCall.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"
#include "Utilities/TimeBoxedCall.h"
#include "Utilities/UUIDText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace larkspire {
namespace {

bool isCredentialRejection(qint32 status)
{
    return status == MacErrno::authenticationError || status == -5999 || status == -5046 || status == -5045;
}

bool samePath(const QString &a, const QString &b)
{
    return NetworkMountTable::normalizedMountPath(a) == NetworkMountTable::normalizedMountPath(b);
}

NetworkMountPlan::FolderCreationError folderCreationError(const std::error_code &error)
{
    using Kind = NetworkMountPlan::FolderCreationError::Kind;
    Kind kind = Kind::other;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted
        || error == std::errc::read_only_file_system)
        kind = Kind::noWritePermission;
    else if (error == std::errc::no_such_file_or_directory)
        kind = Kind::noSuchFile;
    // The numbers below 35 are the same on macOS; use its wording for them.
    const int value = error.value();
    const QString description = value > 0 && value < 35 ? MacErrno::description(value)
                                                         : QString::fromStdString(error.message());
    return {kind, description};
}

} // namespace

std::shared_ptr<NetworkShareMounter> NetworkShareMounter::create(NetworkShareMounterHost &host)
{
    return create(host, Options());
}

std::shared_ptr<NetworkShareMounter> NetworkShareMounter::create(NetworkShareMounterHost &host, Options options)
{
    return std::shared_ptr<NetworkShareMounter>(new NetworkShareMounter(host, std::move(options)));
}

NetworkShareMounter::NetworkShareMounter(NetworkShareMounterHost &host, Options options)
    : m_host(host), m_options(std::move(options))
{
}

// MARK: - Requests

void NetworkShareMounter::mount(const NetworkShare &share, bool userInitiated, Completion completion)
{
    // Asked for while the system goes to sleep: it runs after wake, and its
    // caller (a Shortcuts request among them) hears of it then.
    if (m_options.deferUntilWake) {
        std::weak_ptr<NetworkShareMounter> weak = weak_from_this();
        const auto later = [weak, share, userInitiated, completion] {
            if (const std::shared_ptr<NetworkShareMounter> self = weak.lock())
                self->mount(share, userInitiated, completion);
            else
                completion(false, std::nullopt);
        };
        if (m_options.deferUntilWake(later))
            return;
    }
    if (userInitiated) {
        // The user's own mount lifts the suppression and a password rejection.
        keepAlive().resume(share.id);
    } else if (keepAlive().isSuppressed(share.id)) {
        MainQueue::perform([completion = std::move(completion)] { completion(false, std::nullopt); });
        return;
    }
    {
        std::lock_guard lock(m_mountLock);
        auto it = m_pendingMountCompletions.find(share.id);
        if (it != m_pendingMountCompletions.end()) {
            it->append(std::move(completion)); // joins the attempt in progress
            return;
        }
        m_pendingMountCompletions.insert(share.id, {std::move(completion)});
    }

    std::weak_ptr<NetworkShareMounter> weak = weak_from_this();
    Dispatch::global(
        [weak, share, userInitiated] {
            const std::shared_ptr<NetworkShareMounter> self = weak.lock();
            if (!self)
                return;
            const Finish finish = [self, id = share.id](bool success, const std::optional<QString> &message) {
                QList<Completion> completions;
                {
                    std::lock_guard lock(self->m_mountLock);
                    completions = self->m_pendingMountCompletions.take(id);
                }
                MainQueue::perform([self, id, success, message, completions] {
                    if (success) {
                        if (BackgroundNotifications *receiver = self->notifications())
                            receiver->forgetLoginMountFailure(id);
                    }
                    for (const Completion &completion : completions)
                        completion(success, message);
                });
            };
            self->performMount(share, userInitiated, finish);
        },
        QoS::UserInitiated);
}

void NetworkShareMounter::performMount(const NetworkShare &share, bool userInitiated, const Finish &finish)
{
    // Checked before any folder is looked at or made: a name like "../x" would
    // put the default folder outside the share folder.
    if (const auto problem = NetworkMountPlan::mountFolderNameProblem(share)) {
        finish(false, *problem);
        return;
    }
    const QString mountPoint = m_host.configuredMountPoint(share);

    std::optional<NetworkMountPlan::StalledMount> stalled;
    {
        std::lock_guard lock(m_mountLock);
        if (m_stalledMounts.contains(share.id))
            stalled = m_stalledMounts.value(share.id);
    }
    const qint64 elapsed = stalled ? stalled->since.secsTo(currentDate()) : 0;

    const std::optional<QList<MountedNetworkShare>> table = m_host.currentMountTable();
    std::optional<MountedNetworkShare> existing;
    if (table) {
        const QList<MountedNetworkShare> own = m_host.mounts(share, *table);
        if (!own.isEmpty())
            existing = own.first();
    }

    // A background request never passes a stalled call; a user's request may,
    // once it has hung long enough.
    if (stalled && !(userInitiated && double(elapsed) >= m_options.stalledCallGrace)) {
        finish(false,
               QCoreApplication::translate("NetworkShareMounter",
                                           "A previous connection attempt to “%1” is still in progress.",
                                           "Network share mount error")
                   .arg(share.name));
        return;
    }
    if (existing) {
        Log::network().info("Share %{private}s is already mounted at %{private}s", {share.name, existing->mountPoint});
        m_host.refreshMountStatus(true, {});
        finish(true, std::nullopt);
        return;
    }
    if (table) {
        for (const MountedNetworkShare &entry : *table) {
            if (samePath(entry.mountPoint, mountPoint)) {
                // Its own address at its folder (counted as another saved
                // share's mount, or reached by another copy of the share):
                // that is no other share, it is mounted already.
                const std::optional<MountedNetworkShare::Endpoint> there =
                    MountedNetworkShare::endpoint(entry.source, entry.shareProtocol);
                if (entry.shareProtocol == share.shareProtocol && there && *there == share.endpoint()) {
                    finish(false, QCoreApplication::translate("NetworkShareMounter",
                                                              "“%1” is already mounted at “%2”.",
                                                              "Network share mount error: the share itself is "
                                                              "mounted at its folder")
                                      .arg(share.name, mountPoint));
                    return;
                }
                finish(false,
                       QCoreApplication::translate(
                           "NetworkShareMounter",
                           "“%1” cannot be mounted at “%2” because another share (%3) is already mounted there.",
                           "Network share mount error: mount point used by another share")
                           .arg(share.name, mountPoint, redactingURLPasswords(entry.source)));
                return;
            }
        }
    }
    if (stalled) {
        Log::network().notice("Retrying %{private}s although an earlier NetFS call is stalled (%{public}lds).",
                              {share.name, qlonglong(elapsed)});
    }

    // The folder rules every mount folder passes: nothing named "." or ".."
    // as stored (never resolved behind the user's back), no symbolic link on
    // the way, a folder or nothing at the end.
    if (const auto error = CustomMountPointValidator::folderError(mountPoint)) {
        Log::network().notice("Not mounting %{private}s: its folder %{private}s breaks the folder rules.",
                              {share.name, mountPoint});
        finish(false, *error);
        return;
    }
    // Files are reached where this machine keeps the Mac's folders; the mount
    // itself is asked for at the Mac path.
    const QString localMountPoint = Platform::localPath(mountPoint);

    const auto entries = folderEntries(localMountPoint, m_options.folderListingTimeout);
    if (const auto block = NetworkMountPlan::occupiedFolderBlock(share, mountPoint, entries)) {
        finish(false, *block);
        return;
    }

    const QFileInfo info(localMountPoint);
    QStringList created;
    if (!info.exists() && !info.isSymLink()) {
        // One level at a time, never through a link.
        const CustomMountPointValidator::CreatedFolders made =
            CustomMountPointValidator::createFolders(CustomMountPointValidator::normalizedPath(mountPoint));
        if (made.error) {
            CustomMountPointValidator::removeCreatedFolders(made.created);
            finish(false, made.throughLink
                              ? *made.error
                              : NetworkMountPlan::mountPointCreationFailureMessage(
                                    folderCreationError(std::error_code(made.errorNumber, std::generic_category())),
                                    mountPoint, share.name));
            return;
        }
        created = made.created;
    }

    std::optional<QString> password;
    bool passwordMissing = false;
    // A password is only ever sent with a user name: a guest share is
    // mounted without asking the store, which may not run at all.
    if (share.shareProtocol != ShareProtocol::nfs && !share.username.isEmpty()) {
        const UnlockPasswordStore::ReadResult read = keychain().read(UUIDText::upper(share.id));
        switch (read.kind) {
        case UnlockPasswordStore::ReadResult::Kind::found:
            password = read.password;
            break;
        case UnlockPasswordStore::ReadResult::Kind::notFound:
            passwordMissing = true;
            break;
        case UnlockPasswordStore::ReadResult::Kind::failed:
            Log::network().error("Could not read the saved password of %{private}s (status %{public}d).",
                                 {share.name, int(read.status)});
            // Without a store, trying again only fails again: keep-alive
            // waits for one, and a background mount tells the user why.
            if (!userInitiated && read.status == KeychainStatus::notAvailable)
                keepAlive().rejectForMissingPasswordStore(share, true);
            cleanUpMountPoint(mountPoint, created);
            finish(false, NetworkMountPlan::keychainFailureMessage(share, read.status));
            return;
        }
    }

    // Checked again, link by link, right before the mount: a folder swapped
    // for a link since would put the share over whatever the link names.
    if (const auto error = CustomMountPointValidator::folderError(mountPoint)) {
        Log::network().notice("Not mounting %{private}s: its folder %{private}s changed before the mount.",
                              {share.name, mountPoint});
        cleanUpMountPoint(mountPoint, created);
        finish(false, *error);
        return;
    }

    MountOutcome outcome = share.shareProtocol == ShareProtocol::nfs
                               ? runNFSMount(share, mountPoint)
                               : runNetFSMount(share, password, mountPoint, userInitiated);
    if (outcome.kind == MountOutcome::Kind::failed && outcome.status && isCredentialRejection(*outcome.status)) {
        // Refused without a password to send: the cause is the missing
        // password, not a wrong one.
        const bool noSavedPassword = passwordMissing && *outcome.status == MacErrno::authenticationError;
        if (noSavedPassword)
            outcome.message = NetworkMountPlan::missingPasswordMessage(share);
        keepAlive().rejectCredentials(share, !userInitiated, noSavedPassword);
    }

    m_host.setServerUnreachable(share.id, NetworkMountPlan::isServerUnreachable(
                                              outcome.kind == MountOutcome::Kind::failed ? outcome.status : std::nullopt,
                                              outcome.kind == MountOutcome::Kind::timedOut));
    const bool suppressed = keepAlive().isSuppressed(share.id);
    const MountResolution resolved = resolution(outcome, userInitiated, suppressed, share);
    if (resolved.undoMount) {
        Log::network().notice("Unmounting %{private}s again: it was ejected during an automatic mount.", {share.name});
        logUndoUnmount(share, mountPoint);
    }
    if (resolved.cleanUpMountPoint)
        cleanUpMountPoint(mountPoint, created);

    // The caller hears the result only once the published state shows it.
    m_host.refreshMountStatus(true, [finish, resolved] { finish(resolved.success, resolved.message); });
}

NetworkShareMounter::MountResolution NetworkShareMounter::resolution(const MountOutcome &outcome, bool userInitiated,
                                                                     bool suppressedAfter, const NetworkShare &share)
{
    switch (outcome.kind) {
    case MountOutcome::Kind::mounted:
        if (!userInitiated && suppressedAfter)
            return {false, std::nullopt, true, true};
        return {true, std::nullopt, false, false};
    case MountOutcome::Kind::adopted:
        return {true, std::nullopt, true, false};
    case MountOutcome::Kind::timedOut:
        // A call still running may yet mount at the folder: keep it.
        return {false, NetworkMountPlan::timeoutMessage(share), !outcome.stillRunning, false};
    case MountOutcome::Kind::failed:
        return {false, outcome.message, true, false};
    }
    return {};
}

// MARK: - Folders

std::optional<QStringList> NetworkShareMounter::folderEntries(const QString &path, double timeout)
{
    // One listing per folder at a time: a hung mount point ties up one thread.
    static InFlightPaths *listings = new InFlightPaths;
    const auto entries = TimeBoxedCall<std::optional<QStringList>>::run(
        path, *listings, timeout, [path]() -> std::optional<QStringList> {
            std::error_code error;
            std::filesystem::directory_iterator it(std::filesystem::path(path.toStdString()), error);
            if (error)
                return std::nullopt;
            QStringList names;
            for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
                if (error)
                    return std::nullopt;
                names.append(QString::fromStdString(it->path().filename().string()));
            }
            return names;
        });
    if (entries)
        return *entries;
    Log::network().notice("Reading the mount point folder timed out; mounting anyway.");
    return std::nullopt;
}

bool NetworkShareMounter::isMounted(const QString &path) const
{
    // A folder is a mount point when the file system that answers for it is
    // mounted on exactly that folder.
    StatfsCall *statfs = Platform::isInstalled() ? Platform::current().statfs : nullptr;
    if (!statfs)
        return false;
    const StatfsCall::Result result = statfs->statfs(path);
    return result.error == 0 && !result.mountedOn.isEmpty() && samePath(result.mountedOn, path);
}

void NetworkShareMounter::cleanUpMountPoint(const QString &path, const QStringList &created)
{
    if (created.isEmpty())
        return;
    const auto table = m_host.currentMountTable();
    if (!table)
        return;
    for (const MountedNetworkShare &entry : *table) {
        if (samePath(entry.mountPoint, path))
            return;
    }
    if (isMounted(path))
        return;
    // Only empty folders this attempt made go, never through a link; errors do not matter.
    CustomMountPointValidator::removeCreatedFolders(created);
}

void NetworkShareMounter::logUndoUnmount(const NetworkShare &share, const QString &mountPoint)
{
    const QString executable = Platform::isInstalled() && Platform::current().paths ? Platform::current().paths->umount()
                                                                                    : QStringLiteral("/sbin/umount");
    const ProcessResult result = runLongProcess(executable, {mountPoint}, std::nullopt, m_options.umountTimeout);
    if (!result.timedOut && result.exitCode == 0)
        return;
    const QString reason = result.timedOut ? QStringLiteral("timed out")
                                           : QStringLiteral("exit ") + QString::number(result.exitCode.value_or(-1));
    Log::network().notice("Could not unmount %{private}s again (%{public}s): %{private}s",
                          {share.name, reason, result.stderr});
}

std::optional<NetworkMountPlan::StalledMount> NetworkShareMounter::stalledMount(const QUuid &shareID) const
{
    std::lock_guard lock(m_mountLock);
    if (!m_stalledMounts.contains(shareID))
        return std::nullopt;
    return m_stalledMounts.value(shareID);
}

// MARK: - Services

KeepAliveManager &NetworkShareMounter::keepAlive() const
{
    return m_options.keepAlive ? *m_options.keepAlive : KeepAliveManager::shared();
}

UnlockPasswordStore &NetworkShareMounter::keychain() const
{
    return m_options.keychain ? *m_options.keychain : static_cast<UnlockPasswordStore &>(KeychainManager::shared());
}

BackgroundNotifications *NetworkShareMounter::notifications() const
{
    return m_options.notifications ? m_options.notifications : BackgroundNotifications::shared();
}

QDateTime NetworkShareMounter::currentDate() const
{
    if (m_options.now)
        return m_options.now();
    if (Platform::isInstalled() && Platform::current().now)
        return Platform::current().now();
    return QDateTime::currentDateTimeUtc();
}

QString NetworkShareMounter::homeDirectory() const
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->homeDirectory();
    return QDir::homePath();
}

} // namespace larkspire
