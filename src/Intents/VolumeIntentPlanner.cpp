/*
 * Decides which volume or disk a shortcut's reference means, working purely on the lists passed
 * in. An identifier is parsed into a `Reference`, which `match` resolves by UUID or by name to one
 * volume, none, or an ambiguity. `ejectPlan` builds on that match and adds the checks on
 * protection and on the disk's kind and verification, ending in a disk or a ready message.
 * `identifier` writes the form that `Reference` reads, so the two must change together.
 */
#include "Intents/VolumeIntentPlanner.h"

#include "Managers/BulkVolumeActions.h"
#include "Utilities/UUIDText.h"

#include <QCoreApplication>

#include <algorithm>

namespace larkspire {
namespace {

const QString kUUIDPrefix = QStringLiteral("volume-uuid:");
// The text form of a UUID: 32 hexadecimal digits and 4 hyphens.
constexpr qsizetype kUUIDLength = 36;

bool hasStableUUID(const Volume &volume)
{
    return volume.stableVolumeUUID().has_value();
}

QString filled(const char *key, const QString &argument, const IntentMessages::Localize &localize)
{
    // The lookup comes before the filling, because the key must still hold its placeholder to be
    // found among the translations.
    return IntentMessages::fill(localize(QString::fromUtf8(key)), {argument});
}

bool isEjectableKind(const PhysicalDisk &disk)
{
    return disk.type == PhysicalDiskType::physical || disk.type == PhysicalDiskType::diskImage;
}

} // namespace

// The name starts as the whole identifier, so each early return leaves a valid plain-name
// reference. With "volume-uuid:", a UUID and ":Work:2", the 36 characters after the prefix become
// the UUID, the colon at index 36 is skipped, and the name is "Work:2".
VolumeIntentPlanner::Reference::Reference(const QString &identifier) : name(identifier)
{
    if (!identifier.startsWith(kUUIDPrefix))
        return;
    const QStringView rest = QStringView(identifier).mid(kUUIDPrefix.size());
    const QStringView candidate = rest.left(kUUIDLength);
    if (!UUIDText::isUUID(candidate))
        return;
    // The size test must come first, as it guards the index. A UUID with nothing after it is thus
    // a plain name, while one followed by a lone colon gives a UUID and an empty name.
    if (rest.size() <= kUUIDLength || rest[kUUIDLength] != u':')
        return;
    volumeUUID = candidate.toString();
    name = rest.mid(kUUIDLength + 1).toString();
}

QString VolumeIntentPlanner::identifier(const Volume &volume)
{
    if (const std::optional<QString> uuid = volume.stableVolumeUUID())
        return kUUIDPrefix + *uuid + u':' + volume.name;
    return volume.name;
}

QList<Volume> VolumeIntentPlanner::candidates(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs)
{
    QList<Volume> result;
    for (const PhysicalDisk &disk : BulkVolumeActions::actionableDisks(disks, unverifiedDiskIDs)) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.category == DriveCategory::user)
                result.append(volume);
        }
    }
    return result;
}

VolumeIntentPlanner::Match VolumeIntentPlanner::match(const QString &name, const QList<Volume> &volumes)
{
    // Only the wanted name is trimmed; volume names are compared as they stand.
    const QString wanted = name.trimmed();
    // Without this a blank name would match any volume whose own name is empty.
    if (wanted.isEmpty())
        return NotFound{};
    QList<Volume> hits;
    for (const Volume &volume : volumes) {
        if (QString::compare(volume.name, wanted, Qt::CaseInsensitive) == 0)
            hits.append(volume);
    }
    if (hits.isEmpty())
        return NotFound{};
    if (hits.size() == 1)
        return Found{hits.first()};
    // Several names differ at most in case here. With "Data" and "data" present, "data" finds the
    // second, while "DATA" has no exact hit and is ambiguous. Two volumes both called "data" are
    // ambiguous as well. The pointer stays valid because `hits` no longer changes.
    const Volume *exact = nullptr;
    for (const Volume &hit : hits) {
        if (hit.name == wanted) {
            if (exact)
                return Ambiguous{};
            exact = &hit;
        }
    }
    if (!exact)
        return Ambiguous{};
    return Found{*exact};
}

VolumeIntentPlanner::Match VolumeIntentPlanner::match(const Reference &reference, const QList<Volume> &volumes)
{
    if (!reference.volumeUUID)
        return match(reference.name, volumes);
    // The fallback by name leaves out volumes with a stable UUID, because one that failed the
    // comparison is known to be a different volume. If the stored UUID is gone and another
    // "Backup" has its own UUID, the answer is `NotFound` rather than the wrong drive.
    QList<Volume> withoutUUID;
    for (const Volume &volume : volumes) {
        if (!hasStableUUID(volume)) {
            withoutUUID.append(volume);
            continue;
        }
        if (QString::compare(volume.id, *reference.volumeUUID, Qt::CaseInsensitive) == 0)
            return Found{volume};
    }
    return match(reference.name, withoutUUID);
}

