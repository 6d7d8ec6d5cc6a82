#pragma once

#include "Platform/SystemInfo.h"

#include <QWidget>

class QVBoxLayout;

namespace larkspire {

class AlertPresenting;

class AboutSettingsSection;
class BehaviorSettingsSection;
class DesktopServices;
class DiskMounter;
class DisplaySettingsSection;
class DriveManager;
class FullDiskAccessStatus;
class KeepAliveManager;
class KeepAliveSettingsSection;
class LaunchAtLoginManager;
class LogsSettingsSection;
class NetworkMountManager;
class NotificationManager;
class Pasteboard;
class HotkeyManager;
class PermissionsSettingsSection;
class PersistenceManager;
class PowerEvents;
class UpdaterController;
class ShortcutsLanguageSettingsSection;
class UserDefaults;

/// The General tab: its sections in order, and the status refresh run when
/// the tab is shown and whenever the application becomes active.
class GeneralSettingsView : public QWidget {
    Q_OBJECT
public:
    /// What the sections show and change. A section whose objects are missing
    /// is left out (tests build only the sections they look at).
    struct Services {
        UserDefaults *defaults = nullptr;
        LaunchAtLoginManager *launchManager = nullptr;
        DiskMounter *diskMounter = nullptr;
        PersistenceManager *persistence = nullptr;
        NotificationManager *notifications = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        DriveManager *drives = nullptr;
        NetworkMountManager *shares = nullptr;
        /// Where "Copy Diagnostics" puts the report.
        Pasteboard *pasteboard = nullptr;
        UpdaterController *updater = nullptr;
        DesktopServices *desktop = nullptr;
        /// Alerts of the General tab's sections; null: their failures are only logged.
        AlertPresenting *alerts = nullptr;
        /// Whether sleep and screen lock can be followed; null: taken as followed.
        PowerEvents *power = nullptr;
        SystemInfo info;
        QString homeDirectory;
        /// Null: no Shortcuts & Language section.
        HotkeyManager *hotkeys = nullptr;
    };

    /// `status` null: the view makes its own, probing the real checker.
    /// `hotkeys` null: no Shortcuts & Language section.
    GeneralSettingsView(UserDefaults &defaults, FullDiskAccessStatus *status = nullptr, QWidget *parent = nullptr,
                        HotkeyManager *hotkeys = nullptr);
    GeneralSettingsView(const Services &services, FullDiskAccessStatus *status, QWidget *parent = nullptr);

    DisplaySettingsSection *displaySection() const { return m_display; }
    PermissionsSettingsSection *permissionsSection() const { return m_permissions; }
    BehaviorSettingsSection *behaviorSection() const { return m_behavior; }
    KeepAliveSettingsSection *keepAliveSection() const { return m_keepAlive; }
    LogsSettingsSection *logsSection() const { return m_logs; }
    AboutSettingsSection *aboutSection() const { return m_about; }
    /// Null without a hot-key manager.
    ShortcutsLanguageSettingsSection *shortcutsLanguageSection() const { return m_shortcutsLanguage; }
    FullDiskAccessStatus &fullDiskAccess() const { return *m_fullDiskAccess; }
    /// The sections on the form, top to bottom.
    QList<QWidget *> sections() const;

    /// Re-reads what may have changed outside the app: the login item and Full Disk Access.
    void refreshStatus();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updatePermissionsVisibility();

    Services m_services;
    FullDiskAccessStatus *m_fullDiskAccess = nullptr;
    QVBoxLayout *m_form = nullptr;
    DisplaySettingsSection *m_display = nullptr;
    PermissionsSettingsSection *m_permissions = nullptr;
    BehaviorSettingsSection *m_behavior = nullptr;
    KeepAliveSettingsSection *m_keepAlive = nullptr;
    LogsSettingsSection *m_logs = nullptr;
    AboutSettingsSection *m_about = nullptr;
    ShortcutsLanguageSettingsSection *m_shortcutsLanguage = nullptr;
};

} // namespace larkspire
