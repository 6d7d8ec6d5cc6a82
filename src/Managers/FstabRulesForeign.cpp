#include "Managers/FstabRules.h"

namespace larkspire::FstabRules {
namespace {

// What may stand at either end of a line the user edited without changing what
// it says to the eye: blanks, a carriage return, a byte-order mark, a NUL.
bool isLooseEdge(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

QString looselyTrimmed(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isLooseEdge(line.at(start)))
        ++start;
    while (end > start && isLooseEdge(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

/// The marker prefix the line begins with, read loosely (custom mount first).
QString looseMarkerKind(const QString &line)
{
    return markerKind(looselyTrimmed(line));
}

/// The volume UUID an entry line names ("UUID=<token> …"), or empty.
QString entryUUID(const QString &line)
{
    const QString trimmed = looselyTrimmed(line);
    if (!trimmed.startsWith(QLatin1String("UUID=")))
        return {};
    qsizetype end = 5;
    while (end < trimmed.size() && !isLooseEdge(trimmed.at(end)))
        ++end;
    return trimmed.mid(5, end - 5);
}

/// The UUID of the volume when `entry` is an entry of the volume the marker
/// line names (its key ends in "-" and that UUID, any letter case); empty when
/// it is not. Blanks and other invisible characters at either end of either
/// line do not count.
QString pairedVolume(const QString &marker, const QString &entry)
{
    const QString kind = looseMarkerKind(marker);
    if (kind.isEmpty())
        return {};
    const QString uuid = entryUUID(entry);
    const QString key = looselyTrimmed(looselyTrimmed(marker).mid(kind.size()));
    if (uuid.isEmpty() || key.size() <= uuid.size() || key.at(key.size() - uuid.size() - 1) != u'-'
        || key.right(uuid.size()).toLower() != uuid.toLower())
        return {};
    return uuid;
}

/// How many lines the rule read at line `i` spans: 2 for a marker over an
/// entry of its volume, 1 for a marker alone, 0 for a line that is no marker.
qsizetype ruleLength(const QStringList &lines, qsizetype i)
{
    if (looseMarkerKind(lines.at(i)).isEmpty())
        return 0;
    return i + 1 < lines.size() && !pairedVolume(lines.at(i), lines.at(i + 1)).isEmpty() ? 2 : 1;
}

const QChar kByteOrderMark(0xFEFF);

} // namespace

QList<ForeignRule> foreignFstabRules(const QString &text, const FstabRecord &record)
{
    const QStringList lines = fstabLines(text);
    const QList<ManagedPair> pairs = managedPairs(text);
    const QList<PairClaim> claims = record.claims(pairs);
    QList<ForeignRule> rules;
    qsizetype next = 0; // index into pairs
    for (qsizetype i = 0; i < lines.size(); ++i) {
        while (next < pairs.size() && pairs.at(next).line < i)
            ++next;
        if (next < pairs.size() && pairs.at(next).line == i) {
            const ManagedPair &pair = pairs.at(next);
            if (pair.kind == blockMarker && !claims.at(next).owned)
                rules.append({i, {pair.markerLine, pair.entryLine}, pair.volumeUUID});
            ++i; // the entry line belongs to the pair
            continue;
        }
        // A look-alike of a pair (blanks at an end, a byte-order mark, an
        // edited field) is still one rule: listed and removed as one, so no
        // entry is ever left behind without its marker.
        const qsizetype length = ruleLength(lines, i);
        if (length == 2) {
            rules.append({i, {lines.at(i), lines.at(i + 1)}, entryUUID(lines.at(i + 1))});
            ++i;
        } else if (length == 1) {
            rules.append({i, {lines.at(i)}, QString()});
        }
    }
    return rules;
}

std::optional<QString> removingForeignRule(const QString &text, const ForeignRule &rule)
{
    if (rule.lines.isEmpty())
        return std::nullopt;
    QList<FstabLine> lines = fstabLinesWithEndings(text);
    const QStringList texts = fstabLines(text);
    // The same lines, read as the same rule: a marker listed alone is not taken
    // once an entry of its volume stands under it, which would leave that
    // entry behind.
    const auto matchesAt = [&](qsizetype at) {
        if (at < 0 || at + rule.lines.size() > lines.size())
            return false;
        for (qsizetype k = 0; k < rule.lines.size(); ++k) {
            if (texts.at(at + k) != rule.lines.at(k))
                return false;
        }
        return ruleLength(texts, at) == rule.lines.size();
    };
    // Where the user saw it, else the first place it moved to (an edit above it).
    qsizetype at = matchesAt(rule.line) ? rule.line : -1;
    for (qsizetype i = 0; at < 0 && i < lines.size(); ++i) {
        if (matchesAt(i))
            at = i;
    }
    if (at < 0)
        return std::nullopt;
    // The file's byte-order mark is not the rule's: it stays at the head.
    const bool keepsMark = at == 0 && lines.at(0).text.startsWith(kByteOrderMark);
    // The last removed line's ending goes with it; when it had none (the end of
    // the file), the line before keeps its own.
    lines.remove(at, rule.lines.size());
    QString result = joinedFstabLines(lines);
    if (keepsMark && !result.startsWith(kByteOrderMark))
        result.prepend(kByteOrderMark);
    return result;
}

} // namespace larkspire::FstabRules
