/*
 * Runs whole starts of the application in this process against a simulated Mac and follows the
 * question about Full Disk Access through them. CompositionRoot::start returns before the rest is
 * built, so the tests turn the event loop until isBuilt() or a signal tells them to go on. The
 * hook given to start runs once the root's parts exist and before the queued launch, which is the
 * moment to answer dialogs and to spy on the delegate. UserDefaults::standard() and
 * DriveManager::shared() serve the whole process, so each test sets up its ConfigHome first and
 * lets background work go idle before it ends.
 */
#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "Managers/DriveManager.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Views/Components/AlertDialog.h"
#include "Views/Components/DialogAlertPresenter.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace larkspire;
using test::ConfigHome;
using test::spinUntil;

namespace {

TEST(LaunchSequence, TheApplicationStartsItsServicesAndAsksForFullDiskAccessOnce)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ConfigHome config;
    // A plan left by an earlier run, and a machine without Full Disk Access.
    UserDefaults(config.defaultsFile()).setValue(WakeRemountManager::planKey, QByteArray("{}"));
    // The missing folder is what makes this Mac count as one without access; the next test creates
    // it and is not asked.
    ASSERT_FALSE(QDir(mac.path("/Library/Application Support/com.apple.TCC")).exists());

    // Lives outside both blocks, so a dialog in the second start would be added to the first one's
    // list.
    QStringList asked;
    {
        LaunchOptions options;
        options.simulatedRoot = mac.root();
        CompositionRoot root(options, SimulatedMac::simmacPath());
        QString error;
        bool planKeptWhenBuilt = false;
        // Hooked as the root is built: the launch it queues may run within
        // the same turn of the event loop as the building.
        ASSERT_TRUE(root.start(&error, [&root, &asked, &planKeptWhenBuilt] {
            // The launch waits for the event loop.
            planKeptWhenBuilt = UserDefaults::standard().contains(WakeRemountManager::planKey);
            root.alertPresenter()->onShown = [&asked](AlertDialog &dialog) {
                asked << dialog.titleLabel()->text();
                QTest::mouseClick(dialog.buttons().at(1), Qt::LeftButton); // Later
            };
        })) << qPrintable(error);
        // Allows much more time than the other waits, because building follows the run of the
        // simulated Mac's tools.
        ASSERT_TRUE(spinUntil([&root] { return root.isBuilt(); }, 30000));
        // Together with the later check that the plan is gone, this shows that the launch clears
        // it and not the building.
        EXPECT_TRUE(planKeptWhenBuilt);
        // This flag is what keeps the next start from asking again, so the first block can't end
        // before it is stored.
        ASSERT_TRUE(spinUntil([] { return UserDefaults::standard().boolValue("hasPromptedForFullDiskAccess"); }));
        EXPECT_EQ(asked, QStringList({"Full Disk Access Recommended"}));
        EXPECT_FALSE(UserDefaults::standard().contains(WakeRemountManager::planKey));
        // The application lives in the tray and must go on running when its last window closes.
        EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
        ASSERT_TRUE(spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, 30000));
        Dispatch::waitForGlobalIdle();
    }

    // The next start asks nothing, though access is still missing.
    {
        LaunchOptions options;
        options.simulatedRoot = mac.root();
        CompositionRoot root(options, SimulatedMac::simmacPath());
        QString error;
        // A pointer, because the delegate to spy on exists only once the root is built; the hook
        // creates the spy.
        std::unique_ptr<QSignalSpy> finished;
        ASSERT_TRUE(root.start(&error, [&root, &asked, &finished] {
            root.alertPresenter()->onShown = [&asked](AlertDialog &dialog) {
                asked << dialog.titleLabel()->text();
                dialog.reject();
            };
            finished = std::make_unique<QSignalSpy>(root.delegate(), &AppDelegate::fullDiskAccessCheckFinished);
        })) << qPrintable(error);
        ASSERT_TRUE(spinUntil([&root] { return root.isBuilt(); }, 30000));
        // The condition never holds, so this simply turns the event loop for 300 ms, in which an
        // unwanted dialog could appear.
        spinUntil([] { return false; }, 300);
        Dispatch::waitForGlobalIdle();
        QCoreApplication::processEvents();
        // With the flag stored, the signal that ends the access check isn't sent at all.
        EXPECT_EQ(finished->count(), 0);
        EXPECT_EQ(asked.size(), 1);
    }
}

TEST(LaunchSequence, AMacThatGrantedAccessIsNotAsked)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC")));
    ConfigHome config;
    LaunchOptions options;
    options.simulatedRoot = mac.root();
    CompositionRoot root(options, SimulatedMac::simmacPath());
    QString error;
    int shown = 0;
    std::unique_ptr<QSignalSpy> finished;
    ASSERT_TRUE(root.start(&error, [&root, &shown, &finished] {
        root.alertPresenter()->onShown = [&shown](AlertDialog &dialog) {
            ++shown;
            dialog.reject();
        };
        finished = std::make_unique<QSignalSpy>(root.delegate(), &AppDelegate::fullDiskAccessCheckFinished);
    })) << qPrintable(error);
    // The spy is null until the hook has run, so the pointer is tested before its count.
    ASSERT_TRUE(spinUntil([&] { return finished && finished->count() == 1; }));
    EXPECT_FALSE(finished->at(0).at(0).toBool());
    EXPECT_EQ(shown, 0);
    // The flag records that the user was asked, not that access was checked, so it stays unset
    // here.
    EXPECT_FALSE(UserDefaults::standard().contains("hasPromptedForFullDiskAccess"));
    ASSERT_TRUE(spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, 30000));
    Dispatch::waitForGlobalIdle();
}

} // namespace
