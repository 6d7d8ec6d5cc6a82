#pragma once

#include <optional>

namespace larkspire {

/// Whether the interface should avoid animations. Qt offers no desktop-wide
/// Reduce Motion flag on Linux, so the answer is off unless set here (by a
/// setting or by tests); every animation of the popover asks this.
namespace ReduceMotion {

bool isOn();
/// Sets the answer; nothing restores the default (off).
void setOverride(std::optional<bool> value);

} // namespace ReduceMotion
} // namespace larkspire
