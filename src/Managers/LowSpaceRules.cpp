/*
 * Decides which volumes are nearly full, when the free-space poll is due, and what a poll's
 * readings change in the disk model. The settings yield a threshold fraction, which warning()
 * tests against one volume and warnings() against a whole disk list. The poll picks its volumes
 * through isPolled(); its readings come back keyed by mount point and give a new disk list, which
 * can go through warnings() again. No function here keeps state between calls.
 */
#include "Managers/LowSpaceRules.h"

#include "Platform/UserDefaults.h"
#include "Utilities/ByteCountFormatter.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace larkspire::LowSpaceRules {

std::optional<double> threshold(const UserDefaults &defaults)
{
    const QString enabledKey = QStringLiteral("lowSpaceWarningEnabled");
    // A missing key leaves the warning on; it takes a stored value that reads as false to turn it
    // off.
    if (defaults.value(enabledKey).isValid() && !defaults.boolValue(enabledKey, true))
        return std::nullopt;
    const QString percentKey = QStringLiteral("lowSpaceWarningPercent");
    const qint64 percent = defaults.value(percentKey).isValid() ? defaults.integerValue(percentKey, 90) : 90;
    // The stored number must match a choice exactly: 95 gives 0.95, while 85 or 0 falls through to
    // 0.9 below.
    if (std::find(std::begin(percentChoices), std::end(percentChoices), percent) != std::end(percentChoices))
        return double(percent) / 100.0;
    return 0.9;
}

int percentUsed(double fraction)
{
    // std::round rounds halves away from zero, as the display asks.
    if (!(fraction > 0))
        return 0; // also NaN: never cast what an int cannot hold
    // Capping comes before the cast, so 1.2 or infinity gives 100; 0.896 becomes 89.6 and shows as
    // 90.
    return int(std::round(std::min(fraction, 1.0) * 100.0));
}

std::optional<Warning> warning(const Volume &volume, PhysicalDiskType diskType, std::optional<double> threshold)
{
    if (!threshold || diskType == PhysicalDiskType::diskImage)
        return std::nullopt;
    if (!volume.isMounted || volume.isReadOnly || volume.category != DriveCategory::user)
        return std::nullopt;
    if (volume.storageError || volume.isLowSpaceMuted)
        return std::nullopt;
    // Small volumes (installers, boot sticks) are always "full"; a warning would only nag.
    if (volume.totalBytes && *volume.totalBytes < smallestWarnedVolumeBytes)
        return std::nullopt;
    // Unknown or non-finite usage gives no warning. With a threshold of 0.9 the limit is about
    // 0.895: 0.896 warns and reads as 90%, while 0.894, which would read as 89%, does not.
    if (!volume.usagePercentage || !std::isfinite(*volume.usagePercentage)
        || *volume.usagePercentage < *threshold - tolerance)
        return std::nullopt;
    return Warning{percentUsed(*volume.usagePercentage), volume.freeSpace};
}

QList<std::pair<Volume, Warning>> warnings(const QList<PhysicalDisk> &disks, std::optional<double> threshold)
{
    QList<std::pair<Volume, Warning>> result;
    // warning() would refuse each volume anyway; leaving here spares the walk over the disks.
    if (!threshold)
        return result;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (auto found = warning(volume, disk.type, threshold))
                result.append({volume, *found});
        }
    }
    return result;
}

PollDecision pollDecision(bool notificationsEnabled, std::optional<double> threshold, bool hasCandidates,
                          const QDateTime &lastUsageRead, const QDateTime &now)
{
    if (!notificationsEnabled || !threshold || !hasCandidates)
        return PollDecision::off();
    // With the 900-second interval, a reading at 12:00 makes a call at 12:10 wait until 12:15; at
    // 12:15 exactly the poll runs, since only a later due time waits.
    const QDateTime due = lastUsageRead.addSecs(pollIntervalSeconds);
    return due > now ? PollDecision::wait(due) : PollDecision::pollNow();
}

namespace {
bool isPolled(const PhysicalDisk &disk, const Volume &volume)
{
    // The one test behind pollCandidates() and hasPollCandidates(), so the two cannot disagree.
    return disk.type == PhysicalDiskType::physical && volume.isMounted && volume.mountPoint && !volume.isReadOnly &&
           volume.category == DriveCategory::user;
}
} // namespace

QList<Volume> pollCandidates(const QList<PhysicalDisk> &disks)
{
    QList<Volume> result;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (isPolled(disk, volume))
                result.append(volume);
        }
    }
    return result;
}

bool hasPollCandidates(const QList<PhysicalDisk> &disks)
{
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (isPolled(disk, volume))
                return true;
        }
    }
    return false;
}

namespace {
void applyReading(Volume &volume, const QHash<QString, FileSystemUsage::Outcome> &usage)
{
    if (!volume.mountPoint)
        return;
    const auto found = usage.constFind(*volume.mountPoint);
    // The total must be positive because it is the divisor further down.
    if (found == usage.cend() || found->kind != FileSystemUsage::Outcome::Kind::usage || found->total <= 0)
        return;
    const qint64 free = std::max<qint64>(found->free, 0);
    // A total of 1000 with 250 free gives 750 used and a fraction of 0.75. More free than total
    // counts as 0 used.
    const qint64 used = std::max<qint64>(found->total - found->free, 0);
    volume.freeSpace = ByteCountFormatter::string(free);
    volume.usedSpace = ByteCountFormatter::string(used);
    volume.usagePercentage = std::min(double(used) / double(found->total), 1.0);
    // A good reading replaces the refresh's "could not read" verdict.
    volume.storageError = std::nullopt;
}
} // namespace

QList<PhysicalDisk> applyingPolledUsage(const QHash<QString, FileSystemUsage::Outcome> &usage,
                                        const QList<PhysicalDisk> &disks)
{
    // The edits go into this copy; the caller's list keeps its old figures.
    QList<PhysicalDisk> result = disks;
    for (PhysicalDisk &disk : result) {
        if (disk.type != PhysicalDiskType::physical)
            continue;
        for (Volume &volume : disk.partitions)
            applyReading(volume, usage);
        for (APFSContainer &container : disk.containers) {
            for (Volume &volume : container.volumes)
                applyReading(volume, usage);
        }
    }
    return result;
}

QString message(const Warning &warning)
{
    // Both values go into one arg() call, so a percent sign in the free text is not taken for a
    // placeholder.
    if (warning.free) {
        //: Low space warning tooltip: percent used, free space
        return QCoreApplication::translate("LowSpaceRules", "Almost full: %1% used, %2 free")
            .arg(QString::number(warning.percentUsed), *warning.free);
    }
    //: Low space warning tooltip when the free space is unknown
    return QCoreApplication::translate("LowSpaceRules", "Almost full: %1% used").arg(warning.percentUsed);
}

} // namespace larkspire::LowSpaceRules
