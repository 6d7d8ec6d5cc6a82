/*
 * Runs a DriveManager against a simulated machine and checks the disk list it publishes, its
 * refresh and retry rules, its reaction to disk events and its updates to the saved volume lists.
 * A fixture puts the simulated services, a recording launcher, a hand-driven scheduler and a
 * notice recorder in place before the manager is built, so a test can count commands and move
 * timers itself. Tests usually set faults, settings or the clock first, call create(), wait for
 * the first list, then change the machine and refresh again. Background work still runs on real
 * threads, so results are awaited with spinUntil, while delays pass only when the scheduler is
 * advanced.
 */
#include "Managers/DriveManager.h"

#include "Managers/PersistenceManager.h"
#include "Platform/NetFS.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/NotificationManaging.h"
#include "Utilities/TimeMachineDetector.h"
#include "support/DiskLookup.h"
#include "support/ManualScheduler.h"
#include "support/RecordingLauncher.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"
#include "support/WriteLog.h"
#include "support/TestLogs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using namespace larkspire::test;
using test::spinUntil;
using test::findVolume;
using test::WriteLog;

namespace {

// Upper limit for the spinUntil waits. A wait ends as soon as its condition holds, so a generous
// limit costs time only in a test that is failing anyway.
constexpr int kBound = 30000;
// Matched as a whole argument list, so the separate "list -plist external" command does not count
// as a full listing.
const QStringList kList = {QStringLiteral("list"), QStringLiteral("-plist")};
// The fixed front of the message shown after the retry has failed too. Tests append " The disk
// tool said: " and the tool's own words to get the full text.
const QString kFinalError = QStringLiteral(
    "Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions "
    "may be incorrect.");

// The result points into the list passed in, so it is good only while that list's storage lives.
// An unknown id gives nullptr, which callers assert on before they read the disk.
const PhysicalDisk *findDisk(const QList<PhysicalDisk> &disks, const QString &id)
{
    for (const PhysicalDisk &disk : disks)
        if (disk.id == id)
            return &disk;
    return nullptr;
}

/// Counts what the inventory hands to the notification manager.
class DriveNoticeRecorder : public NotificationManaging {
public:
    int refreshes = 0;
    // Holds the set from the latest refresh only; each call replaces the one before.
    QSet<QString> lastUnverified;
    // Off, so that no free-space poll arms a timer beside the ones these tests count.
    bool isEnabled() const override { return false; }
    void disksRefreshed(const QList<PhysicalDisk> &, const QSet<QString> &unverified, const QSet<QString> &,
                        const QSet<QString> &) override
    {
        ++refreshes;
        lastUnverified = unverified;
    }
    // The callbacks from here on are empty, because these tests look only at what disksRefreshed
    // receives.
    void announceLowSpace(const QList<PhysicalDisk> &, double) override {}
    void blockedVolumeStillMounted(const QString &, const QString &) override {}
    void sleepUnmountTimedOut(SleepUnmountUnfinished) override {}
    void sleepUnmountLeftoverMounted(const QStringList &, const QStringList &) override {}
    void wakeRemountUnfinished(const QStringList &) override {}
    void diskUsagePolled(const QList<PhysicalDisk> &) override {}
};

// Shared set-up for all tests below. It owns the simulated machine and everything the manager
// borrows, and it leaves building the manager to create(), so a test can first prepare faults,
// settings or the clock.
class DriveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        // The scope comes before the services, since they are installed into the platform it
        // provides, and before the store, which works on its defaults.
        scope = std::make_unique<PlatformScope>(mac.root());
        services = std::make_unique<SimulatedPlatform>(mac.root(), SimulatedMac::simmacPath());
        services->install(scope->platform());
        // Set after install(), so the recorder is the launcher in place whatever install() put
        // there.
        scope->platform().launcher = &launcher;
        store = std::make_unique<PersistenceManager>(scope->defaults());
        // The shared notification manager is global to the process. The previous one is kept so
        // that TearDown can put it back and no later test reaches this fixture's recorder.
        previousNotifications = NotificationManaging::setShared(&notifications);
        // This cache and the log entries are reached through static calls and outlive a fixture.
        // Without the resets, a test could read an earlier test's backup destinations or find its
        // log lines.
        TimeMachineDetector::resetDestinationCache();
        Log::clearEntries();
    }

    // The order matters. The manager goes first, while the store, scheduler and launcher it uses
    // still exist. Faults are cleared before the wait, because a job held up by a hang would keep
    // the global queue from going idle. Only when background work has ended is the shared
    // notification manager swapped back and the fixture's members destroyed.
    void TearDown() override
    {
        manager.reset();
        mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")});
        Dispatch::waitForGlobalIdle();
        NotificationManaging::setShared(previousNotifications);
    }

    // Builds the manager under test and keeps ownership in the fixture; the returned reference
    // lasts until TearDown. With the default argument the first load starts at once, so whatever
    // that load must see has to be set before this call. Pass false to start the first refresh by
    // hand.
    DriveManager &create(bool refreshOnCreation = true)
    {
        DriveManager::Environment environment;
        environment.scheduler = &scheduler;
        environment.refreshOnCreation = refreshOnCreation;
        // Notes the class of each run before handing the work to the real global queue. A run
        // therefore shows up in starts() as soon as it is requested, even if its work has not
        // begun. The lock is released before dispatching, so it covers only the vector.
        environment.runInBackground = [this](QoS qos, std::function<void()> fn) {
            {
                std::lock_guard lock(qosMutex);
                backgroundRuns.push_back(qos);
            }
            Dispatch::global(std::move(fn), qos);
        };
        manager = std::make_unique<DriveManager>(store.get(), environment);
        return *manager;
    }

    // The list stays without a value until something is published. A first load that fails twice
    // publishes an empty list, so true means that loading has ended, not that disks were found.
    bool waitForFirstLoad() { return spinUntil([this] { return manager->physicalDisks().has_value(); }, kBound); }

    /// Asks for a refresh and waits until its callback ran.
    bool refreshAndWait(QoS qos = QoS::UserInitiated)
    {
        // A true result says only that the callback ran. It runs after a failed refresh as well,
        // so tests must look at refreshError() or the pending timers to learn the outcome.
        bool done = false;
        manager->refreshDrives(qos, [&done] { done = true; });
        return spinUntil([&done] { return done; }, kBound);
    }

    // Returns a copy made under the lock, so the caller can compare it at leisure while background
    // runs are still being added.
    std::vector<QoS> starts()
    {
        std::lock_guard lock(qosMutex);
        return backgroundRuns;
    }

    // A listing counts from its launch, not from its end: tests with a hang fault wait for this to
    // reach 1 while the command is still held up.
    int listRuns() const { return launcher.countExactly(kList); }

    // Call it before create(), so that the first load already includes the built-in disk. Without
    // it the simulated machine shows two of its three disks.
    void showInternalDisks() { scope->defaults().setValue(QStringLiteral("showInternalDisks"), true); }

    // Members are destroyed in reverse order, so this order keeps each one alive for those
    // declared after it: the machine's folder outlasts the scope, the scope outlasts the store on
    // its defaults, and the store outlasts the manager.
    SimulatedMac mac;
    std::unique_ptr<PlatformScope> scope;
    std::unique_ptr<SimulatedPlatform> services;
    RecordingLauncher launcher;
    ManualScheduler scheduler;
    DriveNoticeRecorder notifications;
    NotificationManaging *previousNotifications = nullptr;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<DriveManager> manager;
    // Guards backgroundRuns, which create()'s hook appends to and starts() reads.
    std::mutex qosMutex;
    std::vector<QoS> backgroundRuns;
};

