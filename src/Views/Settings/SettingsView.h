#pragma once

#include "Views/Settings/FullDiskAccessStatus.h"
#include "Views/Settings/NetworkSharesSettingsView.h"

#include <QWidget>

class QTabWidget;

namespace larkspire {

class GeneralSettingsView;
class HotkeyManager;
class UserDefaults;

/// The Settings window: the tabs General, Management and Network Shares. The
/// application keeps one instance and shows it again on every request.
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
        /// Without a hot-key manager the General tab has no Shortcuts & Language section.
        HotkeyManager *hotkeys = nullptr;

        /// The installed platform's services.
        static Services shared();
    };

    explicit SettingsView(const Services &services, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    GeneralSettingsView *general() const { return m_general; }
    NetworkSharesSettingsView *networkShares() const { return m_shares; }

private:
    QTabWidget *m_tabs = nullptr;
    GeneralSettingsView *m_general = nullptr;
    NetworkSharesSettingsView *m_shares = nullptr;
};

} // namespace larkspire
