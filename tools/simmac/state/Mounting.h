#pragma once

#include "state/Folder.h"
#include "state/Media.h"
#include "state/SimState.h"

#include <QList>
#include <QString>
#include <optional>

namespace larkspire::simmac {

/// One UUID= line of the folder's etc/fstab.
struct FstabEntry {
    QString uuid;
    QString mountPoint; // unescaped; "none" for entries that only carry options
    QString type;
    QStringList options;

    bool noAuto() const { return options.contains(QStringLiteral("noauto")); }
    bool hasMountPoint() const { return !mountPoint.isEmpty() && mountPoint != QLatin1String("none"); }
};

/// Mounting and unmounting file systems of the state, shared by the tools and
/// the in-process services so that both behave alike.
namespace Mounting {

/// The UUID= entries of an fstab file (missing file: none). Fields are split at
/// blanks and unescaped (\040 space, \011 tab, \\ backslash).
QList<FstabEntry> readFstab(const QString &path);
std::optional<FstabEntry> fstabEntryFor(const QList<FstabEntry> &entries, const QString &volumeUUID);

/// Whether a mount point is taken by a mounted volume, snapshot or network mount.
bool isMountPointInUse(const State &s, const QString &mountPoint);

/// Where a volume is mounted: its fstab mount point, else "/Volumes/<name>"
/// (made safe as a single path component, with " 1", " 2" … when taken).
QString chooseMountPoint(const Folder &folder, const State &s, const Volume &volume, const QList<FstabEntry> &fstab);

/// Marks the volume mounted at `mountPoint` and makes the directory exist
/// (inside the folder for Mac paths; a real folder must already exist).
bool mount(const Folder &folder, State &s, Volume &volume, const QString &mountPoint, bool readOnly, QString *error);

/// Marks the volume unmounted and removes its directory when it lies under the
/// folder's Volumes.
void unmount(const Folder &folder, Volume &volume);

/// The process that keeps a device or mount point busy, if any.
const BusyHold *busyHold(const State &s, const QStringList &targets);

/// The on-disk directory of every mounted file system exists; used after init.
void materializeMountPoints(const Folder &folder, State &s);

/// A volume that the system mounts by itself when its disk appears.
bool mountsAutomatically(const Volume &volume, const QList<FstabEntry> &fstab);

/// Forgets the busy marks and faults aimed at devices of a disk that leaves.
void dropHoldsFor(State &s, const QStringList &targets);

} // namespace Mounting
} // namespace larkspire::simmac
