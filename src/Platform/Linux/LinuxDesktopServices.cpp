/*
 * Links are opened, terminals and settings programs found and started, and icons looked up by
 * combining environment variables, program searches and desktop entries. The constructor fills in
 * the injected functions that were left empty, and the methods then call them without checking.
 * XDG_CURRENT_DESKTOP goes through the static candidate and command tables, and findProgram turns
 * their names into installed paths. Link and icon lookups scan the application folders anew on
 * each call, so nothing is cached between calls. Failures come back as false or an empty string,
 * with a reason where the method takes an error pointer.
 */
#include "Platform/Linux/LinuxDesktopServices.h"

#include "Platform/Linux/DesktopEntries.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace larkspire {
namespace {

// Takes one part of XDG_CURRENT_DESKTOP, not the whole list, and ignores its case. An unknown part
// gives an empty list, so the caller can append the result without a check.
QStringList desktopTerminals(const QString &desktop)
{
    const QString d = desktop.toUpper();
    if (d == QLatin1String("GNOME") || d == QLatin1String("UNITY") || d == QLatin1String("CINNAMON") ||
        d == QLatin1String("BUDGIE"))
        return {QStringLiteral("kgx"), QStringLiteral("gnome-terminal")};
    if (d == QLatin1String("KDE"))
        return {QStringLiteral("konsole")};
    if (d == QLatin1String("XFCE"))
        return {QStringLiteral("xfce4-terminal")};
    if (d == QLatin1String("MATE"))
        return {QStringLiteral("mate-terminal")};
    if (d == QLatin1String("LXQT"))
        return {QStringLiteral("qterminal")};
    if (d == QLatin1String("LXDE"))
        return {QStringLiteral("lxterminal")};
    if (d == QLatin1String("X-CINNAMON"))
        return {QStringLiteral("gnome-terminal")};
    return {};
}

/// Starts `program` on its own, reading nothing; `workingDirectory` empty: this one's.
bool startDetachedProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                          QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    // The detached program may outlive this one and must not read from its standard input, so it
    // gets the null device instead.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    // The reason has to be copied here, because the QProcess holding it is destroyed on return.
    if (error)
        *error = process.errorString();
    return false;
}

} // namespace

LinuxDesktopServices::LinuxDesktopServices() : LinuxDesktopServices(Options{}) {}

LinuxDesktopServices::LinuxDesktopServices(Options options) : m_options(std::move(options))
{
    // The checks look at m_options, since the parameter has been moved from. Each function needs a
    // value before the first call: calling an empty std::function throws.
    if (!m_options.environment)
        m_options.environment = [](const char *name) { return qEnvironmentVariable(name); };
    if (!m_options.startProgram)
        m_options.startProgram = [](const QString &program, const QStringList &arguments, QString *error) {
            // The empty folder keeps this process's working directory; startTerminal, which needs
            // another one, calls the helper directly.
            return startDetachedProgram(program, arguments, {}, error);
        };
    if (!m_options.openWithHandler)
        m_options.openWithHandler = [](const QUrl &url) {
            // QDesktopServices needs the GUI application.
            return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QDesktopServices::openUrl(url);
        };
}

QString LinuxDesktopServices::env(const char *name) const { return m_options.environment(name); }

QStringList LinuxDesktopServices::applicationFolders() const
{
    return m_options.applicationFolders.isEmpty() ? DesktopEntries::applicationFolders()
                                                  : m_options.applicationFolders;
}

