// A damaged machine file of the simulated Mac, as a French user meets it in
// the popover: one message in French naming the file and the way back, and no
// empty list asking for a drive.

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
    SimulatedPlatform services(mac.root());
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
                       "le dossier «\u00a0%2\u00a0» et lancez «\u00a0simmac init %2\u00a0»\u202f; pour le dossier "
                       "par défaut, il suffit de relancer Larkspire.")
            .arg(stateFile, root);
    EXPECT_EQ(drives->refreshError()->toStdString(), expected.toStdString());
    EXPECT_EQ(view->errorBanner()->message(), expected);
    EXPECT_TRUE(view->errorBanner()->isVisible());
    EXPECT_EQ(view->content(), MainViewRules::Content::empty);
    EXPECT_FALSE(view->emptyState()->isVisible()) << "no “No Drives Found” for a list that could not be read";

    view.reset();
    drives.reset();
    Dispatch::waitForGlobalIdle();
}
