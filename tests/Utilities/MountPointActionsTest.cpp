/*
 * Exercises opening a mounted folder in a terminal or a file manager, and the alert that is
 * published when this fails. The fixture sets up a simulated Mac in a temporary folder, so a path
 * under /Volumes becomes a real folder beneath it before the desktop sees it, and the alerts name
 * that real folder. Failures travel through a callback into the drive manager's user action error,
 * where the tests read them back. The desktop is a scripted one that records its calls, except in
 * two tests that start a small shell script through the Linux desktop.
 */
#include "Utilities/MountPointActions.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/DesktopServices.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Platform/Platform.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

const QString failureTitle = QStringLiteral("Could Not Open Terminal");

/// The alert names the folder on this machine and the desktop's terminal, never
/// the Mac's Terminal application or its automation permission.
QString failureMessage(const QString &folder)
{
    return QStringLiteral("Larkspire could not open a terminal window in “%1”. Check that the folder still exists and "
                          "that a terminal emulator is installed (such as the one x-terminal-emulator starts, or the "
                          "one the TERMINAL variable names).")
        .arg(folder);
}

/// A desktop whose terminal is scripted.
class ScriptedDesktop : public DesktopServices {
public:
    // Empty until a test sets it, which means a desktop that has no terminal.
    QString terminal;
    bool startSucceeds = true;
    // Filled even when the start then fails, so a test can tell a failed start from one that was
    // never tried.
    QStringList startedIn;
    bool opensFolders = false;
    QList<QUrl> opened;

    bool openURL(const QUrl &url) override
    {
        opened << url;
        return opensFolders;
    }
    QString terminalEmulator() const override { return terminal; }
    bool startTerminal(const QString &, const QString &folder, QString *error) override
    {
        startedIn << folder;
        // This text is not meant for the user: the failed start test expects the alert to equal
        // failureMessage exactly, with no system error in it.
        if (!startSucceeds && error)
            *error = QStringLiteral("No such file or directory");
        return startSucceeds;
    }
    QString applicationIcon(const QString &) const override { return {}; }
    QString runningApplicationIcon(qint64, const QString &) const override { return {}; }
};

class MountPointActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scope has to come first: the desktop is installed on its platform and the store is
        // built from its defaults.
        scope = std::make_unique<PlatformScope>(mac.path());
        scope->platform().desktop = &desktop;
        store = std::make_unique<PersistenceManager>(scope->defaults());
        DriveManager::Environment environment;
        environment.refreshOnCreation = false;
        drives = std::make_unique<DriveManager>(store.get(), environment);
    }

    /// Installs the Linux desktop, whose only terminal is `script` (as "xterm"
    /// in `bin`).
    void useLinuxDesktopWithTerminal(const QByteArray &script)
    {
        QFile terminal(bin.filePath("xterm"));
        ASSERT_TRUE(terminal.open(QIODevice::WriteOnly));
        terminal.write(script);
        // QFile buffers what is written, so the script is complete on disk only after the close,
        // which must come before anything starts it.
        terminal.close();
        terminal.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LinuxDesktopServices::Options options;
        options.programFolders = {bin.path()};
        // Each variable reads as empty, so a TERMINAL set on the machine that runs the tests
        // cannot bring in another program.
        options.environment = [](const char *) { return QString(); };
        // The fixture keeps ownership and the platform gets a raw pointer, so the object has to
        // live in a member and not in this function.
        linuxDesktop = std::make_unique<LinuxDesktopServices>(options);
        scope->platform().desktop = linuxDesktop.get();
    }

    // Failures land on the test's disk inventory, as the popover hands them to its own.
    std::function<void(const AppAlert &)> publishOnDrives()
    {
        // The callback holds just a pointer to the fixture, so it has to run while the test is
        // alive. Tests that expect a late failure wait for it before they return.
        return [this](const AppAlert &alert) { drives->setUserActionError(alert); };
    }

    QTemporaryDir mac;
    std::unique_ptr<PlatformScope> scope;
    ScriptedDesktop desktop;
    std::unique_ptr<PersistenceManager> store;
    // Declared after store and so destroyed before it, because the drive manager was given a raw
    // pointer to the store.
    std::unique_ptr<DriveManager> drives;
    QTemporaryDir bin;
    std::unique_ptr<LinuxDesktopServices> linuxDesktop;
};

