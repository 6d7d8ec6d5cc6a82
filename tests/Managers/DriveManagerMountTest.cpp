/*
 * Mounts, unmounts and remounts single volumes against a simulated Mac and checks commands,
 * alerts, announcements, keep-alive suppressions and wake-plan edits. An operation marks its
 * volume busy, launches diskutil and reports through a completion; a second one on the same volume
 * is refused meanwhile. Delayed steps, the early mount retry and the pause inside a remount, wait
 * on a hand-driven scheduler, so a test has to wait for the timer to be armed before it advances
 * the time. Calling diskutil directly changes the disks behind the manager's back, which is why a
 * refresh follows such calls.
 */
#include "Managers/DriveManager.h"

#include "Managers/StoredWakeRemountPlan.h"
#include "Models/WakeRemountPlan.h"
#include "Platform/UserDefaults.h"
#include "support/VolumeOperationsFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Photos by its device, as diskutil gets it and as the "will:" and "did:" events name it.
const QString kPhotosDevice = QStringLiteral("disk2s3");
// The same text answers a refused mount and a refused unmount.
const QString kBusyText = QStringLiteral("Another operation on this volume is running.");

class DriveManagerMountTest : public VolumeOperationsFixture {
protected:
    /// Photos unmounted and listed so.
    void unmountPhotos()
    {
        // Uses diskutil directly, because the manager's own unmount would also suppress keep-alive
        // and edit the wake plan. A failed ASSERT in here leaves this helper but not the calling
        // test.
        ASSERT_TRUE(diskutil({QStringLiteral("unmount"), kPhotosDevice}));
        ASSERT_TRUE(refresh());
        ASSERT_FALSE(volume(QStringLiteral("Photos"))->isMounted);
        // From here on, counts and `front()` cover only what the test itself launches.
        launcher.clear();
    }

    // Looks the volume up again at each call, so its flags are those of the latest refresh. Keep a
    // copy where the earlier state matters or where the volume may leave the list.
    Volume photos() const { return *volume(QStringLiteral("Photos")); }

    // Takes the volume itself, so it also works with a copy taken earlier. The volume must have a
    // composite id.
    bool isSuppressed(const Volume &v) const { return keepAlive->isSuppressed(*v.compositeId()); }

    // Matches the complete list: {"mount", "disk2s3"} does not count a read-only mount, which has
    // "readOnly" in between.
    int launches(const QStringList &arguments) const
    {
        int n = 0;
        for (const QStringList &list : launcher.argumentLists())
            n += list == arguments ? 1 : 0;
        return n;
    }

    void openFinderAfterMount(bool on) { scope->defaults().setValue(QStringLiteral("openFinderAfterMount"), on); }
};

// The busy guard -------------------------------------------------------------------

TEST_F(DriveManagerMountTest, SecondOperationOnABusyVolumeIsRefusedWithoutAnnouncement)
{
    unmountPhotos();
    // The hanging mount keeps the volume busy for as long as the test needs, without depending on
    // timing.
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--hang")}));
    drives().mount(photos(), false, true, true, MountTrigger::popover);
    // Waiting for the launch makes sure that the first mount really is running before the second
    // one is tried.
    ASSERT_TRUE(waitUntil([&] { return launches({QStringLiteral("mount"), kPhotosDevice}) == 1; }));
    ASSERT_TRUE(drives().busyVolumeIDs().contains(photos().id));

    // Refused on the spot, before any event loop turn.
    std::optional<OperationResult> refused;
    drives().mount(photos(), false, true, true, MountTrigger::popover, false,
                   [&](const OperationResult &r) { refused = r; });
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->errorMessage(), kBusyText);
    EXPECT_TRUE(std::holds_alternative<MountFailure>(*refused->error()));
    const auto unmountRefusal =
        waitForCompletion([&](OperationCompletion done) { drives().unmount(photos(), true, std::move(done)); });
    ASSERT_TRUE(unmountRefusal.has_value());
    EXPECT_EQ(unmountRefusal->errorMessage(), kBusyText);

    // One "will" from the hanging mount, which has not ended and so has no "did". A refused mount
    // adds neither.
    EXPECT_EQ(manualMountEvents(), QStringList{QStringLiteral("will:disk2s3")});
    // The mark belongs to the first mount; refusing others must not clear it.
    EXPECT_TRUE(drives().busyVolumeIDs().contains(photos().id));
    EXPECT_TRUE(wakePlan.edits().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());

    // Lets the hanging mount finish, so that no operation is still running when the fixture is
    // torn down.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    EXPECT_TRUE(waitUntil([&] { return drives().busyVolumeIDs().isEmpty(); }));
}

