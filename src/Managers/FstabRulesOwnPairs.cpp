// What makes a pair of /etc/fstab lines the app's own: its exact form and the
// record of the pairs it wrote.
#include "Managers/FstabRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <algorithm>

namespace larkspire::FstabRules {
namespace {

bool isKeyBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

bool isAppFormKey(const QString &key, const QString &volumeUUID)
{
    // "<disk>-<uuid>": the disk part is a disk UUID, a device identifier or
    // "NONE", never empty, never with an empty piece between hyphens.
    if (!isStrictFstabUUID(volumeUUID) || key.size() <= volumeUUID.size() + 1)
        return false;
    const qsizetype diskLength = key.size() - volumeUUID.size() - 1;
    if (key.at(diskLength) != u'-' || key.mid(diskLength + 1).toLower() != volumeUUID.toLower())
        return false;
    const QStringList parts = key.left(diskLength).split(u'-');
    if (std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.isEmpty(); }))
        return false;
    if (std::any_of(key.cbegin(), key.cend(), isKeyBlank))
        return false;
    return !containsUnsafeFstabCharacter(key);
}

bool isAppFormMountPoint(const QString &path)
{
    if (!path.startsWith(u'/') || path == QLatin1String("/") || containsUnsafeFstabCharacter(path))
        return false;
    if (path == QLatin1String("/..") || path.startsWith(QLatin1String("/../")))
        return false;
    return QDir::cleanPath(path) == path;
}

bool isAppForm(const ManagedPair &pair)
{
    // Exactly four fields separated by single blanks, as the app writes them.
    const QStringList f = pair.entryLine.split(u' ');
    if (f.size() != 4 || f.at(0) != QStringLiteral("UUID=") + pair.volumeUUID)
        return false;
    if (!isAppFormKey(pair.key, pair.volumeUUID) || !startupBlockFileSystemTypes().contains(f.at(2)))
        return false;
    if (pair.markerLine != pair.kind + u' ' + pair.key)
        return false;
    if (pair.kind == blockMarker)
        return f.at(1) == QLatin1String("none") && f.at(3) == QLatin1String("rw,noauto");
    if (pair.kind != customMountMarker || f.at(3) != QLatin1String("rw"))
        return false;
    // A field the app's escaping produces: a lone backslash or a raw tab never is.
    const QString path = fstabUnescapedField(f.at(1));
    return fstabEscapedField(path) == f.at(1) && isAppFormMountPoint(path);
}

QString FstabRecord::textOf(const QString &markerLine, const QString &entryLine, bool emptyLineAbove)
{
    const QString text = pairRecordText(markerLine, entryLine);
    return emptyLineAbove ? u'\n' + text : text;
}

QStringList FstabRecord::textsOf(const ManagedPair &pair)
{
    return {pair.recordText(), u'\n' + pair.recordText()};
}

QStringList FstabRecord::sortedTexts() const
{
    QStringList sorted = texts;
    sorted.sort();
    return sorted;
}

namespace {

const QString kEndingNotePrefix = QStringLiteral("ending-added ");

QString endingName(const QString &ending)
{
    return ending == QLatin1String("\r\n") ? QStringLiteral("CRLF") : QStringLiteral("LF");
}

/// The ending a note names and the digest of the line with it; absent for
/// anything that is no note.
std::optional<std::pair<QString, QString>> parsedNote(const QString &note)
{
    if (!note.startsWith(kEndingNotePrefix))
        return std::nullopt;
    const QStringList parts = note.mid(kEndingNotePrefix.size()).split(u' ');
    if (parts.size() != 2 || parts.at(1).size() != 64)
        return std::nullopt;
    if (parts.at(0) == QLatin1String("LF"))
        return std::make_pair(QStringLiteral("\n"), parts.at(1));
    if (parts.at(0) == QLatin1String("CRLF"))
        return std::make_pair(QStringLiteral("\r\n"), parts.at(1));
    return std::nullopt;
}

QString digestOf(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QString FstabRecord::endingNote(const QString &lastLine, const QString &ending)
{
    return kEndingNotePrefix + endingName(ending) + u' ' + digestOf(lastLine + ending);
}

bool FstabRecord::isEndingNote(const QString &text)
{
    return parsedNote(text).has_value();
}

bool endingNoteNames(const QString &note, const FstabLine &line)
{
    const auto parsed = parsedNote(note);
    return parsed && line.ending.endsWith(parsed->first) && digestOf(line.text + line.ending) == parsed->second;
}

QString withoutNotedEnding(const QString &note, const FstabLine &line)
{
    const auto parsed = parsedNote(note);
    return parsed ? line.ending.chopped(parsed->first.size()) : line.ending;
}

QList<PairClaim> FstabRecord::claims(const QList<ManagedPair> &pairs) const
{
    QList<PairClaim> result(pairs.size());
    // Copies of one text, latest first: the app appends, so the last ones in
    // the file are taken as its own, as many as the record holds.
    QHash<QString, QList<qsizetype>> copies;
    for (qsizetype i = pairs.size() - 1; i >= 0; --i) {
        if (isAppForm(pairs.at(i)))
            copies[pairs.at(i).recordText()].append(i);
    }
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        const QString &plain = it.key();
        const QString led = u'\n' + plain;
        int plainLeft = count(plain);
        int ledLeft = count(led);
        qsizetype owned = std::min<qsizetype>(plainLeft + ledLeft, it.value().size());
        // First the copies whose empty line above the record names, then the rest.
        for (qsizetype k = 0; k < owned; ++k) {
            const qsizetype i = it.value().at(k);
            PairClaim &claim = result[i];
            claim.owned = true;
            if (pairs.at(i).emptyLineAbove && ledLeft > 0) {
                claim.emptyLineAbove = true;
                claim.recordText = led;
                --ledLeft;
            } else if (plainLeft > 0) {
                claim.recordText = plain;
                --plainLeft;
            } else {
                // Written with an empty line above that is gone since.
                claim.recordText = led;
                --ledLeft;
            }
        }
    }
    return result;
}

FstabRecord FstabRecord::prunedTo(const QString &text) const
{
    FstabRecord kept;
    const QList<ManagedPair> pairs = managedPairs(text);
    const QList<PairClaim> owned = claims(pairs);
    // Where the app's material starts: an owned pair's marker, or the empty
    // line the app wrote above one.
    QSet<qsizetype> appStarts;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (!owned.at(i).owned)
            continue;
        kept.add(owned.at(i).recordText);
        appStarts.insert(owned.at(i).emptyLineAbove ? pairs.at(i).line - 1 : pairs.at(i).line);
    }
    // A note stays while its line still ends right above the app's lines.
    const QList<FstabLine> lines = fstabLinesWithEndings(text);
    QList<qsizetype> notedLines;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (appStarts.contains(i + 1))
            notedLines.append(i);
    }
    for (const QString &note : texts) {
        if (!isEndingNote(note))
            continue;
        for (qsizetype k = 0; k < notedLines.size(); ++k) {
            if (endingNoteNames(note, lines.at(notedLines.at(k)))) {
                kept.add(note);
                notedLines.removeAt(k);
                break;
            }
        }
    }
    return kept;
}

} // namespace larkspire::FstabRules
