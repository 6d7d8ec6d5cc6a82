/*
 * Checks that a low-space warning is given once per crossing, and what makes the tracker ready to
 * warn again. Both tests feed one tracker a sequence of readings, because each result depends on
 * what was announced before. Volumes arrive inside disks, while shares arrive as usage figures
 * plus the set of mounted IDs.
 */
#include "Managers/LowSpaceAlertTracker.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString kVolumeID = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");

// Both variants carry the same ID, so the tracker takes them for one volume that comes and goes.
// An absent usage stands for a reading that failed.
QList<PhysicalDisk> diskWith(std::optional<double> usage, bool mounted = true)
{
    Volume volume = mounted ? test::makeVolume("Data", kVolumeID, "disk4s1")
                            : test::makeUnmountedVolume("Data", kVolumeID, "disk4s1");
    volume.usagePercentage = usage;
    return {test::makeDisk("disk4", PhysicalDiskType::physical, {volume})};
}

// Turns a used fraction of 1 TB into free bytes: 0.97 leaves about 30 GB free.
ShareUsage usageAt(double fraction)
{
    const qint64 total = 1'000'000'000'000;
    return ShareUsage{total, total - qint64(fraction * double(total))};
}

} // namespace

TEST(LowSpaceAlertTracker, VolumeCrossingsAreAnnouncedOnceAndReArmed)
{
    struct Step {
        const char *what;
        QList<PhysicalDisk> disks;
        std::optional<double> threshold;
        std::optional<int> expectedPercent; // absent: no new warning
    };
    // The rows build on each other and cannot be reordered. With the threshold at 0.9, falling to
    // 0.86 keeps the mark and 0.85 clears it, so small swings around the limit do not repeat the
    // warning.
    const Step steps[] = {
        {"0.91 warns", diskWith(0.91), 0.9, 91},
        {"0.86 stays announced", diskWith(0.86), 0.9, std::nullopt},
        {"0.91 again: nothing", diskWith(0.91), 0.9, std::nullopt},
        {"0.85 re-arms", diskWith(0.85), 0.9, std::nullopt},
        {"0.91 warns again", diskWith(0.91), 0.9, 91},
        {"warning off: nothing", diskWith(0.95), std::nullopt, std::nullopt},
        {"on again, still over: no repeat", diskWith(0.95), 0.9, std::nullopt},
        {"unmounted: forgotten", diskWith(0.95, false), 0.9, std::nullopt},
        {"mounted again over: warns", diskWith(0.95), 0.9, 95},
        {"unknown usage keeps the mark", diskWith(std::nullopt), 0.9, std::nullopt},
        {"so no repeat", diskWith(0.95), 0.9, std::nullopt},
    };
    // Shared by all steps; a new tracker per step would forget what was announced.
    LowSpaceAlertTracker tracker;
    for (const Step &step : steps) {
        const auto result = tracker.newWarnings(step.disks, step.threshold);
        if (step.expectedPercent) {
            ASSERT_EQ(result.size(), 1) << step.what;
            EXPECT_EQ(result[0].first.id, kVolumeID) << step.what;
            EXPECT_EQ(result[0].second.percentUsed, *step.expectedPercent) << step.what;
        } else {
            EXPECT_TRUE(result.isEmpty()) << step.what;
        }
    }
}

TEST(LowSpaceAlertTracker, SharesInUUIDOrderMountedOnly)
{
    const QUuid high = QUuid::fromString(QStringLiteral("F0000000-0000-4000-8000-000000000001"));
    const QUuid low = QUuid::fromString(QStringLiteral("10000000-0000-4000-8000-000000000002"));
    const QUuid unmounted = QUuid::fromString(QStringLiteral("50000000-0000-4000-8000-000000000003"));
    QHash<QUuid, ShareUsage> usage{{high, usageAt(0.92)}, {low, usageAt(0.97)}, {unmounted, usageAt(0.99)}};
    LowSpaceAlertTracker tracker;

    // The third share is the fullest at 99 % but not in the mounted set, so it must not appear.
    // QHash has no fixed order, so the tracker has to sort: the ID starting with 1 comes before
    // the one starting with F.
    auto result = tracker.newWarnings(usage, {high, low}, 0.9);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[0].first, low);
    EXPECT_EQ(result[0].second, (LowSpaceRules::Warning{97, QStringLiteral("30 GB")}));
    EXPECT_EQ(result[1].first, high);
    EXPECT_EQ(result[1].second.percentUsed, 92);
    // The key is the upper-case ID without braces, unlike the lower-case, braced text that
    // QUuid::toString() gives by default.
    EXPECT_TRUE(tracker.announced.contains(QStringLiteral("F0000000-0000-4000-8000-000000000001")));

    EXPECT_TRUE(tracker.newWarnings(usage, {high, low}, 0.9).isEmpty());

    // Re-armed by usage (even while the share's figures come in unmounted) or by unmounting.
    usage[low] = usageAt(0.80);
    EXPECT_TRUE(tracker.newWarnings(usage, {high}, 0.9).isEmpty());
    usage[low] = usageAt(0.97);
    // One warning, for low: its mark was cleared above, while high stayed over the limit and is
    // still announced.
    EXPECT_EQ(tracker.newWarnings(usage, {high, low}, 0.9).size(), 1);

    // Zero totals are ignored; free above total is 0 %.
    EXPECT_TRUE(tracker.newWarnings({{unmounted, ShareUsage{0, 0}}}, {unmounted}, 0.9).isEmpty());
    // 500 free of 100 would compute to minus 400 % used; it counts as 0 and stays under the
    // threshold.
    EXPECT_TRUE(tracker.newWarnings({{unmounted, ShareUsage{100, 500}}}, {unmounted}, 0.8).isEmpty());
}
