/*
 * Works out what a new network path means for the shares: whether there is a network, which
 * interface leads now and whether to remount. decision() takes the path's first interface as the
 * current one and has shouldRemountShares() compare it with the remembered one, which the caller
 * must keep and pass in.
 */
#include "Managers/NetworkChangeRules.h"

#include <algorithm>

namespace larkspire {

NetworkChangeDecision NetworkChangeRules::decision(const std::optional<InterfaceSnapshot> &previous,
                                                   const NetworkPathSnapshot &path)
{
    if (!path.isSatisfied)
        return NetworkChangeDecision::unavailable();
    std::optional<InterfaceSnapshot> current;
    // A satisfied path may list no interface. The current one then stays empty and no remount is
    // asked for, even if an interface was remembered.
    if (!path.interfaces.isEmpty())
        current = path.interfaces.first();
    const bool remountShares = shouldRemountShares(previous, current, path.interfaces);
    // Nothing remembered: the first path after start or after an outage.
    const bool networkChanged = !previous || remountShares;
    return NetworkChangeDecision::available(current, remountShares, networkChanged);
}

bool NetworkChangeRules::shouldRemountShares(const std::optional<InterfaceSnapshot> &previous,
                                             const std::optional<InterfaceSnapshot> &current,
                                             const QList<InterfaceSnapshot> &available)
{
    if (!previous || !current)
        return false;
    // Matched by name alone: if en0 was remembered and only en1 is listed, the shares are
    // remounted even when both are Wi-Fi.
    const bool previousStillThere = std::any_of(available.begin(), available.end(), [&](const InterfaceSnapshot &i) {
        return i.name == previous->name;
    });
    if (!previousStillThere)
        return true;
    // Only the kinds count: another interface of the same kind while the old one
    // is still up keeps the shares where they are.
    return current->type != previous->type;
}

QList<InterfaceSnapshot> NetworkChangeRules::physicalInterfaces(const QList<InterfaceSnapshot> &interfaces)
{
    QList<InterfaceSnapshot> kept;
    for (const InterfaceSnapshot &interface : interfaces) {
        // Without a default case the compiler can point out a new kind that is not sorted here.
        switch (interface.type) {
        case InterfaceSnapshot::Type::wifi:
        case InterfaceSnapshot::Type::wiredEthernet:
        case InterfaceSnapshot::Type::cellular:
            kept.append(interface);
            break;
        case InterfaceSnapshot::Type::loopback:
        case InterfaceSnapshot::Type::other:
            break;
        }
    }
    return kept;
}

} // namespace larkspire
