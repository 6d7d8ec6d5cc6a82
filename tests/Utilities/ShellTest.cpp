#include "Utilities/Shell.h"

#include "Platform/Platform.h"
#include "Platform/ProcessHandle.h"
#include "Platform/ProcessLauncher.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include "support/TestWaiting.h"

#include "support/ProcessResultPrinting.h"

using namespace larkspire;
using larkspire::test::Gate;
using larkspire::test::spinUntil;

namespace {

const QString kShell = QStringLiteral("/bin/sh");

ProcessResult sh(const QString &script, double timeout = 10, const std::optional<QByteArray> &input = std::nullopt,
                 const ProcessLaunchCallback &onLaunch = {})
{
    return runProcess(kShell, {QStringLiteral("-c"), script}, input, timeout, onLaunch);
}

std::vector<LogEntry> shellEntries(LogLevel level)
{
    std::vector<LogEntry> found;
    for (const LogEntry &e : Log::entries())
        if (e.category == QLatin1String("shell") && e.level == level)
            found.push_back(e);
    return found;
}

/// Every test runs with its own temporary folder, which must be empty again
/// after the test: no output file may outlive its run.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_paths = std::make_unique<SystemPaths>(QString(), QString(), m_tmp.path());
        m_scope.platform().paths = m_paths.get();
        Log::clearEntries();
        Log::setRevealPrivate(false);
    }

    void TearDown() override
    {
        ASSERT_TRUE(Dispatch::waitForGlobalIdle(10000));
        Log::setRevealPrivate(false);
        EXPECT_EQ(leftovers(), QStringList());
    }

    QStringList leftovers() const
    {
        return QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_tmp;
    PlatformScope m_scope;
    std::unique_ptr<SystemPaths> m_paths;
};

TEST_F(ShellTest, NonZeroExitIsReportedWithBothOutputs)
{
    EXPECT_EQ(sh(QStringLiteral("echo out; echo err >&2; exit 3")),
              (ProcessResult{QStringLiteral("out"), QStringLiteral("err"), 3, false}));
    EXPECT_EQ(sh(QStringLiteral("true")), (ProcessResult{QString(), QString(), 0, false}));
}

TEST_F(ShellTest, OutputIsTrimmedAndWhiteSpaceOnlyIsEmpty)
{
    struct Case {
        const char *script;
        const char *stdoutText;
        const char *stderrText;
    };
    const Case cases[] = {
        {"printf '  hello world \\n\\n'", "hello world", ""},
        {"printf ' \\t\\n  \\n'", "", ""},
        {"printf '\\n  two\\nlines\\t\\n' >&2", "", "two\nlines"},
        {"printf ''", "", ""},
    };
    for (const Case &c : cases) {
        const ProcessResult r = sh(QString::fromUtf8(c.script));
        EXPECT_EQ(r, (ProcessResult{QString::fromUtf8(c.stdoutText), QString::fromUtf8(c.stderrText), 0, false}))
            << c.script;
    }
}

TEST_F(ShellTest, InvalidUtf8OnStdoutGivesEmptyWhileStderrIsDecoded)
{
    const ProcessResult r = sh(QStringLiteral("printf 'ok\\377\\376'; printf ' caf\\303\\251 ' >&2"));
    EXPECT_EQ(r, (ProcessResult{QString(), QStringLiteral("café"), 0, false}));
    // The bytes stay for a reader that decodes them itself (a property list).
    EXPECT_EQ(r.stdoutData, QByteArray("ok\xff\xfe"));
    EXPECT_EQ(r.outputBytes(), QByteArray("ok\xff\xfe"));
}

