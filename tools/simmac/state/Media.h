#pragma once

#include "state/SimState.h"

#include <QList>
#include <optional>

namespace larkspire::simmac {

enum class MediaKind { WholeDisk, Partition, Container, APFSVolume, Snapshot };

/// Names one medium of the state by position: a whole disk, a partition, an APFS
/// container, an APFS volume or a mounted snapshot. Positions stay valid until
/// disks are attached or removed.
struct MediaRef {
    MediaKind kind = MediaKind::WholeDisk;
    int disk = -1;
    int partition = -1; // partition index (also for a container and its volumes)
    int volume = -1;    // APFS volume index in the container
    int snapshot = -1;  // snapshot index in the volume

    const Disk &diskIn(const State &s) const { return s.disks[disk]; }
    Disk &diskIn(State &s) const { return s.disks[disk]; }
    const Partition *partitionIn(const State &s) const;
    Partition *partitionIn(State &s) const { return const_cast<Partition *>(partitionIn(std::as_const(s))); }
    const Container *containerIn(const State &s) const;
    Container *containerIn(State &s) const { return const_cast<Container *>(containerIn(std::as_const(s))); }
    /// The file system this medium carries (a snapshot gives its volume); null for
    /// a container and for partitions and disks without one.
    const Volume *volumeIn(const State &s) const;
    Volume *volumeIn(State &s) const { return const_cast<Volume *>(volumeIn(std::as_const(s))); }
    const Snapshot *snapshotIn(const State &s) const;
    QString bsdName(const State &s) const;
    /// True for media that are whole disks to diskutil (physical disks and containers).
    bool isWhole() const { return kind == MediaKind::WholeDisk || kind == MediaKind::Container; }
    bool operator==(const MediaRef &) const = default;
};

namespace Media {

/// "disk4s1", "/dev/disk4s1" and "/dev/rdisk4s1" all give "disk4s1".
QString normalizedBSDName(const QString &identifier);

std::optional<MediaRef> byBSDName(const State &s, const QString &bsdName);

/// Resolves an identifier the way diskutil does: a device identifier or node, a
/// mount point, a volume UUID or a partition (disk) UUID.
std::optional<MediaRef> byIdentifier(const State &s, const QString &identifier);

/// Every medium of one attached disk, in diskutil's order: the disk, its
/// partitions, then each container with its volumes and mounted snapshots.
QList<MediaRef> mediaOf(const State &s, int disk);

/// Every file system of one disk (partitions, whole-disk volume, APFS volumes).
QList<MediaRef> volumesOf(const State &s, int disk);

/// Every file system of every attached disk.
QList<MediaRef> allVolumes(const State &s);

/// The numeric part of a whole-disk name ("disk12" gives 12); -1 otherwise.
int diskNumber(const QString &bsdName);

/// Size of an APFS container (its own, else its store's) and what its volumes leave free.
qint64 containerSize(const Partition &store);
qint64 containerFree(const Partition &store);

/// Capacity and free bytes of the file system a medium carries: a container's
/// figures for APFS volumes and snapshots, the partition's or disk's otherwise.
struct Capacity {
    qint64 total = 0;
    qint64 free = 0;
};
Capacity capacity(const State &s, const MediaRef &media);

/// Gives the disk, its partitions, containers, volumes and mounted snapshots
/// BSD names, using the lowest disk numbers that no other attached disk uses.
void assignNames(State &s, Disk &disk);

} // namespace Media
} // namespace larkspire::simmac
