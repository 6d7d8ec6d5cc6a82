/*
 * Builds the snapshot of a volume that is shown for a shortcut and passed over the automation bus.
 * The title is parsed from the identifier on each call, while subtitle, mounted state and mount
 * point are fixed at construction. The entity therefore keeps its stored name even when the volume
 * has since been renamed.
 */
#include "Intents/VolumeEntity.h"

#include "Intents/VolumeIntentPlanner.h"

#include <QStringList>

namespace larkspire {
namespace {

QString trimmedOfBlanks(const QString &text)
{
    // Narrows from both ends, so a text of blanks ends with start equal to end and yields an empty
    // string. `QString::trimmed` would also drop line breaks and other white space.
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// Passing the volume as a list of one makes the planner judge this very volume, so the path is set
// only while it is mounted and the path is not blank.
VolumeEntity::VolumeEntity(const QString &id, const Volume &current)
    : id(id), subtitle(subtitleFor(current)), isMounted(current.isMounted),
      mountPoint(VolumeIntentPlanner::mountPoint(current, {current}))
{
}

// `isMounted` stays false here, which means the state is unknown rather than known to be
// unmounted.
VolumeEntity VolumeEntity::placeholder(const QString &id)
{
    return VolumeEntity(id);
}

QString VolumeEntity::title() const
{
    return VolumeIntentPlanner::Reference(id).name;
}

std::optional<QString> VolumeEntity::subtitleFor(const Volume &volume)
{
    QStringList parts;
    for (const std::optional<QString> &part :
         {volume.totalSize, std::optional<QString>(volume.deviceIdentifier), volume.mountPoint}) {
        // Skipping absent and blank parts alike avoids stray separators: "1 TB", "disk4s1" and no
        // mount point give "1 TB · disk4s1".
        if (!part)
            continue;
        const QString trimmed = trimmedOfBlanks(*part);
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

QVariantMap VolumeEntity::toVariantMap() const
{
    QVariantMap map{{QStringLiteral("id"), id},
                    {QStringLiteral("title"), title()},
                    {QStringLiteral("isMounted"), isMounted}};
    if (subtitle)
        map.insert(QStringLiteral("subtitle"), *subtitle);
    if (mountPoint)
        map.insert(QStringLiteral("mountPoint"), *mountPoint);
    return map;
}

} // namespace larkspire
