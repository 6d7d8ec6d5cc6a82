#include "Managers/CustomMountPointValidator.h"

#include "Managers/FstabRules.h"
#include "Platform/FileStatus.h"
#include "Platform/MountedVolumes.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/InFlightPaths.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <system_error>

namespace larkspire {

QString CustomMountPointValidator::defaultHomeDirectory()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->homeDirectory();
    return QDir::homePath();
}

QString CustomMountPointValidator::normalizedPath(const QString &text, const QString &homeDirectory)
{
    QString path = text.trimmed();
    if (path == u'~' || path.startsWith(QLatin1String("~/")))
        path = homeDirectory + path.mid(1);
    if (!path.startsWith(u'/'))
        return path;
    // cleanPath resolves "." and ".." and drops the trailing "/", as a
    // standardised file URL does; the root stays "/". Above the root is the
    // root: a leading "/.." would otherwise stay and name another folder to
    // every check than to the system.
    path = QDir::cleanPath(path);
    while (path == QLatin1String("/..") || path.startsWith(QLatin1String("/../")))
        path = path.size() == 3 ? QStringLiteral("/") : path.mid(3);
    return path;
}

namespace {

QString mustBeFolderMessage()
{
    //: Custom mount point validation
    return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Must Be Folder",
                                   "The mount point must be a folder, not a file.");
}

/// A folder or nothing at the end of the path.
std::optional<QString> endError(const QString &normalizedPath)
{
    const QFileInfo info(Platform::localPath(normalizedPath));
    if (info.exists() && !info.isDir())
        return mustBeFolderMessage();
    return std::nullopt;
}

} // namespace

std::optional<QString> CustomMountPointValidator::writeTimeError(const QString &normalizedPath)
{
    if (std::optional<QString> error = pathRuleError(normalizedPath))
        return error;
    if (const std::optional<PathObstacle> obstacle = pathObstacle(normalizedPath))
        return obstacleMessage(*obstacle);
    return endError(normalizedPath);
}

bool CustomMountPointValidator::namesDotFolder(const QString &path)
{
    const QStringList parts = path.split(u'/');
    return parts.contains(QStringLiteral(".")) || parts.contains(QStringLiteral(".."));
}

QString CustomMountPointValidator::dotFolderMessage(const QString &path)
{
    //: Mount point validation; %1 = the folder path as stored
    return SymbolicText::localized("CustomMountPointValidator", "Mount Point Dot Folder",
                                   "“%1” passes through “.” or “..”. Enter the folder’s full path without them.")
        .arg(path);
}

std::optional<QString> CustomMountPointValidator::folderError(const QString &path)
{
    if (namesDotFolder(path))
        return dotFolderMessage(path);
    return writeTimeError(normalizedPath(path));
}

namespace {

/// Where a walk that must not follow links starts: the simulated root for
/// paths inside it (its own place is the platform's), the root otherwise.
QString trustedStart(const QString &localPath)
{
    const QString root = Platform::localPath(QStringLiteral("/"));
    if (root != QLatin1String("/") && (localPath == root || localPath.startsWith(root + u'/')))
        return root;
    return QStringLiteral("/");
}

} // namespace

CustomMountPointValidator::CreatedFolders CustomMountPointValidator::createFolders(const QString &normalizedPath)
{
    CreatedFolders result;
    const QString local = Platform::localPath(normalizedPath);
    const FileStatus::MadeFolders made = FileStatus::makeFolders(local, trustedStart(local));
    result.created = made.created;
    if (made.error == 0)
        return result;
    result.errorNumber = made.error;
    // A level that turned into a link on the way is refused as a link.
    if (const std::optional<QString> link = symbolicLinkComponent(normalizedPath)) {
        result.error = symbolicLinkMessage(*link);
        result.throughLink = true;
    } else
        result.error = FileStatus::errorDescription(made.error);
    return result;
}

QString CustomMountPointValidator::folderCreationCause(int errorNumber)
{
    // The number is the system's own, as the folder calls report it.
    const std::error_code error(errorNumber, std::generic_category());
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "You may not create folders there.");
    }
    if (error == std::errc::read_only_file_system) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "The disk that would hold it is read-only.");
    }
    if (error == std::errc::no_space_on_device) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "The disk that would hold it is full.");
    }
    if (error == std::errc::no_such_file_or_directory) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "A folder on its path is missing.");
    }
    if (error == std::errc::not_a_directory || error == std::errc::file_exists) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "A part of its path is a file, not a folder.");
    }
    if (error == std::errc::filename_too_long) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "A name in its path is too long.");
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator", "A part of its path is a symbolic link.");
    }
    if (error == std::errc::io_error) {
        //: Why a mount point folder could not be created
        return QCoreApplication::translate("CustomMountPointValidator",
                                           "The disk that would hold it did not respond correctly.");
    }
    //: Why a mount point folder could not be created; %1 = the system's error number
    return QCoreApplication::translate("CustomMountPointValidator", "The system refused it (error %1).")
        .arg(errorNumber);
}

