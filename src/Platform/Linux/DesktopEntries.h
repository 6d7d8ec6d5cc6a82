#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace larkspire {

/// The installed applications as their desktop entries (".desktop" files of the
/// XDG "applications" folders) describe them. Read-only; any thread.
namespace DesktopEntries {

struct Entry {
    /// The file's name without ".desktop" ("org.gnome.Terminal").
    QString id;
    /// The unlocalized "Name".
    QString name;
    QString icon;
    /// The program of "Exec": its first word, quotes removed.
    QString program;
    QStringList mimeTypes;
};

/// The "applications" folders: XDG_DATA_HOME's first, then those of XDG_DATA_DIRS.
QStringList applicationFolders();

/// Parses one desktop entry; false for a file that is no visible application
/// (no "[Desktop Entry]" group, another Type, Hidden or unreadable).
bool parse(const QString &path, Entry *entry);

/// Every visible application of `folders`, the first folder winning for an id
/// found twice.
QList<Entry> scan(const QStringList &folders);

/// The "[Desktop Entry]" group of a desktop entry file.
struct MainGroup {
    bool found = false;
    /// Its keys with their string escapes undone; a key given twice keeps the last value.
    QHash<QString, QString> values;
};

/// Reads the main group of `path`; nullopt when the file cannot be read or is far
/// larger than any desktop entry.
std::optional<MainGroup> readMainGroup(const QString &path);

/// Undoes the string escapes of a value ("\s", "\n", "\t", "\r", "\\").
QString unescape(const QString &value);

/// The first word of an Exec line, with its quoting undone.
QString programOf(const QString &exec);

} // namespace DesktopEntries
} // namespace larkspire
