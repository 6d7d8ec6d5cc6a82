#pragma once

#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/SystemPaths.h"
#include "support/InMemoryPasswordStore.h"
#include "support/RecordingNotifications.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace larkspire::test {

/// A share manager of its own on a fresh simulated Mac: the machine's NetFS,
/// mount_nfs, umount and mount table, an in-memory Keychain, a home folder of
/// its own, a keep-alive service without sweeps, and a record of every command
/// the manager runs and every folder it opens.
///
/// The "test" machine's server nas.local offers "Media" (user alice, password
/// "wonderland"), "Public" (guest) and "Archive" (guest, read-only).
class SharesOnSimulatedMac : public ::testing::Test {
protected:
    struct Command {
        QString executable;
        QStringList arguments;
        double timeout = 0;
    };

    void SetUp() override;
    void TearDown() override;

    /// Timer milliseconds per second of the manager (its login retries).
    virtual int millisecondsPerSecond() const { return 1000; }

    /// A saved SMB share of nas.local; with `user`, its password "wonderland" is in the Keychain.
    NetworkShare saved(const QString &name, const QString &path, const QString &user = {});
    /// Mounts the share as the user would; expects success.
    void mountNow(const NetworkShare &share);
    /// Waits until the manager's published state agrees with the machine.
    void refreshNow();
    /// Unmounts a folder behind the manager's back.
    void unmountBehindTheBack(const QString &folder);
    /// A process of the machine keeps the folder busy (umount without -f fails).
    void makeBusy(const QString &folder);
    /// `simmac fault DIR ARGS…`.
    void fault(const QStringList &arguments);

    QList<Command> commands() const;
    /// Answers commands without running them while set (null: run them).
    std::function<std::optional<ProcessResult>(const Command &)> interceptCommand;
    QList<QUrl> openedURLs() const;

    /// Holds the next mount-table read until the gate opens.
    std::shared_ptr<Gate> holdNextTableRead();

    SimulatedMac mac;
    QTemporaryDir home;
    std::unique_ptr<PlatformScope> scope;
    std::unique_ptr<SimulatedPlatform> services;
    std::unique_ptr<SystemPaths> paths;
    InMemoryPasswordStore passwords;
    RecordingNotifications notifications;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<KeepAliveManager> keepAlive;
    std::unique_ptr<NetworkMountManager> manager;
    std::atomic<int> tableReads{0};
    QList<std::shared_ptr<Gate>> openedAtEnd;

private:
    mutable std::mutex m_mutex;
    QList<Command> m_commands;
    QList<QUrl> m_openedURLs;
    QList<std::shared_ptr<Gate>> m_tableGates;
};

} // namespace larkspire::test
