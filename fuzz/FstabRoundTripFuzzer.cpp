// The /etc/fstab rewrites against the system's way of reading the file: whatever
// the file held before, a written custom mount point reads back as the folder,
// type and identifier given, no rewrite (custom mount point or startup block)
// adds a line that a reader splitting at line feeds takes for an entry, other
// than the managed entry it was asked to add, and every line of the file that
// is not a pair on the record comes through every rewrite byte for byte;
// writing and taking back leaves the file as it was, an unended last line
// included; a user's byte-identical copy of a written pair stays; and
// even a record that claims every pair of the file never gets a pair removed
// that is not exactly in the form the app writes.
#include "Managers/FstabRules.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>

using namespace larkspire;

namespace {

const QString uuid = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");

// Breaks that must stay inside their line, and CR LF; the bytes 2 to 8 of the
// text stand for them, so that the fuzzer meets them without spelling their UTF-8.
const QString oddBreaks[] = {QStringLiteral("\v"),     QStringLiteral("\f"),     QStringLiteral("\r"),
                             QStringLiteral("\u0085"), QStringLiteral("\u2028"), QStringLiteral("\u2029"),
                             QStringLiteral("\r\n")};

QString withOddBreaks(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 2 && c.unicode() < 2 + std::size(oddBreaks))
            out += oddBreaks[c.unicode() - 2];
        else
            out += c;
    }
    return out;
}

/// The entry lines as the system reads them: split at line feeds, a carriage
/// return right before one being part of the ending; blank lines and comments
/// are no entries.
std::map<QString, int> entryLines(const QString &text)
{
    std::map<QString, int> entries;
    const QStringList pieces = text.split(u'\n');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString line = pieces.at(i);
        if (i + 1 < pieces.size() && line.endsWith(u'\r'))
            line.chop(1);
        qsizetype first = 0;
        while (first < line.size() && (line.at(first) == u' ' || line.at(first) == u'\t'))
            ++first;
        if (first == line.size() || line.at(first) == u'#')
            continue;
        ++entries[line];
    }
    return entries;
}

/// Stops when `after` holds an entry line that `before` did not, other than `allowed`.
void checkNoNewEntries(const QString &before, const QString &after, const QStringList &allowed)
{
    // A rewrite that appends ends the last line with the text's line ending; a
    // carriage return that ended it then becomes part of that ending, as the
    // system reads it. One that appends nothing leaves the line as it was.
    const bool ended = before.isEmpty() || before.endsWith(u'\n');
    std::map<QString, int> budget = entryLines(before);
    if (!ended) {
        for (const auto &[line, count] : entryLines(before + FstabRules::lineEnding(before)))
            budget[line] = std::max(budget[line], count);
    }
    for (const QString &line : allowed)
        ++budget[line];
    for (const auto &[line, count] : entryLines(after)) {
        const auto found = budget.find(line);
        if (found == budget.end() || count > found->second)
            abort();
    }
}

/// The fuzzer's own reading of "exactly as the app writes it", kept apart from
/// the rules it checks: four single-blank fields, a strict UUID, a type of the
/// four, a marker "<prefix> <disk>-<uuid>" with a disk part of non-empty,
/// blank-free, printable pieces, and for a custom mount a field that escaping
/// its own unescaping gives back, naming a clean absolute folder.
bool inAppForm(const FstabRules::ManagedPair &pair)
{
    static const QStringList types{"apfs", "hfs", "exfat", "msdos"};
    const QStringList f = pair.entryLine.split(u' ');
    if (f.size() != 4 || f.at(0) != "UUID=" + pair.volumeUUID || !FstabRules::isStrictFstabUUID(pair.volumeUUID)
        || !types.contains(f.at(2)))
        return false;
    if (pair.markerLine != pair.kind + u' ' + pair.key || !pair.key.endsWith(u'-' + pair.volumeUUID, Qt::CaseInsensitive))
        return false;
    const QString disk = pair.key.chopped(pair.volumeUUID.size() + 1);
    for (const QString &piece : disk.split(u'-')) {
        if (piece.isEmpty())
            return false;
    }
    // By scalar: a character outside the first plane is two halves in the
    // text and stands as one in the file; only a half on its own is no text.
    for (qsizetype i = 0; i < disk.size(); ++i) {
        char32_t c = disk.at(i).unicode();
        if (disk.at(i).isHighSurrogate() && i + 1 < disk.size() && disk.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(disk.at(i), disk.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return false;
        }
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Other_NotAssigned)
            return false;
    }
    if (pair.kind == FstabRules::blockMarker)
        return f.at(1) == "none" && f.at(3) == "rw,noauto";
    if (f.at(3) != "rw")
        return false;
    const QString path = FstabRules::fstabUnescapedField(f.at(1));
    return FstabRules::fstabEscapedField(path) == f.at(1) && path.startsWith(u'/') && path != "/"
           && QDir::cleanPath(path) == path && !path.startsWith("/../") && path != "/.."
           && !FstabRules::containsUnsafeFstabCharacter(path);
}

