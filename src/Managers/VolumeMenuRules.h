#pragma once

#include "Managers/VolumeRowState.h"
#include "Models/DiskModels.h"

#include <QString>
#include <optional>

namespace larkspire {

/// The flags on which a volume's context menu decides, taken from the volume
/// and its row state when the row or its menu is drawn.
struct VolumeMenuRules {
    bool isMounted = false;
    bool isProtected = false;
    bool hasMountPoint = false;
    bool isReconnecting = false;
    bool isPinned = false;
    bool isKeepAlive = false;
    bool canUnmountWhenIdle = false;
    bool hasSavedPassword = false;
    int idleUnmountMinutes = 0;
    bool isExternalDisk = false;
    bool isVerifying = false;
    bool isBusy = false;
    bool isReadOnly = false;
    DriveCategory category = DriveCategory::user;
    /// Name of a file system that custom mount points are known to refuse.
    std::optional<QString> customMountPointUnsupportedFileSystem;

    VolumeMenuRules() = default;
    VolumeMenuRules(const Volume &volume, const VolumeRowState &state);

    /// Title of one idle-unmount choice: "Off" for 0 or fewer minutes, else
    /// "After 15 min Without Use".
    static QString idleUnmountChoiceTitle(int minutes);

    friend bool operator==(const VolumeMenuRules &, const VolumeMenuRules &) = default;
};

} // namespace larkspire
