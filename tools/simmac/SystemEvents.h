#pragma once

#include "state/Folder.h"
#include "state/SimState.h"

#include <QList>
#include <QString>

namespace larkspire::simmac {

class ToolContext;

/// What the simulated system does around the tools: asking running apps to
/// approve mounts, telling them of disks that come and go, attaching and
/// removing disks.
namespace SystemEvents {

struct Medium {
    QString bsdName;
    bool mountable = false;
};

struct MountOutcome {
    QString error; // diskutil's failure text; empty on success
    Volume volume; // the volume as mounted
};

/// Asks every listening session to approve the mount, then mounts the volume
/// (at its fstab mount point or under /Volumes). No lock is held while asking.
MountOutcome mountWithApproval(const ToolContext &ctx, const QString &bsdName, bool readOnly);

/// Takes an attached disk out of the state (it goes back to the parked disks):
/// its volumes are unmounted and encrypted ones locked again. Returns its media,
/// last first, for `announceGone`.
QList<Medium> removeDisk(const Folder &folder, State &s, int disk);
void announceGone(const ToolContext &ctx, const QList<Medium> &gone);

/// Attaches a parked disk: names it, tells the sessions of its media and mounts
/// what mounts automatically, each mount approved by the sessions. Writes a
/// line per volume to standard output. Returns false when `label` names no
/// parked disk.
bool attach(const ToolContext &ctx, const QString &label, QString *bsdName);

} // namespace SystemEvents
} // namespace larkspire::simmac
