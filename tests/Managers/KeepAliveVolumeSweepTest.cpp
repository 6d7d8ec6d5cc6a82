// The keep-alive sweep over volumes: which volumes it considers, the mount
// with a time-out, and remounting on the simulated Mac's disk inventory.

#include "Managers/KeepAliveManager.h"

#include "Utilities/Log.h"
#include "support/RecordingNotifications.h"
#include "support/TestWaiting.h"
#include "support/VolumeOperationsFixture.h"
#include "support/RecordBuilders.h"

using namespace larkspire;
using namespace larkspire::test;

namespace {

// A fresh UUID as the id gives the volume a stable key; a device name such as disk4s9 does not,
// which is how the NoUUID volume below is made.
Volume sweepVolume(const QString &name, const std::optional<QString> &diskUUID, const QString &id = newUUID())
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = "dev-" + name;
    v.diskUUID = diskUUID;
    v.name = name;
    return v;
}

QStringList sweepNames(const QList<Volume> &volumes)
{
    QStringList result;
    for (const Volume &v : volumes)
        result.append(v.name);
    return result;
}

} // namespace

TEST(KeepAliveVolumeCandidatesTest, OnlyKeptVolumesWithAStableKeyOnVerifiedDisks)
{
    // The volumes are built so that each of the excluded ones breaks a single rule, and its
    // absence from the expected names can be traced to one cause.
    const QString diskUUID = newUUID();
    Volume mounted = sweepVolume("Mounted", diskUUID);
    mounted.isMounted = true;
    const Volume dropped = sweepVolume("Dropped", diskUUID);
    const Volume noUUID = sweepVolume("NoUUID", diskUUID, QStringLiteral("disk4s9"));
    Volume duplicate = sweepVolume("Duplicate", diskUUID);
    duplicate.isDuplicateUUID = true;
    const Volume blocked = sweepVolume("Blocked", diskUUID);
    const Volume notKept = sweepVolume("NotKept", diskUUID);
    const Volume inContainer = sweepVolume("InContainer", diskUUID);
    const Volume unverified = sweepVolume("Unverified", newUUID());
    const Volume diskless = sweepVolume("Diskless", std::nullopt);

    PhysicalDisk first;
    first.id = QStringLiteral("disk4");
    first.partitions = {mounted, dropped, noUUID, duplicate, blocked, notKept};
    APFSContainer container;
    container.volumes = {inContainer};
    first.containers = {container};
    PhysicalDisk second;
    second.id = QStringLiteral("disk5");
    second.partitions = {unverified};
    PhysicalDisk third;
    third.id = QStringLiteral("disk6");
    third.partitions = {diskless};
    const QList<PhysicalDisk> disks{first, second, third};

    // Keys are the disk's UUID, a hyphen and the volume's id.
    QSet<QString> kept;
    for (const Volume &v : {mounted, dropped, blocked, inContainer})
        kept.insert(diskUUID + "-" + v.id);
    // NoUUID and Duplicate are marked as kept as well, so their absence from the result comes from
    // the missing stable key and not from this set.
    kept.insert(diskUUID + "-" + noUUID.id);
    kept.insert(diskUUID + "-" + duplicate.id);
    kept.insert(*unverified.diskUUID + "-" + unverified.id);
    kept.insert("NONE-" + diskless.id); // stored for a disk without UUID
    const auto isBlocked = [&](const Volume &v) { return v.name == QLatin1String("Blocked"); };

    // disk5 is named as unverified, so its volume drops out; with the empty set in the next call
    // it returns. The result follows the disks in order, with a disk's partitions before the
    // volumes of its containers.
    EXPECT_EQ(sweepNames(KeepAliveManager::volumeCandidates(disks, false, {QStringLiteral("disk5")}, kept, isBlocked)),
              (QStringList{"Mounted", "Dropped", "InContainer", "Diskless"}));
    EXPECT_EQ(sweepNames(KeepAliveManager::volumeCandidates(disks, false, {}, kept, isBlocked)),
              (QStringList{"Mounted", "Dropped", "InContainer", "Unverified", "Diskless"}));
    // A list kept from before a failed refresh gives nothing.
    EXPECT_TRUE(KeepAliveManager::volumeCandidates(disks, true, {}, kept, isBlocked).isEmpty());
}