void CustomMountPointValidator::removeCreatedFolders(const QStringList &created)
{
    for (auto it = created.crbegin(); it != created.crend(); ++it) {
        if (FileStatus::removeEmptyFolder(*it, trustedStart(*it)) != 0)
            return;
    }
}

QString CustomMountPointValidator::symbolicLinkMessage(const QString &link)
{
    //: Custom mount point validation; %1 = the path of the symbolic link in it
    return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Symbolic Link",
                                   "“%1” is a symbolic link. Choose the folder it points to, or another "
                                   "folder.")
        .arg(link);
}

std::optional<QString> CustomMountPointValidator::pathRuleError(const QString &path)
{
    //: Custom mount point validation
    if (path.isEmpty())
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Empty Path",
                                       "Enter a folder for the mount point.");
    if (!path.startsWith(u'/'))
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Must Be Absolute",
                                       "The mount point must be a full path starting with “/”.");
    if (path == u'/')
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Cannot Be Root",
                                       "The mount point cannot be the root folder “/”.");
    if (FstabRules::containsUnsafeFstabCharacter(path))
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Control Characters",
                                       "The folder or the volume holds a line break or another control "
                                       "character that /etc/fstab cannot hold.");
    return std::nullopt;
}

std::optional<CustomMountPointValidator::PathObstacle> CustomMountPointValidator::pathObstacle(
    const QString &normalizedPath)
{
    if (!normalizedPath.startsWith(u'/'))
        return std::nullopt;
    qsizetype end = 0;
    while (end < normalizedPath.size()) {
        const qsizetype slash = normalizedPath.indexOf(u'/', end + 1);
        end = slash < 0 ? normalizedPath.size() : slash;
        const QString part = normalizedPath.left(end);
        const QFileInfo info(Platform::localPath(part));
        if (info.isSymLink())
            return PathObstacle{PathObstacle::Kind::symbolicLink, part};
        if (!info.exists())
            return std::nullopt; // nothing below a missing folder exists either
        // The folder itself may be a file: that has its own message, given
        // after the claims; above it, a file leaves no folder to make.
        if (!info.isDir() && end < normalizedPath.size())
            return PathObstacle{PathObstacle::Kind::notFolder, part};
    }
    return std::nullopt;
}

QString CustomMountPointValidator::obstacleMessage(const PathObstacle &obstacle)
{
    if (obstacle.kind == PathObstacle::Kind::symbolicLink)
        return symbolicLinkMessage(obstacle.part);
    //: Custom mount point validation; %1 = the part of the path that is a file, not a folder
    return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Part Not Folder",
                                   "“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose "
                                   "another folder.")
        .arg(obstacle.part);
}

std::optional<QString> CustomMountPointValidator::symbolicLinkComponent(const QString &normalizedPath)
{
    // Nothing lies below a part that is no folder, so no link either.
    const std::optional<PathObstacle> obstacle = pathObstacle(normalizedPath);
    if (obstacle && obstacle->kind == PathObstacle::Kind::symbolicLink)
        return obstacle->part;
    return std::nullopt;
}

namespace {

MainScheduler *g_timeoutScheduler = nullptr;

} // namespace

void CustomMountPointValidator::setTimeoutScheduler(MainScheduler *scheduler)
{
    g_timeoutScheduler = scheduler;
}

std::optional<QString> CustomMountPointValidator::validationError(
    const QString &path, const std::function<std::optional<QString>(const QString &)> &savedClaim,
    const std::function<std::optional<QString>(const QString &)> &mountedVolumeName)
{
    const QString normalized = normalizedPath(path);
    if (std::optional<QString> error = pathRuleError(normalized))
        return error;
    // The check below and the system at boot both follow links; the entry
    // names the path, so a link would mount the volume over whatever it points
    // at (a link to /etc, say). A file on the way leaves no folder to make.
    if (const std::optional<PathObstacle> obstacle = pathObstacle(normalized))
        return obstacleMessage(*obstacle);
    if (savedClaim) {
        if (std::optional<QString> message = savedClaim(normalized))
            return message;
    }
    if (mountedVolumeName) {
        if (const std::optional<QString> name = mountedVolumeName(normalized)) {
            //: Custom mount point validation; %1 = the name of the volume mounted there
            return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point In Use",
                                           "“%1” is already mounted at this folder.")
                .arg(*name);
        }
    }
    return endError(normalized);
}

std::optional<QString> CustomMountPointValidator::validationError(const QString &path,
                                                                  const std::optional<Volume> &excluding,
                                                                  const QList<MountPointClaims::Claim> &claims,
                                                                  const std::optional<QString> &claimKey)
{
    return validationError(
        path,
        [&](const QString &normalized) -> std::optional<QString> {
            if (const std::optional<MountPointClaims::Claim> found = MountPointClaims::claim(normalized, claims, claimKey))
                return MountPointClaims::message(*found);
            return std::nullopt;
        },
        [&](const QString &normalized) { return mountedVolumeName(normalized, excluding); });
}

