// "Block at Startup" end to end: the settings store's jobs plan with diskutil
// and write the simulated Mac's /etc/fstab through its osascript.

#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "support/ManualScheduler.h"
#include "support/SimulatedMac.h"
#include "support/StoredVolumeSamples.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The first two constants identify the volume and its disk. The expected rule tag joins them as
// disk, hyphen, volume, while the mount line carries only the volume's UUID.
const QString kStartupDataUUID = QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4");
const QString dataDisk = QStringLiteral("F230B77B-1C4D-4493-A298-2E5B770E5F35");
const QString systemDataUUID = QStringLiteral("9E8C1878-D546-4AC5-A48F-CFF28CC334F4");

// A file that can't be opened gives a marker text instead of empty bytes, so an absent fstab and
// an empty one never compare equal.
QByteArray readMacFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// A fresh simulated Mac installed as the platform, its staged copies in a folder of their own.
class StartupBlockOnSimulatedMac : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the platform's paths are replaced before a
    // test creates its store.
    StartupBlockOnSimulatedMac() { scope.paths() = SystemPaths(mac.root(), {}, staging.path()); }
    void SetUp() override { ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error()); }

    // The order of these members matters: the scope is built from the Mac's root, and being
    // declared last it is destroyed first, while the simulated Mac and the staging folder still
    // exist.
    SimulatedMac mac;
    QTemporaryDir staging;
    PlatformScope scope{mac.root()};
};

} // namespace

// Takes one store through the whole cycle of option on, two blocks and option off, and waits for
// the rules to settle after each step so that no two steps share one update.
TEST_F(StartupBlockOnSimulatedMac, BlockAtStartupWritesTheMountTable)
{
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    // The later comparisons add the rule to this text, so the table must be readable before the
    // store touches it.
    const QByteArray original = readMacFile(fstab);

    PersistenceManager store(scope.defaults());
    QStringList confirmations;
    QStringList alerts;
    QObject::connect(&store, &PersistenceManager::startupBlockUpdated, &store,
                     [&](const QString &message) { confirmations << message; });
    QObject::connect(&store, &PersistenceManager::startupBlockFailed, &store,
                     [&](const QString &, const QString &message) { alerts << message; });
    // Spins the event loop until the store reports no update running, for at most 60 seconds. A
    // false result means the time ran out, which is why each call is asserted.
    const auto settle = [&] { return QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 60000); };

    // The option goes on while nothing is blocked, so the first confirmation speaks only of disks
    // yet to be connected.
    store.setBlockAtStartup(true);
    ASSERT_TRUE(settle());
    store.block(test::volume(kStartupDataUUID, dataDisk, QStringLiteral("Data"), QStringLiteral("disk5s1")));
    ASSERT_TRUE(settle());
    // Blocking this volume leaves no trace below: no alert, no third confirmation and no rule in
    // the table.
    store.block(test::volume(systemDataUUID, QStringLiteral("88718C96-6F3D-48F7-B4B1-B64633BE40F5"),
                             QStringLiteral("Macintosh HD - Data"), QStringLiteral("disk3s5")));
    ASSERT_TRUE(settle());
    // Lets events that are already queued run, so a late signal still reaches the lists before
    // they are compared.
    QTest::qWait(0);
    EXPECT_TRUE(alerts.isEmpty()) << qPrintable(alerts.join(u'\n'));
    EXPECT_EQ(confirmations,
              (QStringList{"Block at Startup is on. Blocked disks get their startup rule the next time they're connected.",
                           "“Data” is now blocked at startup."}));
    // A rule is two lines: a tag comment that names the disk and the volume, then an fstab entry
    // with no mount point and the noauto option.
    const QByteArray rule = "# Larkspire block: " + dataDisk.toLatin1() + "-" + kStartupDataUUID.toLatin1() + "\nUUID=" +
                            kStartupDataUUID.toLatin1() + " none apfs rw,noauto\n";
    // The rule goes after the existing text, which stays byte for byte the same. The backup beside
    // the table holds the text from before the rule.
    EXPECT_EQ(readMacFile(fstab), original + rule);
    EXPECT_EQ(readMacFile(fstab + QStringLiteral(".larkspire.bak")), original);
    EXPECT_EQ(store.fstabBlockedVolumeUUIDs(), QSet<QString>{kStartupDataUUID});
    // The staged copies are gone once the install has finished.
    EXPECT_TRUE(QDir(staging.path()).isEmpty());

    store.setBlockAtStartup(false);
    ASSERT_TRUE(settle());
    QTest::qWait(0);
    EXPECT_EQ(confirmations.last(), QStringLiteral("Block at Startup is off. All startup rules were removed."));
    // With its last rule removed, a table that was empty at the start is expected to be deleted,
    // not left behind empty. One that had text gets exactly that text back.
    EXPECT_EQ(readMacFile(fstab), original.isEmpty() ? QByteArray("<missing>") : original);
    EXPECT_EQ(store.startupRuleCount(), 0);
}

