#pragma once

#include <QWidget>

class QVBoxLayout;

namespace larkspire {

class DisplaySettingsSection;
class FullDiskAccessStatus;
class HotkeyManager;
class PermissionsSettingsSection;
class ShortcutsLanguageSettingsSection;
class UserDefaults;

/// The General tab: its sections in order, and the status refresh run when
/// the tab is shown and whenever the application becomes active.
class GeneralSettingsView : public QWidget {
    Q_OBJECT
public:
    /// `status` null: the view makes its own, probing the real checker.
    /// `hotkeys` null: no Shortcuts & Language section.
    GeneralSettingsView(UserDefaults &defaults, FullDiskAccessStatus *status = nullptr, QWidget *parent = nullptr,
                        HotkeyManager *hotkeys = nullptr);

    DisplaySettingsSection *displaySection() const { return m_display; }
    PermissionsSettingsSection *permissionsSection() const { return m_permissions; }
    /// Null without a hot-key manager.
    ShortcutsLanguageSettingsSection *shortcutsLanguageSection() const { return m_shortcutsLanguage; }
    FullDiskAccessStatus &fullDiskAccess() const { return *m_fullDiskAccess; }

    /// Re-reads what may have changed outside the app (Full Disk Access).
    void refreshStatus();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updatePermissionsVisibility();

    FullDiskAccessStatus *m_fullDiskAccess = nullptr;
    DisplaySettingsSection *m_display = nullptr;
    PermissionsSettingsSection *m_permissions = nullptr;
    ShortcutsLanguageSettingsSection *m_shortcutsLanguage = nullptr;
};

} // namespace larkspire
