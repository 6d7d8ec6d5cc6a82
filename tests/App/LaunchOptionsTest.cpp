#include "App/LaunchOptions.h"

#include <QDir>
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
