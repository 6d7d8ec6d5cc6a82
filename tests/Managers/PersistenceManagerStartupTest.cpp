/*
 * Checks how PersistenceManager keeps the block-at-startup switch, its stored volume lists and the
 * fstab rules in step. Settings and an fstab file are put in place before a store is constructed
 * wherever its starting state matters. Rule updates run asynchronously against a fake fstab
 * access, so a test starts one, spins the Qt event loop until the store reports that it is done,
 * and then looks at settings, signals and read counts. The fixture records the keys written to its
 * settings in one shared list, which tests clear once their setup is over.
 */
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "support/FakeFstabAccess.h"
#include "support/StoredVolumeSamples.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>

using namespace larkspire;
using test::D1;
using test::FakeFstabAccess;
using test::U1;
using test::U2;
using test::volume;

namespace {

// Member order matters: scope is built from root's path, and because destruction runs in reverse,
// the temporary directory outlives the scope that points into it.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() : scope(root.path())
    {
        QDir(root.path()).mkpath(QStringLiteral("etc"));
        // Keys are appended in the order of the changes, repeats included, so a test can compare
        // an exact sequence of writes. Using context as the receiver ends the connection before
        // scope is destroyed.
        QObject::connect(&scope.defaults(), &UserDefaults::changed, &context,
                         [this](const QString &key) { writes.append(key); });
    }
    // Replaces the whole file, since WriteOnly truncates. The text is flushed when f goes out of
    // scope, so a store constructed afterwards reads all of it. A failed ASSERT_TRUE leaves only
    // this helper, not the calling test.
    void writeFstab(const QByteArray &text)
    {
        QFile f(root.filePath(QStringLiteral("etc/fstab")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir root;
    PlatformScope scope;
    QObject context;
    QStringList writes;
    // Shared with the stores, so a test can go on reading its counters after handing it over.
    // Stores built one after another in a test add to the same read count.
    std::shared_ptr<FakeFstabAccess> access = std::make_shared<FakeFstabAccess>();
};

} // namespace

TEST_F(StartupTest, SwitchingToTheSameValueDoesNothing)
{
    scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    PersistenceManager store(scope.defaults(), access);
    // Drops the key recorded by the seeding above and anything construction wrote, so that only
    // the call below can fill the list.
    writes.clear();
    store.setBlockAtStartup(true);
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_FALSE(store.isUpdatingStartupRules());
    // Lets queued events run, so that an update which had merely been posted would still show up
    // in the read count.
    QTest::qWait(0);
    EXPECT_EQ(access->readCount(), 0);
}

TEST_F(StartupTest, AFailedSwitchUpdateIsUndone)
{
    // Both codes lead to the same undo; they differ only in alerts, the expected number of
    // startupBlockFailed signals.
    struct Case {
        const char *name;
        int code;
        int alerts;
    };
    const Case cases[] = {{"failure shows an alert", FstabError::systemError, 1},
                          {"a cancelled prompt is silent", FstabError::adminPromptCancelled, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings local to the case instead of the fixture's, so the fixture's writes list
        // records nothing here.
        UserDefaults defaults;
        access->failEveryRead(FstabError{c.code, QStringLiteral("boom")});
        PersistenceManager store(defaults, access);
        int alerts = 0;
        QObject::connect(&store, &PersistenceManager::startupBlockFailed, &store, [&] { ++alerts; });
        store.setBlockAtStartup(true);
        // The new value is stored at once and the update follows, so until the failure arrives the
        // switch reads as on.
        EXPECT_TRUE(defaults.boolValue(PersistenceManager::blockAtStartupKey));
        EXPECT_TRUE(store.isUpdatingStartupRules());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 5000));
        EXPECT_FALSE(store.blockAtStartup());
        // The undo stores an explicit false instead of removing the key: with true as the
        // fallback, a missing key would read as true below.
        EXPECT_TRUE(defaults.contains(PersistenceManager::blockAtStartupKey));
        EXPECT_FALSE(defaults.boolValue(PersistenceManager::blockAtStartupKey, true));
        EXPECT_EQ(alerts, c.alerts);
    }
}

TEST_F(StartupTest, NoUndoWhenTheUserFlippedTheSwitchAgain)
{
    // The switch's first update fails after the user already turned it off again.
    access->failReads({FstabError{FstabError::systemError, QStringLiteral("boom")}});
    // Reads wait for release, so both switch changes are made before the first failure can arrive.
    // Without the gate the undo could run before the second change.
    access->gated = true;
    PersistenceManager store(scope.defaults(), access);
    store.setBlockAtStartup(true);
    store.setBlockAtStartup(false);
    // Cleared after both changes by the user, so the switch's key could only come back into the
    // list through an undo.
    writes.clear();
    access->release(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->readCount() == 2 && !store.isUpdatingStartupRules(); }, 5000));
    QTest::qWait(0);
    EXPECT_FALSE(writes.contains(PersistenceManager::blockAtStartupKey));
    EXPECT_FALSE(store.blockAtStartup());
    EXPECT_FALSE(scope.defaults().boolValue(PersistenceManager::blockAtStartupKey, true));
}

