#pragma once

#include <QString>

namespace larkspire {

/// Bundle values and the operating-system version the code steers by. On this
/// build the OS major version is a setting so both administrator routes run.
struct SystemInfo {
    QString bundleIdentifier = QStringLiteral("com.tarnwick.larkspire");
    QString shortVersion = QStringLiteral("1.0.0");
    QString buildVersion = QStringLiteral("1");
    int osMajorVersion = 14;
    QString bundlePath;

    /// "1.0.0 (1)": the short version, a space and the build in parentheses.
    QString appVersion() const { return QStringLiteral("%1 (%2)").arg(shortVersion, buildVersion); }
};

} // namespace larkspire
