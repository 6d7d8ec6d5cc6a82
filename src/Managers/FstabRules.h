#pragma once

#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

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

} // namespace FstabRules
} // namespace larkspire
