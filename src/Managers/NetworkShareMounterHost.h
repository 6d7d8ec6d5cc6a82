#pragma once

#include "Models/MountedNetworkShare.h"
#include "Models/NetworkShare.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// What the share mounter needs of the share manager that owns it. The mounter
/// calls all of it from background threads.
class NetworkShareMounterHost {
public:
    virtual ~NetworkShareMounterHost() = default;

    /// The folder the share is mounted at (custom mount point, else the default).
    virtual QString configuredMountPoint(const NetworkShare &share) const = 0;
    /// The network mounts of the kernel mount table; absent when it cannot be read.
    virtual std::optional<QList<MountedNetworkShare>> currentMountTable() const = 0;
    /// The entries of `table` that belong to the share, adopted ones included.
    virtual QList<MountedNetworkShare> mounts(const NetworkShare &share,
                                              const QList<MountedNetworkShare> &table) const = 0;
    /// The share stands mounted at `mountPoint` under another server name.
    virtual void adopt(const QString &mountPoint, const NetworkShare &share) = 0;
    /// Re-reads and publishes the mount state, then calls `completion` on the
    /// main thread. Any thread.
    virtual void refreshMountStatus(bool readUsage, std::function<void()> completion) = 0;
    /// Whether the last mount attempt of the share found its server
    /// unreachable (false once one reached it). Any thread.
    virtual void setServerUnreachable(const QUuid &shareID, bool unreachable)
    {
        Q_UNUSED(shareID);
        Q_UNUSED(unreachable);
    }
};

} // namespace larkspire
