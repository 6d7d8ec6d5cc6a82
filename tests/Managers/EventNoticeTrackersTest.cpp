/*
 * Checks two trackers that keep repeated background events from producing repeated notices.
 * BackgroundEventThrottle counts failures per key and announces a run of them once;
 * SMARTAlertTracker compares each list of disks with what it has already announced. Both carry
 * state from call to call, so the order of the steps decides the expected results.
 */
#include "Managers/BackgroundEventThrottle.h"
#include "Managers/SMARTAlertTracker.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

PhysicalDisk smartDisk(const QString &id, SMARTStatus status)
{
    PhysicalDisk disk = test::makeDisk(id, PhysicalDiskType::physical, {});
    disk.smartStatus = status;
    return disk;
}

QStringList noticeIds(const QList<PhysicalDisk> &disks)
{
    QStringList result;
    for (const PhysicalDisk &disk : disks)
        result << disk.id;
    return result;
}

} // namespace

TEST(BackgroundEventThrottle, AnnouncesTheSecondFailureOncePerRun)
{
    BackgroundEventThrottle throttle;
    const QString a = QStringLiteral("share.A"), b = QStringLiteral("volume.B");
    EXPECT_FALSE(throttle.recordFailure(a));
    EXPECT_FALSE(throttle.recordFailure(b)); // keys are counted apart
    EXPECT_TRUE(throttle.recordFailure(a));
    EXPECT_FALSE(throttle.recordFailure(a));
    EXPECT_EQ(throttle.failureCounts.value(a), 2); // an announced key is not counted further
    // True because this run of failures had been announced, so its end is worth reporting too.
    EXPECT_TRUE(throttle.recordSuccess(a));
    EXPECT_FALSE(throttle.recordFailure(a)); // a new run needs two failures again
    // The second failure of b: the success of a left its count of 1 alone.
    EXPECT_TRUE(throttle.recordFailure(b));

    EXPECT_FALSE(throttle.recordSuccess(a)); // one failure then success: nothing to report
    EXPECT_FALSE(throttle.failureCounts.contains(a));

    // Clears counts and announcements but leaves the threshold at 2.
    throttle.reset();
    EXPECT_TRUE(throttle.failureCounts.isEmpty());
    EXPECT_TRUE(throttle.announcedFailures.isEmpty());
    EXPECT_EQ(throttle.failuresBeforeNotice, 2);

    throttle.recordFailure(a);
    throttle.forget(a);
    // Forgetting dropped the earlier failure, so this one counts as the first again.
    EXPECT_FALSE(throttle.recordFailure(a));
}

TEST(SMARTAlertTracker, AnnouncesOncePerFailingStretch)
{
    struct Step {
        QList<PhysicalDisk> disks;
        QStringList expected;
    };
    const PhysicalDisk aFailing = smartDisk("disk4", SMARTStatus::failing);
    const PhysicalDisk aVerified = smartDisk("disk4", SMARTStatus::verified);
    const PhysicalDisk bFailing = smartDisk("disk5", SMARTStatus::failing);
    const Step steps[] = {
        {{aFailing, bFailing}, {"disk4", "disk5"}},
        {{aFailing, bFailing}, {}},          // still failing: not again
        {{aVerified, bFailing}, {}},         // healthy once: forgotten
        {{aFailing}, {"disk4"}},             // failing again: announced again
        {{aFailing}, {}},
        {{aFailing, bFailing}, {"disk5"}},   // absent once: forgotten as well
        {{smartDisk("disk6", SMARTStatus::unknown)}, {}},
    };
    // One tracker serves all steps, so each row depends on the rows before it. In the last but
    // one, disk4 is still remembered and only disk5 is new.
    SMARTAlertTracker tracker;
    int index = 0;
    for (const Step &step : steps) {
        EXPECT_EQ(noticeIds(tracker.newlyFailing(step.disks)), step.expected) << "step " << index;
        ++index;
    }
}
