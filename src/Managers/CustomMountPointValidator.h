#pragma once

#include "Managers/MountPointClaims.h"
#include "Models/DiskModels.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace larkspire {

class MainScheduler;

/// The rules a folder path must pass before it becomes a custom mount point of
/// a volume or a saved network share.
namespace CustomMountPointValidator {

/// The user's home folder as the installed platform reports it.
QString defaultHomeDirectory();

/// Trimmed, a leading "~" expanded to `homeDirectory`, and, for an absolute
/// path, standardised ("." and ".." resolved, no trailing "/"). A relative
/// path comes back as typed (after trimming).
QString normalizedPath(const QString &text, const QString &homeDirectory = defaultHomeDirectory());

/// The message of the first rule a normalised path breaks: empty, not
/// absolute, the root, or a character /etc/fstab cannot carry. Absent when
/// the path passes.
std::optional<QString> pathRuleError(const QString &normalizedPath);

/// The first leading part of an absolute, normalised path (itself included)
/// that is a symbolic link, as a path; absent when there is none. May block on
/// a hung file system.
std::optional<QString> symbolicLinkComponent(const QString &normalizedPath);
/// The refusal naming a symbolic link in a mount-point path.
QString symbolicLinkMessage(const QString &link);
/// What stands on the way to a mount folder, read part by part from the root
/// without following links: the first part that is a symbolic link, or the
/// first part above the folder that exists and is no folder (a file). The one
/// rule of every mount folder, a volume's or a share's: each part that exists
/// is a real folder. Absent when nothing is in the way. May block on a hung
/// file system.
struct PathObstacle {
    enum class Kind { symbolicLink, notFolder };
    Kind kind = Kind::symbolicLink;
    /// The leading part of the path that is in the way.
    QString part;
    friend bool operator==(const PathObstacle &, const PathObstacle &) = default;
};
std::optional<PathObstacle> pathObstacle(const QString &normalizedPath);
/// The refusal of a path obstacle.
QString obstacleMessage(const PathObstacle &obstacle);
/// The checks made again right before a rule naming the folder is written:
/// the path rules, nothing in the way (`pathObstacle`: no symbolic link, no
/// file above the folder), and a folder or nothing at the end. The first
/// failure's message, or absent.
std::optional<QString> writeTimeError(const QString &normalizedPath);

/// Whether the path, as given, names "." or ".." as one of its folders.
bool namesDotFolder(const QString &path);
/// The refusal of a stored mount folder that names "." or "..": such a path is
/// refused as it stands, never resolved behind the user's back.
QString dotFolderMessage(const QString &path);
/// The checks a mount folder (a volume's or a share's) passes right before it
/// is created or mounted on: nothing named "." or ".." in it as given, then
/// the checks of `writeTimeError`, link by link. The first failure's message,
/// or absent.
std::optional<QString> folderError(const QString &path);

/// What `createFolders` did.
struct CreatedFolders {
    /// The message of the failure (a symbolic link met on the way is named as
    /// such); absent on success.
    std::optional<QString> error;
    /// The system's error number of the failure; 0 on success.
    int errorNumber = 0;
    /// The failure was a symbolic link met on the way.
    bool throughLink = false;
    /// The folders this call made (as paths of this machine), outermost first.
    QStringList created;
};
/// Creates the missing folders of a normalised absolute path one level at a
/// time, each made and opened inside the one before it and never through a
/// symbolic link, so a folder swapped for a link meanwhile is refused rather
/// than walked through.
CreatedFolders createFolders(const QString &normalizedPath);
/// Why `createFolders` failed, from its error number, in the interface
/// language: what the user can act on, never the system's English text.
QString folderCreationCause(int errorNumber);
/// Removes what `createFolders` made, deepest first, as long as each is empty
/// and is reached without following a link; stops at the first that stays.
void removeCreatedFolders(const QStringList &created);

/// The outcome of the time-boxed check before a folder becomes a custom mount point.
struct Check {
    enum class Kind { invalid, directory, inspectFailed, timedOut };
    Kind kind = Kind::timedOut;
    /// The message (invalid) or the error's description (inspectFailed).
    QString text;
    bool exists = false;
    bool isDirectory = false;
    bool isEmpty = false;

