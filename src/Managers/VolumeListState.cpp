/*
 * Works out what the drive list shows for each volume. compute() walks the three disk groups and
 * has the static rowState() judge each volume against the inputs; the member rowState() then only
 * looks up the stored result by volume id.
 */
#include "Managers/VolumeListState.h"

namespace larkspire {

VolumeRowState VolumeListState::rowState(const QString &volumeID) const
{
    // An unknown id yields a default-constructed state and adds no entry.
    return rowStates.value(volumeID);
}

VolumeRowState VolumeListState::rowState(const Volume &volume, const PhysicalDisk &disk, const Inputs &inputs)
{
    // Saved lists and keep-alive are keyed by the composite id, which a volume
    // without a stable UUID, or sharing its UUID with another, does not have.
    const std::optional<QString> compositeID = volume.compositeId();
    const bool isExternal = disk.type == PhysicalDiskType::physical;

    VolumeRowState state;
    state.isPinned = compositeID && inputs.pinnedVolumeIDs.contains(*compositeID);
    state.isKeepAlive = inputs.isVolumeKeepAlive ? inputs.isVolumeKeepAlive(volume) : false;
    state.isReconnecting = compositeID && inputs.reconnectingVolumeIDs.contains(*compositeID);
    state.customMountPoint = inputs.customMountPoint ? inputs.customMountPoint(volume) : std::nullopt;
    // Keyed by the plain id, as are the verifying and busy sets below, so these flags also work
    // for a volume without a composite id.
    state.hasSavedPassword = inputs.volumeIDsWithSavedPassword.contains(volume.id);
    // All three must hold: a user volume on a disk of the physical type still gets false when it
    // has no composite id.
    state.canUnmountWhenIdle = isExternal && volume.category == DriveCategory::user && compositeID.has_value();
    state.idleUnmountMinutes = inputs.idleUnmountMinutes ? inputs.idleUnmountMinutes(volume) : 0;
    state.lowSpace = LowSpaceRules::warning(volume, disk.type, inputs.lowSpaceThreshold);
    state.isExternalDisk = isExternal;
    state.isVerifying = inputs.verifyingVolumeIDs.contains(volume.id);
    state.isBusy = inputs.busyVolumeIDs.contains(volume.id);
    return state;
}

VolumeListState VolumeListState::compute(const Inputs &inputs)
{
    VolumeListState result;
    for (const QList<PhysicalDisk> *group : {&inputs.internalDisks, &inputs.externalDisks, &inputs.diskImages}) {
        for (const PhysicalDisk &disk : *group) {
            for (const Volume &volume : disk.eachVolume())
                result.rowStates.insert(volume.id, rowState(volume, disk, inputs));
        }
    }
    result.busyVolumeIDs = inputs.busyVolumeIDs;
    result.expandedEditorRowID = inputs.expandedEditorRowID;
    return result;
}

} // namespace larkspire
