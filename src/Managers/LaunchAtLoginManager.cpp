/*
 * Mirrors the platform's login item as a switch. A change through setIsEnabled is stored and
 * published first, then sent to the system, and a queued applySystemState reads the status back,
 * which flips the switch again if the call had no effect.
 */
#include "Managers/LaunchAtLoginManager.h"

#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QPointer>

namespace larkspire {
namespace {

// An item awaiting approval counts as on; otherwise the read-back after a registration that needs
// approval would turn the switch off again.
bool isOn(LoginItem::Status status)
{
    return status == LoginItem::Status::enabled || status == LoginItem::Status::requiresApproval;
}

} // namespace

LaunchAtLoginManager::LaunchAtLoginManager(LoginItem &service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{
    const LoginItem::Status status = m_service.status();
    m_isEnabled = isOn(status);
    m_requiresApproval = status == LoginItem::Status::requiresApproval;
}

void LaunchAtLoginManager::setIsEnabled(bool enabled)
{
    if (enabled == m_isEnabled)
        return;
    m_isEnabled = enabled;
    Q_EMIT isEnabledChanged(enabled);
    // Without this check, a status read from the system would be sent straight back as a new
    // register or unregister call.
    if (!m_isApplyingSystemState)
        updateLoginItemStatus();
}

void LaunchAtLoginManager::refreshStatus() { applySystemState(); }

void LaunchAtLoginManager::openLoginItemsSettings() { m_service.openSystemSettingsLoginItems(); }

void LaunchAtLoginManager::applySystemState()
{
    const LoginItem::Status status = m_service.status();
    m_isApplyingSystemState = true;
    setIsEnabled(isOn(status));
    m_isApplyingSystemState = false;
    const bool approval = status == LoginItem::Status::requiresApproval;
    if (approval != m_requiresApproval) {
        // Updated after the switch, so a slot on isEnabledChanged still sees the previous approval
        // value.
        m_requiresApproval = approval;
        Q_EMIT requiresApprovalChanged(approval);
    }
}

void LaunchAtLoginManager::updateLoginItemStatus()
{
    QString error;
    const bool ok = m_isEnabled ? m_service.registerItem(&error) : m_service.unregisterItem(&error);
    const std::optional<QString> lastError = ok ? std::nullopt : std::optional<QString>(error);
    if (!ok)
        Log::app().error("Failed to update login item status: %{public}s", {error});
    if (lastError != m_lastError) {
        m_lastError = lastError;
        Q_EMIT lastErrorChanged();
    }
    // Settle on what the system really holds once this change has been published.
    MainQueue::perform([self = QPointer<LaunchAtLoginManager>(this)] {
        // The manager may be destroyed before the queued work runs; the QPointer is then null.
        if (self)
            self->applySystemState();
    });
}

} // namespace larkspire
