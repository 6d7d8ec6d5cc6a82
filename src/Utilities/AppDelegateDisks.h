#pragma once

#include "Models/DiskModels.h"
#include "Utilities/AppAlert.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>


namespace larkspire {

/// What the application delegate needs of the disk inventory: its published
/// alerts, and the unmount of the external volumes before sleep and at screen
/// lock. Main thread.
class AppDelegateDisks {
public:
    virtual ~AppDelegateDisks() = default;

    /// Calls `onAlert` with every alert the inventory publishes (not when it is
    /// cleared), for as long as `context` lives.
    virtual QMetaObject::Connection observeUserActionError(QObject *context,
                                                           std::function<void(const AppAlert &)> onAlert) = 0;
    /// Clears the published alert once it has been shown.
    virtual void clearUserActionError() = 0;
    /// The volumes the sleep and screen-lock unmounts take: the mounted user
    /// volumes of external physical disks that are not protected, busy or
    /// Time Machine volumes.
    virtual QList<Volume> automaticUnmountCandidates() const = 0;
    /// Unmounts the volumes without alerts, leaving keep-alive and the wake
    /// plan alone; `completion` gets the volumes that stayed mounted, at once
    /// for an empty list.
    virtual void unmountForSleep(const QList<Volume> &volumes,
                                 std::function<void(const QList<Volume> &failed)> completion) = 0;
    /// The volumes the sleep and screen-lock unmounts would take but for a
    /// mount or unmount of the application running on them now.
    virtual QSet<QString> automaticVolumeIDsInFlight() const = 0;
    /// Calls `settled` on the main thread once no operation runs on any of
    /// `volumeIDs` (an operation ends once the disk list shows what it left);
    /// not after `context` is gone.
    virtual void whenSettled(const QSet<QString> &volumeIDs, QObject *context, std::function<void()> settled) = 0;
    /// Whether the volume of this id is mounted as far as the inventory
    /// knows, or an operation on it has not ended yet.
    virtual bool isMountedOrBusy(const QString &volumeID) const = 0;
};

} // namespace larkspire
