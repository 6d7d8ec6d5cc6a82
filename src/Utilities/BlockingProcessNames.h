#pragma once

#include "Models/BlockingProcess.h"

#include <QString>
#include <optional>

namespace larkspire {

/// Turns the path of a process that keeps a volume busy into a name the user
/// understands, with how to draw it. Pure; any thread.
namespace BlockingProcessNames {

/// Known system services by process name (any letter case), the file-system
/// checkers ("fsck_…"), applications by their outermost bundle, the Finder;
/// anything else keeps its own name.
BlockingProcess describe(const QString &path, std::optional<qint32> pid);

/// The path of the outermost ".app" bundle (any letter case) that `path` lies
/// in; absent for a relative path or one without a bundle.
std::optional<QString> outermostAppBundle(const QString &path);

} // namespace BlockingProcessNames
} // namespace larkspire
