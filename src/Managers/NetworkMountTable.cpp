/*
 * Turns the system's list of mounted network volumes into the shares the app shows, and answers
 * where a saved share is or should be mounted. Mounts owned by a saved share are recorded under
 * its id; the rest are converted into temporary shares by splitting the mount source into user,
 * server and path. Those temporary shares live in a cache the caller passes in, keyed by mount
 * point, so their ids survive from one parse to the next. Ownership comes from ShareAdoption, and
 * results follow the order of the mount table, so the first mount of a share takes precedence.
 */
#include "Managers/NetworkMountTable.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/PathText.h"
#include "Utilities/PercentDecoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace larkspire {
namespace {

/// The last component of a path as the system names it: trailing "/" ignored,
/// "/" for the root, "" for an empty path.
QString mountPathLeaf(const QString &path)
{
    QString text = path;
    while (text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    if (text == QLatin1String("/"))
        return text;
    const qsizetype slash = text.lastIndexOf(u'/');
    return slash < 0 ? text : text.mid(slash + 1);
}

// Prefers the installed platform's home folder and falls back to Qt's when no platform, or no path
// provider, is set.
QString homeForTilde()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->homeDirectory();
    return QDir::homePath();
}

/// The host exactly as the source spells it (QUrl lower-cases host names, while
/// the imported share should keep the server's own spelling).
QString spelledHost(const QString &urlText, const QString &parsedHost)
{
    const qsizetype scheme = urlText.indexOf(QLatin1String("://"));
    QString authority = scheme < 0 ? urlText : urlText.mid(scheme + 3);
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0)
        authority = authority.left(end);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.mid(at + 1);
    QString host;
    // An IPv6 literal has colons of its own, so the text between the brackets is taken whole
    // instead of being cut at a port colon.
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        host = close < 0 ? authority : authority.mid(1, close - 1);
    } else {
        const qsizetype colon = authority.lastIndexOf(u':');
        host = colon < 0 ? authority : authority.left(colon);
    }
    host = PercentDecoding::decodedOrKept(host);
    // The source's spelling is used only if it differs from QUrl's host in nothing but case:
    // "NAS.local" replaces "nas.local", while any other mismatch keeps what QUrl parsed.
    return host.compare(parsedHost, Qt::CaseInsensitive) == 0 ? host : parsedHost;
}

// The parts of a mount source that is a URL. The server already includes the port, if there was
// one, in the form serverField gives it.
struct UrlFields {
    QString username;
    QString server;
    QString sharePath;
};

// Absent when strict parsing rejects the text; importedShare then leaves its fields empty and
// fills in placeholders. QUrl reports a missing port as -1, which is passed on as no port.
std::optional<UrlFields> urlFields(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host(QUrl::FullyDecoded);
    const int port = url.port();
    UrlFields fields;
    fields.username = url.userName(QUrl::FullyDecoded);
    fields.server = NetworkMountTable::serverField(host.isEmpty() ? host : spelledHost(text, host),
                                                   port < 0 ? std::nullopt : std::optional<qint64>(port));
    fields.sharePath = PathText::strippingSlashes(url.path(QUrl::FullyDecoded));
    return fields;
}

} // namespace

QString NetworkMountTable::defaultLocalize(const QString &key)
{
    // The key reaches translate() only at run time, so the literals are listed here for Qt's
    // translation tools to find. A new key used by importedShare belongs in this list too.
    static const char *const keys[] = {
        //: Imported network share
        QT_TRANSLATE_NOOP("NetworkMountTable", "Unknown Server"),
        //: Imported network share
        QT_TRANSLATE_NOOP("NetworkMountTable", "Shared Folder"),
    };
    Q_UNUSED(keys);
    return QCoreApplication::translate("NetworkMountTable", key.toUtf8().constData(), "Imported network share");
}

