// The /etc/fstab rewrites against the system's way of reading the file: whatever
// the file held before, a written custom mount point reads back as the folder,
// type and identifier given, and no rewrite (custom mount point or startup
// block) adds a line that a reader splitting at line feeds takes for an entry,
// other than the managed entry it was asked to add.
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
    // Every rewrite ends the last line with the text's line ending; a carriage
    // return that ended it then becomes part of that ending, as the system reads it.
    const bool ended = before.isEmpty() || before.endsWith(u'\n');
    std::map<QString, int> budget = entryLines(ended ? before : before + FstabRules::lineEnding(before));
    for (const QString &line : allowed)
        ++budget[line];
    for (const auto &[line, count] : entryLines(after)) {
        const auto found = budget.find(line);
        if (found == budget.end() || count > found->second)
            abort();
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
        // Removing the volume's entries takes exactly the written rule away, and adds nothing.
        const QString removed =
            FstabRules::removingManagedFstabEntries(uuid, {FstabRules::customMountMarker}, written.value());
        for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(removed)) {
            if (rule.volumeUUID == uuid)
                abort();
        }
        checkNoNewEntries(before, removed, {});
    }

    // Startup blocks as the coordinator plans them: the volume blocked (its rule
    // added where nothing else names it, others removed), then blocking turned off.
    const ManagedVolumeInfo info{uuid, disk, QStringLiteral("Fuzzed")};
    const FstabRules::StartupBlockDiff diff = FstabRules::startupBlockDiff(true, {info}, before);
    QList<FstabRules::StartupBlockAddition> additions;
    for (const auto &[key, candidate] : diff.candidates)
        additions.append({key, type, candidate});
    const FstabRules::StartupBlockRewrite blocked =
        FstabRules::applyingStartupBlockChanges(before, diff.removals, additions);
    QStringList added;
    for (const FstabRules::StartupBlockAddition &addition : additions) {
        if (!blocked.skipped.contains(addition))
            added << "UUID=" + addition.uuid + " none " + addition.fileSystemType + " rw,noauto";
    }
    checkNoNewEntries(before, blocked.contents, added);
    const FstabRules::StartupBlockDiff off = FstabRules::startupBlockDiff(false, {info}, blocked.contents);
    const QString unblocked = FstabRules::applyingStartupBlockChanges(blocked.contents, off.removals, {}).contents;
    checkNoNewEntries(before, unblocked, {});
    return 0;
}
