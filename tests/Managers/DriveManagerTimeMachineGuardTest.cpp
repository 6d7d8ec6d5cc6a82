/*
 * Tests that unmounting or ejecting a volume Time Machine is backing up to first puts a question
 * to the user, and what each answer leads to. The tests drive DriveManager against the fixture's
 * controllable Mac and judge the result by the volume inventory, the alerts and the command lines
 * the launcher recorded. The work is asynchronous, so a test starts an operation, waits for the
 * question or the end state, and only then counts launches. A question carries its answers as the
 * callbacks onSkip and onProceed, which the tests call in place of a click.
 */
#include "Managers/DriveManager.h"

#include "support/VolumeOperationsFixture.h"

#include <QCoreApplication>
#include <algorithm>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

class DriveManagerTimeMachineGuardTest : public VolumeOperationsFixture {
protected:
    // Reports whether the control command worked. Callers assert on it, because without a running
    // backup no question would come up.
    bool startBackup() const { return mac.control(QStringLiteral("backup"), {QStringLiteral("start")}).succeeded(); }
    /// `tmutil status` runs (the inventory's refresh asks `tmutil destinationinfo` on its own).
    int tmutilRuns() const
    {
        int n = 0;
        // The argument list is compared as a whole, so a `destinationinfo` run adds 0 and a plain
        // `status` run adds 1.
        for (const auto &launch : launcher.launches())
            n += launch.executable.endsWith(QStringLiteral("/tmutil")) && launch.arguments == QStringList{"status"};
        return n;
    }

    // Looks at the newest alert only and gives null when there is none or it is of another kind,
    // so it doubles as a wait condition. The pointer refers into that alert, so tests fetch it
    // anew for each use.
    const TimeMachineBackupAppAlert *question() const
    {
        if (alerts().isEmpty())
            return nullptr;
        return std::get_if<TimeMachineBackupAppAlert>(&alerts().last().kind.value);
    }

    // A volume that has left the inventory counts as not mounted, and so does a misspelled name.
    bool mounted(const QString &name) const
    {
        const auto v = volume(name);
        return v && v->isMounted;
    }
};

TEST_F(DriveManagerTimeMachineGuardTest, NoMountedBackupVolumeMeansNoTmutilAndNoQuestion)
{
    ASSERT_TRUE(startBackup());
    // Pins the precondition: the inventory does know a backup volume, so the missing tmutil run
    // below comes from Photos not being one.
    ASSERT_TRUE(volume(QStringLiteral("Time Machine"))->isTimeMachine);
    drives().unmountAskingAboutTimeMachine(*volume(QStringLiteral("Photos")));
    // Nothing to ask: the unmount started on the spot.
    EXPECT_TRUE(drives().busyVolumeIDs().contains(volume(QStringLiteral("Photos"))->id));
    ASSERT_TRUE(waitUntil([&] { return !mounted(QStringLiteral("Photos")) && drives().busyVolumeIDs().isEmpty(); }));
    EXPECT_EQ(tmutilRuns(), 0);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerTimeMachineGuardTest, RunningBackupToTheVolumeAsksBeforeUnmounting)
{
    ASSERT_TRUE(startBackup());
    // Copied because the device identifier is still needed after the unmount.
    const Volume backup = *volume(QStringLiteral("Time Machine"));
    drives().unmountAskingAboutTimeMachine(backup);
    ASSERT_TRUE(waitUntil([&] { return question() != nullptr; }));
    // Only the tmutil runs count: refresh reads may go on beside the question.
    std::vector<InputRecordingLauncher::Launch> runs;
    for (const auto &launch : launcher.launches()) {
        if (launch.executable.endsWith(QStringLiteral("/tmutil")))
            runs.push_back(launch);
    }
    // Stricter than tmutilRuns(): a tmutil run with any other arguments would fail this too.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].executable.endsWith(QStringLiteral("/usr/bin/tmutil")));
    EXPECT_EQ(runs[0].arguments, QStringList{QStringLiteral("status")});

    const AppAlert alert = alerts().last();
    EXPECT_EQ(alert.title, QStringLiteral("Time Machine is backing up to “Time Machine”"));
    EXPECT_EQ(alert.message,
              QStringLiteral("Unmounting it now stops the backup. Time Machine tries again at its next backup."));
    EXPECT_EQ(alert.style, AppAlert::Style::warning);
    EXPECT_EQ(question()->proceedTitle, QStringLiteral("Unmount Anyway"));
    EXPECT_TRUE(mounted(QStringLiteral("Time Machine")));

    // Skip on a single volume does nothing.
    question()->onSkip();
    // Gives anything the skip might have queued a chance to run, so that the zero below means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(launcher.count({QStringLiteral("unmount")}), 0);

    // The skipped alert is still the last one in the list, so the same question can now be
    // answered the other way.
    question()->onProceed();
    ASSERT_TRUE(waitUntil([&] { return !mounted(QStringLiteral("Time Machine")); }));
    EXPECT_EQ(launcher.count({QStringLiteral("unmount"), backup.deviceIdentifier}), 1);
}

