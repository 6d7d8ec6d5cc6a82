#include "Platform/Linux/SingleInstance.h"
#include "support/ChildProcess.h"
#include "support/StoredLanguage.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QProcess>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

using namespace larkspire;
using test::ChildProcess;
using test::ToolRun;

namespace {

// Bounds for a loaded machine: a Qt start with the demo Mac seeded takes
// seconds; these only stop a run that went wrong.
constexpr int instanceStartBoundMs = 90000;
constexpr int windowBoundMs = 30000;

/// Whether a top-level window titled `title` is mapped on the display.
bool topLevelShown(const QString &title)
{
    const ToolRun children = test::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")},
                                           QProcessEnvironment::systemEnvironment());
    const QString quoted = u'"' + title + QStringLiteral("\": (");
    for (const QString &line : children.out.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1String("0x")) || !trimmed.contains(quoted))
            continue;
        const ToolRun window = test::runTool(QStringLiteral("xwininfo"),
                                             {QStringLiteral("-id"), trimmed.section(u' ', 0, 0)},
                                             QProcessEnvironment::systemEnvironment());
        if (window.out.contains(QLatin1String("Map State: IsViewable")))
            return true;
    }
    return false;
}

/// A home of its own with the folders the app uses, and the app's environment,
/// with a private session bus or none at all.
class LarkspireHome {
public:
    explicit LarkspireHome(bool withBus) : m_withBus(withBus) {}

    void setUp()
    {
        ASSERT_TRUE(m_home.isValid());
        QDir home(m_home.path());
        for (const char *sub : {"config", "data", "run"})
            ASSERT_TRUE(home.mkpath(QString::fromLatin1(sub)));
        QFile::setPermissions(runtimeDirectory(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The Full Disk Access prompt of a first launch is a window titled
        // "Larkspire" too: answered already, so the popover is the only one.
        QFile settings(home.filePath(QStringLiteral("config/com.tarnwick.larkspire.plist")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<plist version=\"1.0\"><dict><key>hasPromptedForFullDiskAccess</key><true/></dict></plist>\n");
        settings.close();
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (!m_withBus) {
            // A bus address where no bus listens: the app runs without one.
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(startBus(m_bus, &m_address));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    }

    QString runtimeDirectory() const { return QDir(m_home.path()).filePath(QStringLiteral("run")); }
    QString path() const { return m_home.path(); }

    /// A private session bus of its own; its address in `address`.
    static void startBus(ChildProcess &bus, QString *address)
    {
        ASSERT_TRUE(bus.start(QStringLiteral("dbus-daemon"),
                              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
                              QProcessEnvironment::systemEnvironment()))
            << qPrintable(bus.errors());
        ASSERT_TRUE(test::spinUntil([&] { return bus.process().canReadLine() || !bus.isRunning(); },
                                    instanceStartBoundMs));
        *address = QString::fromUtf8(bus.process().readLine()).trimmed();
        ASSERT_FALSE(address->isEmpty()) << qPrintable(bus.errors());
    }

    /// True once a running instance holds the lock file, listens beside it and,
    /// with a bus, owns the name there too.
    bool lockHeld()
    {
        if (!QFileInfo::exists(QDir(runtimeDirectory()).filePath(QStringLiteral("com.tarnwick.larkspire.socket"))))
            return false;
        if (!m_withBus)
            return true;
        const ToolRun owner = test::runTool(
            QStringLiteral("dbus-send"),
            {QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
             QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
             QStringLiteral("string:com.tarnwick.larkspire")},
            environment);
        return owner.out.contains(QLatin1String("boolean true"));
    }

    QProcessEnvironment environment;

private:
    bool m_withBus;
    QTemporaryDir m_home;
    ChildProcess m_bus{QStringLiteral("dbus-daemon")};
    QString m_address;
};

void expectHandedOver(const ToolRun &run, const char *what, const QString &window, ChildProcess &first)
{
    SCOPED_TRACE(what);
    EXPECT_TRUE(run.ok()) << "exit " << run.exitCode << ": " << qPrintable(run.err);
    const QStringList lines = run.out.trimmed().split(u'\n');
    EXPECT_EQ(lines.size(), 1) << qPrintable(run.out);
    EXPECT_TRUE(lines.value(0).startsWith(QLatin1String("Larkspire is already running"))) << qPrintable(run.out);
    EXPECT_TRUE(test::spinUntil([&] { return topLevelShown(window); }, windowBoundMs))
        << "the running instance did not show “" << qPrintable(window) << "”; " << qPrintable(first.errors());
    EXPECT_TRUE(first.isRunning()) << qPrintable(first.errors());
}

/// How many larkspire processes run with `home` as their HOME: the instances
/// (each with a tray icon of its own) of that user.
int instancesIn(const QString &app, const QString &home)
{
    const QString program = QFileInfo(app).canonicalFilePath();
    const QByteArray homeEntry = "HOME=" + QFile::encodeName(home);
    // Process id → parent's id, of each larkspire in that home.
    QHash<QString, QString> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(homeEntry))
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        QString parent;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("PPid:"))
                    parent = QString::fromLatin1(line.mid(5).trimmed());
            }
        }
        found.insert(pid, parent);
    }
    // A child the app has forked and not yet replaced by the tool it runs is no second instance.
    int count = 0;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        count += found.contains(it.value()) ? 0 : 1;
    return count;
}

} // namespace

