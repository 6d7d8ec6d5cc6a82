// The command-line client on a display without a session bus: libdbus would
// start a bus daemon of its own there (X11 autolaunch); the client starts
// nothing and says that no session bus runs.

#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace larkspire;

namespace {

/// The processes of this user that run with `home` as their HOME.
QList<qint64> processesWithHome(const QString &home)
{
    const QByteArray wanted = "HOME=" + QFile::encodeName(home);
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(wanted))
            found.append(pid);
    }
    return found;
}

} // namespace

TEST(ShortcutsClientX11, WithoutABusAddressTheClientStartsNoBusAndSaysNoneRuns)
{
    if (qEnvironmentVariableIsSet("LARKSPIRE_NO_X_REASON") || qEnvironmentVariableIsEmpty("DISPLAY"))
        FAIL() << "no virtual display: " << qPrintable(qEnvironmentVariable("LARKSPIRE_NO_X_REASON"));
    QTemporaryDir home;
    QTemporaryDir runtime; // the session's runtime folder, with no bus socket in it
    ASSERT_TRUE(home.isValid() && runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));

    const test::ToolRun run =
        test::runTool(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH), {QStringLiteral("Mount All Volumes")}, environment);

    // Whatever a bus start left behind goes, so that a failure here costs no stray daemon.
    const QList<qint64> strays = processesWithHome(home.path());
    for (const qint64 pid : strays)
        ::kill(pid_t(pid), SIGTERM);

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QLatin1String("No session bus runs here"))) << qPrintable(run.err);
    EXPECT_FALSE(run.err.contains(QLatin1String("not running"))) << qPrintable(run.err);
    EXPECT_TRUE(strays.isEmpty()) << strays.size() << " process(es) started, such as a bus daemon";
    // An autolaunched bus records itself in the home folder.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral(".dbus"))));
}
