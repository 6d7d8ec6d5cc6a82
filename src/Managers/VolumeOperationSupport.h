#pragma once

#include "Models/DiskModels.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/Shell.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace larkspire {

/// Small lookups the volume operations share: tool paths and the clock of the
/// installed platform, running diskutil and announcing a manual mount.
namespace VolumeOperationSupport {

inline QString diskutilPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->diskutil();
    return QStringLiteral("/usr/sbin/diskutil");
}

/// Runs diskutil with `arguments`, without input.
inline ProcessResult runDiskutil(const QStringList &arguments, double timeout)
{
    return runProcess(diskutilPath(), arguments, std::nullopt, timeout);
}

inline QString tmutilPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->tmutil();
    return QStringLiteral("/usr/bin/tmutil");
}

inline QDateTime now()
{
    if (Platform::isInstalled() && Platform::current().now)
        return Platform::current().now();
    return QDateTime::currentDateTimeUtc();
}

inline bool boolDefault(const QString &key, bool fallback)
{
    if (Platform::isInstalled() && Platform::current().defaults)
        return Platform::current().defaults->boolValue(key, fallback);
    return fallback;
}

/// Posts a manual-mount notification (`name`) naming the volume's device.
inline void postManualMount(const QString &name, const Volume &volume)
{
    if (!Platform::isInstalled() || !Platform::current().notifications)
        return;
    Platform::current().notifications->post(name,
                                            {{AppNotificationNames::deviceIdentifierKey, volume.deviceIdentifier}});
}

/// Exit code 0 within the time-out.
inline bool succeeded(const ProcessResult &result) { return !result.timedOut && result.exitCode && *result.exitCode == 0; }

} // namespace VolumeOperationSupport
} // namespace larkspire
