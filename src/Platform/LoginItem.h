#pragma once

#include <QString>

namespace larkspire {

/// The application itself as a login item of the current user: started by the
/// system at the next login while it is registered. Main thread.
class LoginItem {
public:
    enum class Status { notRegistered, enabled, requiresApproval, notFound };

    virtual ~LoginItem() = default;

    /// The system's record of the login item.
    virtual Status status() const = 0;
    /// Registers the application; false with the reason in `error` on failure.
    virtual bool registerItem(QString *error) = 0;
    /// Unregisters the application; false with the reason in `error` on failure.
    virtual bool unregisterItem(QString *error) = 0;
    /// Shows the system's page of login items.
    virtual void openSystemSettingsLoginItems() = 0;
};

} // namespace larkspire
