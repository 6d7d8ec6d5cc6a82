#pragma once

#include "Views/Settings/SettingsSection.h"

#include <functional>

class QLabel;
class QPushButton;

namespace larkspire {

class FullDiskAccessStatus;

/// Full Disk Access: granted, or not with the way to System Settings. The
/// General tab hides it until the first probe reports, and in a sandbox.
class PermissionsSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    /// `openSettings` empty: `FullDiskAccessChecker::openSystemSettings`.
    PermissionsSettingsSection(FullDiskAccessStatus &status, std::function<void()> openSettings = {},
                               QWidget *parent = nullptr);

    QLabel *statusText() const { return m_text; }
    QPushButton *openSettingsButton() const { return m_button; }
    /// "checkmark.circle.fill" or "exclamationmark.triangle.fill".
    QString statusSymbol() const { return m_symbolName; }

    /// Whether the section belongs on the form now.
    static bool isShown(const FullDiskAccessStatus &status);

private:
    void update();

    FullDiskAccessStatus &m_status;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_button = nullptr;
    QString m_symbolName;
};

} // namespace larkspire
