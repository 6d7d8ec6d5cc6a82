#pragma once

#include "Platform/LoginItem.h"

#include <QObject>
#include <QString>
#include <optional>

namespace larkspire {

/// Starts the application at login through the platform's login item. The
/// system's record is the truth: after every change the status is read again
/// and shown, and reading it never writes anything back. Main thread.
class LaunchAtLoginManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool requiresApproval READ requiresApproval NOTIFY requiresApprovalChanged)
public:
    /// Reads the item's status once; never registers or unregisters.
    explicit LaunchAtLoginManager(LoginItem &service, QObject *parent = nullptr);

    bool isEnabled() const { return m_isEnabled; }
    /// A change asks the system to register or unregister the item; the same
    /// value, or a value copied from the system, only stores it.
    void setIsEnabled(bool enabled);
    bool requiresApproval() const { return m_requiresApproval; }
    /// The text of the last failed change; nothing after a success.
    const std::optional<QString> &lastError() const { return m_lastError; }

    /// Reads the system's status and shows it.
    void refreshStatus();
    /// Shows the system's page of login items.
    void openLoginItemsSettings();

Q_SIGNALS:
    void isEnabledChanged(bool enabled);
    void requiresApprovalChanged(bool requiresApproval);
    void lastErrorChanged();

private:
    void applySystemState();
    void updateLoginItemStatus();

    bool m_isEnabled = false;
    bool m_requiresApproval = false;
    std::optional<QString> m_lastError;
    LoginItem &m_service;
    bool m_isApplyingSystemState = false;
};

} // namespace larkspire