    static Check invalid(QString message) { return {Kind::invalid, std::move(message), false, false, false}; }
    static Check directory(bool exists, bool isDirectory, bool isEmpty)
    {
        return {Kind::directory, QString(), exists, isDirectory, isEmpty};
    }
    static Check inspectFailed(QString description)
    {
        return {Kind::inspectFailed, std::move(description), false, false, false};
    }
    static Check timedOut() { return {}; }
    friend bool operator==(const Check &, const Check &) = default;
};

/// What is at a path: (exists, isDirectory, isEmpty).
struct DirectoryInspection {
    bool exists = false;
    bool isDirectory = false;
    bool isEmpty = true;
    friend bool operator==(const DirectoryInspection &, const DirectoryInspection &) = default;
};

/// The first error of a proposed mount point, with the claim message and the
/// name of a volume mounted there from the two look-ups (each given the
/// normalised path); absent when it passes. A path where nothing exists passes;
/// one with a symbolic link anywhere in it, or a file above the folder, fails
/// naming that part.
std::optional<QString> validationError(const QString &path,
                                       const std::function<std::optional<QString>(const QString &)> &savedClaim,
                                       const std::function<std::optional<QString>(const QString &)> &mountedVolumeName);
/// The same against the claims (the one keyed `claimKey` skipped) and the
/// mounted volumes other than `excluding`.
std::optional<QString> validationError(const QString &path, const std::optional<Volume> &excluding,
                                       const QList<MountPointClaims::Claim> &claims,
                                       const std::optional<QString> &claimKey);

/// What is at the normalised path (read on this machine through the installed
/// system paths); the error's description when a folder cannot be listed.
std::variant<DirectoryInspection, QString> inspectDirectory(const QString &path);

/// The name of another volume mounted exactly at the path (the volume's own
/// name, else the last component of its mount point); absent when none is, or
/// when it is `excluding` or that volume's own mount point.
std::optional<QString> mountedVolumeName(const QString &path, const std::optional<Volume> &excluding);

/// Validates and inspects the path on the global pool and hands the outcome
/// to `completion` once, on the main thread; `timedOut` after `timeout`
/// seconds. One check per path runs at a time: while an earlier check of the
/// same path still hangs, a new one answers `timedOut` at once and starts no work.
void check(const QString &path, const std::optional<Volume> &excluding, const QList<MountPointClaims::Claim> &claims,
           const std::optional<QString> &claimKey, double timeout, std::function<void(const Check &)> completion);

/// Races `work` (on the global pool, user-initiated) against `timeout` seconds:
/// `completion` runs once on the main thread with the work's value or, when
/// the time ran out first, with nothing. Late work is not cancelled; its value
/// is dropped, and it no longer holds a slot of the pool.
template <typename T>
void runWithTimeout(double timeout, std::function<T()> work, std::function<void(std::optional<T>)> completion);

/// Arms the time limits of `runWithTimeout` (null: the main run loop's timers).
/// Tests step time by hand through it.
void setTimeoutScheduler(MainScheduler *scheduler);

/// Untyped core of `runWithTimeout`.
void runWithTimeoutErased(double timeout, std::function<std::shared_ptr<void>()> work,
                          std::function<void(std::shared_ptr<void>)> completion);

template <typename T>
void runWithTimeout(double timeout, std::function<T()> work, std::function<void(std::optional<T>)> completion)
{
    runWithTimeoutErased(
        timeout, [work = std::move(work)]() -> std::shared_ptr<void> { return std::make_shared<T>(work()); },
        [completion = std::move(completion)](std::shared_ptr<void> value) {
            if (value)
                completion(*std::static_pointer_cast<T>(value));
            else
                completion(std::nullopt);
        });
}

} // namespace CustomMountPointValidator
} // namespace larkspire
