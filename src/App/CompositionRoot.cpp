#include "App/CompositionRoot.h"

#include "App/InterfaceLanguage.h"
#include "App/LarkspireApp.h"
#include "App/MenuBarIconView.h"
#include "App/PopoverWindow.h"
#include "App/SimulatedMacFolder.h"
#include "App/TrayIconPaintWait.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Intents/IntentCatalog.h"
#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/IdleUnmountManager.h"
#include "Managers/HotkeyManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LaunchAtLoginManager.h"
#include "Managers/UpdaterController.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkShareSleepRules.h"
#include "Managers/NotificationManager.h"
#include "Managers/OutsideSettingsRouter.h"
#include "Managers/PersistenceManager.h"
#include "Platform/NotificationCenter.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/DesktopServices.h"
#include "Platform/Linux/DBusShortcutsService.h"
#include "Platform/Linux/FeedUpdater.h"
#include "Platform/Linux/HeapTrimmer.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/Shell.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/NotificationManaging.h"
#include "Views/Components/AdminPasswordDialog.h"
#include "Views/Components/FeedbackHUD.h"

#include <QMessageBox>
#include <QUrl>
#include "Views/Components/DialogAlertPresenter.h"
#include "Views/Components/FeedbackHUD.h"
#include "Views/Main/DriveListView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace larkspire {

namespace {

/// The updater reads the feed the build names (empty: no checks, no contact)
/// and shows a user's check in a plain dialog.
FeedUpdater::Options updaterOptions(Platform &platform, const std::optional<QUrl> &feedURL)
{
    FeedUpdater::Options options;
    options.feedURL = feedURL.value_or(QUrl(QStringLiteral(LARKSPIRE_UPDATE_FEED_URL)));
    options.currentVersion = platform.info ? platform.info->shortVersion : QString();
    options.defaults = platform.defaults;
    options.scheduler = &MainScheduler::system();
    options.openURL = [desktop = platform.desktop](const QUrl &url) { return desktop && desktop->openURL(url); };
    options.presenter = [](const FeedUpdater::CheckResult &result) {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(QObject::tr("Software Update"));
        switch (result.kind) {
        case FeedUpdater::CheckResult::Kind::updateAvailable:
            box.setText(QObject::tr("Larkspire %1 is available.").arg(result.update.displayVersion));
            box.setInformativeText(QObject::tr("Install it with your package manager. The release page tells what changed."));
            box.addButton(QObject::tr("View Release Page"), QMessageBox::AcceptRole);
            box.addButton(QObject::tr("Later"), QMessageBox::RejectRole);
            break;
        case FeedUpdater::CheckResult::Kind::upToDate:
            box.setText(QObject::tr("Larkspire is up to date."));
            box.addButton(QMessageBox::Ok);
            break;
        case FeedUpdater::CheckResult::Kind::failed:
            box.setText(QObject::tr("Could not check for updates."));
            box.setInformativeText(result.message);
            box.addButton(QMessageBox::Ok);
            break;
        }
        box.exec();
        return result.kind == FeedUpdater::CheckResult::Kind::updateAvailable
            && box.buttonRole(box.clickedButton()) == QMessageBox::AcceptRole;
    };
    return options;
}

const QString demoMachine = QStringLiteral("demo");
// Seeding copies a small machine description; a run this long has hung.
constexpr int seedTimeoutMs = 60'000;
} // namespace

CompositionRoot::CompositionRoot(LaunchOptions options, QString simmacBuiltPath)
    : m_options(std::move(options)), m_simmacBuiltPath(std::move(simmacBuiltPath))
{
}

CompositionRoot::~CompositionRoot()
{
    // A start still under way ends here: its tools run is ended, nothing more is built.
    m_paintWait.reset();
    m_starting.reset();
    // The interface goes first: it may still reach the managers and the
    // platform while closing; the managers go before the platform they use.
    if (m_delegate)
        m_delegate->applicationWillTerminate();
    m_shortcuts.reset();
    m_delegate.reset();
    m_alerts.reset();
    m_app.reset();
    // Each manager uninstalls itself as the shared one when it goes.
    m_settingsRouter.reset();
    m_hotkeys.reset();
    m_idleUnmount.reset();
    m_wakeRemount.reset();
    m_notifications.reset();
    m_keepAlive.reset();
    m_shares.reset();
    m_mounter.reset();
    m_drives.reset();
    // All of these still use the platform as they go: the updater's aborted
    // check answers into its user defaults, the login item is the platform's.
    m_heapTrimmer.reset();
    m_updaterController.reset();
    m_updater.reset();
    m_launchAtLogin.reset();
    m_persistence.reset();
    m_platform.reset();
}