std::variant<CustomMountPointValidator::DirectoryInspection, QString> CustomMountPointValidator::inspectDirectory(
    const QString &path)
{
    const QString local = Platform::localPath(normalizedPath(path));
    const QFileInfo info(local);
    if (!info.exists() && !info.isSymLink())
        return DirectoryInspection{false, false, true};
    if (!info.isDir())
        return DirectoryInspection{true, false, false};
    const std::variant<bool, QString> listed = FileStatus::isEmptyDirectory(local);
    if (const QString *error = std::get_if<QString>(&listed))
        return *error;
    return DirectoryInspection{true, true, std::get<bool>(listed)};
}

std::optional<QString> CustomMountPointValidator::mountedVolumeName(const QString &path,
                                                                    const std::optional<Volume> &excluding)
{
    const QString target = QDir::cleanPath(normalizedPath(path));
    if (!Platform::isInstalled() || !Platform::current().mountedVolumes)
        return std::nullopt;
    const std::optional<QList<MountedVolumes::Volume>> volumes = Platform::current().mountedVolumes->mountedVolumes();
    if (!volumes)
        return std::nullopt;
    for (const MountedVolumes::Volume &volume : *volumes) {
        if (QDir::cleanPath(volume.path) != target)
            continue;
        // The edited volume at its own mount point, or under its own UUID, is no conflict.
        if (excluding && excluding->mountPoint && QDir::cleanPath(*excluding->mountPoint) == target)
            continue;
        if (excluding && volume.uuid && *volume.uuid == excluding->id)
            continue;
        if (volume.name)
            return volume.name;
        const QString last = QFileInfo(volume.path).fileName();
        return last.isEmpty() ? volume.path : last;
    }
    return std::nullopt;
}

namespace {

/// The one decision of a race between work and its time limit.
struct Race {
    std::mutex lock;
    bool finished = false;
};

} // namespace

void CustomMountPointValidator::runWithTimeoutErased(double timeout, std::function<std::shared_ptr<void>()> work,
                                                     std::function<void(std::shared_ptr<void>)> completion)
{
    const auto race = std::make_shared<Race>();
    // The first to arrive delivers; true for it.
    const auto finish = [race, completion](std::shared_ptr<void> value) {
        {
            std::lock_guard guard(race->lock);
            if (race->finished)
                return false;
            race->finished = true;
        }
        MainQueue::perform([completion, value] { completion(value); });
        return true;
    };

    // Outside the pool's slots: a check on a hung file system costs its thread,
    // not a slot, and starts at once, so its limit counts from the request.
    Dispatch::outside([work = std::move(work), finish] { finish(work()); }, QoS::UserInitiated);

    const int milliseconds = timeout > 0 ? int(timeout * 1000.0 + 0.5) : 0;
    const auto expire = [finish] { finish(nullptr); };
    const auto arm = [milliseconds, expire] {
        MainScheduler &scheduler = g_timeoutScheduler ? *g_timeoutScheduler : MainScheduler::system();
        scheduler.schedule(milliseconds, expire);
    };
    if (MainQueue::isMainThread())
        arm();
    else
        MainQueue::perform(arm);
}

void CustomMountPointValidator::check(const QString &path, const std::optional<Volume> &excluding,
                                      const QList<MountPointClaims::Claim> &claims,
                                      const std::optional<QString> &claimKey, double timeout,
                                      std::function<void(const Check &)> completion)
{
    // A check of a folder on a hung file system never returns; each further
    // check of it would pin one more thread. One runs per path; the rest time
    // out at once.
    static InFlightPaths inFlight;
    const QString key = normalizedPath(path);
    if (!inFlight.insert(key)) {
        MainQueue::perform([completion] { completion(Check::timedOut()); });
        return;
    }
    runWithTimeout<Check>(
        timeout,
        [path, excluding, claims, claimKey, key]() {
            Check result;
            if (std::optional<QString> message = validationError(path, excluding, claims, claimKey)) {
                result = Check::invalid(*message);
            } else {
                const std::variant<DirectoryInspection, QString> inspected = inspectDirectory(path);
                if (const QString *error = std::get_if<QString>(&inspected)) {
                    result = Check::inspectFailed(*error);
                } else {
                    const DirectoryInspection &found = std::get<DirectoryInspection>(inspected);
                    result = Check::directory(found.exists, found.isDirectory, found.isEmpty);
                }
            }
            inFlight.remove(key);
            return result;
        },
        [completion](std::optional<Check> result) { completion(result.value_or(Check::timedOut())); });
}

} // namespace larkspire
