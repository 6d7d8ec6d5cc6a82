/*
 * Checks how PersistenceManager loads, filters and migrates its stored lists, how it applies
 * changes to them, and how it passes fstab work to its startup block coordinator. Tests seed
 * settings and sometimes an fstab file, construct a store, and then compare the lists in memory
 * with the stored values and the keys written. Taking from a WriteLog empties it, so a check
 * covers just the writes since the previous take. The later tests deal with asynchronous fstab
 * jobs, which run one at a time, and therefore wait on the Qt event loop before looking at
 * results.
 */
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "support/FakeFstabAccess.h"
#include "support/InMemoryPasswordStore.h"
#include "support/StoredVolumeSamples.h"
#include "support/WriteLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using test::D1;
using test::FakeFstabAccess;
using test::U1;
using test::U2;
using test::volume;
using test::WriteLog;

namespace {

// Goes through toJson and the store's own array encoder, so the seeded bytes have the stored
// format, yet entries that a store would refuse to add can still be planted.
QByteArray jsonList(const QList<ManagedVolumeInfo> &infos)
{
    QList<OrderedJsonObject> objects;
    for (const auto &i : infos)
        objects.append(i.toJson());
    return CodableDefaultsStore::encodeArray(objects);
}

// As scope takes root's path, root has to be declared first; it is then also destroyed last.
class PersistenceManagerTest : public ::testing::Test {
protected:
    PersistenceManagerTest() : scope(root.path())
    {
        // The constructor body runs once all members exist, so this address is that of a finished
        // object even though passwords is declared after scope.
        scope.platform().passwordStore = &passwords;
        QDir(root.path()).mkpath(QStringLiteral("etc"));
    }
    // Call it before constructing a store, because the tests expect the file's rules to be known
    // straight after construction.
    void writeFstab(const QByteArray &text)
    {
        QFile f(root.filePath(QStringLiteral("etc/fstab")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    UserDefaults &defaults() { return scope.defaults(); }

    QTemporaryDir root;
    PlatformScope scope;
    InMemoryPasswordStore passwords;
};

} // namespace

TEST_F(PersistenceManagerTest, LoadingFiltersAndMigratesWithoutWriting)
{
    // The entry for disk4s2 is dropped on loading: a device name is not a volume UUID, and unlike
    // the ignored list this one does not fall back on the disk UUID.
    defaults().setValue(PersistenceManager::protectedVolumesKey,
                        jsonList({{U1, D1, "A"}, {QStringLiteral("disk4s2"), D1, "B"}, {U2, "NONE", "C"}}));
    // The ignored list is migrated as well as filtered. The disk4s2 entry becomes D1/D1, disk5s1
    // has no disk UUID to fall back on and goes, and "Again" is dropped because the migrated
    // "Part" already holds that identity.
    defaults().setValue(PersistenceManager::ignoredVolumesKey,
                        jsonList({{QStringLiteral("disk4s2"), D1, "Part"},
                                  {QStringLiteral("disk5s1"), "NONE", "Gone"},
                                  {D1, D1, "Again"},
                                  {U2, "NONE", "Kept"}}));
    // Of the three entries only U2 with 15 minutes survives: 0 minutes means no idle unmount, and
    // "x" is not a UUID.
    defaults().setValue(PersistenceManager::idleUnmountVolumesKey,
                        QByteArray(R"([{"volumeUUID":")" + U1.toLatin1() + R"(","diskUUID":"NONE","name":"a","minutes":0},)"
                                   R"({"volumeUUID":")" + U2.toLatin1() + R"(","diskUUID":"NONE","name":"b","minutes":15},)"
                                   R"({"volumeUUID":"x","diskUUID":"NONE","name":"c","minutes":5}])"));
    // A pinned key is kept if it is a UUID, with or without a disk part in front, so the last two
    // go. The muted list below is loaded without such a check.
    defaults().setValue(PersistenceManager::pinnedVolumeIDsKey,
                        QStringList{"NONE-" + U1, U2, "NONE-not-a-uuid", "short"});
    defaults().setValue(PersistenceManager::lowSpaceMutedVolumeIDsKey, QStringList{"anything"});
    // The first share names neither keepMounted nor secure, and both are expected to load as true.
    // The second is dropped for its protocol, ftp, which makes the list count as damaged.
    defaults().setValue(PersistenceManager::networkSharesKey,
                        QByteArray(R"([{"id":"6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10","name":"Media","server":"nas",)"
                                   R"("sharePath":"media","username":"","mountAtLogin":true},)"
                                   R"({"id":"6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A11","name":"F","server":"nas",)"
                                   R"("sharePath":"f","username":"","mountAtLogin":true,"shareProtocol":"ftp"}])"));
    // The block rule has its UUID in lower case and must come back as U1. In the mount point, \040
    // is the fstab escape for a space, so the path reads "/Users/a/My Disk".
    writeFstab("# Larkspire block: NONE-" + U1.toLower().toLatin1() + "\nUUID=" + U1.toLower().toLatin1()
               + " none apfs rw,noauto\n# Larkspire custom mount: disk4s1-" + U2.toLatin1() + "\nUUID=" + U2.toLatin1()
               + " /Users/a/My\\040Disk apfs rw\n");
    // Keeps the raw bytes from before loading, to show later that the filtered list was not
    // written back.
    const QByteArray storedProtected = *defaults().dataValue(PersistenceManager::protectedVolumesKey);
    WriteLog writes(defaults());

    PersistenceManager store(defaults());
    EXPECT_EQ(store.protectedVolumes(), (QList<ManagedVolumeInfo>{{U1, D1, "A"}, {U2, "NONE", "C"}}));
    EXPECT_EQ(store.ignoredVolumes(), (QList<ManagedVolumeInfo>{{D1, D1, "Part"}, {U2, "NONE", "Kept"}}));
    ASSERT_EQ(store.idleUnmountVolumes().size(), 1);
    EXPECT_EQ(store.idleUnmountVolumes()[0].minutes, 15);
    EXPECT_EQ(store.pinnedVolumeIDs(), (QStringList{"NONE-" + U1, U2}));
    EXPECT_EQ(store.lowSpaceMutedVolumeIDs(), QStringList{"anything"});
    ASSERT_EQ(store.networkShares().size(), 1);
    EXPECT_TRUE(store.networkShares()[0].keepMounted);
    EXPECT_TRUE(store.networkShares()[0].secure);
    EXPECT_EQ(store.fstabBlockedVolumeUUIDs(), QSet<QString>{U1});
    ASSERT_EQ(store.fstabCustomMountRules().size(), 1);
    EXPECT_EQ(store.fstabCustomMountRules()[0].mountPoint, QStringLiteral("/Users/a/My Disk"));
    // The count stays at 0 although the file holds a block rule for U1: it is separate from the
    // set of UUIDs found in the file.
    EXPECT_EQ(store.startupRuleCount(), 0);
    EXPECT_FALSE(store.blockAtStartup());

    // Loading writes no list key (only the backup of the damaged share list),
    // and the record of the pairs the app wrote once, when the settings held
    // none: here nothing of the file is accounted for, so it is empty.
    for (const QString &key : writes.take()) {
        EXPECT_TRUE(key.startsWith(PersistenceManager::networkSharesKey + "_backup")
                    || key == PersistenceManager::writtenFstabPairsKey)
            << key.toStdString();
    }
    EXPECT_EQ(defaults().stringListValue(PersistenceManager::writtenFstabPairsKey), QStringList{});
    EXPECT_EQ(defaults().dataValue(PersistenceManager::protectedVolumesKey), storedProtected);
    PersistenceManager again(defaults());
    EXPECT_FALSE(writes.take().contains(PersistenceManager::writtenFstabPairsKey)); // once only
}

TEST_F(PersistenceManagerTest, DamagedProtectedListKeepsTheRestAndIsBackedUpOnce)
{
    // Log entries outlive a single store, so earlier ones are cleared to make the count below
    // cover these two loads only.
    Log::clearEntries();
    // Fixed versions and a fixed clock make the backup predictable: the key ends in 1700000000 and
    // the version reads "2.1 (57)".
    scope.info().shortVersion = QStringLiteral("2.1");
    scope.info().buildVersion = QStringLiteral("57");
    scope.platform().now = [] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); };
    // The bare 5 between two valid objects is the damage. Decoding skips it and keeps both
    // neighbours.
    const QByteArray damaged = R"([{"volumeUUID":")" + U1.toLatin1() + R"(","diskUUID":"NONE","name":"A"},5,)"
                               R"({"volumeUUID":")" + U2.toLatin1() + R"(","diskUUID":"NONE","name":"B"}])";
    defaults().setValue(PersistenceManager::protectedVolumesKey, damaged);
    {
        PersistenceManager store(defaults());
        EXPECT_EQ(store.protectedVolumes().size(), 2);
    }
    PersistenceManager again(defaults());
    int skipped = 0;
    for (const LogEntry &e : Log::entries()) {
        if (e.message == QLatin1String("Some saved entries for larkspire_protectedVolumes_v4 could not be read and "
                                       "were skipped (2 kept)."))
            ++skipped;
    }
    // Both loads log the message, because loading leaves the damaged bytes where they are.
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(defaults().dataValue(PersistenceManager::protectedVolumesKey + "_backup_1700000000"), damaged);
    EXPECT_EQ(defaults().stringValue(PersistenceManager::protectedVolumesKey + "_backupVersion"),
              QStringLiteral("2.1 (57)"));
    int backups = 0;
    // The underscore after "_backup" keeps the "_backupVersion" key out of the count.
    for (const QString &k : defaults().keys())
        backups += k.startsWith(PersistenceManager::protectedVolumesKey + "_backup_") ? 1 : 0;
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(defaults().dataValue(PersistenceManager::protectedVolumesKey), damaged);

    // The first real change writes the list anew from memory, so the unreadable entry disappears
    // along with B and decoding no longer reports failures.
    again.unprotect({U2, "NONE", "B"});
    const auto reread = CodableDefaultsStore::decodeLossyArray<ManagedVolumeInfo>(
        *defaults().dataValue(PersistenceManager::protectedVolumesKey));
    EXPECT_FALSE(reread.hadFailures);
    EXPECT_EQ(reread.values, (QList<ManagedVolumeInfo>{{U1, "NONE", "A"}}));
}

TEST_F(PersistenceManagerTest, VolumesWithoutAStableUUIDAreRefused)
{
    PersistenceManager store(defaults());
    WriteLog writes(defaults());
    // A device name can belong to another volume the next time disks are connected, so it cannot
    // identify a saved entry.
    Volume byDevice = volume(QStringLiteral("disk4s1"));
    // Here the UUID is real but shared by several volumes, so it would not tell them apart.
    Volume duplicate = volume(U1 + "#disk4s1");
    duplicate.isDuplicateUUID = true;
    for (const Volume &v : {byDevice, duplicate}) {
        SCOPED_TRACE(v.id.toStdString());
        EXPECT_FALSE(store.protect(v));
        EXPECT_FALSE(store.block(v));
        EXPECT_FALSE(store.setKeepAlive(true, v));
        EXPECT_FALSE(store.setIdleUnmountMinutes(5, v));
        EXPECT_FALSE(store.setPinned(true, v));
        EXPECT_FALSE(store.setLowSpaceMuted(true, v));
        EXPECT_FALSE(store.isVolumeBlocked(v));
        EXPECT_EQ(store.idleUnmountMinutes(v), 0);
    }
    EXPECT_TRUE(writes.take().isEmpty());
    EXPECT_TRUE(store.protectedVolumes().isEmpty());
    // A refused change does not even create the key with an empty list.
    EXPECT_FALSE(defaults().contains(PersistenceManager::protectedVolumesKey));
}

TEST_F(PersistenceManagerTest, ProtectingTwiceWritesOnceAndIdentityIsExact)
{
    PersistenceManager store(defaults());
    WriteLog writes(defaults());
    const Volume noDisk = volume(U1, std::nullopt);
    EXPECT_TRUE(store.protect(noDisk));
    // The result says that the volume is protected, not that something changed: the repeated call
    // returns true without another write.
    EXPECT_TRUE(store.protect(noDisk));
    EXPECT_EQ(writes.take(), QStringList{PersistenceManager::protectedVolumesKey});
    EXPECT_EQ(store.protectedVolumes(), (QList<ManagedVolumeInfo>{{U1, "NONE", "Backup"}}));

    // The same volume UUID on a disk with a UUID is another identity.
    EXPECT_TRUE(store.protect(volume(U1, D1)));
    EXPECT_EQ(store.protectedVolumes().size(), 2);

    // Saved identities are compared exactly, case included, so blocking the lower-case UUID does
    // not block the upper-case one. UUIDs read from fstab, by contrast, are matched regardless of
    // case.
    store.block(volume(U2.toLower(), D1));
    EXPECT_FALSE(store.isVolumeBlocked(volume(U2, D1)));
    EXPECT_TRUE(store.isVolumeBlocked(volume(U2.toLower(), D1)));
}

TEST_F(PersistenceManagerTest, IgnoringPartitionsWithoutAVolumeUUID)
{
    PersistenceManager store(defaults());
    // With only a device name to go by, the disk's UUID fills both fields of the entry. The next
    // partition has no disk UUID either, so ignoring it is refused.
    EXPECT_TRUE(store.ignore(volume(QStringLiteral("disk4s2"), D1, QStringLiteral("Raw"), QStringLiteral("disk4s2"))));
    EXPECT_EQ(store.ignoredVolumes(), (QList<ManagedVolumeInfo>{{D1, D1, "Raw"}}));
    EXPECT_FALSE(store.ignore(volume(QStringLiteral("disk4s3"), std::nullopt, QStringLiteral("x"), QStringLiteral("disk4s3"))));

    // Ignoring a disk covers its partitions and the volumes in its APFS containers. B has neither
    // kind of UUID and is passed over without holding up A and C.
    PhysicalDisk disk;
    disk.partitions = {volume(U1, D1, "A", "disk5s1"), volume(QStringLiteral("disk5s2"), std::nullopt, "B", "disk5s2")};
    disk.containers = {APFSContainer{QStringLiteral("disk6"), {volume(U2, std::nullopt, "C", "disk6s1")}, 0}};
    store.ignore(disk);
    EXPECT_EQ(store.ignoredVolumes(),
              (QList<ManagedVolumeInfo>{{D1, D1, "Raw"}, {U1, D1, "A"}, {U2, "NONE", "C"}}));
    // Entries are matched by their UUIDs; the name plays no part.
    store.unignore({D1, D1, "whatever"});
    EXPECT_EQ(store.ignoredVolumes().size(), 2);
}

TEST_F(PersistenceManagerTest, BlockingTakesTheVolumeOffTheKeptMountedList)
{
    PersistenceManager store(defaults());
    const Volume v = volume(U1);
    ASSERT_TRUE(store.setKeepAlive(true, v));
    EXPECT_TRUE(store.isVolumeKeepAlive(v));
    WriteLog writes(defaults());
    EXPECT_TRUE(store.block(v));
    // The blocked list is written first, then the keep-alive list, each of them once.
    EXPECT_EQ(writes.take(), (QStringList{PersistenceManager::blockedVolumesKey, PersistenceManager::keepAliveVolumesKey}));
    EXPECT_FALSE(store.isVolumeKeepAlive(v));
    EXPECT_TRUE(CodableDefaultsStore::load<ManagedVolumeInfo>(PersistenceManager::keepAliveVolumesKey, defaults()).isEmpty());

    // Kept mounted again, then blocked again: already blocked, so nothing changes.
    store.setKeepAlive(true, v);
    writes.take();
    // Only a newly added block takes the volume off the keep-alive list. For a volume already
    // blocked the call returns true and leaves that list alone.
    EXPECT_TRUE(store.block(v));
    EXPECT_TRUE(writes.take().isEmpty());
    EXPECT_TRUE(store.isVolumeKeepAlive(v));

    store.setKeepAlive(false, v);
    EXPECT_EQ(writes.take(), QStringList{PersistenceManager::keepAliveVolumesKey});
    store.unkeepAlive({U2, "NONE", "x"}); // nothing removed, still written
    EXPECT_EQ(writes.take(), QStringList{PersistenceManager::keepAliveVolumesKey});
}

TEST_F(PersistenceManagerTest, IdleUnmountChoices)
{
    PersistenceManager store(defaults());
    const Volume a = volume(U1);
    const Volume b = volume(U2);
    store.setIdleUnmountMinutes(15, a);
    store.setIdleUnmountMinutes(5, b);
    // A new choice replaces the old entry and moves it to the end: the order a, b becomes b, a,
    // still with two entries.
    store.setIdleUnmountMinutes(30, a);
    ASSERT_EQ(store.idleUnmountVolumes().size(), 2);
    EXPECT_EQ(store.idleUnmountVolumes().last().volumeUUID, U1);
    EXPECT_EQ(store.idleUnmountMinutes(a), 30);
    WriteLog writes(defaults());
    // Zero removes the entry instead of storing it, and a volume without an entry reads as 0.
    store.setIdleUnmountMinutes(0, a);
    EXPECT_EQ(writes.take(), QStringList{PersistenceManager::idleUnmountVolumesKey});
    EXPECT_EQ(store.idleUnmountMinutes(a), 0);
    EXPECT_EQ(store.idleUnmountVolumes().size(), 1);
    // The name differs from the stored one, yet the entry goes, because the UUIDs decide.
    store.removeIdleUnmount({U2, D1, "n", 5});
    EXPECT_TRUE(store.idleUnmountVolumes().isEmpty());
}

TEST_F(PersistenceManagerTest, PinnedAndMutedKeys)
{
    PersistenceManager store(defaults());
    const Volume v = volume(U1);
    WriteLog writes(defaults());
    EXPECT_TRUE(store.setPinned(true, v));
    // Pinning again succeeds without a write, whereas unpinning an unknown key below writes the
    // list even though nothing is removed.
    EXPECT_TRUE(store.setPinned(true, v));
    EXPECT_EQ(writes.take(), QStringList{PersistenceManager::pinnedVolumeIDsKey});
    EXPECT_TRUE(store.isPinned(v));
    // The key is the disk UUID, a hyphen and the volume UUID.
    EXPECT_EQ(defaults().stringListValue(PersistenceManager::pinnedVolumeIDsKey), QStringList{D1 + "-" + U1});
    store.unpin(QStringLiteral("other"));
    EXPECT_EQ(writes.take(), QStringList{PersistenceManager::pinnedVolumeIDsKey});
    store.setLowSpaceMuted(true, v);
    store.setLowSpaceMuted(false, v);
    EXPECT_EQ(defaults().stringListValue(PersistenceManager::lowSpaceMutedVolumeIDsKey), QStringList{});
    // The given order is stored as it is. These keys are not checked here, although loading would
    // filter them out.
    store.setPinnedVolumeIDs({QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(defaults().stringListValue(PersistenceManager::pinnedVolumeIDsKey), (QStringList{"b", "a"}));
}

TEST_F(PersistenceManagerTest, BlockingWithStartupBlockingOnRunsAReconcile)
{
    // Stored directly, before the store exists, so that turning the switch on does not start an
    // update of its own.
    defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    auto access = std::make_shared<FakeFstabAccess>();
    PersistenceManager store(defaults(), access);
    QList<bool> progress;
    QObject::connect(&store, &PersistenceManager::isUpdatingStartupRulesChanged, &store,
                     [&] { progress.append(store.isUpdatingStartupRules()); });

    ASSERT_TRUE(store.block(volume(U1)));
    // The flag is raised within block itself, so waiting for it to drop cannot end before the
    // update has begun.
    EXPECT_TRUE(store.isUpdatingStartupRules());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 5000));
    EXPECT_EQ(progress, (QList<bool>{true, false}));
    ASSERT_EQ(access->installs().size(), 1u);
    EXPECT_EQ(access->text(), "# Larkspire block: " + D1 + "-" + U1 + "\nUUID=" + U1 + " none apfs rw,noauto\n");
    EXPECT_EQ(store.startupRuleCount(), 1);
    EXPECT_EQ(store.fstabBlockedVolumeUUIDs(), QSet<QString>{U1});
    // The fallback is true, so reading false proves that the successful run stored an explicit
    // false.
    EXPECT_FALSE(defaults().boolValue(StartupBlockCoordinator::backgroundDeclinedKey(), true));
}

TEST_F(PersistenceManagerTest, UnblockingAsksForAnUpdateWhileTheFileStillHoldsARule)
{
    // Written by an earlier version for a blocked volume whose disk has no
    // UUID, under the key the app writes for it: the app's own.
    const QByteArray rule = "# Larkspire block: NONE-" + U1.toLatin1() + "\nUUID=" + U1.toLower().toLatin1() +
                            " none apfs rw,noauto\n";
    writeFstab(rule);
    CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{U1, "NONE", "Backup"}}, PersistenceManager::blockedVolumesKey,
                               defaults());
    // The fake holds its own text, apart from the file on disk. The store reads the file when it
    // loads, and the update works on the fake, so both start from the same rule.
    auto access = std::make_shared<FakeFstabAccess>(QString::fromLatin1(rule));
    PersistenceManager store(defaults(), access);
    EXPECT_FALSE(store.blockAtStartup());
    store.block(volume(U2));
    store.unblock({U2, D1, "x"});
    EXPECT_FALSE(store.isUpdatingStartupRules()); // no rule for U2, blocking off

    // With the switch off an update is still needed, because the file holds a rule for U1. The
    // match works even though the rule has the UUID in lower case.
    store.unblock({U1, "NONE", "Backup"});
    EXPECT_TRUE(store.isUpdatingStartupRules());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 5000));
    ASSERT_EQ(access->installs().size(), 1u);
    EXPECT_EQ(access->installs()[0].contents, QString()); // blocking is off: the rule goes
    EXPECT_TRUE(store.fstabBlockedVolumeUUIDs().isEmpty());
}

