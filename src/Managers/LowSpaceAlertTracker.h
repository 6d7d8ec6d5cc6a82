#pragma once

#include "Managers/LowSpaceRules.h"
#include "Models/ShareUsage.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

namespace larkspire {

/// Items already warned about as nearly full, so that each crossing of the
/// threshold is announced once and again only after usage fell clearly below
/// it (or the item was unmounted). A volume's key is its `Volume::id`, a
/// share's its UUID as upper-case text.
struct LowSpaceAlertTracker {
    QSet<QString> announced;

    /// The volume warnings not yet announced, in `LowSpaceRules::warnings` order.
    QList<std::pair<Volume, LowSpaceRules::Warning>> newWarnings(const QList<PhysicalDisk> &disks,
                                                                 std::optional<double> threshold);
    /// The share warnings not yet announced, mounted shares only, in ascending
    /// order of their UUID text.
    QList<std::pair<QUuid, LowSpaceRules::Warning>> newWarnings(const QHash<QUuid, ShareUsage> &shareUsage,
                                                                const QSet<QUuid> &mountedShareIDs,
                                                                std::optional<double> threshold);

    friend bool operator==(const LowSpaceAlertTracker &, const LowSpaceAlertTracker &) = default;

private:
    void forget(const QSet<QString> &keeping, const QList<std::pair<QString, double>> &usage,
                std::optional<double> threshold);
};

} // namespace larkspire
