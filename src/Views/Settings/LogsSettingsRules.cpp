/*
 * Reduces one snapshot of application state to the inputs of the diagnostics report. Each counter
 * walks the disk list on its own and returns a plain number, and reportInputs puts these numbers
 * beside the summaries that DiagnosticsReport makes of the disks and shares. The functions hold no
 * state between calls, so the snapshot must be complete before reportInputs runs.
 */
#include "Views/Settings/LogsSettingsRules.h"

#include "Managers/LowSpaceRules.h"

namespace larkspire::LogsSettingsRules {

int failingDiskCount(const QList<PhysicalDisk> &disks)
{
    return int(std::count_if(disks.cbegin(), disks.cend(),
                             [](const PhysicalDisk &disk) { return disk.smartStatus == SMARTStatus::failing; }));
}

int almostFullVolumeCount(const QList<PhysicalDisk> &disks, std::optional<double> threshold)
{
    return int(LowSpaceRules::warnings(disks, threshold.value_or(defaultCountThreshold)).size());
}

int duplicateUUIDVolumeCount(const QList<PhysicalDisk> &disks)
{
    int count = 0;
    for (const PhysicalDisk &disk : disks) {
        const QList<Volume> volumes = disk.allVolumes();
        // Adds up marked volumes, not shared UUIDs: two marked volumes with the same UUID add 2 to
        // the count.
        count += int(std::count_if(volumes.cbegin(), volumes.cend(),
                                   [](const Volume &volume) { return volume.isDuplicateUUID; }));
    }
    return count;
}

DiagnosticsReport::Inputs reportInputs(const State &state)
{
    // An absent inventory becomes an empty list here, so the failing and duplicate loops simply
    // give 0.
    const QList<PhysicalDisk> disks = state.disks.value_or(QList<PhysicalDisk>());
    DiagnosticsReport::Inputs inputs;
    inputs.keepAliveInterval = state.keepAliveInterval;
    inputs.lowSpaceThreshold = state.lowSpaceThreshold;
    inputs.disks = DiagnosticsReport::diskSummary(disks);
    inputs.failingDiskCount = failingDiskCount(disks);
    inputs.almostFullVolumeCount = almostFullVolumeCount(disks, state.lowSpaceThreshold);
    inputs.lowSpaceMutedVolumeCount = state.lowSpaceMutedVolumeCount;
    inputs.duplicateUUIDVolumeCount = duplicateUUIDVolumeCount(disks);
    inputs.shares = DiagnosticsReport::shareSummary(state.shares, state.mountedShareIDs, state.usageByShareID,
                                                    state.lowSpaceThreshold.value_or(defaultCountThreshold),
                                                    state.passwordRejectedShareIDs, state.readOnlyShareIDs);
    // Must follow the assignment of shares above, which replaces the whole summary and would
    // overwrite a value set earlier.
    inputs.shares.staleDetected = state.staleMountsDetected;
    inputs.mountPoints = DiagnosticsReport::customMountPoints(state.shares, state.homeDirectory);
    return inputs;
}

} // namespace larkspire::LogsSettingsRules
