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
/// The answer set by `setOverride`; absent while the desktop's wish holds.
std::optional<bool> currentOverride();

/// Sets the answer for as long as it lives and then puts back the one it
/// found, so that whoever sets it leaves the process as it was.
class ScopedOverride {
public:
    explicit ScopedOverride(std::optional<bool> value);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride &) = delete;
    ScopedOverride &operator=(const ScopedOverride &) = delete;

private:
    std::optional<bool> m_previous;
};
/// Calls `onChange` with the new answer whenever the desktop's wish (of the
/// platform installed now) or the override changes, while `context` lives.
/// For what animates already: a running animation must stop when motion is
/// turned off, not only the next one.
void follow(QObject *context, std::function<void(bool on)> onChange);

} // namespace ReduceMotion
} // namespace larkspire
