#pragma once

#include <QString>

namespace larkspire::ShortcutsBusNames {

/// The running application's name on the session bus.
inline const QString service = QStringLiteral("com.tarnwick.larkspire");
/// The object that runs the Shortcuts actions, one method per action.
inline const QString objectPath = QStringLiteral("/com/tarnwick/larkspire/Shortcuts");
inline const QString interface = QStringLiteral("com.tarnwick.larkspire.Shortcuts");
/// The error of an action that failed; its message is the failure's text.
inline const QString failedError = QStringLiteral("com.tarnwick.larkspire.Shortcuts.Error.Failed");

} // namespace larkspire::ShortcutsBusNames
