#include "Utilities/PrivilegedShell.h"

#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

#include "support/ProcessResultPrinting.h"

namespace {

struct RunCall {
    QString executable;
    QStringList arguments;
    std::optional<QByteArray> input;
    double timeout = 0;
};

/// Answers each run with the next scripted result and records what it was given.
struct FakeRunner {
    QList<ProcessResult> answers;
    QList<RunCall> calls;

    PrivilegedShell::Runner runner()
    {
        return [this](const QString &executable, const QStringList &arguments, const std::optional<QByteArray> &input,
                      double timeout, PrivilegedShell::RunnerCompletion done) {
            calls.append({executable, arguments, input, timeout});
            done(answers.isEmpty() ? ProcessResult{} : answers.takeFirst());
        };
    }
};

/// Answers each dialog with the next scripted password (absent = Cancel).
struct FakeAsker {
    QList<std::optional<QString>> answers;
    QList<std::pair<QString, bool>> calls;

    PrivilegedShell::PasswordAsker asker()
    {
        return [this](const QString &prompt, bool retry, PrivilegedShell::PasswordCompletion done) {
            calls.append({prompt, retry});
            done(answers.isEmpty() ? std::nullopt : answers.takeFirst());
        };
    }
};

const ProcessResult kWrongPassword{QString(), QStringLiteral("Sorry, try again."), 1, false};
const ProcessResult kSuccess{QStringLiteral("done"), QString(), 0, false};
const QString kCommand = QStringLiteral("/bin/cp '/tmp/larkspire-fstab-1' /etc/fstab");
const QString kPrompt = QStringLiteral("Larkspire wants to update /etc/fstab.");

ProcessResult wait(QFuture<ProcessResult> future, int boundMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && !timer.hasExpired(boundMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(future.isFinished());
    return future.isFinished() ? future.result() : ProcessResult{};
}

/// Reads back the text of an AppleScript string literal starting at `pos`
/// (just after its opening quote), as AppleScript would; `pos` ends after the
/// closing quote.
QString appleScriptLiteral(const QString &script, qsizetype &pos)
{
    QString text;
    while (pos < script.size()) {
        const QChar c = script.at(pos++);
        if (c == u'"')
            return text;
        if (c == u'\\' && pos < script.size()) {
            const QChar e = script.at(pos++);
            text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
            continue;
        }
        text += c;
    }
    ADD_FAILURE() << "unterminated literal";
    return text;
}

/// The command and prompt of a "do shell script" AppleScript.
std::pair<QString, QString> decodeDoShellScript(const QString &script)
{
    const QString head = QStringLiteral("do shell script \"");
    const QString middle = QStringLiteral(" with prompt \"");
    const QString tail = QStringLiteral(" with administrator privileges");
    EXPECT_TRUE(script.startsWith(head)) << script.toStdString();
    qsizetype pos = head.size();
    const QString command = appleScriptLiteral(script, pos);
    EXPECT_EQ(script.mid(pos, middle.size()), middle);
    pos += middle.size();
    const QString prompt = appleScriptLiteral(script, pos);
    EXPECT_EQ(script.mid(pos), tail);
    return {command, prompt};
}

void writeScript(const QString &path, const QByteArray &body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TEST(PrivilegedShell, AppleScriptRouteEscapesBackslashesBeforeQuotes)
{
    PlatformScope scope;
    FakeRunner runner;
    FakeAsker asker;
    runner.answers = {ProcessResult{QString(), QStringLiteral("execution error: User canceled. (-128)"), 1, false}};
    const QString command = QStringLiteral(R"(printf '%s\n' "a \"b\"" 'c:\d')");
    const QString prompt = QStringLiteral(R"(Say "hi" \o/)");

    const ProcessResult result =
        wait(PrivilegedShell::run(command, prompt, false, runner.runner(), asker.asker()));

    EXPECT_EQ(result, (ProcessResult{QString(), QStringLiteral("execution error: User canceled. (-128)"), 1, false}));
    EXPECT_TRUE(asker.calls.isEmpty());
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls[0].executable, QStringLiteral("/usr/bin/osascript"));
    EXPECT_EQ(runner.calls[0].input, std::nullopt);
    EXPECT_EQ(runner.calls[0].timeout, 300);
    EXPECT_EQ(runner.calls[0].arguments,
              (QStringList{QStringLiteral("-e"),
                           QStringLiteral(R"(do shell script "printf '%s\\n' \"a \\\"b\\\"\" 'c:\\d'" with prompt )"
                                          R"("Say \"hi\" \\o/" with administrator privileges)")}));
    const auto [decodedCommand, decodedPrompt] = decodeDoShellScript(runner.calls[0].arguments[1]);
    EXPECT_EQ(decodedCommand, command);
    EXPECT_EQ(decodedPrompt, prompt);
}

TEST(PrivilegedShell, AppleScriptCommandReachesTheShellUnchangedInARealRun)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    PlatformScope scope(root.path());
    scope.info().osMajorVersion = 26;
    // Stands in for osascript: hands back the script it was given.
    writeScript(scope.paths().osascript(), R"([ "$#" -eq 2 ] && [ "$1" = "-e" ] || exit 3
printf '%s' "$2"
)");
    const QString command = QStringLiteral(R"(printf '[%s]' "double \"quoted\"" 'back\slash' "tab\\tand \\\\ pair")");

    const ProcessResult result = wait(PrivilegedShell::run(command, kPrompt));
    ASSERT_EQ(result.exitCode, 0) << result.stderr.toStdString();
    const auto [decoded, prompt] = decodeDoShellScript(result.stdout);
    EXPECT_EQ(decoded, command);
    EXPECT_EQ(prompt, kPrompt);

    const QString shell = QStringLiteral("/bin/sh");
    const ProcessResult direct = runProcess(shell, {QStringLiteral("-c"), command}, std::nullopt, 10);
    const ProcessResult viaScript = runProcess(shell, {QStringLiteral("-c"), decoded}, std::nullopt, 10);
    EXPECT_EQ(direct.stdout, QStringLiteral(R"([double "quoted"][back\slash][tab\tand \\ pair])"));
    EXPECT_EQ(viaScript, direct);
}

TEST(PrivilegedShell, SudoRouteSendsThePasswordOnStandardInputOnly)
{
    PlatformScope scope;
    FakeRunner runner;
    FakeAsker asker;
    asker.answers = {QStringLiteral("pw")};
    runner.answers = {kSuccess};

    const ProcessResult result = wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker()));

    EXPECT_EQ(result, kSuccess);
    ASSERT_EQ(asker.calls.size(), 1);
    EXPECT_EQ(asker.calls[0], (std::pair{kPrompt, false}));
    ASSERT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(runner.calls[0].executable, QStringLiteral("/usr/bin/sudo"));
    EXPECT_EQ(runner.calls[0].arguments,
              (QStringList{QStringLiteral("-S"), QStringLiteral("-k"), QStringLiteral("-p"), QString(),
                           QStringLiteral("/bin/sh"), QStringLiteral("-c"), kCommand}));
    EXPECT_TRUE(runner.calls[0].arguments[3].isEmpty());
    EXPECT_EQ(runner.calls[0].input, QByteArray("pw\n"));
    EXPECT_EQ(runner.calls[0].timeout, 60);
}

TEST(PrivilegedShell, ThreeWrongPasswordsEndTheTries)
{
    PlatformScope scope;
    FakeRunner runner;
    FakeAsker asker;
    asker.answers = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("never asked")};
    runner.answers = {kWrongPassword,
                      ProcessResult{QString(), QStringLiteral("sudo: 1 incorrect password attempt"), 1, false},
                      kWrongPassword, kSuccess};

