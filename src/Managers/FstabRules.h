#pragma once

#include "Managers/FstabError.h"
#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <utility>

namespace larkspire {

/// The managed entries of /etc/fstab (a marker comment line followed by one
/// "UUID=" line): reading, checking and rewriting them, and planning the
/// startup-block rules. Pure functions of their arguments, callable from any
/// thread; nothing here reads or writes a file or runs a command.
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

/// The lines of a text as the system reads them: split at line feeds, a
/// carriage return right before one being part of the ending.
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

// Rewriting -------------------------------------------------------------------

/// "\r\n" when the text holds a CR LF anywhere, else "\n".
QString lineEnding(const QString &text);
/// The text without trailing blank lines, ending in one line ending; "" when
/// nothing but blank lines is left.
QString trimmedFstabContents(const QString &text);
/// True when any character is a line break, a control or format character
/// (a tab excepted), a non-character or one not assigned in Unicode 3.2.
bool containsUnsafeFstabCharacter(const QString &text);
/// Code 5 "Custom Mount Point Control Characters" for an unsafe field.
std::optional<FstabError> validateFstabField(const QString &text);
/// Five hyphen-separated groups of 8, 4, 4, 4 and 12 hexadecimal digits.
bool isStrictFstabUUID(const QString &text);
/// A type token that may be written: not empty, lower case, letters and digits only.
bool isAcceptedTypeToken(const QString &type);
/// A mount-point path as written: "\" doubled, then space as "\040", tab as "\011".
QString fstabEscapedField(const QString &path);
/// The text without the managed entries of the given kinds that name the volume.
QString removingManagedFstabEntries(const QString &volumeUUID, const QSet<QString> &kinds, const QString &text);
/// Whether a line other than a managed startup-block entry names the volume
/// (a custom mount point counts).
bool hasOtherFstabEntry(const QString &volumeUUID, const QString &text);
/// An uncommented "UUID=" line of the volume with more than one field.
bool isConflictingFstabEntry(const QString &line, const QString &volumeUUID);
/// The text with the volume's custom mount point added or replaced; fails with
/// code 5 (unsafe field, bad UUID or type), 7 (file system not allowed) or 1
/// (another entry names the volume).
FstabResult<QString> updatedFstabContents(const QString &text, const QString &volumeUUID, const QString &identifier,
                                          const QString &mountPoint, const QString &fileSystemType);
/// "NTFS" for any NTFS type, else the display name when given, else the raw type.
QString unsupportedFileSystemName(const QString &rawType, const std::optional<QString> &displayName);
/// The refusal of a custom mount point for the named file system.
QString unsupportedFileSystemMessage(const QString &name);

// Startup-block planning ----------------------------------------------------------

/// APFS roles a volume may have and still get a startup-block rule ("Backup").
const QSet<QString> &startupBlockAllowedAPFSRoles();

/// The wanted blocked volumes compared with the rules in the file.
struct StartupBlockDiff {
    /// Upper-case UUIDs of the managed startup-block rules found.
    QSet<QString> managedUUIDs;
    /// Managed rules no wanted volume keeps.
    QSet<QString> removals;
    /// Wanted volumes without any entry, by ascending canonical UUID.
    QList<std::pair<QString, ManagedVolumeInfo>> candidates;
    /// Wanted volumes that another, unmanaged entry already names.
    QList<ManagedVolumeInfo> alreadyListed;
    friend bool operator==(const StartupBlockDiff &, const StartupBlockDiff &) = default;
};

/// One startup-block rule to write.
struct StartupBlockAddition {
    /// The canonical upper-case volume UUID.
    QString uuid;
    QString fileSystemType;
    ManagedVolumeInfo info;
    friend bool operator==(const StartupBlockAddition &, const StartupBlockAddition &) = default;
};

/// What one startup-block update did.
struct StartupRuleChange {
    /// Names of the volumes whose rules were written, in the order of the additions.
    QStringList addedNames;
    int removedCount = 0;
    /// Managed startup-block rules after the update.
    int ruleCount = 0;
    friend bool operator==(const StartupRuleChange &, const StartupRuleChange &) = default;
};

/// Whether a volume may get a startup-block rule.
struct StartupBlockEligibility {
    enum class Kind { eligible, ineligible, notConnected };
    Kind kind = Kind::notConnected;
    /// The lower-case type to write (eligible) or the reason (ineligible).
    QString text;

    static StartupBlockEligibility eligible(QString type) { return {Kind::eligible, std::move(type)}; }
    static StartupBlockEligibility ineligible(QString reason) { return {Kind::ineligible, std::move(reason)}; }
    static StartupBlockEligibility notConnected() { return {Kind::notConnected, {}}; }
    friend bool operator==(const StartupBlockEligibility &, const StartupBlockEligibility &) = default;
};

/// How a volume's file system stands for a custom mount point.
struct CustomMountPointFileSystem {
    enum class Kind { supported, unsupported, unknown };
    Kind kind = Kind::unknown;
    /// The lower-case type (supported) or the refused file system's name (unsupported).
    QString text;

    static CustomMountPointFileSystem supported(QString type) { return {Kind::supported, std::move(type)}; }
    static CustomMountPointFileSystem unsupported(QString name) { return {Kind::unsupported, std::move(name)}; }
    static CustomMountPointFileSystem unknown() { return {Kind::unknown, {}}; }
    friend bool operator==(const CustomMountPointFileSystem &, const CustomMountPointFileSystem &) = default;
};

/// The new text of a startup-block update and the additions left out for
/// unsafe fields.
struct StartupBlockRewrite {
    QString contents;
    QList<StartupBlockAddition> skipped;
};

/// Compares the blocked volumes (none when `enabled` is false) with the managed
/// startup-block rules of the text.
StartupBlockDiff startupBlockDiff(bool enabled, const QList<ManagedVolumeInfo> &blockedInfos, const QString &text);
/// Removes the rules of `removing`, then appends the additions by ascending UUID
/// directly after the text.
StartupBlockRewrite applyingStartupBlockChanges(const QString &text, const QSet<QString> &removing,
                                                const QList<StartupBlockAddition> &adding);
/// The confirmation shown after an update the user started; absent when there
/// is nothing worth saying.
std::optional<QString> feedbackMessage(const StartupRuleChange &change, bool enabled, bool fromToggle);
/// The fstab type of a diskutil file-system name or content type.
std::optional<QString> mapFstabFileSystemType(const QString &name);
/// The first of "FilesystemType", "FilesystemName", "Content" and the fallback
/// that maps to a type.
std::optional<QString> fstabFileSystemType(const std::optional<QVariantMap> &plist,
                                           const std::optional<QString> &fallback);
/// Classifies a volume's file system for a custom mount point.
CustomMountPointFileSystem customMountPointFileSystem(const std::optional<QVariantMap> &plist,
                                                      const std::optional<QString> &fallback);
/// Whether the volume described by its `diskutil info` dictionary may get a
/// startup-block rule, given the startup volume's container and the volume's
/// APFS roles.
StartupBlockEligibility startupBlockEligibility(const QVariantMap &plist,
                                                const std::optional<QString> &bootAPFSContainer,
                                                const std::optional<QStringList> &apfsRoles);

} // namespace FstabRules
} // namespace larkspire
