#pragma once

#include "Models/DiskModels.h"
#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The drive list's decisions: which sections it shows, in which order, under
/// which titles.
namespace DriveListRules {

/// The drive list's sections in their fixed order.
enum class Section { pinned, internalDisks, externalDisks, diskImages, savedShares, manualShares };

/// What each section holds; a section is shown only when it holds rows.
struct Counts {
    qsizetype pinned = 0;
    qsizetype internalDisks = 0;
    qsizetype externalDisks = 0;
    qsizetype diskImages = 0;
    qsizetype savedShares = 0;
    qsizetype manualShares = 0;
};

/// The non-empty sections in the order pinned, internal, external, disk
/// images, saved shares, hand-mounted shares.
QList<Section> sections(const Counts &counts);

/// Title and symbol of a labelled section header ("Pinned" with "pin.fill" …).
struct Label {
    QString title;
    QString symbol;

    friend bool operator==(const Label &, const Label &) = default;
};

/// The label of the four volume and disk sections; nothing for the share
/// sections, which have headers of their own.
std::optional<Label> label(Section section);

} // namespace DriveListRules
} // namespace larkspire
