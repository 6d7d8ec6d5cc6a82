#pragma once

#include "Models/NetworkPathSnapshot.h"

#include <functional>

namespace larkspire {

/// The source of network-path changes: after `start()`, every change of the
/// path (repeats included) reaches `onChange` on the main thread, the current
/// path first. `stop()` ends the monitoring; `start()` may follow again. Main
/// thread only.
class NetworkChangeMonitoring {
public:
    using ChangeHandler = std::function<void(const NetworkPathSnapshot &)>;

    virtual ~NetworkChangeMonitoring() = default;

    virtual ChangeHandler onChange() const = 0;
    virtual void setOnChange(ChangeHandler handler) = 0;
    /// Starts monitoring; does nothing while already started.
    virtual void start() = 0;
    /// Stops monitoring and drops the underlying source.
    virtual void stop() = 0;
};

} // namespace larkspire
