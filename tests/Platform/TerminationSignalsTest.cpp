// SIGTERM, SIGINT and SIGHUP reach the event loop as termination requests,
// also when they come before any event loop or watcher exists, and a signal
// the process was started with ignored stays ignored.

#include "Platform/Linux/TerminationSignals.h"
#include "support/TestWaiting.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>

using namespace larkspire;

namespace {

/// Installs the handlers for one test and gives the signals back their
/// dispositions afterwards, so no later test inherits them.
class InstalledSignals {
public:
    InstalledSignals() { m_installed = TerminationSignals::install(&m_error); }
    ~InstalledSignals() { TerminationSignals::uninstall(); }
    bool ok() const { return m_installed; }
    const QString &error() const { return m_error; }

private:
    bool m_installed = false;
    QString m_error;
};

struct SignalCase {
    int number;
    const char *name;
};
constexpr SignalCase kCases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

} // namespace

// A signal sent before the watcher (and its event loop) exists is kept: the
// watcher reports it at the loop's first turn, and once only.
TEST(TerminationSignals, ASignalBeforeTheEventLoopIsReportedOnceTheLoopRuns)
{
    for (const SignalCase &c : kCases) {
        SCOPED_TRACE(c.name);
        InstalledSignals installed;
        ASSERT_TRUE(installed.ok()) << qPrintable(installed.error());
        // Had the handler not taken it, the default action would end this process.
        ASSERT_EQ(::raise(c.number), 0);
        EXPECT_EQ(TerminationSignals::firstReceived(), c.number);

        TerminationSignals watcher;
        EXPECT_EQ(watcher.received(), QLatin1String(c.name));
        QStringList requests;
        QObject::connect(&watcher, &TerminationRequests::requested, [&](const QString &name) { requests.append(name); });
        EXPECT_TRUE(requests.isEmpty()) << "reported from the loop, not while connecting";
        ASSERT_TRUE(test::spinUntil([&] { return !requests.isEmpty(); }, 10000));
        // A few more turns: nothing is reported twice.
        test::spinUntil([] { return false; }, 100);
        EXPECT_EQ(requests.join(u',').toStdString(), c.name);
    }
}

// With the loop running, each signal is one request, in the order sent; the
// first one stays the one `received` names.
TEST(TerminationSignals, EachSignalWhileRunningIsOneRequest)
{
    InstalledSignals installed;
    ASSERT_TRUE(installed.ok()) << qPrintable(installed.error());
    TerminationSignals watcher;
    QStringList requests;
    QObject::connect(&watcher, &TerminationRequests::requested, [&](const QString &name) { requests.append(name); });
    EXPECT_TRUE(watcher.received().isEmpty());
    for (const SignalCase &c : kCases) {
        ASSERT_EQ(::raise(c.number), 0);
        ASSERT_TRUE(test::spinUntil([&] { return requests.contains(QLatin1String(c.name)); }, 10000)) << c.name;
    }
    EXPECT_EQ(requests.join(u',').toStdString(), "SIGTERM,SIGINT,SIGHUP");
    EXPECT_EQ(watcher.received(), QStringLiteral("SIGTERM"));
}

// A starter that left a signal blocked (and one pending) would otherwise keep
// the session's end from the app for good: installing unblocks it, and the
// request held back arrives then.
TEST(TerminationSignals, ASignalHeldBackByAnInheritedMaskArrivesAtInstall)
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigset_t previous;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previous), 0);
    ASSERT_EQ(::raise(SIGTERM), 0); // pending, not delivered
    {
        InstalledSignals installed;
        ASSERT_TRUE(installed.ok()) << qPrintable(installed.error());
        EXPECT_EQ(TerminationSignals::firstReceived(), SIGTERM);
        sigset_t now;
        ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &now), 0);
        EXPECT_FALSE(sigismember(&now, SIGTERM));
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Started with SIGHUP ignored (nohup), the process keeps ignoring it: it asked
// to outlive its terminal. The other two are still requests.
TEST(TerminationSignals, ASignalIgnoredAtStartStaysIgnored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &previous), 0);
    {
        InstalledSignals installed;
        ASSERT_TRUE(installed.ok()) << qPrintable(installed.error());
        TerminationSignals watcher;
        QStringList requests;
        QObject::connect(&watcher, &TerminationRequests::requested, [&](const QString &name) { requests.append(name); });
        ASSERT_EQ(::raise(SIGHUP), 0);
        ASSERT_EQ(::raise(SIGINT), 0);
        ASSERT_TRUE(test::spinUntil([&] { return !requests.isEmpty(); }, 10000));
        test::spinUntil([] { return false; }, 100);
        EXPECT_EQ(requests.join(u',').toStdString(), "SIGINT");
        EXPECT_EQ(TerminationSignals::firstReceived(), SIGINT);
    }
    // Given back as it was: still ignored.
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::sigaction(SIGHUP, &previous, nullptr);
}
