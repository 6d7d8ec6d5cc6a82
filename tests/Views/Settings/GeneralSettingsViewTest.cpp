/*
 * Drives the settings window and the General tab as real widgets, comparing what a user reads and
 * clicks with the stored defaults and the permission status behind them. Most permission tests
 * pass in their own probe as a lambda; its answer arrives later, so they spin until granted()
 * holds the expected value before reading labels. A repeated probe is set off by emitting
 * applicationStateChanged by hand, as if the user had come back from another application. The last
 * permission test uses a folder under a temporary root instead of a lambda.
 */
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/FullDiskAccessChecker.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Settings/DisplaySettingsSection.h"
#include "Views/Settings/GeneralSettingsView.h"
#include "Views/Settings/PermissionsSettingsSection.h"
#include "Views/Settings/SettingsView.h"
#include "support/TestWaiting.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The variable belongs to the whole process, so the destructor takes it away again; otherwise
// later tests in the same run would also count as sandboxed and never probe.
struct SandboxVariable {
    SandboxVariable() { qputenv("APP_SANDBOX_CONTAINER_ID", "com.tarnwick.larkspire"); }
    ~SandboxVariable() { qunsetenv("APP_SANDBOX_CONTAINER_ID"); }
};

} // namespace

TEST(SettingsWindow, TabsCarryTheirSymbols)
{
    UserDefaults defaults;
    SettingsView view({&defaults, [] { return true; }});
    QTabBar *bar = view.tabs()->tabBar();
    // An assertion rather than an expectation, because the loop below indexes three tabs.
    ASSERT_EQ(bar->count(), 3);
    const QList<std::pair<QString, QString>> expected = {{QStringLiteral("General"), QStringLiteral("gear")},
                                                         {QStringLiteral("Management"), QStringLiteral("slider.horizontal.3")},
                                                         {QStringLiteral("Network Shares"), QStringLiteral("server.rack")}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->tabText(i), expected[i].first);
        // The symbol name is kept as tab data, since an icon cannot be asked which symbol it was
        // drawn from.
        EXPECT_EQ(bar->tabData(i).toString(), expected[i].second);
        EXPECT_FALSE(bar->tabIcon(i).isNull());
    }
    EXPECT_EQ(view.tabs()->widget(0), view.general());
}

TEST(DisplaySettings, TogglesStartOffAndWriteAtOnce)
{
    UserDefaults defaults;
    DisplaySettingsSection section(defaults);
    EXPECT_EQ(section.title(), QStringLiteral("Display"));
    const QList<std::pair<QString, QString>> toggles = {
        {QStringLiteral("showCountInMenuBar"), QStringLiteral("Show Count on the Tray Icon")},
        {QStringLiteral("showInternalDisks"), QStringLiteral("Show Internal Disks")},
        {QStringLiteral("showOnlyVolumes"), QStringLiteral("Show Only Volumes")},
        {QStringLiteral("hideEFIPartitions"), QStringLiteral("Hide EFI Partitions")},
    };
    for (const auto &[key, title] : toggles) {
        QCheckBox *box = section.toggle(key);
        ASSERT_NE(box, nullptr) << key.toStdString();
        EXPECT_EQ(box->text(), title);
        EXPECT_FALSE(box->isChecked());
        box->click();
        // The fallback passed here is the opposite of the expected value, so a missing key cannot
        // pass. After the second click the fallback is true for the same reason, and contains()
        // shows that switching off stores false instead of removing the key.
        EXPECT_TRUE(defaults.boolValue(key, false)) << key.toStdString();
        box->click();
        EXPECT_TRUE(defaults.contains(key));
        EXPECT_FALSE(defaults.boolValue(key, true));
    }
    // A change made elsewhere shows at once.
    defaults.setValue(QStringLiteral("showOnlyVolumes"), true);
    // There is no wait here: the checkbox has to follow the change within setValue() itself.
    EXPECT_TRUE(section.toggle(QStringLiteral("showOnlyVolumes"))->isChecked());
}