TEST_F(ShellTest, OutputLargerThanAPipeBufferDoesNotStall)
{
    // 1 MiB of output: a child writing into a pipe nobody drains would block.
    const ProcessResult r = sh(QStringLiteral("head -c 1048576 /dev/zero | tr '\\0' x"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stdout.size(), 1048576);
}

TEST_F(ShellTest, OutputFilesAreNewPrivateAndUniquelyNamed)
{
    // The files have lost their names by the time the child runs: the child
    // reads what it writes into from its own descriptors.
    const ProcessResult r = sh(QStringLiteral("readlink /proc/$$/fd/1; stat -L -c %a /proc/$$/fd/1; "
                                              "readlink /proc/$$/fd/2 >&2; stat -L -c %a /proc/$$/fd/2 >&2"));
    EXPECT_EQ(r.exitCode, 0);
    const QStringList out = r.stdout.split(u'\n');
    const QStringList err = r.stderr.split(u'\n');
    ASSERT_EQ(out.size(), 2);
    ASSERT_EQ(err.size(), 2);
    const QRegularExpression uuidName(QStringLiteral(
        "^(.*)/larkspire-process-(stdout|stderr)-([0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}) \\(deleted\\)$"));
    const QRegularExpressionMatch outName = uuidName.match(out[0]);
    const QRegularExpressionMatch errName = uuidName.match(err[0]);
    ASSERT_TRUE(outName.hasMatch()) << out[0].toStdString();
    ASSERT_TRUE(errName.hasMatch()) << err[0].toStdString();
    EXPECT_EQ(outName.captured(1), QFileInfo(m_tmp.path()).canonicalFilePath());
    EXPECT_EQ(outName.captured(2), QStringLiteral("stdout"));
    EXPECT_EQ(errName.captured(2), QStringLiteral("stderr"));
    EXPECT_NE(outName.captured(3), errName.captured(3)) << "one UUID per file";
    EXPECT_EQ(out[1], QStringLiteral("600"));
    EXPECT_EQ(err[1], QStringLiteral("600"));
}

TEST_F(ShellTest, TimeOutEndsWithSigtermAndKeepsOutputSoFar)
{
    const ProcessResult r =
        runProcess(kShell, {QStringLiteral("-c"), QStringLiteral("printf abc; printf de >&2; exec sleep 30")},
                   std::nullopt, 0.3);
    EXPECT_EQ(r, (ProcessResult{QStringLiteral("abc"), QStringLiteral("de"), std::nullopt, true}));

    const auto errors = shellEntries(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    const QRegularExpression line(QStringLiteral(
        R"(^Process timeout: /bin/sh <private> \| elapsed=\d+\.\ds \| processRunning=true \| termination=SIGTERM \| stdout=3B \| stderr=2B$)"));
    EXPECT_TRUE(line.match(errors[0].message).hasMatch()) << errors[0].message.toStdString();
}

TEST_F(ShellTest, ChildIgnoringSigtermIsKilledAfterTheGracePeriod)
{
    std::shared_ptr<ProcessHandle> handle;
    QElapsedTimer timer;
    timer.start();
    // The ignored disposition survives exec, so sleep itself ignores SIGTERM.
    const ProcessResult r = sh(QStringLiteral("trap '' TERM; echo started; exec sleep 30"), 0.5, std::nullopt,
                               [&](const std::shared_ptr<ProcessHandle> &p) { handle = p; });
    const qint64 blockedMs = timer.elapsed();

    EXPECT_EQ(r, (ProcessResult{QStringLiteral("started"), QString(), std::nullopt, true}));
    EXPECT_GE(blockedMs, 2400) << "the grace period of 2 seconds was not waited for";
    const auto errors = shellEntries(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.contains(QLatin1String("| processRunning=true | termination=SIGKILL |")))
        << errors[0].message.toStdString();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(spinUntil([&] { return !handle->isRunning(); }));
    EXPECT_EQ(handle->terminationStatus(), 128 + 9);
}

TEST_F(ShellTest, ChildEndedBySignalNeverReadsAsSuccess)
{
    struct Case {
        const char *script;
        int expected;
    };
    const Case cases[] = {
        {"kill -KILL $$", 128 + 9},
        {"kill -TERM $$", 128 + 15},
        {"kill -SEGV $$", 128 + 11},
    };
    for (const Case &c : cases) {
        const ProcessResult r = sh(QString::fromUtf8(c.script));
        EXPECT_EQ(r.exitCode, c.expected) << c.script;
        EXPECT_FALSE(r.timedOut) << c.script;
    }
}

TEST_F(ShellTest, OnLaunchReceivesTheRunningProcessAndCanStopIt)
{
    qint64 pid = 0;
    const ProcessResult r = runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, std::nullopt, 10,
                                       [&](const std::shared_ptr<ProcessHandle> &p) {
                                           EXPECT_TRUE(p->isRunning());
                                           pid = p->processIdentifier();
                                           p->terminate();
                                       });
    EXPECT_GT(pid, 0);
    EXPECT_EQ(r, (ProcessResult{QString(), QString(), 128 + 15, false}));
    EXPECT_TRUE(shellEntries(LogLevel::Error).empty());
}

TEST_F(ShellTest, LaunchFailureNamesThePathAndLeavesNoFiles)
{
    const QString notExecutable = QDir(m_tmp.path()).filePath(QStringLiteral("plain.txt"));
    {
        QFile f(notExecutable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("echo never\n");
    }
    struct Case {
        QString path;
        QString description;
    };
    const Case cases[] = {
        {QStringLiteral("/nonexistent/larkspire-no-such-tool"), QStringLiteral("No such file or directory")},
        {notExecutable, QStringLiteral("Permission denied")},
        {m_tmp.path(), QStringLiteral("Permission denied")},
    };
    for (const Case &c : cases) {
        bool launched = false;
        const ProcessResult r = runProcess(c.path, {QStringLiteral("-x")}, QByteArray("in"), 5,
                                           [&](const auto &) { launched = true; });
        EXPECT_EQ(r, (ProcessResult{QString(), QStringLiteral("Failed to launch %1: %2").arg(c.path, c.description),
                                    std::nullopt, false}));
        EXPECT_FALSE(launched);
        EXPECT_EQ(leftovers(), QStringList{QStringLiteral("plain.txt")}) << c.path.toStdString();
    }
    QFile::remove(notExecutable);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(ShellTest, ArgumentWithNulCharacterIsRefusedRatherThanCut)
{
    const ProcessResult r = runProcess(QStringLiteral("/bin/echo"), {QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
                                       std::nullopt, 5);
    EXPECT_FALSE(r.exitCode.has_value());
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.stderr.startsWith(QLatin1String("Failed to launch /bin/echo: "))) << r.stderr.toStdString();
}

TEST_F(ShellTest, OutputFilesThatCannotBeCreatedStopTheRunBeforeItStarts)
{
    const QString marker = QDir(m_tmp.path()).filePath(QStringLiteral("marker"));
    SystemPaths missing(QString(), QString(), QDir(m_tmp.path()).filePath(QStringLiteral("no-such-folder")));
    m_scope.platform().paths = &missing;
    const ProcessResult r = runProcess(QStringLiteral("/usr/bin/touch"), {marker}, std::nullopt, 5);
    m_scope.platform().paths = m_paths.get();
    EXPECT_EQ(r, (ProcessResult{QString(), QStringLiteral("Failed to create process output files."), std::nullopt, false}));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(ShellTest, WithoutAnyLauncherTheRunFailsClearly)
{
    ProcessLauncher *previous = ProcessLauncher::systemDefault();
    ProcessLauncher::setSystemDefault(nullptr);
    const ProcessResult r = runProcess(QStringLiteral("/bin/true"), {}, std::nullopt, 5);
    ProcessLauncher::setSystemDefault(previous);
    EXPECT_EQ(r, (ProcessResult{QString(), QStringLiteral("Failed to launch /bin/true: no process launcher is installed"),
                                std::nullopt, false}));
}

TEST_F(ShellTest, InputIsFedToStandardInput)
{
    EXPECT_EQ(runProcess(QStringLiteral("/bin/cat"), {}, QByteArray("secret passphrase\n"), 10),
              (ProcessResult{QStringLiteral("secret passphrase"), QString(), 0, false}));

    // More than a pipe holds: the writer must keep feeding while cat drains it.
    const QByteArray big(3 * 1024 * 1024 + 7, 'y');
    const ProcessResult r = runProcess(QStringLiteral("/bin/cat"), {}, big, 20);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stdout.size(), big.size());

    // Empty input still closes the pipe, so the reader sees end of file.
    EXPECT_EQ(runProcess(QStringLiteral("/bin/cat"), {}, QByteArray(), 10), (ProcessResult{QString(), QString(), 0, false}));
}

TEST_F(ShellTest, InputToAProgramThatNeverReadsOnlyLogsTheFailedWrite)
{
    // Far more than a pipe buffer, so the write must fail once the child is
    // gone; without SIGPIPE protection this test process would die here.
    const QByteArray big(2 * 1024 * 1024, 'z');
    const ProcessResult r = sh(QStringLiteral("echo done"), 10, big);
    EXPECT_EQ(r, (ProcessResult{QStringLiteral("done"), QString(), 0, false}));

    // The writer runs on a thread of its own: wait for its one line.
    ASSERT_TRUE(spinUntil([] { return !shellEntries(LogLevel::Info).empty(); }, 60000));
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(10000));
    const auto infos = shellEntries(LogLevel::Info);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].message.startsWith(QLatin1String("Could not write stdin to /bin/sh: ")))
        << infos[0].message.toStdString();
}

