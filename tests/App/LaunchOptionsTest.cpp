#include "App/LaunchOptions.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace larkspire;
using Action = LaunchOptions::Action;

struct LaunchCase {
    const char *name;
    QStringList arguments;
    Action action;
    QString simulatedRoot;
    bool showPopover;
};

TEST(LaunchOptions, ReadsTheCommandLine)
{
    const QString cwd = QDir::currentPath();
    const LaunchCase cases[] = {
        {"nothing", {"larkspire"}, Action::Run, {}, false},
        {"simulated folder", {"larkspire", "--simulate", "/tmp/mac"}, Action::Run, "/tmp/mac", false},
        {"simulated folder with =", {"larkspire", "--simulate=/tmp/mac/"}, Action::Run, "/tmp/mac", false},
        {"relative folder made absolute", {"larkspire", "--simulate", "mac"}, Action::Run, cwd + "/mac", false},
        {"popover at start", {"larkspire", "--show-popover", "--simulate", "/x"}, Action::Run, "/x", true},
        {"help", {"larkspire", "--help"}, Action::ShowHelp, {}, false},
        {"version", {"larkspire", "--version"}, Action::ShowVersion, {}, false},
        {"unknown option", {"larkspire", "--bogus"}, Action::Fail, {}, false},
        {"folder missing", {"larkspire", "--simulate"}, Action::Fail, {}, false},
        {"empty folder", {"larkspire", "--simulate", ""}, Action::Fail, {}, false},
        {"two folders", {"larkspire", "--simulate", "/a", "--simulate", "/b"}, Action::Fail, {}, false},
        {"stray argument", {"larkspire", "/tmp/mac"}, Action::Fail, {}, false},
    };
    for (const LaunchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchOptions options = LaunchOptions::parse(c.arguments);
        EXPECT_EQ(options.action, c.action);
        if (c.action == Action::Run) {
            EXPECT_EQ(options.simulatedRoot, c.simulatedRoot);
            EXPECT_EQ(options.showPopover, c.showPopover);
        } else {
            EXPECT_FALSE(options.message.isEmpty());
        }
    }
}

TEST(LaunchOptions, VersionNamesTheApplicationAndItsBuild)
{
    EXPECT_EQ(LaunchOptions::parse({"larkspire", "--version"}).message, QStringLiteral("Larkspire 1.0.0 (1)"));
}
