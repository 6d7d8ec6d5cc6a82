/*
 * Checks when used space is polled between refreshes, which volumes are read and where the figures
 * go. Clock, scheduler, background runner and usage reader are all replaced, so a test moves time
 * by hand and sees each read in `reads`. A poll is armed from the last reading, runs through the
 * background hook and passes its figures to the recorder, while the manager's own disk list keeps
 * the old ones. Clock and scheduler have to move together, because the due time is compared with
 * the clock while the timer fires from the scheduler.
 */
#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/NotificationManaging.h"

#include "support/DiskFixtures.h"
#include "support/ManualScheduler.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Outcome = FileSystemUsage::Outcome;

namespace {

const QDateTime kT0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

/// Records the polled figures the inventory hands over.
class PollRecorder : public NotificationManaging {
public:
    // Tests flip this directly. The manager learns of it when the scheduling next runs, for
    // example after a settings write.
    bool enabled = true;
    QList<QList<PhysicalDisk>> polled;
    bool isEnabled() const override { return enabled; }
    void disksRefreshed(const QList<PhysicalDisk> &, const QSet<QString> &, const QSet<QString> &,
                        const QSet<QString> &) override
    {
    }
    void announceLowSpace(const QList<PhysicalDisk> &, double) override {}
    void blockedVolumeStillMounted(const QString &, const QString &) override {}
    void sleepUnmountTimedOut(SleepUnmountUnfinished) override {}
    void sleepUnmountLeftoverMounted(const QStringList &, const QStringList &) override {}
    void wakeRemountUnfinished(const QStringList &) override {}
    void diskUsagePolled(const QList<PhysicalDisk> &disks) override { polled.append(disks); }
};

class DriveManagerLowSpacePollTest : public ::testing::Test {
protected:
    // Declared before `store`, which is built from its defaults: members are initialised in order
    // of declaration.
    PlatformScope scope;
    PersistenceManager store{scope.defaults()};
    PollRecorder recorder;
    NotificationManaging *previous = nullptr;
    ManualScheduler scheduler;
    QDateTime now = kT0;
    QStringList reads;
    std::vector<std::function<void()>> heldWork;
    bool holdWork = false;
    std::unique_ptr<DriveManager> drives;

