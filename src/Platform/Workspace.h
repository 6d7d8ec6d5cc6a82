#pragma once

#include <QString>

namespace larkspire {

class NotificationCenter;

/// The workspace's own notification center (NSWorkspace's): mounts, unmounts,
/// sleep and wake. Notifications are posted on the main thread.
class Workspace {
public:
    static inline const QString DidMountNotification = QStringLiteral("NSWorkspaceDidMountNotification");
    static inline const QString DidUnmountNotification = QStringLiteral("NSWorkspaceDidUnmountNotification");
    /// Posted before a volume unmounts; carries `VolumeURLKey`.
    static inline const QString WillUnmountNotification = QStringLiteral("NSWorkspaceWillUnmountNotification");
    static inline const QString WillSleepNotification = QStringLiteral("NSWorkspaceWillSleepNotification");
    static inline const QString DidWakeNotification = QStringLiteral("NSWorkspaceDidWakeNotification");
    /// User-info key of mount and unmount notifications: the mount point (text).
    static inline const QString DevicePathKey = QStringLiteral("NSDevicePath");
    /// User-info key of the will-unmount notification: the volume's file URL (QUrl).
    static inline const QString VolumeURLKey = QStringLiteral("NSWorkspaceVolumeURLKey");

    virtual ~Workspace() = default;
    virtual NotificationCenter &notificationCenter() = 0;
};

} // namespace larkspire
