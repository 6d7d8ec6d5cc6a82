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

    /// Reads the full argument list, program name first. The help and the
    /// errors speak the installed interface language.
    static LaunchOptions parse(const QStringList &arguments);
};

} // namespace larkspire
