#pragma once

#include "Managers/WakeRemountPlanEditing.h"
#include "Models/WakeRemountPlan.h"

#include <optional>

namespace larkspire {

class UserDefaults;

/// Edits the Mount Again on Wake plan where it is stored, in the user defaults
/// (read, changed and written back at once; there is no cached copy). The
/// volume operations use it while no Mount Again on Wake service is installed,
/// and every reader and writer of the stored plan goes through its `load` and
/// `save`. Main thread.
class StoredWakeRemountPlan : public WakeRemountPlanEditing {
public:
    /// `defaults` null: the installed platform's, looked up on every call.
    explicit StoredWakeRemountPlan(UserDefaults *defaults = nullptr) : m_defaults(defaults) {}

    void excludeVolumes(const QList<Volume> &volumes) override;

    /// The plan stored in `defaults`; an unreadable one is logged and removed.
    static std::optional<WakeRemountPlan> load(UserDefaults &defaults);
    /// Stores the plan; absent or empty removes the key.
    static void save(UserDefaults &defaults, const std::optional<WakeRemountPlan> &plan);

private:
    UserDefaults *m_defaults;
};

} // namespace larkspire
