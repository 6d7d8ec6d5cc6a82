#pragma once

#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "support/SimulatedMac.h"

#include <memory>

namespace larkspire {

class DriveManager;
class KeepAliveManager;
class NetworkMountManager;
class PersistenceManager;
class StartupBlockFstabAccess;

/// A fresh simulated Mac with the application's shared settings store and disk
/// inventory on it, for tests of views and of the application:
///
///     SimulatedMacManagers mac(QStringLiteral("demo"));
///     ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
///     ASSERT_TRUE(mac.waitForDisks());
///     MainView view;                     // takes the shared managers
///
/// Creating it installs the platform (`PlatformScope` plus the simulated
/// services), a `PersistenceManager`, a `DriveManager` (whose first refresh
/// starts at once), a `NetworkMountManager` and a `KeepAliveManager` (whose
/// periodic sweeps are an hour away) as the shared instances; destroying it
/// restores the previous ones and waits for background work to end.
class SimulatedMacManagers {
public:
    struct Options {
        QString machine = QStringLiteral("test");
        /// The settings file (empty: settings in memory).
        QString defaultsFile;
        /// The settings store's /etc/fstab access (null: the system's, on the simulated Mac).
        std::shared_ptr<StartupBlockFstabAccess> fstabAccess;
    };

    explicit SimulatedMacManagers(const QString &machine = QStringLiteral("test"));
    explicit SimulatedMacManagers(const Options &options);
    ~SimulatedMacManagers();
    SimulatedMacManagers(const SimulatedMacManagers &) = delete;
    SimulatedMacManagers &operator=(const SimulatedMacManagers &) = delete;

    bool isValid() const { return m_mac.isValid(); }
    QString error() const { return m_mac.error(); }

    SimulatedMac &mac() { return m_mac; }
    PlatformScope &scope() { return *m_scope; }
    DriveManager &driveManager() { return *m_driveManager; }
    PersistenceManager &persistence() { return *m_persistence; }
    NetworkMountManager &shares() { return *m_shares; }
    KeepAliveManager &keepAlive() { return *m_keepAlive; }

    /// Spins the event loop until the inventory has published its first list.
    bool waitForDisks(int boundMs = 30000);
    /// Asks for a refresh and spins until it ended.
    bool refreshAndWait(int boundMs = 30000);

private:
    SimulatedMac m_mac;
    std::unique_ptr<PlatformScope> m_scope;
    std::unique_ptr<SimulatedPlatform> m_services;
    std::unique_ptr<PersistenceManager> m_persistence;
    std::unique_ptr<DriveManager> m_driveManager;
    std::unique_ptr<KeepAliveManager> m_keepAlive;
    std::unique_ptr<NetworkMountManager> m_shares;
    PersistenceManager *m_previousPersistence = nullptr;
    DriveManager *m_previousDriveManager = nullptr;
    KeepAliveManager *m_previousKeepAlive = nullptr;
    NetworkMountManager *m_previousShares = nullptr;
};

} // namespace larkspire
