#pragma once

#include "Managers/NetworkMountManager.h"
#include "Utilities/Dispatch.h"

#include <QCoreApplication>
#include <memory>

namespace larkspire::test {

/// Ends a test's share manager once the gates its attempts wait on are open:
/// attempts still running hold the mounter, not the manager, so they end first;
/// steps still queued then find the manager gone, and work already running on
/// the pool ends before the simulated Mac does.
inline void endShareManager(std::unique_ptr<NetworkMountManager> &manager)
{
    Dispatch::waitForGlobalIdle();
    QCoreApplication::processEvents();
    Dispatch::waitForGlobalIdle();
    manager.reset();
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::processEvents();
        Dispatch::waitForGlobalIdle();
    }
}

} // namespace larkspire::test