// The inventory against the machine -------------------------------------------

/// What the machine's state says a listed volume must show.
struct ExpectedVolume {
    QString device;
    QString id;
    QString name;
    // Empty means not mounted; expectVolume derives the expected mounted flag from it.
    QString mountPoint;
    qint64 used = 0;
    QList<APFSSnapshot> snapshots;
};

// Keeps the order of the JSON array, because the callers compare shown and expected volumes index
// by index.
QList<ExpectedVolume> expectedVolumes(const QJsonArray &volumes)
{
    QList<ExpectedVolume> list;
    for (const QJsonValue &value : volumes) {
        const QJsonObject v = value.toObject();
        // Filled in the order of the struct's fields. JSON numbers come out as doubles, which hold
        // whole numbers exactly up to 2^53, so byte counts of this size survive the cast. The
        // snapshots start empty and are appended below.
        ExpectedVolume e{v[QStringLiteral("bsdName")].toString(), v[QStringLiteral("uuid")].toString(),
                         v[QStringLiteral("name")].toString(), v[QStringLiteral("mountPoint")].toString(),
                         qint64(v[QStringLiteral("used")].toDouble()), {}};
        for (const QJsonValue &s : v[QStringLiteral("snapshots")].toArray())
            e.snapshots.append({s[QStringLiteral("uuid")].toString(), s[QStringLiteral("name")].toString()});
        list.append(e);
    }
    return list;
}

// Compares one shown volume with the machine's state. The apfs flag picks the rule for used space:
// exact for APFS volumes, mounted or not; within a tolerance for other mounted volumes; not
// compared for other unmounted ones.
void expectVolume(const Volume &shown, const ExpectedVolume &expected, bool apfs)
{
    SCOPED_TRACE(qPrintable(expected.device));
    EXPECT_EQ(shown.id, expected.id);
    EXPECT_EQ(shown.name, expected.name);
    EXPECT_EQ(shown.isMounted, !expected.mountPoint.isEmpty());
    // An absent mount point and an empty one both become an empty string, so an unmounted volume
    // matches the empty text in the state.
    EXPECT_EQ(shown.mountPoint.value_or(QString()), expected.mountPoint);
    EXPECT_EQ(shown.snapshots, expected.snapshots);
    EXPECT_FALSE(shown.storageError.has_value());
    if (apfs) {
        EXPECT_EQ(shown.usedBytes, expected.used);
    } else if (!expected.mountPoint.isEmpty()) {
        // Read through statfs, which counts whole blocks.
        ASSERT_TRUE(shown.usedBytes.has_value());
        // The difference must stay below 8192 bytes either way. With 100000 expected, 106496
        // passes (6496 off) and 108192 fails (exactly 8192 off).
        EXPECT_LT(std::abs(*shown.usedBytes - expected.used), 8192);
    }
}

// Uses the machine's own state as the reference and walks it disk by disk, so disks, containers,
// partitions and volumes are compared both in content and in number.
TEST_F(DriveManagerTest, InventoryEqualsWhatTheSimulatedMachineHolds)
{
    // The state includes the built-in disk, which is hidden by default, so the size comparison
    // below needs it shown.
    showInternalDisks();
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const QList<PhysicalDisk> disks = *manager->physicalDisks();
    EXPECT_TRUE(manager->unverifiedDiskIDs().isEmpty());
    EXPECT_FALSE(manager->refreshError().has_value());

    const QJsonArray stateDisks = mac.state()[QStringLiteral("disks")].toArray();
    ASSERT_EQ(disks.size(), stateDisks.size());
    for (const QJsonValue &value : stateDisks) {
        const QJsonObject d = value.toObject();
        const QString id = d[QStringLiteral("bsdName")].toString();
        SCOPED_TRACE(qPrintable(id));
        const PhysicalDisk *disk = findDisk(disks, id);
        ASSERT_TRUE(disk);
        // Internal is tested first, then image; a disk with neither flag counts as physical.
        const PhysicalDiskType type = d[QStringLiteral("internal")].toBool() ? PhysicalDiskType::internalDisk
                                      : d[QStringLiteral("image")].toBool() ? PhysicalDiskType::diskImage
                                                                           : PhysicalDiskType::physical;
        EXPECT_EQ(disk->type, type);
        // Only the start is compared, so the shown name may carry more text after the media name.
        EXPECT_TRUE(disk->name.value_or(QString()).startsWith(d[QStringLiteral("mediaName")].toString()));
        EXPECT_EQ(disk->connectionType,
                  type == PhysicalDiskType::diskImage ? QStringLiteral("Disk Image") : d[QStringLiteral("bus")].toString());
        EXPECT_FALSE(disk->storageError.has_value());

        // Partitions with a container and partitions with a plain volume are gathered separately,
        // since the inventory shows them in two lists. A partition with neither adds no
        // expectation.
        QList<ExpectedVolume> partitions;
        QStringList containers;
        for (const QJsonValue &p : d[QStringLiteral("partitions")].toArray()) {
            const QJsonObject partition = p.toObject();
            if (partition.contains(QStringLiteral("container"))) {
                const QJsonObject c = partition[QStringLiteral("container")].toObject();
                containers.append(c[QStringLiteral("bsdName")].toString());
                const QList<ExpectedVolume> volumes = expectedVolumes(c[QStringLiteral("volumes")].toArray());
                // Stays null when no shown container has this id, and the assertion after the loop
                // stops the test before it is used.
                const APFSContainer *shown = nullptr;
                for (const APFSContainer &candidate : disk->containers)
                    if (candidate.id == containers.last())
                        shown = &candidate;
                ASSERT_TRUE(shown);
                ASSERT_EQ(shown->volumes.size(), volumes.size()) << "snapshot devices are not listed";
                // The saved lists are new and nothing is ignored yet, so no volume's space may be
                // counted as hidden.
                EXPECT_EQ(shown->hiddenUsedBytes, 0);
                for (qsizetype i = 0; i < volumes.size(); ++i)
                    expectVolume(shown->volumes[i], volumes[i], true);
            } else if (partition.contains(QStringLiteral("volume"))) {
                // The single volume is wrapped in a one-element array so that the same conversion
                // serves both kinds of partition.
                partitions += expectedVolumes({partition[QStringLiteral("volume")]});
            }
        }
        // Comparing the whole list of ids also catches an extra container or a changed order,
        // which the lookup by id above would let pass.
        QStringList shownContainers;
        for (const APFSContainer &c : disk->containers)
            shownContainers.append(c.id);
        EXPECT_EQ(shownContainers, containers);
        ASSERT_EQ(disk->partitions.size(), partitions.size());
        for (qsizetype i = 0; i < partitions.size(); ++i)
            expectVolume(disk->partitions[i], partitions[i], false);
    }

    // Internal, physical, image.
    ASSERT_EQ(disks.size(), 3);
    EXPECT_EQ(disks[0].type, PhysicalDiskType::internalDisk);
    EXPECT_EQ(disks[1].type, PhysicalDiskType::physical);
    EXPECT_EQ(disks[2].type, PhysicalDiskType::diskImage);

    // A snapshot's device must not turn up as a volume of its own; snapshots belong in the
    // snapshots list of their volume.
    EXPECT_EQ(findVolume(disks, QStringLiteral("disk1s1s1")), nullptr);
    const Volume *system = findVolume(disks, QStringLiteral("disk1s3"));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->category, DriveCategory::system);
    const Volume *backup = findVolume(disks, QStringLiteral("disk3s2"));
    ASSERT_TRUE(backup);
    EXPECT_TRUE(backup->isTimeMachine);
    const Volume *installer = findVolume(disks, QStringLiteral("disk4s1"));
    ASSERT_TRUE(installer);
    EXPECT_TRUE(installer->isReadOnly);
    EXPECT_EQ(installer->mountedFileSystemType, QStringLiteral("hfs"));

    // Published once, with the notification manager told.
    EXPECT_EQ(notifications.refreshes, 1);
    // The whole inventory came from a single full listing.
    EXPECT_EQ(listRuns(), 1);
    for (const Volume &volume : disks[1].allVolumes())
        EXPECT_TRUE(manager->firstSeen(volume).has_value());
}

