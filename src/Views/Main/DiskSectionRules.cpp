/*
 * Turns one disk's data into what its section displays: the list of rows, the header texts and the
 * state of the Eject button. Nothing is kept between calls, so each answer depends on the
 * arguments and, for texts, on the translations in force. The row list is built from the two
 * visibility filters, while the Eject state and its tool tip share one check for protected
 * volumes, so a disabled button and its explanation agree.
 */
#include "Views/Main/DiskSectionRules.h"

#include "Utilities/SymbolicText.h"
#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/UsageText.h"

#include <QCoreApplication>

namespace larkspire::DiskSectionRules {

// Drops the system category alone; volumes of any other category stay, in their original order.
QList<Volume> visiblePartitions(const PhysicalDisk &disk, bool hideEFIPartitions)
{
    if (!hideEFIPartitions)
        return disk.partitions;
    QList<Volume> result;
    for (const Volume &volume : disk.partitions)
        if (volume.category != DriveCategory::system)
            result.append(volume);
    return result;
}

QList<APFSContainer> visibleContainers(const PhysicalDisk &disk)
{
    QList<APFSContainer> result;
    for (const APFSContainer &container : disk.containers)
        if (!container.volumes.isEmpty())
            result.append(container);
    return result;
}

QList<Row> rows(const PhysicalDisk &disk, bool isExpanded, bool showOnlyVolumes, bool hideEFIPartitions)
{
    // An expanded disk with one partition and one container of two volumes gives five rows with
    // indents 0, 24, 0, 48, 48. Collapsed it gives the header alone, and with showOnlyVolumes
    // three rows at indent 0. DriveListView multiplies the row count by a least height to estimate
    // what is in sight, so a row added here also shifts that estimate.
    QList<Row> result;
    if (!showOnlyVolumes)
        result.append(Row{Row::Kind::header, disk.id, 0});
    if (!isExpanded && !showOnlyVolumes)
        return result;
    for (const Volume &volume : visiblePartitions(disk, hideEFIPartitions))
        result.append(Row{Row::Kind::volume, volume.id, showOnlyVolumes ? 0 : partitionIndent});
    for (const APFSContainer &container : visibleContainers(disk)) {
        if (!showOnlyVolumes)
            result.append(Row{Row::Kind::container, container.id, 0});
        for (const Volume &volume : container.volumes)
            result.append(Row{Row::Kind::volume, volume.id, showOnlyVolumes ? 0 : containerVolumeIndent});
    }
    return result;
}

QString title(const PhysicalDisk &disk)
{
    return disk.name.value_or(disk.connectionType);
}

SecondLine secondLine(const PhysicalDisk &disk)
{
    if (disk.storageError)
        return {SecondLine::Kind::storageError, *disk.storageError};
    // Only presence is tested, so a known size of 0 still counts; one missing size rules out the
    // usage text.
    if (disk.usedSpace && disk.totalSize && disk.freeSpace) {
        return {SecondLine::Kind::usage, UsageText::usedTotalFree(*disk.usedSpace, *disk.totalSize, *disk.freeSpace)};
    }
    return {SecondLine::Kind::connectionType, disk.connectionType};
}

QString containerTitle(const APFSContainer &container)
{
    //: APFS container row; %1 is its device name
    return QCoreApplication::translate("DiskAndVolumesView", "APFS Container • %1").arg(container.id);
}

QString smartFailingMessage()
{
    return QCoreApplication::translate("DiskHeaderRow", "SMART status: failing — back up this disk");
}

bool hasProtectedVolume(const PhysicalDisk &disk)
{
    // Looks at the disk itself, not at the filtered rows, so hiding EFI partitions cannot change
    // whether Eject is enabled.
    for (const Volume &volume : disk.eachVolume())
        if (volume.isProtected)
            return true;
    return false;
}

bool showsEject(const PhysicalDisk &disk, const QSet<QString> &unverifiedDiskIDs)
{
    return disk.type != PhysicalDiskType::internalDisk || unverifiedDiskIDs.contains(disk.id);
}

bool isEjectEnabled(const PhysicalDisk &disk, bool isEjecting)
{
    return !isEjecting && !hasProtectedVolume(disk);
}

QString ejectHelp(const PhysicalDisk &disk)
{
    // The same test as in isEjectEnabled. A button disabled only because an eject is running keeps
    // the plain text.
    if (hasProtectedVolume(disk)) {
        //: Tooltip
        return QCoreApplication::translate("DiskHeaderRow",
                                           "A volume on this disk is protected. Turn off Protect to eject it.");
    }
    //: Tooltip
    return QCoreApplication::translate("DiskHeaderRow", "Eject");
}

QString ejectAccessibleLabel(const PhysicalDisk &disk)
{
    return AccessibilityLabels::action(AccessibilityLabels::Action::eject, disk.displayName());
}

QString expansionValue(bool isExpanded)
{
    if (isExpanded) {
        //: Accessibility value of a disk row whose volumes are shown
        return SymbolicText::localized("DiskHeaderRow", "Accessibility Expanded", "Expanded");
    }
    //: Accessibility value of a disk row whose volumes are hidden
    return SymbolicText::localized("DiskHeaderRow", "Accessibility Collapsed", "Collapsed");
}

} // namespace larkspire::DiskSectionRules
