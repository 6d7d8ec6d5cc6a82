/*
 * Sets up the persistence, drive, keep-alive and share managers on a simulated machine and makes
 * each the shared instance, so code that asks for the shared ones reaches the test's. The
 * constructor keeps the instances it displaces. The destructor restores them, lets running work
 * drain, and then destroys the managers before the store and platform they use.
 */
#include "support/SimulatedMacManagers.h"

#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/Dispatch.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>

namespace larkspire {

SimulatedMacManagers::SimulatedMacManagers(const QString &machine) : SimulatedMacManagers(Options{machine, {}, {}})
{
}

SimulatedMacManagers::SimulatedMacManagers(const Options &options) : m_mac(options.machine)
{
    // With no machine, the pointers set below stay null. The destructor and both wait functions
    // check for that.
    if (!m_mac.isValid())
        return;
    m_scope = std::make_unique<PlatformScope>(m_mac.root(), options.defaultsFile);
    m_services = std::make_unique<SimulatedPlatform>(m_mac.root());
    m_services->install(m_scope->platform());
    m_persistence = std::make_unique<PersistenceManager>(m_scope->defaults(), options.fstabAccess);
    m_previousPersistence = PersistenceManager::setShared(m_persistence.get());
    m_driveManager = std::make_unique<DriveManager>(m_persistence.get());
    m_previousDriveManager = DriveManager::setShared(m_driveManager.get());

    KeepAliveManager::Options keepAlive;
    keepAlive.store = m_persistence.get();
    keepAlive.defaults = &m_scope->defaults();
    keepAlive.firstSweepDelay = 3600;
    m_keepAlive = std::make_unique<KeepAliveManager>(keepAlive);
    m_previousKeepAlive = KeepAliveManager::setShared(m_keepAlive.get());

    NetworkMountManager::Options shares;
    shares.store = m_persistence.get();
    shares.mounterOptions.keepAlive = m_keepAlive.get();
    m_shares = std::make_unique<NetworkMountManager>(shares);
    m_previousShares = NetworkMountManager::setShared(m_shares.get());
}

SimulatedMacManagers::~SimulatedMacManagers()
{
    if (!m_scope)
        return;
    // Restored before anything is destroyed, so work that still runs during the drain no longer
    // finds these managers as the shared ones.
    NetworkMountManager::setShared(m_previousShares);
    KeepAliveManager::setShared(m_previousKeepAlive);
    DriveManager::setShared(m_previousDriveManager);
    PersistenceManager::setShared(m_previousPersistence);
    // Reads still running hold the platform's services until they end; their
    // hops to the main thread find the managers gone.
    for (int i = 0; i < 2; ++i) {
        Dispatch::waitForGlobalIdle();
        QCoreApplication::processEvents();
    }
    // Users go before what they use: the share manager holds a pointer to the keep-alive manager,
    // and all three hold one to the store.
    m_shares.reset();
    m_keepAlive.reset();
    m_driveManager.reset();
    // Work may have been queued since the last wait, and it could still use the store or the
    // services. The machine's folder outlasts them all, as m_mac is destroyed after this body.
    Dispatch::waitForGlobalIdle();
    m_persistence.reset();
    m_services.reset();
    m_scope.reset();
}

bool SimulatedMacManagers::waitForDisks(int boundMs)
{
    // Waits for a first reading, not for a disk: an empty list has a value too and ends the wait.
    return m_driveManager && test::spinUntil([this] { return m_driveManager->physicalDisks().has_value(); }, boundMs);
}

bool SimulatedMacManagers::refreshAndWait(int boundMs)
{
    // False means either that there is no machine or that the refresh did not finish within
    // boundMs.
    if (!m_driveManager)
        return false;
    // Shared: the callback may still come after a wait that gave up.
    auto done = std::make_shared<bool>(false);
    m_driveManager->refreshDrives(QoS::UserInitiated, [done] { *done = true; });
    return test::spinUntil([done] { return *done; }, boundMs);
}

} // namespace larkspire
