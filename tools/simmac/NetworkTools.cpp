/*
 * Plays umount and mount_nfs against the stored state. Both apply a fault first, then parse their
 * arguments, then do their checks and the change inside one updateState callback, so that both
 * work on the same state. A callback that refuses prints its own message, sets code to 1 and
 * returns false, which updateState still reports as success. The exit code therefore comes from
 * code, and 70 is kept for a state that could not be read or written.
 */
#include "Tools.h"

#include "ToolContext.h"

#include "state/Media.h"
#include "state/Mounting.h"
#include "state/Network.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire::simmac {
namespace {

// The size test leaves the root alone: "/Volumes/A//" becomes "/Volumes/A", while "/" stays "/".
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

int runUmount(ToolContext &ctx)
{
    QStringList args = ctx.args();
    if (auto code = ctx.applyFault(QString()))
        return *code;
    bool force = false;
    // Options must come one by one, so "-fv" ends in the usage text; a lone "-" is taken as the
    // operand.
    while (!args.isEmpty() && args[0].startsWith(u'-') && args[0].size() > 1) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("-f"))
            force = true;
        else if (opt != QLatin1String("-v")) {
            ctx.err(QStringLiteral("usage: umount [-fv] [-t fstypelist] special | node\n"));
            return 1;
        }
    }
    if (args.size() != 1) {
        ctx.err(QStringLiteral("usage: umount [-fv] [-t fstypelist] special | node\n"));
        return 1;
    }
    const QString target = withoutTrailingSlash(args[0]);
    int code = 0;
    const bool saved = ctx.updateState([&](State &s) {
        const int net = Network::mountAt(s, target);
        Volume *volume = nullptr;
        QString bsd;
        if (net < 0) {
            // A network mount at the target wins; otherwise a mounted volume is accepted by its
            // exact mount point or by a /dev/ path. A bare name such as disk4s1 is refused even
            // where byIdentifier finds it, and so is a snapshot.
            auto media = Media::byIdentifier(s, target);
            if (media && media->kind != MediaKind::Snapshot && media->volumeIn(s) && media->volumeIn(s)->isMounted()
                && (media->volumeIn(s)->mountPoint == target || target.startsWith(QLatin1String("/dev/")))) {
                volume = media->volumeIn(s);
                bsd = media->bsdName(s);
            }
        }
        if (net < 0 && !volume) {
            ctx.err(QStringLiteral("umount: %1: not currently mounted\n").arg(args[0]));
            code = 1;
            return false;
        }
        const QString mountPoint = net >= 0 ? s.networkMounts[net].mountPoint : volume->mountPoint;
        const bool system = mountPoint == QLatin1String("/") || mountPoint.startsWith(QLatin1String("/System/"));
        // The -f option overrides a busy hold but not the system test, so "/" and what lies below
        // /System/ stay mounted either way.
        if (system || (!force && Mounting::busyHold(s, {mountPoint, bsd}))) {
            ctx.err(QStringLiteral("umount(%1): Resource busy -- try 'diskutil unmount'\n").arg(mountPoint));
            code = 1;
            return false;
        }
        if (net >= 0)
            s.networkMounts.removeAt(net);
        else
            Mounting::unmount(ctx.folder(), *volume);
        return true;
    });
    if (!saved)
        return 70;
    return code;
}

int runMountNfs(ToolContext &ctx)
{
    QStringList args = ctx.args();
    // The part before the last colon of an argument is offered to the fault as a further target,
    // so a fault can be matched against nas when the call names nas:/data.
    QStringList hosts;
    for (const QString &a : args)
        if (a.contains(u':'))
            hosts << a.left(a.lastIndexOf(u':'));
    if (auto code = ctx.applyFault(QString(), hosts))
        return *code;
    QStringList options;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size()) {
            options << args[++i].split(u',', Qt::SkipEmptyParts);
        } else if (args[i].startsWith(u'-')) {
            ctx.err(QStringLiteral("usage: mount_nfs [-o options] rhost:path node\n"));
            return 1;
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 2 || !positional[0].contains(u':')) {
        ctx.err(QStringLiteral("usage: mount_nfs [-o options] rhost:path node\n"));
        return 1;
    }
    const QString remote = positional[0];
    // A bracketed address holds colons of its own, so the search starts at the "]":
    // [fe80::1]:/data splits into [fe80::1] and /data, nas:/data into nas and /data.
    const int colon = remote.startsWith(u'[') ? remote.indexOf(u':', remote.indexOf(u']')) : remote.indexOf(u':');
    const QString host = remote.left(colon);
    const QString path = remote.mid(colon + 1);
    const QString node = withoutTrailingSlash(positional[1]);
    const bool readOnly = options.contains(QStringLiteral("rdonly")) || options.contains(QStringLiteral("ro"));

    int code = 0;
    auto fail = [&](const QString &why) {
        ctx.err(QStringLiteral("mount_nfs: can't mount %1 from %2 onto %3: %4\n").arg(path, host, node, why));
        code = 1;
        return false;
    };
    const bool saved = ctx.updateState([&](State &s) {
        const int index = Network::serverForHost(s, host);
        if (index < 0)
            return fail(QStringLiteral("Unknown host"));
        const Server &server = s.servers[index];
        if (!server.protocols.contains(QStringLiteral("nfs")))
            return fail(QStringLiteral("Connection refused"));
        const ServerShare *exported = Network::nfsExport(server, path);
        if (!exported)
            return fail(QStringLiteral("No such file or directory"));
        // The node is a path of the simulated system; local() gives the place on this machine
        // whose directory and write permission are tested.
        const QFileInfo local(ctx.folder().local(node));
        if (!local.isDir())
            return fail(QStringLiteral("No such file or directory"));
        if (Mounting::isMountPointInUse(s, node))
            return fail(QStringLiteral("Resource busy"));
        if (!local.isWritable())
            return fail(QStringLiteral("Permission denied"));
        NetworkMount m;
        m.source = QStringLiteral("%1:%2").arg(host, path);
        m.mountPoint = node;
        m.fileSystem = QStringLiteral("nfs");
        m.readOnly = readOnly || exported->readOnly;
        m.server = server.name;
        m.share = exported->name;
        Network::addMount(s, m);
        return true;
    });
    if (!saved)
        return 70;
    return code;
}

} // namespace larkspire::simmac
