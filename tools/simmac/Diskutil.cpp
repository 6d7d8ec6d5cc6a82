/*
 * Plays the part of diskutil on the simulated machine's state. runDiskutil first lets a planned
 * fault take over, then picks a function by verb. The reporting verbs look media up and print
 * property lists; unmount, unmountDisk, eject and rename do their checks and their change inside
 * one state update, so both see the same state, and print success after it is saved. mount and
 * unlockVolume check a copy of the state and leave the mounting to
 * SystemEvents::mountWithApproval. Refusals give exit code 1, and a state that cannot be read or
 * saved gives 70.
 */
#include "Tools.h"

#include "DiskutilReports.h"
#include "PlistWriter.h"
#include "SystemEvents.h"
#include "ToolContext.h"

#include "state/Media.h"
#include "state/Mounting.h"
#include "state/Secrets.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire::simmac {
namespace {

// For wrong usage and for refusals. Trouble with the state itself returns 70 instead, so a caller
// can tell the two apart.
constexpr int kFailure = 1;

void diskutilUsage()
{
    ToolContext::err(QStringLiteral(
        "Usage:  diskutil <verb> <options>\n"
        "The simulated diskutil knows: list [-plist] [internal|external|physical|virtual], info -plist <id>,\n"
        "mount [readOnly] <id>, unmount [force] <id>, unmountDisk [force] <id>, eject <id>, rename <id> <name>,\n"
        "verifyVolume <id>, apfs list -plist [container], apfs unlockVolume <id> -stdinpassphrase\n"));
}

// The name diskutil uses in its messages: "Volume Data on disk4s1".
QString volumeLabel(const Volume &v, const QString &bsd)
{
    // An unnamed volume gets a wording of its own, since the usual one would leave a gap where the
    // name belongs.
    if (v.name.isEmpty())
        return QStringLiteral("Volume on %1").arg(bsd);
    return QStringLiteral("Volume %1 on %2").arg(v.name, bsd);
}

bool isSystemMountPoint(const QString &mountPoint)
{
    // The prefix ends in a slash so that it matches whole path parts: /System/Volumes/Data counts,
    // a folder such as /System/VolumesOld does not, and neither does /Volumes/Data. The bare
    // folder needs its own test.
    return mountPoint == QLatin1String("/") || mountPoint.startsWith(QLatin1String("/System/Volumes/"))
           || mountPoint == QLatin1String("/System/Volumes");
}

// The process that refuses an unmount of this volume, if any: a busy mark, or
// the system itself for the volumes macOS runs from.
std::optional<BusyHold> dissenterFor(const State &s, const MediaRef &m)
{
    // A medium without a volume has nothing to unmount, so nobody can object.
    const Volume *v = m.volumeIn(s);
    if (!v)
        return std::nullopt;
    const QString bsd = m.bsdName(s);
    // A hold may have been set under the medium's name, the mount point or the volume's own name,
    // so the three are looked up together. A marked process is preferred to the system as the one
    // to blame.
    if (const BusyHold *b = Mounting::busyHold(s, {bsd, v->mountPoint, v->bsdName}))
        return *b;
    bool system = v->isMounted() && isSystemMountPoint(v->mountPoint);
    // The volume itself may be unmounted while one of its snapshots is mounted at a system path,
    // as when a Mac starts from a snapshot. That has to block the unmount as well.
    for (const Snapshot &snap : v->snapshots)
        system = system || (!snap.mountPoint.isEmpty() && isSystemMountPoint(snap.mountPoint));
    // The callers treat PID 1 as the holder that even "force" cannot override, so this number is
    // part of the rule and not just text for the message.
    if (system)
        return BusyHold{v->bsdName, 1, QStringLiteral("/sbin/launchd")};
    return std::nullopt;
}

bool isMountedAnywhere(const Volume &v)
{
    // A mounted snapshot counts as well, so a volume can be in use here although its own mount
    // point is empty.
    if (v.isMounted())
        return true;
    for (const Snapshot &snap : v.snapshots)
        if (!snap.mountPoint.isEmpty())
            return true;
    return false;
}

// Takes an option word such as "force" off the front of the arguments.
bool takeLeadingWord(QStringList &args, const QString &word, Qt::CaseSensitivity cs)
{
    // Just the first word is looked at. "force disk4" loses its first word, while "disk4 force"
    // keeps two words and then fails the caller's count.
    if (args.isEmpty() || args[0].compare(word, cs) != 0)
        return false;
    args.removeFirst();
    return true;
}

int notFound(const QString &id)
{
    // Prints and returns the code together, so that callers can pass the result on as their exit
    // code.
    ToolContext::err(QStringLiteral("Unable to find disk for %1\n").arg(id));
    return kFailure;
}

// A MediaRef means something only together with a State, which each lookup through it needs as an
// argument. Keeping both here lets callers go on using the reference after findMedium has
// returned.
struct FoundMedium {
    State state;
    MediaRef media;
};

// Reads the state and finds the medium `id` names; when either fails, says why
// and leaves the exit code in `failure`.
std::optional<FoundMedium> findMedium(ToolContext &ctx, const QString &id, int *failure)
{
    // `failure` is written only when nothing is returned, so callers must read it just in that
    // case.
    auto s = ctx.readState();
    if (!s) {
        *failure = 70;
        return std::nullopt;
    }
    const auto media = Media::byIdentifier(*s, id);
    if (!media) {
        *failure = notFound(id);
        return std::nullopt;
    }
    return FoundMedium{std::move(*s), *media};
}

int list(ToolContext &ctx)
{
    // The first word is the verb itself. Once -plist is gone, at most the filter may remain,
    // wherever the flag stood.
    QStringList args = ctx.args().mid(1);
    const bool plist = args.removeAll(QStringLiteral("-plist")) > 0;
    const QString filter = args.value(0);
    static const QStringList filters{QString(), QStringLiteral("internal"), QStringLiteral("external"),
                                     QStringLiteral("physical"), QStringLiteral("virtual")};
    // The empty string in the list of filters stands for "no filter", which is what value(0) gives
    // when the word is missing. Output exists as a property list alone, so the flag is required.
    if (!plist || args.size() > 1 || !filters.contains(filter)) {
        diskutilUsage();
        return kFailure;
    }
    const auto view = ctx.viewState();
    if (!view)
        return 70;
    ctx.outBytes(PlistWriter::toXml(DiskutilReports::list(view->state(), filter)));
    return 0;
}

int info(ToolContext &ctx)
{
    // The flag may stand before or after the identifier, since it is removed before the arguments
    // are counted.
    QStringList args = ctx.args().mid(1);
    const bool plist = args.removeAll(QStringLiteral("-plist")) > 0;
    if (!plist || args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    // Only the disk the identifier names is read: a refresh asks about every
    // disk, one process each.
    const auto view = ctx.viewState(args[0]);
    if (!view)
        return 70;
    const State &s = view->state();
    const auto media = Media::byIdentifier(s, args[0]);
    if (!media) {
        // An unknown disk is answered with a property list on standard output, unlike the plain
        // error text of the other verbs, so a caller that parses the output still gets a document.
        // The exit code marks the failure.
        ctx.outBytes(PlistWriter::toXml(DiskutilReports::notFound(args[0])));
        return kFailure;
    }
    ctx.outBytes(PlistWriter::toXml(DiskutilReports::info(s, *media)));
    return 0;
}

int apfsList(ToolContext &ctx)
{
    // Skips two words, "apfs" and "list".
    QStringList args = ctx.args().mid(2);
    const bool plist = args.removeAll(QStringLiteral("-plist")) > 0;
    if (!plist || args.size() > 1) {
        diskutilUsage();
        return kFailure;
    }
    auto s = ctx.readState();
    if (!s)
        return 70;
    // Stays empty when no container is named, and the report is then asked for without one.
    std::optional<MediaRef> container;
    if (!args.isEmpty()) {
        container = Media::byIdentifier(*s, args[0]);
        if (!container) {
            ctx.err(QStringLiteral("Error: -69808: Could not find disk: %1\n").arg(args[0]));
            return kFailure;
        }
        // A volume or a partition of the right disk is not enough: the identifier must name the
        // container itself.
        if (container->kind != MediaKind::Container) {
            ctx.err(QStringLiteral("Error: -69808: %1 is not an APFS Container\n").arg(args[0]));
            return kFailure;
        }
    }
    ctx.outBytes(PlistWriter::toXml(DiskutilReports::apfsList(*s, container)));
    return 0;
}

// Why a medium cannot be mounted, in diskutil's words; empty when it can.
QString mountRefusal(const State &s, const MediaRef &m)
{
    // The tests run from the general to the particular, and their order matters. A whole disk is
    // refused only if it has no volume directly on it, so an unpartitioned disk can be mounted.
    // The third test also catches a missing volume, which lets the locked test use the pointer. An
    // empty answer therefore promises the caller that a volume is there.
    const QString bsd = m.bsdName(s);
    const Volume *v = m.volumeIn(s);
    if (m.isWhole() && !v)
        return QStringLiteral("Volume on %1 failed to mount; if it has a partitioning scheme, use \"diskutil mountDisk\"").arg(bsd);
    if (m.kind == MediaKind::Partition && m.partitionIn(s)->container)
        return QStringLiteral("Volume on %1 failed to mount because it appears to be an APFS Physical Store "
                              "(or is the APFS Container already mounted?)").arg(bsd);
    if (!v || !v->mountable || v->fileSystem.isEmpty())
        return QStringLiteral("Volume on %1 failed to mount\nIf the volume is damaged, try the \"readOnly\" option").arg(bsd);
    if (v->locked)
        return QStringLiteral("Volume on %1 failed to mount because it is an encrypted and locked APFS volume; "
                              "use \"diskutil apfs unlockVolume\" to unlock it").arg(bsd);
    return {};
}

int mount(ToolContext &ctx)
{
    QStringList args = ctx.args().mid(1);
    const bool readOnly = takeLeadingWord(args, QStringLiteral("readOnly"), Qt::CaseInsensitive);
    if (args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    // Works on a copy of the state that is not written back. It serves for the checks and
    // messages, and mountWithApproval is given the system name instead of a reference into this
    // copy.
    int failure = 0;
    const auto found = findMedium(ctx, args[0], &failure);
    if (!found)
        return failure;
    const State &s = found->state;
    const MediaRef &media = found->media;
    const QString bsd = media.bsdName(s);
    if (const QString refusal = mountRefusal(s, media); !refusal.isEmpty()) {
        ctx.err(refusal + u'\n');
        return kFailure;
    }
    // Needs no null test, because mountRefusal has already turned down media without a volume.
    const Volume &vol = *media.volumeIn(s);
    // Mounting again is a success that changes nothing, also when readOnly is asked for: the
    // volume stays mounted the way it is.
    if (isMountedAnywhere(vol)) {
        ctx.out(QStringLiteral("%1 mounted\n").arg(volumeLabel(vol, bsd)));
        return 0;
    }
    const auto outcome = SystemEvents::mountWithApproval(ctx, bsd, readOnly);
    if (!outcome.error.isEmpty()) {
        ctx.err(outcome.error + u'\n');
        return kFailure;
    }
    // The label comes from the volume in the outcome, not from the copy that was read before
    // mounting.
    ctx.out(QStringLiteral("%1 mounted\n").arg(volumeLabel(outcome.volume, bsd)));
    return 0;
}

int unmount(ToolContext &ctx)
{
    QStringList args = ctx.args().mid(1);
    const bool force = takeLeadingWord(args, QStringLiteral("force"), Qt::CaseSensitive);
    if (args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    int code = 0;
    QString message;
    // The change reports failure in two ways: it returns false, and it leaves the exit code in
    // `code`. A failed save is tested before that code. Error texts are printed on the spot, while
    // the success text waits in `message` until the state is saved.
    const bool saved = ctx.updateState([&](State &s) {
        auto media = Media::byIdentifier(s, args[0]);
        if (!media) {
            code = notFound(args[0]);
            return false;
        }
        const QString bsd = media->bsdName(s);
        // Turned down even if the disk has one volume; whole disks belong to unmountDisk.
        if (media->isWhole()) {
            ctx.err(QStringLiteral("%1 is a whole disk; use \"diskutil unmountDisk\" to unmount all of its volumes\n").arg(bsd));
            code = kFailure;
            return false;
        }
        Volume *v = media->volumeIn(s);
        // A medium that holds no volume is reported as already unmounted too, so the label must
        // cope with a missing volume.
        if (!v || !isMountedAnywhere(*v)) {
            ctx.err(QStringLiteral("%1 was already unmounted\n").arg(v ? volumeLabel(*v, bsd) : QStringLiteral("Volume on %1").arg(bsd)));
            code = kFailure;
            return false;
        }
        // Force overrides an ordinary holder but not PID 1. A volume held by PID 412 fails plainly
        // and goes with force; the one mounted at "/" and held by launchd fails either way.
        if (auto holder = dissenterFor(s, *media); holder && (!force || holder->pid == 1)) {
            ctx.err(QStringLiteral("%1 failed to unmount: dissented by PID %2 (%3)\nDissenter parent PPID 1 (/sbin/launchd)\n")
                        .arg(volumeLabel(*v, bsd), QString::number(holder->pid), holder->path));
            code = kFailure;
            return false;
        }
        // Composed before the change, while the volume is at hand; the pointer is of no use once
        // the update is over.
        message = QStringLiteral("%1 %2\n").arg(volumeLabel(*v, bsd), force ? QStringLiteral("force-unmounted") : QStringLiteral("unmounted"));
        Mounting::unmount(ctx.folder(), *v);
        return true;
    });
    if (!saved)
        return 70;
    if (code == 0)
        ctx.out(message);
    return code;
}

// The physical disk or container a whole-disk verb acts on.
std::optional<MediaRef> wholeDiskFor(const State &s, const QString &id, bool physicalOnly)
{
    // A container is kept as it is for unmountDisk, but with physicalOnly it is replaced by the
    // disk that holds it, which is what eject needs. Other media, such as a partition or a volume
    // in a container, lead to their whole disk in both cases.
    auto media = Media::byIdentifier(s, id);
    if (!media)
        return std::nullopt;
    if (media->kind == MediaKind::Container && !physicalOnly)
        return media;
    return MediaRef{MediaKind::WholeDisk, media->disk};
}

QList<MediaRef> volumesUnder(const State &s, const MediaRef &whole)
{
    QList<MediaRef> out;
    // Starts from the volumes of the physical disk. For a container just those on the same
    // partition are kept, so a second container or a plain partition on that disk is left alone.
    for (const MediaRef &m : Media::volumesOf(s, whole.disk))
        if (whole.kind == MediaKind::WholeDisk || m.partition == whole.partition)
            out << m;
    return out;
}

// Unmounts every volume of a disk, or none when one of them refuses.
bool unmountAll(ToolContext &ctx, State &s, const MediaRef &whole, bool force, const QString &failurePrefix)
{
    const QString bsd = whole.bsdName(s);
    const QList<MediaRef> volumes = volumesUnder(s, whole);
    // The first pass only asks. Unmounting waits until no volume has refused, so that one busy
    // volume does not leave the disk half unmounted.
    for (const MediaRef &m : volumes) {
        if (!isMountedAnywhere(*m.volumeIn(s)))
            continue;
        const auto holder = dissenterFor(s, m);
        // With force the search goes on past ordinary holders and stops just for PID 1.
        if (!holder || (force && holder->pid != 1))
            continue;
        // The forced message names no process; the plain one gives the PID and path of the first
        // holder found.
        if (force) {
            ctx.err(QStringLiteral("Forced unmount of %1 failed: at least one volume could not be unmounted\n").arg(bsd));
        } else {
            ctx.err(QStringLiteral("%1 of %2 failed: at least one volume could not be unmounted\n"
                                   "Unmount was dissented by PID %3 (%4)\nDissenter parent PPID 1 (/sbin/launchd)\n")
                        .arg(failurePrefix, bsd, QString::number(holder->pid), holder->path));
        }
        return false;
    }
    for (const MediaRef &m : volumes) {
        Volume *v = m.volumeIn(s);
        if (v->isMounted())
            Mounting::unmount(ctx.folder(), *v);
    }
    return true;
}

// Finds the disk a whole-disk verb names and unmounts all of its volumes; none
// (with the exit code in `code`) when it is missing or one of them refuses.
std::optional<MediaRef> unmountWholeDisk(ToolContext &ctx, State &s, const QString &id, bool physicalOnly, bool force,
                                         int &code)
{
    // The error text is already printed when nothing is returned, so callers just stop and pass
    // `code` on. On success they get the reference back, to name or remove the disk without a
    // second lookup.
    const auto whole = wholeDiskFor(s, id, physicalOnly);
    if (!whole) {
        code = notFound(id);
        return std::nullopt;
    }
    if (!unmountAll(ctx, s, *whole, force, QStringLiteral("Unmount"))) {
        code = kFailure;
        return std::nullopt;
    }
    return whole;
}

int unmountDisk(ToolContext &ctx)
{
    QStringList args = ctx.args().mid(1);
    const bool force = takeLeadingWord(args, QStringLiteral("force"), Qt::CaseSensitive);
    if (args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    int code = 0;
    QString bsd;
    const bool saved = ctx.updateState([&](State &s) {
        // Passing false for physicalOnly lets a container stand for itself, so naming one unmounts
        // its own volumes and not the rest of the disk.
        const auto whole = unmountWholeDisk(ctx, s, args[0], false, force, code);
        if (!whole)
            return false;
        // The name is worked out from the state, so it is kept here for the message after the
        // update.
        bsd = whole->bsdName(s);
        return true;
    });
    if (!saved)
        return 70;
    if (code == 0)
        ctx.out(force ? QStringLiteral("Forced unmount of all volumes on %1 was successful\n").arg(bsd)
                      : QStringLiteral("Unmount of all volumes on %1 was successful\n").arg(bsd));
    return code;
}

int eject(ToolContext &ctx)
{
    // Eject takes no "force" word: with a second argument it ends at the usage text.
    const QStringList args = ctx.args().mid(1);
    if (args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    int code = 0;
    QString bsd;
    QList<SystemEvents::Medium> gone;
    const bool saved = ctx.updateState([&](State &s) {
        // The whole physical disk goes, even if a volume or container on it was named, and without
        // force. One busy volume is therefore enough to keep the disk.
        const auto whole = unmountWholeDisk(ctx, s, args[0], true, false, code);
        if (!whole)
            return false;
        // Both the name and the reference are used up before removeDisk returns, because the
        // reference points at a disk that is then no longer in the state.
        bsd = whole->bsdName(s);
        gone = SystemEvents::removeDisk(ctx.folder(), s, whole->disk);
        return true;
    });
    if (!saved)
        return 70;
    if (code != 0)
        return code;
    // Announced only once the removal is saved; the early returns above keep a failed eject quiet.
    SystemEvents::announceGone(ctx, gone);
    ctx.out(QStringLiteral("Disk %1 ejected\n").arg(bsd));
    return 0;
}

int rename(ToolContext &ctx)
{
    const QStringList args = ctx.args().mid(1);
    if (args.size() != 2) {
        diskutilUsage();
        return kFailure;
    }
    const QString newName = args[1];
    int code = 0;
    QString bsd;
    // Always returns false, so "return fail(...)" prints the reason, sets the exit code and ends
    // the change in one step. It captures the disk's name by reference, which is why that name is
    // filled in before the first use.
    auto fail = [&](const QString &why) {
        ctx.err(QStringLiteral("Failed to rename %1: %2\n").arg(bsd, why));
        code = kFailure;
        return false;
    };
    const bool saved = ctx.updateState([&](State &s) {
        auto media = Media::byIdentifier(s, args[0]);
        if (!media) {
            code = notFound(args[0]);
            return false;
        }
        bsd = media->bsdName(s);
        Volume *v = media->volumeIn(s);
        // A snapshot is refused by its kind, because the volume found through it would be the one
        // that gets the new name.
        if (!v || v->fileSystem.isEmpty() || media->kind == MediaKind::Snapshot)
            return fail(QStringLiteral("it does not contain a renamable file system"));
        if (v->locked)
            return fail(QStringLiteral("the volume is locked"));
        if (!v->writable)
            return fail(QStringLiteral("the file system is read-only"));
        // Colon and slash separate parts of a path, and the name can become a folder under
        // /Volumes. A name of blanks alone is refused, but blanks around a name are kept.
        if (newName.contains(u':') || newName.contains(u'/') || newName.trimmed().isEmpty())
            return fail(QStringLiteral("the name is not valid"));
        // The limit depends on the file system: 11 for msdos, 15 for exfat, 255 for the others.
        // "Backups2024" has 11 characters and fits msdos; "Backups 2024" has 12, which is too long
        // there but fine on exfat.
        const int limit = v->fileSystem == QLatin1String("msdos") ? 11 : v->fileSystem == QLatin1String("exfat") ? 15 : 255;
        if (newName.size() > limit)
            return fail(QStringLiteral("the name is too long"));
        // Set before a mount point is chosen, since the choice is made from the volume as it now
        // stands.
        v->name = newName;
        // A volume mounted under /Volumes follows its new name, as on a Mac.
        if (v->mountPoint.startsWith(QLatin1String("/Volumes/"))) {
            const QString old = v->mountPoint;
            // The old folder is noted before the mount point is cleared. The choice is made
            // without fstab entries, so none of them can steer it. If the folder cannot be moved,
            // the old mount point is put back: the volume then has its new name but stays where it
            // was, and the state still matches the folders.
            const QString oldLocal = ctx.folder().local(old);
            v->mountPoint.clear();
            const QString target = Mounting::chooseMountPoint(ctx.folder(), s, *v, {});
            if (QDir().rename(oldLocal, ctx.folder().local(target)))
                v->mountPoint = target;
            else
                v->mountPoint = old;
        }
        return true;
    });
    if (!saved)
        return 70;
    if (code == 0)
        ctx.out(QStringLiteral("Volume on %1 renamed to %2\n").arg(bsd, newName));
    return code;
}

int verifyVolume(ToolContext &ctx)
{
    const QStringList args = ctx.args().mid(1);
    if (args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    // Works on a copy and saves nothing; the result depends on what the state says of the volume.
    int failure = 0;
    const auto found = findMedium(ctx, args[0], &failure);
    if (!found)
        return failure;
    const State &s = found->state;
    const MediaRef &media = found->media;
    const QString bsd = media.bsdName(s);
    const Volume *v = media.volumeIn(s);
    if (!v || v->fileSystem.isEmpty()) {
        ctx.err(QStringLiteral("Error: -69845: %1 does not contain a file system that can be verified\n").arg(bsd));
        return kFailure;
    }
    if (v->locked) {
        ctx.err(QStringLiteral("Error: -69808: The volume on %1 is locked; unlock it with \"diskutil apfs unlockVolume\"\n").arg(bsd));
        return kFailure;
    }
    // The start line goes to standard output before the error, so a caller sees a check that began
    // and then failed, not a refusal as in the cases above.
    if (v->fileSystem == QLatin1String("ntfs")) {
        ctx.out(QStringLiteral("Started file system verification on %1 (%2)\n").arg(bsd, v->name));
        ctx.err(QStringLiteral("Error: -69877: File system verify or repair is not supported for this file system\n"));
        return kFailure;
    }
    // The name of the checker follows from the file system: exfat gives fsck_exfat. The arg() call
    // below puts the disk's name into both places marked %1.
    const QString checker = v->isAPFS() ? QStringLiteral("fsck_apfs") : v->fileSystem == QLatin1String("hfs")
                                                                         ? QStringLiteral("fsck_hfs")
                                                                         : QStringLiteral("fsck_%1").arg(v->fileSystem);
    ctx.out(QStringLiteral("Started file system verification on %1 (%2)\nVerifying file system\n"
                           "Performing %3 -n -x /dev/r%1\nChecking the file system\n")
                .arg(bsd, v->name, checker));
    // The finding goes to standard output and the error to standard error. The 8 is part of the
    // text about the checker; this command itself ends with 1.
    if (v->damaged) {
        ctx.out(QStringLiteral("The volume /dev/r%1 was found corrupt and needs to be repaired\n"
                               "File system check exit code is 8\n").arg(bsd));
        ctx.err(QStringLiteral("Error: -69845: File system verify or repair failed\n"));
        return kFailure;
    }
    ctx.out(QStringLiteral("The volume /dev/r%1 appears to be OK\nFile system check exit code is 0\n"
                           "Finished file system verification on %1 (%2)\n").arg(bsd, v->name));
    return 0;
}

int unlockVolume(ToolContext &ctx)
{
    QStringList args = ctx.args().mid(2);
    // Tested first, so that this mistake gets its own explanation and not the general usage text.
    if (args.contains(QStringLiteral("-passphrase"))) {
        // Passphrases never travel as arguments here: other users can read them.
        ctx.err(QStringLiteral("Error: this diskutil reads passphrases only from standard input (-stdinpassphrase)\n"));
        return kFailure;
    }
    const bool fromStdin = args.removeAll(QStringLiteral("-stdinpassphrase")) > 0;
    if (!fromStdin || args.size() != 1) {
        diskutilUsage();
        return kFailure;
    }
    QByteArray input = ToolContext::readStdin();
    // Takes off one line ending and no more, because other characters, blanks included, may belong
    // to the passphrase. The two-character ending must be tested first, or "\r" would stay:
    // "abc\r\n" becomes "abc", while "abc\n\n" becomes "abc\n".
    if (input.endsWith("\r\n"))
        input.chop(2);
    else if (input.endsWith('\n'))
        input.chop(1);
    const QString passphrase = QString::fromUtf8(input);

    int failure = 0;
    const auto found = findMedium(ctx, args[0], &failure);
    if (!found)
        return failure;
    const State &s = found->state;
    const MediaRef &media = found->media;
    const QString bsd = media.bsdName(s);
    const Volume *v = media.volumeIn(s);
    // The kind is compared as well as the volume, so a partition with another file system or a
    // snapshot is turned down here.
    if (media.kind != MediaKind::APFSVolume || !v) {
        ctx.err(QStringLiteral("Error unlocking APFS Volume: %1 is not an APFS Volume (-69808)\n").arg(bsd));
        return kFailure;
    }
    if (!v->encrypted) {
        ctx.err(QStringLiteral("Error unlocking APFS Volume: The APFS Volume %1 is not encrypted (-69594)\n").arg(bsd));
        return kFailure;
    }
    ctx.out(QStringLiteral("Unlocking any cryptographic user on APFS Volume %1\n").arg(bsd));
    // A locked volume needs the right passphrase and is then unlocked. One that is unlocked and
    // mounted is an error, and one that is unlocked but not mounted goes on to the mount below.
    if (v->locked) {
        if (!Secrets::matches(passphrase, v->passphraseHash)) {
            ctx.err(QStringLiteral("Error unlocking APFS Volume: The given passphrase is incorrect (-69749)\n"));
            return kFailure;
        }
        QString error;
        // The copy read above is constant and may be out of date by now, so the volume is looked
        // up again by its system name in the state being changed. If it has gone in the meantime,
        // nothing is altered.
        ctx.store().update([&](State &st) {
            auto m = Media::byBSDName(st, bsd);
            if (!m || !m->volumeIn(st))
                return false;
            m->volumeIn(st)->locked = false;
            return true;
        }, &error);
    } else if (v->isMounted()) {
        ctx.err(QStringLiteral("Error unlocking APFS Volume: The APFS Volume %1 is already unlocked and mounted (-69578)\n").arg(bsd));
        return kFailure;
    }
    // A separate step after the unlocking. If mounting fails, the volume stays unlocked, since
    // nothing here locks it again.
    const auto outcome = SystemEvents::mountWithApproval(ctx, bsd, false);
    if (!outcome.error.isEmpty()) {
        ctx.err(outcome.error + u'\n');
        return kFailure;
    }
    ctx.out(QStringLiteral("Unlocked and mounted APFS Volume\n"));
    return 0;
}

} // namespace

int runDiskutil(ToolContext &ctx)
{
    const QStringList &args = ctx.args();
    if (args.isEmpty()) {
        diskutilUsage();
        return kFailure;
    }
    // For "apfs" commands the second word is the verb, so a fault set for "list" is offered both
    // "diskutil list" and "diskutil apfs list".
    const QString verb = args[0] == QLatin1String("apfs") ? args.value(1) : args[0];
    // Comes before the arguments are checked, so a planned failure also hits a command that would
    // have ended at the usage text. Without a code to return, the command goes on as usual.
    if (auto code = ctx.applyFault(verb))
        return *code;
    if (args[0] == QLatin1String("list"))
        return list(ctx);
    if (args[0] == QLatin1String("info"))
        return info(ctx);
    if (args[0] == QLatin1String("mount"))
        return mount(ctx);
    if (args[0] == QLatin1String("unmount"))
        return unmount(ctx);
    if (args[0] == QLatin1String("unmountDisk"))
        return unmountDisk(ctx);
    if (args[0] == QLatin1String("eject"))
        return eject(ctx);
    // Both spellings lead to the same function, but applyFault has been given the one that was
    // typed.
    if (args[0] == QLatin1String("rename") || args[0] == QLatin1String("renameVolume"))
        return rename(ctx);
    if (args[0] == QLatin1String("verifyVolume"))
        return verifyVolume(ctx);
    // value(1) is empty when "apfs" stands alone, so that case matches neither test and ends at
    // the usage text.
    if (args[0] == QLatin1String("apfs") && args.value(1) == QLatin1String("list"))
        return apfsList(ctx);
    if (args[0] == QLatin1String("apfs") && args.value(1) == QLatin1String("unlockVolume"))
        return unlockVolume(ctx);
    diskutilUsage();
    return kFailure;
}

} // namespace larkspire::simmac