TEST_F(StartupTest, LaunchReconcilesOnlyWhenThereIsSomethingToDo)
{
    {
        PersistenceManager store(scope.defaults(), access);
        store.reconcileStartupBlockRulesAtLaunch();
        // Background work has to finish before the event loop is spun, because it may hand its
        // result to the main thread. Checking the count earlier could pass before a read had
        // started.
        Dispatch::waitForGlobalIdle();
        QTest::qWait(0);
        EXPECT_EQ(access->readCount(), 0);
    }
    // The record of written pairs holds the two lines joined by one line feed, with none at the
    // end, so the file text adds its own. NONE stands where the disk UUID would be.
    const QByteArray pair = "# Larkspire block: NONE-" + U1.toLatin1() + "\nUUID=" + U1.toLatin1() + " none apfs rw,noauto";
    writeFstab(pair + "\n");
    {
        // A rule the app has no record of writing is the user's: nothing to do.
        PersistenceManager store(scope.defaults(), access);
        store.reconcileStartupBlockRulesAtLaunch();
        Dispatch::waitForGlobalIdle();
        QTest::qWait(0);
        EXPECT_EQ(access->readCount(), 0);
        ASSERT_EQ(store.foreignFstabRules().size(), 1);
        EXPECT_EQ(store.foreignFstabRules()[0].lines, QString::fromLatin1(pair).split(u'\n'));
    }
    // The same file now counts as the app's own work, because the recorded text matches the pair
    // exactly. With the switch off and nothing blocked, the rule has no reason to stay.
    scope.defaults().setValue(PersistenceManager::writtenFstabPairsKey, QStringList{QString::fromLatin1(pair)});
    PersistenceManager store(scope.defaults(), access);
    EXPECT_TRUE(store.foreignFstabRules().isEmpty());
    QList<bool> progress;
    QObject::connect(&store, &PersistenceManager::isUpdatingStartupRulesChanged, &store,
                     [&] { progress.append(store.isUpdatingStartupRules()); });
    store.reconcileStartupBlockRulesAtLaunch();
    // The wait watches the blocked UUIDs because the launch run leaves the updating flag alone, as
    // the empty progress list confirms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.fstabBlockedVolumeUUIDs().isEmpty(); }, 5000));
    EXPECT_EQ(access->readCount(), 1);
    EXPECT_TRUE(progress.isEmpty());
}

TEST_F(StartupTest, ReportedRulesPublishACountOnlyWhenItChanges)
{
    PersistenceManager store(scope.defaults(), access);
    int published = 0;
    QObject::connect(&store, &PersistenceManager::startupRuleCountChanged, &store, [&] { ++published; });
    // The first report takes the count from 0 to 1 and signals. The second swaps U1 for U2, so the
    // count stays at 1 without a signal, yet the set is still replaced.
    store.startupBlockRulesDidChange({U1});
    store.startupBlockRulesDidChange({U2});
    EXPECT_EQ(published, 1);
    EXPECT_EQ(store.startupRuleCount(), 1);
    EXPECT_EQ(store.fstabBlockedVolumeUUIDs(), QSet<QString>{U2});
}

