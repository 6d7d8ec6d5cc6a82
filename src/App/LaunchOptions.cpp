#include "App/LaunchOptions.h"

#include "Platform/SystemInfo.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace larkspire {

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("Run on the simulated Mac in <folder> instead of the default one."),
                                      QStringLiteral("folder"));
    const QCommandLineOption showPopover(QStringLiteral("show-popover"),
                                         QStringLiteral("Open the popover window at start."));
    const QCommandLineOption showSettings(QStringLiteral("settings"),
                                          QStringLiteral("Open the Settings window at start, or in the running "
                                                         "Larkspire when one runs already."));
    parser.setApplicationDescription(
        QStringLiteral("Shows the disks, volumes and network shares of the simulated Mac that this Linux build runs "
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
        options.message = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst());
        return options;
    }
    if (parser.values(simulate).size() > 1) {
        options.action = Action::Fail;
        options.message = QStringLiteral("--simulate was given more than once.");
        return options;
    }
    if (parser.isSet(simulate)) {
        const QString folder = parser.value(simulate);
        if (folder.isEmpty()) {
            options.action = Action::Fail;
            options.message = QStringLiteral("--simulate needs a folder.");
            return options;
        }
        options.simulatedRoot = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }
    options.showPopover = parser.isSet(showPopover);
    options.showSettings = parser.isSet(showSettings);
    return options;
}

} // namespace larkspire