/// Renames every volume called `from` in the machine's state.
void renameVolumes(QJsonObject &state, const QString &from, const QString &to)
{
    // Works on a copy and returns it whether or not the name matched, so the callers can store the
    // result back without a check.
    const auto rename = [&](QJsonObject volume) {
        if (volume[QStringLiteral("name")].toString() == from)
            volume[QStringLiteral("name")] = to;
        return volume;
    };
    // Qt's JSON arrays and objects are values, so editing one taken from its parent leaves the
    // parent as it was. Every level is therefore stored back on the way out: volume, container,
    // partition, partitions, disk and at last the disks in the state. Dropping one of these
    // assignments loses the rename.
    QJsonArray disks = state[QStringLiteral("disks")].toArray();
    for (qsizetype d = 0; d < disks.size(); ++d) {
        QJsonObject disk = disks[d].toObject();
        QJsonArray partitions = disk[QStringLiteral("partitions")].toArray();
        for (qsizetype p = 0; p < partitions.size(); ++p) {
            QJsonObject partition = partitions[p].toObject();
            if (partition.contains(QStringLiteral("volume")))
                partition[QStringLiteral("volume")] = rename(partition[QStringLiteral("volume")].toObject());
            if (partition.contains(QStringLiteral("container"))) {
                QJsonObject container = partition[QStringLiteral("container")].toObject();
                QJsonArray volumes = container[QStringLiteral("volumes")].toArray();
                for (qsizetype v = 0; v < volumes.size(); ++v)
                    volumes[v] = rename(volumes[v].toObject());
                container[QStringLiteral("volumes")] = volumes;
                partition[QStringLiteral("container")] = container;
            }
            partitions[p] = partition;
        }
        disk[QStringLiteral("partitions")] = partitions;
        disks[d] = disk;
    }
    state[QStringLiteral("disks")] = disks;
}

// A NUL in a volume name ended the app at the next refresh; now that one name
// shows a replacement character and every other disk stays listed.
TEST_F(DriveManagerTest, APublishKeepsTheValuesOfTheDisksThatDidNotChange)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    // Copying a QList shares its storage until one side is modified. This copy therefore keeps the
    // old lists alive, and their addresses can be compared after the refresh.
    const QList<PhysicalDisk> before = *manager->physicalDisks();
    ASSERT_GE(before.size(), 2);
    // Changes the used space of one volume only, so exactly one disk should differ afterwards.
    ASSERT_TRUE(mac.control(QStringLiteral("set-usage"), {QStringLiteral("/Volumes/Photos"), QStringLiteral("123456789")})
                    .succeeded());
    ASSERT_TRUE(refreshAndWait());
    const QList<PhysicalDisk> after = *manager->physicalDisks();
    ASSERT_EQ(after.size(), before.size());
    int kept = 0;
    int changed = 0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i].id, before[i].id);
        const bool holdsPhotos = std::any_of(after[i].eachVolume().begin(), after[i].eachVolume().end(),
                                             [](const Volume &v) { return v.name == QStringLiteral("Photos"); });
        if (holdsPhotos) {
            EXPECT_NE(after[i], before[i]);
            ++changed;
        } else {
            // The very same lists, not equal copies.
            EXPECT_EQ(after[i], before[i]);
            // constData() does not detach, so equal pointers mean that both lists still share one
            // block of memory. An equal list built anew would pass the comparison above and fail
            // here.
            EXPECT_EQ(after[i].partitions.constData(), before[i].partitions.constData());
            EXPECT_EQ(after[i].containers.constData(), before[i].containers.constData());
            ++kept;
        }
    }
    EXPECT_EQ(changed, 1);
    // Guards against a pass in which no unchanged disk was there to compare.
    EXPECT_GE(kept, 1);
}

// Puts a NUL in the middle of one name and checks that the refresh succeeds, that the total number
// of volumes stays the same, and that the name appears with U+FFFD in the NUL's place.
TEST_F(DriveManagerTest, AVolumeNameWithANulLeavesTheOtherDisksListed)
{
    showInternalDisks();
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const QList<PhysicalDisk> before = *manager->physicalDisks();
    ASSERT_TRUE(mac.editState([](QJsonObject &state) {
        renameVolumes(state, QStringLiteral("Photos"), QStringLiteral("Pho") + QChar(0) + QStringLiteral("tos"));
    }));
    ASSERT_TRUE(refreshAndWait());
    EXPECT_FALSE(manager->refreshError().has_value());
    const QList<PhysicalDisk> after = *manager->physicalDisks();
    ASSERT_EQ(after.size(), before.size());
    qsizetype volumes = 0;
    bool renamedShown = false;
    for (const PhysicalDisk &disk : after) {
        for (const Volume &volume : disk.allVolumes()) {
            ++volumes;
            renamedShown = renamedShown || volume.name == QStringLiteral("Pho\uFFFDtos");
        }
    }
    // Volumes are counted over all disks, so a volume lost from any disk shows up, not just one
    // lost from the disk with the odd name.
    qsizetype volumesBefore = 0;
    for (const PhysicalDisk &disk : before)
        volumesBefore += disk.allVolumes().size();
    EXPECT_EQ(volumes, volumesBefore);
    EXPECT_TRUE(renamedShown);
}