TEST_F(MountPointActionsTest, WithoutATerminalTheAlertNamesTheRealFolderAtOnce)
{
    const QString path = QStringLiteral("/Volumes/My Disk");
    MountPointActions::openInTerminal(path, publishOnDrives());
    EXPECT_TRUE(desktop.startedIn.isEmpty());
    // No events have been processed since the call, so the alert must have been published before
    // openInTerminal returned. With no terminal to start, there is nothing to wait for.
    ASSERT_TRUE(drives->userActionError().has_value());
    const AppAlert &alert = *drives->userActionError();
    EXPECT_EQ(alert.title, failureTitle);
    EXPECT_EQ(alert.message, failureMessage(mac.filePath("Volumes/My Disk")));
    // The opening quote in the search text matters: the real path also contains /Volumes/, but
    // further in, after the temporary folder.
    EXPECT_FALSE(alert.message.contains(QLatin1String("“/Volumes/")));
    EXPECT_FALSE(alert.message.contains(QLatin1String("may control")));
    EXPECT_TRUE(alert.kind.isBasic());
    EXPECT_EQ(alert.style, AppAlert::Style::warning);
    EXPECT_FALSE(alert.blocker.has_value());
}

TEST_F(MountPointActionsTest, AFailedStartIsReportedFromTheMainQueue)
{
    desktop.terminal = QStringLiteral("/usr/bin/xterm");
    desktop.startSucceeds = false;
    const QString path = QStringLiteral("/Volumes/Data");
    MountPointActions::openInTerminal(path, publishOnDrives());
    // The folder is the Mac's /Volumes/Data inside the simulated Mac.
    EXPECT_EQ(desktop.startedIn, QStringList({mac.filePath("Volumes/Data")}));
    // Still empty right after the call, unlike the case without a terminal: a failed start is
    // published later, so the test has to wait for it.
    EXPECT_FALSE(drives->userActionError().has_value());
    ASSERT_TRUE(spinUntil([&] { return drives->userActionError().has_value(); }));
    EXPECT_EQ(drives->userActionError()->message, failureMessage(mac.filePath("Volumes/Data")));
}

TEST_F(MountPointActionsTest, ASuccessfulStartPublishesNothing)
{
    desktop.terminal = QStringLiteral("/usr/bin/xterm");
    MountPointActions::openInTerminal(QStringLiteral("/Users/me/Mount"), publishOnDrives());
    // A path outside the Mac-only folders is this machine's own.
    EXPECT_EQ(desktop.startedIn, QStringList({QStringLiteral("/Users/me/Mount")}));
    // Gives an alert that was queued by mistake the chance to arrive; a check made straight after
    // the call would miss it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(drives->userActionError().has_value());
}

