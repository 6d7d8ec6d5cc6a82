#pragma once

#include "Models/DiskModels.h"

#include <QList>

namespace larkspire {

/// What the volume operations ask of the Mount Again on Wake service: to drop
/// volumes from its saved plan once the user took them off, so that waking up
/// does not mount them again. The application may install its service with
/// `setShared`; while none is installed, the plan is edited where it is stored
/// (StoredWakeRemountPlan on the installed platform's user defaults). Main thread.
class WakeRemountPlanEditing {
public:
    virtual ~WakeRemountPlanEditing() = default;

    /// When a plan is saved, replaces it with the same plan without the volume
    /// entries whose volume UUID is the stable volume UUID of one of `volumes`
    /// (shares and the timed-out flag unchanged). Without a plan: nothing.
    virtual void excludeVolumes(const QList<Volume> &volumes) = 0;

    /// The installed service, else the editor of the stored plan. Never null.
    static WakeRemountPlanEditing *shared();
    /// Installs the service (the composition root, or a test); returns the previous one.
    static WakeRemountPlanEditing *setShared(WakeRemountPlanEditing *service);
};

} // namespace larkspire
