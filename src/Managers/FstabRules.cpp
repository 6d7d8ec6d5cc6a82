#include "Managers/FstabRules.h"

#include "Utilities/SymbolicText.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace larkspire {
namespace {

bool isFstabSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedLine(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isFstabSpace(line.at(start)))
        ++start;
    while (end > start && isFstabSpace(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

QStringList fields(const QString &line)
{
    QStringList out;
    QString current;
    for (QChar c : line) {
        if (c == u' ' || c == u'\t') {
            if (!current.isEmpty())
                out.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        out.append(current);
    return out;
}

/// The marker prefix a trimmed line begins with; custom mount is tested first.
QString markerOf(const QString &trimmed)
{
    if (trimmed.startsWith(FstabRules::customMountMarker))
        return FstabRules::customMountMarker;
    if (trimmed.startsWith(FstabRules::blockMarker))
        return FstabRules::blockMarker;
    return {};
}

bool isNewline(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isHexDigit(char32_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')
           || (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF26) || (c >= 0xFF41 && c <= 0xFF46);
}

bool sameUUID(const QString &a, const QString &b)
{
    return a.toLower() == b.toLower();
}

QString uuidToken(const QString &trimmed)
{
    QString token;
    for (qsizetype i = 5; i < trimmed.size() && !trimmed.at(i).isSpace(); ++i)
        token.append(trimmed.at(i));
    return token;
}

/// The text after "prefix " when the line is exactly a marker of that kind
/// with a non-empty, untrimmed key.
std::optional<QString> markerKey(const QString &line, const QString &prefix)
{
    const QString head = prefix + u' ';
    if (!line.startsWith(head))
        return std::nullopt;
    const QString key = line.mid(head.size());
    if (key.isEmpty() || trimmedLine(key) != key)
        return std::nullopt;
    return key;
}

bool keyNamesVolume(const QString &key, const QString &uuid)
{
    return key.size() > uuid.size() && key.at(key.size() - uuid.size() - 1) == u'-'
           && sameUUID(key.right(uuid.size()), uuid);
}

/// The pair starting at line `i`, when the marker and the line under it are
/// exactly as this app writes them.
std::optional<FstabRules::ManagedPair> pairAt(const QList<FstabRules::FstabLine> &lines, qsizetype i)
{
    using namespace FstabRules;
    if (i + 1 >= lines.size())
        return std::nullopt;
    const QString &marker = lines.at(i).text;
    const QString &entry = lines.at(i + 1).text;
    // Exactly the entry's form: single blanks, no other fields.
    const QStringList f = entry.split(u' ');
    if (f.size() != 4 || !f.at(0).startsWith(QLatin1String("UUID=")))
        return std::nullopt;
    const QString uuid = f.at(0).mid(5);
    if (!isStrictFstabUUID(uuid) || !isAcceptedTypeToken(f.at(2)))
        return std::nullopt;
    std::optional<QString> key;
    QString kind;
    if ((key = markerKey(marker, customMountMarker))) {
        kind = customMountMarker;
        if (f.at(1).isEmpty() || f.at(1).contains(u'\t') || f.at(3) != QLatin1String("rw"))
            return std::nullopt;
    } else if ((key = markerKey(marker, blockMarker))) {
        kind = blockMarker;
        if (f.at(1) != QLatin1String("none") || f.at(3) != QLatin1String("rw,noauto"))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!keyNamesVolume(*key, uuid))
        return std::nullopt;
    return ManagedPair{kind, i, marker, entry, *key, uuid, i > 0 && lines.at(i - 1).text.isEmpty()};
}

} // namespace

QList<FstabRules::ManagedPair> FstabRules::managedPairs(const QString &text)
{
    const QList<FstabLine> lines = fstabLinesWithEndings(text);
    QList<ManagedPair> pairs;
    qsizetype i = 0;
    while (i < lines.size()) {
        if (std::optional<ManagedPair> pair = pairAt(lines, i)) {
            pairs.append(*pair);
            i += 2;
        } else {
            ++i;
        }
    }
    return pairs;
}

QString FstabRules::markerKind(const QString &line)
{
    return markerOf(trimmedLine(line));
}

QList<FstabRules::FstabLine> FstabRules::fstabLinesWithEndings(const QString &text)
{
    // As the system's reader takes the file: a line ends at a line feed, and a
    // carriage return right before it belongs to that ending. Every other
    // character, other breaks included, stays in its line, so a rewrite that
    // joins the lines again never turns part of a comment into an entry.
    QList<FstabLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\n')
            continue;
        const bool crlf = i > start && text.at(i - 1) == u'\r';
        const qsizetype end = crlf ? i - 1 : i;
        lines.append({text.mid(start, end - start), crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = i + 1;
    }
    lines.append({text.mid(start), QString()});
    return lines;
}

QString FstabRules::joinedFstabLines(const QList<FstabLine> &lines)
{
    QString out;
    for (const FstabLine &line : lines)
        out += line.text + line.ending;
    return out;
}

QStringList FstabRules::fstabLines(const QString &text)
{
    QStringList lines;
    for (const FstabLine &line : fstabLinesWithEndings(text))
        lines.append(line.text);
    return lines;
}

bool FstabRules::isBlockRuleLine(const QString &line)
{
    const QStringList f = fields(line);
    if (f.size() <= 3)
        return false;
    if (!f.at(0).startsWith(QLatin1String("UUID=")) || f.at(0).size() <= 5)
        return false;
    if (f.at(1) != QLatin1String("none"))
        return false;
    return f.at(3).split(u',').contains(QStringLiteral("noauto"));
}

QSet<QString> FstabRules::managedFstabVolumeUUIDs(const QSet<QString> &kinds, const QString &text)
{
    QSet<QString> result;
    for (const ManagedPair &pair : managedPairs(text)) {
        if (kinds.contains(pair.kind))
            result.insert(pair.volumeUUID.toUpper());
    }
    return result;
}

QList<FstabRules::CustomMountRule> FstabRules::customMountRules(const QString &text)
{
    QList<CustomMountRule> rules;
    for (const ManagedPair &pair : managedPairs(text)) {
        if (pair.kind != customMountMarker)
            continue;
        const QStringList f = fields(pair.entryLine);
        rules.append({pair.key, pair.volumeUUID, fstabUnescapedField(f.at(1)), f.at(2)});
    }
    return rules;
}

QString FstabRules::fstabUnescapedField(const QString &field)
{
    QString out;
    qsizetype i = 0;
    while (i < field.size()) {
        if (field.at(i) != u'\\') {
            out.append(field.at(i++));
            continue;
        }
        const QStringView rest = QStringView(field).mid(i);
        if (rest.startsWith(u"\\\\")) {
            out.append(u'\\');
            i += 2;
        } else if (rest.startsWith(u"\\040")) {
            out.append(u' ');
            i += 4;
        } else if (rest.startsWith(u"\\011")) {
            out.append(u'\t');
            i += 4;
        } else {
            out.append(u'\\');
            i += 1;
        }
    }
    return out;
}

QList<FstabRules::CustomMountRule> FstabRules::unsupportedCustomMountRules(const QList<CustomMountRule> &rules)
{
    const QSet<QString> &supported = startupBlockFileSystemTypes();
    QList<CustomMountRule> out;
    for (const CustomMountRule &rule : rules) {
        if (!supported.contains(rule.fileSystemType.toLower()))
            out.append(rule);
    }
    return out;
}

QList<FstabRules::CustomMountRule> FstabRules::untrackedCustomMountRules(
    const QList<CustomMountRule> &rules, const QList<VolumeCustomMountPoint> &savedEntries)
{
    const QList<CustomMountRule> unsupported = unsupportedCustomMountRules(rules);
    QList<CustomMountRule> out;
    for (const CustomMountRule &rule : rules) {
        if (unsupported.contains(rule))
            continue;
        bool tracked = false;
        for (const VolumeCustomMountPoint &entry : savedEntries) {
            if (entry.id() == rule.identifier || entry.volumeUUID.toUpper() == rule.volumeUUID.toUpper()) {
                tracked = true;
                break;
            }
        }
        if (!tracked)
            out.append(rule);
    }
    return out;
}

QString FstabRules::lineEnding(const QString &text)
{
    return text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

namespace {

/// The text with a line ending after its last line, when it has none.
QString endedText(const QString &text)
{
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        return text + FstabRules::lineEnding(text);
    return text;
}

/// Whether appending separated lines to the (ended) text writes an empty line
/// first: it is not empty and does not already end in a blank line.
bool needsSeparator(const QString &ended)
{
    if (ended.isEmpty())
        return false;
    const QList<FstabRules::FstabLine> existing = FstabRules::fstabLinesWithEndings(ended);
    // The last real line is the one before the empty remainder.
    return existing.size() < 2 || !trimmedLine(existing.at(existing.size() - 2).text).isEmpty();
}

} // namespace

FstabRules::AppendedLines FstabRules::appendedLines(const QString &text, const QStringList &lines, bool separated)
{
    // What is there stays byte for byte: its ending, its blank lines; new
    // lines take the file's line ending. An ending the last line gains is
    // noted, so that the removal of these lines can take it back.
    const QString ending = lineEnding(text);
    AppendedLines result;
    result.contents = endedText(text);
    if (result.contents != text) {
        const qsizetype lastBreak = text.lastIndexOf(u'\n');
        result.endingNote = FstabRecord::endingNote(text.mid(lastBreak + 1), ending);
    }
    if (separated && needsSeparator(result.contents)) {
        result.contents += ending;
        result.separated = true;
    }
    for (const QString &line : lines)
        result.contents += line + ending;
    return result;
}

QString FstabRules::appendingLines(const QString &text, const QStringList &lines, bool separated)
{
    return appendedLines(text, lines, separated).contents;
}

bool FstabRules::containsUnsafeFstabCharacter(const QString &text)
{
    // A tab is its own grapheme cluster and line breaks and controls always
    // start one, so looking at each scalar decides the same as looking at
    // each character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return true; // half a pair cannot be written as UTF-8
        }
        if (c == u'\t')
            continue;
        if (isNewline(c) || QChar::isNonCharacter(c))
            return true;
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            return true;
        const QChar::UnicodeVersion version = QChar::unicodeVersion(c);
        if (version == QChar::Unicode_Unassigned || version > QChar::Unicode_3_2)
            return true;
    }
    return false;
}

std::optional<FstabError> FstabRules::validateFstabField(const QString &text)
{
    if (!containsUnsafeFstabCharacter(text))
        return std::nullopt;
    //: Custom mount point validation
    return FstabError{FstabError::systemError,
                      SymbolicText::localized("FstabRules", "Custom Mount Point Control Characters",
                                              "The folder or the volume holds a line break or another control "
                                              "character that /etc/fstab cannot hold.")};
}

bool FstabRules::isStrictFstabUUID(const QString &text)
{
    const QStringList groups = text.split(u'-');
    static const qsizetype lengths[] = {8, 4, 4, 4, 12};
    if (groups.size() != 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (groups.at(i).size() != lengths[i])
            return false;
        for (QChar c : groups.at(i)) {
            if (!isHexDigit(c.unicode()))
                return false;
        }
    }
    return true;
}

bool FstabRules::isAcceptedTypeToken(const QString &type)
{
    if (type.isEmpty() || type != type.toLower())
        return false;
    for (char32_t c : type.toUcs4()) {
        if (!QChar::isLetterOrNumber(c))
            return false;
    }
    return true;
}

QString FstabRules::fstabEscapedField(const QString &path)
{
    QString out = path;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u' ', QStringLiteral("\\040"));
    out.replace(u'\t', QStringLiteral("\\011"));
    return out;
}

bool FstabRules::hasOtherFstabEntry(const QString &volumeUUID, const QString &text)
{
    const QList<FstabLine> lines = fstabLinesWithEndings(text);
    qsizetype i = 0;
    while (i < lines.size()) {
        if (const std::optional<ManagedPair> pair = pairAt(lines, i); pair && pair->kind == blockMarker) {
            i += 2;
            continue;
        }
        const QString trimmed = trimmedLine(lines.at(i).text);
        ++i;
        if (trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(QLatin1String("UUID=")) && sameUUID(uuidToken(trimmed), volumeUUID))
            return true;
    }
    return false;
}

bool FstabRules::isConflictingFstabEntry(const QString &line, const QString &volumeUUID)
{
    const QString trimmed = trimmedLine(line);
    if (trimmed.startsWith(u'#') || !trimmed.startsWith(QLatin1String("UUID=")))
        return false;
    if (!sameUUID(uuidToken(trimmed), volumeUUID))
        return false;
    // More than one field: some white space with text after it.
    const qsizetype space = std::find_if(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isSpace(); })
                            - trimmed.cbegin();
    for (qsizetype i = space; i < trimmed.size(); ++i) {
        if (!trimmed.at(i).isSpace())
            return true;
    }
    return false;
}

namespace {

bool namesVolume(const QString &text, const QString &volumeUUID)
{
    const QStringList lines = FstabRules::fstabLines(text);
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return FstabRules::isConflictingFstabEntry(line, volumeUUID); });
}

} // namespace

FstabResult<FstabRules::CustomMountUpdate> FstabRules::customMountUpdate(const QString &text,
                                                                       const QString &volumeUUID,
                                                                       const QString &identifier,
                                                                       const QString &mountPoint,
                                                                       const QString &fileSystemType,
                                                                       const FstabRecord &record)
{
    if (auto error = validateFstabField(mountPoint))
        return *error;
    if (auto error = validateFstabField(identifier))
        return *error;
    // The app writes only what it will know again as its own: a pair it could
    // not recognise later would stay behind for good.
    if (!isStrictFstabUUID(volumeUUID) || !isAcceptedTypeToken(fileSystemType)
        || !isAppFormKey(identifier, volumeUUID) || !isAppFormMountPoint(mountPoint)) {
        //: Fallback custom mount point system configuration error
        return FstabError{FstabError::systemError,
                          SymbolicText::localized("FstabRules", "Custom Mount Point System Error",
                                                  "The system mount table could not be updated because of an "
                                                  "internal error.")};
    }
    if (!startupBlockFileSystemTypes().contains(fileSystemType)) {
        const QString name = fileSystemType.contains(QLatin1String("ntfs")) ? QStringLiteral("NTFS") : fileSystemType;
        return FstabError{FstabError::unsupportedFileSystem, unsupportedFileSystemMessage(name)};
    }
    // The volume's earlier pairs that the app wrote go, whatever identifier
    // (a disk renumbered since) they carry; any other entry of the volume,
    // a look-alike the app did not write included, stays and is a conflict.
    const QString withoutOwn = removingManagedFstabEntries(volumeUUID, {customMountMarker}, text, record);
    if (namesVolume(withoutOwn, volumeUUID))
        return customMountConflictError();
    const QString marker = customMountMarker + u' ' + identifier;
    const QString entry = QStringLiteral("UUID=") + volumeUUID + u' ' + fstabEscapedField(mountPoint) + u' '
                          + fileSystemType + QStringLiteral(" rw");
    // The separating empty line, when one is written, is the app's too.
    const AppendedLines appended = appendedLines(withoutOwn, {marker, entry}, true);
    return CustomMountUpdate{appended.contents, FstabRecord::textOf(marker, entry, appended.separated),
                             appended.endingNote};
}

FstabError FstabRules::customMountConflictError()
{
    //: Custom mount point system configuration error
    return FstabError{FstabError::conflict,
                      SymbolicText::localized("FstabRules", "Custom Mount Point System Conflict",
                                              "/etc/fstab already has an entry for this volume that "
                                              "Larkspire does not manage.")};
}

bool FstabRules::hasConflictingFstabEntry(const QString &volumeUUID, const QString &text, const FstabRecord &record)
{
    return namesVolume(removingManagedFstabEntries(volumeUUID, {customMountMarker}, text, record), volumeUUID);
}

FstabResult<QString> FstabRules::updatedFstabContents(const QString &text, const QString &volumeUUID,
                                                      const QString &identifier, const QString &mountPoint,
                                                      const QString &fileSystemType, const FstabRecord &record)
{
    const FstabResult<CustomMountUpdate> update =
        customMountUpdate(text, volumeUUID, identifier, mountPoint, fileSystemType, record);
    if (!update.ok())
        return update.error();
    return update.value().contents;
}

QString FstabRules::unsupportedFileSystemName(const QString &rawType, const std::optional<QString> &displayName)
{
    if (rawType.toLower().contains(QLatin1String("ntfs")))
        return QStringLiteral("NTFS");
    if (displayName && !displayName->isEmpty())
        return *displayName;
    return rawType;
}

QString FstabRules::unsupportedFileSystemMessage(const QString &name)
{
    //: Custom mount point refused for a file system such as NTFS; %1 = its name
    return SymbolicText::localized("FstabRules", "Custom Mount Point File System Not Allowed",
                                   "Larkspire manages mount points only for APFS, Mac OS Extended, ExFAT and "
                                   "MS-DOS volumes, not for %1.")
        .arg(name);
}

} // namespace larkspire
namespace larkspire::FstabRules {

const QSet<QString> &startupBlockFileSystemTypes()
{
    static const QSet<QString> types{QStringLiteral("apfs"), QStringLiteral("hfs"), QStringLiteral("exfat"),
                                     QStringLiteral("msdos")};
    return types;
}

std::optional<QString> knownUnsupportedCustomMountPointFileSystem(const std::optional<QString> &contentType,
                                                                  const std::optional<QString> &mountedType)
{
    const QString ntfs = QStringLiteral("NTFS");
    if (mountedType && !mountedType->isEmpty()) {
        // What the kernel actually mounted wins over the partition's label.
        const QString lowered = mountedType->toLower();
        if (startupBlockFileSystemTypes().contains(lowered))
            return std::nullopt;
        if (lowered.contains(QLatin1String("ntfs")))
            return ntfs;
        return *mountedType;
    }
    if (contentType && contentType->toLower().contains(QLatin1String("ntfs")))
        return ntfs;
    return std::nullopt;
}

} // namespace larkspire::FstabRules