// The real larkspire started twice by the same user, on the private virtual
// display scripts/with-xvfb started, as TrayIconScreenshotX11Test starts it
// (without a tray: the popover then opens only when asked for). The lock file
// holds whatever bus a later start reaches: the first instance's, none at all,
// an address where nothing listens, or a bus of its own (as libdbus's
// autolaunch gives a start that finds no session bus).
TEST(SingleInstanceX11Test, ASecondStartHandsOverToTheRunningOneAndExits)
{
    if (qEnvironmentVariableIsSet("LARKSPIRE_NO_X_REASON"))
        FAIL() << "no virtual display: " << qPrintable(qEnvironmentVariable("LARKSPIRE_NO_X_REASON"));
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        FAIL() << "no X display (run through scripts/with-xvfb)";
    const QString app = QStringLiteral(LARKSPIRE_APP_PATH);
    const QString popover = QStringLiteral("Larkspire");
    const QString settings = QStringLiteral("Larkspire Settings");
    // The old hand-over waited 25 s for a stopped holder; a few seconds now.
    constexpr int stoppedHolderBoundMs = 20000;

    for (const bool withBus : {true, false}) {
        SCOPED_TRACE(withBus ? "the first on a session bus" : "the first with no session bus");
        LarkspireHome home(withBus);
        ASSERT_NO_FATAL_FAILURE(home.setUp());
        ChildProcess first(QStringLiteral("the first larkspire"));
        ASSERT_TRUE(first.start(app, {}, home.environment)) << qPrintable(first.errors());
        ASSERT_TRUE(test::spinUntil([&] { return home.lockHeld() || !first.isRunning(); }, instanceStartBoundMs));
        ASSERT_TRUE(first.isRunning()) << qPrintable(first.errors());
        EXPECT_FALSE(topLevelShown(popover));
        EXPECT_FALSE(topLevelShown(settings));

        expectHandedOver(test::runTool(app, {}, home.environment), "a plain start", popover, first);
        expectHandedOver(test::runTool(app, {QStringLiteral("--settings")}, home.environment), "a start for Settings",
                         settings, first);

        // Later starts that reach another bus than the first's, or none.
        QProcessEnvironment noBus = home.environment;
        noBus.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // Without a display libdbus cannot autolaunch a bus either.
        noBus.remove(QStringLiteral("DISPLAY"));
        noBus.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcessEnvironment unreachableBus = home.environment;
        unreachableBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                              QStringLiteral("unix:path=") + QDir(home.path()).filePath(QStringLiteral("gone-bus")));
        ChildProcess otherBus(QStringLiteral("the later start's own bus"));
        QString otherAddress;
        ASSERT_NO_FATAL_FAILURE(LarkspireHome::startBus(otherBus, &otherAddress));
        QProcessEnvironment busOfItsOwn = home.environment;
        busOfItsOwn.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), otherAddress);
        const struct {
            const char *what;
            const QProcessEnvironment &environment;
        } laterStarts[] = {{"no session bus at all", noBus},
                           {"an unreachable bus address", unreachableBus},
                           {"a bus of its own", busOfItsOwn}};
        for (const auto &later : laterStarts) {
            SCOPED_TRACE(later.what);
            const ToolRun run = test::runTool(app, {QStringLiteral("--settings")}, later.environment);
            EXPECT_TRUE(run.ok()) << "exit " << run.exitCode << ": " << qPrintable(run.err);
            EXPECT_EQ(run.out.trimmed(), QStringLiteral("Larkspire is already running; its Settings window was opened."))
                << qPrintable(run.err);
            EXPECT_TRUE(first.isRunning()) << qPrintable(first.errors());
            EXPECT_EQ(instancesIn(app, home.path()), 1);
        }

        // A running instance that does not answer (stopped here) is said so,
        // with a failure status and its process id, within a few seconds,
        // instead of a second copy or a long wait.
        // Only ever the first instance itself: a pid of 0 would stop this whole process group.
        const pid_t firstPid = pid_t(first.process().processId());
        ASSERT_GT(firstPid, 0) << qPrintable(first.errors());
        ASSERT_EQ(::kill(firstPid, SIGSTOP), 0);
        for (const auto &later : {laterStarts[0], laterStarts[2]}) {
            SCOPED_TRACE(later.what);
            const ToolRun stuck = test::runTool(app, {}, later.environment, stoppedHolderBoundMs);
            EXPECT_TRUE(stuck.finished);
            EXPECT_EQ(stuck.exitCode, 1);
            EXPECT_TRUE(stuck.err.contains(QLatin1String("already running but did not answer"))) << qPrintable(stuck.err);
            EXPECT_TRUE(stuck.err.contains(QStringLiteral("end process %1,").arg(firstPid))) << qPrintable(stuck.err);
            EXPECT_EQ(instancesIn(app, home.path()), 1);
        }
        ::kill(firstPid, SIGCONT);
        EXPECT_TRUE(first.isRunning()) << qPrintable(first.errors());
        first.stop();
    }
}