TEST_F(DriveManagerTimeMachineGuardTest, NoBackupRunningLetsTheUnmountGoAheadAfterAsking)
{
    drives().unmountAskingAboutTimeMachine(*volume(QStringLiteral("Time Machine")));
    ASSERT_TRUE(waitUntil([&] { return !mounted(QStringLiteral("Time Machine")); }));
    // The asking in the test's name is this single status run; with no backup going, the user is
    // shown nothing.
    EXPECT_EQ(tmutilRuns(), 1);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerTimeMachineGuardTest, FailingTmutilLetsTheOperationProceed)
{
    ASSERT_TRUE(startBackup());
    // A backup is running, so only the failed status run can explain the missing question: an
    // unreadable status does not hold up the unmount.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("tmutil"), QStringLiteral("status"),
                                                      QStringLiteral("--fail"),
                                                      QStringLiteral("tmutil: Operation not permitted")})
                    .succeeded());
    drives().unmountAskingAboutTimeMachine(*volume(QStringLiteral("Time Machine")));
    ASSERT_TRUE(waitUntil([&] { return !mounted(QStringLiteral("Time Machine")); }));
    EXPECT_EQ(tmutilRuns(), 1);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerTimeMachineGuardTest, SkipInsideUnmountAllUnmountsTheOtherFour)
{
    ASSERT_TRUE(mac.control(QStringLiteral("attach"), {QStringLiteral("stick")}).succeeded());
    // The stick's volume has to be in the inventory before the candidates are counted and the bulk
    // unmount picks its targets.
    ASSERT_TRUE(refresh());
    ASSERT_EQ(drives().unmountAllCandidates().size(), 5);
    ASSERT_TRUE(startBackup());

    drives().unmountAllAskingAboutTimeMachine();
    ASSERT_TRUE(waitUntil([&] { return question() != nullptr; }));
    EXPECT_EQ(question()->proceedTitle, QStringLiteral("Unmount Anyway"));
    // The question comes before the bulk run begins, so nothing is marked as unmounting while the
    // user decides.
    EXPECT_FALSE(drives().isUnmountingAll());
    question()->onSkip();
    const QStringList others = {QStringLiteral("Photos"), QStringLiteral("Data"), QStringLiteral("UNTITLED"),
                                QStringLiteral("Installer")};
    // The inventory shows each unmount once its refresh has read it: wait for all four.
    ASSERT_TRUE(waitUntil([&] {
        return !drives().isUnmountingAll()
               && std::none_of(others.begin(), others.end(), [&](const QString &name) { return mounted(name); });
    }));
    EXPECT_TRUE(mounted(QStringLiteral("Time Machine")));
    // Five candidates less the skipped one make 4. Only the verb is given here, so the unmounts
    // count whatever their device.
    EXPECT_EQ(launcher.count({QStringLiteral("unmount")}), 4);
}

TEST_F(DriveManagerTimeMachineGuardTest, GoingAheadInsideUnmountAllUnmountsAllFive)
{
    ASSERT_TRUE(mac.control(QStringLiteral("attach"), {QStringLiteral("stick")}).succeeded());
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(startBackup());
    drives().unmountAllAskingAboutTimeMachine();
    ASSERT_TRUE(waitUntil([&] { return question() != nullptr; }));
    question()->onProceed();
    // Waits for the end of the whole run as well, since the backup volume may be gone while other
    // unmounts are still to come and the count would be short.
    ASSERT_TRUE(waitUntil([&] { return !mounted(QStringLiteral("Time Machine")) && !drives().isUnmountingAll(); }));
    EXPECT_EQ(launcher.count({QStringLiteral("unmount")}), 5);
}

TEST_F(DriveManagerTimeMachineGuardTest, SkipInsideEjectAllLeavesTheWholeDiskOfTheBackup)
{
    ASSERT_TRUE(mac.control(QStringLiteral("attach"), {QStringLiteral("stick")}).succeeded());
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(startBackup());
    // Both ids are taken up front, because a disk is looked up through a volume it holds and can
    // no longer be found once ejected.
    const QString usb = diskHolding(QStringLiteral("Time Machine"))->id;
    const QString stick = diskHolding(QStringLiteral("UNTITLED"))->id;

    drives().ejectAllAskingAboutTimeMachine();
    ASSERT_TRUE(waitUntil([&] { return question() != nullptr; }));
    EXPECT_EQ(question()->proceedTitle, QStringLiteral("Eject Anyway"));
    question()->onSkip();
    ASSERT_TRUE(waitUntil([&] { return !diskHolding(QStringLiteral("UNTITLED")).has_value(); }));
    // The stick's disappearance does not prove that the run is over. Once no disk is busy
    // ejecting, the zero count for the backup's disk can be checked.
    ASSERT_TRUE(waitUntil([&] { return drives().busyEjectingDiskIDs().isEmpty(); }));
    EXPECT_EQ(launcher.count({QStringLiteral("eject"), stick}), 1);
    EXPECT_EQ(launcher.count({QStringLiteral("eject"), usb}), 0);
    EXPECT_TRUE(mounted(QStringLiteral("Time Machine")));
}

} // namespace
