/*
 * Creates a folder that stands in for a Mac, then changes or prints its saved state from the
 * command line. runControl hands init straight to its own function, because DIR has no state yet;
 * for the other verbs it takes DIR off the arguments, insists on a state file and builds the
 * ToolContext they share. Verbs that alter the machine pass a change function to the state store
 * and bring results, such as a disk's name or a found flag, out in captured variables. The number
 * passed back is 0 on success or one of the codes below.
 */
#include "Control.h"

#include "DiskutilReports.h"
#include "HostTools.h"
#include "SystemEvents.h"
#include "ToolContext.h"

#include "state/Media.h"
#include "state/Mounting.h"
#include "state/Network.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>

namespace larkspire::simmac {
namespace {

// kUsage answers a malformed command line, and also a DIR that init finds in use or that holds no
// state file. kDataError means that the named disk, volume, share or machine description could not
// be used. kSoftware means that the folder or its state could not be read or written.
constexpr int kUsage = 64;
constexpr int kDataError = 65;
constexpr int kSoftware = 70;

// Returns the code as well as printing, so a verb can turn down its arguments with a single return
// statement.
int controlUsage()
{
    ToolContext::err(QStringLiteral(
        "usage: simmac init DIR [--machine NAME|FILE.json] [--machines-dir DIR]\n"
        "       simmac attach DIR LABEL            attach a parked disk (mounts what mounts by itself)\n"
        "       simmac detach DIR DISK|LABEL       pull a disk out without ejecting it\n"
        "       simmac set-usage DIR ID BYTES      bytes in use of a volume or mounted share\n"
        "       simmac set-busy DIR ID --pid N --path P | --clear\n"
        "       simmac fault DIR TOOL [VERB] [--target T] [--delay MS] [--hang] [--fail TEXT] [--exit N]\n"
        "                    [--stdout] [--status N] [--cancel] [--times N (0: until cleared)]\n"
        "       simmac fault DIR --clear | --release\n"
        "       simmac io DIR DISK [--reads N] [--writes N] [--unavailable|--available]\n"
        "       simmac backup DIR start [--destination ID] [--percent P] [--phase NAME] | stop\n"
        "       simmac wake DIR\n"
        "       simmac config DIR approval-timeout MS | system-version N (the macOS major version, 10-99)\n"
        "       simmac show DIR [--json]\n"
        "       simmac upgrade DIR                 give a folder made by an earlier build this build's tools\n"
        "       simmac TOOL ARGS…   with SIMMAC_ROOT set: run diskutil, tmutil, umount, mount_nfs, osascript, sudo, chown,\n"
        "                           shasum, cat, awk, cp, chmod, rm, mv, sync, flock\n"));
    return kUsage;
}

// Takes "--name value" out of the argument list.
std::optional<QString> takeOption(QStringList &args, const QString &name)
{
    // The first occurrence is taken and both words are removed, so that the callers can check what
    // is left by position: "ID --pid 5" gives "5" and leaves "ID". A name with no word after it
    // stays in the list and counts as a positional argument there.
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return std::nullopt;
    const QString value = args[i + 1];
    args.remove(i, 2);
    return value;
}

// Removes every occurrence, so a flag given twice still leaves the right number of positional
// arguments.
bool takeFlag(QStringList &args, const QString &name) { return args.removeAll(name) > 0; }

QString machinesDirectory(const std::optional<QString> &given)
{
    // The first source that applies wins: the option, the environment variable, the installed
    // folder, the source tree. A variable that is set but empty counts as unset.
    if (given)
        return *given;
    const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SIMMAC_MACHINES_DIR"));
    if (!env.isEmpty())
        return env;
    // An installed simmac reads the machines installed with it, found from its
    // own folder so that any prefix works; a built one, which has none beside
    // it, reads the source tree's.
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/'
                                              + QStringLiteral(LARKSPIRE_INSTALLED_MACHINES_RELATIVE));
    if (QFileInfo(installed).isDir())
        return installed;
    return QStringLiteral(LARKSPIRE_MACHINES_DIR);
}

int fail(const QString &message, int code)
{
    // The message goes to the error output and the code comes back unchanged, so callers can
    // report and stop in one statement.
    ToolContext::err(QStringLiteral("simmac: %1\n").arg(message));
    return code;
}

int update(const ToolContext &ctx, const std::function<bool(State &)> &change)
{
    // The code tells whether the store could do its work, not whether the change found its target.
    // Callers that look something up therefore test a captured variable as well, after this code.
    QString error;
    if (!ctx.store().update(change, &error))
        return fail(error, kSoftware);
    return 0;
}

// Points every tool link of the folder at this simmac. Links of an earlier
// build (to another simmac, or to this machine's own tools) are replaced and
// missing ones made; anything at a tool's path that is no link is left alone.
bool linkTools(const QString &root, QString *why)
{
    const QString self = QCoreApplication::applicationFilePath();
    // Links are compared by the file they finally lead to, so one that reaches this program
    // through another link or a relative path still counts as right and is kept.
    const QString selfCanonical = QFileInfo(self).canonicalFilePath();
    for (const QString &link : Folder::toolLinks()) {
        const QString path = root + u'/' + link;
        // Stops at the first path that cannot be linked. Links made before that stay, and running
        // it again is harmless because they are then skipped as correct.
        const QFileInfo info(path);
        if (info.isSymLink() && info.canonicalFilePath() == selfCanonical)
            continue;
        // exists() follows links, so it is false for a link whose target is gone. Such a dangling
        // link passes this test and is replaced below like any other outdated one.
        if (info.exists() && !info.isSymLink()) {
            *why = QStringLiteral("%1 is not a link; not replacing it").arg(path);
            return false;
        }
        // Removing a link leaves its target alone. It has to go first, since QFile::link does not
        // overwrite an existing name.
        if (info.isSymLink() && !QFile::remove(path)) {
            *why = QStringLiteral("cannot replace the link %1").arg(path);
            return false;
        }
        if (!QDir().mkpath(info.absolutePath()) || !QFile::link(self, path)) {
            *why = QStringLiteral("cannot link %1 to %2").arg(path, self);
            return false;
        }
    }
    return true;
}

int init(QStringList args)
{
    // The options come out before the count, so that exactly DIR must be left over. The machine
    // description is then read and parsed in full before anything is created, and the state file
    // is written last: a damaged description leaves no trace on disk, and a folder without a state
    // file is one that was not finished.
    const auto machinesDir = takeOption(args, QStringLiteral("--machines-dir"));
    const QString machine = takeOption(args, QStringLiteral("--machine")).value_or(QStringLiteral("demo"));
    if (args.size() != 1)
        return controlUsage();
    const QString root = QDir(args[0]).absolutePath();
    // An existing folder is accepted when it is empty. The hidden and system filters make dot
    // files and dangling links count as contents; without them a folder holding just a dot file
    // would be taken for empty and filled.
    if (QDir(root).exists() && !QDir(root).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return fail(QStringLiteral("%1 exists and is not empty").arg(root), kUsage);

    // A value with a slash or a .json ending is used as a path as it stands, and --machines-dir
    // then plays no part. A bare name is looked up: "demo" becomes demo.json in the machines
    // folder.
    const QString machineFile = machine.endsWith(QLatin1String(".json")) || machine.contains(u'/')
                                    ? machine
                                    : machinesDirectory(machinesDir) + u'/' + machine + QStringLiteral(".json");
    QFile file(machineFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read machine %1: %2").arg(machineFile, file.errorString()), kDataError);
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject())
        return fail(QStringLiteral("machine %1 is damaged: %2").arg(machineFile, parseError.errorString()), kDataError);
    QString why;
    // Valid JSON can still describe an impossible machine, so this second check gives its own
    // reason in `why`.
    auto machineState = State::fromJson(doc.object(), &why);
    if (!machineState)
        return fail(QStringLiteral("machine %1 is damaged: %2").arg(machineFile, why), kDataError);

    const Folder folder(root);
    for (const QString &dir : {QStringLiteral("etc"), QStringLiteral("run"), QStringLiteral("Volumes"),
                               QStringLiteral("System/Volumes"), QStringLiteral("usr/sbin"), QStringLiteral("usr/bin"),
                               QStringLiteral("sbin"), QStringLiteral("bin"), QStringLiteral("dev")})
        if (!QDir().mkpath(root + u'/' + dir))
            return fail(QStringLiteral("cannot create %1/%2").arg(root, dir), kSoftware);
    QFile fstab(folder.fstab());
    if (!fstab.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot create %1").arg(folder.fstab()), kSoftware);
    // Each entry of the description's "fstab" array becomes one line. Without that key the array
    // is empty and so is the file, which still exists for the reader below.
    for (const QJsonValue &line : doc.object().value(QLatin1String("fstab")).toArray())
        fstab.write(line.toString().toUtf8() + '\n');
    // Closing flushes the buffered lines. readFstab opens the same path by name further down and
    // could otherwise see an incomplete file.
    fstab.close();
    if (!linkTools(root, &why))
        return fail(why, kSoftware);

    // The machine boots: disks get their names and what mounts by itself is mounted.
    State s = *machineState;
    s.machine = QFileInfo(machineFile).completeBaseName();
    QList<Disk> disks = s.disks;
    // The disks are taken out and put back one at a time, so that names are assigned while the
    // state holds just this disk and the ones already named before it.
    s.disks.clear();
    const QList<FstabEntry> entries = Mounting::readFstab(folder.fstab());
    for (Disk &d : disks) {
        s.disks << d;
        Media::assignNames(s, s.disks.last());
        // The disk just appended is the last one, hence the index size - 1.
        for (const MediaRef &m : Media::volumesOf(s, int(s.disks.size()) - 1)) {
            Volume *v = m.volumeIn(s);
            // A mount point in the description is a request, not a fact. It is remembered, cleared
            // from the volume and then carried out by Mounting::mount, so the volume starts out
            // unmounted. A volume without a request gets a chosen place if it mounts by itself,
            // and otherwise stays unmounted.
            QString mountPoint = v->mountPoint;
            if (mountPoint.isEmpty() && Mounting::mountsAutomatically(*v, entries))
                mountPoint = Mounting::chooseMountPoint(folder, s, *v, entries);
            v->mountPoint.clear();
            if (!mountPoint.isEmpty() && !Mounting::mount(folder, s, *v, mountPoint, v->mountedReadOnly, &why))
                return fail(why, kDataError);
        }
    }
    Mounting::materializeMountPoints(folder, s);
    // Written straight to the store instead of through update(), because there is no earlier state
    // to read and change.
    if (!StateStore(folder).write(s, &why))
        return fail(why, kSoftware);
    ToolContext::out(QStringLiteral("%1: simulated Mac \"%2\"\n").arg(root, s.machine));
    return 0;
}

int attach(const ToolContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return controlUsage();
    QString bsd;
    // The argument is the label of a parked disk, as shown by "simmac show". The system name it
    // receives on attaching comes back in `bsd` for the message.
    if (!SystemEvents::attach(ctx, args[0], &bsd))
        return fail(QStringLiteral("no parked disk is labelled \"%1\"").arg(args[0]), kDataError);
    ToolContext::out(QStringLiteral("%1 attached as %2\n").arg(args[0], bsd));
    return 0;
}

int detach(const ToolContext &ctx, const QStringList &args)
{
    if (args.size() != 1)
        return controlUsage();
    QList<SystemEvents::Medium> gone;
    QString bsd;
    const int code = update(ctx, [&](State &s) {
        // Labels are tried before identifiers, so an argument that is both one disk's label and
        // another's identifier picks the labelled disk. If several disks carry the label, the last
        // one is taken, since the loop does not stop at a match.
        int disk = -1;
        for (int i = 0; i < s.disks.size(); ++i)
            if (s.disks[i].label == args[0])
                disk = i;
        if (disk < 0)
            if (auto m = Media::byIdentifier(s, args[0]))
                disk = m->disk;
        if (disk < 0)
            return false;
        // Read while the disk is still in the state. An empty name after the update is also the
        // sign that nothing matched.
        bsd = s.disks[disk].bsdName;
        // Marked so the workspace posts no will-unmount for them: nobody asked.
        ++s.detachCount;
        // Counted up before the loop, so that the mounts lost in this detach share its new number:
        // if the count was 4, they are all recorded with 5. This must precede removeDisk, after
        // which the mount points could no longer be looked up here.
        for (const MediaRef &m : Media::volumesOf(s, disk)) {
            const Volume *v = m.volumeIn(s);
            if (v->isMounted() && !v->mountPoint.isEmpty())
                s.yanked.append(YankedMount{v->mountPoint, s.detachCount});
        }
        // Keeps the newest 64 entries. With 63 stored and 3 added there are 66, and the two oldest
        // are dropped.
        while (s.yanked.size() > 64)
            s.yanked.removeFirst();
        gone = SystemEvents::removeDisk(ctx.folder(), s, disk);
        return true;
    });
    if (code != 0)
        return code;
    if (bsd.isEmpty())
        return fail(QStringLiteral("no attached disk is named \"%1\"").arg(args[0]), kDataError);
    // Announced after the update has ended, so the news does not run ahead of the saved state.
    SystemEvents::announceGone(ctx, gone);
    ToolContext::out(QStringLiteral("%1 detached\n").arg(bsd));
    return 0;
}

int setUsage(const ToolContext &ctx, const QStringList &args)
{
    bool ok = false;
    // value(1) gives an empty string when BYTES is missing, and that fails to parse, so reading it
    // before the count is checked does no harm.
    const qint64 used = args.value(1).toLongLong(&ok);
    if (args.size() != 2 || !ok || used < 0)
        return controlUsage();
    bool found = false;
    const int code = update(ctx, [&](State &s) {
        // A local volume is looked for first; the argument is tried as a network mount if no
        // volume answers to it.
        if (auto m = Media::byIdentifier(s, args[0]); m && m->volumeIn(s)) {
            m->volumeIn(s)->used = used;
            found = true;
            return true;
        }
        // The mount itself stores no usage. The figure belongs to the share or export on the
        // server, so the mount is followed back to its server by name.
        if (const int n = Network::mountAt(s, args[0]); n >= 0) {
            for (Server &sv : s.servers) {
                if (sv.name != s.networkMounts[n].server)
                    continue;
                // Names of shares are compared without regard to case, names of exports exactly: a
                // mount of "Media" reaches a share called "media" but not an export called
                // "media". The loops over constant references change nothing and just record that
                // there was a match.
                for (ServerShare &sh : sv.shares)
                    if (sh.name.compare(s.networkMounts[n].share, Qt::CaseInsensitive) == 0)
                        sh.used = used;
                for (const ServerShare &sh : sv.shares)
                    found = found || sh.name.compare(s.networkMounts[n].share, Qt::CaseInsensitive) == 0;
                for (ServerShare &ex : sv.exports)
                    if (ex.name == s.networkMounts[n].share)
                        ex.used = used;
                for (const ServerShare &ex : sv.exports)
                    found = found || ex.name == s.networkMounts[n].share;
            }
            return found;
        }
        return false;
    });
    if (code != 0)
        return code;
    return found ? 0 : fail(QStringLiteral("no volume or mounted share \"%1\"").arg(args[0]), kDataError);
}

int setBusy(const ToolContext &ctx, QStringList args)
{
    // --clear needs the ID alone. Setting a hold needs both a PID and an absolute path.
    const bool clear = takeFlag(args, QStringLiteral("--clear"));
    const auto pid = takeOption(args, QStringLiteral("--pid"));
    const auto path = takeOption(args, QStringLiteral("--path"));
    if (args.size() != 1 || (!clear && (!pid || !path || !path->startsWith(u'/'))))
        return controlUsage();
    return update(ctx, [&](State &s) {
        QString target = args[0];
        // A volume is stored under its system name, however it was given, so that later lookups do
        // not depend on the spelling. Text that names no volume is kept as it is.
        if (auto m = Media::byIdentifier(s, target); m && m->volumeIn(s))
            target = m->volumeIn(s)->bsdName;
        // Old holds go first, under the stored name and the typed one, so a target has at most one
        // hold and a new one replaces it. Clearing is the same step without the addition.
        s.busy.removeIf([&](const BusyHold &b) { return b.target == target || b.target == args[0]; });
        if (!clear)
            s.busy << BusyHold{target, pid->toLongLong(), *path};
        return true;
    });
}

int fault(const ToolContext &ctx, QStringList args)
{
    // Releasing leaves the faults in the list and just moves the counter on. A fault remembers the
    // counter's value from when it was set, so a release that came later can be told from an
    // earlier one.
    if (takeFlag(args, QStringLiteral("--release")))
        return update(ctx, [](State &s) {
            ++s.releaseCount;
            return true;
        });
    // With a tool name only that tool's faults are removed, without one the whole list goes. The
    // release counter is shared by the tools and moves on in both cases.
    if (takeFlag(args, QStringLiteral("--clear"))) {
        const QString tool = args.value(0);
        return update(ctx, [&](State &s) {
            s.faults.removeIf([&](const Fault &f) { return tool.isEmpty() || f.tool == tool; });
            ++s.releaseCount;
            return true;
        });
    }
    Fault f;
    f.target = takeOption(args, QStringLiteral("--target")).value_or(QString());
    f.delayMs = takeOption(args, QStringLiteral("--delay")).value_or(QStringLiteral("0")).toInt();
    f.hang = takeFlag(args, QStringLiteral("--hang"));
    // Kept optional, so that leaving out --fail differs from giving it an empty text.
    f.failText = takeOption(args, QStringLiteral("--fail"));
    f.exitCode = takeOption(args, QStringLiteral("--exit")).value_or(QStringLiteral("1")).toInt();
    f.toStdout = takeFlag(args, QStringLiteral("--stdout"));
    f.status = takeOption(args, QStringLiteral("--status")).value_or(QStringLiteral("0")).toInt();
    // One use is the default; 0 keeps the fault until it is cleared, as the usage text says, and a
    // negative number is rejected below.
    f.remaining = takeOption(args, QStringLiteral("--times")).value_or(QStringLiteral("1")).toInt();
    // Comes after --status is read, so --cancel wins when both are given.
    if (takeFlag(args, QStringLiteral("--cancel")))
        f.status = -128;
    // Some of these names, such as statfs and ioreg, are not among the commands the usage text
    // offers to run, but faults can be set for them too.
    static const QStringList tools{QStringLiteral("diskutil"), QStringLiteral("tmutil"),    QStringLiteral("umount"),
                                   QStringLiteral("mount_nfs"), QStringLiteral("osascript"), QStringLiteral("sudo"),
                                   QStringLiteral("chown"),    QStringLiteral("shasum"),    QStringLiteral("statfs"),
                                   QStringLiteral("netfs"),    QStringLiteral("ioreg"),     QStringLiteral("getfsstat")};
    // With the options gone, just TOOL and an optional VERB may be left. A missing verb is stored
    // as an empty string.
    if (args.isEmpty() || args.size() > 2 || !(tools.contains(args[0]) || HostTools::isHostTool(args[0])) ||
        f.remaining < 0)
        return controlUsage();
    f.tool = args[0];
    f.verb = args.value(1);
    return update(ctx, [&](State &s) {
        // Taken inside the update, from the state being changed, so that releases made up to now
        // do not count for this fault.
        f.setAtRelease = s.releaseCount;
        s.faults << f;
        return true;
    });
}

int io(const ToolContext &ctx, QStringList args)
{
    const qint64 reads = takeOption(args, QStringLiteral("--reads")).value_or(QStringLiteral("0")).toLongLong();
    const qint64 writes = takeOption(args, QStringLiteral("--writes")).value_or(QStringLiteral("0")).toLongLong();
    const bool unavailable = takeFlag(args, QStringLiteral("--unavailable"));
    const bool available = takeFlag(args, QStringLiteral("--available"));
    if (args.size() != 1)
        return controlUsage();
    bool found = false;
    const int code = update(ctx, [&](State &s) {
        // The identifier may name something on the disk, such as a volume; the counters belong to
        // the whole disk it lies on.
        const auto m = Media::byIdentifier(s, args[0]);
        if (!m)
            return false;
        Disk &d = m->diskIn(s);
        // The numbers are added to the running totals and do not replace them: 100 reads followed
        // by --reads 20 gives 120.
        d.reads += quint64(reads);
        d.writes += quint64(writes);
        // Without either flag the setting stays as it was; with both, --available wins because it
        // is applied last.
        if (unavailable)
            d.statisticsAvailable = false;
        if (available)
            d.statisticsAvailable = true;
        found = true;
        return true;
    });
    if (code != 0)
        return code;
    return found ? 0 : fail(QStringLiteral("no disk \"%1\"").arg(args[0]), kDataError);
}

int backup(const ToolContext &ctx, QStringList args)
{
    const auto destination = takeOption(args, QStringLiteral("--destination"));
    const auto percent = takeOption(args, QStringLiteral("--percent"));
    const auto phase = takeOption(args, QStringLiteral("--phase"));
    if (args.size() != 1 || (args[0] != QLatin1String("start") && args[0] != QLatin1String("stop")))
        return controlUsage();
    const bool start = args[0] == QLatin1String("start");
    // A start while a backup is running moves it on: options that are left out keep the stored
    // percent and phase. A stop changes the running mark and the date and leaves the progress
    // figures alone.
    return update(ctx, [&](State &s) {
        TMBackup &b = s.tmBackup;
        b.running = start;
        // The offset is literal text in the format, so the time must be UTC for the string to be
        // true.
        b.dateOfStateChange = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
        if (!start)
            return true;
        // Without --destination the first known destination is used, or an empty ID when there is
        // none.
        b.destinationID = destination.value_or(s.tmDestinations.isEmpty() ? QString() : s.tmDestinations.first().id);
        if (percent)
            b.percent = percent->toDouble();
        if (phase)
            b.phase = *phase;
        // Totals are filled in when the state has none; a machine that brings its own keeps them.
        if (b.totalBytes == 0) {
            b.totalBytes = 647975044;
            b.totalFiles = 14613;
        }
        // The percent is a fraction of 1, not of 100. With 0.5 and the totals above, this gives
        // 323987522 bytes and, rounded down, 7306 files.
        b.bytes = qint64(double(b.totalBytes) * b.percent);
        b.files = qint64(double(b.totalFiles) * b.percent);
        return true;
    });
}

int config(const ToolContext &ctx, const QStringList &args)
{
    bool ok = false;
    const int value = args.value(1).toInt(&ok);
    if (args.size() != 2 || !ok)
        return controlUsage();
    // The range is part of the condition, so a known setting with a value out of range ends at the
    // usage text just like an unknown setting.
    if (args[0] == QLatin1String("approval-timeout") && value >= 0)
        return update(ctx, [&](State &s) {
            s.approvalTimeoutMs = value;
            return true;
        });
    // The system the machine declares steers which administrator route the app takes.
    if (args[0] == QLatin1String("system-version") && value >= 10 && value <= 99)
        return update(ctx, [&](State &s) {
            s.systemVersion = value;
            return true;
        });
    return controlUsage();
}

QString describeVolume(const State &s, const MediaRef &m)
{
    // Needs a reference that leads to a volume, which show() checks before calling; the pointer is
    // used without a test.
    const Volume *v = m.volumeIn(s);
    // One arg() call fills the three places together, so a volume name that contains "%3" is
    // printed as it is and not expanded. A plain mounted volume reads: disk4s1 "Data" msdos on
    // /Volumes/Data.
    QString line = QStringLiteral("%1 \"%2\" %3").arg(m.bsdName(s), v->name, v->fileSystem);
    if (!v->uuid.isEmpty())
        line += u' ' + v->uuid;
    if (!v->roles.isEmpty())
        line += QStringLiteral(" [%1]").arg(v->roles.join(u','));
    if (v->locked)
        line += QStringLiteral(" locked");
    line += v->isMounted() ? QStringLiteral(" on %1%2").arg(v->mountPoint, v->mountedReadOnly ? QStringLiteral(" (read-only)") : QString())
                           : QStringLiteral(" not mounted");
    // Snapshots get no line of their own in the listing, so the mounted ones are added to their
    // volume's line.
    for (const Snapshot &snap : v->snapshots)
        if (!snap.mountPoint.isEmpty())
            line += QStringLiteral("; snapshot %1 on %2").arg(snap.bsdName, snap.mountPoint);
    return line;
}

int show(const ToolContext &ctx, QStringList args)
{
    const bool json = takeFlag(args, QStringLiteral("--json"));
    if (!args.isEmpty())
        return controlUsage();
    auto s = ctx.readState();
    if (!s)
        return kSoftware;
    if (json) {
        // Hashes of the simulated machine's secrets stay out of the listing.
        QJsonObject o = s->toJson();
        o.remove(QStringLiteral("adminPasswordHash"));
        ToolContext::outBytes(QJsonDocument(o).toJson(QJsonDocument::Indented));
        return 0;
    }
    QString out = QStringLiteral("Machine \"%1\" in %2\n").arg(s->machine, ctx.folder().root());
    for (int d = 0; d < s->disks.size(); ++d) {
        const Disk &disk = s->disks[d];
        // The counters are turned into strings first, so that a single arg() call can take all
        // seven texts in one pass.
        out += QStringLiteral("%1 (%2, %3, %4) %5 reads %6 writes %7\n")
                   .arg(disk.bsdName, disk.label, disk.internal ? QStringLiteral("internal") : QStringLiteral("external"),
                        disk.bus, disk.mediaName, QString::number(disk.reads), QString::number(disk.writes));
        for (const MediaRef &m : Media::mediaOf(*s, d)) {
            // The order of the tests decides the line. A partition that holds a volume is shown as
            // that volume, and just one without a volume falls through to its content type.
            // Snapshots match none of the branches.
            if (m.kind == MediaKind::Container)
                out += QStringLiteral("  %1 APFS container\n").arg(m.bsdName(*s));
            else if (m.kind != MediaKind::Snapshot && m.volumeIn(*s))
                out += QStringLiteral("    %1\n").arg(describeVolume(*s, m));
            else if (m.kind == MediaKind::Partition)
                out += QStringLiteral("  %1 %2\n").arg(m.bsdName(*s), m.partitionIn(*s)->content);
        }
    }
    for (const Disk &disk : s->parked)
        out += QStringLiteral("parked: %1 (%2)\n").arg(disk.label, disk.mediaName);
    for (const NetworkMount &n : s->networkMounts)
        out += QStringLiteral("network: %1 on %2 (%3%4)\n")
                   .arg(n.source, n.mountPoint, n.fileSystem, n.readOnly ? QStringLiteral(", read-only") : QString());
    for (const BusyHold &b : s->busy)
        out += QStringLiteral("busy: %1 held by PID %2 (%3)\n").arg(b.target, QString::number(b.pid), b.path);
    for (const Fault &f : s->faults)
        out += QStringLiteral("fault: %1 %2%3\n").arg(f.tool, f.verb, f.target.isEmpty() ? QString() : QStringLiteral(" on ") + f.target);
    if (s->tmBackup.running)
        out += QStringLiteral("Time Machine: backing up (%1)\n").arg(s->tmBackup.phase);
    ToolContext::out(out);
    return 0;
}

} // namespace

int runControl(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return controlUsage();
    const QString verb = arguments[0];
    QStringList args = arguments.mid(1);
    // Handled before DIR is checked, because init wants a folder that is absent or empty.
    if (verb == QLatin1String("init"))
        return init(args);
    if (args.isEmpty())
        return controlUsage();
    // Removes DIR, so the context and the verb functions see just what follows it.
    const QString root = QDir(args.takeFirst()).absolutePath();
    if (!QFileInfo::exists(Folder(root).stateFile()))
        return fail(QStringLiteral("%1 is not a simulated Mac (no state.json)").arg(root), kUsage);
    const ToolContext ctx(root, QStringLiteral("simmac"), args);
    if (verb == QLatin1String("attach"))
        return attach(ctx, args);
    if (verb == QLatin1String("detach"))
        return detach(ctx, args);
    if (verb == QLatin1String("set-usage"))
        return setUsage(ctx, args);
    if (verb == QLatin1String("set-busy"))
        return setBusy(ctx, args);
    if (verb == QLatin1String("fault"))
        return fault(ctx, args);
    if (verb == QLatin1String("io"))
        return io(ctx, args);
    if (verb == QLatin1String("backup"))
        return backup(ctx, args);
    if (verb == QLatin1String("config"))
        return config(ctx, args);
    if (verb == QLatin1String("show"))
        return show(ctx, args);
    // Renews the links and leaves the saved state untouched.
    if (verb == QLatin1String("upgrade")) {
        if (!args.isEmpty())
            return controlUsage();
        QString why;
        if (!linkTools(root, &why))
            return fail(why, kSoftware);
        return 0;
    }
    // A wake is recorded as a higher count, so a reader that remembers the last value can notice
    // it.
    if (verb == QLatin1String("wake"))
        return update(ctx, [](State &s) {
            ++s.wakeCount;
            return true;
        });
    return controlUsage();
}

} // namespace larkspire::simmac
