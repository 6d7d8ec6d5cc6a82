/*
 * Supplies the lookups, keys and translated texts for saved volumes, custom mount points and fstab
 * rules. connectedVolumes flattens the disk inventory into one list, which the name and volume
 * lookups then search from the front, so the first match wins. The functions only compute results
 * from their arguments and change neither the saved records nor the fstab file.
 */
#include "Views/Settings/ManagementSettingsRules.h"

#include <QCoreApplication>

namespace larkspire::ManagementSettingsRules {
// The prefix keeps the two kinds apart when their own identifiers are equal: ABC becomes saved:ABC
// or fstab:ABC.
QString CustomMountPointItem::id() const
{
    if (isSaved())
        return QStringLiteral("saved:") + saved().id();
    return QStringLiteral("fstab:") + rule().identifier;
}

// Saved entries come first in their given order, followed by the rules that
// untrackedCustomMountRules returns for the two lists.
QList<CustomMountPointItem> customMountPointItems(const QList<VolumeCustomMountPoint> &saved,
                                                  const QList<FstabRules::CustomMountRule> &rules)
{
    QList<CustomMountPointItem> items;
    for (const VolumeCustomMountPoint &entry : saved)
        items.append({entry});
    for (const FstabRules::CustomMountRule &rule : FstabRules::untrackedCustomMountRules(rules, saved))
        items.append({rule});
    return items;
}

// An absent inventory and one without volumes both give an empty list, so a caller that must tell
// them apart has to look at the optional itself.
QList<Volume> connectedVolumes(const std::optional<QList<PhysicalDisk>> &disks)
{
    QList<Volume> volumes;
    if (!disks)
        return volumes;
    for (const PhysicalDisk &disk : *disks)
        volumes += disk.allVolumes();
    return volumes;
}

// Free functions have no tr(), so the context is passed by hand. Translations are looked up by it,
// so changing the string would lose them.
QString volumeNotConnected()
{
    return QCoreApplication::translate("ManagementSettingsView",
                                       "Volume Not Connected", "Name shown for a disconnected volume");
}

QString pinnedVolumeName(const QString &pinnedID, const QList<Volume> &volumes)
{
    for (const Volume &volume : volumes) {
        // Without a stable UUID, or shared with another volume, it has no identity to match.
        if (volume.compositeId() == pinnedID)
            return volume.name;
    }
    return volumeNotConnected();
}

// Ignores case, so ab12 finds a volume whose id is AB12. The result is a copy and stays valid
// after the list is gone.
std::optional<Volume> connectedVolume(const QString &uuid, const QList<Volume> &volumes)
{
    for (const Volume &volume : volumes) {
        if (volume.id.compare(uuid, Qt::CaseInsensitive) == 0)
            return volume;
    }
    return std::nullopt;
}

QString connectedVolumeName(const QString &uuid, const QList<Volume> &volumes)
{
    if (const std::optional<Volume> volume = connectedVolume(uuid, volumes))
        return volume->name;
    return volumeNotConnected();
}

// Unlike connectedVolume, this compares exactly: ab12 does not find AB12.
std::optional<Volume> volumeWithID(const QString &uuid, const QList<Volume> &volumes)
{
    for (const Volume &volume : volumes) {
        if (volume.id == uuid)
            return volume;
    }
    return std::nullopt;
}

QString volumeDetail(const QString &uuid)
{
    return QCoreApplication::translate("ManagementSettingsView", "Vol: %1", "Saved volume's volume UUID").arg(uuid);
}

QString diskDetail(const QString &uuid)
{
    return QCoreApplication::translate("ManagementSettingsView", "Disk: %1", "Saved volume's disk UUID").arg(uuid);
}

// No prefix is added, unlike in CustomMountPointItem::id, so an entry and a rule with equal
// identifiers give the same key.
QString removalKey(const VolumeCustomMountPoint &entry)
{
    return entry.id();
}

QString removalKey(const FstabRules::CustomMountRule &rule)
{
    return rule.identifier;
}

QString removedMessage(const VolumeCustomMountPoint &entry)
{
    return QCoreApplication::translate("ManagementSettingsView", "“%1” will mount at its default location again.",
                                       "Custom mount point removed")
        .arg(entry.name);
}

QString foreignRuleKey(const FstabRules::ForeignRule &rule)
{
    return QStringLiteral("foreign:") + QString::number(rule.line) + u':' + rule.lines.join(u'\n');
}

QString foreignRuleRemovedMessage()
{
    return QCoreApplication::translate("ManagementSettingsView", "The lines were removed from /etc/fstab.",
                                       "Lines Larkspire did not write removed at the user's request");
}

QString ruleRemovedMessage()
{
    return QCoreApplication::translate("ManagementSettingsView",
                                       "Custom mount rule removed.", "Unsafe fstab rule removed");
}

} // namespace larkspire::ManagementSettingsRules