TEST_F(DriveManagerMountTest, IdleUnmountOfABusyVolumeAnswersFalseAtOnceAndRunsNothing)
{
    const Volume data = *volume(QStringLiteral("Data"));
    // Set by hand, so no real operation is behind the mark and any launch would come from the idle
    // unmount.
    drives().setBusy(data.id, true);
    std::optional<bool> answer;
    drives().unmountIdleVolume(data, [&](bool unmounted) { answer = unmounted; });
    // No event loop turn has happened yet, so the callback must have run inside the call.
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    // A turn of the loop would start anything that had been queued, which makes the empty launch
    // list below meaningful.
    QCoreApplication::processEvents();
    EXPECT_TRUE(launcher.launches().empty());
    EXPECT_TRUE(drives().busyVolumeIDs().contains(data.id));
}

TEST_F(DriveManagerMountTest, IdleUnmountLeavesKeepAliveAndWakePlanAlone)
{
    const Volume data = *volume(QStringLiteral("Data"));
    std::optional<bool> answer;
    // An unmount of an idle volume is not the user's decision to keep it away. Unlike `unmount`,
    // it therefore leaves keep-alive on and the volume in the wake plan.
    drives().unmountIdleVolume(data, [&](bool unmounted) { answer = unmounted; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    // The answer and the clearing of the busy mark are awaited separately, so neither order is
    // assumed.
    EXPECT_TRUE(waitUntil([&] { return drives().busyVolumeIDs().isEmpty(); }));
    EXPECT_FALSE(isSuppressed(data));
    EXPECT_TRUE(wakePlan.edits().isEmpty());
    EXPECT_FALSE(volume(QStringLiteral("Data"))->isMounted);
}

// The early retry -------------------------------------------------------------------

TEST_F(DriveManagerMountTest, FailureShortlyAfterAppearingIsRetriedOnceFiveSecondsLaterAndAnnouncedAgain)
{
    unmountPhotos();
    // Twelve seconds after the first listing lies within the twenty in which a failed mount is
    // tried again.
    setClock(12); // the volume was first listed at 0
    ASSERT_TRUE(fault(QStringLiteral("mount"),
                      {QStringLiteral("--fail"), QStringLiteral("Volume on disk2s3 failed to mount")}));
    std::optional<OperationResult> result;
    drives().mount(photos(), false, true, true, MountTrigger::popover, false,
                   [&](const OperationResult &r) { result = r; });

    // Waits for the timer to be armed. Advancing the scheduler before that would move the time
    // past nothing.
    ASSERT_TRUE(waitUntil([&] { return scheduler.pendingDelays() == std::vector<qint64>{5000}; }));
    EXPECT_EQ(launches({QStringLiteral("mount"), kPhotosDevice}), 1);
    // The volume stays busy during the wait, so no other operation can slip in between the two
    // attempts.
    EXPECT_TRUE(drives().busyVolumeIDs().contains(photos().id));
    // At 4999 ms nothing may run or be reported; the one millisecond added below completes the
    // 5000.
    scheduler.advance(4999);
    EXPECT_EQ(launches({QStringLiteral("mount"), kPhotosDevice}), 1);
    EXPECT_FALSE(result.has_value());

    scheduler.advance(1);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(launches({QStringLiteral("mount"), kPhotosDevice}), 2);
    // Each attempt is announced as its own pair, including the first, which failed.
    EXPECT_EQ(manualMountEvents(), (QStringList{QStringLiteral("will:disk2s3"), QStringLiteral("did:disk2s3"),
                                                QStringLiteral("will:disk2s3"), QStringLiteral("did:disk2s3")}));
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isMounted);
    EXPECT_TRUE(drives().busyVolumeIDs().isEmpty());
}

TEST_F(DriveManagerMountTest, SecondFailureOfTheRetryIsReportedOnce)
{
    unmountPhotos();
    setClock(12);
    // With two failures set, the retry fails as well. By default the fault hits once and the retry
    // would succeed.
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--fail"),
                                                QStringLiteral("Volume on disk2s3 failed to mount"),
                                                QStringLiteral("--times"), QStringLiteral("2")}));
    std::optional<OperationResult> result;
    drives().mount(photos(), false, true, true, MountTrigger::popover, false,
                   [&](const OperationResult &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return scheduler.pendingCount() == 1; }));
    scheduler.advance(5000);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->errorMessage(), QStringLiteral("Volume on disk2s3 failed to mount"));
    // The first failure stays silent and the second brings the one alert. No timer is pending
    // afterwards, so there is no third attempt.
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Mount Failed"));
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(launches({QStringLiteral("mount"), kPhotosDevice}), 2);
}

