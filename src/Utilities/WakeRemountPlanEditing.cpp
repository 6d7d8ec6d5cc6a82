/*
 * Holds a process-wide service pointer, null until set; setting it returns the previous pointer,
 * and nothing here deletes either.
 */
#include "Utilities/WakeRemountPlanEditing.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<WakeRemountPlanEditing *> g_shared{nullptr};
} // namespace

WakeRemountPlanEditing *WakeRemountPlanEditing::shared() { return g_shared.load(); }

WakeRemountPlanEditing *WakeRemountPlanEditing::setShared(WakeRemountPlanEditing *service)
{
    return g_shared.exchange(service);
}

} // namespace larkspire
