#pragma once

#include "Managers/FstabError.h"
#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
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

/// One line and its own ending ("\n", "\r\n", or "" for a last line without one).
struct FstabLine {
    QString text;
    QString ending;
    friend bool operator==(const FstabLine &, const FstabLine &) = default;
};
/// The lines with their endings; joining them gives the text back byte for byte.
QList<FstabLine> fstabLinesWithEndings(const QString &text);
/// The lines joined, each with its own ending.
QString joinedFstabLines(const QList<FstabLine> &lines);

/// A marker line and the line directly under it that look like this app's
/// own: the marker's key ends in the entry's volume UUID and the entry has the
/// four fields of its kind. Listings show these; only those in the app's exact
/// form and on its record (`FstabRecord::claims`) are ever changed unasked.
struct ManagedPair {
    /// `blockMarker` or `customMountMarker`.
    QString kind;
    /// Index of the marker line.
    qsizetype line = 0;
    QString markerLine;
    QString entryLine;
    /// The marker's text after the prefix and its blank.
    QString key;
    /// The entry's UUID exactly as written.
    QString volumeUUID;
    /// Whether the line directly above the marker is empty.
    bool emptyLineAbove = false;
    /// How the pair is kept in the record of pairs the app wrote.
    QString recordText() const { return markerLine + u'\n' + entryLine; }
    friend bool operator==(const ManagedPair &, const ManagedPair &) = default;
};
/// The record text of a pair, from its two lines.
inline QString pairRecordText(const QString &markerLine, const QString &entryLine)
{
    return markerLine + u'\n' + entryLine;
}
/// Every pair that looks like the app's own, in file order.
QList<ManagedPair> managedPairs(const QString &text);

/// Whether the pair is exactly as this app writes it: the marker's key made of
/// non-empty parts without blanks or characters the app refuses to write,
/// ending in "-" and the entry's UUID (any letter case); under it
/// "UUID=<uuid> none <type> rw,noauto" (block) or "UUID=<uuid> <field> <type> rw"
/// (custom mount, the field as the app's escaping writes a safe folder), the
/// type one of `startupBlockFileSystemTypes`.
bool isAppForm(const ManagedPair &pair);
/// A marker key the app may write for the volume (see `isAppForm`).
bool isAppFormKey(const QString &key, const QString &volumeUUID);
/// A folder the app may write into a custom mount entry: absolute, not the
/// root, normalised (no ".", "..", "//" or trailing "/"), no unsafe character.
bool isAppFormMountPoint(const QString &path);

/// How the record answers for one pair of a text: whether it is the app's
/// copy, the record text it is held under, and whether the empty line directly
/// above it is the app's too.
struct PairClaim {
    bool owned = false;
    bool emptyLineAbove = false;
    QString recordText;
    friend bool operator==(const PairClaim &, const PairClaim &) = default;
};

/// The record of the pairs this app wrote, as the settings keep it: one text
/// per copy ("marker\nentry", led by "\n" when the app also wrote the empty
/// line directly above the pair), so a pair written twice is there twice; and
/// one note per line ending the app added to the user's unended last line
/// ("ending-added LF|CRLF <sha256 of that line and the ending>"). A record of
/// the older kind (each text once, no notes) reads as one copy of each.
struct FstabRecord {
    QStringList texts;

    int count(const QString &text) const { return int(texts.count(text)); }
    void add(const QString &text) { texts.append(text); }
    /// Takes one copy away; false when there was none.
    bool take(const QString &text) { return texts.removeOne(text); }
    /// The texts in one order, as they are saved.
    QStringList sortedTexts() const;
    /// Equal as multisets: the order of the texts does not count.
    friend bool operator==(const FstabRecord &a, const FstabRecord &b) { return a.sortedTexts() == b.sortedTexts(); }

    /// The one test of the pairs the app wrote: for each of `pairs` (those of
    /// one text, in file order), whether it is the app's. Only pairs in the
    /// app's exact form can be; of identical copies, at most as many as the
    /// record holds, the last ones in the file (the app appends); every other
    /// copy is the user's. Everything that removes or replaces lines unasked
    /// uses it.
    QList<PairClaim> claims(const QList<ManagedPair> &pairs) const;
    /// `claims` of every pair of the text.
    QList<PairClaim> claims(const QString &text) const { return claims(managedPairs(text)); }
    /// The record text of a pair the app writes.
    static QString textOf(const QString &markerLine, const QString &entryLine, bool emptyLineAbove);
    /// The record without the copies `text` no longer holds and the notes it no
    /// longer bears out; an empty line above stays known only where it still is.
    FstabRecord prunedTo(const QString &text) const;
    /// The record texts of `pair`, with and without the empty line above.
    static QStringList textsOf(const ManagedPair &pair);

    /// The note of a line ending `ending` added after `lastLine`, the text's
    /// unended last line.
    static QString endingNote(const QString &lastLine, const QString &ending);
    static bool isEndingNote(const QString &text);
};

/// Whether `note` (`FstabRecord::endingNote`) names the line: the line and its
/// ending are those noted, the ending ending in the one the app added.
bool endingNoteNames(const QString &note, const FstabLine &line);
/// The line's ending without the part the note says the app added.
QString withoutNotedEnding(const QString &note, const FstabLine &line);

/// The marker prefix the trimmed line begins with (custom mount tested first), or "".
QString markerKind(const QString &line);

