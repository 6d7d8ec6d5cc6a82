#pragma once

#include <QString>

namespace larkspire {

/// Whether the system runs in Low Power Mode, the reduced-power state in which
/// periodic work should slow down. Asked on the main thread.
class PowerState {
public:
    /// Posted without user info on the default notification center, on the
    /// main thread, after Low Power Mode was turned on or off.
    static inline const QString didChangeNotification = QStringLiteral("NSProcessInfoPowerStateDidChangeNotification");

    virtual ~PowerState() = default;

    /// True while Low Power Mode is on; false where the system cannot tell.
    virtual bool isLowPowerModeEnabled() const = 0;
};

} // namespace larkspire
