#pragma once

#include "Models/InterfaceSnapshot.h"
#include "Models/NetworkChangeDecision.h"
#include "Models/NetworkPathSnapshot.h"

#include <QList>
#include <optional>

namespace larkspire {

/// Compares the interface the keep-alive service last saw with a new network
/// path. Pure.
namespace NetworkChangeRules {

/// Unavailable when the path is not satisfied; otherwise available with the
/// path's first interface. The back-off starts over when no interface was
/// remembered, or when shares are remounted.
NetworkChangeDecision decision(const std::optional<InterfaceSnapshot> &previous, const NetworkPathSnapshot &path);

/// True when both interfaces are known and the previous one has left the
/// path, or the preferred interface is of another kind than the previous one.
bool shouldRemountShares(const std::optional<InterfaceSnapshot> &previous,
                         const std::optional<InterfaceSnapshot> &current, const QList<InterfaceSnapshot> &available);

/// The interfaces of physical kinds (Wi-Fi, wired Ethernet, cellular), in order.
QList<InterfaceSnapshot> physicalInterfaces(const QList<InterfaceSnapshot> &interfaces);

} // namespace NetworkChangeRules
} // namespace larkspire