namespace {

class KeepAliveVolumeSweepTest : public VolumeOperationsFixture {
protected:
    void SetUp() override
    {
        VolumeOperationsFixture::SetUp();
        Log::setRevealPrivate(true);
        KeepAliveManager::Options options;
        options.store = store.get();
        options.defaults = &scope->defaults();
        options.drives = manager.get();
        options.scheduler = &scheduler;
        options.notifications = &notifications;
        options.firstSweepDelay = 3600;
        options.millisecondsPerSecond = 100'000;
        sweeper = std::make_unique<KeepAliveManager>(options);
    }

    void TearDown() override
    {
        // The sweeper points to the store, the drive manager and the notifications, so it is
        // destroyed before the base fixture takes its objects down.
        sweeper.reset();
        Log::setRevealPrivate(false);
        VolumeOperationsFixture::TearDown();
    }

    /// Photos kept mounted, then unmounted behind the application's back.
    Volume keptAndDropped()
    {
        const Volume photos = *volume(QStringLiteral("Photos"));
        EXPECT_TRUE(store->setKeepAlive(true, photos));
        // Unmounted by running diskutil outside the manager, which learns of it from the refresh.
        // The launch list is cleared afterwards so that mountLaunches counts what a test does
        // next.
        EXPECT_TRUE(diskutil({QStringLiteral("unmount"), photos.deviceIdentifier}));
        EXPECT_TRUE(refresh());
        launcher.clear();
        // Looked up again because the first copy was taken before the unmount and is not updated
        // by the refresh.
        return *volume(QStringLiteral("Photos"));
    }

    int mountLaunches(const QString &device) const
    {
        int n = 0;
        // Matches the whole argument list, so other diskutil calls such as an unmount or a listing
        // are not counted.
        for (const QStringList &arguments : launcher.argumentLists())
            n += arguments == QStringList{QStringLiteral("mount"), device} ? 1 : 0;
        return n;
    }

    bool logged(const QString &message) const
    {
        for (const LogEntry &entry : Log::entries())
            if (entry.category == QLatin1String("keepAlive") && entry.message == message)
                return true;
        return false;
    }

    RecordingNotifications notifications;
    std::unique_ptr<KeepAliveManager> sweeper;
};

} // namespace

TEST_F(KeepAliveVolumeSweepTest, AKeptVolumeUnmountedWithDiskutilIsMountedByTheNextSweep)
{
    const Volume photos = keptAndDropped();
    ASSERT_FALSE(photos.isMounted);
    sweeper->sweep();
    ASSERT_TRUE(sweeper->isSweeping());
    ASSERT_TRUE(waitUntil([&] { return !sweeper->isSweeping(); }));
    EXPECT_EQ(mountLaunches(photos.deviceIdentifier), 1);
    EXPECT_TRUE(logged(QStringLiteral("Attempting to remount volume Photos.")));
    ASSERT_TRUE(refresh());
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isMounted);
    EXPECT_EQ(sweeper->retryAttempt(*photos.compositeId()), 0);
    EXPECT_TRUE(alerts().isEmpty());

    // Mounted now: the next sweep only records the success.
    launcher.clear();
    sweeper->sweep();
    ASSERT_TRUE(waitUntil([&] { return !sweeper->isSweeping(); }));
    EXPECT_EQ(mountLaunches(photos.deviceIdentifier), 0);
}

