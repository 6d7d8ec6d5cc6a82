#pragma once

// One running app after another over the same simulated folder and settings,
// for the tests of the /etc/fstab lines the app writes and the user's own.
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Utilities/Dispatch.h"
#include "support/FakeFstabAccess.h"
#include "support/StoredVolumeSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace larkspire::test {

inline QString ownLinesMarker(const QString &uuid) { return "# Larkspire block: " + D1 + "-" + uuid; }
inline QString ownLinesEntry(const QString &uuid) { return "UUID=" + uuid + " none apfs rw,noauto"; }
inline QString ownLinesBlockPair(const QString &uuid) { return ownLinesMarker(uuid) + "\n" + ownLinesEntry(uuid) + "\n"; }

/// One running app after another over the same simulated folder and settings.
class OwnLinesHarness {
public:
    OwnLinesHarness() : scope(root.path()) { QDir(root.path()).mkpath(QStringLiteral("etc")); }

    /// Quits the running app (if any) and starts a new one, which reconciles.
    void launch()
    {
        settle();
        store.reset();
        QFile file(root.filePath(QStringLiteral("etc/fstab")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(access->text().toUtf8());
        file.close();
        store = std::make_unique<PersistenceManager>(scope.defaults(), access);
        store->reconcileStartupBlockRulesAtLaunch();
        settle();
    }
    void settle()
    {
        // Every fstab job runs on the pool and asks the main thread for the
        // settings: spin the event loop until the pool is idle.
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(QTest::qWaitFor([] { return Dispatch::waitForGlobalIdle(0); }, 10000));
            QTest::qWait(0);
        }
        if (store) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isUpdatingStartupRules(); }, 5000));
        }
    }
    void block(const QString &uuid)
    {
        store->block(test::volume(uuid));
        settle();
    }
    void unblock(const QString &uuid)
    {
        store->unblock({uuid, D1, QStringLiteral("Backup")});
        settle();
    }
    void setSwitch(bool on)
    {
        store->setBlockAtStartup(on);
        settle();
    }
    /// The user saves a folder for the volume in the popover's editor.
    PersistenceManager::CustomMountPointUpdateResult setFolder(const Volume &volume, const QString &path)
    {
        std::optional<PersistenceManager::CustomMountPointUpdateResult> result;
        store->applyCustomMountPoint(path, volume, [&](const auto &r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        settle();
        return result.value_or(PersistenceManager::CustomMountPointUpdateResult::failure(QStringLiteral("no answer")));
    }
    /// The user empties the editor's field.
    PersistenceManager::CustomMountPointUpdateResult clearFolder(const Volume &volume)
    {
        std::optional<PersistenceManager::CustomMountPointUpdateResult> result;
        store->removeCustomMountPoint(volume, [&](const auto &r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        settle();
        return result.value_or(PersistenceManager::CustomMountPointUpdateResult::failure(QStringLiteral("no answer")));
    }
    /// The user edits the file by hand while the app runs.
    void edit(const std::function<QString(QString)> &change) { access->setText(change(access->text())); }
    /// The user removes, from the Management tab, the listed rule holding `line`.
    void removeListed(const QString &line)
    {
        for (const FstabRules::ForeignRule &rule : store->foreignFstabRules()) {
            if (rule.lines.contains(line)) {
                bool done = false;
                store->removeForeignFstabRule(rule, [&](const auto &result) {
                    EXPECT_EQ(result.kind, PersistenceManager::CustomMountPointUpdateResult::Kind::success);
                    done = true;
                });
                EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << line.toStdString();
    }
    bool isListed(const QString &line) const
    {
        for (const FstabRules::ForeignRule &rule : store->foreignFstabRules()) {
            if (rule.lines.contains(line))
                return true;
        }
        return false;
    }

    QTemporaryDir root;
    PlatformScope scope;
    std::shared_ptr<FakeFstabAccess> access = std::make_shared<FakeFstabAccess>();
    std::unique_ptr<PersistenceManager> store;
};

/// A volume without a disk UUID: its entry identifier uses the device name.
inline Volume ownLinesCard(const QString &uuid, const QString &device)
{
    Volume v = test::volume(uuid, std::nullopt, QStringLiteral("Card"), device);
    v.fileSystemType = QStringLiteral("exfat");
    return v;
}


} // namespace larkspire::test
