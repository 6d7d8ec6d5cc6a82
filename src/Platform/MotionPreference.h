#pragma once

namespace larkspire {

/// The desktop's wish for less motion on screen (Reduce Motion): animations
/// then jump to their end.
class MotionPreference {
public:
    virtual ~MotionPreference() = default;
    /// True while the desktop asks for reduced motion. Any thread.
    virtual bool prefersReducedMotion() const = 0;
};

} // namespace larkspire
