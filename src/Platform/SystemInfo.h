#pragma once

#include <QString>

namespace larkspire {

/// How the desktop writes a key combination: with the Mac's modifier symbols
/// ("⌘⌥⇧U"), or with modifier names joined by "+" ("Super+Alt+Shift+U").
enum class KeyNotation { macSymbols, desktopNames };

/// Bundle values and the operating-system version the code steers by. On this
/// build the OS major version is the one the simulated Mac declares in its
/// machine description (`simmac config DIR system-version N`), installed by the
/// composition root at start.
struct SystemInfo {
    QString bundleIdentifier = QStringLiteral("com.tarnwick.larkspire");
    QString shortVersion = QStringLiteral("1.0.0");
    QString buildVersion = QStringLiteral("1");
    int osMajorVersion = 14;
    QString bundlePath;
    /// Key combinations as the user's desktop writes them.
    KeyNotation keyNotation = KeyNotation::macSymbols;
    /// True where the Mac is the simulated one and another system runs the
    /// program; `hostSystem` and `hostKernel` then name that system
    /// ("Debian GNU/Linux 12 (bookworm)", "Linux 6.1.0-18-amd64").
    bool simulatedMac = false;
    QString hostSystem;
    QString hostKernel;

    /// "1.0.0 (1)": the short version, a space and the build in parentheses.
    QString appVersion() const { return QStringLiteral("%1 (%2)").arg(shortVersion, buildVersion); }
};

} // namespace larkspire
