#pragma once

#include <QString>
#include <QStringList>

namespace larkspire::simmac {

/// This machine's own tools that a simulated Mac's folder links to, because the
/// privileged /etc/fstab command runs them by their Mac paths ("bin/cat",
/// "usr/bin/awk", "bin/cp", "bin/chmod", "bin/rm").
namespace HostTools {

/// Folder-relative link paths.
QStringList linkPaths();
/// Creates the links inside `root`; false with the reason in `error`.
bool link(const QString &root, QString *error);

} // namespace HostTools
} // namespace larkspire::simmac
