#pragma once

#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/FolderOpener.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Managers/WakeRemountPlanEditing.h"
#include "support/InMemoryPasswordStore.h"
#include "support/InputRecordingLauncher.h"
#include "support/ManualScheduler.h"
#include "support/SimulatedMac.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire::test {

/// Records the wake-plan edits of the volume operations.
class RecordingWakePlan : public WakeRemountPlanEditing {
public:
    void excludeVolumes(const QList<Volume> &volumes) override;
    /// The names of each edit's volumes, one list per edit.
    QList<QStringList> edits() const;

private:
    mutable std::mutex m_mutex;
    QList<QStringList> m_edits;
};

/// Records the folders the operations open.
class RecordingFolderOpener : public FolderOpener {
public:
    bool openFolder(const QString &path) override
    {
        opened.append(path);
        return true;
    }
    QStringList opened;
};

/// A simulated Mac ("test" machine) with the disk inventory on it, a hand-stepped
/// scheduler, a settable clock, a recording launcher, an in-memory Keychain, a
/// keep-alive service that never sweeps, and recorders of wake-plan edits,
/// opened folders, manual-mount announcements and published alerts.
///
/// The machine: disk2 (USB) with Photos (disk2s3, exFAT), and an APFS
/// container disk3 with Data (disk3s1), Time Machine (disk3s2, a backup
/// destination) and Vault (disk3s3, locked, passphrase "open sesame"); disk4,
/// a disk image with Installer (disk4s1, read-only).
class VolumeOperationsFixture : public ::testing::Test {
protected:
    static constexpr int kBound = 120000;

    void SetUp() override;
    void TearDown() override;

    DriveManager &drives() { return *manager; }
    /// Refreshes and waits until the refresh has ended.
    bool refresh();
    /// The volume called `name` in the published list.
    std::optional<Volume> volume(const QString &name) const;
    /// The disk that holds the volume called `name`.
    std::optional<PhysicalDisk> diskHolding(const QString &volumeName) const;
    /// Runs diskutil on the machine directly (setting up a state).
    bool diskutil(const QStringList &arguments) const;
    /// `simmac fault DIR diskutil VERB ARGS…`.
    bool fault(const QString &verb, const QStringList &arguments) const;

    /// Starts an operation with a completion and waits for that completion.
    std::optional<OperationResult> waitForCompletion(const std::function<void(OperationCompletion)> &start);
    /// Spins the event loop until `done`.
    bool waitUntil(const std::function<bool()> &done, int boundMs = kBound);

    /// "will:disk2s3", "did:disk2s3" … in the order posted.
    QStringList manualMountEvents() const;
    /// Pauses that worker threads asked for, in milliseconds.
    QList<int> pauses() const;
    /// Every alert published so far, in order.
    const QList<AppAlert> &alerts() const { return publishedAlerts; }
    /// The clock: seconds after the start time.
    void setClock(double seconds) { clockMs.store(qint64(seconds * 1000)); }

    SimulatedMac mac;
    std::unique_ptr<PlatformScope> scope;
    std::unique_ptr<SimulatedPlatform> services;
    InputRecordingLauncher launcher;
    ManualScheduler scheduler;
    InMemoryPasswordStore passwords;
    RecordingWakePlan wakePlan;
    RecordingFolderOpener opener;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<KeepAliveManager> keepAlive;
    std::unique_ptr<DriveManager> manager;
    QList<AppAlert> publishedAlerts;
    std::atomic<qint64> clockMs{0};

private:
    KeepAliveManager *m_previousKeepAlive = nullptr;
    WakeRemountPlanEditing *m_previousWakePlan = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_manualMountEvents;
    QList<int> m_pauses;
};

} // namespace larkspire::test
