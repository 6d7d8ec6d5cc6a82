#pragma once

#include <functional>
#include <optional>

class QObject;

namespace larkspire {

/// Whether the interface should avoid animations: the desktop's Reduce Motion
/// (the installed platform's motion preference; off without one) unless set
/// here by tests. Every animation of the popover asks this.
namespace ReduceMotion {

bool isOn();
/// Sets the answer; absent follows the desktop again.
void setOverride(std::optional<bool> value);
/// Calls `onChange` with the new answer whenever the desktop's wish (of the
/// platform installed now) or the override changes, while `context` lives.
/// For what animates already: a running animation must stop when motion is
/// turned off, not only the next one.
void follow(QObject *context, std::function<void(bool on)> onChange);

} // namespace ReduceMotion
} // namespace larkspire
