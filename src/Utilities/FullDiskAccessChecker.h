#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace larkspire {

/// Whether the application may read the folders macOS keeps behind Full Disk
/// Access, and the way to the settings pane that grants it.
namespace FullDiskAccessChecker {

/// The Full Disk Access pane of System Settings; absent if it cannot be formed.
const std::optional<QUrl> &settingsURL();

/// The folder probed: "/Library/Application Support/com.apple.TCC" as the
/// installed platform places it (inside the simulated Mac on this build).
/// Main thread, or any thread while the platform stays installed.
QString protectedFolder();

/// True when the contents of `folder` can be listed, false on any error. It
/// blocks while the file system answers: never call it on the main thread.
bool canList(const QString &folder);

/// `canList(protectedFolder())`. Blocks; never on the main thread.
bool currentlyGranted();

/// Opens `settingsURL()` with the desktop. Where no handler takes it (a Linux
/// desktop has no such pane), shows `protectedFolder()` in the file manager
/// instead: reading that folder is what the check asks. When neither opens,
/// returns what the user can do instead (a translated text). Main thread.
std::optional<QString> openSystemSettings();

} // namespace FullDiskAccessChecker
} // namespace larkspire
