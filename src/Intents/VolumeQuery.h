#pragma once

#include "Intents/VolumeEntity.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace larkspire {

/// The volumes a shortcut may pick, and the entities of stored identifiers.
struct VolumeQuery {
    /// The planner's candidates over the inventory's current list (no refresh). Main thread.
    static QList<Volume> knownVolumes();
    /// One entity per identifier, in order: the current volume of a UUID
    /// identifier, else a placeholder (a bare name always is one).
    static QList<VolumeEntity> entities(const QStringList &identifiers, const QList<Volume> &current);
    /// One entity per distinct identifier, in Finder order of the names, then
    /// by subtitle, then in disk order.
    static QList<VolumeEntity> suggestions(const QList<Volume> &volumes);

    /// `entities` over the known volumes, without a refresh. Main thread; `then` runs at once.
    static void entities(const QStringList &identifiers, const std::function<void(const QList<VolumeEntity> &)> &then);
    /// The suggestions after a fresh disk-list refresh. Main thread; `then` runs once.
    static void suggestedEntities(std::function<void(const QList<VolumeEntity> &)> then);
};

} // namespace larkspire