QString LinuxDesktopServices::findProgram(const QString &name) const
{
    if (name.isEmpty())
        return {};
    // A relative path such as "bin/foo" gives an empty result, since its meaning would change with
    // the working directory. An absolute one must be an executable file, so a folder is refused
    // even though its execute bit is set.
    if (name.contains(u'/')) {
        // Only an absolute path names a program without a search.
        const QFileInfo info(name);
        return info.isAbsolute() && info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    // An empty folder list makes Qt search PATH. The result is empty when nothing executable has
    // that name.
    return QStandardPaths::findExecutable(name, m_options.programFolders);
}

bool LinuxDesktopServices::openURL(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // Three cases are told apart: a web link with $BROWSER set skips the lookup, any other scheme
    // but file needs a registered handler, and a file link is checked only when it names a folder.
    // A link to an ordinary file goes straight to the handler.
    if (web && !qEnvironmentVariableIsEmpty("BROWSER")) {
        // The opener starts the user's $BROWSER itself.
    } else if (scheme != QLatin1String("file")) {
        // The desktop's opener "succeeds" by starting itself even when nothing
        // handles the scheme (no browser, no mail program: "no method
        // available" on its error output alone); ask the desktop entries first.
        const QString handler = QStringLiteral("x-scheme-handler/") + scheme;
        // For "mailto:a@b" the type looked for is "x-scheme-handler/mailto"; one entry listing it
        // is enough.
        bool handled = false;
        for (const DesktopEntries::Entry &entry : DesktopEntries::scan(applicationFolders()))
            handled = handled || entry.mimeTypes.contains(handler, Qt::CaseInsensitive);
        if (!handled)
            return false;
    } else if (scheme == QLatin1String("file") && QFileInfo(url.toLocalFile()).isDir()) {
        // Likewise for a folder: the opener gives up ("no method available")
        // on its own error output only when no application opens folders.
        bool handled = false;
        for (const DesktopEntries::Entry &entry : DesktopEntries::scan(applicationFolders()))
            handled = handled || entry.mimeTypes.contains(QStringLiteral("inode/directory"), Qt::CaseInsensitive);
        if (!handled)
            return false;
    }
    return m_options.openWithHandler(url);
}

QStringList LinuxDesktopServices::terminalCandidates(const QString &currentDesktop)
{
    // Order is preference: the desktop's own terminals come before the general list.
    // "ubuntu:GNOME" adds nothing for its first part, then kgx and gnome-terminal, and
    // x-terminal-emulator follows as third.
    QStringList candidates;
    for (const QString &desktop : currentDesktop.split(u':', Qt::SkipEmptyParts))
        candidates << desktopTerminals(desktop);
    // Debian's choice of the system's terminal, then the common ones.
    candidates << QStringLiteral("x-terminal-emulator") << QStringLiteral("gnome-terminal")
               << QStringLiteral("konsole") << QStringLiteral("xfce4-terminal") << QStringLiteral("mate-terminal")
               << QStringLiteral("qterminal") << QStringLiteral("lxterminal") << QStringLiteral("tilix")
               << QStringLiteral("terminator") << QStringLiteral("alacritty") << QStringLiteral("kitty")
               << QStringLiteral("foot") << QStringLiteral("wezterm") << QStringLiteral("urxvt")
               << QStringLiteral("xterm");
    // The first occurrence stays, so a terminal preferred by the desktop keeps its early place
    // when the general list names it again.
    candidates.removeDuplicates();
    return candidates;
}

QStringList LinuxDesktopServices::notificationSettingsCommand(const QString &currentDesktop)
{
    // The first known part decides. "ubuntu:GNOME" passes over "ubuntu" and returns
    // gnome-control-center with the argument "notifications".
    for (const QString &desktop : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        const QString d = desktop.toUpper();
        if (d == QLatin1String("GNOME") || d == QLatin1String("UNITY") || d == QLatin1String("BUDGIE"))
            return {QStringLiteral("gnome-control-center"), QStringLiteral("notifications")};
        if (d == QLatin1String("KDE"))
            return {QStringLiteral("systemsettings"), QStringLiteral("kcm_notifications")};
    }
    return {};
}

bool LinuxDesktopServices::openNotificationSettings(QString *error)
{
    const QStringList command = notificationSettingsCommand(env("XDG_CURRENT_DESKTOP"));
    if (command.isEmpty()) {
        if (error)
            *error = QStringLiteral("No notification settings are known for this desktop");
        return false;
    }
    // Searching first lets a missing program be reported by name instead of as a failed start.
    const QString program = findProgram(command.first());
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 is not installed").arg(command.first());
        return false;
    }
    // The full path found replaces the bare name, and the rest of the command becomes the
    // arguments.
    return m_options.startProgram(program, command.mid(1), error);
}

