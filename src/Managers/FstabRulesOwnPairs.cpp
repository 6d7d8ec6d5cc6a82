// What makes a pair of /etc/fstab lines the app's own: its exact form and the
// record of the pairs it wrote.
#include "Managers/FstabRules.h"

#include <QDir>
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

bool FstabRecord::holds(const ManagedPair &pair) const
{
    if (!isAppForm(pair))
        return false;
    return texts.contains(pair.recordText()) || texts.contains(u'\n' + pair.recordText());
}

bool FstabRecord::wroteEmptyLineAbove(const ManagedPair &pair) const
{
    return pair.emptyLineAbove && texts.contains(u'\n' + pair.recordText()) && isAppForm(pair);
}

FstabRecord FstabRecord::prunedTo(const QString &text) const
{
    FstabRecord kept;
    for (const ManagedPair &pair : managedPairs(text)) {
        if (!holds(pair))
            continue;
        kept.texts.insert(wroteEmptyLineAbove(pair) ? u'\n' + pair.recordText() : pair.recordText());
    }
    return kept;
}

} // namespace larkspire::FstabRules
