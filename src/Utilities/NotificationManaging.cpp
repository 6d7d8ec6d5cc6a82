/*
 * Keeps the process-wide manager in one atomic pointer that starts null; the pointer is only
 * borrowed, so no manager is deleted here.
 */
#include "Utilities/NotificationManaging.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<NotificationManaging *> g_sharedNotificationManaging{nullptr};
}

NotificationManaging *NotificationManaging::shared() { return g_sharedNotificationManaging.load(); }

NotificationManaging *NotificationManaging::setShared(NotificationManaging *manager)
{
    return g_sharedNotificationManaging.exchange(manager);
}

} // namespace larkspire
