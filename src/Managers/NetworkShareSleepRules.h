#pragma once

#include "Models/NetworkShare.h"

#include <QList>
#include <QSet>
#include <QUuid>

namespace larkspire {

/// Which saved shares are unmounted before sleep and at screen lock.
namespace NetworkShareSleepRules {

/// With `isEnabled` (the setting "unmountSharesWithDisksEnabled"): the mounted
/// shares not marked to stay mounted, in the order of `shares`; else none.
QList<NetworkShare> candidates(bool isEnabled, const QList<NetworkShare> &shares, const QSet<QUuid> &mountedIDs);

} // namespace NetworkShareSleepRules
} // namespace larkspire
