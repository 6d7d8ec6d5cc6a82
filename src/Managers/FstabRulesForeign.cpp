#include "Managers/FstabRules.h"

namespace larkspire::FstabRules {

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
        if (!markerKind(lines.at(i)).isEmpty())
            rules.append({i, {lines.at(i)}, QString()});
    }
    return rules;
}

std::optional<QString> removingForeignRule(const QString &text, const ForeignRule &rule)
{
    if (rule.lines.isEmpty())
        return std::nullopt;
    QList<FstabLine> lines = fstabLinesWithEndings(text);
    const auto matchesAt = [&](qsizetype at) {
        if (at < 0 || at + rule.lines.size() > lines.size())
            return false;
        for (qsizetype k = 0; k < rule.lines.size(); ++k) {
            if (lines.at(at + k).text != rule.lines.at(k))
                return false;
        }
        return true;
    };
    // Where the user saw it, else the first place it moved to (an edit above it).
    qsizetype at = matchesAt(rule.line) ? rule.line : -1;
    for (qsizetype i = 0; at < 0 && i < lines.size(); ++i) {
        if (matchesAt(i))
            at = i;
    }
    if (at < 0)
        return std::nullopt;
    // The last removed line's ending goes with it; when it had none (the end of
    // the file), the line before keeps its own.
    lines.remove(at, rule.lines.size());
    return joinedFstabLines(lines);
}

} // namespace larkspire::FstabRules