/// Stops when a line of `before` that is not part of a pair the record holds
/// (or the one empty line the record says the app wrote above such a pair) is
/// missing from `after` or changed: every other line must come through in
/// order, byte for byte with its own ending (only an unended last line may
/// gain one). Also stops when a pair the record holds but that is not in the
/// app's exact form (by the fuzzer's own reading) is removed.
void checkUserLinesKept(const QString &before, const QString &after, const FstabRules::FstabRecord &record)
{
    const QList<FstabRules::FstabLine> in = FstabRules::fstabLinesWithEndings(before);
    QSet<qsizetype> dropped;
    const QList<FstabRules::ManagedPair> pairs = FstabRules::managedPairs(before);
    const QList<FstabRules::PairClaim> claims = record.claims(pairs);
    for (qsizetype k = 0; k < pairs.size(); ++k) {
        const FstabRules::ManagedPair &pair = pairs.at(k);
        if (!claims.at(k).owned)
            continue;
        if (!inAppForm(pair))
            abort(); // the rules took a look-alike for the app's own
        dropped << pair.line << pair.line + 1;
        if (claims.at(k).emptyLineAbove)
            dropped << pair.line - 1;
    }
    const QList<FstabRules::FstabLine> out = FstabRules::fstabLinesWithEndings(after);
    qsizetype at = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (dropped.contains(i))
            continue;
        const FstabRules::FstabLine &line = in.at(i);
        const bool last = i + 1 == in.size();
        if (last && line.text.isEmpty())
            continue; // the empty remainder after a final line ending
        const auto same = [&](const FstabRules::FstabLine &o) {
            if (o.text == line.text && o.ending == line.ending)
                return true;
            if (!last || !line.ending.isEmpty())
                return false;
            // An unended last line gains an ending; a carriage return that
            // ended it becomes part of that ending, as the system reads it.
            return o.text == line.text || (line.text.endsWith(u'\r') && o.text == line.text.chopped(1));
        };
        while (at < out.size() && !same(out.at(at)))
            ++at;
        if (at == out.size())
            abort();
        ++at;
    }
}

} // namespace

