/*
 * Checks how a command line becomes a launch decision, at two levels. Some tests call
 * LaunchOptions in this process and compare the action, fields, message or wrapped lines it
 * returns. The others run the built program as a child process and read its exit code and output,
 * each time with a temporary home and an edited copy of the environment, so that the desktop and
 * settings of whoever runs the tests don't decide the result. Both levels meet in the message: the
 * program prints it on standard output with code 0 for help and version, and on standard error
 * after "larkspire: " with code 2 for a failure.
 */
#include "App/LaunchOptions.h"
#include "support/ChildProcess.h"
#include "support/StoredLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace larkspire;
using LaunchAction = LaunchOptions::Action;

// One row of the table below: the whole argument list, program name first, and what parse must
// make of it. The folder and the two flags are compared only for Run, so rows with another action
// just fill them in.
struct LaunchCase {
    const char *name;
    QStringList arguments;
    LaunchAction action;
    QString simulatedRoot;
    bool showPopover;
    // Last and defaulted, so that only the rows expecting true have to name it.
    bool showSettings = false;
};

TEST(LaunchOptions, ReadsTheCommandLine)
{
    // A relative folder is resolved against the process's current directory, so that row's
    // expected path has to be built at run time.
    const QString cwd = QDir::currentPath();
    // Several rows fix an order of precedence: "-hv" asks for both answers and gets the help,
    // while "--bogus --help" fails, because an unknown option outranks a help request. The "=" row
    // also shows that a trailing slash is dropped: "/tmp/mac/" comes back as "/tmp/mac".
    const LaunchCase cases[] = {
        {"nothing", {"larkspire"}, LaunchAction::Run, {}, false},
        {"simulated folder", {"larkspire", "--simulate", "/tmp/mac"}, LaunchAction::Run, "/tmp/mac", false},
        {"simulated folder with =", {"larkspire", "--simulate=/tmp/mac/"}, LaunchAction::Run, "/tmp/mac", false},
        {"relative folder made absolute", {"larkspire", "--simulate", "mac"}, LaunchAction::Run, cwd + "/mac", false},
        {"popover at start", {"larkspire", "--show-popover", "--simulate", "/x"}, LaunchAction::Run, "/x", true},
        {"settings at start", {"larkspire", "--settings"}, LaunchAction::Run, {}, false, true},
        {"help", {"larkspire", "--help"}, LaunchAction::ShowHelp, {}, false},
        {"version", {"larkspire", "--version"}, LaunchAction::ShowVersion, {}, false},
        {"short switches together", {"larkspire", "-hv"}, LaunchAction::ShowHelp, {}, false},
        {"short version", {"larkspire", "-v"}, LaunchAction::ShowVersion, {}, false},
        {"unknown option", {"larkspire", "--bogus"}, LaunchAction::Fail, {}, false},
        {"unknown short option", {"larkspire", "-x"}, LaunchAction::Fail, {}, false},
        {"unknown option before the help", {"larkspire", "--bogus", "--help"}, LaunchAction::Fail, {}, false},
        {"a switch given a value", {"larkspire", "--settings=yes"}, LaunchAction::Fail, {}, false},
        {"folder missing", {"larkspire", "--simulate"}, LaunchAction::Fail, {}, false},
        {"empty folder", {"larkspire", "--simulate", ""}, LaunchAction::Fail, {}, false},
        {"two folders", {"larkspire", "--simulate", "/a", "--simulate", "/b"}, LaunchAction::Fail, {}, false},
        {"stray argument", {"larkspire", "/tmp/mac"}, LaunchAction::Fail, {}, false},
        {"argument after --", {"larkspire", "--", "--settings"}, LaunchAction::Fail, {}, false},
        // Qt's own options are Qt's to take (QApplication removes them later).
        {"Qt's platform", {"larkspire", "-platform", "offscreen", "--settings"}, LaunchAction::Run, {}, false, true},
        {"Qt's platform, two dashes", {"larkspire", "--platform", "xcb", "--show-popover"}, LaunchAction::Run, {},
         true},
        {"Qt's style and display", {"larkspire", "-style=fusion", "-display", ":3", "-reverse"}, LaunchAction::Run,
         {}, false},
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
            // Help, version and failures consist of their text, so an empty message would leave
            // the user without an answer.
            EXPECT_FALSE(options.message.isEmpty());
        }
    }
}

