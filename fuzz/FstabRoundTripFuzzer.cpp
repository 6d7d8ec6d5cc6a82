// The /etc/fstab rewrites against the system's way of reading the file: whatever
// the file held before, a written custom mount point reads back as the folder,
// type and identifier given, no rewrite (custom mount point or startup block)
// adds a line that a reader splitting at line feeds takes for an entry, other
// than the managed entry it was asked to add, and every line of the file that
// is not a pair on the record comes through every rewrite byte for byte.
#include "Managers/FstabRules.h"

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

/// Stops when a line of `before` that is not part of a pair `removable`
/// accepts is missing from `after` or changed: every other line must come
/// through in order, byte for byte with its own ending (only an unended last
/// line may gain one).
void checkUserLinesKept(const QString &before, const QString &after, const FstabRules::PairRecorded &removable)
{
    const QList<FstabRules::FstabLine> in = FstabRules::fstabLinesWithEndings(before);
    QSet<qsizetype> dropped;
    for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(before)) {
        if (removable(pair))
            dropped << pair.line << pair.line + 1;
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

    const FstabResult<QString> written = FstabRules::updatedFstabContents(before, uuid, identifier, folder, type);
    if (written.ok()) {
        int own = 0;
        for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(written.value())) {
            if (rule.volumeUUID != uuid)
                continue;
            ++own;
            if (rule.mountPoint != folder || rule.fileSystemType != type || rule.identifier != identifier)
                abort();
        }
        if (own != 1)
            abort();
        checkNoNewEntries(before, written.value(),
                          {"UUID=" + uuid + u' ' + FstabRules::fstabEscapedField(folder) + u' ' + type + " rw"});
        // Only the volume's own earlier pair (same identifier) may go.
        const FstabRules::PairRecorded ownCustom = [&](const FstabRules::ManagedPair &pair) {
            return pair.kind == FstabRules::customMountMarker && pair.key == identifier
                   && pair.volumeUUID.compare(uuid, Qt::CaseInsensitive) == 0;
        };
        checkUserLinesKept(before, written.value(), ownCustom);
        // Removing the volume's entries takes exactly the written rule away, and adds nothing.
        const QString removed =
            FstabRules::removingManagedFstabEntries(uuid, {FstabRules::customMountMarker}, written.value(), ownCustom);
        checkUserLinesKept(before, removed, ownCustom);
        for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(removed)) {
            if (rule.volumeUUID == uuid)
                abort();
        }
        checkNoNewEntries(before, removed, {});
    }

    // Startup blocks as the coordinator plans them: the volume blocked (its rule
    // added where nothing else names it, others removed), then blocking turned off.
    const ManagedVolumeInfo info{uuid, disk, QStringLiteral("Fuzzed")};
    // What the store counts as its own: pairs of the blocked volume, and the
    // pairs this run writes (on the record once written).
    QSet<QString> record;
    const FstabRules::PairRecorded recorded = [&](const FstabRules::ManagedPair &pair) {
        return pair.kind == FstabRules::blockMarker
               && (pair.volumeUUID.compare(uuid, Qt::CaseInsensitive) == 0 || record.contains(pair.recordText()));
    };
    const FstabRules::StartupBlockDiff diff = FstabRules::startupBlockDiff(true, {info}, before, recorded);
    QList<FstabRules::StartupBlockAddition> additions;
    for (const auto &[key, candidate] : diff.candidates)
        additions.append({key, type, candidate});
    const FstabRules::StartupBlockRewrite blocked =
        FstabRules::applyingStartupBlockChanges(before, diff.removals, additions, recorded);
    checkUserLinesKept(before, blocked.contents, recorded);
    for (const QString &text : FstabRules::startupBlockRecordTexts(additions))
        record.insert(text);
    QStringList added;
    for (const FstabRules::StartupBlockAddition &addition : additions) {
        if (!blocked.skipped.contains(addition))
            added << "UUID=" + addition.uuid + " none " + addition.fileSystemType + " rw,noauto";
    }
    checkNoNewEntries(before, blocked.contents, added);
    const FstabRules::StartupBlockDiff off = FstabRules::startupBlockDiff(false, {info}, blocked.contents, recorded);
    const QString unblocked =
        FstabRules::applyingStartupBlockChanges(blocked.contents, off.removals, {}, recorded).contents;
    checkNoNewEntries(before, unblocked, {});
    checkUserLinesKept(before, unblocked, recorded);
    // Unblocked and not on the record: nothing of the user's is removable at all.
    const FstabRules::PairRecorded nothing = [](const FstabRules::ManagedPair &) { return false; };
    const FstabRules::StartupBlockDiff stranger = FstabRules::startupBlockDiff(false, {}, before, nothing);
    if (!stranger.removals.isEmpty())
        abort();
    if (FstabRules::applyingStartupBlockChanges(before, stranger.removals, {}, nothing).contents != before)
        abort();
    return 0;
}
