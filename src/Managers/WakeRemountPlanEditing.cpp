#include "Managers/WakeRemountPlanEditing.h"

#include "Managers/StoredWakeRemountPlan.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<WakeRemountPlanEditing *> g_shared{nullptr};
} // namespace

WakeRemountPlanEditing *WakeRemountPlanEditing::shared()
{
    if (WakeRemountPlanEditing *installed = g_shared.load())
        return installed;
    static StoredWakeRemountPlan stored;
    return &stored;
}

WakeRemountPlanEditing *WakeRemountPlanEditing::setShared(WakeRemountPlanEditing *service)
{
    return g_shared.exchange(service);
}

} // namespace larkspire
