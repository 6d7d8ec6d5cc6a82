#pragma once

#include "Views/Components/DialogAlertPresenter.h"
#include "Views/Settings/FullDiskAccessStatus.h"
#include "Views/Settings/GeneralSettingsView.h"
#include "Views/Settings/ManagementSettingsView.h"
#include "Views/Settings/NetworkSharesSettingsView.h"

#include <QWidget>

class QTabWidget;

namespace larkspire {

class HotkeyManager;
class UserDefaults;

/// The Settings window: the tabs General, Management and Network Shares. The
/// application keeps one instance and shows it again on every request.
/// Escape and Ctrl+W close it.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    /// What the tabs show and change; the application passes its own, tests theirs.
    struct Services {
        UserDefaults *defaults = nullptr;
        /// Empty: the real Full Disk Access probe.
        FullDiskAccessStatus::Probe fullDiskAccessProbe;
        /// Without a settings store the Network Shares tab stays empty.
        NetworkSharesSettingsView::Services shares;
        /// The General tab's sections beyond Display and Permissions; `defaults`
        /// above stands in for an absent `general.defaults`.
        GeneralSettingsView::Services general;
        /// Without a settings store and a disk inventory the Management tab
        /// stays empty; without `alerts` its alerts are modal to this window.
        ManagementSettingsView::Services management;
        /// Without a hot-key manager the General tab has no Shortcuts & Language section.
        HotkeyManager *hotkeys = nullptr;

        /// The installed platform's services and the shared managers. The
        /// objects the application holds itself (login item, updater,
        /// clipboard, notifications) are the caller's to add.
        static Services shared();
    };

    explicit SettingsView(const Services &services, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    GeneralSettingsView *general() const { return m_general; }
    NetworkSharesSettingsView *networkShares() const { return m_shares; }
    /// Null when the services had no settings store.
    ManagementSettingsView *management() const { return m_management; }

private:
    QTabWidget *m_tabs = nullptr;
    GeneralSettingsView *m_general = nullptr;
    NetworkSharesSettingsView *m_shares = nullptr;
    ManagementSettingsView *m_management = nullptr;
    DialogAlertPresenter m_windowAlerts;
};

} // namespace larkspire
