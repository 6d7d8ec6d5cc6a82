#include "Managers/StoredWakeRemountPlan.h"

#include "Models/WakeRemountPlan.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

void StoredWakeRemountPlan::excludeVolumes(const QList<Volume> &volumes)
{
    UserDefaults *defaults = m_defaults;
    if (!defaults && Platform::isInstalled())
        defaults = Platform::current().defaults;
    if (!defaults)
        return;
    if (const std::optional<WakeRemountPlan> plan = WakeRemountPlan::load(*defaults))
        WakeRemountPlan::save(*defaults, plan->excluding(volumes));
}

} // namespace larkspire