// Without the setting, the built-in disk is left out of the list, yet it is still asked about:
// three info runs for two shown disks. The second refresh then needs a new listing but no new info
// run.
TEST_F(DriveManagerTest, BuiltInDisksAreHiddenByDefaultAndAnsweredFromTheCacheLater)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    QStringList ids;
    for (const PhysicalDisk &disk : *manager->physicalDisks())
        ids.append(disk.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("disk2"), QStringLiteral("disk4")}));

    const int infoRuns = launcher.count({QStringLiteral("info")});
    EXPECT_EQ(infoRuns, 3) << "one diskutil info per whole disk";
    ASSERT_TRUE(refreshAndWait());
    EXPECT_EQ(launcher.count({QStringLiteral("info")}), infoRuns) << "the same layout within 30 s is reused";
    EXPECT_TRUE(logged(QStringLiteral("Refresh: 0 diskutil info run(s), 3 disk(s) from cache.")));
}

// Drives the cache's age with a clock of its own. At 29999 ms the answers are still reused, and at
// 30000 ms all three disks are asked again. The refresh in between does not extend their life,
// since age counts from when the answer was fetched.
TEST_F(DriveManagerTest, CachedAnswersExpireAfterThirtySecondsOfThePlatformClock)
{
    QDateTime clock = QDateTime::currentDateTimeUtc();
    // Captured by reference, so each later change of the local clock is what the manager reads
    // next.
    scope->platform().now = [&clock] { return clock; };
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const int infoRuns = launcher.count({QStringLiteral("info")});
    clock = clock.addMSecs(29999);
    ASSERT_TRUE(refreshAndWait());
    EXPECT_EQ(launcher.count({QStringLiteral("info")}), infoRuns);
    clock = clock.addMSecs(1);
    ASSERT_TRUE(refreshAndWait());
    EXPECT_EQ(launcher.count({QStringLiteral("info")}), infoRuns + 3);
}

// The fault returns a well-formed property list with exit code 0 that lacks the device name. Its
// claim that the disk is internal must be dropped with the rest, which is why the disk ends up as
// physical.
TEST_F(DriveManagerTest, DiskWithoutAUsableInfoAnswerIsClassifiedByDiskArbitration)
{
    // An answer that does not name its device counts as no answer.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"),
                            {QStringLiteral("diskutil"), QStringLiteral("info"), QStringLiteral("--target"), QStringLiteral("disk2"),
                             QStringLiteral("--fail"), QStringLiteral("<plist><dict><key>Internal</key><true/></dict></plist>"),
                             QStringLiteral("--stdout"), QStringLiteral("--exit"), QStringLiteral("0"), QStringLiteral("--times"),
                             QStringLiteral("0")})
                    .succeeded());
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const PhysicalDisk *usb = findDisk(*manager->physicalDisks(), QStringLiteral("disk2"));
    ASSERT_TRUE(usb);
    EXPECT_EQ(usb->type, PhysicalDiskType::physical);
    // The bus is taken from the info answer, so without a usable one it cannot be named, even
    // though the disk's kind is known.
    EXPECT_EQ(usb->connectionType, QStringLiteral("Unknown"));
    EXPECT_EQ(usb->name, QStringLiteral("EFI")) << "no media name: named after its first volume";
    // A kind settled by Disk Arbitration counts as verified; only a disk that no source could
    // place is put in this set.
    EXPECT_TRUE(manager->unverifiedDiskIDs().isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("diskutil info failed for disk2 and nothing is cached.")));
    EXPECT_TRUE(logged(QStringLiteral("Classified disk2 without diskutil info as external.")));
    // The slower way of asking for the external disks is not used once Disk Arbitration has given
    // an answer.
    EXPECT_EQ(launcher.countExactly({QStringLiteral("list"), QStringLiteral("-plist"), QStringLiteral("external")}), 0);
}

// Takes away all three sources for the disk's kind: Disk Arbitration is absent, the info command
// fails and so does the listing of external disks. The disk must then be typed internal, the
// cautious choice, but stay visible and be marked as unverified.
TEST_F(DriveManagerTest, DiskOfUndecidedKindIsListedAsAnUnverifiedInternalDisk)
{
    scope->platform().diskArbitration = nullptr;
    ASSERT_TRUE(mac.control(QStringLiteral("fault"),
                            {QStringLiteral("diskutil"), QStringLiteral("info"), QStringLiteral("--target"), QStringLiteral("disk2"),
                             QStringLiteral("--fail"), QStringLiteral("Could not find disk"), QStringLiteral("--times"), QStringLiteral("0")})
                    .succeeded());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"),
                            {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--target"), QStringLiteral("external"),
                             QStringLiteral("--fail"), QStringLiteral("busy"), QStringLiteral("--times"), QStringLiteral("0")})
                    .succeeded());
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const PhysicalDisk *usb = findDisk(*manager->physicalDisks(), QStringLiteral("disk2"));
    ASSERT_TRUE(usb) << "shown although built-in disks are hidden";
    EXPECT_EQ(usb->type, PhysicalDiskType::internalDisk);
    EXPECT_EQ(usb->connectionType, QStringLiteral("Unknown"));
    EXPECT_EQ(manager->unverifiedDiskIDs(), QSet<QString>{QStringLiteral("disk2")});
    EXPECT_EQ(notifications.lastUnverified, QSet<QString>{QStringLiteral("disk2")});
    // The external listing was tried once as the last resort before the disk was left undecided.
    EXPECT_EQ(launcher.countExactly({QStringLiteral("list"), QStringLiteral("-plist"), QStringLiteral("external")}), 1);
    EXPECT_EQ(manager->physicalDisks()->first().id, QStringLiteral("disk2")) << "typed internal, so listed first";
}

// Calls the parser directly, so no manager is created. A set is returned on success and no value
// on failure, which lets a caller tell "no external disks" from "could not ask".
TEST_F(DriveManagerTest, ExternalWholeDisksOfTheMachine)
{
    // The synthesized container of the external disk is a whole disk of its own.
    EXPECT_EQ(DiskListParser::externalWholeDiskIdentifiers(),
              (QSet<QString>{QStringLiteral("disk2"), QStringLiteral("disk3"), QStringLiteral("disk4")}));
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--fail"),
                                                      QStringLiteral("busy")})
                    .succeeded());
    EXPECT_FALSE(DiskListParser::externalWholeDiskIdentifiers().has_value());
}

TEST_F(DriveManagerTest, IgnoredVolumeIsHiddenAndCountsInItsContainer)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const Volume *vault = findVolume(*manager->physicalDisks(), QStringLiteral("disk3s3"));
    ASSERT_TRUE(vault);
    // Ignoring changes only the saved list; the volume leaves the published list at the next
    // refresh.
    ASSERT_TRUE(store->ignore(*vault));
    ASSERT_TRUE(refreshAndWait());
    // Looked up again after the refresh, because pointers taken from the earlier list must not be
    // relied on once a new one is published.
    const PhysicalDisk *usb = findDisk(*manager->physicalDisks(), QStringLiteral("disk2"));
    ASSERT_TRUE(usb);
    EXPECT_EQ(findVolume(*manager->physicalDisks(), QStringLiteral("disk3s3")), nullptr);
    ASSERT_EQ(usb->containers.size(), 1);
    EXPECT_EQ(usb->containers[0].hiddenUsedBytes, 5000000000);
    const Volume *data = findVolume(*manager->physicalDisks(), QStringLiteral("disk3s1"));
    ASSERT_TRUE(data);
    // The byte count remains the volume's own 120 GB. Only the display text covers the whole
    // container, including what the hidden volume takes up.
    EXPECT_EQ(data->usedBytes, 120000000000);
    EXPECT_EQ(data->usedSpace, QStringLiteral("325 GB")) << "120 + 200 + the hidden 5 GB";
}

