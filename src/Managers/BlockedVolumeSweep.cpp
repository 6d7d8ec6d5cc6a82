/*
 * Takes one `diskutil list` snapshot, finds each blocked record's device in it by volume UUID and
 * disk UUID, and unmounts that device through the runner handed in. `run` drives the pass:
 * `targetDevice` chooses the device and the local `unmount` does the tries. The snapshot is not
 * renewed between volumes, so a volume may already be gone when its turn comes; the unmount step
 * counts that as done.
 */
#include "Managers/BlockedVolumeSweep.h"
#include "Managers/VolumeOperationSupport.h"

#include "Utilities/Log.h"
#include "Utilities/PlistDecoding.h"
#include "Utilities/UUIDText.h"

namespace larkspire {
namespace {

// A value of another type, or none at all, gives an empty list, and items that are not maps are
// dropped. Callers can therefore pass `value(key)` without checking that the key exists.
QList<QVariantMap> dictionaries(const QVariant &value)
{
    QList<QVariantMap> out;
    if (value.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant &item : value.toList())
        if (item.typeId() == QMetaType::QVariantMap)
            out.append(item.toMap());
    return out;
}

// Absent for a missing key and for a value that is not a string; an empty string is returned as it
// is.
std::optional<QString> stringValue(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.cend() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

std::optional<QString> canonicalUUID(const QString &text)
{
    const std::optional<QUuid> uuid = UUIDText::parse(text);
    if (!uuid)
        return std::nullopt;
    return UUIDText::upper(*uuid);
}

using VolumeOperationSupport::succeeded;

// One blocked volume, up to three tries.
void unmount(const ManagedVolumeInfo &info, const QString &uuid, const QString &device,
             const BlockedVolumeSweep::Runner &run, const BlockedVolumeSweep::Sleeper &sleep,
             const BlockedVolumeSweep::Notifier &notify)
{
    using namespace BlockedVolumeSweep;
    // The pause comes before tries two and three only, so a volume that stays mounted costs two
    // pauses, 6 seconds in all, on top of three command runs.
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        if (attempt > 1)
            sleep(retryPauseSeconds);
        const ProcessResult result = run(diskutilPath, {QStringLiteral("unmount"), device});
        if (succeeded(result)) {
            Log::mounter().notice("Unmounted blocked volume “%{private}s” after startup.", {info.name});
            return;
        }
        // A failed command can still mean that the goal is reached: when either stream says the
        // volume is not mounted, the tries end without a report. Both streams are searched, in
        // lower case, so neither the stream nor the letter case of the message matters.
        const QString output = (result.stdout + u'\n' + result.stderr).toLower();
        if (output.contains(QLatin1String("already unmounted")) || output.contains(QLatin1String("not mounted"))) {
            Log::mounter().info("Blocked volume “%{private}s” was already unmounted.", {info.name});
            return;
        }
        Log::mounter().error("Could not unmount blocked volume “%{private}s” (attempt %{public}ld/%{public}ld): %{private}s",
                             {info.name, attempt, maxAttempts, result.stderr});
    }
    // Reached only after every try failed; both returns above skip the report.
    notify(info.name, uuid);
}

} // namespace

void BlockedVolumeSweep::run(const QList<ManagedVolumeInfo> &infos, const Runner &run, const Sleeper &sleep,
                             const Notifier &notify)
{
    const ProcessResult listing = run(diskutilPath, {QStringLiteral("list"), QStringLiteral("-plist")});
    // Without a readable listing nothing can be matched, so the sweep ends here: no unmount is
    // tried and `notify` is not called.
    if (!succeeded(listing))
        return;
    const std::optional<QVariantMap> list = PlistDecoding::decode(listing.outputBytes(), QStringLiteral("diskutil list"));
    if (!list)
        return;
    for (const ManagedVolumeInfo &info : infos) {
        const std::optional<QString> uuid = canonicalUUID(info.volumeUUID);
        if (!uuid)
            continue;
        // No device means not listed, ambiguous, on another disk or not mounted. Such a record is
        // passed over without a report, and the next one is still handled.
        const std::optional<QString> device = targetDevice(*list, info);
        if (!device)
            continue;
        unmount(info, *uuid, *device, run, sleep, notify);
    }
}

QList<QVariantMap> BlockedVolumeSweep::volumeEntries(const QVariantMap &list)
{
    QList<QVariantMap> out;
    // One disk entry can carry both lists. They are flattened into one, so a UUID that occurs in a
    // partition and in an APFS volume counts as two matches later.
    for (const QVariantMap &disk : dictionaries(list.value(QStringLiteral("AllDisksAndPartitions")))) {
        out.append(dictionaries(disk.value(QStringLiteral("Partitions"))));
        out.append(dictionaries(disk.value(QStringLiteral("APFSVolumes"))));
    }
    return out;
}

std::optional<QString> BlockedVolumeSweep::targetDevice(const QVariantMap &list, const ManagedVolumeInfo &info)
{
    const std::optional<QString> uuid = canonicalUUID(info.volumeUUID);
    if (!uuid)
        return std::nullopt;
    QList<QVariantMap> matches;
    // The whole listing is searched instead of stopping at the first hit, because a second match
    // has to be noticed: it makes the choice ambiguous.
    for (const QVariantMap &volume : volumeEntries(list)) {
        const std::optional<QString> listed = stringValue(volume, QStringLiteral("VolumeUUID"));
        if (listed && listed->compare(*uuid, Qt::CaseInsensitive) == 0)
            matches.append(volume);
    }
    if (matches.isEmpty())
        return std::nullopt;
    if (matches.size() > 1) {
        // Volumes that share a UUID cannot be told apart: none of them is touched.
        Log::mounter().notice("Skipped blocked volume “%{private}s”: %{public}ld volumes share its UUID.",
                              {info.name, qlonglong(matches.size())});
        return std::nullopt;
    }
    const QVariantMap &volume = matches.first();
    // The same volume UUID on another disk is another volume.
    const QString diskUUID = stringValue(volume, QStringLiteral("DiskUUID")).value_or(QStringLiteral("NONE"));
    // A volume listed without a disk UUID counts as “NONE”, so it matches only a record whose own
    // `diskUUID` is “NONE”, in any letter case. A record with a real disk UUID never matches such
    // a volume.
    if (diskUUID.compare(info.diskUUID, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return mountedDevice(volume);
}

std::optional<QString> BlockedVolumeSweep::mountedDevice(const QVariantMap &volume)
{
    const std::optional<QString> device = stringValue(volume, QStringLiteral("DeviceIdentifier"));
    const std::optional<QString> mountPoint = stringValue(volume, QStringLiteral("MountPoint"));
    if (!device || !mountPoint)
        return std::nullopt;
    // A mount point that is blank or reads “Not Mounted” counts as unmounted, just like a missing
    // one; “ not mounted ” is trimmed and matches too.
    const QString trimmed = mountPoint->trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("Not Mounted"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return device;
}

} // namespace larkspire
