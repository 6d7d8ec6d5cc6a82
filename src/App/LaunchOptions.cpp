/*
 * Turns the command line into one LaunchOptions value: an action with its message text, or the
 * simulated folder and the windows to open at start. A single pass over the arguments collects
 * flags, folders, stray arguments and the first unknown option, stepping over the options that
 * belong to Qt. The outcome is decided after that pass in a fixed order, so a bad option is
 * reported even when help was asked for too. The help text is laid out in terminal columns instead
 * of characters, because translated texts can hold double-width ones. Nothing is printed here; the
 * texts go back to the caller.
 */
#include "App/LaunchOptions.h"

#include "Platform/SystemInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace larkspire {

namespace {

// Options of Qt's own that QGuiApplication and QApplication take from the
// command line (with one dash or two), and whether a value follows.
struct QtOption {
    const char *name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true}, {"qwindowtitle", true}, {"title", true},
    {"qwindowicon", true}, {"icon", true}, {"session", true}, {"display", true}, {"name", true},
    {"visual", true}, {"style", true}, {"stylesheet", true}, {"reverse", false}, {"testability", false},
    {"sync", false}, {"nograb", false}, {"dograb", false}, {"widgetcount", false},
};
// These carry their value in the same argument, as in "-style=fusion", so the argument after them
// is left alone.
constexpr const char *kQtValuedPrefixes[] = {"style=", "stylesheet=", "qmljsdebugger="};

/// How many arguments from `index` on are one of Qt's options; 0 when
/// `arguments[index]` is none.
qsizetype qtOptionLength(const QStringList &arguments, qsizetype index)
{
    const QString &argument = arguments.at(index);
    if (!argument.startsWith(u'-') || argument.size() < 2)
        return 0;
    // One dash or two lead to the same name: "-style" and "--style" both become "style".
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const QtOption &option : kQtOptions) {
        // A valued option at the very end counts as 1, so the caller's index never passes the end
        // of the list.
        if (name == QLatin1String(option.name))
            return option.takesValue && index + 1 < arguments.size() ? 2 : 1;
    }
    for (const char *prefix : kQtValuedPrefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return 1;
    }
    return 0;
}

QString trimmedSpaces(QString text)
{
    // Plain spaces only: a no-break space belongs to the text around it.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The other fields keep their defaults, so a failed parse carries no folder or window choice.
LaunchOptions failure(const QString &message)
{
    LaunchOptions options;
    options.action = LaunchOptions::Action::Fail;
    options.message = message;
    return options;
}

QString unknownOption(const QString &argument)
{
    //: On the command line; %1 is the option as it was typed, dashes included.
    return LaunchOptions::tr("Unknown option “%1”.").arg(argument);
}

} // namespace

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    bool help = false;
    bool version = false;
    bool showPopover = false;
    bool showSettings = false;
    bool folderMissing = false;
    QStringList folders;
    QStringList positional;
    // Only the first unknown option is kept, since one message names one option.
    QString unknown;
    bool onlyPositional = false;
    // Starts at 1 because the first entry is the program itself; an empty list simply skips the
    // loop.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" and an empty argument count as positional, as does everything after "--".
        if (onlyPositional || argument == u'-' || !argument.startsWith(u'-')) {
            positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyPositional = true;
            continue;
        }
        // Has to come before the short switches, or "-platform" would be read as the letters p, l,
        // a and so on. For "-platform offscreen" two arguments are taken: one is skipped here, the
        // other by the loop's own step.
        if (const qsizetype taken = qtOptionLength(arguments, i)) {
            i += taken - 1;
            continue;
        }
        if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(u'=');
            // For "--simulate=/tmp/mac" the sign is at 10, so the name is the 8 characters from 2
            // on and the folder starts at 11. Without a sign, -1 takes the whole rest.
            const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            const bool hasValue = equals >= 0;
            if (name == QLatin1String("simulate")) {
                if (hasValue)
                    folders.append(argument.mid(equals + 1));
                else if (i + 1 < arguments.size())
                    folders.append(arguments.at(++i));
                else
                    folderMissing = true;
            } else if (hasValue && unknown.isEmpty()) {
                // A switch takes no value.
                unknown = argument;
            } else if (name == QLatin1String("help")) {
                help = true;
            } else if (name == QLatin1String("version")) {
                version = true;
            } else if (name == QLatin1String("show-popover")) {
                showPopover = true;
            } else if (name == QLatin1String("settings")) {
                showSettings = true;
            } else if (unknown.isEmpty()) {
                unknown = argument;
            }
            continue;
        }
        // Short switches, one or several after one dash ("-h", "-hv").
        for (const QChar letter : QStringView(argument).mid(1)) {
            if (letter == u'h') {
                help = true;
            } else if (letter == u'v') {
                version = true;
            } else {
                if (unknown.isEmpty())
                    unknown = argument;
                // The rest of the group no longer matters: "-hx" has already set help, but the
                // unknown option wins below.
                break;
            }
        }
    }

    // The order of these checks is the precedence: unknown option, missing folder, help, version,
    // stray argument, repeated folder, empty folder. So "-hv" shows the help, and "--help extra"
    // does too instead of complaining about "extra".
    if (!unknown.isEmpty())
        return failure(unknownOption(unknown));
    if (folderMissing)
        return failure(tr("--simulate needs a folder."));
    LaunchOptions options;
    if (help) {
        options.action = Action::ShowHelp;
        const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
        options.message = helpText(program.isEmpty() ? QStringLiteral("larkspire") : program);
        return options;
    }
    if (version) {
        options.action = Action::ShowVersion;
        options.message = QStringLiteral("Larkspire %1").arg(SystemInfo{}.appVersion());
        return options;
    }
    if (!positional.isEmpty())
        return failure(tr("Unexpected argument: %1").arg(positional.constFirst()));
    if (folders.size() > 1)
        return failure(tr("--simulate was given more than once."));
    if (!folders.isEmpty()) {
        // "--simulate=" arrives here as an empty folder, which would otherwise resolve against the
        // current directory.
        const QString &folder = folders.constFirst();
        if (folder.isEmpty())
            return failure(tr("--simulate needs a folder."));
        // Relative folders are fixed to the current directory now: "../sim/" started in /tmp/a
        // becomes /tmp/sim. Whether the folder exists is not checked here.
        options.simulatedRoot = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    options.showPopover = showPopover;
    options.showSettings = showSettings;
    return options;
}

