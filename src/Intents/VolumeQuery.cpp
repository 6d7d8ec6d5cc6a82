/*
 * Supplies the volumes offered in the shortcut's picker and rebuilds entities from stored
 * identifiers. Both paths read the shared `DriveManager` through `knownVolumes`, but only the
 * suggestions wait for a refresh first. Stored identifiers are resolved by UUID alone and give a
 * placeholder when nothing matches, so a missing drive does not drop out of the result.
 */
#include "Intents/VolumeQuery.h"

#include "Intents/IntentActions.h"
#include "Intents/VolumeIntentPlanner.h"
#include "Managers/DriveManager.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace larkspire {

namespace {

// "Disk 2" before "Disk 10", as the file manager orders names. The collator's own
// numeric mode is not honoured by every collation backend (the C locale's is not),
// so runs of digits are compared by value here and the rest by the collator.
int naturalCompare(const QCollator &collator, const QString &a, const QString &b)
{
    // Both names are cut into alternating runs of digits and other characters, compared pair by
    // pair until one differs. For "Disk 2" and "Disk 10" the runs "Disk " tie, then 2 against 10
    // decides.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a.at(i).isDigit();
        const bool digitB = b.at(j).isDigit();
        qsizetype endA = i, endB = j;
        while (endA < a.size() && a.at(endA).isDigit() == digitA)
            ++endA;
        while (endB < b.size() && b.at(endB).isDigit() == digitB)
            ++endB;
        const QStringView runA = QStringView(a).mid(i, endA - i);
        const QStringView runB = QStringView(b).mid(j, endB - j);
        int order = 0;
        if (digitA && digitB) {
            // Leading zeros are skipped but the last digit is kept, so "000" becomes "0" and "007"
            // ties with "7".
            qsizetype za = 0, zb = 0;
            while (za + 1 < runA.size() && runA.at(za) == u'0')
                ++za;
            while (zb + 1 < runB.size() && runB.at(zb) == u'0')
                ++zb;
            // Without leading zeros the longer run is the larger number, and equal lengths compare
            // digit by digit. Nothing is converted to an integer, so long runs cannot overflow.
            const QStringView valueA = runA.mid(za), valueB = runB.mid(zb);
            order = valueA.size() != valueB.size() ? (valueA.size() < valueB.size() ? -1 : 1)
                                                   : valueA.compare(valueB);
        } else {
            order = collator.compare(runA, runB);
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    // All shared runs tied, so the name with something left over sorts later: "Disk" comes before
    // "Disk 2".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace


QList<Volume> VolumeQuery::knownVolumes()
{
    const DriveManager &drives = DriveManager::shared();
    // An absent disk list counts as an empty one, so callers get no volumes rather than an error.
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
                // The id is compared only for volumes with a stable UUID; for others it is not
                // taken as one.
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
        // Volumes without a stable UUID share an identifier when they share a name. The first one
        // in the list then supplies the subtitle and state for all of them.
        if (seen.contains(identifier))
            continue;
        seen.insert(identifier);
        entities.append(VolumeEntity(identifier, volume));
    }
    // One collation for the whole list, as the Finder orders names.
    QCollator collator;
    // Names that differ only in case tie here and are ordered by subtitle.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort is needed so that entries equal in both name and subtitle keep the order of
    // the volume list.
    std::stable_sort(entities.begin(), entities.end(), [&](const VolumeEntity &a, const VolumeEntity &b) {
        const int byName = naturalCompare(collator, a.title(), b.title());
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
    // The known volumes are read inside the callback, after the refresh; reading them before the
    // call would offer the old list.
    IntentActions::refreshedDriveManager([then = std::move(then)](DriveManager &) { then(suggestions(knownVolumes())); });
}

} // namespace larkspire
