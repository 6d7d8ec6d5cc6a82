// Suppression of targets the user unmounted, and the stop on shares whose
// password the server rejected.

#include "Managers/KeepAliveManager.h"

#include "Managers/BackgroundNotifications.h"
#include "Platform/PasswordStore.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/MainQueue.h"
#include "Utilities/UUIDText.h"
#include "Utilities/Log.h"

#include <QPointer>
#include <utility>

namespace larkspire {

// MARK: - Suppression

void KeepAliveManager::suppress(const QUuid &shareID)
{
    {
        // The id goes in before any cleanup, so a sweep that asks isSuppressed() from now on
        // already skips the share. The lock covers only the insert, not the follow-up work.
        std::lock_guard lock(m_suppressionLock);
        m_suppressedShareIDs.insert(shareID);
    }
    forgetRetryRecord(shareID);
    // The reconnecting set and the throttle keys are handled on the main thread, while suppression
    // itself is guarded by a lock and takes effect without waiting for that step.
    onMain([this, shareID] {
        QSet<QUuid> ids = m_reconnectingShareIDs;
        // The setter runs only if the share was marked as reconnecting, so suppressing an idle
        // share publishes no change.
        if (ids.remove(shareID))
            setReconnectingShareIDs(ids);
        forgetThrottleKey(shareThrottleKey(shareID));
    });
}

void KeepAliveManager::suppress(const Volume &volume)
{
    suppress(QList<Volume>{volume});
}

// Volumes are tracked by compositeId(); one without it cannot be recognised later and is left out.
// The keys are collected once and reused for the suppression set, the retry entries and the
// main-thread state, each under its own protection.
void KeepAliveManager::suppress(const QList<Volume> &volumes)
{
    QList<QString> keys;
    for (const Volume &volume : volumes) {
        if (const auto key = volume.compositeId())
            keys.append(*key);
    }
    if (keys.isEmpty())
        return;
    {
        std::lock_guard lock(m_suppressionLock);
        for (const QString &key : keys)
            m_suppressedVolumeIDs.insert(key);
    }
    {
        std::lock_guard lock(m_retryStateLock);
        for (const QString &key : keys)
            m_volumeRetries.entries.remove(key);
    }
    onMain([this, keys] {
        QSet<QString> ids = m_reconnectingVolumeIDs;
        bool changed = false;
        // remove() stands first so that it runs for every key. With keys a and b both
        // reconnecting, a sets changed to true; if changed were tested first, the short circuit
        // would leave b in the set.
        for (const QString &key : keys)
            changed = ids.remove(key) || changed;
        if (changed)
            setReconnectingVolumeIDs(ids);
        for (const QString &key : keys)
            forgetThrottleKey(volumeThrottleKey(key));
    });
}

// Lifts only the suppression. Unlike resume(), it keeps the retry record and any credential
// rejection, so the back-off goes on as before.
void KeepAliveManager::unsuppress(const QUuid &shareID)
{
    std::lock_guard lock(m_suppressionLock);
    m_suppressedShareIDs.remove(shareID);
}

// Returns the volumes of the given list that are suppressed, in list order. The lock is held for
// the whole loop, so all answers come from the same state of the set.
QList<Volume> KeepAliveManager::suppressedVolumes(const QList<Volume> &among) const
{
    QList<Volume> result;
    std::lock_guard lock(m_suppressionLock);
    for (const Volume &volume : among) {
        const auto key = volume.compositeId();
        if (key && m_suppressedVolumeIDs.contains(*key))
            result.append(volume);
    }
    return result;
}

// The earlier state has to be read before suppress() changes it. If A was suppressed and B was
// not, this returns {A}; passing that as keeping to unsuppress({A, B}, {A}) then lifts only B and
// leaves the suppression of A standing.
QList<Volume> KeepAliveManager::suppressForOperation(const QList<Volume> &volumes)
{
    const QList<Volume> wasSuppressed = suppressedVolumes(volumes);
    suppress(volumes);
    return wasSuppressed;
}

// Lifts the suppression of the volumes except those named in keeping. Matching is by
// compositeId(), so two Volume values with the same key count as the same volume, and a volume
// without a key is ignored in either list.
void KeepAliveManager::unsuppress(const QList<Volume> &volumes, const QList<Volume> &keeping)
{
    QSet<QString> kept;
    for (const Volume &volume : keeping) {
        if (const auto key = volume.compositeId())
            kept.insert(*key);
    }
    QList<QString> lifted;
    for (const Volume &volume : volumes) {
        const auto key = volume.compositeId();
        if (key && !kept.contains(*key))
            lifted.append(*key);
    }
    std::lock_guard lock(m_suppressionLock);
    for (const QString &key : lifted)
        m_suppressedVolumeIDs.remove(key);
}

bool KeepAliveManager::isSuppressed(const QUuid &shareID) const
{
    std::lock_guard lock(m_suppressionLock);
    return m_suppressedShareIDs.contains(shareID);
}

bool KeepAliveManager::isSuppressed(const QString &volumeID) const
{
    std::lock_guard lock(m_suppressionLock);
    return m_suppressedVolumeIDs.contains(volumeID);
}

// Clears everything that holds a share back: suppression, back-off and credential rejection. It
// starts no sweep itself; the share simply qualifies again for the next one.
void KeepAliveManager::resume(const QUuid &shareID)
{
    {
        std::lock_guard lock(m_suppressionLock);
        m_suppressedShareIDs.remove(shareID);
    }
    forgetRetryRecord(shareID);
    forgetCredentialRejection(shareID);
}

// Volumes have no credential state, so only the suppression and the retry record are cleared.
void KeepAliveManager::resume(const Volume &volume)
{
    const auto key = volume.compositeId();
    if (!key)
        return;
    {
        std::lock_guard lock(m_suppressionLock);
        m_suppressedVolumeIDs.remove(*key);
    }
    forgetRetryRecord(*key);
}

// A mount that was not started by the user leaves the suppression alone, so automatic mounting
// cannot undo the user's unmount.
void KeepAliveManager::resumeIfUserInitiated(const Volume &volume, bool isUserInitiated)
{
    if (isUserInitiated)
        resume(volume);
}

// MARK: - Credentials

bool KeepAliveManager::rejectCredentials(const NetworkShare &share, bool notify, bool noSavedPassword)
{
    return rejectShare(share, notify,
                       noSavedPassword ? RejectionReason::passwordMissing : RejectionReason::passwordRejected);
}

bool KeepAliveManager::rejectForMissingPasswordStore(const NetworkShare &share, bool notify)
{
    return rejectShare(share, notify, RejectionReason::passwordStoreMissing);
}

// Takes a share out of reconnection and returns true only for the call that did so. While the id
// stays rejected, later calls return false without a log line, a notification or a change of
// reason, even if they bring a different one.
bool KeepAliveManager::rejectShare(const NetworkShare &share, bool notify, RejectionReason reason)
{
    {
        // Test and insert share one lock, so of two threads reporting the same share only one goes
        // on to log and notify.
        std::lock_guard lock(m_credentialLock);
        if (m_credentialRejectedIDs.contains(share.id))
            return false;
        m_credentialRejectedIDs.insert(share.id);
        // This set stays a subset of m_credentialRejectedIDs: ids enter it only here, and whatever
        // removes a rejection removes them from it too.
        if (reason == RejectionReason::passwordStoreMissing)
            m_storeMissingIDs.insert(share.id);
    }
    switch (reason) {
    case RejectionReason::passwordMissing:
        Log::keepAlive().error("No saved password was found for %{private}s and the server refused it without one. "
                               "Not reconnecting it until the share is edited or mounted by hand.",
                               {share.name});
        break;
    case RejectionReason::passwordStoreMissing:
        Log::keepAlive().error("The saved password of %{private}s cannot be read: no password store is running. Not "
                               "reconnecting it until one is, or the share is edited or mounted by hand.",
                               {share.name});
        break;
    case RejectionReason::passwordRejected:
        Log::keepAlive().error("The server rejected the credentials of %{private}s. Not reconnecting it until the "
                               "share is edited or mounted by hand.",
                               {share.name});
        break;
    }
    forgetRetryRecord(share.id);
    // Id and name are copied because the block may run after the caller's share is gone.
    onMain([this, id = share.id, name = share.name, notify, reason] {
        QSet<QUuid> rejected = m_passwordRejectedShareIDs;
        rejected.insert(id);
        // A missing store also counts as a missing password. passwordStoreMissing puts the id in
        // all three sets, passwordMissing in the rejected and missing sets, and passwordRejected
        // in the rejected set alone. Removing the id in the other cases clears a reason left from
        // an earlier rejection.
        if (reason != RejectionReason::passwordRejected)
            m_passwordMissingShareIDs.insert(id);
        else
            m_passwordMissingShareIDs.remove(id);
        if (reason == RejectionReason::passwordStoreMissing)
            m_passwordStoreMissingShareIDs.insert(id);
        else
            m_passwordStoreMissingShareIDs.remove(id);
        // Set after the two reason sets, so the reason is in place by the time the rejection is
        // published.
        setPasswordRejectedShareIDs(rejected);
        QSet<QUuid> reconnecting = m_reconnectingShareIDs;
        if (reconnecting.remove(id))
            setReconnectingShareIDs(reconnecting);
        forgetThrottleKey(shareThrottleKey(id));
        // notify silences only the notification; the rejection has been recorded in full by this
        // point.
        if (!notify)
            return;
        if (BackgroundNotifications *receiver = notifications()) {
            switch (reason) {
            case RejectionReason::passwordMissing:
                receiver->sharePasswordMissing(id, name);
                break;
            case RejectionReason::passwordStoreMissing:
                receiver->sharePasswordStoreMissing(id, name);
                break;
            case RejectionReason::passwordRejected:
                receiver->sharePasswordRejected(id, name);
                break;
            }
        }
    });
    return true;
}

UnlockPasswordStore &KeepAliveManager::passwordStore() const
{
    return m_options.passwordStore ? *m_options.passwordStore
                                   : static_cast<UnlockPasswordStore &>(KeychainManager::shared());
}

// Reads one waiting share's password in the background to learn whether the store answers, and
// lets all waiting shares go once it does. Sweeps call this at their start, so it returns at once
// when no share is waiting or a check is still running.
void KeepAliveManager::checkPasswordStoreIsBack()
{
    QUuid probe;
    {
        std::lock_guard lock(m_credentialLock);
        if (m_storeMissingIDs.isEmpty())
            return;
        // Any waiting id will do, as the question is whether the store can be reached, not whether
        // this share has a password.
        probe = *m_storeMissingIDs.cbegin();
    }
    if (m_checkingPasswordStore)
        return;
    // Set and cleared on the main thread, so it needs no lock. It keeps successive sweeps from
    // piling up reads on a store that is slow to answer.
    m_checkingPasswordStore = true;
    QPointer<KeepAliveManager> self(this);
    // Resolved before the hop, so the background task never touches the manager.
    UnlockPasswordStore *store = &passwordStore();
    // The store may block while it starts: never on the main thread.
    Dispatch::global(
        [self, store, probe] {
            const UnlockPasswordStore::ReadResult read = store->read(UUIDText::upper(probe));
            // Only a failure with notAvailable keeps the shares waiting. Any other result,
            // including a different failure, shows that a store answered.
            const bool stillMissing = read.kind == UnlockPasswordStore::ReadResult::Kind::failed &&
                                      read.status == KeychainStatus::notAvailable;
            MainQueue::perform([self, stillMissing] {
                if (!self)
                    return;
                self->m_checkingPasswordStore = false;
                if (stillMissing)
                    return;
                QSet<QUuid> lifted;
                {
                    std::lock_guard lock(self->m_credentialLock);
                    // The ids are moved out under the lock and handled after it is released,
                    // because shareWasEdited() takes the same lock through
                    // forgetCredentialRejection().
                    lifted = std::exchange(self->m_storeMissingIDs, {});
                }
                if (lifted.isEmpty())
                    return;
                Log::keepAlive().notice("A password store is running again; reconnecting %{public}ld share(s).",
                                        {qlonglong(lifted.size())});
                for (const QUuid &id : std::as_const(lifted))
                    self->shareWasEdited(id);
            });
        },
        QoS::Utility);
}

bool KeepAliveManager::isCredentialRejected(const QUuid &shareID) const
{
    std::lock_guard lock(m_credentialLock);
    return m_credentialRejectedIDs.contains(shareID);
}

bool KeepAliveManager::isPasswordStoreMissing(const QUuid &shareID) const
{
    std::lock_guard lock(m_credentialLock);
    return m_storeMissingIDs.contains(shareID);
}

// Returns whether there was a rejection to lift, which shareWasEdited() uses to decide if a new
// attempt is worthwhile. The set that is asked from other threads changes at once; the published
// one follows on the main thread.
bool KeepAliveManager::forgetCredentialRejection(const QUuid &shareID)
{
    {
        std::lock_guard lock(m_credentialLock);
        if (!m_credentialRejectedIDs.remove(shareID))
            return false;
        m_storeMissingIDs.remove(shareID);
    }
    onMain([this, shareID] {
        QSet<QUuid> rejected = m_passwordRejectedShareIDs;
        if (rejected.remove(shareID))
            setPasswordRejectedShareIDs(rejected);
    });
    return true;
}

// An edit matters here only if the share was rejected; otherwise it returns and leaves the
// back-off alone. For a rejected share the retry record goes too, so the next attempt is not
// delayed by old failures.
void KeepAliveManager::shareWasEdited(const QUuid &shareID)
{
    if (!forgetCredentialRejection(shareID))
        return;
    forgetRetryRecord(shareID);
    // A sweep does nothing while keep-alive is off, so the share then gets its new attempt through
    // the login mounts.
    if (m_isEnabled)
        sweepNow(false);
    else
        retryLoginMounts();
}

// Drops the rejections of shares that are not in keeping. It must run on the main thread, since it
// reads and sets the published set directly instead of going through onMain().
void KeepAliveManager::pruneCredentialRejections(const QSet<QUuid> &keeping)
{
    QSet<QUuid> removed;
    {
        std::lock_guard lock(m_credentialLock);
        // Ids are collected first and subtracted afterwards, because removing from the set inside
        // this loop would invalidate its iterator.
        for (const QUuid &id : std::as_const(m_credentialRejectedIDs)) {
            if (!keeping.contains(id))
                removed.insert(id);
        }
        m_credentialRejectedIDs.subtract(removed);
        m_storeMissingIDs.subtract(removed);
    }
    // With A and B rejected and only A in keeping, removed is {B} and the published set becomes
    // {A}. When nothing was removed, nothing is published.
    if (!removed.isEmpty())
        setPasswordRejectedShareIDs(QSet<QUuid>(m_passwordRejectedShareIDs).subtract(removed));
}

} // namespace larkspire
