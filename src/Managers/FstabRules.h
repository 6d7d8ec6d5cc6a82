#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace larkspire {

/// Rules about the entries Larkspire manages in /etc/fstab. Pure functions.
namespace FstabRules {

/// The file-system types a managed entry may carry: the ones with a driver
/// built into the system ("apfs", "hfs", "exfat", "msdos").
const QSet<QString> &startupBlockFileSystemTypes();

/// The quick answer, without asking `diskutil`, whether a custom mount point
/// is known to be refused for a volume: with a non-empty mounted type, nothing
/// when it is a supported type (case-insensitively), "NTFS" when it contains
/// "ntfs", else the mounted type itself; without one, "NTFS" when the content
/// type contains "ntfs", else nothing.
std::optional<QString> knownUnsupportedCustomMountPointFileSystem(const std::optional<QString> &contentType,
                                                                  const std::optional<QString> &mountedType);

} // namespace FstabRules
} // namespace larkspire