QString LinuxDesktopServices::terminalEmulator() const
{
    // $TERMINAL names the user's own choice: a program, never a command line.
    const QString preferred = env("TERMINAL").trimmed();
    // A choice that is not installed, or that holds arguments such as "xterm -e", is not found as
    // a program and falls through to the candidates instead of failing.
    if (!preferred.isEmpty()) {
        const QString found = findProgram(preferred);
        if (!found.isEmpty())
            return found;
    }
    for (const QString &candidate : terminalCandidates(env("XDG_CURRENT_DESKTOP"))) {
        const QString found = findProgram(candidate);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool LinuxDesktopServices::startTerminal(const QString &terminal, const QString &folder, QString *error)
{
    // Checked before the start so that a missing folder, or a file in its place, gets a clear
    // reason. The terminal itself is not looked up here: the caller passes a program such as
    // terminalEmulator returns.
    const QFileInfo info(folder);
    if (!info.isDir()) {
        if (error)
            *error = QStringLiteral("No folder at this path");
        return false;
    }
    // The folder is the working directory, never an argument or a command: any
    // name, "$(reboot); x" included, stays one path.
    return startDetachedProgram(terminal, {}, info.absoluteFilePath(), error);
}

QString LinuxDesktopServices::applicationIcon(const QString &name) const
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    // One scan serves both passes. Two passes are needed so that a match by visible name in a late
    // entry wins over a match by id or program in an earlier one. Entries without an icon are
    // skipped, leaving a later match the chance to supply one.
    const QList<DesktopEntries::Entry> entries = DesktopEntries::scan(applicationFolders());
    // The name the user sees first, then the entry's id and its program.
    for (const DesktopEntries::Entry &entry : entries)
        if (!entry.icon.isEmpty() && entry.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.icon;
    for (const DesktopEntries::Entry &entry : entries) {
        if (entry.icon.isEmpty())
            continue;
        // "org.gnome.Nautilus" gives "Nautilus", so the short name matches too; an id without dots
        // gives itself.
        const QString lastIdPart = entry.id.section(u'.', -1);
        if (entry.id.compare(wanted, Qt::CaseInsensitive) == 0 || lastIdPart.compare(wanted, Qt::CaseInsensitive) == 0 ||
            QFileInfo(entry.program).fileName().compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.icon;
    }
    return {};
}

QString LinuxDesktopServices::runningApplicationIcon(qint64 pid, const QString &executableName) const
{
    if (pid <= 0 || executableName.isEmpty())
        return {};
    // The "exe" link of a process points to the program it runs. The target is empty when the
    // process has ended or its link may not be read, and then there is no icon.
    const QString exe =
        QFileInfo(QDir(m_options.processFolder).filePath(QString::number(pid) + QStringLiteral("/exe"))).symLinkTarget();
    if (exe.isEmpty())
        return {};
    // Another program under the same number is not the application asked about.
    const QString program = QFileInfo(exe).fileName();
    if (program.compare(executableName, Qt::CaseInsensitive) != 0)
        return {};
    // Either the full path or the file name may match, because an entry's program can be a bare
    // name found through PATH. Unlike the check above, this comparison minds the case.
    for (const DesktopEntries::Entry &entry : DesktopEntries::scan(applicationFolders()))
        if (!entry.icon.isEmpty() && (entry.program == exe || QFileInfo(entry.program).fileName() == program))
            return entry.icon;
    return {};
}

} // namespace larkspire
