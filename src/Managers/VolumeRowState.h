#pragma once

#include "Managers/LowSpaceRules.h"

#include <QString>
#include <optional>

namespace larkspire {

/// Everything a volume row and its context menu need beyond the `Volume`
/// itself, gathered once per render of the drive list from the managers. The
/// default value is the empty row state (all false, no mount point, 0 minutes,
/// no warning), which a volume without an entry is given.
struct VolumeRowState {
    bool isPinned = false;            ///< in the user's pinned list
    bool isKeepAlive = false;         ///< in the keep-mounted list
    bool isReconnecting = false;      ///< keep-alive is reconnecting it now
    std::optional<QString> customMountPoint; ///< folder of its saved custom mount point
    bool hasSavedPassword = false;    ///< an unlock password is saved for it
    bool canUnmountWhenIdle = false;  ///< may be given an idle-unmount time
    int idleUnmountMinutes = 0;       ///< idle-unmount time; 0 is off
    std::optional<LowSpaceRules::Warning> lowSpace; ///< present when nearly full
    bool isExternalDisk = false;      ///< on an external physical disk
    bool isVerifying = false;         ///< a verification is running
    bool isBusy = false;              ///< an operation on it is running

    friend bool operator==(const VolumeRowState &, const VolumeRowState &) = default;
};

} // namespace larkspire
