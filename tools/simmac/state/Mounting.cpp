/*
 * Keeps the state's mount fields in step with real directories in the simulated folder.
 * readFstab() yields the entries that steer both the choice of mount point and the automatic-mount
 * test. A caller takes a path, often from chooseMountPoint(), to mount(), which prepares the
 * directory before it records anything, and unmount() undoes both. Volumes store their own mount
 * data, while the numbering counter belongs to State.
 */
#include "state/Mounting.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QFileInfo>
#include <QRegularExpression>

namespace larkspire::simmac::Mounting {
namespace {

// One pass from left to right, so the result of one escape is not read again: two backslashes
// followed by 040 give a backslash and "040", not a space. Unknown escapes stay as they are.
QString unescapeField(const QString &field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\') {
            if (field.mid(i, 2) == QLatin1String("\\\\")) {
                out += u'\\';
                i += 1;
                continue;
            }
            if (field.mid(i, 4) == QLatin1String("\\040")) {
                out += u' ';
                i += 3;
                continue;
            }
            if (field.mid(i, 4) == QLatin1String("\\011")) {
                out += u'\t';
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// A volume name becomes one path component: no separators, no "." or "..".
QString safeComponent(const QString &name)
{
    QString n = name;
    // Replaced before the tests below, so "A/B" becomes the single component "A:B" instead of a
    // nested path.
    n.replace(u'/', u':');
    n.remove(QChar(0));
    if (n.trimmed().isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return n;
}

// Guards the recursive removal in unmount(): a path such as "/Volumes/../Users" has the right
// prefix but leads elsewhere.
bool isUnderVolumes(const QString &macPath)
{
    return macPath.startsWith(QLatin1String("/Volumes/")) && !macPath.contains(QLatin1String("/../"))
           && !macPath.endsWith(QLatin1String("/.."));
}

} // namespace

QList<FstabEntry> readFstab(const QString &path)
{
    QList<FstabEntry> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    // As the system's reader takes the file: a line ends at a line feed only
    // (a carriage return right before it is part of the ending), blanks are
    // spaces and tabs, and a BOM is no blank: a first line behind one is no
    // entry. Other breaks (CR, VT, FF, NEL, U+2028, U+2029) stay in their line.
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    // ConvertInitialBom keeps a leading BOM in the text as U+FEFF; by default the decoder would
    // drop it and the first line would count as an entry.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(file.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // trimmed() would also strip breaks such as VT or NEL, which have to stay in the line.
        qsizetype start = 0;
        while (start < line.size() && (line.at(start) == u' ' || line.at(start) == u'\t'))
            ++start;
        line = line.mid(start);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        // "UUID=" is five characters long, so a size of 5 or less means that no UUID follows.
        if (fields.size() < 2 || !fields[0].startsWith(QLatin1String("UUID=")) || fields[0].size() <= 5)
            continue;
        FstabEntry e;
        e.uuid = fields[0].mid(5);
        // Unescaped only after the split, so "/Volumes/My\040Disk" stays one field and then
        // becomes "/Volumes/My Disk".
        e.mountPoint = unescapeField(fields[1]);
        // value() gives an empty string past the end, so a line with only two fields is still an
        // entry.
        e.type = fields.value(2);
        e.options = fields.value(3).split(u',', Qt::SkipEmptyParts);
        out << e;
    }
    return out;
}

std::optional<FstabEntry> fstabEntryFor(const QList<FstabEntry> &entries, const QString &volumeUUID)
{
    if (volumeUUID.isEmpty())
        return std::nullopt;
    for (const FstabEntry &e : entries)
        if (e.uuid.compare(volumeUUID, Qt::CaseInsensitive) == 0)
            return e;
    return std::nullopt;
}

// Compares exact text and needs a non-empty path: unmounted volumes have an empty mountPoint,
// which would match an empty argument.
bool isMountPointInUse(const State &s, const QString &mountPoint)
{
    for (const MediaRef &m : Media::allVolumes(s)) {
        const Volume *v = m.volumeIn(s);
        if (v->mountPoint == mountPoint)
            return true;
        for (const Snapshot &snap : v->snapshots)
            if (snap.mountPoint == mountPoint)
                return true;
    }
    for (const NetworkMount &n : s.networkMounts)
        if (n.mountPoint == mountPoint)
            return true;
    return false;
}

QString chooseMountPoint(const Folder &folder, const State &s, const Volume &volume, const QList<FstabEntry> &fstab)
{
    if (auto e = fstabEntryFor(fstab, volume.uuid); e && e->hasMountPoint())
        return QDir::cleanPath(e->mountPoint);
    const QString base = QStringLiteral("/Volumes/") + safeComponent(volume.name);
    QString candidate = base;
    // The disk is checked as well as the state, so a leftover directory also counts as taken. With
    // "/Volumes/Data" and "/Volumes/Data 1" taken, the result is "/Volumes/Data 2".
    for (int n = 1; isMountPointInUse(s, candidate) || QFileInfo::exists(folder.local(candidate)); ++n)
        candidate = QStringLiteral("%1 %2").arg(base).arg(n);
    return candidate;
}

bool mount(const Folder &folder, State &s, Volume &volume, const QString &mountPoint, bool readOnly, QString *error)
{
    const QString local = folder.local(mountPoint);
    if (Folder::isMacRooted(mountPoint)) {
        if (!QDir().mkpath(local)) {
            if (error)
                *error = QStringLiteral("cannot create %1").arg(local);
            return false;
        }
        // "name/" is a folder at the volume's root, "name" a file.
        for (const QString &entry : volume.rootEntries) {
            const bool isFolder = entry.endsWith(u'/');
            // The slash is chopped first, or safeComponent() would turn "docs/" into "docs:".
            const QString name = safeComponent(isFolder ? entry.chopped(1) : entry);
            if (isFolder) {
                QDir(local).mkpath(name);
            } else {
                QFile marker(local + u'/' + name);
                // WriteOnly truncates, so a file that exists is left alone;
                // materializeMountPoints() can come through here again for the same volume.
                if (!marker.exists())
                    marker.open(QIODevice::WriteOnly);
            }
        }
    } else if (!QFileInfo(local).isDir()) {
        if (error)
            *error = QStringLiteral("Mount point %1 does not exist").arg(mountPoint);
        return false;
    }
    volume.mountPoint = mountPoint;
    volume.mountedReadOnly = readOnly || !volume.writable;
    // Incremented before use, so a mounted volume has at least 1 when the counter starts at 0, and
    // 0 is what unmount() sets.
    volume.mountSeq = ++s.mountSeq;
    return true;
}

void unmount(const Folder &folder, Volume &volume)
{
    // Must run before mountPoint is cleared, since the path comes from it. Directories outside
    // Volumes are kept.
    if (isUnderVolumes(volume.mountPoint))
        QDir(folder.local(volume.mountPoint)).removeRecursively();
    volume.mountPoint.clear();
    volume.mountedReadOnly = false;
    volume.mountSeq = 0;
}

// The result points into s.busy and is valid only until that list changes, for instance through
// dropHoldsFor(). Empty targets are skipped, so an unmounted volume's empty path finds no hold.
const BusyHold *busyHold(const State &s, const QStringList &targets)
{
    for (const BusyHold &b : s.busy)
        for (const QString &t : targets)
            if (!t.isEmpty() && b.target == t)
                return &b;
    return nullptr;
}

void materializeMountPoints(const Folder &folder, State &s)
{
    // Going through mount() also recreates the root entries and gives each such volume a new
    // mountSeq in the order of allVolumes(). Snapshots only get their directory.
    for (const MediaRef &m : Media::allVolumes(s)) {
        Volume *v = m.volumeIn(s);
        if (v->isMounted() && Folder::isMacRooted(v->mountPoint))
            mount(folder, s, *v, v->mountPoint, v->mountedReadOnly, nullptr);
        for (const Snapshot &snap : v->snapshots)
            if (!snap.mountPoint.isEmpty() && Folder::isMacRooted(snap.mountPoint))
                QDir().mkpath(folder.local(snap.mountPoint));
    }
}

bool mountsAutomatically(const Volume &volume, const QList<FstabEntry> &fstab)
{
    if (!volume.autoMount || !volume.mountable || volume.fileSystem.isEmpty() || volume.locked)
        return false;
    if (auto e = fstabEntryFor(fstab, volume.uuid); e && e->noAuto())
        return false;
    return true;
}

void dropHoldsFor(State &s, const QStringList &targets)
{
    s.busy.removeIf([&](const BusyHold &b) { return targets.contains(b.target); });
}

} // namespace larkspire::simmac::Mounting
