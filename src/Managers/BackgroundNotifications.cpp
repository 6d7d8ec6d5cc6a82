/*
 * Keeps the one installed receiver in an atomic pointer it does not own; a swap hands back the
 * previous one.
 */
#include "Managers/BackgroundNotifications.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<BackgroundNotifications *> g_installed{nullptr};
}

BackgroundNotifications *BackgroundNotifications::shared()
{
    return g_installed.load();
}

BackgroundNotifications *BackgroundNotifications::setShared(BackgroundNotifications *receiver)
{
    return g_installed.exchange(receiver);
}

} // namespace larkspire