// When two volumes share a UUID, each id gets "#" and the device appended, so both stay distinct.
// Settings saved under the bare UUID then apply to neither, since they cannot be tied to one of
// the two.
TEST_F(DriveManagerTest, OneVolumeUUIDOnTwoDisksGivesDistinctIds)
{
    // The third disk in the state is the image that holds disk4s1.
    const QJsonObject installerPartition =
        mac.state()[QStringLiteral("disks")][2][QStringLiteral("partitions")][0].toObject();
    const QString uuid = installerPartition[QStringLiteral("volume")][QStringLiteral("uuid")].toString();
    const QString diskUUID = installerPartition[QStringLiteral("diskUUID")].toString();
    ASSERT_FALSE(uuid.isEmpty());
    // The parked stick carries the installer's volume UUID.
    ASSERT_TRUE(mac.editState([&](QJsonObject &state) {
        // Each level is a copy, so the changed UUID has to be stored back step by step up to the
        // state, as in renameVolumes.
        QJsonArray parked = state[QStringLiteral("parked")].toArray();
        QJsonObject stick = parked[0].toObject();
        QJsonArray partitions = stick[QStringLiteral("partitions")].toArray();
        QJsonObject partition = partitions[0].toObject();
        QJsonObject volume = partition[QStringLiteral("volume")].toObject();
        volume[QStringLiteral("uuid")] = uuid;
        partition[QStringLiteral("volume")] = volume;
        partitions[0] = partition;
        stick[QStringLiteral("partitions")] = partitions;
        parked[0] = stick;
        state[QStringLiteral("parked")] = parked;
    }));
    ASSERT_TRUE(mac.control(QStringLiteral("attach"), {QStringLiteral("stick")}).succeeded());
    // Saved before the manager exists, so the very first load meets a protected entry whose UUID
    // is no longer unique.
    ASSERT_TRUE(store->protect(Volume{uuid, QStringLiteral("disk4s1"), diskUUID, QStringLiteral("Installer")}));

    create();
    ASSERT_TRUE(waitForFirstLoad());
    const Volume *installer = findVolume(*manager->physicalDisks(), QStringLiteral("disk4s1"));
    const Volume *stick = findVolume(*manager->physicalDisks(), QStringLiteral("disk5s1"));
    ASSERT_TRUE(installer);
    ASSERT_TRUE(stick);
    EXPECT_EQ(installer->id, uuid + QStringLiteral("#disk4s1"));
    EXPECT_EQ(stick->id, uuid + QStringLiteral("#disk5s1"));
    for (const Volume *v : {installer, stick}) {
        EXPECT_TRUE(v->isDuplicateUUID);
        EXPECT_FALSE(v->isProtected);
        EXPECT_FALSE(v->isLowSpaceMuted);
    }
}

// Refresh protocol --------------------------------------------------------------

TEST_F(DriveManagerTest, TenRequestsDuringARunGiveOneFollowUp)
{
    // Holds the first listing open, so all ten requests surely arrive while it is running.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--hang")})
                    .succeeded());
    create();
    // Waits for the launch itself; requests made before it might not fall into the run being
    // tested.
    ASSERT_TRUE(spinUntil([this] { return listRuns() == 1; }, kBound));
    // Each callback stores the number of listings at the moment it runs. A 1 here would mean that
    // it was answered by the run that was already going when it asked.
    std::vector<int> runsSeenByCallbacks;
    for (int i = 0; i < 10; ++i)
        manager->refreshDrives(QoS::Utility, [&] { runsSeenByCallbacks.push_back(listRuns()); });
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(spinUntil([&] { return runsSeenByCallbacks.size() == 10; }, kBound));
    EXPECT_EQ(listRuns(), 2);
    for (int runs : runsSeenByCallbacks)
        EXPECT_EQ(runs, 2) << "the callbacks wait for the follow-up";
    EXPECT_EQ(starts(), (std::vector<QoS>{QoS::UserInitiated, QoS::UserInitiated}))
        << "the follow-up runs at user-initiated class";
    // Lets background work finish and its results reach the main thread, so a wrongly started
    // third run would be seen by the count below.
    Dispatch::waitForGlobalIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(listRuns(), 2);
}

TEST_F(DriveManagerTest, CallbackSeesThePublishedResultOfItsRefresh)
{
    // No automatic load, so the state before any refresh can be checked and the first request is
    // the test's own.
    create(false);
    EXPECT_FALSE(manager->physicalDisks().has_value());
    bool checked = false;
    // The checks sit inside the callback because the list must already be published, and the
    // refreshing flag already down, at that moment. The checked flag proves that they ran at all.
    manager->refreshDrives(QoS::UserInitiated, [&] {
        checked = true;
        EXPECT_TRUE(manager->physicalDisks().has_value());
        EXPECT_EQ(manager->physicalDisks()->size(), 2);
        EXPECT_FALSE(manager->isRefreshing());
    });
    EXPECT_FALSE(manager->isRefreshing()) << "never set during the first load";
    ASSERT_TRUE(spinUntil([&] { return checked; }, kBound));

    int changes = 0;
    QObject::connect(manager.get(), &DriveManager::physicalDisksChanged, [&] { ++changes; });
    bool sawRefreshing = false;
    // The flag is collected with |= since the signal fires again when the refresh ends, and a
    // plain assignment would overwrite the true value.
    QObject::connect(manager.get(), &DriveManager::isRefreshingChanged, [&] { sawRefreshing |= manager->isRefreshing(); });
    ASSERT_TRUE(refreshAndWait());
    EXPECT_TRUE(sawRefreshing);
    EXPECT_EQ(changes, 0) << "an equal list is not published again";
}

// Two listings fail: the refresh and its retry. The count of listings goes from 1 after the first
// load to 2 after the failed refresh, stays at 2 after 4999 ms and reaches 3 at 5000 ms. Only the
// second failure shows the error, and the old list stays in place under it.
TEST_F(DriveManagerTest, FailureIsRetriedAfterFiveSecondsThenShownOverTheStaleList)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const QList<PhysicalDisk> before = *manager->physicalDisks();
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--fail"),
                                                      QStringLiteral("Unable to run"), QStringLiteral("--times"), QStringLiteral("2")})
                    .succeeded());
    // The callback runs after the failure and does not wait for the retry.
    ASSERT_TRUE(refreshAndWait());
    EXPECT_FALSE(manager->isRefreshing());
    EXPECT_FALSE(manager->refreshError().has_value()) << "nothing shown before the retry";
    EXPECT_FALSE(manager->isShowingStaleDisks());
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{5000});
    EXPECT_TRUE(logged(QStringLiteral("Refresh failed (<private>), will retry in 5.000000 seconds (attempt 1)")));

    bool sawRefreshing = false;
    // Connected before the timer fires, because the flag may rise and fall again before the wait
    // below returns.
    QObject::connect(manager.get(), &DriveManager::isRefreshingChanged, [&] { sawRefreshing |= manager->isRefreshing(); });
    scheduler.advance(4999);
    EXPECT_EQ(listRuns(), 2);
    scheduler.advance(1);
    ASSERT_TRUE(spinUntil([this] { return manager->refreshError().has_value(); }, kBound));
    EXPECT_TRUE(sawRefreshing);
    EXPECT_EQ(listRuns(), 3);
    EXPECT_EQ(manager->refreshError(), kFinalError + QStringLiteral(" The disk tool said: Unable to run"));
    EXPECT_TRUE(manager->isShowingStaleDisks());
    EXPECT_EQ(*manager->physicalDisks(), before);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_TRUE(logged(QStringLiteral("Refresh failed after 1 retries. Showing error to user.")));

    // The fault covered two calls, so this listing succeeds and must clear both the error and the
    // stale mark.
    ASSERT_TRUE(refreshAndWait());
    EXPECT_FALSE(manager->refreshError().has_value());
    EXPECT_FALSE(manager->isShowingStaleDisks());
}