TEST_F(KeepAliveVolumeSweepTest, ABusyVolumeGetsNoAttempt)
{
    const Volume photos = keptAndDropped();
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--hang")}));
    // The user's own mount hangs and keeps the volume busy for the whole sweep. The sweep then has
    // to pass it over without counting an attempt, so a later sweep finds it due.
    drives().mount(photos, false, false, true, MountTrigger::popover);
    // The volume turns busy before the worker starts diskutil: wait for both.
    ASSERT_TRUE(waitUntil([&] {
        return drives().busyVolumeIDs().contains(photos.id) && mountLaunches(photos.deviceIdentifier) == 1;
    }));

    sweeper->sweep();
    ASSERT_TRUE(waitUntil([&] { return !sweeper->isSweeping(); }));
    EXPECT_EQ(sweeper->retryAttempt(*photos.compositeId()), 0);
    EXPECT_EQ(mountLaunches(photos.deviceIdentifier), 1); // the user's own
    // Let go of and waited for, so no mount is still running when the fixture is taken down.
    EXPECT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(waitUntil([&] { return !drives().busyVolumeIDs().contains(photos.id); }));
}

TEST_F(KeepAliveVolumeSweepTest, AMountThatNeverAnswersFailsAfterEightySeconds)
{
    const Volume photos = keptAndDropped();
    const QString key = *photos.compositeId();
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--hang")}));
    sweeper->sweep();
    ASSERT_TRUE(waitUntil([&] { return mountLaunches(photos.deviceIdentifier) == 1; }));
    // Counted as the mount starts, so a mount that never answers still leaves its mark on the
    // back-off.
    EXPECT_EQ(sweeper->retryAttempt(key), 1);

    // 79,999 ms and one more make the 80 seconds exactly, so the sweep is shown to run up to the
    // limit and to end on it.
    scheduler.advance(79'999);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sweeper->isSweeping());
    scheduler.advance(1);
    ASSERT_TRUE(waitUntil([&] { return !sweeper->isSweeping(); }));
    // The mark arrives by a path of its own and may come after the sweep has ended, hence the
    // separate wait.
    ASSERT_TRUE(waitUntil([&] { return sweeper->reconnectingVolumeIDs().contains(key); }));
    ASSERT_FALSE(notifications.results.isEmpty());
    EXPECT_EQ(notifications.results.last(), (RecordingNotifications::Result{"volume." + key, "Photos", false}));
    const qsizetype results = notifications.results.size();

    // The mount ends after all: its result is dropped.
    EXPECT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    // The volume stays busy until diskutil has returned, so this wait makes sure the late result
    // exists before the counts are checked for no change. Taken as a success, it would set the
    // attempt back to 0 and clear the mark.
    ASSERT_TRUE(waitUntil([&] { return !drives().busyVolumeIDs().contains(photos.id); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications.results.size(), results);
    EXPECT_EQ(sweeper->retryAttempt(key), 1);
    EXPECT_TRUE(sweeper->reconnectingVolumeIDs().contains(key));
}

TEST_F(KeepAliveVolumeSweepTest, TheMountTimeOutReachesTheCompletionOnce)
{
    const Volume photos = *volume(QStringLiteral("Photos"));
    OperationCompletion late;
    QList<OperationResult> results;
    // The mount action just stores its completion, so the test decides when the answer comes. At
    // 80 seconds the time-out answers first; the later success finds the result already given and
    // is dropped.
    sweeper->remount(
        photos, [&](const Volume &, OperationCompletion done) { late = std::move(done); }, 80,
        [&](const OperationResult &result) { results.append(result); });
    scheduler.advance(80'000);
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    EXPECT_EQ(results.first().errorMessage(), QStringLiteral("Timed out waiting for the mount to finish."));
    late(OperationResult::success());
    QCoreApplication::processEvents();
    EXPECT_EQ(results.size(), 1);

    // An answer in time wins; the time-out later changes nothing.
    results.clear();
    // Answers before remount() returns. The time-out may still fire at 80 seconds, and one result
    // in the list shows that it is ignored then.
    sweeper->remount(
        photos, [](const Volume &, OperationCompletion done) { done(OperationResult::success()); }, 80,
        [&](const OperationResult &result) { results.append(result); });
    ASSERT_TRUE(waitUntil([&] { return !results.isEmpty(); }));
    scheduler.advance(80'000);
    QCoreApplication::processEvents();
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results.first().isSuccess());
}
