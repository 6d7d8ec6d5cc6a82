#pragma once

#include "Models/ShareUsage.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

namespace larkspire {

/// What the share and keep-alive services hand to the notification manager (the
/// disk side's part is `NotificationManaging`):
/// keep-alive outcomes and their failure throttle, rejected passwords, login
/// mount failures and share capacity figures. The notification manager
/// implements it and installs itself; without one nothing is posted. Main
/// thread only.
class BackgroundNotifications {
public:
    virtual ~BackgroundNotifications() = default;

    /// A keep-alive attempt ended; `targetID` is "share.<UUID>" or "volume.<key>".
    virtual void keepAliveResult(const QString &targetID, const QString &name, bool success) = 0;
    /// Drops the failure count and announced mark of one throttle key.
    virtual void forgetKeepAliveThrottleKey(const QString &targetID) = 0;
    /// Empties the whole keep-alive throttle.
    virtual void resetKeepAliveThrottle() = 0;
    /// The server rejected a share's saved password.
    virtual void sharePasswordRejected(const QUuid &shareID, const QString &name) = 0;
    /// A share with a user name has no saved password, and the server refused it without one.
    virtual void sharePasswordMissing(const QUuid &shareID, const QString &name) = 0;
    /// A share with a user name could not be mounted in the background
    /// because no password store runs to read its saved password from.
    virtual void sharePasswordStoreMissing(const QUuid &shareID, const QString &name) = 0;
    /// A share mounted: a later failed login mount of it is reported again.
    virtual void forgetLoginMountFailure(const QUuid &shareID) = 0;
    /// The login mount of a share was given up; `error` is the last failure's
    /// message, if it had one. Reported once per share until it mounts.
    virtual void loginMountFailed(const QUuid &shareID, const QString &name, const std::optional<QString> &error) = 0;
    /// After every applied capacity read of the mounted shares.
    virtual void sharesRefreshed(const QHash<QUuid, ShareUsage> &usage, const QSet<QUuid> &mountedShareIDs,
                                 const QHash<QUuid, QString> &names, const QSet<QUuid> &readOnlyShareIDs) = 0;

    /// The installed receiver; null when none is installed.
    static BackgroundNotifications *shared();
    /// Installs the receiver (the composition root, or a test; null removes it);
    /// returns the previous one.
    static BackgroundNotifications *setShared(BackgroundNotifications *receiver);
};

} // namespace larkspire
