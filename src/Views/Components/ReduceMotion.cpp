#include "Views/Components/ReduceMotion.h"

#include "Platform/MotionPreference.h"
#include "Platform/Platform.h"

#include <atomic>

namespace larkspire::ReduceMotion {
namespace {
// -1: not set, 0: off, 1: on. Read from any thread.
std::atomic<int> g_override{-1};
} // namespace

bool isOn()
{
    if (const int value = g_override.load(); value >= 0)
        return value == 1;
    const MotionPreference *desktop = Platform::isInstalled() ? Platform::current().motion : nullptr;
    return desktop && desktop->prefersReducedMotion();
}

void setOverride(std::optional<bool> value)
{
    g_override.store(value ? int(*value) : -1);
}

} // namespace larkspire::ReduceMotion
