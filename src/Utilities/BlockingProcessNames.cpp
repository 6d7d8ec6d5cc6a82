/*
 * Classifies a process by the last component of its path, first against a table of known services,
 * then by the bundle that holds it, and falls back to the bare name. The table maps names to a
 * service kind, and two switches turn that kind into the shown name and the symbol. The raw
 * process name and the pid pass through to the result unchanged; neither the pid nor the file
 * system is consulted.
 */
#include "Utilities/BlockingProcessNames.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

namespace larkspire {
namespace {

// A new enumerator needs a case in both nameOf and symbolOf, which otherwise return an empty
// string for it, and its process names in services().
enum class Service { spotlight, quickLook, timeMachine, iCloudDrive, terminalShell, fileTracking, malwareScan, diskCheck };

// Translated at each call rather than stored in the table, so the text follows the translators
// installed at that moment. Product names stay as they are in every language.
QString nameOf(Service service)
{
    switch (service) {
    case Service::spotlight:
        //: Blocking process: Spotlight is indexing the disk
        return QCoreApplication::translate("BlockingProcessNames", "Spotlight indexing");
    case Service::quickLook:
        return QStringLiteral("Quick Look");
    case Service::timeMachine:
        return QStringLiteral("Time Machine");
    case Service::iCloudDrive:
        return QStringLiteral("iCloud Drive");
    case Service::terminalShell:
        //: Blocking process: a shell (zsh, bash) open on the disk
        return QCoreApplication::translate("BlockingProcessNames", "Terminal shell");
    case Service::fileTracking:
        //: Blocking process: fseventsd, records file changes
        return QCoreApplication::translate("BlockingProcessNames", "macOS file tracking");
    case Service::malwareScan:
        //: Blocking process: XProtect scanning the disk
        return QCoreApplication::translate("BlockingProcessNames", "Malware scan");
    case Service::diskCheck:
        //: Blocking process: fsck checking the disk
        return QCoreApplication::translate("BlockingProcessNames", "Disk check");
    }
    return {};
}

QString symbolOf(Service service)
{
    switch (service) {
    case Service::spotlight: return QStringLiteral("magnifyingglass");
    case Service::quickLook: return QStringLiteral("eye");
    case Service::timeMachine: return QStringLiteral("clock.arrow.circlepath");
    case Service::iCloudDrive: return QStringLiteral("icloud");
    case Service::terminalShell: return QStringLiteral("terminal");
    case Service::fileTracking: return QStringLiteral("doc.text.magnifyingglass");
    case Service::malwareScan: return QStringLiteral("checkmark.shield");
    case Service::diskCheck: return QStringLiteral("stethoscope");
    }
    return {};
}

// Built on the first call and only read afterwards; C++ makes that initialization thread-safe, so
// describe can run on any thread. Keys must be lower case, because describe lowers the name before
// the lookup. Login shells put a dash before their name, hence "-zsh" and "-bash".
const QHash<QString, Service> &services()
{
    static const QHash<QString, Service> table = [] {
        const std::pair<Service, QStringList> groups[] = {
            {Service::spotlight,
             {"mds", "mds_stores", "mdworker", "mdworker_shared", "mdsync", "mdbulkimport", "mdimport",
              "corespotlightd", "spotlight"}},
            {Service::quickLook,
             {"quicklookuiservice", "quicklookd", "quicklooksatellite", "qlmanage",
              "com.apple.quicklook.thumbnailsagent"}},
            {Service::timeMachine, {"backupd", "backupd-helper"}},
            {Service::iCloudDrive, {"bird", "cloudd", "fileproviderd"}},
            {Service::terminalShell, {"zsh", "bash", "sh", "fish", "tcsh", "csh", "ksh", "dash", "-zsh", "-bash"}},
            {Service::fileTracking, {"fseventsd"}},
            {Service::malwareScan, {"xprotect", "xprotectservice", "xprotectpluginservice", "mrt"}},
            {Service::diskCheck, {"fsck"}},
        };
        QHash<QString, Service> map;
        for (const auto &[service, names] : groups)
            for (const QString &name : names)
                map.insert(name, service);
        return map;
    }();
    return table;
}

// The last component, ignoring trailing slashes: "/bin/zsh/" gives "zsh". A path without a slash
// is returned whole, and an empty one stays empty.
QString processPathLeaf(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    // The loop leaves one slash of a path made only of slashes; cutting after it would give an
    // empty name.
    if (trimmed == QLatin1String("/"))
        return trimmed;
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    return slash >= 0 ? trimmed.mid(slash + 1) : trimmed;
}

BlockingProcess systemService(Service service, QString rawName, std::optional<qint32> pid)
{
    return BlockingProcess{std::move(rawName), nameOf(service), BlockingProcess::Kind::system(symbolOf(service)), pid};
}

} // namespace

std::optional<QString> BlockingProcessNames::outermostAppBundle(const QString &path)
{
    if (!path.startsWith(u'/'))
        return std::nullopt;
    // Dropping empty parts also collapses doubled slashes in the returned path.
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    QStringList collected;
    // Going from the root down makes the outer bundle win:
    // "/Applications/A.app/Contents/B.app/Contents/MacOS/b" gives "/Applications/A.app", so a
    // helper is shown as the application that contains it.
    for (const QString &piece : pieces) {
        collected.append(piece);
        if (piece.toLower().endsWith(QLatin1String(".app")))
            return u'/' + collected.join(u'/');
    }
    return std::nullopt;
}

BlockingProcess BlockingProcessNames::describe(const QString &path, std::optional<qint32> pid)
{
    const QString rawName = processPathLeaf(path);
    const QString key = rawName.toLower();
    // Comes before the bundle check, so a known service that lives inside a bundle still gets its
    // service name.
    if (const auto it = services().constFind(key); it != services().constEnd())
        return systemService(*it, rawName, pid);
    // The table matches whole names only; checkers named per file system, such as "fsck_apfs",
    // need the prefix.
    if (key.startsWith(QLatin1String("fsck_")))
        return systemService(Service::diskCheck, rawName, pid);
    if (const std::optional<QString> bundle = outermostAppBundle(path)) {
        QString name = processPathLeaf(*bundle);
        if (name.size() > 4) // a bare ".app" has no extension to drop
            name.chop(4);
        return BlockingProcess{rawName, name, BlockingProcess::Kind::app(bundle), pid};
    }
    // Reached only when the path holds no bundle, for example a bare "Finder"; the full path
    // inside Finder.app is already handled above.
    if (key == QLatin1String("finder"))
        return BlockingProcess{rawName, QStringLiteral("Finder"),
                               BlockingProcess::Kind::app(QStringLiteral("/System/Library/CoreServices/Finder.app")), pid};
    return BlockingProcess{rawName, rawName, BlockingProcess::Kind::unknown(), pid};
}

} // namespace larkspire
