#include "Utilities/NotificationManaging.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<NotificationManaging *> g_shared{nullptr};
}

NotificationManaging *NotificationManaging::shared() { return g_shared.load(); }

NotificationManaging *NotificationManaging::setShared(NotificationManaging *manager)
{
    return g_shared.exchange(manager);
}

} // namespace larkspire
