#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>

class QMenu;
class QSystemTrayIcon;

namespace larkspire {

class LaunchAtLoginManager;
class MenuBarIconView;
class NotificationManager;
class Pasteboard;
class UpdaterController;
class PopoverWindow;
class SettingsView;

/// The application's user interface: the tray icon with its menu, the popover
/// it opens, and the one Settings window. Tray-only: no window of its own
/// stays open and closing every window does not quit.
class LarkspireApp : public QObject {
    Q_OBJECT
public:
    /// `updater`: the application's update controller, which the popover's
    /// update button and banner follow (none: the button stays disabled).
    /// `shownTray`: a tray icon already shown at start, which this takes over
    /// (none: it makes its own).
    explicit LarkspireApp(UpdaterController *updater = nullptr, QObject *parent = nullptr,
                          QSystemTrayIcon *shownTray = nullptr);
    ~LarkspireApp() override;

    /// Shows the tray icon and, when asked (or when there is no tray to click),
    /// opens the popover.
    /// `unplacedTrayFrame`: the icon's frame before the tray host docked it
    /// (when it was shown before this start); absent: the frame now.
    void start(bool showPopover, std::optional<QRect> unplacedTrayFrame = std::nullopt);

    /// The tray icon's click: opens the popover under the icon, or closes it.
    void togglePopover();
    /// Opens the popover under the tray icon, or centred under the top edge of
    /// the screen when the icon's place is unknown.
    void openPopover();
    /// Shows the Settings window, the same one every time, and brings it forward.
    void showSettings();
    /// The Settings window on its Network Shares tab.
    void showNetworkShareSettings();

    /// What the Settings window binds to beyond the shared managers: the
    /// objects the composition root holds itself. Given before the window opens.
    struct SettingsObjects {
        LaunchAtLoginManager *launchManager = nullptr;
        UpdaterController *updater = nullptr;
        NotificationManager *notifications = nullptr;
        Pasteboard *pasteboard = nullptr;
    };
    void setSettingsObjects(const SettingsObjects &objects) { m_settingsObjects = objects; }

    PopoverWindow *popover() const { return m_popover.get(); }
    /// Null until the Settings window was first asked for.
    SettingsView *settingsWindow() const { return m_settings.get(); }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    /// Draws the tray icon from the managers' state.
    MenuBarIconView *iconView() const { return m_iconView.get(); }

private:
    /// The tray icon's frame on screen; empty when the tray does not tell.
    QRect trayIconFrame() const;
    void openPopoverAt(const QRect &anchor);
    void openPopoverWhenTrayIsPlaced();

    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_tray = nullptr;
    std::unique_ptr<MenuBarIconView> m_iconView;
    std::unique_ptr<PopoverWindow> m_popover;
    std::unique_ptr<SettingsView> m_settings;
    SettingsObjects m_settingsObjects;
    QTimer m_placementWait;
    int m_placementChecks = 0;
    QRect m_unplacedTrayFrame;
};

} // namespace larkspire
