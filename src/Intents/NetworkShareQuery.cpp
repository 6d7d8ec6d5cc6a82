/*
 * Joins the saved shares with the share manager's mount points to make entities. The static
 * overloads with explicit inputs do the work; the others feed them the current state of the two
 * shared managers.
 */
#include "Intents/NetworkShareQuery.h"

#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"

namespace larkspire {

QList<NetworkShareEntity> NetworkShareQuery::entityList(const QList<NetworkShare> &shares,
                                                        const QHash<QUuid, QString> &mountPointsByShareID)
{
    QList<NetworkShareEntity> result;
    for (const NetworkShare &share : shares) {
        // A share without an entry in the map still yields an entity, as not mounted.
        const auto entry = mountPointsByShareID.constFind(share.id);
        result.append(NetworkShareEntity(
            share, entry == mountPointsByShareID.constEnd() ? std::nullopt : std::optional<QString>(*entry)));
    }
    return result;
}

QList<NetworkShareEntity> NetworkShareQuery::entities(const QList<QUuid> &identifiers,
                                                      const QList<NetworkShareEntity> &all)
{
    QList<NetworkShareEntity> result;
    // Walking the saved list gives its order and removes repeats: asking for B, A, B with A, B
    // saved returns A, B. Unknown ids simply drop out.
    for (const NetworkShareEntity &entity : all) {
        if (identifiers.contains(entity.id))
            result.append(entity);
    }
    return result;
}

QList<NetworkShareEntity> NetworkShareQuery::suggestedEntities()
{
    return entityList(PersistenceManager::shared().networkShares(), NetworkMountManager::shared().mountPointsByShareID());
}

QList<NetworkShareEntity> NetworkShareQuery::entities(const QList<QUuid> &identifiers)
{
    return entities(identifiers, suggestedEntities());
}

} // namespace larkspire
