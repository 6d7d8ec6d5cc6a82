// The mounts and unmounts of saved shares under way, and waiting for them to end.

#include "Managers/NetworkMountManager.h"

#include "Utilities/MainQueue.h"

#include <QPointer>

namespace larkspire {

QSet<QUuid> NetworkMountManager::shareIDsInFlight()
{
    QSet<QUuid> ids = mounter().mountsInFlight();
    for (auto it = m_shareUnmountsInFlight.constBegin(); it != m_shareUnmountsInFlight.constEnd(); ++it)
        ids.insert(it.key());
    return ids;
}

void NetworkMountManager::whenSharesSettled(const QSet<QUuid> &shareIDs, QObject *context,
                                            std::function<void()> settled)
{
    QPointer<QObject> guard(context);
    if (!guard)
        return;
    QPointer<NetworkMountManager> self(this);
    // Looked at again after each end: an operation may follow another.
    const auto again = [self, shareIDs, guard, settled] {
        if (self && guard)
            self->whenSharesSettled(shareIDs, guard, settled);
    };
    const QSet<QUuid> mounting = mounter().mountsInFlight() & shareIDs;
    if (!mounting.isEmpty()) {
        mounter().whenSettled(*mounting.constBegin(), again);
        return;
    }
    for (const QUuid &id : shareIDs) {
        if (m_shareUnmountsInFlight.contains(id)) {
            m_shareUnmountWaiters.append(again);
            return;
        }
    }
    settled();
}

void NetworkMountManager::beginShareUnmounts(const QList<NetworkShare> &shares)
{
    for (const NetworkShare &share : shares)
        ++m_shareUnmountsInFlight[share.id];
}

void NetworkMountManager::endShareUnmounts(const QList<NetworkShare> &shares)
{
    for (const NetworkShare &share : shares) {
        const auto it = m_shareUnmountsInFlight.find(share.id);
        if (it != m_shareUnmountsInFlight.end() && --*it <= 0)
            m_shareUnmountsInFlight.erase(it);
    }
    // After the caller's completion has run: a waiter then finds the state it left.
    for (const std::function<void()> &waiter : std::exchange(m_shareUnmountWaiters, {}))
        MainQueue::perform(waiter);
}

} // namespace larkspire