VolumeIntentPlanner::EjectPlan VolumeIntentPlanner::ejectPlan(const Reference &reference,
                                                              const QList<PhysicalDisk> &disks,
                                                              const QSet<QString> &unverifiedDiskIDs,
                                                              const IntentMessages::Localize &localize)
{
    // Unverified disks stay in this list, unlike in `candidates`, so that such a disk gets its own
    // message below instead of "No volume named".
    QList<PhysicalDisk> considered;
    QList<Volume> volumes;
    for (const PhysicalDisk &disk : disks) {
        if (!isEjectableKind(disk))
            continue;
        considered.append(disk);
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.category == DriveCategory::user)
                volumes.append(volume);
        }
    }
    const Match found = match(reference, volumes);
    if (std::holds_alternative<NotFound>(found))
        return Failure{noVolumeMessage(reference.name, localize)};
    if (std::holds_alternative<Ambiguous>(found))
        return Failure{ambiguousMessage(reference.name, localize)};
    const Volume &volume = std::get<Found>(found).volume;
    // The picked volume is checked before its disk, so its own protection gives the more specific
    // message.
    if (volume.isProtected)
        return Failure{protectedMessage(volume.name, localize)};

    // A match carries a copy of the volume but not its disk, so the holder is looked up again by
    // volume id.
    for (const PhysicalDisk &disk : considered) {
        const QList<Volume> all = disk.allVolumes();
        const bool holds =
            std::any_of(all.begin(), all.end(), [&](const Volume &v) { return v.id == volume.id; });
        if (!holds)
            continue;
        // Ejecting takes every volume of the disk away, so a single protected one blocks it. All
        // volumes are checked, not just those in the user category.
        if (std::any_of(all.begin(), all.end(), [](const Volume &v) { return v.isProtected; }))
            //: Shortcuts result
            return Failure{filled(QT_TRANSLATE_NOOP("IntentMessages",
                                                    "The disk holding “%@” has a protected volume, so it was not ejected."),
                                  volume.name, localize)};
        // Disk images skip this test; only a physical disk can be refused as unverified.
        if (disk.type == PhysicalDiskType::physical && unverifiedDiskIDs.contains(disk.id))
            //: Shortcuts result
            return Failure{filled(QT_TRANSLATE_NOOP("IntentMessages",
                                                    "Larkspire could not determine whether “%@” is an external disk, "
                                                    "so it was not ejected. Try again in a moment."),
                                  disk.displayName(), localize)};
        return RunDisk{disk};
    }
    // The match came from these same disks, so a holder is expected; this covers the path on which
    // none turns up.
    return Failure{noVolumeMessage(reference.name, localize)};
}

std::optional<QString> VolumeIntentPlanner::mountPoint(const Volume &volume, const QList<Volume> &volumes)
{
    // An entry with the same id decides first, and the UUID is tried only when there is none. The
    // first entry found is final: if it is unmounted the result is absent, even if a later entry
    // would have a path.
    const Volume *deciding = nullptr;
    for (const Volume &entry : volumes) {
        if (entry.id == volume.id) {
            deciding = &entry;
            break;
        }
    }
    if (!deciding) {
        // The id is compared as a UUID below, which makes sense only for a volume that has a
        // stable one.
        if (!hasStableUUID(volume))
            return std::nullopt;
        for (const Volume &entry : volumes) {
            const std::optional<QString> uuid = entry.stableVolumeUUID();
            if (uuid && QString::compare(*uuid, volume.id, Qt::CaseInsensitive) == 0) {
                deciding = &entry;
                break;
            }
        }
    }
    if (!deciding || !deciding->isMounted || !deciding->mountPoint)
        return std::nullopt;
    const QString trimmed = deciding->mountPoint->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QList<Volume> VolumeIntentPlanner::mountedVolumes(const QList<PhysicalDisk> &disks,
                                                  const QSet<QString> &unverifiedDiskIDs)
{
    const QList<PhysicalDisk> actionable = BulkVolumeActions::actionableDisks(disks, unverifiedDiskIDs);
    // Two passes group the disks and keep the incoming order within each group: image A, disk B,
    // image C, disk D becomes B, D, A, C.
    QList<PhysicalDisk> ordered;
    for (const PhysicalDisk &disk : actionable) {
        if (disk.type != PhysicalDiskType::diskImage)
            ordered.append(disk);
    }
    for (const PhysicalDisk &disk : actionable) {
        if (disk.type == PhysicalDiskType::diskImage)
            ordered.append(disk);
    }
    QList<Volume> result;
    for (const PhysicalDisk &disk : ordered) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.category == DriveCategory::user && volume.isMounted)
                result.append(volume);
        }
    }
    return result;
}

QString VolumeIntentPlanner::noVolumeMessage(const QString &name, const IntentMessages::Localize &localize)
{
    //: Shortcuts result
    return filled(QT_TRANSLATE_NOOP("IntentMessages", "No volume named “%@”."), name, localize);
}

QString VolumeIntentPlanner::ambiguousMessage(const QString &name, const IntentMessages::Localize &localize)
{
    //: Shortcuts result
    return filled(QT_TRANSLATE_NOOP("IntentMessages",
                                    "More than one volume is named “%@”. Choose the volume again in the shortcut."),
                  name, localize);
}

QString VolumeIntentPlanner::protectedMessage(const QString &name, const IntentMessages::Localize &localize)
{
    //: Shortcuts result
    return filled(QT_TRANSLATE_NOOP("IntentMessages", "“%@” is protected and cannot be unmounted."), name, localize);
}

} // namespace larkspire
