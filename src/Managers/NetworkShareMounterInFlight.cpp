// What the share mounter has under way, for those who must wait for it (the
// unmount before sleep).

#include "Managers/NetworkShareMounter.h"

namespace larkspire {

QSet<QUuid> NetworkShareMounter::mountsInFlight() const
{
    std::lock_guard lock(m_mountLock);
    QSet<QUuid> ids;
    for (auto it = m_pendingMountCompletions.constBegin(); it != m_pendingMountCompletions.constEnd(); ++it)
        ids.insert(it.key());
    return ids;
}

void NetworkShareMounter::whenSettled(const QUuid &shareID, std::function<void()> settled)
{
    {
        std::lock_guard lock(m_mountLock);
        const auto it = m_pendingMountCompletions.find(shareID);
        if (it != m_pendingMountCompletions.end()) {
            // Joins the attempt like a requester, so it runs after the others.
            it->append([settled](bool, const std::optional<QString> &) { settled(); });
            return;
        }
    }
    settled();
}

} // namespace larkspire
