#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "App/PopoverWindow.h"
#include "Managers/DriveManager.h"
#include "Managers/UpdaterController.h"
#include "Platform/Linux/FeedUpdater.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Views/Components/ToolbarTileButton.h"
#include "Views/Components/UpdateAvailableBanner.h"
#include "Views/Main/HeaderActionsView.h"
#include "Views/Main/MainView.h"
#include "support/ConfigHome.h"
#include "support/LocalFeedServer.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace larkspire;
using test::ConfigHome;
using test::LocalFeedServer;
using test::spinUntil;

namespace {

constexpr int kUpdateBound = 30'000;

/// Starts the application on a fresh simulated Mac that has granted Full
/// Disk Access (so that no launch alert waits), with `feed` as its update feed.
struct UpdatesApp {
    explicit UpdatesApp(const QUrl &feed, bool automaticChecks)
    {
        EXPECT_TRUE(mac.isValid()) << qPrintable(mac.error());
        QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC"));
        UserDefaults(config.defaultsFile()).setValue(FeedUpdater::automaticChecksKey, automaticChecks);
        LaunchOptions options;
        options.simulatedRoot = mac.root();
        options.updateFeedURL = feed;
        root = std::make_unique<CompositionRoot>(options, SimulatedMac::simmacPath());
        QString error;
        started = root->start(&error) && test::spinUntil([this] { return root->isBuilt(); }, 30000);
        EXPECT_TRUE(started) << qPrintable(error);
    }
    ~UpdatesApp()
    {
        if (started)
            spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, 30'000);
        Dispatch::waitForGlobalIdle();
    }
    MainView *popover() const { return root->app()->popover()->mainView(); }
    ToolbarTileButton *checkButton() const
    {
        return popover()->header()->button(HeaderActionsRules::Action::checkForUpdates);
    }

    SimulatedMac mac;
    ConfigHome config;
    std::unique_ptr<CompositionRoot> root;
    bool started = false;
};

} // namespace

// A build without a feed never checks: the popover offers no button that
// would look ready and do nothing.
TEST(PopoverUpdates, WithoutAFeedTheCheckButtonIsHidden)
{
    UpdatesApp app{QUrl(), true};
    ASSERT_TRUE(app.started);
    app.root->app()->openPopover();
    ASSERT_TRUE(spinUntil([&] { return app.popover()->isVisible(); }));
    EXPECT_FALSE(app.checkButton()->isVisible());
    EXPECT_FALSE(app.checkButton()->isEnabled());
    EXPECT_FALSE(app.popover()->updateBanner()->isVisible());
}

// The popover follows the application's own update controller: a newer
// version a scheduled check found shows the banner, and the header's button
// runs a check of the same feed.
TEST(PopoverUpdates, ANewerVersionShowsTheBannerAndTheButtonChecksTheFeed)
{
    LocalFeedServer server;
    server.answer(server.feed("9.0"));
    UpdatesApp app{server.url(), true};
    ASSERT_TRUE(app.started);
    app.root->app()->openPopover();
    ASSERT_TRUE(spinUntil([&] { return app.popover()->isVisible(); }));

    // Never checked before: the scheduled check runs soon after the start.
    ASSERT_TRUE(spinUntil([&] { return app.popover()->updateBanner()->isVisible(); }, kUpdateBound));
    EXPECT_EQ(app.popover()->updateBanner()->version(), QStringLiteral("9.0"));
    EXPECT_EQ(server.requests, 1);
    ASSERT_TRUE(spinUntil([&] { return app.checkButton()->isEnabled(); }));
    EXPECT_TRUE(app.checkButton()->isVisible());

    // The user's check shows its result in a dialog; "Later" ends the session.
    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (box && box->isVisible()) {
                shown << box->text();
                for (QAbstractButton *button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::RejectRole)
                        button->click();
            }
        }
    });
    answer.start(20);
    QTest::mouseClick(app.checkButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !shown.isEmpty(); }, kUpdateBound));
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Larkspire 9.0 is available.")}));
    ASSERT_TRUE(spinUntil([&] { return !app.root->updaterController()->reminder().pendingVersion; }));
    // The dialog may have closed the popover; opened again, it shows no banner.
    if (!app.popover()->isVisible())
        app.root->app()->openPopover();
    ASSERT_TRUE(spinUntil([&] { return app.popover()->isVisible(); }));
    EXPECT_TRUE(app.popover()->updateBanner()->isHidden());
}