TEST_F(MountPointActionsTest, AHostileFolderNameOpensAsOneWorkingDirectory)
{
    // A terminal that writes where it runs and how many arguments it got.
    const QString out = bin.filePath("terminal.out");
    // A failed ASSERT inside the helper leaves only the helper. This wrapper ends the test as
    // well, so it does not go on without a terminal script.
    ASSERT_NO_FATAL_FAILURE(useLinuxDesktopWithTerminal(
        QStringLiteral("#!/bin/sh\nprintf '%s\\n%s\\n' \"$(pwd -P)\" \"$#\" > '%1'\n").arg(out).toUtf8()));

    // Split at its spaces, this name would turn into several arguments; read by a shell, it would
    // create a file called pwned.
    const QString name = QStringLiteral("a b; $(touch pwned) `touch pwned`; x");
    const QString macPath = QStringLiteral("/Volumes/") + name;
    ASSERT_TRUE(QDir().mkpath(mac.filePath("Volumes/" + name)));
    MountPointActions::openInTerminal(macPath, publishOnDrives());

    // The shell creates the output file before printf writes to it, so existence alone could let
    // the test read an empty file.
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(out) && QFile(out).size() > 0; }));
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(result.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // pwd -P prints the path with symbolic links resolved, so the expected path is made canonical
    // too. Otherwise a temporary folder reached through a link would not match.
    EXPECT_EQ(lines.at(0), QDir(mac.filePath("Volumes/" + name)).canonicalPath());
    // The folder reaches the terminal as its working directory and not on the command line, so the
    // script counts no arguments.
    EXPECT_EQ(lines.at(1), QStringLiteral("0"));
    // Nothing in the name ran.
    EXPECT_FALSE(QFile::exists(mac.filePath("Volumes/" + name + "/pwned")));
    // The parent folder and the test's own working directory are checked as well, since a command
    // run from there would leave its file there.
    EXPECT_FALSE(QFile::exists(mac.filePath("Volumes/pwned")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(drives->userActionError().has_value());
}

TEST_F(MountPointActionsTest, AFolderThatIsGoneIsAFailureNamingThePath)
{
    // The script itself would exit with success, so the failure can come only from the folder,
    // which this test never creates.
    ASSERT_NO_FATAL_FAILURE(useLinuxDesktopWithTerminal("#!/bin/sh\nexit 0\n"));

    MountPointActions::openInTerminal(QStringLiteral("/Volumes/Gone"), publishOnDrives());
    ASSERT_TRUE(spinUntil([&] { return drives->userActionError().has_value(); }));
    EXPECT_EQ(drives->userActionError()->message, failureMessage(mac.filePath("Volumes/Gone")));
}

TEST_F(MountPointActionsTest, AFolderNothingCanOpenIsAnAlertNamingThePath)
{
    const QString path = QStringLiteral("/Volumes/My Disk");
    ASSERT_TRUE(QDir().mkpath(mac.filePath("Volumes/My Disk")));
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a file manager opens it" : "nothing opens folders");
        drives->setUserActionError(std::nullopt);
        // Both rounds share one fixture. Without this, the URL recorded in the first round would
        // still be in the list compared in the second.
        desktop.opened.clear();
        desktop.opensFolders = opens;
        MountPointActions::openInFileManager(path, publishOnDrives());
        // The folder is the Mac's /Volumes/My Disk inside the simulated Mac.
        EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(mac.filePath("Volumes/My Disk"))}));
        QCoreApplication::processEvents();
        if (opens) {
            EXPECT_FALSE(drives->userActionError().has_value());
            continue;
        }
        ASSERT_TRUE(drives->userActionError().has_value());
        const AppAlert &alert = *drives->userActionError();
        EXPECT_EQ(alert.title, QStringLiteral("Could Not Open Folder"));
        // It names the folder the file manager was given, not the Mac's path.
        EXPECT_EQ(alert.message, QStringLiteral("Larkspire could not open “%1” in a file manager. Check that a file "
                                                "manager is installed and set to open folders.")
                                     .arg(mac.filePath("Volumes/My Disk")));
        EXPECT_EQ(alert.style, AppAlert::Style::warning);
    }
}

TEST_F(MountPointActionsTest, AFolderThatIsNotThereIsNotHandedToTheDesktop)
{
    // The desktop would accept any folder, so the alert and the empty list together show that a
    // missing folder is caught before the desktop is asked.
    desktop.opensFolders = true;
    MountPointActions::openInFileManager(QStringLiteral("/Volumes/Gone"), publishOnDrives());
    EXPECT_TRUE(desktop.opened.isEmpty());
    ASSERT_TRUE(drives->userActionError().has_value());
    EXPECT_EQ(drives->userActionError()->title, QStringLiteral("Could Not Open Folder"));
}

} // namespace