    const ProcessResult result = wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker()));

    EXPECT_EQ(result, (ProcessResult{QString(), QStringLiteral("Incorrect administrator password."), 1, false}));
    EXPECT_EQ(runner.calls.size(), 3);
    ASSERT_EQ(asker.calls.size(), 3);
    EXPECT_FALSE(asker.calls[0].second);
    EXPECT_TRUE(asker.calls[1].second);
    EXPECT_TRUE(asker.calls[2].second);
    EXPECT_EQ(runner.calls[2].input, QByteArray("c\n"));
}

TEST(PrivilegedShell, RetryDialogCarriesTheRetrySentence)
{
    EXPECT_EQ(PrivilegedShell::passwordDialogMessage(kPrompt, false), kPrompt);
    EXPECT_EQ(PrivilegedShell::passwordDialogMessage(kPrompt, true),
              kPrompt + QStringLiteral("\n\nThe password was incorrect. Try again."));
    EXPECT_EQ(PrivilegedShell::passwordDialogTitle(), QStringLiteral("Administrator Password Needed"));
}

TEST(PrivilegedShell, CancelRunsNothing)
{
    PlatformScope scope;
    const ProcessResult cancel{QString(), QStringLiteral("User canceled. (-128)"), 1, false};
    {
        FakeRunner runner;
        FakeAsker asker;
        asker.answers = {std::nullopt};
        EXPECT_EQ(wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker())), cancel);
        EXPECT_TRUE(runner.calls.isEmpty());
    }
    for (int cancelAt : {2, 3}) {
        FakeRunner runner;
        FakeAsker asker;
        for (int i = 1; i < cancelAt; ++i) {
            asker.answers.append(QStringLiteral("wrong"));
            runner.answers.append(kWrongPassword);
        }
        asker.answers.append(std::nullopt);
        EXPECT_EQ(wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker())), cancel)
            << "cancel in dialog " << cancelAt;
        EXPECT_EQ(runner.calls.size(), cancelAt - 1);
        EXPECT_EQ(asker.calls.size(), cancelAt);
    }
}

