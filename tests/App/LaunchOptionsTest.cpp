#include "App/LaunchOptions.h"
#include "support/ChildProcess.h"
#include "support/StoredLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using LaunchAction = LaunchOptions::Action;

struct LaunchCase {
    const char *name;
    QStringList arguments;
    LaunchAction action;
    QString simulatedRoot;
    bool showPopover;
    bool showSettings = false;
};

TEST(LaunchOptions, ReadsTheCommandLine)
{
    const QString cwd = QDir::currentPath();
    const LaunchCase cases[] = {
        {"nothing", {"larkspire"}, LaunchAction::Run, {}, false},
        {"simulated folder", {"larkspire", "--simulate", "/tmp/mac"}, LaunchAction::Run, "/tmp/mac", false},
        {"simulated folder with =", {"larkspire", "--simulate=/tmp/mac/"}, LaunchAction::Run, "/tmp/mac", false},
        {"relative folder made absolute", {"larkspire", "--simulate", "mac"}, LaunchAction::Run, cwd + "/mac", false},
        {"popover at start", {"larkspire", "--show-popover", "--simulate", "/x"}, LaunchAction::Run, "/x", true},
        {"settings at start", {"larkspire", "--settings"}, LaunchAction::Run, {}, false, true},
        {"help", {"larkspire", "--help"}, LaunchAction::ShowHelp, {}, false},
        {"version", {"larkspire", "--version"}, LaunchAction::ShowVersion, {}, false},
        {"unknown option", {"larkspire", "--bogus"}, LaunchAction::Fail, {}, false},
        {"folder missing", {"larkspire", "--simulate"}, LaunchAction::Fail, {}, false},
        {"empty folder", {"larkspire", "--simulate", ""}, LaunchAction::Fail, {}, false},
        {"two folders", {"larkspire", "--simulate", "/a", "--simulate", "/b"}, LaunchAction::Fail, {}, false},
        {"stray argument", {"larkspire", "/tmp/mac"}, LaunchAction::Fail, {}, false},
    };
    for (const LaunchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchOptions options = LaunchOptions::parse(c.arguments);
        EXPECT_EQ(options.action, c.action);
        if (c.action == LaunchAction::Run) {
            EXPECT_EQ(options.simulatedRoot, c.simulatedRoot);
            EXPECT_EQ(options.showPopover, c.showPopover);
            EXPECT_EQ(options.showSettings, c.showSettings);
        } else {
            EXPECT_FALSE(options.message.isEmpty());
        }
    }
}

TEST(LaunchOptions, VersionNamesTheApplicationAndItsBuild)
{
    EXPECT_EQ(LaunchOptions::parse({"larkspire", "--version"}).message, QStringLiteral("Larkspire 1.0.0 (1)"));
}

// The help speaks of this build: a simulated Mac shown in the desktop's tray.
TEST(LaunchOptions, HelpSpeaksOfThisBuild)
{
    const QString help = LaunchOptions::parse({"larkspire", "--help"}).message;
    EXPECT_TRUE(help.contains(QLatin1String("simulated Mac that this Linux build runs on"))) << qPrintable(help);
    EXPECT_TRUE(help.contains(QLatin1String("desktop's tray"))) << qPrintable(help);
    EXPECT_FALSE(help.contains(QLatin1String("of a Mac in the tray"))) << qPrintable(help);
}

// The built program's help and command-line errors, in the language the
// interface would speak: the one stored in Settings, else the system's. Qt's
// own words (the usage line, an unknown option) come from Qt's catalogue.
TEST(LaunchOptions, TheProgramsHelpAndErrorsSpeakTheInterfaceLanguage)
{
    const struct {
        const char *what;
        QByteArray settings; // empty: no settings file
        const char *systemLanguage;
        QStringList arguments;
        int exitCode;
        QStringList expected; // in standard output for 0, in standard error otherwise
    } cases[] = {
        {"the system's French, help", {}, "fr", {QStringLiteral("--help")}, 0,
         {QStringLiteral("Utilisation"), QStringLiteral("Affiche cette aide et quitte."),
          QStringLiteral("--simulate <dossier>")}},
        {"stored Traditional Chinese over the system's Russian, help", test::plistWithLanguage("zh-Hant"), "ru",
         {QStringLiteral("--help")}, 0, {QStringLiteral("顯示此說明並結束。")}},
        {"the system's French, an unknown option", {}, "fr", {QStringLiteral("--bogus")}, 2,
         {QStringLiteral("larkspire: Option inconnue")}},
        {"stored French, a stray argument", test::plistWithLanguage("fr"), "", {QStringLiteral("/tmp/mac")}, 2,
         {QStringLiteral("larkspire: Argument inattendu\u00a0: /tmp/mac")}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString config = home.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(config));
        if (!row.settings.isEmpty()) {
            QFile settings(config + QStringLiteral("/com.tarnwick.larkspire.plist"));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(row.settings);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(row.systemLanguage));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const test::ToolRun run = test::runTool(QStringLiteral(LARKSPIRE_APP_PATH), row.arguments, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, row.exitCode) << qPrintable(run.err);
        const QString &shown = row.exitCode == 0 ? run.out : run.err;
        for (const QString &text : row.expected)
            EXPECT_TRUE(shown.contains(text)) << "no “" << qPrintable(text) << "” in:\n" << qPrintable(shown);
        // Reading the language leaves the settings as they were, and makes nothing.
        EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden).size(), row.settings.isEmpty() ? 0 : 1);
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("data"))));
    }
}
