/*
 * Covers background polling of free space in its three parts: which volumes are asked, how their
 * readings are merged back into the disk list, and when the next poll is due. The functions take
 * plain values and return new ones, so the tests use fixture disks, hand-written outcomes and a
 * fixed clock. Readings are matched to volumes by mount point.
 */
#include "Managers/LowSpaceRules.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Outcome = FileSystemUsage::Outcome;

namespace {

// The device name doubles as the ID, which keeps the volumes of one test distinct.
Volume volumeAt(const QString &name, const QString &device)
{
    return test::makeVolume(name, device, device);
}

QStringList pollNames(const QList<Volume> &volumes)
{
    QStringList result;
    for (const Volume &volume : volumes)
        result << volume.name;
    return result;
}

} // namespace

TEST(LowSpacePollRules, CandidatesAreWritableUserVolumesOfExternalDisks)
{
    // Each of the next three volumes fails a single condition, so a rule that went missing would
    // let its name into the list.
    Volume readOnly = volumeAt("ReadOnly", "disk4s2");
    readOnly.isReadOnly = true;
    Volume system = volumeAt("System", "disk4s3");
    system.category = DriveCategory::system;
    Volume noMountPoint = volumeAt("NoPoint", "disk4s4");
    // Still marked as mounted, but without a path there is nothing to read the usage from.
    noMountPoint.mountPoint = std::nullopt;
    Volume muted = volumeAt("Muted", "disk4s5");
    muted.isLowSpaceMuted = true; // muting only affects the warning
    const QList<PhysicalDisk> disks{
        test::makeDisk("disk0", PhysicalDiskType::internalDisk, {volumeAt("Internal", "disk0s1")}),
        test::makeDisk("disk4", PhysicalDiskType::physical,
                       {volumeAt("Stick", "disk4s1"), readOnly, system, noMountPoint, muted,
                        test::makeUnmountedVolume("Off", "disk4s6", "disk4s6")},
                       {APFSContainer{"disk5", {volumeAt("InContainer", "disk5s1")}, 0}}),
        test::makeDisk("disk6", PhysicalDiskType::diskImage, {volumeAt("Image", "disk6s1")}),
    };
    // The order follows the disk: partitions first, then the volumes of its containers.
    EXPECT_EQ(pollNames(LowSpaceRules::pollCandidates(disks)), (QStringList{"Stick", "Muted", "InContainer"}));
    EXPECT_TRUE(LowSpaceRules::hasPollCandidates(disks));
    // Only what is never polled: the internal disk, the image, the external disk's other volumes.
    QList<PhysicalDisk> none = disks;
    // The copy keeps the internal disk and the image, so this also shows that neither of them
    // makes a candidate.
    none[1].partitions = {readOnly, system, noMountPoint};
    none[1].containers.clear();
    EXPECT_TRUE(LowSpaceRules::pollCandidates(none).isEmpty());
    EXPECT_FALSE(LowSpaceRules::hasPollCandidates(none));
}

TEST(LowSpacePollRules, PolledUsageUpdatesOnlyGoodReadingsOfExternalVolumes)
{
    Volume stick = volumeAt("Stick", "disk4s1");
    // An old error that a good reading has to clear.
    stick.storageError = QStringLiteral("Could not read storage details.");
    Volume slow = volumeAt("Slow", "disk4s2");
    Volume inContainer = volumeAt("InContainer", "disk5s1");
    Volume internal = volumeAt("Internal", "disk0s1");
    const QList<PhysicalDisk> disks{
        test::makeDisk("disk4", PhysicalDiskType::physical, {stick, slow},
                       {APFSContainer{"disk5", {inContainer}, 0}}),
        test::makeDisk("disk0", PhysicalDiskType::internalDisk, {internal}),
    };
    // Slow timed out and must keep its old values. Internal has a perfectly good reading that must
    // still be ignored, because its disk is not external.
    const QHash<QString, Outcome> usage{
        {"/Volumes/Stick", Outcome::usage(1'000'000'000'000, 100'000'000'000)},
        {"/Volumes/Slow", Outcome::timedOut()},
        {"/Volumes/InContainer", Outcome::usage(1000, 2000)},
        {"/Volumes/Internal", Outcome::usage(1000, 0)},
    };
    const QList<PhysicalDisk> updated = LowSpaceRules::applyingPolledUsage(usage, disks);
    ASSERT_EQ(updated.size(), 2);

    // Starts from the original and changes four fields, so the comparison also proves that the
    // merge touches nothing else.
    Volume expectedStick = stick;
    // 1 TB in total with 100 GB free leaves 900 of 1000 GB used, hence 0.9.
    expectedStick.usagePercentage = 0.9;
    expectedStick.freeSpace = QStringLiteral("100 GB");
    expectedStick.usedSpace = QStringLiteral("900 GB");
    expectedStick.storageError = std::nullopt;
    EXPECT_EQ(updated[0].partitions[0], expectedStick);
    EXPECT_EQ(updated[0].partitions[1], slow);
    EXPECT_EQ(updated[0].containers[0].volumes[0].usagePercentage, 0.0); // free above total: 0 %
    // Free space is shown as reported, 2000 bytes, and not cut to the total of 1000.
    EXPECT_EQ(updated[0].containers[0].volumes[0].freeSpace, QStringLiteral("2 KB"));
    EXPECT_EQ(updated[1], disks[1]);
    EXPECT_EQ(updated[0].id, disks[0].id);

    // A total of zero allows no percentage, so the reading is dropped and even the old error
    // stays.
    EXPECT_EQ(LowSpaceRules::applyingPolledUsage({{"/Volumes/Stick", Outcome::usage(0, 0)}}, disks), disks);
}

TEST(LowSpacePollRules, Decision)
{
    // The time of the last reading; the rows give the current time as seconds after it.
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    using LowSpaceRules::PollDecision;
    struct Case {
        const char *what;
        bool enabled;
        std::optional<double> threshold;
        bool candidates;
        qint64 nowOffset;
        PollDecision expected;
    };
    // The interval is 900 s, counted from the last reading and not from now: at 899 s the wait
    // still ends at t0 + 900, and at exactly 900 s the poll is due. Any of the three off
    // conditions wins even though the reading's age is the same.
    const Case cases[] = {
        {"notifications off", false, 0.9, true, 0, PollDecision::off()},
        {"warning off", true, std::nullopt, true, 0, PollDecision::off()},
        {"no candidates", true, 0.9, false, 0, PollDecision::off()},
        {"fresh reading waits", true, 0.9, true, 0, PollDecision::wait(t0.addSecs(900))},
        {"one second before", true, 0.9, true, 899, PollDecision::wait(t0.addSecs(900))},
        {"due now", true, 0.9, true, 900, PollDecision::pollNow()},
        {"overdue after sleep", true, 0.9, true, 5000, PollDecision::pollNow()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LowSpaceRules::pollDecision(c.enabled, c.threshold, c.candidates, t0, t0.addSecs(c.nowOffset)),
                  c.expected)
            << c.what;
    // Decisions must compare their date too; otherwise the wait rows above would pass with any
    // date.
    EXPECT_NE(PollDecision::wait(t0), PollDecision::wait(t0.addSecs(1)));
}
