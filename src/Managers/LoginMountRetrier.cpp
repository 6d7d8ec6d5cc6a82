/*
 * Takes each login share from its launch attempt to success, a wait or giving up. start hands a
 * mount to the operations, finished sorts the outcome, and updateTimer arms one timer shared by
 * all waiting shares, whose firing leads back to retry. A share stays in m_pendingIDs until an
 * attempt succeeds, even after it is given up, and is in m_mountingIDs only while an attempt runs.
 */
#include "Managers/LoginMountRetrier.h"

#include "Managers/LoginMountRules.h"
#include "Utilities/Log.h"

#include <cmath>

namespace larkspire {

std::shared_ptr<LoginMountRetrier> LoginMountRetrier::create(Operations operations)
{
    // The constructor is private, so std::make_shared cannot be used. Shared ownership is required
    // because weak_from_this yields an empty pointer without it, and completions would then be
    // dropped.
    return std::shared_ptr<LoginMountRetrier>(new LoginMountRetrier(std::move(operations)));
}

LoginMountRetrier::LoginMountRetrier(Operations operations) : m_operations(std::move(operations)) {}

LoginMountRetrier::~LoginMountRetrier()
{
    if (m_cancelTimer)
        m_cancelTimer();
}

void LoginMountRetrier::mountAtLaunch()
{
    for (const NetworkShare &share : m_operations.shares()) {
        if (!share.mountAtLogin)
            continue;
        // Both sets are filled before start: if the mount completed before returning, a later
        // insert would leave the share marked as mounting for good.
        m_pendingIDs.insert(share.id);
        m_mountingIDs.insert(share.id);
        start(share, std::nullopt);
    }
}

// Elapsed time is not checked: a call made before the timer fires retries the waiting shares at
// once and uses up one retry of each.
QList<NetworkShare> LoginMountRetrier::retry(bool isNetworkAvailable)
{
    QList<NetworkShare> kept;
    if (!isNetworkAvailable)
        return kept;
    // Shares are selected in one loop and started in the next, so a mount that finishes
    // immediately cannot influence which others are chosen.
    const QSet<QUuid> pending = m_pendingIDs;
    const QSet<QUuid> mounting = m_mountingIDs;
    const QHash<QUuid, int> retries = m_retries;
    for (const NetworkShare &share : m_operations.shares()) {
        if (!share.mountAtLogin || !pending.contains(share.id) || mounting.contains(share.id)
            || retries.value(share.id, 0) >= LoginMountRules::maxRetries)
            continue;
        // A share skipped here stays pending and loses no retry, so a later call can still pick it
        // up.
        if (m_operations.isMounted(share) || m_operations.isSuppressed(share.id)
            || m_operations.isCredentialRejected(share.id))
            continue;
        kept.append(share);
    }
    for (const NetworkShare &share : std::as_const(kept)) {
        // The count rises when a retry starts, not when it fails. After a failed launch attempt it
        // goes from 0 to 1, and if that retry fails too, finished looks up the delay for 1, which
        // is 30 seconds.
        const int n = m_retries.value(share.id, 0) + 1;
        m_retries.insert(share.id, n);
        m_mountingIDs.insert(share.id);
        start(share, n);
    }
    return kept;
}

bool LoginMountRetrier::hasPendingShares() const
{
    // Only the retry count is examined, so a pending share that is suppressed or has a rejected
    // password still counts.
    for (const QUuid &id : m_pendingIDs) {
        if (m_retries.value(id, 0) < LoginMountRules::maxRetries)
            return true;
    }
    return false;
}

void LoginMountRetrier::start(const NetworkShare &share, std::optional<int> retry)
{
    std::weak_ptr<LoginMountRetrier> weak = weak_from_this();
    m_operations.mount(share, [weak, share, retry](bool success, const std::optional<QString> &message) {
        if (const std::shared_ptr<LoginMountRetrier> self = weak.lock())
            self->finished(share, retry, success, message);
    });
}

void LoginMountRetrier::finished(const NetworkShare &share, std::optional<int> retry, bool success,
                                 const std::optional<QString> &message)
{
    // Must precede updateTimer, which passes over shares that are still mounting and would set no
    // delay for this one.
    m_mountingIDs.remove(share.id);
    const QString suffix =
        retry ? QStringLiteral(" (retry %1 of %2)")
                    .arg(QString::number(*retry), QString::number(LoginMountRules::maxRetries))
              : QString();
    const QString reason = message.value_or(QStringLiteral("Unknown error"));

    if (success) {
        m_pendingIDs.remove(share.id);
        m_retries.remove(share.id);
        Log::network().notice("Auto-mounted %{private}s%{public}s", {share.name, suffix});
    } else if (m_operations.isCredentialRejected(share.id) && m_operations.isPasswordStoreMissing
               && m_operations.isPasswordStoreMissing(share.id)) {
        // Waits, without timer or count, for the keep-alive service to see a store again.
        Log::network().error("Failed to auto-mount %{private}s%{public}s: no password store is running to read "
                             "its password from. Retrying once a password store answers.",
                             {share.name, suffix});
    } else if (m_operations.isCredentialRejected(share.id)) {
        // Waits, without timer or count, until the share is edited or mounted by hand.
        Log::network().error("Failed to auto-mount %{private}s%{public}s: the server rejected the password. Not "
                             "retrying until the share is edited.",
                             {share.name, suffix});
    } else {
        // The launch attempt counts as zero retries, so its failure gives 15 seconds; a failed
        // fifth retry gives no delay and leads to giving up.
        const int k = retry.value_or(0);
        if (const std::optional<double> delay = LoginMountRules::delayAfter(k)) {
            Log::network().error("Failed to auto-mount %{private}s%{public}s: %{private}s. Retrying in %{public}ld s "
                                 "or when the network comes up.",
                                 {share.name, suffix, reason, qlonglong(std::lround(*delay))});
        } else {
            Log::network().error(
                "Failed to auto-mount %{private}s%{public}s: %{private}s. Giving up until the next launch.",
                {share.name, suffix, reason});
            // A share mounted or unmounted by the user meanwhile is nothing to report.
            if (!m_operations.isMounted(share) && !m_operations.isSuppressed(share.id)) {
                // IDs are never taken out of m_gaveUpIDs, so onGiveUp runs at most once per share
                // in this object's lifetime.
                const bool isNew = !m_gaveUpIDs.contains(share.id);
                m_gaveUpIDs.insert(share.id);
                if (isNew && m_operations.onGiveUp)
                    m_operations.onGiveUp(share, message);
            }
        }
    }
    // Runs after a success as well, which cancels the timer once no share is waiting for it.
    updateTimer();
}

void LoginMountRetrier::updateTimer()
{
    // Without a scheduler, retries happen only when retry is called from outside.
    if (!m_operations.schedule)
        return;
    // Leaves out the shares that retry would skip, so the timer is not armed on their behalf.
    QSet<QUuid> waiting;
    for (const NetworkShare &share : m_operations.shares()) {
        if (share.mountAtLogin && m_pendingIDs.contains(share.id) && !m_operations.isMounted(share)
            && !m_operations.isSuppressed(share.id) && !m_operations.isCredentialRejected(share.id))
            waiting.insert(share.id);
    }
    const std::optional<double> delay = LoginMountRules::nextTimerDelay(waiting, m_mountingIDs, m_retries);
    if (!delay) {
        if (m_cancelTimer)
            m_cancelTimer();
        m_cancelTimer = {};
        return;
    }
    // A timer set for 60 seconds therefore runs its course even if another share now waits for 15,
    // and its firing retries both.
    if (m_cancelTimer)
        return; // a running timer is never moved, even to an earlier time
    std::weak_ptr<LoginMountRetrier> weak = weak_from_this();
    m_cancelTimer = m_operations.schedule(*delay, [weak] {
        if (const std::shared_ptr<LoginMountRetrier> self = weak.lock())
            self->fire();
    });
}

void LoginMountRetrier::fire()
{
    // Cleared before retrying; otherwise updateTimer would take the fired timer for a running one
    // and never arm the next.
    m_cancelTimer = {};
    if (m_operations.retryWhenDue)
        m_operations.retryWhenDue();
    else
        retry(true);
}

} // namespace larkspire
