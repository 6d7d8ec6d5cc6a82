#pragma once

#include "Managers/BackgroundEventThrottle.h"
#include "Managers/BackgroundNotifications.h"
#include "Managers/LowSpaceAlertTracker.h"
#include "Managers/SMARTAlertTracker.h"
#include "Managers/UnexpectedRemovalTracker.h"
#include "Platform/UserNotifications.h"
#include "Utilities/NotificationManaging.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

namespace larkspire {

class NotificationCenter;
class UserDefaults;

/// The one service through which background work tells the user about events
/// as desktop notifications. Owns the "notificationsEnabled" setting, asks the
/// desktop for permission, routes clicks, and keeps each event from reaching
/// the user more than once per crossing. Main thread only.
class NotificationManager : public QObject, public NotificationManaging, public BackgroundNotifications {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isDeniedBySystem READ isDeniedBySystem NOTIFY isDeniedBySystemChanged)

public:
    /// The application's did-become-active notification (posted on the activation centre).
    static inline const QString applicationDidBecomeActiveNotification =
        QStringLiteral("NSApplicationDidBecomeActiveNotification");
    /// The user's switch, "notificationsEnabled" (false when absent).
    static inline const QString enabledKey = QStringLiteral("notificationsEnabled");
    static inline const QString keepAliveCategory = QStringLiteral("keepAliveFailed");
    static inline const QString reconnectNowAction = QStringLiteral("reconnectNow");
    /// A share has a user name but no saved password: the button offers to enter it.
    static inline const QString passwordMissingCategory = QStringLiteral("passwordMissing");
    static inline const QString enterPasswordAction = QStringLiteral("enterPassword");

    /// What the manager stands on; every member may be replaced by a test.
    struct Services {
        UserNotifications *center = nullptr;
        UserDefaults *defaults = nullptr;
        NotificationCenter *activationNotifications = nullptr;
        NotificationCenter *workspaceNotifications = nullptr;
        std::function<void(std::function<void()>)> performOnMain;
        /// Mount points of the kernel's table; absent when it cannot be read.
        std::function<std::optional<QSet<QString>>()> mountedPaths;
        std::function<QDateTime()> now;
    };

    /// Unset members of `services` come from the installed platform.
    explicit NotificationManager(Services services, QObject *parent = nullptr);
    ~NotificationManager() override;

    /// The installed manager; aborts when none is installed.
    static NotificationManager &shared();
    /// Installs the manager as every shared notification receiver (null
    /// removes it); returns the previous one.
    static NotificationManager *setShared(NotificationManager *manager);

    bool isEnabled() const override { return m_isEnabled; }
    void setEnabled(bool enabled);
    bool isDeniedBySystem() const { return m_isDeniedBySystem; }
    /// Read only by the idle-unmount notice.
    bool isAuthorized() const { return m_isAuthorized; }

    /// Registers the category and the click handler, checks permission when
    /// on, and starts observing activation, unmount, sleep and wake.
    void start();
    /// Opens the desktop's notification settings; false (logged) when there are none.
    bool openSystemNotificationSettings();
    /// Why the desktop shows none of the notifications, as the centre last saw it.
    UserNotifications::DenialCause denialCause() const;

    /// Run by the "reconnectNow" action and by a body click.
    std::function<void()> reconnectNow;
    std::function<void()> openPopover;
    /// Run by the "enterPassword" action: shows the saved shares, where the password is entered.
    std::function<void()> openShareSettings;

    /// A response from the desktop (the delegate's entry point).
    void didReceive(const QString &actionIdentifier);

    // Event operations.
    void keepAliveResult(const QString &targetID, const QString &name, bool success) override;
    void forgetKeepAliveThrottleKey(const QString &targetID) override;
    void resetKeepAliveThrottle() override;
    void sharePasswordRejected(const QUuid &shareID, const QString &name) override;
    void sharePasswordMissing(const QUuid &shareID, const QString &name) override;
    void sharePasswordStoreMissing(const QUuid &shareID, const QString &name) override;
    /// False, posting nothing, while off or not authorized: the caller then
    /// shows its message itself.
    bool idleUnmounted(const QString &message, const QString &volumeID);
    void blockedVolumeStillMounted(const QString &name, const QString &volumeUUID) override;
    void disksRefreshed(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                        const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs) override;
    void diskUsagePolled(const QList<PhysicalDisk> &disks) override;
    void announceLowSpace(const QList<PhysicalDisk> &disks, double threshold) override;
    void sharesRefreshed(const QHash<QUuid, ShareUsage> &usage, const QSet<QUuid> &mountedShareIDs,
                         const QHash<QUuid, QString> &names, const QSet<QUuid> &readOnlyShareIDs) override;
    void loginMountFailed(const QUuid &shareID, const QString &name, const std::optional<QString> &error) override;
    void forgetLoginMountFailure(const QUuid &shareID) override;
    void sleepUnmountTimedOut(SleepUnmountUnfinished unfinished) override;
    void sleepUnmountLeftoverMounted(const QStringList &volumeNames, const QStringList &shareNames = {}) override;
    void wakeRemountUnfinished(const QStringList &names) override;

    /// The body of "wake.notRemounted" for `count` items named `joinedNames`.
    static QString wakeNotRemountedText(int count, const QString &joinedNames);

    const BackgroundEventThrottle &keepAliveThrottle() const { return m_keepAliveThrottle; }
    const UnexpectedRemovalTracker &removalTracker() const { return m_removalTracker; }

Q_SIGNALS:
    void isEnabledChanged(bool enabled);
    void isDeniedBySystemChanged(bool denied);

private:
    void post(const QString &id, const std::optional<QString> &category, const QString &title, const QString &body);
    void requestAuthorization();
    void refreshAuthorizationStatus();
    void setAuthorization(bool authorized, bool denied);
    void announceRemovals(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                          const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs);
    void announceLowSpaceIn(const QList<PhysicalDisk> &disks, std::optional<double> threshold);
    QDateTime currentTime() const;

    Services m_services;
    bool m_isEnabled = false;
    bool m_isDeniedBySystem = false;
    bool m_isAuthorized = false;
    BackgroundEventThrottle m_keepAliveThrottle;
    SMARTAlertTracker m_smartTracker;
    LowSpaceAlertTracker m_lowSpaceTracker;
    LowSpaceAlertTracker m_shareLowSpaceTracker;
    UnexpectedRemovalTracker m_removalTracker;
    QSet<QUuid> m_loginMountFailures;
    bool m_started = false;
};

} // namespace larkspire