// Blocks a volume that is not connected, then attaches it and expects the delayed reconcile to
// write the rule that could not be written before.
TEST_F(StartupBlockOnSimulatedMac, AVolumeGetsItsRuleOnceItIsConnected)
{
    const QString stick = QStringLiteral("38F4AF4D-37EF-33DD-AA53-0FFA97FCC8C3");

    // The option is stored before the store is constructed, so this store starts with it on and
    // setBlockAtStartup is not needed.
    scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    PersistenceManager store(scope.defaults());
    // The volume has no disk UUID, so the tag expected below has NONE in the place of the disk.
    store.block(test::volume(stick, std::nullopt, QStringLiteral("UNTITLED"), QStringLiteral("disk6s1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 60000));
    // Empty bytes, not the marker text, so the table exists here and holds nothing.
    EXPECT_EQ(readMacFile(mac.path(QStringLiteral("/etc/fstab"))), QByteArray()); // not connected: no rule yet

    ASSERT_TRUE(mac.control(QStringLiteral("attach"), {QStringLiteral("stick")}).succeeded());
    // Replaces the real timer, so the delay before the reconcile passes only when the test
    // advances it.
    ManualScheduler scheduler;
    store.startupBlock().setScheduler(scheduler);
    store.startupBlock().scheduleReconcile(); // its automatic mount was refused
    // The delayed job has to be waiting before time moves on, or the advance would find nothing to
    // run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.pendingCount() == 1; }, 10000));
    scheduler.advance(3000);
    // The job only starts the update. Its work ends later, so the rule count is polled before the
    // table is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.startupRuleCount() == 1; }, 60000));
    EXPECT_EQ(readMacFile(mac.path(QStringLiteral("/etc/fstab"))),
              "# Larkspire block: NONE-" + stick.toLatin1() + "\nUUID=" + stick.toLatin1() + " none msdos rw,noauto\n");
}

// Stops the install at two different points, changes fstab meanwhile, and expects both the edit
// and the rule in the final file.
TEST_F(StartupBlockOnSimulatedMac, AnEditMadeWhileTheInstallIsHeldSurvivesAndTheUpdateRetries)
{
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    const QByteArray rule = "# Larkspire block: " + dataDisk.toLatin1() + "-" + kStartupDataUUID.toLatin1() + "\nUUID=" +
                            kStartupDataUUID.toLatin1() + " none apfs rw,noauto\n";

    // Held in the copy's sync, and in the second digest check right before the rename.
    struct Hold {
        // The tool to hang, and how many plain faults are queued for it ahead of the hanging one:
        // 0 gives the label "sync #1", 2 gives "shasum #3".
        const char *tool;
        int earlier;
    };
    for (const Hold &hold : {Hold{"sync", 0}, Hold{"shasum", 2}}) {
        const std::string name = std::string(hold.tool) + " #" + std::to_string(hold.earlier + 1);
        {
            // Truncating drops what the round before left in the table, and the inner scope closes
            // the file, which flushes it, before the store starts.
            QFile file(fstab); // present, so that both digest checks read it
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
            file.write("# head\n");
        }
        PersistenceManager store(scope.defaults());
        QStringList alerts;
        QObject::connect(&store, &PersistenceManager::startupBlockFailed, &store,
                         [&](const QString &, const QString &message) { alerts << message; });
        // Faults are queued before the store gets any work, because the install may reach the tool
        // soon after the block below.
        for (int i = 0; i < hold.earlier; ++i)
            ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QString::fromLatin1(hold.tool)}).succeeded()) << name;
        ASSERT_TRUE(
            mac.control(QStringLiteral("fault"), {QString::fromLatin1(hold.tool), QStringLiteral("--hang")}).succeeded())
            << name;

        store.setBlockAtStartup(true);
        store.block(test::volume(kStartupDataUUID, dataDisk, QStringLiteral("Data"), QStringLiteral("disk5s1")));
        // The simulated Mac's list of faults empties once the hanging one has been taken up, which
        // shows that the install has reached the held tool.
        ASSERT_TRUE(QTest::qWaitFor([&] { return mac.state().value(QLatin1String("faults")).toArray().isEmpty(); },
                                    60000))
            << name << ": " << qPrintable(alerts.join(u'\n')) << readMacFile(fstab).toStdString();
        // The user edits the file while the install waits.
        {
            QFile file(fstab);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append)) << name;
            file.write("LABEL=Edited /Volumes/E hfs rw\n");
        }
        // Read before the release, while the held install can't yet replace the file, so this is
        // the user's text without the rule.
        const QByteArray edited = readMacFile(fstab);
        ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded()) << name;
        // Both conditions are needed: the rule must be there and the update over before the file
        // is compared.
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.startupRuleCount() == 1 && !store.isUpdatingStartupRules(); },
                                    60000))
            << name;
        QTest::qWait(0);
        // The rewrite ran again with the edited file: the edit is kept.
        EXPECT_EQ(readMacFile(fstab), edited + rule) << name;
        EXPECT_TRUE(alerts.isEmpty()) << name << ": " << qPrintable(alerts.join(u'\n'));
        // The next round builds its store on the same defaults, so the option and the block are
        // taken back here. Otherwise that store would begin with them.
        store.setBlockAtStartup(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 60000)) << name;
        store.unblock({kStartupDataUUID, dataDisk, QStringLiteral("Data")});
        // Every queued job ends before the store goes.
        ASSERT_TRUE(QTest::qWaitFor([] { return Dispatch::waitForGlobalIdle(0); }, 60000)) << name;
    }
}
