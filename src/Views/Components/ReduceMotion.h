#pragma once

#include <optional>

namespace larkspire {

/// Whether the interface should avoid animations: the desktop's Reduce Motion
/// (the installed platform's motion preference; off without one) unless set
/// here by tests. Every animation of the popover asks this.
namespace ReduceMotion {

bool isOn();
/// Sets the answer; absent follows the desktop again.
void setOverride(std::optional<bool> value);

} // namespace ReduceMotion
} // namespace larkspire
