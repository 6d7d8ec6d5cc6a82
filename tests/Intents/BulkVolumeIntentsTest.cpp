// The bulk volume actions of Shortcuts and the frame they run in, against the
// simulated Mac: refresh first, the inventory's own operation with its alerts
// off, one answer per run.

#include "Intents/BulkVolumeIntents.h"

#include "Managers/DriveManager.h"
#include "support/VolumeOperationsFixture.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

/// Collects every outcome an action hands back.
struct Answers {
    QList<IntentOutcome> outcomes;
    IntentCompletion completion()
    {
        // The callback captures this, so an Answers object has to stay in place until its action
        // has answered.
        return [this](const IntentOutcome &outcome) { outcomes.append(outcome); };
    }
    QString dialog() const
    {
        // Anything but one answer becomes text such as "<0 answers>" or "<2 answers>", so every
        // comparison with an expected dialog also checks that the action answered exactly once so
        // far.
        if (outcomes.size() != 1)
            return QStringLiteral("<%1 answers>").arg(outcomes.size());
        const auto *result = std::get_if<IntentResult>(&outcomes.first());
        return result ? result->dialog.value_or(QStringLiteral("<none>"))
                      : QStringLiteral("failure: ") + std::get<IntentFailure>(outcomes.first()).message;
    }
};

class BulkVolumeIntentsTest : public VolumeOperationsFixture {
protected:
    void SetUp() override
    {
        VolumeOperationsFixture::SetUp();
        // The actions are built without arguments and reach the drives through the shared manager,
        // so the fixture's own one takes that place for the test.
        m_previous = DriveManager::setShared(manager.get());
    }
    void TearDown() override
    {
        // Restored first, so nothing reaches this fixture's manager through the shared pointer
        // during the base teardown.
        DriveManager::setShared(m_previous);
        VolumeOperationsFixture::TearDown();
    }

    bool mountedOnMac(const QString &name) const
    {
        // Asks the simulated diskutil directly instead of the manager's list, so a stale list
        // cannot pass for a real unmount. A volume counts as mounted when its MountPoint is
        // present and not empty.
        const auto r = mac.run(QStringLiteral("/usr/sbin/diskutil"),
                               {QStringLiteral("info"), QStringLiteral("-plist"), mac.deviceOf(name)});
        const auto info = SimulatedMac::plist(r);
        return info && !info->value(QStringLiteral("MountPoint")).toString().isEmpty();
    }

    int listRuns() const { return launcher.count({QStringLiteral("list")}); }

private:
    DriveManager *m_previous = nullptr;
};

} // namespace

TEST_F(BulkVolumeIntentsTest, UnmountAllLeavesProtectedSystemAndInternalVolumesMounted)
{
    // Data is an ordinary candidate until it is protected here; Macintosh HD - Data stays mounted
    // without any such step.
    ASSERT_TRUE(store->protect(*volume(QStringLiteral("Data"))));
    Answers answers;
    UnmountAllIntent().perform(answers.completion());
    ASSERT_TRUE(waitUntil([&] { return !answers.outcomes.isEmpty(); }));
    EXPECT_EQ(answers.dialog(), QStringLiteral("Volumes unmounted."));
    for (const char *gone : {"Photos", "Time Machine"})
        EXPECT_FALSE(mountedOnMac(QString::fromUtf8(gone))) << gone;
    for (const char *kept : {"Data", "Macintosh HD - Data"})
        EXPECT_TRUE(mountedOnMac(QString::fromUtf8(kept))) << kept;
    // The action reports through its answer alone, so no alert may appear beside it.
    EXPECT_TRUE(alerts().isEmpty());
    // Keep-alive stays off for what the action unmounted.
    EXPECT_TRUE(keepAlive->isSuppressed(*volume(QStringLiteral("Photos"))->compositeId()));
}

