/*
 * Reduces the results of a forced unmount and an optional eject to one outcome that keeps only the
 * failing step's result.
 */
#include "Managers/ForceEjectOutcome.h"

#include "Managers/VolumeOperationSupport.h"

namespace larkspire {

ForceEjectOutcome ForceEjectOutcome::choose(const ProcessResult &unmountResult,
                                            const std::optional<ProcessResult> &ejectResult)
{
    if (!VolumeOperationSupport::succeeded(unmountResult))
        return unmountFailed(unmountResult);
    // The emptiness test must come first: it guards the dereference here and leaves `ejectResult`
    // set for the return below.
    if (!ejectResult || VolumeOperationSupport::succeeded(*ejectResult))
        return succeeded();
    return ejectFailed(*ejectResult);
}

} // namespace larkspire