TEST_F(PersistenceManagerTest, FailedUserUpdateIsReportedAndBackgroundOneStaysQuiet)
{
    defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    auto access = std::make_shared<FakeFstabAccess>();
    const FstabError cancelled{FstabError::adminPromptCancelled, QStringLiteral("cancelled")};
    // Each install takes the next error from this list, so both the user's update and the
    // background job after it are cancelled.
    access->failInstalls({cancelled, cancelled, cancelled});
    PersistenceManager store(defaults(), access);
    QStringList alerts;
    QObject::connect(&store, &PersistenceManager::startupBlockFailed, &store,
                     [&](const QString &title, const QString &message) { alerts << title << message; });
    store.block(volume(U1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 5000));
    // Blocking a volume reports a cancelled prompt, unlike the switch, which undoes itself without
    // an alert in that case.
    EXPECT_EQ(alerts, (QStringList{"System Mount Rule Not Updated",
                                   "The administrator prompt was cancelled, so /etc/fstab was not changed."}));
    // The volume stays blocked even though its startup rule could not be written.
    EXPECT_EQ(store.blockedVolumes().size(), 1);

    // A failed background job declines further background jobs until the user acts.
    bool done = false;
    StartupBlockCoordinator &coordinator = store.startupBlock();
    // This job is built directly on the coordinator, as background work with no user action behind
    // it.
    coordinator.enqueueFstabJob(coordinator.reconcile(false, false, false, [&](bool) { done = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_TRUE(defaults().boolValue(StartupBlockCoordinator::backgroundDeclinedKey()));
    // Taken after the failed job, so any read by the next one would raise the count.
    const int runs = access->readCount();
    bool ran = false;
    coordinator.enqueueFstabJob(coordinator.reconcile(false, false, false, [&](bool) { ran = true; }));
    bool markerRan = false;
    // A marker queued behind the declined job. Jobs run in order, so once it has run, the job
    // before it has been dealt with, and finding ran still false means it was skipped. Without the
    // marker the check could simply come too early. The skipped job must also let the queue move
    // on, or the marker would not run.
    coordinator.enqueueFstabJob([&](std::function<void()> finished) {
        MainQueue::perform([&markerRan, finished] {
            markerRan = true;
            // Every job has to call finished, since the next one waits for it.
            finished();
        });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerRan; }, 5000));
    EXPECT_FALSE(ran);
    EXPECT_EQ(access->readCount(), runs);
}

TEST_F(PersistenceManagerTest, FstabJobsRunOneAfterAnother)
{
    PersistenceManager store(defaults());
    StartupBlockCoordinator &coordinator = store.startupBlock();
    // Guards order and both counters, because a job starts on one thread and ends on another.
    std::mutex mutex;
    QStringList order;
    int running = 0;
    int maxRunning = 0;
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value, as the loop has moved on by the time a queued job runs.
        coordinator.enqueueFstabJob([&, i](std::function<void()> finished) {
            {
                std::lock_guard lock(mutex);
                // Counts the job in before comparing, so two overlapping jobs would leave a
                // maximum of 2.
                maxRunning = std::max(maxRunning, ++running);
                order << QString::number(i);
            }
            // Finish from another thread later, as an asynchronous job would.
            Dispatch::global([&, finished] {
                {
                    std::lock_guard lock(mutex);
                    --running;
                }
                // Called after the lock is released: it may start the next job straight away, and
                // that job takes the same mutex, which is not recursive.
                finished();
            });
        });
    }
    // The order list fills as jobs start, so its size reaches 5 while the last job is still under
    // way. Waiting for running to reach 0 as well keeps the locals alive until that job has
    // counted itself out.
    ASSERT_TRUE(QTest::qWaitFor([&] { std::lock_guard lock(mutex); return order.size() == 5 && running == 0; }, 5000));
    EXPECT_EQ(order, (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(maxRunning, 1);
}