TEST_F(BulkVolumeIntentsTest, BulkActionsOverlappingTheSameRunningOperationSucceedAtOnce)
{
    // An unmount all whose commands hang: the action finds every target busy.
    ASSERT_TRUE(fault(QStringLiteral("unmount"), {QStringLiteral("--hang"), QStringLiteral("--times"), QStringLiteral("0")}));
    // Stays empty until the popover's unmount all completes, which shows below whether that run
    // was still going when the action answered.
    std::optional<QStringList> popoverRun;
    drives().unmountAllDrives(std::nullopt, true, true, {}, [&](const QStringList &names) { popoverRun = names; });
    Answers unmount;
    UnmountAllIntent().perform(unmount.completion());
    ASSERT_TRUE(waitUntil([&] { return !unmount.outcomes.isEmpty(); }));
    EXPECT_EQ(unmount.dialog(), QStringLiteral("Volumes unmounted."));
    // The action succeeded without waiting for the hung run it overlapped.
    EXPECT_FALSE(popoverRun.has_value());
    // The fault is cleared before the hung commands are released, so a command started once they
    // go on does not meet it again.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")}).succeeded());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(waitUntil([&] { return popoverRun.has_value(); }));

    // A mount all from the popover that hangs: the action answers at once.
    ASSERT_TRUE(fault(QStringLiteral("mount"), {QStringLiteral("--hang"), QStringLiteral("--times"), QStringLiteral("0")}));
    std::optional<QStringList> popoverMount;
    drives().mountAllVolumes(true, MountTrigger::mountAll, [&](const QStringList &names) { popoverMount = names; });
    // The flag is already set when mountAllVolumes returns, with no event loop turn between; this
    // confirms that the action below really overlaps a running mount all.
    ASSERT_TRUE(drives().isMountingAll());
    Answers mount;
    MountAllIntent().perform(mount.completion());
    ASSERT_TRUE(waitUntil([&] { return !mount.outcomes.isEmpty(); }));
    EXPECT_EQ(mount.dialog(), QStringLiteral("Volumes mounted."));
    EXPECT_FALSE(popoverMount.has_value());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")}).succeeded());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(waitUntil([&] { return popoverMount.has_value(); }));
}