// A damaged machine file of the simulated Mac is named in the one message the
// user sees, with the way back; the parser's own English stays in the log.
TEST_F(DriveManagerTest, ADamagedMachineFileIsNamedInTheErrorShownWithTheWayBack)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    QFile state(mac.root() + QStringLiteral("/state.json"));
    ASSERT_TRUE(state.open(QIODevice::Append));
    // The added fragment makes the file as a whole invalid JSON, while its original content is
    // still there.
    state.write("{\"damaged");
    state.close();
    ASSERT_TRUE(refreshAndWait());
    // The first failure only arms the retry; the message appears after the second one.
    scheduler.advance(5000);
    ASSERT_TRUE(spinUntil([this] { return manager->refreshError().has_value(); }, kBound));
    const QString root = QDir(mac.root()).absolutePath();
    // The root folder fills %1 and %2 and the tool's path fills %3. Giving arg() all three at once
    // replaces them in one pass, so a percent sign inside a path is not taken for a placeholder.
    EXPECT_EQ(*manager->refreshError(),
              QStringLiteral("The simulated Mac’s machine file “%1/state.json” is damaged or missing, so no disks can "
                             "be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” and run "
                             "“%3 init %2” in a terminal; for the default folder, starting Larkspire again does the "
                             "same.")
                  .arg(root, root, SimulatedMac::simmacPath()));
    bool parserLogged = false;
    for (const LogEntry &entry : Log::entries())
        parserLogged |= entry.message.startsWith(QStringLiteral("The simulated Mac cannot be read: ") + mac.root()
                                                 + QStringLiteral("/state.json is damaged: "));
    EXPECT_TRUE(parserLogged) << "the parser's words go to the log";
}

// Three listings fail: the first load, its retry, and the refresh that follows. After the second
// failure an empty list is published with the error. The third starts a new streak, so it arms a
// retry of its own, and the fourth listing succeeds.
TEST_F(DriveManagerTest, FirstLoadFailingTwicePublishesAnEmptyListAndTheNextStreakRetriesAgain)
{
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--fail"),
                                                      QStringLiteral("busy"), QStringLiteral("--times"), QStringLiteral("3")})
                    .succeeded());
    create();
    // The load started by create() has no callback to wait for, so the armed retry is the sign
    // that it has failed.
    ASSERT_TRUE(spinUntil([this] { return scheduler.pendingCount() == 1; }, kBound));
    EXPECT_FALSE(manager->physicalDisks().has_value());
    scheduler.advance(5000);
    ASSERT_TRUE(spinUntil([this] { return manager->physicalDisks().has_value(); }, kBound));
    EXPECT_TRUE(manager->physicalDisks()->isEmpty());
    EXPECT_EQ(manager->refreshError(), kFinalError + QStringLiteral(" The disk tool said: busy"));
    // Stale means that an older list is still on show, and here there was none.
    EXPECT_FALSE(manager->isShowingStaleDisks());

    // A new failure streak gets its own retry, which then succeeds.
    ASSERT_TRUE(refreshAndWait());
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{5000});
    scheduler.advance(5000);
    ASSERT_TRUE(spinUntil([this] { return !manager->refreshError().has_value(); }, kBound));
    EXPECT_EQ(manager->physicalDisks()->size(), 2);
    EXPECT_FALSE(manager->isShowingStaleDisks());
}

// One request is running and three are waiting when the listing fails. All four callbacks run
// without waiting for the retry, and no separate follow-up starts. The single retry runs at
// user-initiated class, although the requests asked for utility and background.
TEST_F(DriveManagerTest, FailureWithRequestsWaitingRunsTheirCallbacksAtOnceAndRetriesAtUserInitiated)
{
    create(false);
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--hang"),
                                                      QStringLiteral("--fail"), QStringLiteral("broken")})
                    .succeeded());
    int callbacks = 0;
    manager->refreshDrives(QoS::Utility, [&] { ++callbacks; });
    // Makes sure that the first request is already running, so the next three are queued behind
    // it.
    ASSERT_TRUE(spinUntil([this] { return listRuns() == 1; }, kBound));
    for (int i = 0; i < 3; ++i)
        manager->refreshDrives(QoS::Background, [&] { ++callbacks; });
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(spinUntil([&] { return callbacks == 4; }, kBound));
    EXPECT_EQ(listRuns(), 1) << "the waiting requests are folded into the retry";
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{5000});
    scheduler.advance(5000);
    ASSERT_TRUE(spinUntil([this] { return manager->physicalDisks().has_value(); }, kBound));
    EXPECT_EQ(listRuns(), 2);
    EXPECT_EQ(starts(), (std::vector<QoS>{QoS::Utility, QoS::UserInitiated}));
}

// Tells two odd answers with exit code 0 apart. No output at all is a valid empty list with no
// error and no retry. A dictionary with a key but no value cannot be parsed and arms the retry
// like a failed command.
TEST_F(DriveManagerTest, EmptyOutputIsAnEmptyListAndAnUnreadableOneAFailure)
{
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--fail"),
                                                      QString(), QStringLiteral("--stdout"), QStringLiteral("--exit"), QStringLiteral("0")})
                    .succeeded());
    create();
    ASSERT_TRUE(waitForFirstLoad());
    EXPECT_TRUE(manager->physicalDisks()->isEmpty());
    EXPECT_FALSE(manager->refreshError().has_value());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--fail"),
                                                      QStringLiteral("<plist><dict><key>x</key></plist>"), QStringLiteral("--stdout"),
                                                      QStringLiteral("--exit"), QStringLiteral("0")})
                    .succeeded());
    ASSERT_TRUE(refreshAndWait());
    EXPECT_EQ(scheduler.pendingCount(), 1) << "a damaged property list is a failure";
}

