/*
 * Turns desktop entry files into plain values. scan walks the folders in order, makes an id from
 * each file's path below its folder and hands the file to parse, which picks its fields out of the
 * key table that readMainGroup builds. String escapes are undone while that table is filled, so
 * programOf gets an Exec line that needs only its quoting removed. No state is kept between calls.
 */
#include "Platform/Linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace larkspire::DesktopEntries {
namespace {
// A desktop entry is a few kilobytes; anything far larger is not one.
constexpr qint64 maxEntrySize = 256 * 1024;
} // namespace

QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash that ends the value has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Takes the escaped character along, so the second of two backslashes cannot begin another
        // escape: two backslashes and an "s" give a backslash and an "s", not a space. A character
        // with no meaning of its own here just loses its backslash.
        const QChar next = value.at(++i);
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else
            out += next;
    }
    return out;
}

std::optional<MainGroup> readMainGroup(const QString &path)
{
    QFile file(path);
    // The size is checked first so that an oversized file is never read into memory.
    if (file.size() > maxEntrySize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    MainGroup group;
    bool inMain = false;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other group header switches reading off, so the keys of an action group cannot
            // overwrite the "Name" or "Exec" of the main one.
            inMain = line == QLatin1String("[Desktop Entry]");
            group.found = group.found || inMain;
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Without "=" the index is -1, and a line that begins with it gives 0; neither has a key.
        // Only the first "=" divides, so "Exec=env A=b prog" keeps "env A=b prog".
        if (eq <= 0)
            continue;
        group.values.insert(line.left(eq).trimmed(), unescape(line.mid(eq + 1).trimmed()));
    }
    return group;
}

QStringList applicationFolders()
{
    QStringList folders;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home + QStringLiteral("/applications");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &dir : dirs.split(u':', Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

QString programOf(const QString &exec)
{
    const QString line = exec.trimmed();
    QString word;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Quotes switch the mode and are dropped, so a quoted "/opt/My App/run" followed by %U
        // gives /opt/My App/run. A quote left open runs to the end of the line.
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted && c == u'\\' && i + 1 < line.size()) {
            word += line.at(++i);
            continue;
        }
        if (!quoted && c.isSpace())
            break;
        word += c;
    }
    return word;
}

bool parse(const QString &path, Entry *entry)
{
    const std::optional<MainGroup> group = readMainGroup(path);
    if (!group || !group->found)
        return false;
    const QHash<QString, QString> &values = group->values;
    if (values.value(QStringLiteral("Hidden")) == QLatin1String("true")
        || values.value(QStringLiteral("Type")) != QLatin1String("Application"))
        return false;
    Entry result;
    result.id = QFileInfo(path).completeBaseName();
    result.name = values.value(QStringLiteral("Name"));
    result.icon = values.value(QStringLiteral("Icon"));
    result.program = programOf(values.value(QStringLiteral("Exec")));
    result.mimeTypes = values.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    *entry = result;
    return true;
}

QList<Entry> scan(const QStringList &folders)
{
    QList<Entry> entries;
    QSet<QString> seen;
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Entries in sub-folders have ids joined with "-" ("kde4-konsole").
            QString id = QDir(folder).relativeFilePath(path);
            id.chop(int(qstrlen(".desktop")));
            id.replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            // Recorded before parsing, so an entry marked Hidden in an earlier folder also keeps a
            // later folder's entry of the same id out of the list.
            seen.insert(id);
            Entry entry;
            if (!parse(path, &entry))
                continue;
            // Replaces the id parse took from the bare file name, which lacks the sub-folder.
            entry.id = id;
            entries << entry;
        }
    }
    return entries;
}

} // namespace larkspire::DesktopEntries