// Entry i of owners belongs to entry i of mounts. An owner that is missing, or whose id is not
// among savedShares, makes the mount a manual share.
NetworkMountTable::Parsed NetworkMountTable::parse(const QList<MountedNetworkShare> &mounts,
                                                   const QList<NetworkShare> &savedShares,
                                                   const QList<std::optional<QUuid>> &owners, ManualShareCache &cache,
                                                   const Localize &localize)
{
    Q_ASSERT(owners.size() >= mounts.size());
    QSet<QUuid> savedIDs;
    for (const NetworkShare &share : savedShares)
        savedIDs.insert(share.id);

    Parsed parsed;
    QSet<QString> seenMountPoints;
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        const MountedNetworkShare &mount = mounts.at(i);
        const std::optional<QUuid> owner = i < owners.size() ? owners.at(i) : std::nullopt;
        if (owner && savedIDs.contains(*owner)) {
            parsed.mountedShareIDs.insert(*owner);
            // The first mount listed counts; later mounts of the share change nothing.
            if (!parsed.mountPoints.contains(*owner)) {
                parsed.mountPoints.insert(*owner, mount.mountPoint);
                if (mount.isReadOnly)
                    parsed.readOnlyShareIDs.insert(*owner);
            }
            continue;
        }
        seenMountPoints.insert(mount.mountPoint);
        const auto cached = cache.constFind(mount.mountPoint);
        // Reusing the cached share keeps its id, since importedShare creates a new one on each
        // call. Without this, a manual share would look like a different one after every parse.
        const NetworkShare share = cached != cache.constEnd() ? *cached : importedShare(mount, localize);
        cache.insert(mount.mountPoint, share);
        parsed.manualShares.append(share);
        parsed.mountPoints.insert(share.id, mount.mountPoint);
        if (mount.isReadOnly)
            parsed.readOnlyShareIDs.insert(share.id);
    }
    // Forgets mount points that are gone or now belong to a saved share. If such a folder later
    // holds a manual mount again, it is imported afresh with a new id.
    cache.removeIf([&seenMountPoints](const ManualShareCache::iterator &it) {
        return !seenMountPoints.contains(it.key());
    });
    return parsed;
}

NetworkShare NetworkMountTable::importedShare(const MountedNetworkShare &mount, const Localize &localize)
{
    QString username;
    QString server;
    QString sharePath;
    bool secure = true;

    switch (mount.shareProtocol) {
    case ShareProtocol::smb:
    case ShareProtocol::afp: {
        QString text = mount.source;
        // Gives the source a scheme, because spelledHost looks for "://" to find where the host
        // part begins.
        text.replace(QLatin1String("//"), ShareProtocols::rawValue(mount.shareProtocol) + QLatin1String("://"));
        if (const auto fields = urlFields(text)) {
            username = fields->username;
            server = fields->server;
            sharePath = fields->sharePath;
        }
        break;
    }
    case ShareProtocol::nfs: {
        const QString &source = mount.source;
        QString rest;
        // "[fe80::1]:/exports/a" gives server "fe80::1" and rest ":/exports/a"; "nas:/exports/a"
        // splits at its first colon. Both branches leave the colon in rest, so one removal below
        // serves both. With no colon, the whole source is the server and the path falls back to
        // the mount folder's name.
        const qsizetype close = source.indexOf(u']');
        if (!source.isEmpty() && source.startsWith(u'[') && close >= 0) {
            server = source.mid(1, close - 1);
            rest = source.mid(close + 1);
        } else {
            const qsizetype colon = source.indexOf(u':');
            server = colon < 0 ? source : source.left(colon);
            rest = colon < 0 ? QString() : source.mid(colon);
        }
        if (rest.startsWith(u':'))
            rest.remove(0, 1);
        sharePath = PathText::strippingSlashes(rest);
        break;
    }
    case ShareProtocol::webdav: {
        const QUrl url(mount.source, QUrl::StrictMode);
        // Only a valid URL with the scheme "http" clears the flag; a source that cannot be parsed
        // keeps it set.
        secure = !(url.isValid() && url.scheme().toLower() == QLatin1String("http"));
        if (const auto fields = urlFields(mount.source)) {
            username = fields->username;
            server = fields->server;
            sharePath = fields->sharePath;
        }
        break;
    }
    }

    if (server.isEmpty())
        server = localize(QStringLiteral("Unknown Server"));
    // Without a path in the source, the mount folder's last component stands in, so
    // "/Volumes/Media" gives "Media". An empty or root mount point yields the localized
    // placeholder.
    if (sharePath.isEmpty()) {
        const QString component = mountPathLeaf(mount.mountPoint);
        sharePath = component.isEmpty() || component == QLatin1String("/") ? localize(QStringLiteral("Shared Folder"))
                                                                            : component;
    }
    // The name is the last path component: "exports/media" is named "media".
    QString name = sharePath;
    const QStringList components = sharePath.split(u'/', Qt::SkipEmptyParts);
    if (!components.isEmpty())
        name = components.last();

    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    share.server = server;
    share.sharePath = sharePath;
    share.username = username;
    // A mount found in the table starts with no automatic mounting, and its current folder is
    // reported through parse's mountPoints, not as a custom mount point.
    share.mountAtLogin = false;
    share.keepMounted = false;
    share.shareProtocol = mount.shareProtocol;
    share.customMountPoint = std::nullopt;
    share.readOnly = mount.isReadOnly;
    share.softMount = false;
    share.secure = secure;
    return share;
}