// A hung free-space read does not fail the refresh. The list is published with an error on the
// volume and its disk, and one further refresh is armed. If that one times out too, nothing more
// is armed until a refresh has read everything.
TEST_F(DriveManagerTest, TimedOutFreeSpaceReadShowsTheErrorAndRefreshesOnceMoreAtUtilityClass)
{
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("statfs"), QStringLiteral("--target"),
                                                      QStringLiteral("/Volumes/Photos"), QStringLiteral("--hang")})
                    .succeeded());
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const Volume *photos = findVolume(*manager->physicalDisks(), QStringLiteral("disk2s3"));
    ASSERT_TRUE(photos);
    EXPECT_EQ(photos->storageError, QStringLiteral("Could not read storage details."));
    const PhysicalDisk *usb = findDisk(*manager->physicalDisks(), QStringLiteral("disk2"));
    EXPECT_EQ(usb->storageError, QStringLiteral("Could not read storage details."));
    // A total that left out the unread volume would be misleading, so the disk has none.
    EXPECT_FALSE(usb->totalSize.has_value());
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{5000});

    scheduler.advance(5000);
    // Waits for the listing to have run and the refresh to have ended; the count alone would
    // already be met in the middle of the run.
    ASSERT_TRUE(spinUntil([this] { return listRuns() == 2 && !manager->isRefreshing(); }, kBound));
    ASSERT_TRUE(spinUntil([this] { return starts().size() == 2; }, kBound));
    EXPECT_EQ(starts()[1], QoS::Utility);
    // The read is still hung, so this refresh timed out as well: no second re-read.
    Dispatch::waitForGlobalIdle(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // No second call for the path started meanwhile: the fault hangs one call
    // only, so a second one would have read the volume's free space.
    EXPECT_EQ(findVolume(*manager->physicalDisks(), QStringLiteral("disk2s3"))->storageError,
              QStringLiteral("Could not read storage details."));

    // Once a refresh reads everything, the next time-out earns a re-read again.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(spinUntil([&] {
        // The released read ends in its own time on another thread. Short reads are repeated until
        // one gives real usage, so the refresh below does not meet the old call.
        const auto outcome = FileSystemUsage::read(QStringLiteral("/Volumes/Photos"), 0.2);
        return outcome.kind == FileSystemUsage::Outcome::Kind::usage;
    }, kBound));
    ASSERT_TRUE(refreshAndWait());
    EXPECT_FALSE(findVolume(*manager->physicalDisks(), QStringLiteral("disk2s3"))->storageError.has_value());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("statfs"), QStringLiteral("--target"),
                                                      QStringLiteral("/Volumes/Photos"), QStringLiteral("--hang")})
                    .succeeded());
    ASSERT_TRUE(refreshAndWait());
    // The timer is armed again, which shows that the complete refresh before it reset the limit of
    // one re-read.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{5000});
    mac.control(QStringLiteral("fault"), {QStringLiteral("--release")});
}

// A mark set on the main thread is visible on the next line. One set from another thread is passed
// on to the main queue, so it becomes visible only when that queue runs.
TEST_F(DriveManagerTest, BusyMarksChangeAtOnceOnTheMainThreadAndLaterFromElsewhere)
{
    create(false);
    manager->setBusy(QStringLiteral("v1"), true);
    EXPECT_TRUE(manager->isBusy(QStringLiteral("v1")));

    // Written on the worker thread and read on the main one, hence atomic.
    std::atomic<bool> done{false};
    Dispatch::global([&] {
        manager->setEjecting(QStringLiteral("disk4"), true);
        manager->setVerifying(QStringLiteral("v2"), true);
        done = true;
    });
    // Wait without running the main queue: the hop has not happened yet.
    while (!done)
        QThread::msleep(1);
    // Both setters have returned by now, yet their changes are still waiting in the main queue.
    EXPECT_FALSE(manager->isEjecting(QStringLiteral("disk4")));
    EXPECT_FALSE(manager->isVerifying(QStringLiteral("v2")));
    ASSERT_TRUE(spinUntil([&] { return manager->isEjecting(QStringLiteral("disk4")); }, kBound));
    EXPECT_TRUE(manager->isVerifying(QStringLiteral("v2")));
    manager->setBusy(QStringLiteral("v1"), false);
    EXPECT_TRUE(manager->busyVolumeIDs().isEmpty());
}

// A volume's time is set when it first appears and dropped when it leaves the list. The clock
// moves on by 60 seconds before the second refresh, so a time that was wrongly renewed would
// differ from the first.
TEST_F(DriveManagerTest, FirstSeenTimesFollowTheList)
{
    QDateTime clock = QDateTime::currentDateTimeUtc();
    scope->platform().now = [&clock] { return clock; };
    create();
    ASSERT_TRUE(waitForFirstLoad());
    // Copied by value, since the volume is used after a refresh that removes it from the list.
    const Volume photos = *findVolume(*manager->physicalDisks(), QStringLiteral("disk2s3"));
    const QDateTime first = clock;
    EXPECT_EQ(manager->firstSeen(photos), first);

    clock = clock.addSecs(60);
    ASSERT_TRUE(mac.run(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("eject"), QStringLiteral("disk2")}).succeeded());
    ASSERT_TRUE(refreshAndWait());
    EXPECT_FALSE(manager->firstSeen(photos).has_value()) << "gone from the list";
    const Volume installer = *findVolume(*manager->physicalDisks(), QStringLiteral("disk4s1"));
    EXPECT_EQ(manager->firstSeen(installer), first) << "a volume that stays keeps its time";
}

// Disk events ---------------------------------------------------------------------

TEST_F(DriveManagerTest, BurstOfDiskEventsGivesOneRefreshHalfASecondAfterTheLast)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const size_t before = starts().size();
    NotificationCenter &workspace = scope->platform().workspace->notificationCenter();
    // A single mount among unmounts is enough to raise the class to user-initiated, and the three
    // unmounts after it must not lower it again.
    const QStringList names = {Workspace::DidUnmountNotification, Workspace::DidMountNotification,
                               Workspace::DidUnmountNotification, Workspace::DidUnmountNotification,
                               Workspace::DidUnmountNotification};
    // The events fall at 0, 100, 200, 300 and 400 ms and each one restarts the half second. The
    // refresh is therefore due at 900 ms: nothing has started at 899, and one run has at 900.
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0)
            scheduler.advance(100);
        workspace.post(names[i], {{Workspace::DevicePathKey, QStringLiteral("/Volumes/Data")}});
    }
    EXPECT_EQ(manager->pendingNotificationRefreshQoS(), QoS::UserInitiated);
    scheduler.advance(499);
    EXPECT_EQ(starts().size(), before);
    scheduler.advance(1);
    // No waiting is needed, because advancing the scheduler runs the timer at once and the hook
    // notes the start before the work is dispatched.
    ASSERT_EQ(starts().size(), before + 1);
    EXPECT_EQ(starts().back(), QoS::UserInitiated);
    EXPECT_FALSE(manager->pendingNotificationRefreshQoS().has_value());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_TRUE(logged(QStringLiteral("Disk notification received for volume <private>. Refreshing list.")));
}

