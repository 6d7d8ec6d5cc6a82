// Taking the app's pairs out of /etc/fstab again: only those the record holds,
// each with the empty line it wrote above, and a line ending it added when the
// user's line is the last again.
#include "Managers/FstabRules.h"

#include <QHash>
#include <functional>

namespace larkspire {

namespace {

/// The walk of a removal: every line is kept but the pairs `drop` picks among
/// those it is given with their claims, each with the empty line the record
/// says the app wrote above it. When that leaves a line of the user's last
/// again, which the record notes the app ended, the ending goes too.
QString removingPairs(const QString &text, const FstabRules::FstabRecord &record,
                      const std::function<bool(const FstabRules::ManagedPair &, const FstabRules::PairClaim &)> &drop,
                      QStringList *removedTexts = nullptr)
{
    using namespace FstabRules;
    const QList<FstabLine> lines = fstabLinesWithEndings(text);
    const QList<ManagedPair> pairs = managedPairs(text);
    const QList<PairClaim> claims = record.claims(pairs);
    QHash<qsizetype, qsizetype> pairAtLine;
    for (qsizetype k = 0; k < pairs.size(); ++k)
        pairAtLine.insert(pairs.at(k).line, k);
    QList<FstabLine> out;
    QList<qsizetype> outIndex; // the input line of each output line
    qsizetype lastDropped = -1;
    qsizetype i = 0;
    while (i < lines.size()) {
        const auto found = pairAtLine.constFind(i);
        if (found != pairAtLine.cend() && drop(pairs.at(*found), claims.at(*found))) {
            const PairClaim &claim = claims.at(*found);
            // The line above is still the one the walk kept last: it was not
            // part of a pair (a pair's entry line is never empty).
            if (claim.emptyLineAbove && !out.isEmpty() && out.last().text.isEmpty() && outIndex.last() == i - 1) {
                out.removeLast();
                outIndex.removeLast();
            }
            if (removedTexts && claim.owned)
                removedTexts->append(claim.recordText);
            lastDropped = i + 1;
            i += 2;
            continue;
        }
        out.append(lines.at(i));
        outIndex.append(i);
        ++i;
    }
    // The user's line is the last again (only the empty rest after its ending
    // follows), it was not before, and it is the line the app ended.
    if (lastDropped >= 0 && out.size() >= 2 && out.last().text.isEmpty() && out.last().ending.isEmpty()
        && outIndex.at(out.size() - 2) < lastDropped) {
        FstabLine &line = out[out.size() - 2];
        for (const QString &note : record.texts) {
            if (FstabRecord::isEndingNote(note) && endingNoteNames(note, line)) {
                line.ending = withoutNotedEnding(note, line);
                if (removedTexts)
                    removedTexts->append(note);
                break;
            }
        }
    }
    return joinedFstabLines(out);
}

} // namespace

QString FstabRules::removingManagedFstabEntries(const QString &volumeUUID, const QSet<QString> &kinds,
                                                const QString &text, const FstabRecord &record)
{
    return removingPairs(text, record, [&](const ManagedPair &pair, const PairClaim &claim) {
        return claim.owned && kinds.contains(pair.kind) && pair.volumeUUID.toLower() == volumeUUID.toLower();
    });
}

QStringList FstabRules::removedRecordTexts(const QString &volumeUUID, const QSet<QString> &kinds, const QString &text,
                                           const FstabRecord &record)
{
    QStringList texts;
    removingPairs(
        text, record,
        [&](const ManagedPair &pair, const PairClaim &claim) {
            return claim.owned && kinds.contains(pair.kind) && pair.volumeUUID.toLower() == volumeUUID.toLower();
        },
        &texts);
    return texts;
}

QString FstabRules::removingCustomMountRule(const QString &text, const CustomMountRule &rule, const FstabRecord &record)
{
    return removingPairs(text, record, [&](const ManagedPair &pair, const PairClaim &) {
        if (pair.kind != customMountMarker || pair.key != rule.identifier || pair.volumeUUID != rule.volumeUUID)
            return false;
        // A pair's entry line is four fields split by single blanks.
        const QStringList f = pair.entryLine.split(u' ');
        return fstabUnescapedField(f.at(1)) == rule.mountPoint && f.at(2) == rule.fileSystemType;
    });
}

} // namespace larkspire
