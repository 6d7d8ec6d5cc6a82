/*
 * Copies the facts a volume's context menu decides on out of the volume and its row state, and
 * words the idle-unmount choices. The copies do not follow later changes, so showing those takes a
 * new object.
 */
#include "Managers/VolumeMenuRules.h"

#include "Managers/FstabRules.h"

#include <QCoreApplication>

namespace larkspire {

// Only the presence of a mount point is kept, not its path.
VolumeMenuRules::VolumeMenuRules(const Volume &volume, const VolumeRowState &state)
    : isMounted(volume.isMounted),
      isProtected(volume.isProtected),
      hasMountPoint(volume.mountPoint.has_value()),
      isReconnecting(state.isReconnecting),
      isPinned(state.isPinned),
      isKeepAlive(state.isKeepAlive),
      canUnmountWhenIdle(state.canUnmountWhenIdle),
      hasSavedPassword(state.hasSavedPassword),
      idleUnmountMinutes(state.idleUnmountMinutes),
      isExternalDisk(state.isExternalDisk),
      isVerifying(state.isVerifying),
      isBusy(state.isBusy),
      isReadOnly(volume.isReadOnly),
      category(volume.category),
      customMountPointUnsupportedFileSystem(
          FstabRules::knownUnsupportedCustomMountPointFileSystem(volume.fileSystemType, volume.mountedFileSystemType))
{
}

// The no-break space in the text keeps number and unit together, so "30" and "min" are not split
// over two lines.
QString VolumeMenuRules::idleUnmountChoiceTitle(int minutes)
{
    if (minutes <= 0) {
        //: Unmount When Idle: disabled
        return QCoreApplication::translate("VolumeMenuRules", "Off");
    }
    //: Unmount When Idle choice; minutes
    return QCoreApplication::translate("VolumeMenuRules", "After %1\u00a0min Without Use").arg(minutes);
}

} // namespace larkspire
