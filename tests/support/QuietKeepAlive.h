#pragma once

#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/UserDefaults.h"

namespace larkspire::test {

/// Options of a keep-alive service that never sweeps by itself during a test:
/// its sweep does nothing and the first is an hour away.
inline KeepAliveManager::Options quietKeepAliveOptions(PersistenceManager *store, UserDefaults *defaults)
{
    KeepAliveManager::Options options;
    options.store = store;
    options.defaults = defaults;
    options.sweepAction = [] {};
    options.firstSweepDelay = 3600;
    return options;
}

} // namespace larkspire::test
