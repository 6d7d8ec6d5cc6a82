#pragma once

#include "Intents/NetworkShareEntity.h"

#include <QHash>
#include <QList>
#include <QUuid>

namespace larkspire {

/// The saved shares a shortcut may pick, and the entities of stored UUIDs.
/// Shares connected by hand are never entities; nothing here refreshes.
struct NetworkShareQuery {
    /// One entity per saved share, in saved order, with its entry of the map.
    static QList<NetworkShareEntity> entityList(const QList<NetworkShare> &shares,
                                                const QHash<QUuid, QString> &mountPointsByShareID);
    /// The entities whose id was asked for, in saved order (not the order asked).
    static QList<NetworkShareEntity> entities(const QList<QUuid> &identifiers,
                                              const QList<NetworkShareEntity> &all);

    /// Over the saved shares and the share manager's current map. Main thread.
    static QList<NetworkShareEntity> suggestedEntities();
    static QList<NetworkShareEntity> entities(const QList<QUuid> &identifiers);
};

} // namespace larkspire
