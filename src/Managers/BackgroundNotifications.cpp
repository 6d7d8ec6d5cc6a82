#include "Managers/BackgroundNotifications.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<BackgroundNotifications *> g_installed{nullptr};
}

BackgroundNotifications *BackgroundNotifications::installed()
{
    return g_installed.load();
}

BackgroundNotifications *BackgroundNotifications::install(BackgroundNotifications *receiver)
{
    return g_installed.exchange(receiver);
}

} // namespace larkspire