TEST_F(ShellTest, InputToAProgramThatOutlivesItsTimeOut)
{
    // The writer is blocked on a full pipe when the time-out closes it.
    const QByteArray big(2 * 1024 * 1024, 'z');
    const ProcessResult r = runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, big, 0.3);
    EXPECT_EQ(r, (ProcessResult{QString(), QString(), std::nullopt, true}));
    // The writer runs on a thread of its own and may log after the run returns.
    ASSERT_TRUE(spinUntil([] { return !shellEntries(LogLevel::Info).empty(); }, 60000));
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(10000));
    EXPECT_EQ(shellEntries(LogLevel::Info).size(), 1u);
}

TEST_F(ShellTest, WithoutInputStandardInputIsAtEndOfFile)
{
    EXPECT_EQ(runProcess(QStringLiteral("/bin/cat"), {}, std::nullopt, 10), (ProcessResult{QString(), QString(), 0, false}));
    EXPECT_EQ(sh(QStringLiteral("read line; echo \"read=$?\"")), (ProcessResult{QStringLiteral("read=1"), QString(), 0, false}));
}

TEST_F(ShellTest, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    const QStringList arguments = {QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("sh"),
                                   QStringLiteral("$(touch pwned)"), QStringLiteral("a b"), QStringLiteral("*"),
                                   QStringLiteral(";rm -rf /"), QStringLiteral("")};
    EXPECT_EQ(runProcess(kShell, arguments, std::nullopt, 10).stdout, QStringLiteral("$(touch pwned)|a b|*|;rm -rf /||"));
}