TEST_F(DriveManagerMountTest, AMountAgainAfterWakeIsAnnouncedEachTimeAsTheUsersMountsAre)
{
    // Else the blocking session refuses to mount again what Larkspire unmounted.
    unmountPhotos();
    setClock(12);
    ASSERT_TRUE(fault(QStringLiteral("mount"),
                      {QStringLiteral("--fail"), QStringLiteral("Volume on disk2s3 failed to mount")}));
    std::optional<OperationResult> result;
    // A mount after wake passes false for both flags that the user's mounts set to true, yet it is
    // retried and announced in the same way.
    drives().mount(photos(), false, false, false, MountTrigger::wake, false,
                   [&](const OperationResult &r) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return scheduler.pendingCount() == 1; }));
    scheduler.advance(5000);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->isSuccess());
    EXPECT_EQ(manualMountEvents(), (QStringList{QStringLiteral("will:disk2s3"), QStringLiteral("did:disk2s3"),
                                                QStringLiteral("will:disk2s3"), QStringLiteral("did:disk2s3")}));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerMountTest, SameFailureTwentyFiveSecondsAfterAppearingIsReportedAtOnce)
{
    unmountPhotos();
    // Past the twenty-second limit, so the same error text that is retried at 12 seconds is now
    // final.
    setClock(25);
    ASSERT_TRUE(fault(QStringLiteral("mount"),
                      {QStringLiteral("--fail"), QStringLiteral("Volume on disk2s3 failed to mount")}));
    const auto result = waitForCompletion([&](OperationCompletion done) {
        drives().mount(photos(), false, true, true, MountTrigger::popover, false, std::move(done));
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isSuccess());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(launches({QStringLiteral("mount"), kPhotosDevice}), 1);
    EXPECT_EQ(alerts().size(), 1);
    EXPECT_FALSE(drives().busyVolumeIDs().contains(photos().id));
}

TEST_F(DriveManagerMountTest, DamagedOrUnsupportedFileSystemIsNeverRetried)
{
    unmountPhotos();
    // Three seconds is well within the retry time, so the text alone must prevent the retry. The
    // upper-case word also shows that letter case does not matter.
    setClock(3);
    ASSERT_TRUE(fault(QStringLiteral("mount"),
                      {QStringLiteral("--fail"),
                       QStringLiteral("Volume on disk2s3 failed to mount: File system UNSUPPORTED")}));
    const auto result = waitForCompletion([&](OperationCompletion done) {
        drives().mount(photos(), false, false, false, MountTrigger::keepAlive, false, std::move(done));
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isSuccess());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(launches({QStringLiteral("mount"), kPhotosDevice}), 1);
    // A keep-alive mount is Larkspire's own, so the blocking session lets it
    // through: announced like the user's, but it shows nothing.
    EXPECT_EQ(manualMountEvents(), (QStringList{QStringLiteral("will:disk2s3"), QStringLiteral("did:disk2s3")}));
    EXPECT_TRUE(alerts().isEmpty());
}

// Exercises the decision as a pure function of result, first-seen time and current time, so no
// process or timer is involved.
TEST(DriveManagerRetryRule, RetriesOnlyEarlyFailuresToMountOfReadableFileSystems)
{
    // The date itself does not matter, since the rule looks at the distance between two times.
    const QDateTime seen = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    // A plain failure: no output, the given error text, exit code 1, not timed out.
    const auto failed = [](const QString &error) { return ProcessResult{QString(), error, 1, false}; };
    struct Case {
        const char *what;
        ProcessResult result;
        std::optional<QDateTime> firstSeen;
        double secondsLater;
        bool retried;
    };
    // The rows come in near pairs that isolate one condition. At 19.9 seconds a retry is allowed
    // and at exactly 20 it is not, so the limit itself is excluded. A missing exit code still
    // allows it, but the timed-out flag does not. Exit code 0 rules it out even with "failed to
    // mount" in the error text. Without a first-seen time the failure counts as early.
    const QList<Case> cases = {
        {"early failure", failed("Volume on disk5s1 failed to mount"), seen, 12, true},
        {"in any letter case", failed("FAILED TO MOUNT"), seen, 19.9, true},
        {"no first-seen time", failed("failed to mount"), std::nullopt, 0, true},
        {"no exit code", ProcessResult{{}, "failed to mount", std::nullopt, false}, seen, 1, true},
        {"twenty seconds on", failed("failed to mount"), seen, 20, false},
        {"late failure", failed("failed to mount"), seen, 25, false},
        {"unrecognized", failed("failed to mount: Unrecognized filesystem"), seen, 1, false},
        {"not supported", failed("failed to mount; Not Supported"), seen, 1, false},
        {"unsupported", failed("failed to mount (unsupported)"), seen, 1, false},
        {"corrupt", failed("failed to mount, volume is CORRUPT"), seen, 1, false},
        {"timed out", ProcessResult{{}, "failed to mount", std::nullopt, true}, seen, 1, false},
        {"other failure", failed("Unable to find disk"), seen, 1, false},
        // A locked volume stays locked however often it is asked again.
        {"locked", failed("Volume on disk3s3 failed to mount because it is an encrypted and locked APFS volume"), seen,
         1, false},
        {"locked, told on the output", ProcessResult{"use diskutil apfs unlockVolume", "failed to mount", 1, false},
         seen, 1, false},
        {"success", ProcessResult{"mounted", "failed to mount", 0, false}, seen, 1, false},
    };
    // Seconds become whole milliseconds for `addMSecs`. Cutting off the fraction cannot lift 19.9
    // to the limit of 20000 ms, and 20 gives exactly that limit. The label tells which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(DriveManager::shouldRetryMount(c.result, c.firstSeen, seen.addMSecs(qint64(c.secondsLater * 1000))),
                  c.retried)
            << c.what;
}

// Commands ---------------------------------------------------------------------------

TEST_F(DriveManagerMountTest, ReadOnlyMountRunsTheReadOnlyCommand)
{
    unmountPhotos();
    const auto result = waitForCompletion([&](OperationCompletion done) {
        drives().mount(photos(), true, true, true, MountTrigger::popover, false, std::move(done));
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    // The launcher was cleared after the unmount, so the first entry is the mount; launches of a
    // later refresh come behind it.
    EXPECT_EQ(launcher.argumentLists().front(),
              (QStringList{QStringLiteral("mount"), QStringLiteral("readOnly"), kPhotosDevice}));
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isReadOnly);
    // Asks for the arguments without running them: a writable mount leaves out the "readOnly"
    // word.
    EXPECT_EQ(DriveManager::mountArguments(photos(), false), (QStringList{QStringLiteral("mount"), kPhotosDevice}));
}

// The same suppression goes through two mounts that differ in trigger and flags. The wake mount
// has to leave it in place and the popover mount has to remove it.
TEST_F(DriveManagerMountTest, UserMountLiftsKeepAliveSuppressionAndOtherMountsDoNot)
{
    unmountPhotos();
    keepAlive->suppress(photos());
    ASSERT_TRUE(waitForCompletion([&](OperationCompletion done) {
                    drives().mount(photos(), false, false, false, MountTrigger::wake, false, std::move(done));
                }).has_value());
    EXPECT_TRUE(isSuppressed(photos()));
    // Unmounted through diskutil on purpose: the manager's `unmount` would set the suppression
    // again and hide whether the wake mount had kept it.
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), kPhotosDevice}));
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(waitForCompletion([&](OperationCompletion done) {
                    drives().mount(photos(), false, true, true, MountTrigger::popover, false, std::move(done));
                }).has_value());
    EXPECT_FALSE(isSuppressed(photos()));
}

