/*
 * Takes the place of the shared notification receiver: the constructor swaps this object in and
 * keeps the one it displaced, and the destructor puts that one back. In between, the overrides
 * only append their arguments to public lists or raise a counter, and a test reads those members
 * directly. No lock guards them, so calls and reads must not overlap across threads.
 */
#pragma once

#include "Managers/BackgroundNotifications.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace larkspire {

/// Records what the share and keep-alive services hand to the notification
/// manager, and installs itself as the receiver while it lives.
class RecordingNotifications : public BackgroundNotifications {
public:
    struct Result {
        QString targetID;
        QString name;
        bool success = false;
        friend bool operator==(const Result &, const Result &) = default;
    };
    // One sharesRefreshed call, its four arguments held by value, so a test can compare successive
    // refreshes even after the caller's containers have changed.
    struct Refresh {
        QHash<QUuid, ShareUsage> usage;
        QSet<QUuid> mountedShareIDs;
        QHash<QUuid, QString> names;
        QSet<QUuid> readOnlyShareIDs;
    };

    // setShared hands back the receiver it replaces. Nested recorders must therefore end in
    // reverse order of creation, because each one puts back the pointer it found.
    RecordingNotifications() { m_previous = setShared(this); }
    ~RecordingNotifications() override { setShared(m_previous); }

    void keepAliveResult(const QString &targetID, const QString &name, bool success) override
    {
        results.append({targetID, name, success});
    }
    void forgetKeepAliveThrottleKey(const QString &targetID) override { forgottenKeys.append(targetID); }
    void resetKeepAliveThrottle() override { ++throttleResets; }
    void sharePasswordRejected(const QUuid &shareID, const QString &name) override
    {
        passwordRejections.append({shareID, name});
    }
    void sharePasswordMissing(const QUuid &shareID, const QString &name) override
    {
        missingPasswords.append({shareID, name});
    }
    void sharePasswordStoreMissing(const QUuid &shareID, const QString &name) override
    {
        missingStores.append({shareID, name});
    }
    void forgetLoginMountFailure(const QUuid &shareID) override { forgottenLoginFailures.append(shareID); }
    // The error stays optional in the record, so a test can tell a failure without a text from one
    // with an empty text.
    void loginMountFailed(const QUuid &shareID, const QString &name, const std::optional<QString> &error) override
    {
        loginMountFailures.append({shareID, name, error});
    }
    void sharesRefreshed(const QHash<QUuid, ShareUsage> &usage, const QSet<QUuid> &mountedShareIDs,
                         const QHash<QUuid, QString> &names, const QSet<QUuid> &readOnlyShareIDs) override
    {
        refreshes.append({usage, mountedShareIDs, names, readOnlyShareIDs});
    }

    QList<Result> results;
    QStringList forgottenKeys;
    int throttleResets = 0;
    QList<QPair<QUuid, QString>> passwordRejections;
    QList<QPair<QUuid, QString>> missingPasswords;
    QList<QPair<QUuid, QString>> missingStores;
    QList<QUuid> forgottenLoginFailures;
    struct LoginFailure {
        QUuid shareID;
        QString name;
        std::optional<QString> error;
        friend bool operator==(const LoginFailure &, const LoginFailure &) = default;
    };
    QList<LoginFailure> loginMountFailures;
    QList<Refresh> refreshes;

private:
    BackgroundNotifications *m_previous = nullptr;
};

} // namespace larkspire
