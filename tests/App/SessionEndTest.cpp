// The real larkspire, on a simulated Mac and the offscreen platform, ended the
// way a session's end, a closed terminal or Ctrl-C end it: it quits as its Quit
// command does (the delegate's termination steps, the lock let go), within
// Quit's own limit, and leaves no lock file or socket behind; also when the
// signal comes while it starts.

#include "Platform/Linux/SingleInstance.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using namespace larkspire;

namespace {

// A loaded two-core machine starts Qt and reads the demo Mac in seconds; these
// bounds only stop a run that went wrong. Quit's own limit for background work
// is 5 seconds: the end must come well within the exit bound.
constexpr int startBoundMs = 90000;
constexpr int exitBoundMs = 30000;

const QString quitSteps = QStringLiteral("Terminating: verifications cancelled");

/// The app's home (settings, data, runtime folder, no session bus) and its run.
class AppRun {
public:
    /// `beforeExec` runs in the child between fork and exec (signal set-up only).
    bool start(const SimulatedMac &mac, std::function<void()> beforeExec = {})
    {
        const QDir home(m_home.path());
        for (const char *sub : {"config", "data", "run"})
            home.mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The Full Disk Access prompt of a first launch would wait for an answer.
        QFile settings(home.filePath(QStringLiteral("config/com.tarnwick.larkspire.plist")));
        if (!settings.open(QIODevice::WriteOnly))
            return false;
        settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>hasPromptedForFullDiskAccess</key><true/></dict></plist>\n");
        settings.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardInputFile(QProcess::nullDevice());
        if (beforeExec)
            m_process.setChildProcessModifier(beforeExec);
        m_process.start(QStringLiteral(LARKSPIRE_APP_PATH), {QStringLiteral("--simulate"), mac.root()});
        return m_process.waitForStarted(30000);
    }

    ~AppRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    QString runtime() const { return QDir(m_home.path()).filePath(QStringLiteral("run")); }
    bool lockFileExists() const { return QFileInfo::exists(QDir(runtime()).filePath(SingleInstance::lockFileName)); }
    bool socketExists() const { return QFileInfo::exists(QDir(runtime()).filePath(SingleInstance::socketName)); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    /// Everything the app wrote to standard error so far.
    QString log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }
    bool logged(const QString &text) { return log().contains(text); }

    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    bool waitForExit()
    {
        const bool ended = test::spinUntil([&] { return !running(); }, exitBoundMs);
        log();
        return ended;
    }
    QProcess &process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QString m_log;
};

void expectEndedAsQuitDoes(AppRun &run, const QString &endLine)
{
    ASSERT_TRUE(run.waitForExit()) << "still running " << exitBoundMs << " ms after the signal:\n"
                                   << qPrintable(run.log());
    EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit) << qPrintable(run.log());
    EXPECT_EQ(run.process().exitCode(), 0) << qPrintable(run.log());
    EXPECT_TRUE(run.log().contains(endLine)) << "no “" << qPrintable(endLine) << "” in:\n" << qPrintable(run.log());
    EXPECT_FALSE(run.log().contains(QLatin1String("background work still running at quit"))) << qPrintable(run.log());
    EXPECT_FALSE(run.lockFileExists()) << "the lock file stayed in " << qPrintable(run.runtime());
    EXPECT_FALSE(run.socketExists()) << "the socket stayed in " << qPrintable(run.runtime());
}

} // namespace

// After the first disk list: each signal ends the app through Quit's own steps.
// Under nohup (SIGHUP ignored from the start) a closed terminal leaves it
// running, and the session's end still ends it.
TEST(SessionEnd, EachSignalEndsTheRunningAppAsQuitDoes)
{
    const struct {
        const char *what;
        QList<int> sent; // sent in this order; the last one ends the app
        QString endLine;
        bool ignoreHangUp = false;
    } cases[] = {
        {"SIGTERM (the session's end)", {SIGTERM}, QStringLiteral("Ending on SIGTERM, as Quit does")},
        {"SIGINT (Ctrl-C)", {SIGINT}, QStringLiteral("Ending on SIGINT, as Quit does")},
        {"SIGHUP (the terminal closed)", {SIGHUP}, QStringLiteral("Ending on SIGHUP, as Quit does")},
        {"SIGHUP under nohup, then SIGTERM", {SIGHUP, SIGTERM}, QStringLiteral("Ending on SIGTERM, as Quit does"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedMac mac(QStringLiteral("demo"));
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        AppRun run;
        std::function<void()> beforeExec;
        if (c.ignoreHangUp)
            beforeExec = [] { ::signal(SIGHUP, SIG_IGN); };
        ASSERT_TRUE(run.start(mac, beforeExec));
        ASSERT_TRUE(test::spinUntil([&] { return run.logged(QStringLiteral("First disk list")) || !run.running(); },
                                    startBoundMs))
            << qPrintable(run.log());
        ASSERT_TRUE(run.running()) << qPrintable(run.log());
        EXPECT_TRUE(run.lockFileExists());
        EXPECT_TRUE(run.socketExists());
        // Pending together, SIGHUP (1) is delivered before SIGTERM (15): a
        // handled SIGHUP would be the one logged.
        for (const int number : c.sent)
            run.signal(number);
        expectEndedAsQuitDoes(run, c.endLine);
        EXPECT_TRUE(run.log().contains(quitSteps)) << qPrintable(run.log());
        if (c.ignoreHangUp) {
            EXPECT_FALSE(run.log().contains(QLatin1String("Ending on SIGHUP"))) << qPrintable(run.log());
        }
    }
}

// A signal while the app starts ends it cleanly too: sent as soon as it holds
// the lock, or even held back (blocked, pending) from before its first line
// of code, as a starter that blocked it would leave it.
TEST(SessionEndWhileStarting, ASignalDuringTheStartEndsItCleanly)
{
    {
        SCOPED_TRACE("SIGTERM once the lock is taken");
        SimulatedMac mac(QStringLiteral("demo"));
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        AppRun run;
        ASSERT_TRUE(run.start(mac));
        ASSERT_TRUE(test::spinUntil([&] { return run.lockFileExists() || !run.running(); }, startBoundMs))
            << qPrintable(run.log());
        run.signal(SIGTERM);
        expectEndedAsQuitDoes(run, QStringLiteral("Ending on SIGTERM"));
    }
    {
        SCOPED_TRACE("SIGINT pending before the app's first line");
        SimulatedMac mac(QStringLiteral("demo"));
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        AppRun run;
        ASSERT_TRUE(run.start(mac, [] {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGINT);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
            ::raise(SIGINT);
        }));
        expectEndedAsQuitDoes(run, QStringLiteral("Ending on SIGINT before the start finished"));
        EXPECT_FALSE(run.log().contains(QLatin1String("First disk list"))) << "built all the same:\n"
                                                                            << qPrintable(run.log());
    }
}