TEST(LaunchOptions, VersionNamesTheApplicationAndItsBuild)
{
    // The message has no line break at its end. The child process test below expects "Larkspire
    // 1.0.0 (1)\n", so the break is added when the message is printed.
    EXPECT_EQ(LaunchOptions::parse({"larkspire", "--version"}).message, QStringLiteral("Larkspire 1.0.0 (1)"));
}

// The help speaks of this build: a simulated Mac shown in the desktop's tray.
TEST(LaunchOptions, HelpSpeaksOfThisBuild)
{
    // Read as one text: the help wraps its lines for the terminal.
    const QString help = LaunchOptions::parse({"larkspire", "--help"}).message.replace(u'\n', u' ');
    EXPECT_TRUE(help.contains(QLatin1String("simulated Mac that this Linux build runs on"))) << qPrintable(help);
    EXPECT_TRUE(help.contains(QLatin1String("desktop's tray"))) << qPrintable(help);
    EXPECT_FALSE(help.contains(QLatin1String("of a Mac in the tray"))) << qPrintable(help);
}

// Without any display (none named, the default platform or xcb asked for), the
// answers that need no window still come: before, Qt aborted at its start
// ("could not connect to display", status 134).
TEST(LaunchOptions, VersionAndHelpPrintWithoutADisplay)
{
    const struct {
        const char *what;
        QStringList arguments;
        int exitCode;
        QString expected; // the start of standard output for 0, of standard error otherwise
    } runs[] = {
        {"version", {QStringLiteral("--version")}, 0, QStringLiteral("Larkspire 1.0.0 (1)\n")},
        {"help", {QStringLiteral("--help")}, 0, QStringLiteral("Usage: larkspire [options]\n")},
        {"an unknown option", {QStringLiteral("--bogus")}, 2, QStringLiteral("larkspire: Unknown option “--bogus”.\n")},
    };
    for (const char *platform : {"", "xcb"}) {
        SCOPED_TRACE(*platform ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM unset");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        // Starts from the real environment, since the child may need such things as library paths,
        // and then changes only what would influence the result.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without the two display variables the child can't reach the desktop the tests run on.
        // The three language variables outrank LANG, so they have to go for the LANG set below to
        // decide.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        // Inserted only for a named platform: in the other round the variable must be absent,
        // which is not the same as present and empty.
        if (*platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        // The C locale gives the English texts expected above, and its UTF-8 encoding lets the
        // curly quotes of the error through unchanged.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        for (const auto &run : runs) {
            SCOPED_TRACE(run.what);
            const test::ToolRun result = test::runTool(QStringLiteral(LARKSPIRE_APP_PATH), run.arguments, environment);
            // Checked before the exit code, which means nothing for a process that a signal ended.
            // An abort is signal 6, which a shell reports as 128 + 6 = 134.
            ASSERT_TRUE(result.finished) << "ended by a signal or hung: " << qPrintable(result.err);
            EXPECT_EQ(result.exitCode, run.exitCode) << qPrintable(result.err);
            const QString &shown = run.exitCode == 0 ? result.out : result.err;
            EXPECT_TRUE(shown.startsWith(run.expected)) << qPrintable(shown) << qPrintable(result.err);
            // Looked for in standard error even when the run succeeds, so a complaint from Qt
            // about the display fails the test although the expected text was printed.
            EXPECT_FALSE(result.err.contains(QLatin1String("display"))) << qPrintable(result.err);
        }
    }
}

// The command line's errors name what was typed, dashes and all, in the
// language's quotation marks.
TEST(LaunchOptions, ErrorsNameTheArgumentAsTyped)
{
    // The messages are compared whole, without the "larkspire: " that the program puts in front.
    // For joined short switches the whole group is named: "-hx" is reported as typed, although
    // only the x is unknown.
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"larkspire", "--bogus"}, QStringLiteral("Unknown option “--bogus”.")},
        {{"larkspire", "-x"}, QStringLiteral("Unknown option “-x”.")},
        {{"larkspire", "-hx"}, QStringLiteral("Unknown option “-hx”.")},
        {{"larkspire", "--help=me"}, QStringLiteral("Unknown option “--help=me”.")},
        {{"larkspire", "--simulate"}, QStringLiteral("--simulate needs a folder.")},
        {{"larkspire", "--", "-x"}, QStringLiteral("Unexpected argument: -x")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const LaunchOptions options = LaunchOptions::parse(c.arguments);
        EXPECT_EQ(options.action, LaunchAction::Fail);
        // Compared as std::string, which GoogleTest prints as readable text when the two differ.
        EXPECT_EQ(options.message.toStdString(), c.message.toStdString());
    }
}