// Brackets are dropped from an IPv6 host and put back only when a port follows: "[fe80::1]" alone
// becomes "fe80::1", with port 445 "[fe80::1]:445". An empty host stays empty even with a port,
// which lets importedShare detect it and use its placeholder.
QString NetworkMountTable::serverField(const QString &hostText, std::optional<qint64> port)
{
    QString host = hostText;
    if (host.size() >= 2 && host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    if (port && !host.isEmpty()) {
        if (host.contains(u':'))
            return u'[' + host + QLatin1String("]:") + QString::number(*port);
        return host + u':' + QString::number(*port);
    }
    return host;
}

// An empty custom mount point counts as none. Only "~" and a leading "~/" are expanded, so
// "~bob/x" is returned unchanged. The share's name goes into the default path as it is;
// NetworkMountPlan::mountFolderNameProblem is what rejects unsuitable names.
QString NetworkMountTable::configuredMountPoint(const NetworkShare &share, const QString &homeDirectory)
{
    if (share.customMountPoint && !share.customMountPoint->isEmpty()) {
        QString path = *share.customMountPoint;
        if (path == QLatin1String("~"))
            path = homeDirectory;
        else if (path.startsWith(QLatin1String("~/")))
            path = homeDirectory + path.mid(1);
        // A relative folder is returned as it is, never placed in the home
        // folder: every use refuses it as not absolute, as a volume's is.
        return path;
    }
    return homeDirectory + QLatin1String("/larkspire/") + share.name;
}

// Builds a key for comparing paths, not a path to open: case is lost, and symbolic links are not
// resolved. With home "/Users/me", "~/Vol//A/" becomes "/users/me/vol/a".
QString NetworkMountTable::normalizedMountPath(const QString &path)
{
    QString text = path;
    if (text == QLatin1String("~"))
        text = homeForTilde();
    else if (text.startsWith(QLatin1String("~/")))
        text = homeForTilde() + text.mid(1);
    if (!text.isEmpty())
        text = QDir::cleanPath(text);
    while (text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    return text.toLower();
}

// Attribution runs over all saved shares together, not over this one alone, so mounts that belong
// to another share are left out. A share not saved yet is appended and takes part as well.
QList<MountedNetworkShare> NetworkMountTable::mounts(const NetworkShare &share, const QList<MountedNetworkShare> &table,
                                                     const QList<NetworkShare> &savedShares,
                                                     const ShareAdoption::Adoptions &adoptions)
{
    QList<NetworkShare> shares = savedShares;
    bool replaced = false;
    for (NetworkShare &saved : shares) {
        if (saved.id == share.id) {
            saved = share; // the caller's current version counts
            replaced = true;
            break;
        }
    }
    if (!replaced)
        shares.append(share);

    const ShareAdoption::Attribution attribution = ShareAdoption::attributeMounts(table, shares, adoptions);
    QList<MountedNetworkShare> result;
    for (qsizetype i = 0; i < table.size(); ++i) {
        // Attribution's owners are indexed like the table, so the result keeps the table's order,
        // on which liveMountPoint's fallback relies.
        if (attribution.owners.at(i) == share.id)
            result.append(table.at(i));
    }
    return result;
}

// Prefers the mount at the last known folder, compared in normalized form but returned in the
// table's own spelling. If none matches, the first mount is used; with no mounts the result is
// absent, even when a last known folder is given.
std::optional<QString> NetworkMountTable::liveMountPoint(const QList<MountedNetworkShare> &mountsOfShare,
                                                         const std::optional<QString> &lastKnown)
{
    if (lastKnown) {
        const QString wanted = normalizedMountPath(*lastKnown);
        for (const MountedNetworkShare &mount : mountsOfShare) {
            if (normalizedMountPath(mount.mountPoint) == wanted)
                return mount.mountPoint;
        }
    }
    if (mountsOfShare.isEmpty())
        return std::nullopt;
    return mountsOfShare.first().mountPoint;
}

} // namespace larkspire
