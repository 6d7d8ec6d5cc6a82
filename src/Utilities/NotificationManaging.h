#pragma once

#include "Models/DiskModels.h"
#include "Utilities/SleepUnmountUnfinished.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace larkspire {

/// What the disk side and the sleep and wake handling ask of the notification manager, which turns disk
/// events into user notifications. Main thread only; nothing reports back.
/// The application installs its manager with `setShared`; while none is
/// installed, the disk side posts no notifications.
class NotificationManaging {
public:
    virtual ~NotificationManaging() = default;

    /// Whether the user turned notifications on ("notificationsEnabled").
    virtual bool isEnabled() const = 0;
    /// After every successful disk refresh: volumes that vanished without an
    /// eject, disks newly failing SMART, volumes newly nearly full.
    virtual void disksRefreshed(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                                const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs) = 0;
    /// One notification per volume newly above `threshold` (a fraction).
    virtual void announceLowSpace(const QList<PhysicalDisk> &disks, double threshold) = 0;
    /// A blocked volume that the startup sweep could not unmount.
    virtual void blockedVolumeStillMounted(const QString &name, const QString &volumeUUID) = 0;
    /// The unmount before sleep ran out of time with `unfinished` still under
    /// way; the system slept anyway.
    virtual void sleepUnmountTimedOut(SleepUnmountUnfinished unfinished) = 0;
    /// After a wake: recorded volumes and shares that the timed-out sleep
    /// unmount left mounted, in one notice.
    virtual void sleepUnmountLeftoverMounted(const QStringList &volumeNames, const QStringList &shareNames = {}) = 0;
    /// Mount Again on Wake gave up on these volumes and shares.
    virtual void wakeRemountUnfinished(const QStringList &names) = 0;
    /// The free-space poll's figures, applied to the disk list.
    virtual void diskUsagePolled(const QList<PhysicalDisk> &disks) = 0;

    /// The installed manager; null when none is installed.
    static NotificationManaging *shared();
    /// Installs the manager (the composition root, or a test); returns the previous one.
    static NotificationManaging *setShared(NotificationManaging *manager);
};

} // namespace larkspire