/// Lines that look like this app's own but that it has no record of writing:
/// a managed pair not on the record, or a marker line that pairs with nothing.
struct ForeignRule {
    /// Index of the first line.
    qsizetype line = 0;
    /// The line or lines, exactly as in the file (without their endings).
    QStringList lines;
    /// Empty for an unpaired marker.
    QString volumeUUID;
    friend bool operator==(const ForeignRule &, const ForeignRule &) = default;
};
/// The startup-block pairs the record does not hold and every unpaired marker,
/// in file order. Custom-mount pairs are left to `untrackedCustomMountRules`.
QList<ForeignRule> foreignFstabRules(const QString &text, const FstabRecord &record);
/// The text without the rule's lines, when they are still where they were
/// (else found again elsewhere, the first such run); absent when the text no
/// longer holds them.
std::optional<QString> removingForeignRule(const QString &text, const ForeignRule &rule);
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
/// The text as it is (a line ending added when its last line has none), then
/// the lines, each with the file's line ending; `separated` puts one empty line
/// before them unless the text is empty or already ends in a blank line.
QString appendingLines(const QString &text, const QStringList &lines, bool separated);
/// What `appendingLines` wrote beyond the lines: the new text, whether it put
/// the empty line before them, and the note of the ending it added to an
/// unended last line (absent when it added none).
struct AppendedLines {
    QString contents;
    bool separated = false;
    std::optional<QString> endingNote;
};
AppendedLines appendedLines(const QString &text, const QStringList &lines, bool separated);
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
/// The text without the pairs of the given kinds that name the volume and that
/// the record holds, each with the empty line the app wrote above it. Every
/// other byte stays.
QString removingManagedFstabEntries(const QString &volumeUUID, const QSet<QString> &kinds, const QString &text,
                                    const FstabRecord &record);
/// The record texts of the pairs `removingManagedFstabEntries` takes away, and
/// the note of a line ending it takes back.
QStringList removedRecordTexts(const QString &volumeUUID, const QSet<QString> &kinds, const QString &text,
                               const FstabRecord &record);
/// The text without the custom-mount pairs that read back as `rule`, as the
/// user asked from the Settings window, each with the empty line the record
/// says the app wrote above it.
QString removingCustomMountRule(const QString &text, const CustomMountRule &rule, const FstabRecord &record);
/// Whether a line other than a managed startup-block entry names the volume
/// (a custom mount point counts).
bool hasOtherFstabEntry(const QString &volumeUUID, const QString &text);
/// An uncommented "UUID=" line of the volume with more than one field.
bool isConflictingFstabEntry(const QString &line, const QString &volumeUUID);
/// A custom mount point written: the new text, the new pair's record text
/// and the note of a line ending added for it.
struct CustomMountUpdate {
    QString contents;
    QString recordText;
    std::optional<QString> endingNote;
    /// What goes on the record before the install.
    QStringList recordTexts() const
    {
        return endingNote ? QStringList{recordText, *endingNote} : QStringList{recordText};
    }
};
/// Code 1 "Custom Mount Point System Conflict": another entry names the volume.
FstabError customMountConflictError();
/// Whether a line of the text other than the app's own is an entry of the
/// volume (`isConflictingFstabEntry`), once the volume's custom-mount pairs the
/// record holds are gone.
bool hasConflictingFstabEntry(const QString &volumeUUID, const QString &text, const FstabRecord &record);
/// The text with the volume's custom mount point added or replaced: the
/// volume's custom-mount pairs the record holds go, whatever their identifier.
/// Fails with code 5 (unsafe field, bad UUID, type, identifier or folder), 7
/// (file system not allowed) or 1 (another entry names the volume, a pair of
/// its the record does not hold included).
FstabResult<CustomMountUpdate> customMountUpdate(const QString &text, const QString &volumeUUID,
                                                 const QString &identifier, const QString &mountPoint,
                                                 const QString &fileSystemType, const FstabRecord &record);
/// The text of `customMountUpdate`.
FstabResult<QString> updatedFstabContents(const QString &text, const QString &volumeUUID, const QString &identifier,
                                          const QString &mountPoint, const QString &fileSystemType,
                                          const FstabRecord &record);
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

/// The new text of a startup-block update, the additions left out for unsafe
/// fields, and what goes on the record before the install (the written pairs
/// and the note of a line ending added for them).
struct StartupBlockRewrite {
    QString contents;
    QList<StartupBlockAddition> skipped;
    QStringList recordTexts;
};

/// Compares the blocked volumes (none when `enabled` is false) with the managed
/// startup-block rules of the text. Only rules with a pair the record holds
/// can be removals; their removal takes the app's copies alone.
StartupBlockDiff startupBlockDiff(bool enabled, const QList<ManagedVolumeInfo> &blockedInfos, const QString &text,
                                  const FstabRecord &record);
/// The record texts of the block pairs an addition writes (skipped ones excluded).
QStringList startupBlockRecordTexts(const QList<StartupBlockAddition> &written);
/// Removes the rules of `removing` (only the pairs the record holds), then
/// appends the additions by ascending UUID directly after the text.
StartupBlockRewrite applyingStartupBlockChanges(const QString &text, const QSet<QString> &removing,
                                                const QList<StartupBlockAddition> &adding, const FstabRecord &record);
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
