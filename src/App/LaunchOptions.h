#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace larkspire {

/// What the command line asks of this start of the application.
struct LaunchOptions {
    Q_DECLARE_TR_FUNCTIONS(LaunchOptions)

public:
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    Action action = Action::Run;
    /// The simulated Mac folder given with --simulate, made absolute; empty for
    /// the default folder in the user's data folder.
    QString simulatedRoot;
    /// Open the popover at start (the only way to reach it without a tray).
    bool showPopover = false;
    /// The update feed; not taken from the command line. Unset: the feed the
    /// build names (none by default, and then no update check contacts anyone).
    std::optional<QUrl> updateFeedURL;
    /// Open the Settings window at start. When Larkspire already runs, a start
    /// shows the running instance's Settings window with it, else its popover.
    bool showSettings = false;
    /// The help or version text, or what was wrong with the command line.
    QString message;

    /// Reads the full argument list, program name first, as the process was
    /// given it: before any application object exists, so that the help and
    /// the version print without a display. Qt's own options (-platform,
    /// -display, -style, …) are left for Qt to take. The help and the errors
    /// speak the installed interface language.
    static LaunchOptions parse(const QStringList &arguments);

    /// The help: usage line, description and options, wrapped at `width`
    /// columns (a wide character counts two) and never at a no-break space.
    static QString helpText(const QString &program, int width = 80);

    /// `text` in lines of at most `width` terminal columns, broken where the
    /// language's line-breaking rules allow: never at a no-break space, and
    /// between ideographs, where no spaces are written. A word longer than a
    /// line stands alone on one.
    static QStringList wrapForTerminal(const QString &text, int width);
    /// The columns `text` takes in a terminal: East Asian wide and full-width
    /// characters take two.
    static int terminalColumns(QStringView text);
};

} // namespace larkspire
