/*
 * Moves disks between the attached and the parked list and mounts volumes with the consent of
 * listening sessions. attach and mountWithApproval change the state inside store updates and talk
 * to the sessions outside them. attach therefore collects names during its update, then announces
 * and mounts from those names, each mount being an update of its own. removeDisk works on a state
 * its caller already holds and returns the lost media for announceGone to report.
 */
#include "SystemEvents.h"

#include "ToolContext.h"

#include "state/Media.h"
#include "state/Mounting.h"

namespace larkspire::simmac::SystemEvents {
namespace {

QList<Medium> mediaList(const State &s, int disk)
{
    QList<Medium> out;
    for (const MediaRef &m : Media::mediaOf(s, disk)) {
        const Volume *v = m.volumeIn(s);
        // Snapshots are ruled out by their kind, whatever volume they resolve to; a medium without
        // a volume or file system is not mountable either.
        out << Medium{m.bsdName(s), m.kind != MediaKind::Snapshot && v && !v->fileSystem.isEmpty()};
    }
    return out;
}

// Brings a volume to its detached state: no device names, no mount, and locked if encrypted, so
// that it does not come back unlocked. An unencrypted volume keeps its locked flag as it is.
void resetVolume(Volume &v)
{
    v.mountPoint.clear();
    v.mountedReadOnly = false;
    v.mountSeq = 0;
    v.bsdName.clear();
    if (v.encrypted)
        v.locked = true;
    for (Snapshot &snap : v.snapshots)
        snap.bsdName.clear();
}

} // namespace

MountOutcome mountWithApproval(const ToolContext &ctx, const QString &bsdName, bool readOnly)
{
    MountOutcome outcome;
    // Asking comes before the update, so the disk may have gone or been mounted by the time an
    // answer arrives; that is why both are checked inside.
    if (const auto dissent = ctx.daemon().askApproval(bsdName)) {
        outcome.error = QStringLiteral("Volume on %1 failed to mount\nMount was dissented by PID %2 (%3)")
                            .arg(bsdName, QString::number(dissent->pid), dissent->path);
        return outcome;
    }
    QString error;
    const bool saved = ctx.store().update([&](State &s) {
        const auto media = Media::byBSDName(s, bsdName);
        Volume *v = media ? media->volumeIn(s) : nullptr;
        if (!v) {
            outcome.error = QStringLiteral("Volume on %1 failed to mount\nThe disk is no longer attached").arg(bsdName);
            return false;
        }
        // An existing mount counts as success: the volume is returned with an empty error and the
        // state is left unchanged.
        if (v->isMounted()) {
            outcome.volume = *v;
            return false;
        }
        const QList<FstabEntry> fstab = Mounting::readFstab(ctx.folder().fstab());
        const QString mountPoint = Mounting::chooseMountPoint(ctx.folder(), s, *v, fstab);
        if (Mounting::isMountPointInUse(s, mountPoint)) {
            outcome.error = QStringLiteral("Volume on %1 failed to mount\nAnother volume is mounted at %2").arg(bsdName, mountPoint);
            return false;
        }
        QString why;
        if (!Mounting::mount(ctx.folder(), s, *v, mountPoint, readOnly, &why)) {
            outcome.error = QStringLiteral("Volume on %1 failed to mount\n%2").arg(bsdName, why);
            return false;
        }
        outcome.volume = *v;
        return true;
    }, &error);
    // The callback may have filled outcome.volume before the write failed, so callers must go by
    // error.
    if (!saved)
        outcome.error = QStringLiteral("Volume on %1 failed to mount\n%2").arg(bsdName, error);
    return outcome;
}

QList<Medium> removeDisk(const Folder &folder, State &s, int disk)
{
    // Names and mount points have to be gathered while they still exist, since dropHoldsFor and
    // the returned list need them after the unmounts.
    QList<Medium> gone = mediaList(s, disk);
    std::reverse(gone.begin(), gone.end());
    QStringList targets;
    for (const Medium &m : gone)
        targets << m.bsdName;
    for (const MediaRef &m : Media::volumesOf(s, disk)) {
        Volume *v = m.volumeIn(s);
        if (!v->mountPoint.isEmpty())
            targets << v->mountPoint;
        if (v->isMounted())
            Mounting::unmount(folder, *v);
    }
    Mounting::dropHoldsFor(s, targets);
    Disk d = s.disks.takeAt(disk);
    d.bsdName.clear();
    if (d.volume)
        resetVolume(*d.volume);
    for (Partition &p : d.partitions) {
        p.bsdName.clear();
        if (p.volume)
            resetVolume(*p.volume);
        if (p.container) {
            p.container->bsdName.clear();
            for (Volume &v : p.container->volumes)
                resetVolume(v);
        }
    }
    s.parked << d;
    return gone;
}

void announceGone(const ToolContext &ctx, const QList<Medium> &gone)
{
    const DaemonLink daemon = ctx.daemon();
    for (const Medium &m : gone)
        daemon.announce(QStringLiteral("disappeared"), m.bsdName, m.mountable);
}

bool attach(const ToolContext &ctx, const QString &label, QString *bsdName)
{
    QList<Medium> appeared;
    QStringList toMount;
    bool found = false;
    QString error;
    ctx.store().update([&](State &s) {
        int index = -1;
        // The loop has no break, so of several parked disks with the same label the last one is
        // attached.
        for (int i = 0; i < s.parked.size(); ++i)
            if (s.parked[i].label == label)
                index = i;
        if (index < 0)
            return false;
        found = true;
        s.disks << s.parked.takeAt(index);
        const int disk = int(s.disks.size()) - 1;
        Media::assignNames(s, s.disks[disk]);
        *bsdName = s.disks[disk].bsdName;
        appeared = mediaList(s, disk);
        const QList<FstabEntry> fstab = Mounting::readFstab(ctx.folder().fstab());
        for (const MediaRef &m : Media::volumesOf(s, disk))
            if (Mounting::mountsAutomatically(*m.volumeIn(s), fstab))
                toMount << m.bsdName(s);
        return true;
    }, &error);
    // The flag is also false when the callback never ran, so a message is printed only if the
    // store supplied one.
    if (!found) {
        if (!error.isEmpty())
            ToolContext::err(QStringLiteral("simmac: %1\n").arg(error));
        return false;
    }
    const DaemonLink daemon = ctx.daemon();
    for (const Medium &m : appeared)
        daemon.announce(QStringLiteral("appeared"), m.bsdName, m.mountable);
    for (const QString &bsd : toMount) {
        const MountOutcome outcome = mountWithApproval(ctx, bsd, false);
        // Failure texts span several lines; the breaks become spaces to keep one line per volume.
        if (outcome.error.isEmpty())
            ToolContext::out(QStringLiteral("%1 mounted at %2\n").arg(bsd, outcome.volume.mountPoint));
        else
            ToolContext::out(QStringLiteral("%1 not mounted: %2\n").arg(bsd, QString(outcome.error).replace(u'\n', u' ')));
    }
    return true;
}

} // namespace larkspire::simmac::SystemEvents
