#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace larkspire {

/// Lets only the newest of overlapping background results publish. Lives in
/// main-thread state; no lock.
struct LatestResultGate {
    std::int64_t lastIssued = 0;
    std::int64_t lastApplied = 0;

    /// Hands out the next ticket. Running out of tickets is a programming error.
    std::int64_t issue()
    {
        if (lastIssued == std::numeric_limits<std::int64_t>::max())
            std::abort();
        return ++lastIssued;
    }

    /// True when a result with `ticket` may be applied; records it as applied.
    bool tryApply(std::int64_t ticket)
    {
        if (ticket <= lastApplied)
            return false;
        lastApplied = ticket;
        return true;
    }

    bool operator==(const LatestResultGate &) const = default;
};

} // namespace larkspire
