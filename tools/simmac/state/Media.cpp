/*
 * Finds and names the media in a state. mediaOf walks one disk and yields position references, and
 * the lookups and volume lists are filters over that walk, so its order also decides which match
 * wins. A MediaRef holds only indexes: its accessors read the state they are given and expect one
 * in which those positions exist. assignNames fills in the BSD names that byBSDName later
 * compares.
 */
#include "state/Media.h"

#include <QRegularExpression>
#include <QSet>

namespace larkspire::simmac {

// Null for a whole disk, which has no partition index. Containers, APFS volumes and snapshots give
// the partition that stores them.
const Partition *MediaRef::partitionIn(const State &s) const
{
    if (partition < 0)
        return nullptr;
    return &s.disks[disk].partitions[partition];
}

// The kind test matters because a plain partition reference may point at the partition that stores
// a container. It gets null here, so the store is not mistaken for the container inside it.
const Container *MediaRef::containerIn(const State &s) const
{
    const Partition *p = partitionIn(s);
    if (!p || !p->container || (kind != MediaKind::Container && kind != MediaKind::APFSVolume && kind != MediaKind::Snapshot))
        return nullptr;
    return &*p->container;
}

const Volume *MediaRef::volumeIn(const State &s) const
{
    switch (kind) {
    case MediaKind::WholeDisk:
        return s.disks[disk].volume ? &*s.disks[disk].volume : nullptr;
    case MediaKind::Partition: {
        const Partition *p = partitionIn(s);
        return p && p->volume ? &*p->volume : nullptr;
    }
    case MediaKind::Container:
        return nullptr;
    case MediaKind::APFSVolume:
    case MediaKind::Snapshot:
        // The container is used without a null test, so an APFS volume or snapshot reference must
        // point at a partition that has one, as those from mediaOf do.
        return &containerIn(s)->volumes[volume];
    }
    return nullptr;
}

const Snapshot *MediaRef::snapshotIn(const State &s) const
{
    if (kind != MediaKind::Snapshot)
        return nullptr;
    return &volumeIn(s)->snapshots[snapshot];
}

QString MediaRef::bsdName(const State &s) const
{
    switch (kind) {
    case MediaKind::WholeDisk:
        return s.disks[disk].bsdName;
    case MediaKind::Partition:
        return partitionIn(s)->bsdName;
    case MediaKind::Container:
        return containerIn(s)->bsdName;
    case MediaKind::APFSVolume:
        return volumeIn(s)->bsdName;
    case MediaKind::Snapshot:
        return snapshotIn(s)->bsdName;
    }
    return {};
}

namespace Media {

QString normalizedBSDName(const QString &identifier)
{
    // The steps run in this order so that "/dev/rdisk4s1" first loses "/dev/" and then the "r",
    // giving "disk4s1".
    QString id = identifier.trimmed();
    if (id.startsWith(QLatin1String("/dev/")))
        id = id.mid(5);
    if (id.startsWith(QLatin1String("rdisk")))
        id = id.mid(1);
    return id;
}

QList<MediaRef> mediaOf(const State &s, int d)
{
    QList<MediaRef> out;
    const Disk &disk = s.disks[d];
    out << MediaRef{MediaKind::WholeDisk, d};
    for (int p = 0; p < disk.partitions.size(); ++p)
        out << MediaRef{MediaKind::Partition, d, p};
    // A second pass, so that every partition comes before the first container: disk4, disk4s1,
    // disk4s2, then disk5, disk5s1 and a mounted snapshot disk5s1s1. Snapshots without a BSD name
    // are left out.
    for (int p = 0; p < disk.partitions.size(); ++p) {
        const Partition &part = disk.partitions[p];
        if (!part.container)
            continue;
        out << MediaRef{MediaKind::Container, d, p};
        for (int v = 0; v < part.container->volumes.size(); ++v) {
            out << MediaRef{MediaKind::APFSVolume, d, p, v};
            const Volume &vol = part.container->volumes[v];
            for (int n = 0; n < vol.snapshots.size(); ++n)
                if (!vol.snapshots[n].bsdName.isEmpty())
                    out << MediaRef{MediaKind::Snapshot, d, p, v, n};
        }
    }
    return out;
}

QList<MediaRef> volumesOf(const State &s, int d)
{
    QList<MediaRef> out;
    // A snapshot answers volumeIn with its parent volume, so letting it through would list that
    // volume twice.
    for (const MediaRef &m : mediaOf(s, d))
        if (m.kind != MediaKind::Snapshot && m.volumeIn(s))
            out << m;
    return out;
}

QList<MediaRef> allVolumes(const State &s)
{
    QList<MediaRef> out;
    for (int d = 0; d < s.disks.size(); ++d)
        out << volumesOf(s, d);
    return out;
}

std::optional<MediaRef> byBSDName(const State &s, const QString &bsdName)
{
    const QString name = normalizedBSDName(bsdName);
    // Without this test an empty identifier would match a medium whose name has not been assigned
    // yet.
    if (name.isEmpty())
        return std::nullopt;
    for (int d = 0; d < s.disks.size(); ++d)
        for (const MediaRef &m : mediaOf(s, d))
            if (m.bsdName(s) == name)
                return m;
    return std::nullopt;
}

// Tries device names first, then mount points, then UUIDs, and returns the first match. An
// unmatched identifier with a trailing slash starts over with one slash less, so "/Volumes/Data/"
// finds "/Volumes/Data"; the size test there keeps "/" from shrinking to nothing.
std::optional<MediaRef> byIdentifier(const State &s, const QString &identifier)
{
    if (auto m = byBSDName(s, identifier))
        return m;
    const QString id = identifier.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    for (int d = 0; d < s.disks.size(); ++d) {
        for (const MediaRef &m : mediaOf(s, d)) {
            // A snapshot is compared by its own mount point only; its parent volume has a separate
            // reference in the walk.
            if (const Snapshot *snap = m.snapshotIn(s)) {
                if (snap->mountPoint == id)
                    return m;
                continue;
            }
            const Volume *v = m.volumeIn(s);
            if (v && v->isMounted() && v->mountPoint == id)
                return m;
        }
    }
    // Mount points with a trailing slash name the same volume.
    if (id.size() > 1 && id.endsWith(u'/'))
        return byIdentifier(s, id.left(id.size() - 1));
    for (int d = 0; d < s.disks.size(); ++d) {
        for (const MediaRef &m : mediaOf(s, d)) {
            if (m.kind == MediaKind::Snapshot)
                continue;
            const Volume *v = m.volumeIn(s);
            if (v && !v->uuid.isEmpty() && v->uuid.compare(id, Qt::CaseInsensitive) == 0)
                return m;
            const Partition *p = m.partitionIn(s);
            // The kind is tested before p is read because p is null for a whole disk. It also
            // keeps containers and APFS volumes, which share the partition index, from answering
            // to the partition's UUID. The container test below follows the same pattern.
            if (m.kind == MediaKind::Partition && !p->diskUUID.isEmpty() && p->diskUUID.compare(id, Qt::CaseInsensitive) == 0)
                return m;
            const Container *c = m.containerIn(s);
            if (m.kind == MediaKind::Container && !c->uuid.isEmpty() && c->uuid.compare(id, Qt::CaseInsensitive) == 0)
                return m;
        }
    }
    return std::nullopt;
}

int diskNumber(const QString &bsdName)
{
    // The pattern is anchored at both ends, so "disk12" gives 12 but the slice "disk12s1" gives
    // -1.
    static const QRegularExpression re(QStringLiteral("^disk(\\d+)$"));
    const auto match = re.match(bsdName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

qint64 containerSize(const Partition &store)
{
    // A container size of 0 counts as not set and falls back to the partition's size.
    return store.container && store.container->size > 0 ? store.container->size : store.size;
}

qint64 containerFree(const Partition &store)
{
    qint64 used = 0;
    if (store.container)
        for (const Volume &v : store.container->volumes)
            used += v.used;
    // All volumes draw on one pool: a container of 500 with volumes using 120 and 30 has 350 free.
    // If the volumes claim more than the size, the result is 0, not negative.
    return qMax<qint64>(0, containerSize(store) - used);
}

Capacity capacity(const State &s, const MediaRef &media)
{
    const Volume *v = media.volumeIn(s);
    if (!v)
        return {};
    // APFS volumes in one container therefore all report the same total and free figures, whatever
    // each of them uses.
    if (media.kind == MediaKind::APFSVolume || media.kind == MediaKind::Snapshot) {
        const Partition &store = *media.partitionIn(s);
        return {containerSize(store), containerFree(store)};
    }
    const qint64 size = media.kind == MediaKind::Partition ? media.partitionIn(s)->size : media.diskIn(s).size;
    return {size, qMax<qint64>(0, size - v->used)};
}

// The disk is told apart from the others by address. To rename an attached disk, pass the element
// of s.disks itself, not a copy, or its present numbers count as taken. Earlier names of the disk
// and its containers are overwritten.
void assignNames(State &s, Disk &disk)
{
    QSet<int> used;
    for (const Disk &other : s.disks) {
        if (&other == &disk)
            continue;
        // A disk without a name adds -1, which next never reaches because it counts up from 0.
        used.insert(diskNumber(other.bsdName));
        for (const Partition &p : other.partitions)
            if (p.container)
                used.insert(diskNumber(p.container->bsdName));
    }
    // Each call reserves the number it returns, so the disk and its containers cannot collide.
    // With 0, 1 and 3 in use, the first call gives disk2 and the second disk4.
    auto next = [&used] {
        int n = 0;
        while (used.contains(n))
            ++n;
        used.insert(n);
        return QStringLiteral("disk%1").arg(n);
    };
    // The disk takes its number before its containers do, and slices count from 1: the first
    // partition of disk2 is disk2s1. A volume directly on the disk or partition shares that name.
    disk.bsdName = next();
    if (disk.volume)
        disk.volume->bsdName = disk.bsdName;
    for (int i = 0; i < disk.partitions.size(); ++i) {
        Partition &p = disk.partitions[i];
        p.bsdName = QStringLiteral("%1s%2").arg(disk.bsdName).arg(i + 1);
        if (p.volume)
            p.volume->bsdName = p.bsdName;
    }
    for (Partition &p : disk.partitions) {
        if (!p.container)
            continue;
        p.container->bsdName = next();
        for (int v = 0; v < p.container->volumes.size(); ++v) {
            Volume &vol = p.container->volumes[v];
            vol.bsdName = QStringLiteral("%1s%2").arg(p.container->bsdName).arg(v + 1);
            // Only mounted snapshots are counted. If the first of two is unmounted, the second
            // still becomes "disk4s1s1" on volume disk4s1, and the first gets an empty name, which
            // makes mediaOf skip it. Names therefore have to be assigned again after a snapshot's
            // mount point changes.
            int n = 0;
            for (Snapshot &snap : vol.snapshots)
                snap.bsdName = snap.mountPoint.isEmpty() ? QString() : QStringLiteral("%1s%2").arg(vol.bsdName).arg(++n);
        }
    }
}

} // namespace Media
} // namespace larkspire::simmac
