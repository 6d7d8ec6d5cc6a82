/*
 * Lookups read, and installs swap, one atomic pointer to the plan editor.
 */
#include "Managers/WakeRemountPlanEditing.h"

#include "Managers/StoredWakeRemountPlan.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<WakeRemountPlanEditing *> g_sharedWakeRemountPlanEditing{nullptr};
} // namespace

WakeRemountPlanEditing *WakeRemountPlanEditing::shared()
{
    if (WakeRemountPlanEditing *installed = g_sharedWakeRemountPlanEditing.load())
        return installed;
    // Built when a lookup first finds null, then reused.
    static StoredWakeRemountPlan stored;
    return &stored;
}

WakeRemountPlanEditing *WakeRemountPlanEditing::setShared(WakeRemountPlanEditing *service)
{
    // Null brings the stored fallback back; the previous editor is returned, not deleted.
    return g_sharedWakeRemountPlanEditing.exchange(service);
}

} // namespace larkspire
