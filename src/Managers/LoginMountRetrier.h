#pragma once

#include "Models/NetworkShare.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

/// Mounts the saved shares marked to mount at login once at launch and retries
/// the failures on a short, growing schedule (`LoginMountRules`): at most five
/// retries, then the share is given up until the next launch and reported once.
/// Knows nothing of the system: everything it reads or does goes through the
/// operations it is built with. Main thread only; create it with `create`.
class LoginMountRetrier : public std::enable_shared_from_this<LoginMountRetrier> {
public:
    using MountCompletion = std::function<void(bool success, const std::optional<QString> &message)>;
    /// Cancels the work `Schedule` set up.
    using Cancel = std::function<void()>;

    struct Operations {
        /// The saved shares, in saved order.
        std::function<QList<NetworkShare>()> shares;
        std::function<bool(const NetworkShare &)> isMounted;
        std::function<bool(const QUuid &)> isSuppressed;
        std::function<bool(const QUuid &)> isCredentialRejected;
        /// Optional: the share's rejection is for want of a password store,
        /// which lifts by itself once a store answers.
        std::function<bool(const QUuid &)> isPasswordStoreMissing;
        /// A background mount; the completion runs once, on the main thread.
        std::function<void(const NetworkShare &, MountCompletion)> mount;
        /// Optional: runs the work after a delay in seconds on the main thread.
        std::function<Cancel(double seconds, std::function<void()> work)> schedule;
        /// Optional: called when the retry timer fires (instead of `retry(true)`).
        std::function<void()> retryWhenDue;
        /// Optional: the share is given up; the last failure's message.
        std::function<void(const NetworkShare &, const std::optional<QString> &message)> onGiveUp;
    };

    static std::shared_ptr<LoginMountRetrier> create(Operations operations);
    LoginMountRetrier(const LoginMountRetrier &) = delete;
    LoginMountRetrier &operator=(const LoginMountRetrier &) = delete;
    ~LoginMountRetrier();

    /// Starts the launch attempt of every saved share marked to mount at login.
    void mountAtLaunch();
    /// With the network available, retries every waiting share that is due and
    /// returns those shares; otherwise does nothing.
    QList<NetworkShare> retry(bool isNetworkAvailable);
    /// Some share of the launch mounts still waits with retries left.
    bool hasPendingShares() const;

    const QSet<QUuid> &gaveUpIDs() const { return m_gaveUpIDs; }
    const QSet<QUuid> &pendingIDs() const { return m_pendingIDs; }
    const QSet<QUuid> &mountingIDs() const { return m_mountingIDs; }
    const QHash<QUuid, int> &retries() const { return m_retries; }
    bool hasTimer() const { return bool(m_cancelTimer); }

private:
    explicit LoginMountRetrier(Operations operations);

    void start(const NetworkShare &share, std::optional<int> retry);
    void finished(const NetworkShare &share, std::optional<int> retry, bool success,
                  const std::optional<QString> &message);
    void updateTimer();
    void fire();

    Operations m_operations;
    QSet<QUuid> m_gaveUpIDs;
    Cancel m_cancelTimer;
    QSet<QUuid> m_pendingIDs;
    QSet<QUuid> m_mountingIDs;
    QHash<QUuid, int> m_retries;
};

} // namespace larkspire
