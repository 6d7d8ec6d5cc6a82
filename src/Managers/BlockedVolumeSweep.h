#pragma once

#include "Models/ManagedVolumeInfo.h"
#include "Models/ProcessResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace larkspire {

/// Unmounts blocked volumes that the system mounted before the blocking
/// session existed (at boot or login). Runs once after launch on a background
/// thread; the command runner, the pause between tries and the report of a
/// volume that stays mounted are handed in.
namespace BlockedVolumeSweep {

using Runner = std::function<ProcessResult(const QString &executable, const QStringList &arguments)>;
using Sleeper = std::function<void(double seconds)>;
/// The volume's name and its upper-case volume UUID.
using Notifier = std::function<void(const QString &name, const QString &volumeUUID)>;

inline constexpr int maxAttempts = 3;
inline constexpr double retryPauseSeconds = 3.0;
inline const QString diskutilPath = QStringLiteral("/usr/sbin/diskutil");

/// Lists the disks once, then unmounts every mounted blocked volume, up to three
/// tries each; `notify` gets those that stayed mounted. Blocks throughout.
void run(const QList<ManagedVolumeInfo> &infos, const Runner &run, const Sleeper &sleep, const Notifier &notify);

/// The partitions and APFS volumes of every disk of a `diskutil list -plist` answer.
QList<QVariantMap> volumeEntries(const QVariantMap &list);
/// The device to unmount for the record: its only listed volume with that UUID,
/// on the record's disk, when mounted.
std::optional<QString> targetDevice(const QVariantMap &list, const ManagedVolumeInfo &info);
/// The device identifier of a listed volume that has a mount point.
std::optional<QString> mountedDevice(const QVariantMap &volume);

} // namespace BlockedVolumeSweep

} // namespace larkspire
