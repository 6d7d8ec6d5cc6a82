#pragma once

#include "Models/MountedNetworkShare.h"
#include "Models/NetworkShare.h"
#include "Models/ProcessResult.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace larkspire {

/// Pure rules for mounting and unmounting saved shares: addresses, mount_nfs
/// arguments, NetFS options, where a user name goes, guest retries, which mount
/// is the same share, and the messages of failures. Touches nothing.
namespace NetworkMountPlan {

/// A NetFS call whose caller stopped waiting and that has not returned yet.
struct StalledMount {
    QDateTime since;
    QUuid token;
    friend bool operator==(const StalledMount &, const StalledMount &) = default;
};

/// A failed /sbin/umount of a share, as the user is told.
struct UnmountFailure {
    QString message;
    /// Offering a forced unmount makes sense.
    bool canForce = false;
    friend bool operator==(const UnmountFailure &, const UnmountFailure &) = default;
};

/// Where an SMB/AFP/WebDAV user name travels: inside the URL, or as NetFS's
/// separate user argument (at most one of them is set).
struct UserPlacement {
    std::optional<QString> urlUser;
    std::optional<QString> user;
    friend bool operator==(const UserPlacement &, const UserPlacement &) = default;
};

/// Why a mount-point folder could not be created, in the terms the messages
/// distinguish.
struct FolderCreationError {
    enum class Kind { noWritePermission, noSuchFile, other };
    Kind kind = Kind::other;
    /// The system's description of the error.
    QString description;
};

/// Looks up a message by its English text and translator comment.
using Localize = std::function<QString(const char *key, const char *comment)>;
/// The application's translations (context "NetworkMountPlan").
QString defaultLocalize(const char *key, const char *comment);

/// The share's URL for NetFS; absent when the parts form no URL.
std::optional<QUrl> connectionURL(const NetworkShare &share, const std::optional<QString> &user);
/// The address shown in the share editor.
QString connectionPreview(const NetworkShare &share);
/// The address shown in the saved-share list.
QString listAddress(const NetworkShare &share);

/// The arguments of /sbin/mount_nfs: "-o", the options, "host:/path", mount point.
QStringList nfsArguments(const NetworkShare &share, const QString &mountPoint);
/// Absent when the share's server may be handed to mount_nfs: a host name or an
/// address literal that cannot be read as an option. Otherwise the message why not.
std::optional<QString> nfsServerProblem(const NetworkShare &share, const Localize &localize = defaultLocalize);

/// Why the share's server text is no host name or address (for any protocol),
/// else absent: such a server is never handed to a mount call.
std::optional<QString> serverProblem(const NetworkShare &share, const Localize &localize = defaultLocalize);

/// Why the default mount folder cannot be made from the share's name, else
/// absent. The default folder is one path component under the share folder, so
/// a name that is empty, "." or "..", or holds "/" or a NUL, is refused (a
/// custom mount point makes the name irrelevant).
std::optional<QString> mountFolderNameProblem(const NetworkShare &share, const Localize &localize = defaultLocalize);

/// "MountAtMountDir", "AllowSubMounts" and "MountFlags" (nosuid|nodev,
/// read-only when asked, ignore-ownership for SMB).
QVariantMap netFSMountOptions(const NetworkShare &share);
/// The open options of one NetFS call: no user interface, guest when asked.
QVariantMap netFSOpenOptions(bool asGuest);
UserPlacement netFSUserPlacement(const NetworkShare &share);
bool shouldRetryAsGuest(qint32 status);

/// A mount of the same share: first at the share's own folder with the same
/// protocol and path (any host), else anywhere with the same endpoint.
std::optional<MountedNetworkShare> mountOfSameShare(const NetworkShare &share, const QString &ownMountPoint,
                                                    const std::optional<QList<MountedNetworkShare>> &mountTable);

/// Refuses a folder that holds anything but ".DS_Store"; absent entries (the
/// listing failed or timed out) never block.
std::optional<QString> occupiedFolderBlock(const NetworkShare &share, const QString &mountPoint,
                                           const std::optional<QStringList> &entries,
                                           const Localize &localize = defaultLocalize);

QString timeoutMessage(const NetworkShare &share, const Localize &localize = defaultLocalize);
/// Whether a mount that ended this way never reached the server: it timed out,
/// or the network status says the host is down, unreachable or refused the connection.
bool isServerUnreachable(const std::optional<qint32> &status, bool timedOut);
/// The password store could not be read: why, in the desktop's words (the
/// status number goes to the log, not to the user).
QString keychainFailureMessage(const NetworkShare &share, qint32 status, const Localize &localize = defaultLocalize);
/// The share has a user name but no saved password, and the server refused it without one.
QString missingPasswordMessage(const NetworkShare &share, const Localize &localize = defaultLocalize);
QString nfsFailureMessage(const QString &stderrText, const QString &executable, std::optional<qint32> exitCode,
                          const NetworkShare &share, const QString &mountPoint,
                          const Localize &localize = defaultLocalize);
QString mountPointCreationFailureMessage(const FolderCreationError &error, const QString &mountPoint,
                                         const QString &shareName, const Localize &localize = defaultLocalize);

/// Classifies a failed /sbin/umount; command errors are shown with URL
/// passwords hidden.
UnmountFailure unmountFailure(const ProcessResult &result, const QString &shareName,
                              const Localize &localize = defaultLocalize);

} // namespace NetworkMountPlan
} // namespace larkspire
