// A damaged machine file of the simulated Mac, as a French user meets it in
// the popover: one message in French naming the file and the way back, and no
// empty list asking for a drive; and that way back, typed as it is shown,
// sets the machine up again from a build tree, where simmac is on no PATH.

#include "App/InterfaceLanguage.h"
#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Utilities/Dispatch.h"
#include "Views/Components/ErrorBannerView.h"
#include "Views/Main/MainView.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

TEST(DamagedMachineFile, ATruncatedStateFileGivesOneFrenchMessageWithTheWayBack)
{
    InterfaceLanguage language;
    ASSERT_EQ(language.install(QStringList{QStringLiteral("fr")}, {}), QStringLiteral("fr"));
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // Cut in the middle, as a full disk or a killed writer leaves it, before the start.
    const QString stateFile = mac.root() + QStringLiteral("/state.json");
    QFile state(stateFile);
    ASSERT_TRUE(state.open(QIODevice::ReadWrite));
    ASSERT_TRUE(state.resize(state.size() / 2));
    state.close();

    PlatformScope scope(mac.root());
    // As the application installs it: with the simmac it runs.
    SimulatedPlatform services(mac.root(), SimulatedMac::simmacPath());
    services.install(scope.platform());
    PersistenceManager store(scope.defaults());
    auto drives = std::make_unique<DriveManager>(&store);
    MainView::Environment environment;
    environment.driveManager = drives.get();
    environment.persistence = &store;
    environment.defaults = &scope.defaults();
    auto view = std::make_unique<MainView>(environment);
    view->show();
    // The first failure is retried after five seconds; the second is shown.
    ASSERT_TRUE(spinUntil([&] { return drives->refreshError().has_value(); }, 60000));

    const QString root = QDir(mac.root()).absolutePath();
    const QString expected =
        QStringLiteral("Le fichier de machine du Mac simulé «\u00a0%1\u00a0» est endommagé ou absent\u00a0: aucun "
                       "disque ne peut être affiché. Pour remettre la machine en place, quittez Larkspire, supprimez "
                       "le dossier «\u00a0%2\u00a0» et lancez «\u00a0%3 init %2\u00a0» dans un terminal\u202f; pour "
                       "le dossier par défaut, il suffit de relancer Larkspire.")
            .arg(stateFile, root, SimulatedMac::simmacPath());
    EXPECT_EQ(drives->refreshError()->toStdString(), expected.toStdString());
    EXPECT_EQ(view->errorBanner()->message(), expected);
    EXPECT_TRUE(view->errorBanner()->isVisible());
    EXPECT_EQ(view->content(), MainViewRules::Content::empty);
    EXPECT_FALSE(view->emptyState()->isVisible()) << "no “No Drives Found” for a list that could not be read";

    view.reset();
    drives.reset();
    Dispatch::waitForGlobalIdle();
}

namespace {

/// The command the message tells the user to type.
QString wayBackCommand(const QString &message)
{
    static const QRegularExpression command(QStringLiteral("and run “(.+)” in a terminal;"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return command.match(message).captured(1);
}

/// Runs `command` as a terminal's shell does, with a PATH that holds no simmac.
int runInShell(const QString &command, const QString &folder)
{
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!shell.waitForFinished(60000)) {
        shell.kill();
        shell.waitForFinished();
        return -1;
    }
    return shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
}

} // namespace

// The command works as it is shown, for folders whose names a shell would
// otherwise split or run, and names the simmac by its path (none on the PATH).
TEST(DamagedMachineFile, TheWayBackShownSetsTheMachineUpAgainFromABuildTree)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    for (const QString &name : {QStringLiteral("simulated-mac"), QStringLiteral("my Mac's disks"),
                                QStringLiteral("$(touch ran) `touch ran`; touch ran"),
                                QStringLiteral("-dash \\ \"quoted\"\nline")}) {
        SCOPED_TRACE(name.toStdString());
        const QString root = parent.filePath(name);
        ASSERT_EQ(QProcess::execute(SimulatedMac::simmacPath(), {QStringLiteral("init"), root}), 0);
        ASSERT_FALSE(SimulatedPlatform::machineFault(root, SimulatedMac::simmacPath()).has_value());

        QFile state(root + QStringLiteral("/state.json"));
        ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
        state.write("{\"disks\": [");
        state.close();
        const std::optional<QString> fault = SimulatedPlatform::machineFault(root, SimulatedMac::simmacPath());
        ASSERT_TRUE(fault.has_value());
        const QString command = wayBackCommand(*fault);
        ASSERT_FALSE(command.isEmpty()) << qPrintable(*fault);
        EXPECT_TRUE(command.startsWith(SimulatedMac::simmacPath()) || command.startsWith(u'\'')) << qPrintable(command);
        EXPECT_FALSE(command.startsWith(QLatin1String("simmac "))) << "simmac is on no PATH from a build tree";

        // The way back: the folder removed, then the command as shown.
        ASSERT_TRUE(QDir(root).removeRecursively());
        EXPECT_EQ(runInShell(command, parent.path()), 0) << qPrintable(command);
        EXPECT_FALSE(SimulatedPlatform::machineFault(root, SimulatedMac::simmacPath()).has_value()) << qPrintable(command);
        EXPECT_FALSE(QFile::exists(parent.filePath(QStringLiteral("ran")))) << "the folder's name was run";
        ASSERT_TRUE(QDir(root).removeRecursively());
    }
}