TEST_F(StartupTest, NamesFollowTheCurrentVolumes)
{
    PersistenceManager store(scope.defaults(), access);
    const Volume backup = volume(U1, D1, QStringLiteral("Backup"), QStringLiteral("disk4s1"));
    const Volume noDisk = volume(U2, std::nullopt, QStringLiteral("Photos"), QStringLiteral("disk5s1"));
    const Volume partition = volume(QStringLiteral("disk6s2"), D1, QStringLiteral("Raw"), QStringLiteral("disk6s2"));
    store.protect(backup);
    store.block(backup);
    // Goes to the other volume because blocking takes a volume off this list.
    store.setKeepAlive(true, noDisk);
    store.ignore(backup);
    store.ignore(partition);
    store.setIdleUnmountMinutes(5, backup);
    store.setCustomMountPoints({{U2, QStringLiteral("disk5s1"), QStringLiteral("Photos"), QStringLiteral("/p"), {}}});
    writes.clear();

    Volume archive = backup;
    archive.name = QStringLiteral("Archive");
    Volume photos = noDisk;
    photos.name = QStringLiteral("Pictures");
    Volume raw = partition;
    raw.name = QStringLiteral("Scratch");
    store.refreshNames({archive, photos, raw});
    // Each list is written once, in this order, even the ignored one, where two names change.
    EXPECT_EQ(writes, (QStringList{PersistenceManager::protectedVolumesKey, PersistenceManager::blockedVolumesKey,
                                   PersistenceManager::keepAliveVolumesKey, PersistenceManager::ignoredVolumesKey,
                                   PersistenceManager::idleUnmountVolumesKey,
                                   PersistenceManager::customMountPointsKey}));
    EXPECT_EQ(store.protectedVolumes()[0].name, QStringLiteral("Archive"));
    EXPECT_EQ(store.keepAliveVolumes()[0].name, QStringLiteral("Pictures"));
    // Entry 0 is the backup. Entry 1 is the partition, which has only a device name and is
    // therefore stored under its disk's UUID. It takes its own new name although Archive sits on
    // the same disk, D1.
    EXPECT_EQ(store.ignoredVolumes()[1].name, QStringLiteral("Scratch"));
    EXPECT_EQ(store.idleUnmountVolumes()[0].name, QStringLiteral("Archive"));
    EXPECT_EQ(store.customMountPoints()[0].name, QStringLiteral("Pictures"));
    EXPECT_EQ(CodableDefaultsStore::load<ManagedVolumeInfo>(PersistenceManager::blockedVolumesKey, scope.defaults())[0].name,
              QStringLiteral("Archive"));

    writes.clear();
    store.refreshNames({archive, photos, raw});
    // With no volumes at hand the stored names stay as they are.
    store.refreshNames({});
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(StartupTest, CustomMountRulesTheStoreDoesNotManage)
{
    writeFstab("# Larkspire custom mount: disk4s1-" + U1.toLatin1() + "\nUUID=" + U1.toLatin1()
               + " /Volumes/A apfs rw\n# Larkspire custom mount: disk5s1-" + U2.toLatin1() + "\nUUID=" + U2.toLatin1()
               + " /Volumes/B ntfs rw\n# Larkspire custom mount: disk6s1-CCCCCCCC-0000-0000-0000-000000000000\n"
               "UUID=CCCCCCCC-0000-0000-0000-000000000000 /c hfs rw\n");
    PersistenceManager store(scope.defaults(), access);
    ASSERT_EQ(store.fstabCustomMountRules().size(), 3);
    ASSERT_EQ(store.unsupportedCustomMountRules().size(), 1);
    EXPECT_EQ(store.unsupportedCustomMountRules()[0].fileSystemType, QStringLiteral("ntfs"));
    // The apfs and hfs rules count as untracked; the ntfs rule is listed as unsupported only.
    EXPECT_EQ(store.untrackedCustomMountRules().size(), 2);
    // The first entry claims the U1 rule despite the lower-case UUID and the different device
    // name. The second has the right mount point, /c, but only the start of the UUID, so the third
    // rule stays untracked.
    store.setCustomMountPoints({{U1.toLower(), QStringLiteral("other"), QStringLiteral("A"), QStringLiteral("/Volumes/A"), {}},
                                {QStringLiteral("CCCCCCCC"), QStringLiteral("none"), QStringLiteral("C"), QStringLiteral("/c"), {}}});
    EXPECT_EQ(store.untrackedCustomMountRules().size(), 1);
    EXPECT_EQ(store.untrackedCustomMountRules()[0].identifier, QStringLiteral("disk6s1-CCCCCCCC-0000-0000-0000-000000000000"));
}

TEST_F(StartupTest, UserRunsConfirmOnlyWhatTheyChanged)
{
    // A rule for U2 cannot be written: its disk UUID holds a line feed.
    PersistenceManager store(scope.defaults(), access);
    QStringList confirmations;
    QObject::connect(&store, &PersistenceManager::startupBlockUpdated, &store,
                     [&](const QString &message) { confirmations << message; });
    const auto settle = [&] { return QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 10000); };

    access->setEligibility(U1, FstabRules::StartupBlockEligibility::notConnected());
    store.block(volume(U1));
    store.setBlockAtStartup(true); // from the switch, nothing to write yet
    ASSERT_TRUE(settle());
    EXPECT_EQ(confirmations, QStringList{"Block at Startup is on. Blocked disks get their startup rule the next time "
                                         "they're connected."});

    // The disk UUID becomes part of the comment line above a rule, so a line feed in it would
    // split that line in two.
    store.block(volume(U2, QStringLiteral("D\n2"), QStringLiteral("Unsafe")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(confirmations.size(), 1); // nothing written, from a menu: nothing shown
    const std::size_t installs = access->installs().size();

    access->setEligibility(U1, FstabRules::StartupBlockEligibility::eligible(QStringLiteral("hfs")));
    // Unblocking and blocking again queues two runs, and U1 has just become eligible, so the first
    // of them can write its rule.
    store.unblock({U2, QStringLiteral("D\n2"), QStringLiteral("Unsafe")});
    store.block(volume(U2, QStringLiteral("D\n2"), QStringLiteral("Unsafe")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->installs().size() == installs + 2 && !store.isUpdatingStartupRules(); },
                                10000));
    QTest::qWait(0);
    // The first run wrote U1's rule; the second only had the unsafe one, which is neither named nor counted.
    EXPECT_EQ(confirmations.mid(1), QStringList{"“Backup” is now blocked at startup."});
    EXPECT_EQ(store.startupRuleCount(), 1);
    // The type hfs comes from the eligibility answer set above.
    EXPECT_EQ(access->text(), "# Larkspire block: " + D1 + "-" + U1 + "\nUUID=" + U1 + " none hfs rw,noauto\n");
}