AppDelegate::Services CompositionRoot::launchServices()
{
    AppDelegate::Services services;
    services.makeAccessory = [] {
        // A tray application: no taskbar window of its own, and closing the
        // popover or the Settings window never quits.
        QApplication::setQuitOnLastWindowClosed(false);
    };
    services.startNotifications = [] {
        // Launch tests may run without a manager installed.
        if (auto *manager = dynamic_cast<NotificationManager *>(NotificationManaging::shared()))
            manager->start();
    };
    services.keepAliveSweep = [](bool resetBackoff) { KeepAliveManager::shared().sweepNow(resetBackoff); };
    services.startIdleUnmount = [] { IdleUnmountManager::shared().start(); };
    services.startWakeRemount = [] { WakeRemountManager::shared().start(); };
    services.setWaitsForUnlock = [](std::function<bool()> test) {
        WakeRemountManager::shared().setWaitsForUnlock(std::move(test));
    };
    services.runWakeRemount = [](const QString &reason) { WakeRemountManager::shared().run(reason); };
    services.stopWakeRemount = [] { return WakeRemountManager::shared().stop(); };
    services.mountLoginShares = [] { NetworkMountManager::shared().mountAllAutoShares(); };
    services.cancelVerifications = [] { DriveManager::shared().volumeVerifier().cancelAll(); };
    addSleepServices(services);
    return services;
}

void CompositionRoot::addSleepServices(AppDelegate::Services &services)
{
    services.isVolumeKeepAlive = [](const Volume &volume) {
        return PersistenceManager::shared().isVolumeKeepAlive(volume);
    };
    services.sleepShareCandidates = [] {
        return NetworkShareSleepRules::candidates(true, PersistenceManager::shared().networkShares(),
                                                  NetworkMountManager::shared().mountedShareIDs());
    };
    services.unmountSharesForSleep = [](const QList<NetworkShare> &shares,
                                        std::function<void(const QSet<QUuid> &)> completion) {
        NetworkMountManager::shared().unmountForSleep(shares, std::move(completion));
    };
    services.shareIDsInFlight = [] { return NetworkMountManager::shared().shareIDsInFlight(); };
    services.whenSharesSettled = [](const QSet<QUuid> &shareIDs, QObject *context, std::function<void()> settled) {
        NetworkMountManager::shared().whenSharesSettled(shareIDs, context, std::move(settled));
    };
    services.beginWakeRemount = [](const QList<Volume> &volumes, const QList<NetworkShare> &shares, bool merging) {
        WakeRemountManager::shared().begin(volumes, shares, merging);
    };
    services.settleWakeRemount = [](const QSet<QUuid> &failed) { WakeRemountManager::shared().settle(failed); };
    services.editWakeRemountPlan = [](const std::function<void(WakeRemountPlan &)> &edit) {
        WakeRemountManager &wakeRemount = WakeRemountManager::shared();
        if (std::optional<WakeRemountPlan> plan = wakeRemount.plan()) {
            edit(*plan);
            wakeRemount.setPlan(plan);
        }
    };
    services.recordSleepLeftover = [](const QList<Volume> &volumes, const QList<NetworkShare> &shares) {
        WakeRemountManager::shared().recordSleepLeftover(volumes, shares);
    };
    services.notifySleepUnmountTimedOut = [](SleepUnmountUnfinished unfinished) {
        if (NotificationManaging *notifications = NotificationManaging::shared())
            notifications->sleepUnmountTimedOut(unfinished);
    };
}

bool CompositionRoot::start(QString *error, std::function<void()> built)
{
    // The icon first, in its plain state: the user waits for it. The rest of
    // the start (the managers, the popover) is built once its pixels are on the
    // panel and the event loop has turned, and the simulated Mac's tools are
    // brought up to date: by a process the main thread does not wait for,
    // started once the icon has painted so that it takes nothing from it.
    m_startingTray = std::make_unique<QSystemTrayIcon>();
    MenuBarIconView::showStarting(m_startingTray.get());
    // Before the tray host has docked it: where the popover must not be anchored.
    m_unplacedTrayFrame = m_startingTray->geometry();
    m_onBuilt = std::move(built);
    m_starting = std::make_unique<QObject>();
    m_startStepsLeft = 2;
    const auto stepDone = [this] {
        if (--m_startStepsLeft == 0)
            QTimer::singleShot(0, m_starting.get(), [this] { build(); });
    };

    const QString simmac =
        SimulatedMacFolder::simmacExecutable(m_simmacBuiltPath, QCoreApplication::applicationDirPath());
    if (!m_options.simulatedRoot.isEmpty()) {
        const QFileInfo given(m_options.simulatedRoot);
        if (!given.isDir()) {
            *error = QStringLiteral("No simulated Mac folder at %1").arg(m_options.simulatedRoot);
            return false;
        }
        m_simulatedRoot = m_options.simulatedRoot;
    } else {
        m_simulatedRoot = SimulatedMacFolder::defaultLocation();
        if (m_simulatedRoot.isEmpty()) {
            *error = QStringLiteral("No data folder for the simulated Mac (is HOME set?)");
            return false;
        }
    }
    std::function<void()> afterPaint = stepDone;
    if (SimulatedMacFolder::isSeeded(m_simulatedRoot)) {
        afterPaint = [this, simmac, stepDone] {
            SimulatedMacFolder::startUpgrade(m_simulatedRoot, simmac, seedTimeoutMs, m_starting.get(),
                                             [stepDone](const QString &) { stepDone(); });
            stepDone();
        };
    } else {
        if (!m_options.simulatedRoot.isEmpty())
            Log::app().notice("The simulated Mac folder %{public}s holds no machine yet", {m_simulatedRoot});
        else
            m_seedBeforeBuild = true;
        QTimer::singleShot(0, m_starting.get(), stepDone);
    }
    m_paintWait = std::make_unique<TrayIconPaintWait>(m_trayPaintBoundMs, std::move(afterPaint));
    return true;
}

