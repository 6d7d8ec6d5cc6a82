/*
 * Simulates a synchronous network mount. The URL's scheme picks a file system, and its host and
 * path pick a server and share in the state. Faults are served before any of this. The checks and
 * the recording of the mount then run inside one store update, so they judge the same state that
 * receives the mount. The order of the checks decides which error is returned when several apply.
 */
#include "Platform/Simulated/SimulatedNetFS.h"

#include "Platform/MacErrno.h"

#include "state/Faults.h"
#include "state/Mounting.h"
#include "state/Network.h"
#include "state/StateStore.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire {
namespace {

QString fileSystemFor(const QString &scheme)
{
    if (scheme == QLatin1String("smb") || scheme == QLatin1String("cifs"))
        return QStringLiteral("smbfs");
    if (scheme == QLatin1String("afp"))
        return QStringLiteral("afpfs");
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QStringLiteral("webdav");
    if (scheme == QLatin1String("nfs"))
        return QStringLiteral("nfs");
    return {};
}

// Maps back to the name looked up in a server's protocol list: cifs has become smbfs and so is
// checked as "smb", while http and https are both checked as "webdav".
QString protocolFor(const QString &fileSystem)
{
    if (fileSystem == QLatin1String("smbfs"))
        return QStringLiteral("smb");
    if (fileSystem == QLatin1String("afpfs"))
        return QStringLiteral("afp");
    return fileSystem;
}

} // namespace

int SimulatedNetFS::mountURLSync(const QUrl &url, const QString &mountPath, const std::optional<QString> &user,
                                 const std::optional<QString> &password, const QVariantMap &openOptions,
                                 const QVariantMap &mountOptions, QStringList *mountPoints)
{
    using namespace simmac;
    const Folder folder(m_root);
    const StateStore store{folder};
    // The fault may target the bare host or the whole URL. A status wins over a fail text, and a
    // fault with neither only delays the mount.
    if (const auto fault = Faults::take(store, QStringLiteral("netfs"), QString(), {url.host(), url.toString()})) {
        Faults::waitOut(store, *fault);
        if (fault->status != 0)
            return fault->status;
        if (fault->failText)
            return MacErrno::inputOutput;
    }

    const QString fileSystem = fileSystemFor(url.scheme().toLower());
    if (fileSystem.isEmpty() || url.host().isEmpty())
        return MacErrno::protocolNotSupported;
    const QString path = url.path(QUrl::FullyDecoded);
    // For smb and afp the share is the first path segment, so /Media/Films gives "Media" and the
    // rest is ignored; nfs and webdav use the whole path, leading slash included.
    const QString shareName = fileSystem == QLatin1String("smbfs") || fileSystem == QLatin1String("afpfs")
                                  ? path.section(u'/', 1, 1)
                                  : path;
    const bool asGuest = openOptions.value(GuestKey).toBool();
    // A user or password passed as an argument wins over the one in the URL, even when it is an
    // empty string.
    const QString userName = user.value_or(url.userName(QUrl::FullyDecoded));
    const QString secret = password.value_or(url.password(QUrl::FullyDecoded));
    const bool atMountDir = mountOptions.value(MountAtMountDirKey).toBool();
    const bool readOnlyFlag = (mountOptions.value(MountFlagsKey).toLongLong() & 0x1) != 0;
    // QUrl gives an IPv6 host without brackets, so they are put back before a port is added:
    // fe80::1 with port 445 becomes [fe80::1]:445.
    const QString bareHost = url.host().contains(u':') ? u'[' + url.host() + u']' : url.host();
    const QString host = url.port() > 0 ? QStringLiteral("%1:%2").arg(bareHost).arg(url.port()) : bareHost;

    int status = 0;
    QString mounted;
    QString error;
    // Each refusal sets status and returns false before the state is touched; addMount is the only
    // change made to it.
    const bool saved = store.update([&](State &s) {
        const int index = Network::serverForHost(s, url.host());
        if (index < 0) {
            status = MacErrno::hostUnreachable;
            return false;
        }
        const Server &server = s.servers[index];
        if (!server.protocols.contains(protocolFor(fileSystem))) {
            status = MacErrno::connectionRefused;
            return false;
        }
        const ServerShare *share = fileSystem == QLatin1String("nfs") ? Network::nfsExport(server, shareName)
                                                                      : Network::share(server, shareName);
        if (shareName.isEmpty() || !share) {
            status = MacErrno::noSuchFile;
            return false;
        }
        // Guest access needs the consent of both server and share, and a guest request ignores any
        // credentials given. For nfs neither result is required.
        const bool guestOK = asGuest && server.guestAllowed && share->guest;
        const bool userOK = !asGuest && !userName.isEmpty() && Network::acceptsCredentials(server, userName, secret);
        if (fileSystem != QLatin1String("nfs") && !guestOK && !userOK) {
            status = MacErrno::authenticationError;
            return false;
        }
        QString mountPoint = QDir::cleanPath(mountPath);
        // Without the mount-at-directory option the share gets its own subfolder. A slash in its
        // name becomes a colon to keep it one path component: "a/b" under /Volumes mounts at
        // /Volumes/a:b.
        if (!atMountDir)
            mountPoint += u'/' + QString(share->name).replace(u'/', u':');
        if (Mounting::isMountPointInUse(s, mountPoint)) {
            status = MacErrno::busy;
            return false;
        }
        // A share can be mounted once only, whatever the folder. The folder check comes first, so
        // repeating a mount at the same place answers busy, not exists.
        if (Network::mountOf(s, server.name, share->name) >= 0) {
            status = MacErrno::exists;
            return false;
        }
        const QString local = folder.local(mountPoint);
        // Only a derived subfolder on a Mac-rooted path is created; in the other cases the folder
        // must already exist.
        if (!atMountDir && Folder::isMacRooted(mountPoint))
            QDir().mkpath(local);
        if (!QFileInfo(local).isDir()) {
            status = MacErrno::noSuchFile;
            return false;
        }
        NetworkMount m;
        m.mountPoint = mountPoint;
        m.fileSystem = fileSystem;
        m.readOnly = readOnlyFlag || share->readOnly;
        m.server = server.name;
        m.share = share->name;
        // The source string follows the file system: a guest on smb gives //GUEST:@host/Media, and
        // nfs uses the host without its port.
        if (fileSystem == QLatin1String("smbfs"))
            m.source = QStringLiteral("//%1@%2/%3").arg(guestOK ? QStringLiteral("GUEST:") : userName, host, share->name);
        else if (fileSystem == QLatin1String("afpfs"))
            m.source = guestOK ? QStringLiteral("//;AUTH=No%20User%20Authent@%1/%2").arg(host, share->name)
                               : QStringLiteral("//%1@%2/%3").arg(userName, host, share->name);
        else if (fileSystem == QLatin1String("nfs"))
            m.source = QStringLiteral("%1:%2").arg(bareHost, share->name);
        else
            m.source = QStringLiteral("%1://%2%3").arg(url.scheme(), host, path);
        Network::addMount(s, m);
        mounted = mountPoint;
        return true;
    }, &error);
    // A failed store update overrides status, and the caller's list is written only on success.
    if (!saved)
        return MacErrno::inputOutput;
    if (status == 0 && mountPoints)
        *mountPoints = QStringList{mounted};
    return status;
}

} // namespace larkspire
