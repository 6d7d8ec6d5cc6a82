#pragma once

#include "Models/BlockingProcess.h"

#include <QIcon>
#include <QString>

namespace larkspire {

/// The icon an alert shows for the process that keeps a volume busy.
namespace AlertIcons {

/// Size of a symbol drawn for a system service.
constexpr int symbolSize = 40;

/// A system service: its bundled symbol. An application: the icon of its
/// desktop entry (found by the application's name), else that of the running
/// application with the blocker's process id. Unknown: the running application
/// with that id. A null icon when none is found (the alert keeps its own).
QIcon icon(const BlockingProcess &blocker);

/// An icon reference as the desktop gives it: an absolute image path, or a
/// name in the icon theme. Null when it names nothing.
QIcon fromReference(const QString &reference);

/// The name of the application in a bundle path ("/Applications/Preview.app" → "Preview").
QString applicationName(const BlockingProcess &blocker);

} // namespace AlertIcons
} // namespace larkspire