// Unmount ------------------------------------------------------------------------------

TEST_F(DriveManagerMountTest, UnmountKeepsKeepAliveOffAndDropsTheVolumeFromTheWakePlan)
{
    // The volume is mounted and not suppressed at the start, so the suppression and the single
    // wake-plan edit below stem from this call.
    const auto result = waitForCompletion(
        [&](OperationCompletion done) { drives().unmount(photos(), true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    EXPECT_TRUE(isSuppressed(photos()));
    EXPECT_EQ(wakePlan.edits(), QList<QStringList>{{QStringLiteral("Photos")}});
    EXPECT_FALSE(volume(QStringLiteral("Photos"))->isMounted);
    EXPECT_TRUE(drives().busyVolumeIDs().isEmpty());
}

TEST_F(DriveManagerMountTest, WithoutAWakeServiceTheStoredPlanIsEdited)
{
    // With no shared editor, the edit has to reach the plan saved in the defaults. `setShared`
    // returns the former editor, which is kept in order to put it back.
    WakeRemountPlanEditing *recording = WakeRemountPlanEditing::setShared(nullptr);
    const Volume data = *volume(QStringLiteral("Data"));
    // Photos and Data are both planned. Unmounting Photos must leave Data as the one entry.
    StoredWakeRemountPlan::save(scope->defaults(), WakeRemountPlan(QList<Volume>{photos(), data}));
    const auto result = waitForCompletion(
        [&](OperationCompletion done) { drives().unmount(photos(), true, std::move(done)); });
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // leave later tests without an editor.
    WakeRemountPlanEditing::setShared(recording);
    ASSERT_TRUE(result.has_value());
    const std::optional<WakeRemountPlan> plan = StoredWakeRemountPlan::load(scope->defaults());
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->entries, (QList<WakeRemountPlan::Entry>{{data.id, data.name}}));
}

TEST_F(DriveManagerMountTest, UnmountRefusedByABusyProcessOffersForceUnmountNamingIt)
{
    // Process 4242 holds Photos, so the plain unmount is refused while a forced one goes through.
    ASSERT_TRUE(mac.control(QStringLiteral("set-busy"), {kPhotosDevice, QStringLiteral("--pid"),
                                                         QStringLiteral("4242"), QStringLiteral("--path"),
                                                         QStringLiteral("/Applications/Preview.app/Contents/MacOS/Preview")})
                    .succeeded());
    // The state from before the attempt, used again for the suppression checks after both the
    // failed and the forced unmount.
    const Volume before = photos();
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().unmount(before, true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    // The completion carries diskutil's wording with the process id, while the alert below names
    // the program taken from its path.
    EXPECT_TRUE(result->errorMessage().contains(QStringLiteral("dissented by PID 4242")));

    ASSERT_EQ(alerts().size(), 1);
    const AppAlert alert = alerts().first();
    EXPECT_EQ(alert.title, QStringLiteral("Unmount Failed"));
    EXPECT_TRUE(alert.message.contains(QStringLiteral("Preview")));
    EXPECT_EQ(alert.style, AppAlert::Style::warning);
    ASSERT_TRUE(alert.blocker.has_value());
    EXPECT_EQ(alert.blocker->pid, 4242);
    ASSERT_TRUE(std::holds_alternative<AppAlertKind::ForceUnmount>(alert.kind.value));
    // The suppression this unmount added is taken back; the wake-plan edit stays.
    EXPECT_FALSE(isSuppressed(before));
    EXPECT_EQ(wakePlan.edits().size(), 1);
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isMounted);

    // Force Unmount.
    std::get<AppAlertKind::ForceUnmount>(alert.kind.value).action();
    // Waits for the new state and for the busy mark to go, since the forced unmount has no
    // completion here to wait for.
    ASSERT_TRUE(waitUntil([&] { return !volume(QStringLiteral("Photos"))->isMounted && drives().busyVolumeIDs().isEmpty(); }));
    EXPECT_EQ(launches({QStringLiteral("unmount"), QStringLiteral("force"), kPhotosDevice}), 1);
    // The forced unmount succeeded, so this time the suppression stays. The alert count below is
    // still one, from the first attempt.
    EXPECT_TRUE(isSuppressed(before));
    EXPECT_EQ(alerts().size(), 1);
}

TEST_F(DriveManagerMountTest, FailedUnmountKeepsASuppressionThatWasThereBefore)
{
    // Set before the attempt. Rolling back a failed unmount may remove only a suppression that the
    // unmount itself added.
    keepAlive->suppress(photos());
    ASSERT_TRUE(mac.control(QStringLiteral("set-busy"), {kPhotosDevice, QStringLiteral("--pid"),
                                                         QStringLiteral("77"), QStringLiteral("--path"),
                                                         QStringLiteral("/usr/bin/tail")})
                    .succeeded());
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().unmount(photos(), false, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isSuccess());
    EXPECT_TRUE(isSuppressed(photos()));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerMountTest, UnmountingTheLastVolumeOfADiskImageDetachesIt)
{
    // Volume and disk id are copied first, because neither can be looked up once the image is
    // detached.
    const Volume installer = *volume(QStringLiteral("Installer"));
    const QString image = diskHolding(QStringLiteral("Installer"))->id;
    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().unmount(installer, true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    // The caller asked for an unmount only. The eject follows because no other volume of the image
    // is left mounted.
    EXPECT_EQ(launches({QStringLiteral("eject"), image}), 1);
    EXPECT_FALSE(volume(QStringLiteral("Installer")).has_value());
    EXPECT_TRUE(drives().busyEjectingDiskIDs().isEmpty());
}

TEST_F(DriveManagerMountTest, ProtectedVolumeOfADiskImageKeepsItAttachedAndTheUnmountSucceeds)
{
    // The refresh carries the protection into the listed volume, which the assertion on
    // `isProtected` confirms before the unmount.
    ASSERT_TRUE(store->protect(*volume(QStringLiteral("Installer"))));
    ASSERT_TRUE(refresh());
    const Volume installer = *volume(QStringLiteral("Installer"));
    ASSERT_TRUE(installer.isProtected);
    const QString image = diskHolding(QStringLiteral("Installer"))->id;

    const auto result =
        waitForCompletion([&](OperationCompletion done) { drives().unmount(installer, true, std::move(done)); });
    ASSERT_TRUE(result.has_value());
    // Staying attached does not count as a failure: the result is that of the unmount, and no
    // alert appears.
    EXPECT_TRUE(result->isSuccess()) << qPrintable(result->errorMessage());
    EXPECT_EQ(launches({QStringLiteral("eject"), image}), 0);
    EXPECT_TRUE(alerts().isEmpty());
    // Still listed but not mounted, which is how an attached image differs from the detached one
    // in the test before.
    ASSERT_TRUE(volume(QStringLiteral("Installer")).has_value());
    EXPECT_FALSE(volume(QStringLiteral("Installer"))->isMounted);
    EXPECT_TRUE(drives().busyVolumeIDs().isEmpty());
}

// Remount -------------------------------------------------------------------------------

TEST_F(DriveManagerMountTest, RemountPassesItsOwnBusyMarkAndMountsReadOnlyAgain)
{
    // Switched on so that the empty list of opened folders at the end proves something; with the
    // setting off it would be empty anyway.
    openFinderAfterMount(true);
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), kPhotosDevice}));
    // A read-only mount made outside the manager. Remount has to learn of it from the refreshed
    // volume and repeat it.
    ASSERT_TRUE(diskutil({QStringLiteral("mount"), QStringLiteral("readOnly"), kPhotosDevice}));
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(photos().isReadOnly);
    launcher.clear();

    drives().remount(photos());
    // The unmount half is over once the 500 ms timer is armed. The mount half starts when the
    // scheduler is advanced.
    ASSERT_TRUE(waitUntil([&] { return scheduler.pendingDelays() == std::vector<qint64>{500}; }));
    // One busy mark spans both halves. It keeps other operations out during the pause, yet the
    // mount half has to pass it, although any other mount would be refused.
    EXPECT_TRUE(drives().busyVolumeIDs().contains(photos().id));
    EXPECT_EQ(launcher.argumentLists(), (std::vector<QStringList>{{QStringLiteral("unmount"), kPhotosDevice}}));
    // The unmount half suppresses keep-alive, so that it does not bring the volume back during the
    // pause. The mount half lifts this again below.
    EXPECT_TRUE(isSuppressed(photos()));

    scheduler.advance(500);
    ASSERT_TRUE(waitUntil([&] { return drives().busyVolumeIDs().isEmpty(); }));
    EXPECT_EQ(launches({QStringLiteral("mount"), QStringLiteral("readOnly"), kPhotosDevice}), 1);
    // One mount of any kind: together with the read-only match above, this excludes an additional
    // writable mount.
    EXPECT_EQ(launcher.count({QStringLiteral("mount")}), 1);
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isMounted);
    EXPECT_TRUE(volume(QStringLiteral("Photos"))->isReadOnly);
    // The mount half is the user's: suppression lifted, announced; but it never opens the folder.
    EXPECT_FALSE(isSuppressed(photos()));
    EXPECT_EQ(manualMountEvents(), (QStringList{QStringLiteral("will:disk2s3"), QStringLiteral("did:disk2s3")}));
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(wakePlan.edits(), QList<QStringList>{{QStringLiteral("Photos")}});
    EXPECT_TRUE(alerts().isEmpty());
}

