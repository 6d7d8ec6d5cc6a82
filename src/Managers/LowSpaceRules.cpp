#include "Managers/LowSpaceRules.h"

#include "Platform/UserDefaults.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace larkspire::LowSpaceRules {

std::optional<double> threshold(const UserDefaults &defaults)
{
    const QString enabledKey = QStringLiteral("lowSpaceWarningEnabled");
    if (defaults.value(enabledKey).isValid() && !defaults.boolValue(enabledKey, true))
        return std::nullopt;
    const QString percentKey = QStringLiteral("lowSpaceWarningPercent");
    const qint64 percent = defaults.value(percentKey).isValid() ? defaults.integerValue(percentKey, 90) : 90;
    if (std::find(std::begin(percentChoices), std::end(percentChoices), percent) != std::end(percentChoices))
        return double(percent) / 100.0;
    return 0.9;
}

int percentUsed(double fraction)
{
    // std::round rounds halves away from zero, as the display asks.
    if (!(fraction > 0))
        return 0; // also NaN: never cast what an int cannot hold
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
    if (!volume.usagePercentage || !std::isfinite(*volume.usagePercentage)
        || *volume.usagePercentage < *threshold - tolerance)
        return std::nullopt;
    return Warning{percentUsed(*volume.usagePercentage), volume.freeSpace};
}

QList<std::pair<Volume, Warning>> warnings(const QList<PhysicalDisk> &disks, std::optional<double> threshold)
{
    QList<std::pair<Volume, Warning>> result;
    if (!threshold)
        return result;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.allVolumes()) {
            if (auto found = warning(volume, disk.type, threshold))
                result.append({volume, *found});
        }
    }
    return result;
}

QString message(const Warning &warning)
{
    if (warning.free) {
        //: Low space warning tooltip: percent used, free space
        return QCoreApplication::translate("LowSpaceRules", "Almost full: %1% used, %2 free")
            .arg(QString::number(warning.percentUsed), *warning.free);
    }
    //: Low space warning tooltip when the free space is unknown
    return QCoreApplication::translate("LowSpaceRules", "Almost full: %1% used").arg(warning.percentUsed);
}

} // namespace larkspire::LowSpaceRules
