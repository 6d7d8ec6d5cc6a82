/*
 * Decides which sections the drive list shows and what heads them. DriveListView passes in its row
 * counts, walks the returned sections in order, and asks for a label when it first creates a plain
 * header.
 */
#include "Views/Main/DriveListRules.h"

#include <QCoreApplication>

namespace larkspire::DriveListRules {

QList<Section> sections(const Counts &counts)
{
    // The order of this table is the order on screen. With 2 pinned volumes and 1 external disk
    // the result is pinned, then externalDisks.
    const std::pair<Section, qsizetype> all[] = {
        {Section::pinned, counts.pinned},
        {Section::internalDisks, counts.internalDisks},
        {Section::externalDisks, counts.externalDisks},
        {Section::diskImages, counts.diskImages},
        {Section::savedShares, counts.savedShares},
        {Section::manualShares, counts.manualShares},
    };
    QList<Section> result;
    for (const auto &[section, count] : all)
        if (count > 0)
            result.append(section);
    return result;
}

std::optional<Label> label(Section section)
{
    switch (section) {
    case Section::pinned:
        return Label{QCoreApplication::translate("DriveListView", "Pinned"), QStringLiteral("pin.fill")};
    case Section::internalDisks:
        return Label{QCoreApplication::translate("DriveListView", "Internal Disks"), QStringLiteral("internaldrive")};
    case Section::externalDisks:
        return Label{QCoreApplication::translate("DriveListView", "External Disks"),
                     QStringLiteral("externaldrive.fill")};
    case Section::diskImages:
        return Label{QCoreApplication::translate("DriveListView", "Disk Images"), QStringLiteral("opticaldisc")};
    case Section::savedShares:
    case Section::manualShares:
        // DriveListView dereferences the label unchecked, so it must not ask for one here.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace larkspire::DriveListRules