// Opening the folder ------------------------------------------------------------------------

TEST_F(DriveManagerMountTest, OnlyPopoverMountAllAndShortcutsMountsOpenTheFolder)
{
    openFinderAfterMount(true);
    struct Case {
        MountTrigger trigger;
        bool opens;
    };
    // All triggers run in one test with the setting on, so the trigger and its flags are what
    // differ between the rounds.
    for (const Case &c : {Case{MountTrigger::popover, true}, Case{MountTrigger::shortcuts, true},
                          Case{MountTrigger::keepAlive, false}, Case{MountTrigger::wake, false},
                          Case{MountTrigger::automatic, false}}) {
        // Each round needs an unmounted volume and an empty opener, or the mount and the folder of
        // the round before would show up in this one.
        unmountPhotos();
        opener.opened.clear();
        // The two flags follow the trigger here as in the other tests: true for the user's mounts,
        // false for the program's own.
        const bool user = c.trigger == MountTrigger::popover || c.trigger == MountTrigger::shortcuts;
        const auto result = waitForCompletion([&](OperationCompletion done) {
            drives().mount(photos(), false, user, user, c.trigger, false, std::move(done));
        });
        ASSERT_TRUE(result.has_value());
        ASSERT_TRUE(result->isSuccess());
        // Success was asserted first, so an empty list means that the folder stayed closed, not
        // that the mount failed.
        EXPECT_EQ(opener.opened, c.opens ? QStringList{QStringLiteral("/Volumes/Photos")} : QStringList())
            << int(c.trigger);
    }
}

TEST_F(DriveManagerMountTest, FolderStaysClosedWhenTheSettingIsOffOrTheVolumeIsBlocked)
{
    unmountPhotos();
    // The setting is not touched up to here, so this mount shows what happens while it is off.
    ASSERT_TRUE(waitForCompletion([&](OperationCompletion done) {
                    drives().mount(photos(), false, true, true, MountTrigger::popover, false, std::move(done));
                }).has_value());
    EXPECT_TRUE(opener.opened.isEmpty());

    // Now the setting is on and the trigger is one that opens the folder, which leaves the block
    // as the reason for it to stay closed.
    openFinderAfterMount(true);
    unmountPhotos();
    ASSERT_TRUE(store->block(photos()));
    ASSERT_TRUE(waitForCompletion([&](OperationCompletion done) {
                    drives().mount(photos(), false, true, true, MountTrigger::popover, false, std::move(done));
                }).has_value());
    EXPECT_TRUE(opener.opened.isEmpty());
}

} // namespace
