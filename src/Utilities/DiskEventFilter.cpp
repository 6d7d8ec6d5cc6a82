/*
 * Matches an event's cleaned path against two sets of network mount points: the one the caller
 * remembers, then one built from the fresh table. No event is stored here, so the caller must
 * carry the remembered set from one event to the next.
 */
#include "Utilities/DiskEventFilter.h"

#include <QDir>

namespace larkspire {

const QSet<QString> &DiskEventFilter::networkFileSystemTypes()
{
    static const QSet<QString> types = {QStringLiteral("smbfs"), QStringLiteral("nfs"), QStringLiteral("afpfs"),
                                        QStringLiteral("webdav")};
    return types;
}

QSet<QString> DiskEventFilter::networkMountPoints(const QList<MountEntry> &entries)
{
    QSet<QString> points;
    for (const MountEntry &e : entries)
        if (networkFileSystemTypes().contains(e.fileSystemType.toLower()))
            points.insert(e.mountPoint);
    return points;
}

bool DiskEventFilter::isLocalDiskEvent(const std::optional<QUrl> &volumeURL,
                                       const std::optional<QList<MountEntry>> &entries,
                                       const QSet<QString> &knownNetworkMountPoints)
{
    if (!volumeURL)
        return true;
    // Standardized as a file URL: "." and ".." resolved, no trailing slash.
    const QString path = QDir::cleanPath(volumeURL->path(QUrl::FullyDecoded));
    // Only the event's path is cleaned, so both sets must hold mount points without a trailing
    // slash to match.
    if (knownNetworkMountPoints.contains(path))
        return false;
    if (entries)
        return !networkMountPoints(*entries).contains(path);
    return true;
}

} // namespace larkspire
