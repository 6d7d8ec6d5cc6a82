/*
 * Works out the mount table from the state on each call; nothing is cached. mounted gathers
 * volumes and snapshots from the disks and adds the network mounts, then puts them in order.
 * containing searches that same list for the mount point closest to a path, so both answers agree
 * for a given state.
 */
#include "state/FileSystems.h"

#include "state/Media.h"

#include <QDir>

#include <algorithm>

namespace larkspire::simmac::FileSystems {
namespace {

// The added slash makes the match end at a path component: "/Volumes/Data" contains
// "/Volumes/Data/a" but not "/Volumes/Data2". The root needs its own case because "/" plus a slash
// would be "//", which no cleaned path here starts with.
bool contains(const QString &mountPoint, const QString &path)
{
    if (mountPoint == QLatin1String("/"))
        return true;
    return path == mountPoint || path.startsWith(mountPoint + u'/');
}

} // namespace

QList<MountedFileSystem> mounted(const State &s)
{
    QList<MountedFileSystem> snapshots;
    QList<std::pair<qint64, MountedFileSystem>> ordered;
    for (int d = 0; d < s.disks.size(); ++d) {
        for (const MediaRef &m : Media::mediaOf(s, d)) {
            const Volume *v = m.volumeIn(s);
            if (!v)
                continue;
            const Media::Capacity cap = Media::capacity(s, m);
            // volumeIn gives the parent volume for a snapshot, so without the continue below a
            // mounted parent would be listed again for each of its snapshots.
            if (const Snapshot *snap = m.snapshotIn(s)) {
                MountedFileSystem fs{QStringLiteral("/dev/") + snap->bsdName, snap->mountPoint, v->fileSystem,
                                     true, cap.total, cap.free, v->name, v->uuid};
                snapshots << fs;
                continue;
            }
            if (v->isMounted())
                ordered.append({v->mountSeq, MountedFileSystem{QStringLiteral("/dev/") + v->bsdName, v->mountPoint,
                                                               v->fileSystem, v->mountedReadOnly, cap.total, cap.free,
                                                               v->name, v->uuid}});
        }
    }
    for (const NetworkMount &n : s.networkMounts) {
        // A share's volume is named after the share (its last path component).
        MountedFileSystem fs{n.source, n.mountPoint, n.fileSystem, n.readOnly, 0, 0,
                             n.share.section(u'/', -1, -1, QString::SectionSkipEmpty), QString()};
        // Sizes stay 0 when no server or share matches. Server names must match exactly, share
        // names in any case.
        for (const Server &server : s.servers) {
            if (server.name != n.server)
                continue;
            for (const ServerShare &share : server.shares + server.exports) {
                if (share.name.compare(n.share, Qt::CaseInsensitive) == 0) {
                    fs.total = share.size;
                    fs.free = qMax<qint64>(0, share.size - share.used);
                }
            }
        }
        ordered.append({n.mountSeq, fs});
    }
    // Disks and shares were collected separately, and mountSeq merges them: volumes with 3 and 5
    // and a share with 4 come out as 3, 4, 5.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // The shortest mount point goes first, which puts a snapshot mounted at "/" ahead of the
    // others.
    std::stable_sort(snapshots.begin(), snapshots.end(), [](const MountedFileSystem &a, const MountedFileSystem &b) {
        return a.mountPoint.size() < b.mountPoint.size();
    });
    QList<MountedFileSystem> out = snapshots;
    out << MountedFileSystem{QStringLiteral("devfs"), QStringLiteral("/dev"), QStringLiteral("devfs"), false, 0, 0,
                             QStringLiteral("devfs"), QString()};
    for (const auto &entry : ordered)
        out << entry.second;
    return out;
}

std::optional<MountedFileSystem> containing(const State &s, const QString &rawPath)
{
    if (!rawPath.startsWith(u'/'))
        return std::nullopt;
    const QString path = QDir::cleanPath(rawPath);
    // Path and mount point must be of the same kind. Without this test a file system mounted at
    // "/" would also claim real paths such as "/home/a", since contains accepts everything for the
    // root.
    const bool macPath = Folder::isMacRooted(path);
    std::optional<MountedFileSystem> best;
    for (const MountedFileSystem &fs : mounted(s)) {
        if (fs.type == QLatin1String("devfs") || Folder::isMacRooted(fs.mountPoint) != macPath)
            continue;
        // For "/Volumes/Data/a", a mount at "/Volumes/Data" (13 characters) replaces "/" (1). On
        // equal lengths the one listed earlier stays.
        if (contains(fs.mountPoint, path) && (!best || fs.mountPoint.size() > best->mountPoint.size()))
            best = fs;
    }
    return best;
}

} // namespace larkspire::simmac::FileSystems
