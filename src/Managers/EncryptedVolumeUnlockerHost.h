#pragma once

#include "Models/DiskModels.h"
#include "Models/ProcessResult.h"
#include "Utilities/AppAlert.h"
#include "Utilities/Dispatch.h"

#include <QSet>
#include <QString>
#include <functional>

namespace larkspire {

/// What the unlocker of encrypted volumes needs of the disk inventory that owns
/// it. Main thread.
class EncryptedVolumeUnlockerHost {
public:
    virtual ~EncryptedVolumeUnlockerHost() = default;

    /// Publishes an alert for the application to show.
    virtual void showAlert(const AppAlert &alert) = 0;
    /// Marks a volume busy or idle.
    virtual void setBusy(const QString &volumeID, bool busy) = 0;
    /// Refreshes the disk list, then runs `then` (may be empty) on the main thread.
    virtual void refreshDrives(QoS qos, std::function<void()> then) = 0;
    /// The alert of an unlock that failed for a reason other than a wrong password.
    virtual void reportUnlockFailure(const ProcessResult &result, const Volume &volume) = 0;
    /// Adds the volume to, or removes it from, the volumes with a saved password.
    virtual void setHasSavedPassword(bool hasSavedPassword, const QString &volumeID) = 0;
    /// Replaces the set of volumes with a saved password.
    virtual void replaceVolumeIDsWithSavedPassword(const QSet<QString> &volumeIDs) = 0;
};

} // namespace larkspire
