#include "Intents/VolumeQuery.h"

#include "Intents/IntentActions.h"
#include "Intents/VolumeIntentPlanner.h"
#include "Managers/DriveManager.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace larkspire {

QList<Volume> VolumeQuery::knownVolumes()
{
    const DriveManager &drives = DriveManager::shared();
    return VolumeIntentPlanner::candidates(drives.physicalDisks().value_or(QList<PhysicalDisk>()),
                                           drives.unverifiedDiskIDs());
}

QList<VolumeEntity> VolumeQuery::entities(const QStringList &identifiers, const QList<Volume> &current)
{
    QList<VolumeEntity> result;
    for (const QString &identifier : identifiers) {
        const VolumeIntentPlanner::Reference reference(identifier);
        const Volume *found = nullptr;
        if (reference.volumeUUID) {
            for (const Volume &volume : current) {
                if (volume.stableVolumeUUID()
                    && QString::compare(volume.id, *reference.volumeUUID, Qt::CaseInsensitive) == 0) {
                    found = &volume;
                    break;
                }
            }
        }
        result.append(found ? VolumeEntity(identifier, *found) : VolumeEntity::placeholder(identifier));
    }
    return result;
}

QList<VolumeEntity> VolumeQuery::suggestions(const QList<Volume> &volumes)
{
    QList<VolumeEntity> entities;
    QSet<QString> seen;
    for (const Volume &volume : volumes) {
        const QString identifier = VolumeIntentPlanner::identifier(volume);
        if (seen.contains(identifier))
            continue;
        seen.insert(identifier);
        entities.append(VolumeEntity(identifier, volume));
    }
    // One collation for the whole list, as the Finder orders names.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(entities.begin(), entities.end(), [&](const VolumeEntity &a, const VolumeEntity &b) {
        const int byName = collator.compare(a.title(), b.title());
        if (byName != 0)
            return byName < 0;
        // Code points, not UTF-16 units, so characters beyond the BMP sort by value.
        return a.subtitle.value_or(QString()).toUcs4() < b.subtitle.value_or(QString()).toUcs4();
    });
    return entities;
}

void VolumeQuery::entities(const QStringList &identifiers, const std::function<void(const QList<VolumeEntity> &)> &then)
{
    then(entities(identifiers, knownVolumes()));
}

void VolumeQuery::suggestedEntities(std::function<void(const QList<VolumeEntity> &)> then)
{
    IntentActions::refreshedDriveManager([then = std::move(then)](DriveManager &) { then(suggestions(knownVolumes())); });
}

} // namespace larkspire
