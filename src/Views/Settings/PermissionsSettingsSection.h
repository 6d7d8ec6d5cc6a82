#pragma once

#include "Views/Settings/SettingsSection.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace larkspire {

class FullDiskAccessStatus;

/// Full Disk Access: granted, or not with the way to System Settings. The
/// General tab hides it until the first probe reports, and in a sandbox.
class PermissionsSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    /// Opens the settings; what the user can do instead when nothing opened.
    using OpenSettings = std::function<std::optional<QString>()>;
    /// `openSettings` empty: `FullDiskAccessChecker::openSystemSettings`.
    PermissionsSettingsSection(FullDiskAccessStatus &status, OpenSettings openSettings = {},
                               QWidget *parent = nullptr);

    QLabel *statusText() const { return m_text; }
    QPushButton *openSettingsButton() const { return m_button; }
    /// What to do instead when the button could not open anything; hidden otherwise.
    QLabel *openingFailureText() const { return m_failure; }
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
    QLabel *m_failure = nullptr;
    QString m_symbolName;
};

} // namespace larkspire
