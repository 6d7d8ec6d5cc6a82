/*
 * Starts the program at login by keeping one desktop entry in the autostart folder, with the file
 * itself as the only record of the setting. registerItem writes it, unregisterItem deletes it and
 * status reads it afresh on each call, so changes made by other programs are seen. execValue and
 * programOfExec convert between a path and its escaped form in the entry.
 */
#include "Platform/Linux/XdgLoginItem.h"

#include "Platform/Linux/DesktopEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace larkspire {

XdgLoginItem::XdgLoginItem(QString autostartFolder, QString executable, QString bundleIdentifier,
                           std::function<void(const QString &)> revealFolder)
    : m_folder(std::move(autostartFolder))
    , m_executable(std::move(executable))
    , m_bundleIdentifier(std::move(bundleIdentifier))
    , m_revealFolder(std::move(revealFolder))
{
}

QString XdgLoginItem::standardFolder()
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as desktops do.
    const QString base = QDir::isAbsolutePath(config) ? config : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

// Applies three layers in a fixed order: backslashes before reserved characters, then quotes and
// doubled percent signs, then doubled backslashes. A path /a$b becomes "/a\$b" and ends as
// "/a\\$b"; /100% ends as "/100%%", since a single percent sign would start a field code.
QString XdgLoginItem::execValue(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(u'%', QStringLiteral("%%"));
    // The string escapes come on top: each backslash is written twice.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return quoted;
}

// Takes off the string escapes first, as execValue puts them on last.
QString XdgLoginItem::programOfExec(const QString &value)
{
    return DesktopEntries::programOf(DesktopEntries::unescape(value)).replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString XdgLoginItem::entryPath() const
{
    return QDir(m_folder).filePath(m_bundleIdentifier + QStringLiteral(".desktop"));
}

LoginItem::Status XdgLoginItem::status() const
{
    if (!QFile::exists(entryPath()))
        return Status::notRegistered;
    const std::optional<DesktopEntries::MainGroup> group = DesktopEntries::readMainGroup(entryPath());
    if (!group)
        return Status::notFound;
    // Only these exact values switch the entry off; a missing key counts as on.
    const bool off = group->values.value(QStringLiteral("Hidden")) == QLatin1String("true")
        || group->values.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false");
    if (!group->found || off)
        return Status::notRegistered;
    return Status::enabled;
}

bool XdgLoginItem::registerItem(QString *error)
{
    if (m_executable.contains(u'\n') || m_executable.contains(u'\r')) {
        if (error)
            *error = QCoreApplication::translate(
                "XdgLoginItem", "Larkspire cannot start at login because the path of its program contains a line break.");
        return false;
    }
    // An empty path is refused here too, as it is not absolute.
    if (!QDir::isAbsolutePath(m_executable)) {
        if (error)
            *error = QCoreApplication::translate("XdgLoginItem", "The path of the Larkspire program is unknown.");
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = QCoreApplication::translate("XdgLoginItem", "The folder “%1” could not be created.").arg(m_folder);
        return false;
    }
    const QByteArray entry = QByteArrayLiteral("[Desktop Entry]\n"
                                               "Type=Application\n"
                                               "Name=Larkspire\n"
                                               "Comment=Mount, unmount and eject disks and network shares\n")
        + "Exec=" + execValue(m_executable).toUtf8() + "\n"
        + "Icon=" + m_bundleIdentifier.toUtf8() + "\n"
        + QByteArrayLiteral("Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n");
    // Written whole or not at all: a half-written entry could start nothing.
    QSaveFile file(entryPath());
    // commit runs only after a complete write. On failure the temporary file is discarded and an
    // earlier entry stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// An entry that is already gone counts as success.
bool XdgLoginItem::unregisterItem(QString *error)
{
    QFile file(entryPath());
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

void XdgLoginItem::openSystemSettingsLoginItems()
{
    // The folder may not exist before the first registration, so it is made before being shown.
    QDir().mkpath(m_folder);
    if (m_revealFolder)
        m_revealFolder(m_folder);
}

} // namespace larkspire
