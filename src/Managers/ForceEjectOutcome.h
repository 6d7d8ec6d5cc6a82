#pragma once

#include "Models/ProcessResult.h"

#include <optional>

namespace larkspire {

/// How the two steps of a force eject (`unmountDisk force`, then `eject`) ended.
struct ForceEjectOutcome {
    enum class Kind {
        /// The forced unmount failed; `result` is its result.
        unmountFailed,
        /// The forced unmount worked and the eject failed; `result` is the eject's.
        ejectFailed,
        succeeded,
    };
    Kind kind = Kind::succeeded;
    ProcessResult result;

    static ForceEjectOutcome unmountFailed(ProcessResult result) { return {Kind::unmountFailed, std::move(result)}; }
    static ForceEjectOutcome ejectFailed(ProcessResult result) { return {Kind::ejectFailed, std::move(result)}; }
    static ForceEjectOutcome succeeded() { return {Kind::succeeded, {}}; }

    /// A failed unmount wins whatever the eject did; without an eject result
    /// (a RAID set, which only unmounts) a working unmount is success.
    static ForceEjectOutcome choose(const ProcessResult &unmountResult, const std::optional<ProcessResult> &ejectResult);

    friend bool operator==(const ForceEjectOutcome &, const ForceEjectOutcome &) = default;
};

} // namespace larkspire