int LaunchOptions::terminalColumns(QStringView text)
{
    int count = 0;
    for (const QChar c : text) {
        // A character outside the basic plane is two code units; skipping the second counts the
        // pair once.
        if (c.isLowSurrogate())
            continue;
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115f) || (u >= 0x2e80 && u <= 0xa4cf) || (u >= 0xac00 && u <= 0xd7a3)
            || (u >= 0xf900 && u <= 0xfaff) || (u >= 0xfe30 && u <= 0xfe4f) || (u >= 0xff00 && u <= 0xff60)
            || (u >= 0xffe0 && u <= 0xffe6);
        count += wide ? 2 : 1;
    }
    return count;
}

QStringList LaunchOptions::wrapForTerminal(const QString &text, int width)
{
    QStringList lines;
    QString line;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    // Each piece runs up to the next allowed break and keeps its trailing space. The finder
    // returns -1 at the end, so an empty text gives no lines.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString piece = text.mid(start, end - start);
        start = end;
        // Measured without trailing spaces, so a space at the edge never forces a break. At width
        // 10, "Show this help" gives "Show this" (9 columns) and "help". A piece wider than the
        // width stays whole on a line of its own.
        if (!line.isEmpty() && terminalColumns(trimmedSpaces(line + piece)) > width) {
            lines.append(trimmedSpaces(line));
            line.clear();
        }
        line += piece;
    }
    if (!line.isEmpty())
        lines.append(trimmedSpaces(line));
    return lines;
}

QString LaunchOptions::helpText(const QString &program, int width)
{
    const struct {
        QString names;
        QString description;
    } entries[] = {
        {QStringLiteral("-h, --help"), tr("Show this help and exit.")},
        {QStringLiteral("-v, --version"), tr("Show the version and exit.")},
        {QStringLiteral("--simulate <%1>")
             //: The value name of --simulate in the help; "<folder>" above names it.
             .arg(tr("folder")),
         tr("Run on the simulated Mac in <folder> instead of the default one.")},
        {QStringLiteral("--show-popover"), tr("Open the popover window at start.")},
        {QStringLiteral("--settings"),
         tr("Open the Settings window at start, or in the running Larkspire when one runs already.")},
    };
    int namesWidth = 0;
    for (const auto &entry : entries)
        namesWidth = std::max(namesWidth, terminalColumns(entry.names));
    const int indent = 2;
    // With the untranslated "folder" the longest entry is "--simulate <folder>", 19 columns, so
    // descriptions start at column 23; a width of 80 leaves them 56.
    const int descriptionColumn = indent + namesWidth + 2;
    // Narrow widths still leave the descriptions a column of their own.
    const int descriptionWidth = std::max(20, width - 1 - descriptionColumn);

    QStringList lines;
    //: The help's first line; %1 is the program's name. "[options]" stands for any of the options listed below.
    lines += wrapForTerminal(tr("Usage: %1 [options]").arg(program), width - 1);
    lines += wrapForTerminal(tr("Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs "
                        "on in the desktop's tray, and mounts, unmounts and ejects them. One Larkspire runs per user: "
                        "a second start opens the running one's popover and exits."),
                     width - 1);
    lines.append(QString());
    //: The heading of the list of options in the help.
    lines.append(tr("Options:"));
    for (const auto &entry : entries) {
        const QStringList description = wrapForTerminal(entry.description, descriptionWidth);
        QString first = QString(indent, u' ') + entry.names;
        // Padding is computed in columns, since a translated value name may be double-width. The
        // longest entry still gets two spaces, "--settings" gets 11.
        first += QString(descriptionColumn - indent - terminalColumns(entry.names), u' ');
        // value(0) gives an empty string when a description has no lines, where at(0) would be out
        // of range.
        lines.append(first + description.value(0));
        for (qsizetype i = 1; i < description.size(); ++i)
            lines.append(QString(descriptionColumn, u' ') + description.at(i));
    }
    return lines.join(u'\n');
}

} // namespace larkspire
