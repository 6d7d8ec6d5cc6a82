#pragma once

#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace larkspire {

/// Reading the managed entries of /etc/fstab: a marker comment line followed by
/// one "UUID=" line. Pure functions, callable from any thread.
namespace FstabRules {

inline const QString customMountMarker = QStringLiteral("# Larkspire custom mount:");
inline const QString blockMarker = QStringLiteral("# Larkspire block:");

/// One managed custom-mount-point entry read back from the file.
struct CustomMountRule {
    /// The marker's text after the prefix: backing disk identifier, "-", volume UUID.
    QString identifier;
    /// The entry's UUID exactly as written.
    QString volumeUUID;
    QString mountPoint;
    QString fileSystemType;
    friend bool operator==(const CustomMountRule &, const CustomMountRule &) = default;
};

/// The lines of a text, split at every kind of line break (CR LF counts once).
QStringList fstabLines(const QString &text);
/// A startup-block entry line: more than three fields, "UUID=…", "none", and
/// "noauto" among the options.
bool isBlockRuleLine(const QString &line);
/// Upper-cased volume UUIDs named by the managed entries of the given marker kinds.
QSet<QString> managedFstabVolumeUUIDs(const QSet<QString> &kinds, const QString &text);
/// The managed custom-mount entries, in file order.
QList<CustomMountRule> customMountRules(const QString &text);
/// Undoes the escaping of a written mount-point path ("\\", "\040", "\011").
QString fstabUnescapedField(const QString &field);
/// Rules whose file-system type the managed entries may not carry.
QList<CustomMountRule> unsupportedCustomMountRules(const QList<CustomMountRule> &rules);
/// Rules of a supported type that no saved custom mount point accounts for.
QList<CustomMountRule> untrackedCustomMountRules(const QList<CustomMountRule> &rules,
                                                 const QList<VolumeCustomMountPoint> &savedEntries);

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
