#pragma once

#include "App/LaunchOptions.h"
#include "Utilities/AppDelegate.h"

#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class QSystemTrayIcon;

namespace larkspire {

class DBusShortcutsService;
class DialogAlertPresenter;
class DiskMounter;
class DriveManager;
class HotkeyManager;
class KeepAliveManager;
class LaunchAtLoginManager;
class FeedUpdater;
class HeapTrimmer;
class IdleUnmountManager;
class InterfaceLanguage;
class UpdaterController;
class LarkspireApp;
class LinuxPlatform;
class NetworkMountManager;
class NotificationManager;
class OutsideSettingsRouter;
class PersistenceManager;
class TrayIconPaintWait;
class WakeRemountManager;

/// Puts the application together once at start-up: picks (and on first start
/// seeds) the simulated Mac, builds and installs the platform set, loads the
/// interface language's texts, creates the
/// long-lived managers (the disk inventory first), the user interface and the
/// application delegate, whose launch sequence runs once the event loop does.
/// Everything it built lives as long as it does.
class CompositionRoot {
public:
    /// `simmacBuiltPath`: where the build put the `simmac` tool.
    CompositionRoot(LaunchOptions options, QString simmacBuiltPath);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot &) = delete;
    CompositionRoot &operator=(const CompositionRoot &) = delete;

    /// Shows the tray icon and starts bringing the simulated Mac's tools up to
    /// date; the rest (platform, managers, interface, delegate) is built from the
    /// event loop once the icon is painted and the tools are ready, and `built`
    /// runs then. False, with the reason in `error`, when the application cannot
    /// start (nothing more is built then).
    bool start(QString *error, std::function<void()> built = {});
    /// True once everything `start` builds exists.
    bool isBuilt() const { return m_delegate != nullptr; }
    /// How long the build waits for a tray that does not paint the icon
    /// (tests on a loaded display allow longer). Call before `start`.
    void setTrayPaintBoundMs(int ms) { m_trayPaintBoundMs = ms; }

    /// The simulated Mac folder in use (valid after `start`).
    const QString &simulatedRoot() const { return m_simulatedRoot; }
    LarkspireApp *app() const { return m_app.get(); }
    AppDelegate *delegate() const { return m_delegate.get(); }
    /// The automatic-mount blocking session's owner (valid after `start`).
    DiskMounter *mounter() const { return m_mounter.get(); }
    /// The login item's manager, for the Settings window.
    LaunchAtLoginManager *launchAtLogin() const { return m_launchAtLogin.get(); }
    /// Software updates, for the popover and the Settings window.
    UpdaterController *updaterController() const { return m_updaterController.get(); }
    /// Shows the delegate's alerts (tests answer them through it).
    DialogAlertPresenter *alertPresenter() const { return m_alerts.get(); }

    /// The launch steps wired to the application's shared managers.
    static AppDelegate::Services launchServices();
    /// The unmount before sleep and at screen lock, wired to the shared managers.
    static void addSleepServices(AppDelegate::Services &services);

    /// How long the build waits at most for the tray icon's first paint.
    static constexpr int defaultTrayPaintBoundMs = 500;

private:
    void build();

    LaunchOptions m_options;
    QString m_simmacBuiltPath;
    QString m_simulatedRoot;
    std::unique_ptr<LinuxPlatform> m_platform;
    // Before every object that may show a text, and gone after them.
    std::unique_ptr<InterfaceLanguage> m_language;
    // The settings store on this platform's user defaults: made and installed
    // here, so that none outlives the platform as the shared one.
    std::unique_ptr<PersistenceManager> m_persistence;
    std::unique_ptr<DriveManager> m_drives;
    std::unique_ptr<HeapTrimmer> m_heapTrimmer;
    std::unique_ptr<DiskMounter> m_mounter;
    std::unique_ptr<LaunchAtLoginManager> m_launchAtLogin;
    std::unique_ptr<FeedUpdater> m_updater;
    std::unique_ptr<UpdaterController> m_updaterController;
    std::unique_ptr<NetworkMountManager> m_shares;
    std::unique_ptr<KeepAliveManager> m_keepAlive;
    std::unique_ptr<WakeRemountManager> m_wakeRemount;
    std::unique_ptr<IdleUnmountManager> m_idleUnmount;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<HotkeyManager> m_hotkeys;
    std::unique_ptr<OutsideSettingsRouter> m_settingsRouter;
    std::unique_ptr<LarkspireApp> m_app;
    std::unique_ptr<DialogAlertPresenter> m_alerts;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<DBusShortcutsService> m_shortcuts;
    // The start until the rest is built: the icon shown meanwhile, the tools
    // run and the wait for the icon's paint.
    std::unique_ptr<QSystemTrayIcon> m_startingTray;
    QRect m_unplacedTrayFrame;
    std::unique_ptr<QObject> m_starting;
    std::unique_ptr<TrayIconPaintWait> m_paintWait;
    std::function<void()> m_onBuilt;
    int m_startStepsLeft = 0;
    int m_trayPaintBoundMs = defaultTrayPaintBoundMs;
    bool m_seedBeforeBuild = false;
};

} // namespace larkspire