TEST_F(BulkVolumeIntentsTest, AFailedRefreshStillLetsTheActionFinishOnTheLastGoodList)
{
    ASSERT_TRUE(fault(QStringLiteral("list"), {QStringLiteral("--exit"), QStringLiteral("1"), QStringLiteral("--times"),
                                               QStringLiteral("0")}));
    Answers answers;
    UnmountAllIntent().perform(answers.completion());
    ASSERT_TRUE(waitUntil([&] { return !answers.outcomes.isEmpty(); }));
    EXPECT_EQ(answers.dialog(), QStringLiteral("Volumes unmounted."));
    EXPECT_FALSE(mountedOnMac(QStringLiteral("Photos")));
    // The count is a lower bound, since further refreshes would do no harm here.
    EXPECT_GE(listRuns(), 2); // the failed refresh before, and the one after
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(BulkVolumeIntentsTest, AnActionStartedDuringARefreshActsOnlyAfterTheFollowUpRefresh)
{
    ASSERT_TRUE(fault(QStringLiteral("list"), {QStringLiteral("--hang")}));
    bool firstRefreshDone = false;
    drives().refreshDrives(QoS::UserInitiated, [&] { firstRefreshDone = true; });
    // Waiting for the list command to be launched makes sure the action starts in the middle of a
    // refresh and not ahead of it.
    ASSERT_TRUE(waitUntil([&] { return listRuns() == 1; }));

    Answers answers;
    UnmountAllIntent().perform(answers.completion());
    // Only the hung list is let go; the action can answer only if the list that follows gets
    // through.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(waitUntil([&] { return !answers.outcomes.isEmpty(); }));
    // The caller of the first refresh gets its completion too, although another refresh was asked
    // for meanwhile.
    EXPECT_TRUE(firstRefreshDone);
    EXPECT_EQ(answers.dialog(), QStringLiteral("Volumes unmounted."));

    // In order: the hung list, the follow-up list, and only then the unmounts.
    int lists = 0;
    // -1 means no unmount has been seen yet, and the check for a negative value keeps later
    // unmounts from overwriting the first count. For list, list, unmount, list the loop stores 2
    // and ends with lists at 3.
    int listsBeforeFirstUnmount = -1;
    for (const QStringList &arguments : launcher.argumentLists()) {
        if (arguments.value(0) == QStringLiteral("list"))
            ++lists;
        else if (arguments.value(0) == QStringLiteral("unmount") && listsBeforeFirstUnmount < 0)
            listsBeforeFirstUnmount = lists;
    }
    // A 1 would mean the action worked from the refresh that was running before it started, and -1
    // that no unmount was launched at all.
    EXPECT_EQ(listsBeforeFirstUnmount, 2);
}

TEST_F(BulkVolumeIntentsTest, OverlappingActionsEachGetOneAnswer)
{
    // Each action gets its own collector, so an answer lost by one and doubled by another cannot
    // even out.
    Answers first;
    Answers second;
    Answers eject;
    UnmountAllIntent().perform(first.completion());
    UnmountAllIntent().perform(second.completion());
    EjectAllIntent().perform(eject.completion());
    ASSERT_TRUE(waitUntil([&] {
        return !first.outcomes.isEmpty() && !second.outcomes.isEmpty() && !eject.outcomes.isEmpty();
    }));
    // Whatever else is still on its way to the main thread arrives now.
    ASSERT_TRUE(refresh());
    EXPECT_EQ(first.dialog(), QStringLiteral("Volumes unmounted."));
    EXPECT_EQ(second.dialog(), QStringLiteral("Volumes unmounted."));
    // Only the number of answers is fixed for the eject. Whether it succeeds is left open, as it
    // runs alongside two unmounts of the same volumes.
    EXPECT_EQ(eject.outcomes.size(), 1);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(BulkVolumeIntentsTest, EjectAllWithNothingToEjectSucceedsAndFailuresAreNamed)
{
    // Every external disk holds a busy volume: nothing to eject.
    drives().setBusy(volume(QStringLiteral("Photos"))->id, true);
    Answers nothing;
    EjectAllIntent().perform(nothing.completion());
    ASSERT_TRUE(waitUntil([&] { return !nothing.outcomes.isEmpty(); }));
    EXPECT_EQ(nothing.dialog(), QStringLiteral("Disks ejected."));
    // The success above comes from having no targets, not from an eject that went well: the
    // command was never launched.
    EXPECT_EQ(launcher.count({QStringLiteral("eject")}), 0);
    // Photos has to be free again, or the next action would find nothing to eject and succeed
    // before meeting the fault.
    drives().setBusy(volume(QStringLiteral("Photos"))->id, false);

    ASSERT_TRUE(fault(QStringLiteral("eject"), {QStringLiteral("--fail"), QStringLiteral("Disk disk2 couldn't be ejected"),
                                                QStringLiteral("--times"), QStringLiteral("0")}));
    // The message names a disk by its name, or by its id when it has none, so the expected text is
    // built the same way and before the eject runs.
    const QString name = diskHolding(QStringLiteral("Photos"))->name.value_or(QStringLiteral("disk2"));
    Answers failed;
    EjectAllIntent().perform(failed.completion());
    ASSERT_TRUE(waitUntil([&] { return !failed.outcomes.isEmpty(); }));
    ASSERT_EQ(failed.outcomes.size(), 1);
    const auto *failure = std::get_if<IntentFailure>(&failed.outcomes.first());
    ASSERT_NE(failure, nullptr);
    // A single failed disk gives two lines: the summary with the name, then the reason.
    const QStringList lines = failure->message.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << qPrintable(failure->message);
    EXPECT_EQ(lines[0], QStringLiteral("Could not eject: ") + name);
    // The wording of the reason is left open; it only has to be there.
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
}