void CompositionRoot::build()
{
    m_paintWait.reset();
    const QString simmac =
        SimulatedMacFolder::simmacExecutable(m_simmacBuiltPath, QCoreApplication::applicationDirPath());
    if (m_seedBeforeBuild) {
        // The first start on this account: a machine to run on, made once.
        SimulatedMacFolder::prepare(m_simulatedRoot, simmac, demoMachine, seedTimeoutMs);
    }

    const QString defaultsFile = LinuxPlatform::standardDefaultsFile(SystemInfo{}.bundleIdentifier);
    if (defaultsFile.isEmpty())
        Log::persistence().error("No config folder; settings are kept until the application quits");
    m_platform = std::make_unique<LinuxPlatform>(m_simulatedRoot, defaultsFile, simmac);
    Log::app().notice("Running on the simulated Mac in %{public}s", {m_simulatedRoot});

    // The system the simulated Mac declares: it picks the administrator route
    // (macOS 27 on: the app's own password dialog and sudo) and the diagnostics
    // report names it.
    if (const std::optional<int> version = SimulatedPlatform::systemVersion(m_simulatedRoot)) {
        m_platform->platform().info->osMajorVersion = *version;
        Log::app().info("The simulated Mac declares macOS %{public}d", {*version});
    }

    // Command output files an earlier run was killed before it could remove.
    removeLeftoverProcessOutputFiles(m_platform->platform().paths->temporaryDirectory());

    // The texts' language, before anything is built that shows one.
    m_language = std::make_unique<InterfaceLanguage>();
    const UserDefaults *defaults = m_platform->platform().defaults;
    const QString language = m_language->install(
        defaults ? defaults->value(QStringLiteral("AppleLanguages")) : QVariant(), QLocale::system().uiLanguages());
    Log::app().info("Interface language: %{public}s", {language});

    // The privileged shell's sudo route (macOS 27 and later) asks through it.
    AdminPasswordDialog::installAsPasswordDialog();

    // The settings store every manager below reads; its destructor uninstalls it.
    m_persistence = std::make_unique<PersistenceManager>(*m_platform->platform().defaults);
    PersistenceManager::setShared(m_persistence.get());

    // Background events reach the user through it from the first refresh on.
    m_notifications = std::make_unique<NotificationManager>(NotificationManager::Services{});
    NotificationManager::setShared(m_notifications.get());
    m_notifications->reconnectNow = [] { KeepAliveManager::shared().sweepNow(true); };
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_notifications.get(),
                     [](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             NotificationCenter::defaultCenter().post(
                                 NotificationManager::applicationDidBecomeActiveNotification);
                     });

    // The long-lived objects, the disk inventory first; the popover, the
    // Settings window and the launch sequence all reach these same instances.
    m_drives = std::make_unique<DriveManager>();
    DriveManager::setShared(m_drives.get());
    // A published inventory ends a refresh, whose parsing freed much (the first
    // one of a large machine above all). With an allocator that gives memory
    // back in the background by itself there is nothing to trim.
    if (!HeapTrimmer::allocatorGivesBackByItself()) {
        m_heapTrimmer = std::make_unique<HeapTrimmer>();
        QObject::connect(m_drives.get(), &DriveManager::physicalDisksChanged, m_heapTrimmer.get(),
                         &HeapTrimmer::afterBurst);
    }
    m_launchAtLogin = std::make_unique<LaunchAtLoginManager>(m_platform->loginItem());
    // Blocking of automatic mounts, right after the inventory whose refresh its
    // disk-appearance notices drive.
    m_mounter = std::make_unique<DiskMounter>();
    DiskMounter::setShared(m_mounter.get());
    m_updater = std::make_unique<FeedUpdater>(updaterOptions(m_platform->platform(), m_options.updateFeedURL));
    m_updaterController = std::make_unique<UpdaterController>(*m_updater);
    // What the tray icon and the popover observe besides the inventory.
    m_shares = std::make_unique<NetworkMountManager>();
    NetworkMountManager::setShared(m_shares.get());
    KeepAliveManager::Options keepAliveOptions;
    keepAliveOptions.networkMonitor = m_platform->platform().networkMonitor;
    m_keepAlive = std::make_unique<KeepAliveManager>(keepAliveOptions);
    KeepAliveManager::setShared(m_keepAlive.get());
    m_wakeRemount = std::make_unique<WakeRemountManager>(UserDefaults::standard());
    WakeRemountManager::setShared(m_wakeRemount.get());
    WakeRemountPlanEditing::setShared(m_wakeRemount.get());
    // Without a notice to post, an idle unmount is confirmed on the feedback panel.
    IdleUnmountManager::Operations idleOperations;
    idleOperations.showFeedback = [](const QString &message, const QString &systemImage) {
        FeedbackHUD::show(message, systemImage, HUDTint::success);
    };
    m_idleUnmount = std::make_unique<IdleUnmountManager>(PersistenceManager::shared(), std::move(idleOperations));
    IdleUnmountManager::setShared(m_idleUnmount.get());
    // The hot keys last: a press may reach every manager above.
    HotkeyManager::Services hotkeyServices;
    hotkeyServices.showFeedback = [](const HotkeyFeedback::Presentation &feedback) {
        const HUDTint tint = feedback.tint == HotkeyFeedback::Tint::success   ? HUDTint::success
                             : feedback.tint == HotkeyFeedback::Tint::warning ? HUDTint::warning
                                                                              : HUDTint::neutral;
        FeedbackHUD::show(feedback.message, feedback.symbol, tint);
    };
    m_hotkeys = std::make_unique<HotkeyManager>(UserDefaults::standard(), hotkeyServices);
    HotkeyManager::setShared(m_hotkeys.get());
    // A setting written into the file from outside reaches its owner as the
    // Settings window's control would bring it.
    m_settingsRouter = std::make_unique<OutsideSettingsRouter>(
        UserDefaults::standard(),
        OutsideSettingsRouter::Owners{m_persistence.get(), m_mounter.get(), m_notifications.get(), m_keepAlive.get(),
                                      m_hotkeys.get(), m_updater.get(), m_updaterController.get()});

    // The popover and the Settings window share the one update controller.
    m_app = std::make_unique<LarkspireApp>(m_updaterController.get(), nullptr, m_startingTray.release());
    m_app->setSettingsObjects(
        {m_launchAtLogin.get(), m_updaterController.get(), m_notifications.get(), &m_platform->pasteboard()});
    m_notifications->openPopover = [app = m_app.get()] { app->openPopover(); };
    // What an opening built and let go of goes back to the system once the popover is closed.
    if (m_heapTrimmer) {
        QObject::connect(m_app->popover(), &PopoverWindow::closed, m_heapTrimmer.get(), &HeapTrimmer::afterBurst);
        QObject::connect(m_app->popover()->mainView()->driveList(), &DriveListView::sectionsReleased,
                         m_heapTrimmer.get(), &HeapTrimmer::afterBurst);
    }
    m_notifications->openShareSettings = [app = m_app.get()] { app->showNetworkShareSettings(); };
    QObject::connect(m_updaterController.get(), &UpdaterController::reminderChanged, m_app.get(), [this] {
        m_app->iconView()->setPendingVersion(m_updaterController->reminder().pendingVersion);
    });
    m_alerts = std::make_unique<DialogAlertPresenter>();
    AppDelegate::Environment environment;
    environment.drives = m_drives.get();
    environment.alerts = m_alerts.get();
    m_delegate = std::make_unique<AppDelegate>(launchServices(), environment);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, m_delegate.get(), &AppDelegate::applicationWillTerminate);

    // Shortcuts reach the same managers over the session bus.
    m_shortcuts = std::make_unique<DBusShortcutsService>(IntentCatalog::automationActions());
    if (QString busError; !m_shortcuts->start(&busError))
        Log::app().error("Shortcuts actions are not offered: %{public}s", {busError});

    m_app->start(m_options.showPopover, m_unplacedTrayFrame);
    if (m_options.showSettings)
        m_app->showSettings();
    // "Launching has finished" once the event loop runs.
    QMetaObject::invokeMethod(m_delegate.get(), &AppDelegate::applicationDidFinishLaunching, Qt::QueuedConnection);
    if (auto built = std::exchange(m_onBuilt, nullptr))
        built();
}

} // namespace larkspire