// A later start prints its line in the interface language: the one stored in
// the settings, else the system's. This process holds the lock, as a running
// Larkspire does, and answers through the socket beside it.
TEST(SingleInstanceX11Test, TheHandOverLineSpeaksTheInterfaceLanguage)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir homeDir(home.path());
    ASSERT_TRUE(homeDir.mkpath(QStringLiteral("run")) && homeDir.mkpath(QStringLiteral("config")));
    const QString runtimeDirectory = homeDir.filePath(QStringLiteral("run"));
    QFile::setPermissions(runtimeDirectory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString noBus = QStringLiteral("unix:path=") + homeDir.filePath(QStringLiteral("no-bus"));
    SingleInstance holder(QDBusConnection::connectToBus(noBus, QStringLiteral("no-bus")), runtimeDirectory);
    ASSERT_EQ(holder.claim(SingleInstance::Request::popover).kind, SingleInstance::Claim::Kind::first);

    const struct {
        const char *what;
        QByteArray settings; // empty: no settings file
        const char *language;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"stored French, a plain start", test::plistWithLanguage("fr"), "uk", {},
         QStringLiteral("Larkspire est déjà ouvert\u202f; sa fenêtre contextuelle a été ouverte.")},
        {"the system's Vietnamese, a start for Settings", {}, "vi", {QStringLiteral("--settings")},
         QStringLiteral("Larkspire đang chạy; cửa sổ Cài đặt của ứng dụng đã được mở.")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        QFile settings(homeDir.filePath(QStringLiteral("config/com.tarnwick.larkspire.plist")));
        settings.remove();
        if (!row.settings.isEmpty()) {
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(row.settings);
            settings.close();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), noBus);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(row.language));

        const ToolRun run = test::runTool(QStringLiteral(LARKSPIRE_APP_PATH), row.arguments, environment);
        EXPECT_TRUE(run.ok()) << "exit " << run.exitCode << ": " << qPrintable(run.err);
        EXPECT_EQ(run.out.toStdString(), (row.expected + u'\n').toStdString());
    }
}

// A holder that takes the request and sends nothing back (here: the lock held
// and a socket listening that nobody serves): the later start says so in the
// interface language, the reason "(no answer)" included.
TEST(SingleInstanceX11Test, AHolderThatDoesNotAnswerIsSaidSoInTheInterfaceLanguage)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir homeDir(home.path());
    ASSERT_TRUE(homeDir.mkpath(QStringLiteral("run")) && homeDir.mkpath(QStringLiteral("config")));
    const QString runtimeDirectory = homeDir.filePath(QStringLiteral("run"));
    QFile::setPermissions(runtimeDirectory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile lock(QDir(runtimeDirectory).filePath(SingleInstance::lockFileName));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    lock.write(QByteArray::number(qint64(::getpid())) + '\n');
    lock.flush();
    // Connections wait in the socket's queue: this thread never accepts them.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(QDir(runtimeDirectory).filePath(SingleInstance::socketName)));
    QFile settings(homeDir.filePath(QStringLiteral("config/com.tarnwick.larkspire.plist")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(test::plistWithLanguage("fr"));
    settings.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + homeDir.filePath(QStringLiteral("no-bus")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess later;
    later.setProcessEnvironment(environment);
    later.start(QStringLiteral(LARKSPIRE_APP_PATH), {});
    ASSERT_TRUE(later.waitForFinished(30000));
    const QString err = QString::fromUtf8(later.readAllStandardError());
    EXPECT_EQ(later.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.startsWith(QStringLiteral("larkspire: Larkspire est déjà ouvert mais n’a pas répondu en 3\u00a0secondes "
                                              "(aucune réponse)")))
        << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("processus %1,").arg(::getpid()))) << qPrintable(err);
}
