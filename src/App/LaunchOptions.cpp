#include "App/LaunchOptions.h"

#include "Platform/SystemInfo.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace larkspire {

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("Show the version and exit."));
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      tr("Run on the simulated Mac in <folder> instead of the default one."),
                                      //: The value name of --simulate in the help; "<folder>" above names it.
                                      tr("folder"));
    const QCommandLineOption showPopover(QStringLiteral("show-popover"),
                                         tr("Open the popover window at start."));
    const QCommandLineOption showSettings(QStringLiteral("settings"),
                                          tr("Open the Settings window at start, or in the running "
                                             "Larkspire when one runs already."));
    parser.setApplicationDescription(
        tr("Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs "
           "on in the desktop's tray, and mounts, unmounts and ejects them. One Larkspire runs per user: "
           "a second start opens the running one's popover and exits."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(simulate);
    parser.addOption(showPopover);
    parser.addOption(showSettings);

    LaunchOptions options;
    if (!parser.parse(arguments)) {
        options.action = Action::Fail;
        options.message = parser.errorText();
        return options;
    }
    if (parser.isSet(help)) {
        options.action = Action::ShowHelp;
        options.message = parser.helpText();
        return options;
    }
    if (parser.isSet(version)) {
        options.action = Action::ShowVersion;
        options.message = QStringLiteral("Larkspire %1").arg(SystemInfo{}.appVersion());
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.action = Action::Fail;
        options.message = tr("Unexpected argument: %1").arg(parser.positionalArguments().constFirst());
        return options;
    }
    if (parser.values(simulate).size() > 1) {
        options.action = Action::Fail;
        options.message = tr("--simulate was given more than once.");
        return options;
    }
    if (parser.isSet(simulate)) {
        const QString folder = parser.value(simulate);
        if (folder.isEmpty()) {
            options.action = Action::Fail;
            options.message = tr("--simulate needs a folder.");
            return options;
        }
        options.simulatedRoot = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    options.showPopover = parser.isSet(showPopover);
    options.showSettings = parser.isSet(showSettings);
    return options;
}

} // namespace larkspire