// Covers the lower class used when only unmounts arrive, then checks that the next batch is judged
// on its own events and not on what the last one left behind.
TEST_F(DriveManagerTest, UnmountsAloneRefreshAtUtilityAndEveryFiringStartsAfresh)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    NotificationCenter &workspace = scope->platform().workspace->notificationCenter();
    workspace.post(Workspace::DidUnmountNotification, {{Workspace::DevicePathKey, QStringLiteral("/Volumes/Data")}});
    workspace.post(Workspace::DidUnmountNotification);
    scheduler.advance(500);
    EXPECT_EQ(starts().back(), QoS::Utility);
    // The next events must meet an idle manager; otherwise they would become the follow-up of this
    // refresh.
    ASSERT_TRUE(spinUntil([this] { return !manager->isRefreshing(); }, kBound));

    // Wake and the application's disk-appearance notification are never filtered.
    const size_t before = starts().size();
    workspace.post(Workspace::DidWakeNotification);
    // Goes through the application's notification center, while the wake goes through the
    // workspace's. Both feed the same timer, so together they give one refresh.
    scope->notifications().post(AppNotificationNames::diskAppearanceDidChange);
    scheduler.advance(500);
    ASSERT_EQ(starts().size(), before + 1);
    EXPECT_EQ(starts().back(), QoS::UserInitiated);
    EXPECT_TRUE(logged(QStringLiteral("Disk notification received. Refreshing list.")));
}

TEST_F(DriveManagerTest, TimerFiringDuringARefreshBecomesItsFollowUp)
{
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("diskutil"), QStringLiteral("list"), QStringLiteral("--hang")})
                    .succeeded());
    create();
    ASSERT_TRUE(spinUntil([this] { return listRuns() == 1; }, kBound));
    // Posted without a device path, so it cannot be recognized as a network share and arms the
    // timer.
    scope->platform().workspace->notificationCenter().post(Workspace::DidMountNotification);
    scheduler.advance(500);
    EXPECT_EQ(starts().size(), 1u) << "no second run while one is going";
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    // With the hang released, the first run ends and the request kept from the timer starts the
    // second listing.
    ASSERT_TRUE(spinUntil([this] { return listRuns() == 2 && !manager->isRefreshing(); }, kBound));
    EXPECT_EQ(starts().size(), 2u);
}

// Checks that mounting and unmounting a share neither arms the timer nor starts a refresh. The
// unmount is the harder case: by then the share can be recognized only from the mount points
// remembered earlier.
TEST_F(DriveManagerTest, MountEventOfANetworkShareIsIgnored)
{
    create();
    ASSERT_TRUE(waitForFirstLoad());
    QStringList mountPoints;
    const int status = scope->platform().netFS->mountURLSync(
        QUrl(QStringLiteral("smb://nas.local/Public")), QStringLiteral("/Volumes"), std::nullopt, std::nullopt,
        {{NetFS::UIOptionKey, NetFS::NoUI}, {NetFS::GuestKey, true}}, {}, &mountPoints);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(mountPoints.size(), 1);

    // The workspace reports the share's mount.
    const size_t before = starts().size();
    // Cleared before each event, so the same log line can be tied to the mount first and to the
    // unmount later.
    Log::clearEntries();
    services->workspace().poll();
    EXPECT_FALSE(manager->hasPendingDebounce());
    EXPECT_FALSE(manager->pendingNotificationRefreshQoS().has_value());
    EXPECT_TRUE(logged(QStringLiteral("Network share mount event ignored for the disk list.")));
    EXPECT_TRUE(manager->knownNetworkMountPoints().contains(mountPoints[0]));

    // Its unmount, as the workspace reports it, is known from the earlier
    // reading though the share has left the table.
    Log::clearEntries();
    ASSERT_TRUE(mac.run(QStringLiteral("/sbin/umount"), {mountPoints[0]}).succeeded());
    services->workspace().poll();
    ASSERT_TRUE(spinUntil([] { return logged(QStringLiteral("Network share mount event ignored for the disk list.")); }, kBound));
    EXPECT_FALSE(manager->hasPendingDebounce());
    EXPECT_FALSE(manager->knownNetworkMountPoints().contains(mountPoints[0]));
    // Twice the half-second delay, so a refresh armed by mistake would have started by now.
    scheduler.advance(1000);
    EXPECT_EQ(starts().size(), before);
}

// Names in the saved lists ----------------------------------------------------------

TEST_F(DriveManagerTest, RenamedVolumeUpdatesEveryListOnceAndThenNothing)
{
    ASSERT_TRUE(mac.run(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("rename"), QStringLiteral("disk3s1"), QStringLiteral("Backup")})
                    .succeeded());
    create();
    ASSERT_TRUE(waitForFirstLoad());
    const Volume backup = *findVolume(*manager->physicalDisks(), QStringLiteral("disk3s1"));
    ASSERT_EQ(backup.name, QStringLiteral("Backup"));
    // Saves the volume in three lists under its present name, so the rename below leaves all three
    // out of date.
    ASSERT_TRUE(store->protect(backup));
    ASSERT_TRUE(store->setKeepAlive(true, backup));
    ASSERT_TRUE(store->setIdleUnmountMinutes(5, backup));

    ASSERT_TRUE(mac.run(QStringLiteral("/usr/sbin/diskutil"), {QStringLiteral("rename"), QStringLiteral("disk3s1"), QStringLiteral("Archive")})
                    .succeeded());
    // Created after the three saves above, so it records only what the refresh writes.
    WriteLog writes(scope->defaults());
    ASSERT_TRUE(refreshAndWait());
    QStringList written = writes.take();
    // Sorted because only the set of keys matters, not the order in which they were written. A key
    // written twice would still show, as the list would then have more than three entries.
    written.sort();
    EXPECT_EQ(written, (QStringList{PersistenceManager::idleUnmountVolumesKey, PersistenceManager::keepAliveVolumesKey,
                                    PersistenceManager::protectedVolumesKey}));
    // value(0) returns an empty entry when the list is empty, so a lost entry fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(store->protectedVolumes().value(0).name, QStringLiteral("Archive"));
    EXPECT_EQ(store->keepAliveVolumes().value(0).name, QStringLiteral("Archive"));
    EXPECT_EQ(store->idleUnmountVolumes().value(0).name, QStringLiteral("Archive"));

    // The names now agree, so a further refresh must leave the defaults alone.
    ASSERT_TRUE(refreshAndWait());
    EXPECT_TRUE(writes.take().isEmpty());
}

// The failure is reported to the store, and the manager built on that store must turn it into an
// alert. No disk list is needed for this, so the automatic load is left out.
TEST_F(DriveManagerTest, FailedStartupBlockUpdateIsPublishedAsAnAlert)
{
    create(false);
    int published = 0;
    QObject::connect(manager.get(), &DriveManager::userActionErrorChanged, [&] { ++published; });
    store->startupBlockDidFail(QStringLiteral("Could not update"), QStringLiteral("The file changed."));
    // Checked without waiting: the signal must have been sent exactly once before
    // startupBlockDidFail returns.
    ASSERT_EQ(published, 1);
    ASSERT_TRUE(manager->userActionError().has_value());
    EXPECT_EQ(manager->userActionError()->title, QStringLiteral("Could not update"));
    EXPECT_EQ(manager->userActionError()->message, QStringLiteral("The file changed."));
    EXPECT_EQ(manager->userActionError()->style, AppAlert::Style::warning);
    EXPECT_TRUE(manager->userActionError()->kind.isBasic());
    EXPECT_FALSE(manager->userActionError()->blocker.has_value());
}

} // namespace