TEST_F(ShellTest, RedactionOfLoggedArguments)
{
    struct Case {
        QStringList arguments;
        QStringList expected;
    };
    const Case cases[] = {
        {{"apfs", "unlockVolume", "disk3s1", "-passphrase", "hunter2"},
         {"apfs", "unlockVolume", "disk3s1", "-passphrase", "***"}},
        {{"-PassPhrase", "a", "-PASSWORD", "b", "--Password", "c", "-pass", "d"},
         {"-PassPhrase", "***", "-PASSWORD", "***", "--Password", "***", "-pass", "***"}},
        {{"-oldpassphrase", "old", "-newpassphrase", "new"}, {"-oldpassphrase", "***", "-newpassphrase", "***"}},
        // The hidden element is not itself a flag, so the one after it shows.
        {{"-password", "-password", "visible"}, {"-password", "***", "visible"}},
        {{"mount", "-pass"}, {"mount", "-pass"}},
        {{"smb://alice:s3cr%40t@server.local/Share"}, {"smb://alice:***@server.local/Share"}},
        {{"//bob:pw@host/share"}, {"//bob:***@host/share"}},
        {{"afp://u:p@a/x and nfs://v:q@b/y"}, {"afp://u:***@a/x and nfs://v:***@b/y"}},
        {{"smb://alice@server.local/Share"}, {"smb://alice@server.local/Share"}},
        {{"-password", "smb://u:p@h/s", "smb://u:p@h/s"}, {"-password", "***", "smb://u:***@h/s"}},
        {{"--passwordless", "x"}, {"--passwordless", "x"}},
        {{}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(redactedArguments(c.arguments), c.expected) << c.arguments.join(u' ').toStdString();
}

TEST_F(ShellTest, LogLinesCarryOnlyRedactedArguments)
{
    Log::setRevealPrivate(true);
    runProcess(kShell, {QStringLiteral("-c"), QStringLiteral("exec sleep 30"), QStringLiteral("sh"), QStringLiteral("-passphrase"),
                        QStringLiteral("hunter2"), QStringLiteral("smb://al:pw@h/s")},
               std::nullopt, 0.2);
    const auto errors = shellEntries(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.startsWith(
        QLatin1String("Process timeout: /bin/sh -c exec sleep 30 sh -passphrase *** smb://al:***@h/s | elapsed=")))
        << errors[0].message.toStdString();
    EXPECT_FALSE(errors[0].message.contains(QLatin1String("hunter2")));
}

TEST_F(ShellTest, SlowRunIsLoggedByTheWallClock)
{
    // A clock that moves 3.5 s between the start and the end of the run.
    auto ticks = std::make_shared<std::atomic<int>>(0);
    const QDateTime base = QDateTime::currentDateTimeUtc();
    m_scope.platform().now = [ticks, base] { return base.addMSecs(3500LL * ticks->fetch_add(1)); };
    Log::setRevealPrivate(true);

    const ProcessResult r = sh(QStringLiteral("printf hi; printf abc >&2; exit 4"));
    EXPECT_EQ(r, (ProcessResult{QStringLiteral("hi"), QStringLiteral("abc"), 4, false}));
    const auto notices = shellEntries(LogLevel::Default);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, QStringLiteral("Slow process: /bin/sh -c printf hi; printf abc >&2; exit 4 | 3.50s | stdout: 2B stderr: 3B"));

    // A quick run leaves no such line.
    Log::clearEntries();
    m_scope.platform().now = [] { return QDateTime::currentDateTimeUtc(); };
    sh(QStringLiteral("exit 0"));
    EXPECT_TRUE(shellEntries(LogLevel::Default).empty());
}

TEST_F(ShellTest, ConcurrentRunsNeverShareOutputFiles)
{
    constexpr int kRuns = 12;
    std::vector<ProcessResult> results(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i) {
        threads.emplace_back([i, &results] {
            const QString token = QStringLiteral("token-%1").arg(i);
            results[std::size_t(i)] = runProcess(
                kShell, {QStringLiteral("-c"), QStringLiteral("printf %s \"$1\"; sleep 0.2; printf %s \"$1\" >&2"),
                         QStringLiteral("sh"), token},
                QByteArray("x"), 10);
        });
    }
    for (auto &t : threads)
        t.join();
    for (int i = 0; i < kRuns; ++i) {
        const QString token = QStringLiteral("token-%1").arg(i);
        EXPECT_EQ(results[std::size_t(i)], (ProcessResult{token, token, 0, false}));
    }
}

// The output files lose their names as soon as they are open: while the
// child runs (the moment a kill of the app would strike) the temporary folder
// holds nothing, and the child still writes and the run still reads.
TEST_F(ShellTest, NoOutputFileIsLeftByNameWhileTheChildRuns)
{
    QStringList seenAtLaunch{QStringLiteral("not called")};
    const ProcessResult result =
        runProcess(kShell, {QStringLiteral("-c"), QStringLiteral("ls -A \"$1\"; echo err >&2"), QStringLiteral("sh"), m_tmp.path()},
                   std::nullopt, 10, [&](const std::shared_ptr<ProcessHandle> &) { seenAtLaunch = leftovers(); });
    EXPECT_EQ(seenAtLaunch, QStringList());
    EXPECT_EQ(result, (ProcessResult{QString(), QStringLiteral("err"), 0, false}));
}

TEST_F(ShellTest, LeftoversOfAnEarlierRunAreRemovedAtStart)
{
    QDir folder(m_tmp.path());
    const auto write = [&folder](const QString &name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("output");
    };
    write(QStringLiteral("larkspire-process-stdout-6F1C0D1E-0000-4000-8000-000000000001"));
    write(QStringLiteral("larkspire-process-stderr-6F1C0D1E-0000-4000-8000-000000000001"));
    // Not ours to remove: another name, a folder, a link (and what it names).
    write(QStringLiteral("larkspire-other"));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("larkspire-process-stdout-folder")));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("larkspire-other")),
                            folder.filePath(QStringLiteral("larkspire-process-stderr-link"))));

    EXPECT_EQ(removeLeftoverProcessOutputFiles(), 2);
    EXPECT_EQ(leftovers(), (QStringList{QStringLiteral("larkspire-other"), QStringLiteral("larkspire-process-stderr-link"),
                                        QStringLiteral("larkspire-process-stdout-folder")}));

    // A later run's files are gone by name already; nothing more to remove.
    EXPECT_EQ(sh(QStringLiteral("echo hi")).stdout, QStringLiteral("hi"));
    EXPECT_EQ(removeLeftoverProcessOutputFiles(m_tmp.path()), 0);
    for (const QString &name : leftovers())
        QFileInfo(folder.filePath(name)).isDir() ? (void)folder.rmdir(name) : (void)folder.remove(name);
}

TEST(ShellWithoutPlatform, UsesTheSystemTemporaryFolder)
{
    ASSERT_FALSE(Platform::isInstalled());
    EXPECT_EQ(runProcess(QStringLiteral("/bin/echo"), {QStringLiteral("hi")}, std::nullopt, 5),
              (ProcessResult{QStringLiteral("hi"), QString(), 0, false}));
}

} // namespace