TEST(PermissionsSettings, AbsentUntilTheFirstProbeThenGrantedOrNot)
{
    UserDefaults defaults;
    // Atomic so that the probe may read it from another thread while the test changes it. It is
    // declared before the view and so outlives it.
    std::atomic<bool> granted = false;
    auto *status = new FullDiskAccessStatus([&granted] { return granted.load(); });
    GeneralSettingsView view(defaults, status);
    // From here the view owns the status and deletes it, which is why it was made with new. A
    // status on the stack would be destroyed twice.
    status->setParent(&view);
    PermissionsSettingsSection *section = view.permissionsSection();
    // granted() is still empty, and neither answer may be shown before a probe has finished.
    // isHidden() reports the section's own flag, so it is meaningful although the view has not
    // been shown yet.
    EXPECT_TRUE(section->isHidden());

    view.show();
    ASSERT_TRUE(test::spinUntil([&] { return status->granted().has_value(); }));
    EXPECT_FALSE(section->isHidden());
    EXPECT_EQ(section->statusText()->text(), QStringLiteral("Not Granted"));
    EXPECT_EQ(section->statusSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_FALSE(section->openSettingsButton()->isHidden());
    EXPECT_EQ(section->openSettingsButton()->text(), QStringLiteral("Open Folder"));

    granted = true;
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // Waiting for has_value() would return at once with the old false. Comparing the optional with
    // true holds out for the new answer.
    ASSERT_TRUE(test::spinUntil([&] { return status->granted() == true; }));
    EXPECT_EQ(section->statusText()->text(), QStringLiteral("Granted"));
    EXPECT_EQ(section->statusSymbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(section->openSettingsButton()->isHidden());
}

TEST(PermissionsSettings, ButtonOpensSystemSettingsOrSaysWhatToDoInstead)
{
    FullDiskAccessStatus status([] { return false; });
    int opened = 0;
    std::optional<QString> failure;
    // The callback stands in for opening the settings: an empty optional means it opened, a text
    // is the advice to display. Capturing failure by reference lets the test change the outcome
    // between clicks.
    PermissionsSettingsSection section(status, [&] {
        ++opened;
        return failure;
    });
    // isVisible() is true only when the widget and its parents are shown, so without this the
    // later check for visible advice could not pass.
    section.show();
    // No GeneralSettingsView is around to start the probe, so the test asks for it directly.
    status.refresh();
    ASSERT_TRUE(test::spinUntil([&] { return status.granted().has_value(); }));
    EXPECT_FALSE(section.openingFailureText()->isVisible());

    failure = QStringLiteral("Allow reading the folder /mac/TCC, then check again.");
    section.openSettingsButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(section.openingFailureText()->isVisible());
    EXPECT_EQ(section.openingFailureText()->text(), *failure);

    // Opened at the next try: the advice goes.
    failure.reset();
    section.openSettingsButton()->click();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(section.openingFailureText()->isVisible());
}

TEST(PermissionsSettings, SandboxedAppProbesNothingAndShowsNoSection)
{
    // Must be set before the view is shown, and stays set until the view is gone because locals
    // are destroyed in reverse order.
    SandboxVariable sandbox;
    UserDefaults defaults;
    std::atomic<int> probes = 0;
    auto *status = new FullDiskAccessStatus([&probes] {
        ++probes;
        return true;
    });
    GeneralSettingsView view(defaults, status);
    status->setParent(&view);
    view.show();
    view.refreshStatus();
    // Gives queued work a chance to run, so that a count of zero is not merely a probe that had
    // yet to start.
    QCoreApplication::processEvents();
    EXPECT_EQ(probes.load(), 0);
    EXPECT_FALSE(status->granted().has_value());
    EXPECT_TRUE(view.permissionsSection()->isHidden());
}

TEST(PermissionsSettings, GrantingAccessOnTheSimulatedMacShowsAfterActivation)
{
    // Declared before the scope so that the folder is still there while the scope and the view are
    // torn down.
    QTemporaryDir mac;
    PlatformScope scope(mac.path());
    // With an empty probe the answer comes from the file system: no protected folder yet, so the
    // first result is Not Granted.
    SettingsView view({&scope.defaults(), {}});
    view.show();
    FullDiskAccessStatus &status = view.general()->fullDiskAccess();
    ASSERT_TRUE(test::spinUntil([&] { return status.granted().has_value(); }));
    EXPECT_EQ(view.general()->permissionsSection()->statusText()->text(), QStringLiteral("Not Granted"));

    // Creating the folder changes the answer, but the label follows only after the next activation
    // triggers a new probe.
    ASSERT_TRUE(QDir().mkpath(FullDiskAccessChecker::protectedFolder()));
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(test::spinUntil([&] { return status.granted() == true; }));
    EXPECT_EQ(view.general()->permissionsSection()->statusText()->text(), QStringLiteral("Granted"));
}

TEST(SettingsWindow, EverySettingsSymbolIsBundledAndDraws)
{
    for (const char *name : {"gear", "slider.horizontal.3", "macwindow", "number.square", "lock.shield", "bolt.fill",
                             "trash", "square.and.arrow.down", "arrow.up.arrow.down.circle", "plus", "person", "key",
                             "arrow.right.circle", "bolt.horizontal.circle", "lock", "link",
                             "network.badge.shield.half.filled"}) {
        const QString symbol = QString::fromLatin1(name);
        ASSERT_TRUE(SymbolIcon::resourceForSymbol(symbol)) << name;
        const QImage image = SymbolIcon::symbol(symbol, 24, Qt::black).toImage();
        // Counts pixels that are not fully transparent. Of the 24 × 24 = 576 pixels, more than 24
        // must be painted, which rules out an empty image, and fewer than 576, which rules out a
        // solid block.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 24) << name;
        EXPECT_LT(inked, 24 * 24) << name;
    }
}
