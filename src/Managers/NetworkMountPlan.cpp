/*
 * Makes the decisions and texts around mounting a share: which address, user and options a mount
 * gets, what keeps it from starting, and which message a failure becomes. NFS shares turn into
 * command arguments, the other protocols into a URL with option maps, and netFSUserPlacement
 * settles where the user name goes. The addresses shown to the user come from the same builders,
 * with the path first passed through SharePasswordText. No state is kept here: the mount table,
 * folder entries, status codes and error output arrive as arguments, and so does the function that
 * translates the messages.
 */
#include "Managers/NetworkMountPlan.h"

#include "Managers/NetworkMountTable.h"
#include "Models/SharePasswordText.h"
#include "Platform/MacErrno.h"
#include "Platform/PasswordStore.h"
#include "Utilities/PathText.h"
#include "Utilities/Shell.h"

#include <QCoreApplication>

namespace larkspire {
// Inside NetworkMountPlan so that the message extractor files their texts under its context.
namespace NetworkMountPlan {
namespace {

QString bracketedIfIPv6(const QString &host)
{
    // The port has been split off before, so a colon means an IPv6 literal: “fe80::1” becomes
    // “[fe80::1]”, while “nas.local” stays as it is. Without the brackets, the colon before the
    // path could not be told from those of the host.
    return host.contains(u':') ? u'[' + host + u']' : host;
}

QString afpHint(const NetworkMountPlan::Localize &localize)
{
    return localize("Apple has removed support for AFP in modern macOS versions. Consider switching this share to "
                    "SMB or NFS.",
                    "Deprecated share protocol hint");
}

QString administratorFolderText(const QString &shareName, const QString &mountPoint,
                                const NetworkMountPlan::Localize &localize)
{
    // “%1” stands in the text twice, for the share and for the end of the suggested path; one arg
    // call fills both.
    return localize("Could not mount “%1” at “%2”.\n\nThe mount location requires administrator privileges. Please "
                    "use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount Point empty "
                    "to use the default location.",
                    "Network share mount error")
        .arg(shareName, mountPoint);
}

} // namespace
} // namespace NetworkMountPlan

QString NetworkMountPlan::defaultLocalize(const char *key, const char *comment)
{
    // The context the message extractor gives this namespace's localize("…", "…") calls.
    return QCoreApplication::translate("larkspire::NetworkMountPlan", key, comment);
}

std::optional<QUrl> NetworkMountPlan::connectionURL(const NetworkShare &share, const std::optional<QString> &user)
{
    const NetworkShare::HostAndPort hostAndPort = NetworkShare::hostAndPort(share.server);
    QUrl url;
    url.setScheme(share.urlScheme());
    // DecodedMode takes the text literally, here and for the path: a percent sign in a name is
    // encoded, not read as the start of an escape.
    if (user)
        url.setUserName(*user, QUrl::DecodedMode);
    // QUrl writes a host holding ":" in brackets itself.
    url.setHost(hostAndPort.host, QUrl::DecodedMode);
    if (hostAndPort.port) {
        // Checked before the cast to int and before setPort, where -1 would mean no port at all. A
        // port of 70000 gives no URL.
        if (*hostAndPort.port < 0 || *hostAndPort.port > 65535)
            return std::nullopt;
        url.setPort(int(*hostAndPort.port));
    }
    url.setPath(u'/' + share.safeSharePath(), QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

namespace {

/// The share path as an address shown to the user carries it: a piece that
/// may be a password hidden (the path as mounted keeps the user's text).
QString shownSharePath(const NetworkShare &share)
{
    return SharePasswordText::shownText(share.safeSharePath());
}

/// The URL as shown: the same, with the path shown as above.
QString shownURL(QUrl url, const NetworkShare &share)
{
    url.setPath(u'/' + shownSharePath(share), QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString NetworkMountPlan::connectionPreview(const NetworkShare &input)
{
    NetworkShare share = input;
    // Fills in only the local copy, so a share whose fields are still empty gives a readable
    // address.
    if (share.server.isEmpty())
        share.server = QStringLiteral("server");
    if (share.sharePath.isEmpty())
        share.sharePath = QStringLiteral("share");

    if (share.shareProtocol == ShareProtocol::nfs) {
        // Reuses the builder of the mount arguments, so the preview cannot drift away from them.
        // It relies on their order: options at index 1, address at index 2. The mount point is not
        // shown and stays empty.
        const QStringList arguments = nfsArguments(share, QString());
        // "host:/path": the path as shown in place of the path as mounted.
        const QString mountedPath = u'/' + PathText::strippingSlashes(share.safeSharePath());
        QString address = arguments.at(2);
        // Cuts the path off the end and puts its shown form there. The cut goes by length alone,
        // so it is made only when the address really ends in that path.
        if (address.endsWith(mountedPath))
            address = address.chopped(mountedPath.size()) + u'/' + PathText::strippingSlashes(shownSharePath(share));
        const QStringList options = arguments.at(1).split(u',');
        // Of the options only the port is shown. Host nas.local, port 2049 and path exports/media
        // give “nas.local:/exports/media -o port=2049”.
        for (const QString &option : options) {
            if (option.startsWith(QLatin1String("port=")))
                return address + QLatin1String(" -o ") + option;
        }
        return address;
    }
    const UserPlacement placement = netFSUserPlacement(share);
    if (const auto url = connectionURL(share, placement.urlUser))
        return shownURL(*url, share);
    // Reached when no valid URL can be formed, for example with a port out of range. The server
    // then appears as it was entered.
    return share.urlScheme() + QLatin1String("://") + share.server + u'/' + shownSharePath(share);
}

QString NetworkMountPlan::listAddress(const NetworkShare &share)
{
    // The preview leaves out a user name that is handed over apart from the URL, and the list adds
    // it. For SMB, “alice” has no urlUser, so the URL is built with the name here; “WORK\alice”
    // has one, and the preview already carries it.
    if (share.shareProtocol != ShareProtocol::nfs && !share.username.isEmpty()
        && !netFSUserPlacement(share).urlUser) {
        if (const auto url = connectionURL(share, share.username))
            return shownURL(*url, share);
    }
    return connectionPreview(share);
}

QStringList NetworkMountPlan::nfsArguments(const NetworkShare &share, const QString &mountPoint)
{
    // A password typed into the path never becomes an argument every user can read.
    const QString path = u'/' + PathText::strippingSlashes(share.safeSharePath());
    const NetworkShare::HostAndPort hostAndPort = NetworkShare::hostAndPort(share.server);
    // Asks for a reserved source port, which many NFS servers require of their clients.
    QStringList options{QStringLiteral("resvport")};
    if (hostAndPort.port)
        options.append(QStringLiteral("port=") + QString::number(*hostAndPort.port));
    if (share.readOnly)
        options.append(QStringLiteral("rdonly"));
    // With a soft mount, requests to a server that stopped answering fail after the retries; on a
    // hard mount, programs keep waiting for it.
    if (share.softMount) {
        options.append({QStringLiteral("soft"), QStringLiteral("intr"), QStringLiteral("timeo=10"),
                        QStringLiteral("retrans=3"), QStringLiteral("deadtimeout=30")});
    }
    // connectionPreview reads this list by index, so the order must stay. Port 2049 on a read-only
    // share gives the options “resvport,port=2049,rdonly”, followed by the soft mount group if
    // that is chosen.
    return {QStringLiteral("-o"), options.join(u','), bracketedIfIPv6(hostAndPort.host) + u':' + path, mountPoint};
}

std::optional<QString> NetworkMountPlan::nfsServerProblem(const NetworkShare &share, const Localize &localize)
{
    // The server argument starts with the host: a host that is no host name or
    // address literal, above all one starting with "-", could be read as an option.
    return serverProblem(share, localize);
}

std::optional<QString> NetworkMountPlan::serverProblem(const NetworkShare &share, const Localize &localize)
{
    const QString host = NetworkShare::hostAndPort(share.server).host;
    // The address is checked as entered and the host once more after the port is split off, so an
    // entry that leaves no host is refused too.
    if (!NetworkShare::serverAddressProblem(share.server) && !host.isEmpty() && !host.startsWith(u'-'))
        return std::nullopt;
    return localize("“%1” was not mounted: its server address “%2” is not a valid host name or IP address. Correct "
                    "it in the share’s settings.",
                    "Network share mount error: 1 = share name, 2 = server address")
        .arg(share.name, share.server);
}

std::optional<QString> NetworkMountPlan::mountFolderNameProblem(const NetworkShare &share, const Localize &localize)
{
    // With a custom mount point the name does not become a folder name, so it may hold anything.
    if (share.customMountPoint && !share.customMountPoint->isEmpty())
        return std::nullopt;
    const QString &name = share.name;
    // The name has to work as a single path component: “..” would lead to the parent folder, “a/b”
    // would add a level, and a zero character would end the path early in system calls.
    if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
        && !name.contains(QChar(0)))
        return std::nullopt;
    return localize("“%1” was not mounted: its name cannot be used as the name of its mount folder (it is empty, "
                    "“.” or “..”, or holds “/”). Rename the share or give it a custom mount point.",
                    "Network share mount error: 1 = share name")
        .arg(name);
}

QVariantMap NetworkMountPlan::netFSMountOptions(const NetworkShare &share)
{
    qint32 flags = 0x18; // no set-user-ID programs, no device files
    if (share.readOnly)
        flags |= 0x1;
    if (share.shareProtocol == ShareProtocol::smb)
        flags |= 0x200000; // ignore ownership
    // A read-only SMB share gets 0x18 | 0x1 | 0x200000 = 0x200019, a writable AFP share stays at
    // 0x18. MountAtMountDir makes NetFS mount on the given folder itself instead of on a new one
    // inside it.
    return {{QStringLiteral("MountAtMountDir"), true},
            {QStringLiteral("AllowSubMounts"), true},
            {QStringLiteral("MountFlags"), flags}};
}

QVariantMap NetworkMountPlan::netFSOpenOptions(bool asGuest)
{
    // NoUI keeps NetFS from showing its own login dialog, so a refused login comes back as a
    // status that the caller can handle.
    QVariantMap options{{QStringLiteral("UIOption"), QStringLiteral("NoUI")}};
    if (asGuest)
        options.insert(QStringLiteral("Guest"), true);
    return options;
}

NetworkMountPlan::UserPlacement NetworkMountPlan::netFSUserPlacement(const NetworkShare &share)
{
    // The result has three forms: no user at all, a user inside the URL, or a user passed apart
    // from it. An SMB name with a domain goes into the URL, where a semicolon separates the two:
    // “WORK\alice” becomes “WORK;alice”. Plain “alice” fills the second field.
    if (share.shareProtocol == ShareProtocol::nfs || share.username.isEmpty())
        return {};
    if (share.shareProtocol == ShareProtocol::smb
        && (share.username.contains(u';') || share.username.contains(u'\\'))) {
        QString urlUser = share.username;
        urlUser.replace(u'\\', u';');
        return {urlUser, std::nullopt};
    }
    return {std::nullopt, share.username};
}

bool NetworkMountPlan::shouldRetryAsGuest(qint32 status)
{
    // The listed statuses are final, and an unlisted one leads to a guest attempt: 61 gives false,
    // 80 gives true. A further status that should end the attempt has to be added to the list.
    switch (status) {
    case 0:
    case 2:
    case 16:
    case 17:
    case 50:
    case 51:
    case 60:
    case 61:
    case 64:
    case 65:
    case -5998:
        return false;
    default:
        return true;
    }
}

std::optional<MountedNetworkShare>
NetworkMountPlan::mountOfSameShare(const NetworkShare &share, const QString &ownMountPoint,
                                   const std::optional<QList<MountedNetworkShare>> &mountTable)
{
    // An unreadable table and an empty one give the same answer, so no result does not prove that
    // the share is unmounted.
    if (!mountTable || mountTable->isEmpty())
        return std::nullopt;
    const MountedNetworkShare::Endpoint wanted = share.endpoint();
    const QString ownFolder = NetworkMountTable::normalizedMountPath(ownMountPoint);

    // The first pass goes through the whole table for the share's own folder, so a mount there
    // wins even when one elsewhere is listed earlier. The host is not compared: protocol, folder
    // and path are enough, also when the table names the server differently.
    for (const MountedNetworkShare &entry : *mountTable) {
        if (entry.shareProtocol != share.shareProtocol
            || NetworkMountTable::normalizedMountPath(entry.mountPoint) != ownFolder)
            continue;
        const auto endpoint = MountedNetworkShare::endpoint(entry.source, entry.shareProtocol);
        if (endpoint && endpoint->path == wanted.path)
            return entry;
    }
    for (const MountedNetworkShare &entry : *mountTable) {
        if (entry.shareProtocol != share.shareProtocol)
            continue;
        const auto endpoint = MountedNetworkShare::endpoint(entry.source, entry.shareProtocol);
        // The second pass accepts a mount at another folder, so here the server has to match. An
        // entry without a host cannot be told apart from one on a different server and is passed
        // over.
        if (!endpoint || endpoint->host.isEmpty())
            continue;
        if (endpoint->host != wanted.host || endpoint->path != wanted.path)
            continue;
        // An NFS source has the form host:/path and carries no port, which nfsArguments passes as
        // an option, so comparing it would miss real matches. For SMB, ports 445 and 4450 on one
        // host count as different shares.
        if (entry.shareProtocol != ShareProtocol::nfs && endpoint->port != wanted.port)
            continue;
        return entry;
    }
    return std::nullopt;
}

std::optional<QString> NetworkMountPlan::occupiedFolderBlock(const NetworkShare &share, const QString &mountPoint,
                                                             const std::optional<QStringList> &entries,
                                                             const Localize &localize)
{
    // Without a listing nothing is known about the folder, and that does not block the mount; only
    // an entry actually seen does.
    if (!entries)
        return std::nullopt;
    for (const QString &entry : *entries) {
        // Finder leaves .DS_Store in folders it has shown, so that file alone does not count as
        // content. The first other entry decides.
        if (entry != QLatin1String(".DS_Store")) {
            return localize("“%1” was not mounted at “%2” because that folder is not empty: mounting there would "
                            "hide its files until the share is unmounted. Choose an empty folder as the mount point.",
                            "Network share mount error: 1 = share name, 2 = mount point path")
                .arg(share.name, mountPoint);
        }
    }
    return std::nullopt;
}

QString NetworkMountPlan::timeoutMessage(const NetworkShare &share, const Localize &localize)
{
    QString message = localize("Mounting “%1” timed out. Check that the server is reachable and try again.",
                               "Network share mount error")
                          .arg(share.name);
    if (share.shareProtocol == ShareProtocol::afp)
        message += QLatin1String("\n\n") + afpHint(localize);
    return message;
}

QString NetworkMountPlan::keychainFailureMessage(const NetworkShare &share, qint32 status, const Localize &localize)
{
    // The cases differ in what the user can do: start a password store, unlock it, or neither. A
    // cancelled prompt is answered like a locked store.
    switch (status) {
    case KeychainStatus::notAvailable:
        return localize("Larkspire could not read the saved password for “%1”: no password store is running. Start "
                        "the desktop's keyring (such as GNOME Keyring or KWallet) and try again.",
                        "Network share mount error: no Secret Service (password store) answers on this desktop")
            .arg(share.name);
    case KeychainStatus::interactionNotAllowed:
    case KeychainStatus::userCanceled:
        return localize("Larkspire could not read the saved password for “%1”: the password store is locked. Unlock "
                        "the desktop's keyring and try again.",
                        "Network share mount error: the password store is locked")
            .arg(share.name);
    default:
        return localize("Larkspire could not read the saved password for “%1” from the password store.",
                        "Network share mount error: password store read failed")
            .arg(share.name);
    }
}

QString NetworkMountPlan::missingPasswordMessage(const NetworkShare &share, const Localize &localize)
{
    return localize("No saved password was found for “%1”, and the server did not accept the user name without "
                    "one. Enter the password in Settings → Network Shares and connect again.",
                    "Network share mount error: the share has a user name but no saved password")
        .arg(share.name);
}

QString NetworkMountPlan::nfsFailureMessage(const QString &stderrText, const QString &executable,
                                            std::optional<qint32> exitCode, const NetworkShare &share,
                                            const QString &mountPoint, const Localize &localize)
{
    QString text = stderrText;
    // A tool that failed without a word still needs a message, so one is made from its name and
    // code, such as “mount_nfs exited with code 64.”; a missing code appears as -1.
    if (text.isEmpty())
        text = executable + QLatin1String(" exited with code ") + QString::number(exitCode.value_or(-1)) + u'.';
    // Done before anything is matched or returned, because error output can repeat the address
    // that was used.
    text = redactingURLPasswords(text);
    const QString lower = text.toLower();
    // Compared in lower case, as the capitals vary between tools. These phrases are answered with
    // advice on the mount folder instead of the raw text.
    if (lower.contains(QLatin1String("permission denied")) || lower.contains(QLatin1String("operation not permitted"))
        || lower.contains(QLatin1String("not owner")))
        return administratorFolderText(share.name, mountPoint, localize);
    return text;
}

QString NetworkMountPlan::mountPointCreationFailureMessage(const FolderCreationError &error, const QString &mountPoint,
                                                           const QString &shareName, const Localize &localize)
{
    // Each kind but “other” gets the advice on choosing a folder; “other” passes on the system's
    // own description.
    if (error.kind != FolderCreationError::Kind::other) {
        return localize("Cannot create mount point at “%1”.\n\nThis location requires administrator privileges. "
                        "Please use a path within your home folder (e.g., ~/larkspire/%2) or leave the Custom Mount "
                        "Point empty to use the default location.",
                        "Network share mount error: 1 = mount point path, 2 = share name")
            .arg(mountPoint, shareName);
    }
    return localize("Failed to create mount point at “%1”: %2",
                    "Network share mount error: 1 = mount point path, 2 = system error")
        .arg(mountPoint, error.description);
}

NetworkMountPlan::UnmountFailure NetworkMountPlan::unmountFailure(const ProcessResult &result,
                                                                  const QString &shareName, const Localize &localize)
{
    // Comes first because a process that ran out of time may have left incomplete output. The
    // second value is canForce, which decides whether the bulk alert may offer a forced unmount.
    if (result.timedOut)
        return {localize("Unmounting “%1” timed out.", "Network share unmount error").arg(shareName), true};
    const QString text = result.stderr;
    const QString lower = text.toLower();
    // The one group of results with canForce false, as there is nothing left to force. It is still
    // returned as a failure, not as a success.
    if (lower.contains(QLatin1String("not currently mounted")) || lower.contains(QLatin1String("not a mount point"))
        || lower.contains(QLatin1String("not mounted")))
        return {localize("“%1” is no longer mounted.", "Network share unmount error").arg(shareName), false};
    // Tested before the general case, so that “Resource busy” becomes a plain sentence instead of
    // being quoted.
    if (lower.contains(QLatin1String("busy")))
        return {localize("“%1” is busy: a file on it is still in use.", "Network share unmount error").arg(shareName),
                true};
    if (!text.isEmpty())
        return {localize("Could not unmount “%1”: %2", "Network share unmount error")
                    .arg(shareName, redactingURLPasswords(text)),
                true};
    return {localize("Could not unmount “%1” (code %2).", "Network share unmount error")
                .arg(shareName, QString::number(result.exitCode.value_or(-1))),
            true};
}

bool NetworkMountPlan::isServerUnreachable(const std::optional<qint32> &status, bool timedOut)
{
    // A time-out decides alone, even without a status. With neither, the answer is false: an
    // unknown cause is not taken for an unreachable server.
    if (timedOut)
        return true;
    return status && (*status == MacErrno::hostUnreachable || *status == MacErrno::hostDown
                      || *status == MacErrno::networkUnreachable || *status == MacErrno::timedOut
                      || *status == MacErrno::connectionRefused);
}

} // namespace larkspire