TEST(PrivilegedShell, WrongThenRightPasswordGivesTheSuccessfulRun)
{
    PlatformScope scope;
    FakeRunner runner;
    FakeAsker asker;
    asker.answers = {QStringLiteral("wrong"), QStringLiteral("right")};
    runner.answers = {kWrongPassword, kSuccess};
    EXPECT_EQ(wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker())), kSuccess);
    EXPECT_EQ(runner.calls.size(), 2);
}

TEST(PrivilegedShell, OtherFailuresAreReturnedUnchangedAfterOneDialog)
{
    PlatformScope scope;
    const ProcessResult failures[] = {
        {QString(), QStringLiteral("cp: /etc/fstab: Operation not permitted"), 1, false},
        {QString(), QStringLiteral("me is not in the sudoers file."), 1, false},
        {QString(), QString(), std::nullopt, true},
    };
    for (const ProcessResult &failure : failures) {
        FakeRunner runner;
        FakeAsker asker;
        asker.answers = {QStringLiteral("right")};
        runner.answers = {failure};
        EXPECT_EQ(wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker())), failure);
        EXPECT_EQ(asker.calls.size(), 1);
    }
}

TEST(PrivilegedShell, EmptyPasswordIsSentAsAnEmptyLineAndCountsAsATry)
{
    PlatformScope scope;
    FakeRunner runner;
    FakeAsker asker;
    asker.answers = {QString(), QString(), QString()};
    runner.answers = {kWrongPassword, kWrongPassword, kWrongPassword};
    const ProcessResult result = wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), asker.asker()));
    EXPECT_EQ(result.stderr, QStringLiteral("Incorrect administrator password."));
    ASSERT_EQ(runner.calls.size(), 3);
    EXPECT_EQ(runner.calls[0].input, QByteArray("\n"));
}

TEST(PrivilegedShell, MacOS27UsesTheOwnDialogAndSudoForReal)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    PlatformScope scope(root.path());
    scope.info().osMajorVersion = 27;
    // Stands in for sudo: checks its options, reads the password from standard
    // input and runs the rest when it is right.
    writeScript(scope.paths().sudo(), R"([ "$1" = -S ] && [ "$2" = -k ] && [ "$3" = -p ] && [ -z "$4" ] || exit 64
IFS= read -r password
if [ "$password" = "s3cret" ]; then shift 4; exec "$@"; fi
echo "Sorry, try again." >&2
exit 1
)");
    // Also present, so that a wrong route would show: it must not be used.
    writeScript(scope.paths().osascript(), "echo osascript; exit 9\n");

    QList<bool> retries;
    bool onMainThread = true;
    PrivilegedShell::setPasswordDialog([&](const QString &prompt, bool retry) -> std::optional<QString> {
        EXPECT_EQ(prompt, kPrompt);
        onMainThread = onMainThread && MainQueue::isMainThread();
        retries.append(retry);
        return retries.size() == 1 ? QStringLiteral("guess") : QStringLiteral("s3cret");
    });
    Log::clearEntries();

    const ProcessResult result = wait(PrivilegedShell::run(QStringLiteral("echo \"ran as $0\""), kPrompt));
    PrivilegedShell::setPasswordDialog({});

    EXPECT_EQ(result, (ProcessResult{QStringLiteral("ran as /bin/sh"), QString(), 0, false}));
    EXPECT_EQ(retries, (QList<bool>{false, true}));
    EXPECT_TRUE(onMainThread);
    for (const LogEntry &entry : Log::entries())
        EXPECT_FALSE(entry.message.contains(QLatin1String("s3cret"))) << entry.message.toStdString();
}

TEST(PrivilegedShell, WithoutAnInstalledDialogTheSudoRouteEndsAsCancelled)
{
    PlatformScope scope;
    scope.info().osMajorVersion = 27;
    FakeRunner runner;
    const ProcessResult result =
        wait(PrivilegedShell::run(kCommand, kPrompt, true, runner.runner(), PrivilegedShell::defaultPasswordAsker()));
    EXPECT_EQ(result.stderr, QStringLiteral("User canceled. (-128)"));
    EXPECT_TRUE(runner.calls.isEmpty());
}

TEST(PrivilegedShell, RouteFollowsTheMacOSVersion)
{
    PlatformScope scope;
    scope.info().osMajorVersion = 26;
    EXPECT_FALSE(PrivilegedShell::usesSudo());
    scope.info().osMajorVersion = 27;
    EXPECT_TRUE(PrivilegedShell::usesSudo());
}
