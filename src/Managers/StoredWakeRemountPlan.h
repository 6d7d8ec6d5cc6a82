#pragma once

#include "Managers/WakeRemountPlanEditing.h"

namespace larkspire {

class UserDefaults;

/// Edits the Mount Again on Wake plan where it is stored, in the user defaults
/// (read, changed and written back at once; there is no cached copy). The
/// volume operations use it while no Mount Again on Wake service is installed.
/// Main thread.
class StoredWakeRemountPlan : public WakeRemountPlanEditing {
public:
    /// `defaults` null: the installed platform's, looked up on every call.
    explicit StoredWakeRemountPlan(UserDefaults *defaults = nullptr) : m_defaults(defaults) {}

    void excludeVolumes(const QList<Volume> &volumes) override;

private:
    UserDefaults *m_defaults;
};

} // namespace larkspire