// Input: one byte picking the file system, then folder, identifier suffix and
// the earlier file contents separated by 0x01 bytes; in the contents, bytes 2
// to 8 stand for the breaks above.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QStringList types(FstabRules::startupBlockFileSystemTypes().begin(), FstabRules::startupBlockFileSystemTypes().end());
    std::sort(types.begin(), types.end());
    const QString type = types.at(data[0] % types.size());
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\x01');
    // The folder comes normalised (absolute) and the identifier is "<disk>-<UUID>", as the app builds them.
    const QString folder = u'/' + QString::fromUtf8(parts.value(0));
    const QString disk = QString::fromUtf8(parts.value(1)).trimmed();
    const QString identifier = disk + u'-' + uuid;
    const QString before = withOddBreaks(QString::fromUtf8(parts.value(2)));

    // A record that claims every pair of the file, empty line above included:
    // whatever the record says, only pairs in the app's exact form may go.
    FstabRules::FstabRecord claimsAll;
    for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(before)) {
        for (const QString &text : FstabRules::FstabRecord::textsOf(pair))
            claimsAll.add(text);
    }
    // The app's record: pairs of the volume it holds only when they are in its form.
    const FstabResult<FstabRules::CustomMountUpdate> written =
        FstabRules::customMountUpdate(before, uuid, identifier, folder, type, claimsAll);
    if (written.ok()) {
        const QString &contents = written.value().contents;
        int own = 0;
        for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(contents)) {
            if (rule.volumeUUID != uuid)
                continue;
            ++own;
            if (rule.mountPoint != folder || rule.fileSystemType != type || rule.identifier != identifier)
                abort();
        }
        if (own != 1)
            abort();
        checkNoNewEntries(before, contents,
                          {"UUID=" + uuid + u' ' + FstabRules::fstabEscapedField(folder) + u' ' + type + " rw"});
        // Only the volume's earlier custom pairs the record holds may go.
        FstabRules::FstabRecord ownCustom;
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(before)) {
            if (pair.kind == FstabRules::customMountMarker && pair.volumeUUID.compare(uuid, Qt::CaseInsensitive) == 0) {
                for (const QString &text : FstabRules::FstabRecord::textsOf(pair))
                    ownCustom.add(text);
            }
        }
        checkUserLinesKept(before, contents, ownCustom);
        // What the app wrote is in its own form, and its removal takes exactly
        // it (and its empty line) away, and adds nothing.
        FstabRules::FstabRecord afterWrite = claimsAll;
        for (const QString &text : written.value().recordTexts())
            afterWrite.add(text);
        const QString removed =
            FstabRules::removingManagedFstabEntries(uuid, {FstabRules::customMountMarker}, contents, afterWrite);
        checkUserLinesKept(before, removed, ownCustom);
        for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(removed)) {
            if (rule.volumeUUID == uuid && rule.identifier == identifier && rule.mountPoint == folder)
                abort();
        }
        checkNoNewEntries(before, removed, {});
        // Nothing of the volume's was the app's: writing and removing gives the
        // file back byte for byte, no empty line left behind and no ending
        // added to an unended last line.
        const bool ownBefore =
            FstabRules::removingManagedFstabEntries(uuid, {FstabRules::customMountMarker}, before, claimsAll) != before;
        if (!ownBefore && removed != before)
            abort();
    }

    // Startup blocks as the coordinator plans them: the volume blocked (its rule
    // added where nothing else names it, others removed), then blocking turned off.
    const ManagedVolumeInfo info{uuid, disk, QStringLiteral("Fuzzed")};
    FstabRules::FstabRecord record = claimsAll;
    const FstabRules::StartupBlockDiff diff = FstabRules::startupBlockDiff(true, {info}, before, record);
    QList<FstabRules::StartupBlockAddition> additions;
    for (const auto &[key, candidate] : diff.candidates)
        additions.append({key, type, candidate});
    const FstabRules::StartupBlockRewrite blocked =
        FstabRules::applyingStartupBlockChanges(before, diff.removals, additions, record);
    checkUserLinesKept(before, blocked.contents, record);
    for (const QString &text : blocked.recordTexts)
        record.add(text);
    QStringList added;
    for (const FstabRules::StartupBlockAddition &addition : additions) {
        if (!blocked.skipped.contains(addition))
            added << "UUID=" + addition.uuid + " none " + addition.fileSystemType + " rw,noauto";
    }
    checkNoNewEntries(before, blocked.contents, added);
    const FstabRules::StartupBlockDiff off = FstabRules::startupBlockDiff(false, {info}, blocked.contents, record);
    const QString unblocked =
        FstabRules::applyingStartupBlockChanges(blocked.contents, off.removals, {}, record).contents;
    checkNoNewEntries(before, unblocked, {});
    checkUserLinesKept(before, unblocked, record);
    // The pairs this run wrote are all gone again.
    for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(unblocked)) {
        if (added.contains(pair.entryLine) && FstabRules::startupBlockRecordTexts(additions).contains(pair.recordText()))
            abort();
    }
    // Nothing of the app's in the file before: blocking and unblocking gives it
    // back byte for byte, an unended last line included.
    const bool blockPairsBefore = !FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, before).isEmpty();
    if (!blockPairsBefore && unblocked != before)
        abort();
    // A byte-identical copy of the written pair made by the user: the app
    // takes back only the one copy it wrote, and every other line stays.
    if (!added.isEmpty() && !blockPairsBefore) {
        QString copy;
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(blocked.contents)) {
            if (added.contains(pair.entryLine))
                copy += pair.markerLine + u'\n' + pair.entryLine + u'\n';
        }
        const QString copied = blocked.contents + copy;
        const FstabRules::StartupBlockDiff again = FstabRules::startupBlockDiff(false, {info}, copied, record);
        const QString kept = FstabRules::applyingStartupBlockChanges(copied, again.removals, {}, record).contents;
        checkUserLinesKept(copied, kept, record);
        checkNoNewEntries(blocked.contents, kept, {});
        if (kept != blocked.contents)
            abort();
        // With nothing on the record any more, the copy left is the user's.
        if (FstabRules::FstabRecord(record).prunedTo(kept).texts.size() > record.texts.size())
            abort();
    }
    // Nothing on the record: nothing of the user's is removable at all.
    const FstabRules::FstabRecord nothing;
    const FstabRules::StartupBlockDiff stranger = FstabRules::startupBlockDiff(false, {}, before, nothing);
    if (!stranger.removals.isEmpty())
        abort();
    if (FstabRules::applyingStartupBlockChanges(before, stranger.removals, {}, nothing).contents != before)
        abort();
    if (FstabRules::removingManagedFstabEntries(uuid, {FstabRules::blockMarker, FstabRules::customMountMarker}, before,
                                                nothing)
        != before)
        abort();
    return 0;
}