    void SetUp() override
    {
        previous = NotificationManaging::setShared(&recorder);
        // Installed before the manager is created, since creation takes the current time as the
        // last reading.
        scope.platform().now = [this] { return now; };
        DriveManager::Environment environment;
        // Without a first refresh, the disks are exactly those a test passes to
        // `setPhysicalDisks`.
        environment.refreshOnCreation = false;
        environment.scheduler = &scheduler;
        // Runs the work inline unless `holdWork` is set. Held work keeps a poll in flight until
        // the test calls it.
        environment.runInBackground = [this](QoS, std::function<void()> work) {
            if (holdWork)
                heldWork.push_back(std::move(work));
            else
                work();
        };
        // Total first, then free: 50 of 1000 billion bytes are free, so the polled usage is 0.95.
        // That differs from the 0.5 the disks start with, which lets a test tell the two sources
        // apart.
        environment.readUsage = [this](const QString &path) {
            reads << path;
            return Outcome::usage(1'000'000'000'000, 50'000'000'000);
        };
        drives = std::make_unique<DriveManager>(&store, environment); // the last reading: now
    }

    void TearDown() override
    {
        // The manager goes first, while the recorder is still the shared receiver and the members
        // its hooks capture still exist.
        drives.reset();
        NotificationManaging::setShared(previous);
    }

    // One volume that qualifies for polling and one internal volume that must be left out.
    static QList<PhysicalDisk> externalDisks()
    {
        return {test::makeDisk("disk4", PhysicalDiskType::physical, {test::makeVolume("Stick", "S", "disk4s1")}),
                test::makeDisk("disk0", PhysicalDiskType::internalDisk,
                               {test::makeVolume("Macintosh HD", "M", "disk0s1")})};
    }

    /// Moves the clock and the scheduler together and lets the poll's end arrive.
    void advance(qint64 seconds)
    {
        // The clock moves first, because a timer fired by the scheduler reads it. The scheduler
        // counts in milliseconds, hence the factor of 1000.
        now = now.addSecs(seconds);
        scheduler.advance(seconds * 1000);
        EXPECT_TRUE(test::spinUntil([this] { return !drives->isPollingLowSpace(); }, 10000));
    }
};

} // namespace

TEST_F(DriveManagerLowSpacePollTest, PollsEveryIntervalAfterTheLastReading)
{
    drives->setPhysicalDisks(externalDisks());
    drives->scheduleLowSpacePoll();
    EXPECT_EQ(drives->lowSpacePollDue(), kT0.addSecs(900));
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{900'000});

    // Any other setting re-runs the scheduling but keeps the armed timer.
    scope.defaults().setValue("someOtherSetting", 3);
    EXPECT_EQ(scheduler.pendingCount(), 1);

    // One second short of the 900-second interval nothing may be read; the next second reaches it
    // exactly.
    advance(899);
    EXPECT_TRUE(reads.isEmpty());
    advance(1);
    EXPECT_EQ(reads, QStringList{"/Volumes/Stick"}); // internal volumes are not polled
    ASSERT_EQ(recorder.polled.size(), 1);
    EXPECT_EQ(recorder.polled[0][0].partitions[0].usagePercentage, 0.95);
    // The popover keeps the refresh's figures.
    EXPECT_EQ(drives->physicalDisks()->at(0).partitions[0].usagePercentage, 0.5);
    // The poll itself counts as a reading, so the next one is due 900 seconds later, at 1800, and
    // one new timer is armed.
    EXPECT_EQ(drives->lastUsageRead(), kT0.addSecs(900));
    EXPECT_EQ(drives->lowSpacePollDue(), kT0.addSecs(1800));
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(DriveManagerLowSpacePollTest, OffCancelsAndNothingToPollArmsNothing)
{
    drives->setPhysicalDisks(externalDisks());
    drives->scheduleLowSpacePoll();
    ASSERT_EQ(scheduler.pendingCount(), 1);

    // The write alone re-runs the scheduling; no explicit call is needed to cancel or to arm
    // again.
    scope.defaults().setValue("lowSpaceWarningEnabled", false);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_FALSE(drives->lowSpacePollDue());
    scope.defaults().setValue("lowSpaceWarningEnabled", true);
    EXPECT_EQ(scheduler.pendingCount(), 1);

    // Changed before the write, because the write is what makes the manager look at the flag
    // again.
    recorder.enabled = false;
    scope.defaults().setValue("notificationsEnabled", false);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    recorder.enabled = true;
    // Neither an internal disk nor a disk image is polled, so no timer is armed although warnings
    // are on.
    drives->setPhysicalDisks(QList<PhysicalDisk>{
        test::makeDisk("disk0", PhysicalDiskType::internalDisk, {test::makeVolume("HD", "M", "disk0s1")}),
        test::makeDisk("disk6", PhysicalDiskType::diskImage, {test::makeVolume("Image", "I", "disk6s1")})});
    drives->scheduleLowSpacePoll();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // More than five intervals of 900 seconds, so a timer armed by mistake would have shown up in
    // `reads`.
    advance(5000);
    EXPECT_TRUE(reads.isEmpty());
}

TEST_F(DriveManagerLowSpacePollTest, OverduePollsAtOnceAndOnlyOnce)
{
    drives->setPhysicalDisks(externalDisks());
    // The poll was due at 900. At 4000 it is overdue and starts within the scheduling call instead
    // of waiting for a timer.
    now = kT0.addSecs(4000); // after a long sleep
    holdWork = true;
    drives->scheduleLowSpacePoll();
    EXPECT_TRUE(drives->isPollingLowSpace());
    EXPECT_EQ(heldWork.size(), 1u);
    drives->scheduleLowSpacePoll(); // still overdue, but one poll runs already
    EXPECT_EQ(heldWork.size(), 1u);

    // Runs the held read by hand. Its end still arrives through the event loop, hence the wait.
    heldWork.front()();
    ASSERT_TRUE(test::spinUntil([this] { return !drives->isPollingLowSpace(); }, 10000));
    EXPECT_EQ(reads.size(), 1);
    // Counted from the late reading, 4000 + 900. The times missed at 1800, 2700 and 3600 are not
    // made up for.
    EXPECT_EQ(drives->lowSpacePollDue(), kT0.addSecs(4900));
}
