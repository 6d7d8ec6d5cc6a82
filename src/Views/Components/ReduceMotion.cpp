#include "Views/Components/ReduceMotion.h"

#include <atomic>

namespace larkspire::ReduceMotion {
namespace {
// -1: not set, 0: off, 1: on. Read from any thread.
std::atomic<int> g_override{-1};
} // namespace

bool isOn()
{
    return g_override.load() == 1;
}

void setOverride(std::optional<bool> value)
{
    g_override.store(value ? int(*value) : -1);
}

} // namespace larkspire::ReduceMotion
