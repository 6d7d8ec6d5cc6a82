#pragma once

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"

#include <QDateTime>
#include <QString>

namespace larkspire {

/// Small lookups the volume operations share: tool paths and the clock of the
/// installed platform.
namespace VolumeOperationSupport {

inline QString diskutilPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->diskutil();
    return QStringLiteral("/usr/sbin/diskutil");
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

/// Exit code 0 within the time-out.
inline bool succeeded(const ProcessResult &result) { return !result.timedOut && result.exitCode && *result.exitCode == 0; }

} // namespace VolumeOperationSupport
} // namespace larkspire