// The help lists every option with its description beside it, in lines a
// terminal shows whole.
TEST(LaunchOptions, HelpListsEveryOptionInLinesOfEightyColumns)
{
    // The program is given with its folder, yet the usage line must show the bare name.
    const QString help = LaunchOptions::parse({"/somewhere/bin/larkspire", "--help"}).message;
    const QStringList lines = help.split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("Usage: larkspire [options]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Options:"))) << qPrintable(help);
    // Each prefix ends in a space, so a match shows that the line goes on after the option, where
    // the description belongs. An option standing alone on its line would not match.
    for (const char *option : {"  -h, --help ", "  -v, --version ", "  --simulate <folder> ", "  --show-popover ",
                               "  --settings "}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const QString &line) { return line.startsWith(QLatin1String(option)); }))
            << option << " in\n" << qPrintable(help);
    }
    // At most 79 characters leaves the last of eighty columns free, as some terminals wrap once it
    // is filled. Counting characters is enough for the English help; the next test measures wide
    // characters by columns.
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 79) << qPrintable(line);
}

// Wrapped at the language's break opportunities: never at a no-break space
// (French punctuation stays with its word), and between ideographs where no
// spaces are written; wide characters count two columns.
TEST(LaunchOptions, HelpWrapsWhereTheLanguageAllows)
{
    // The widths force breaks at interesting places. In the French row "Un seul Larkspire tourne
    // par" takes 28 of 30 columns, and the next word would make it 40. In the Chinese row the
    // first ten ideographs take 20 of 24 columns, and the space and "Larkspire" would make it 30,
    // so a break must come before that name at the latest.
    const struct {
        const char *what;
        int width;
        QString text;
    } cases[] = {
        {"French", 30, QStringLiteral("Un seul Larkspire tourne par utilisateur\u00a0: un second lancement "
                                      "ouvre «\u00a0celui\u00a0» qui tourne\u202f!")},
        {"Traditional Chinese", 24, QStringLiteral("每位使用者只執行一個 Larkspire：再次啟動會打開正在執行的那個的彈出視窗，然後結束。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = LaunchOptions::wrapForTerminal(c.text, c.width);
        // With a single line the checks below would say nothing about where breaks fall.
        ASSERT_GT(lines.size(), 1);
        // Shows that wrapping loses, adds and reorders nothing. Plain spaces are removed from both
        // sides because the one at a break may disappear; no-break spaces stay in the comparison,
        // so they must survive. The text is copied first because remove changes the string it is
        // called on.
        EXPECT_EQ(lines.join(QString()).remove(u' '), QString(c.text).remove(u' '));
        for (const QString &line : lines) {
            EXPECT_LE(LaunchOptions::terminalColumns(line), c.width) << qPrintable(line);
            // Closing marks belong to the text before them, in their narrow and their full-width
            // forms, so none may open a line.
            for (const QChar mark : {u':', u'!', u'»', u'：', u'，', u'。'})
                EXPECT_FALSE(line.startsWith(mark)) << qPrintable(line);
            // The opening quotation mark is the reverse case: it belongs to the word after it and
            // may not be left at a line's end.
            EXPECT_FALSE(line.endsWith(u'«')) << qPrintable(line);
        }
    }
}

// The built program's help and command-line errors, in the language the
// interface would speak: the one stored in Settings, else the system's, in
// that language's typography (no line breaks before French punctuation, its
// own quotation marks around an option as typed).
TEST(LaunchOptions, TheProgramsHelpAndErrorsSpeakTheInterfaceLanguage)
{
    // Where a row has both a stored and a system language, the two differ, so the output shows
    // which one won: stored Russian over a French system must answer in Russian.
    const struct {
        const char *what;
        QByteArray settings; // empty: no settings file
        const char *systemLanguage;
        QStringList arguments;
        int exitCode;
        QStringList expected; // in standard output for 0, in standard error otherwise
    } cases[] = {
        {"the system's French, help", {}, "fr", {QStringLiteral("--help")}, 0,
         {QStringLiteral("Utilisation\u00a0: larkspire [options]\n"), QStringLiteral("\nOptions\u00a0:\n"),
          QStringLiteral("Affiche cette aide et quitte."), QStringLiteral("--simulate <dossier>")}},
        {"stored Traditional Chinese over the system's Russian, help", test::plistWithLanguage("zh-Hant"), "ru",
         {QStringLiteral("--help")}, 0,
         {QStringLiteral("用法：larkspire [選項]\n"), QStringLiteral("\n選項：\n"), QStringLiteral("顯示此說明並結束。")}},
        {"the system's French, an unknown option", {}, "fr", {QStringLiteral("--bogus")}, 2,
         {QStringLiteral("larkspire: Option inconnue «\u00a0--bogus\u00a0».\n")}},
        {"stored Russian, an unknown short option", test::plistWithLanguage("ru"), "fr", {QStringLiteral("-x")}, 2,
         {QStringLiteral("larkspire: Неизвестный параметр «-x».\n")}},
        {"the system's English, an unknown option", {}, "en", {QStringLiteral("--bogus")}, 2,
         {QStringLiteral("larkspire: Unknown option “--bogus”.\n")}},
        {"stored French, a stray argument", test::plistWithLanguage("fr"), "", {QStringLiteral("/tmp/mac")}, 2,
         {QStringLiteral("larkspire: Argument inattendu\u00a0: /tmp/mac")}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        // A new home for each row, so that a language stored for one can't reach the next.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString config = home.filePath(QStringLiteral("config"));
        // Made for the rows without a settings file too, so that the count of files at the end
        // looks into a folder that exists.
        ASSERT_TRUE(QDir().mkpath(config));
        if (!row.settings.isEmpty()) {
            // The child finds the stored language only under this file name in the folder that
            // XDG_CONFIG_HOME names below. The object's scope matters as well: leaving the block
            // closes the file and flushes it before the child starts.
            QFile settings(config + QStringLiteral("/com.tarnwick.larkspire.plist"));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(row.settings);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        // Names a folder that the test doesn't create, so that its existence after the run would
        // show that the child made it.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(row.systemLanguage));
        // These runs are about language, so they use Qt's platform that needs no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const test::ToolRun run = test::runTool(QStringLiteral(LARKSPIRE_APP_PATH), row.arguments, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, row.exitCode) << qPrintable(run.err);
        // Failures are printed on standard error and answers on standard output, so the exit code
        // the row expects also says which stream to read.
        const QString &shown = row.exitCode == 0 ? run.out : run.err;
        for (const QString &text : row.expected)
            EXPECT_TRUE(shown.contains(text)) << "no “" << qPrintable(text) << "” in:\n" << qPrintable(shown);
        // No Qt-made heading with a breaking space before its colon, no straight quotes.
        EXPECT_FALSE(shown.contains(QLatin1String(" :"))) << qPrintable(shown);
        // A straight quotation mark would mean that some text kept the plain form instead of the
        // language's own marks.
        EXPECT_FALSE(shown.contains(u'"')) << qPrintable(shown);
        for (const QString &line : shown.split(u'\n'))
            EXPECT_FALSE(line.startsWith(u':') || line.startsWith(u'»') || line.startsWith(u'：')) << qPrintable(line);
        // Reading the language leaves the settings as they were, and makes nothing.
        EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden).size(), row.settings.isEmpty() ? 0 : 1);
        // Printing help or an error must end before the program sets up storage of its own.
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("data"))));
    }
}
