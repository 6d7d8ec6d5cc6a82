#pragma once

#include "Models/InterfaceSnapshot.h"

#include <QList>

namespace larkspire {

/// One state of the network path: whether it is usable, and its physical
/// interfaces in order of preference.
struct NetworkPathSnapshot {
    bool isSatisfied = false;
    QList<InterfaceSnapshot> interfaces;

    friend bool operator==(const NetworkPathSnapshot &, const NetworkPathSnapshot &) = default;
};

} // namespace larkspire
