#pragma once

#include "Models/InterfaceSnapshot.h"

#include <optional>

namespace larkspire {

/// What a new network path means for the shares: unavailable, or available
/// with the preferred physical interface (absent when the path has none),
/// whether shares must be remounted over the changed connection, and whether
/// the reconnect back-off starts over.
struct NetworkChangeDecision {
    bool isAvailable = false;
    std::optional<InterfaceSnapshot> interface;
    bool remountShares = false;
    bool networkChanged = false;

    static NetworkChangeDecision unavailable() { return {}; }
    static NetworkChangeDecision available(std::optional<InterfaceSnapshot> interface, bool remountShares,
                                           bool networkChanged)
    {
        return {true, std::move(interface), remountShares, networkChanged};
    }

    friend bool operator==(const NetworkChangeDecision &, const NetworkChangeDecision &) = default;
};

} // namespace larkspire
