#pragma once

#include "Models/NetworkShare.h"

#include <QList>
#include <QSet>
#include <QUuid>

namespace larkspire {

/// Which saved shares the bulk mount and the bulk unmount act on.
namespace SavedShareBulkRules {

struct Candidates {
    /// Saved shares that are not mounted, in saved order.
    QList<NetworkShare> toMount;
    /// Saved shares that are mounted, in saved order.
    QList<NetworkShare> toUnmount;
    friend bool operator==(const Candidates &, const Candidates &) = default;
};

/// Every share lands in exactly one of the two lists.
Candidates candidates(const QList<NetworkShare> &shares, const QSet<QUuid> &mountedIDs);

} // namespace SavedShareBulkRules
} // namespace larkspire
