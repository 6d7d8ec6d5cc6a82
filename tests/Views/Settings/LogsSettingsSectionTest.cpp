/*
 * Tests the rules that turn disks, volumes and shares into the counts of a diagnostics report,
 * then the section that copies such a report to the clipboard. The rules are called directly with
 * hand-made values. The section runs on test managers and a fake clipboard; its copy finishes
 * after the click has returned, so those tests wait for a state change or for text on the
 * clipboard. That clipboard can refuse a write, and it belongs to the fixture, so it outlives a
 * section destroyed in the middle of a copy.
 */
#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Pasteboard.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Settings/LogsSettingsRules.h"
#include "Views/Settings/LogsSettingsSection.h"
#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"
#include "support/QuietKeepAlive.h"
#include "support/ShareRecords.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using test::makeDisk;
using test::makeVolume;

namespace {

// Usage is a fraction, so 0.895 means 89.5 %. Each volume gets the same UUID and device name;
// tests that need a difference set it on the result.
Volume volumeAt(double usage, const QString &name = QStringLiteral("Data"))
{
    Volume volume = makeVolume(name, QStringLiteral("11111111-2222-4333-8444-555555555555"), QStringLiteral("disk4s1"));
    volume.usagePercentage = usage;
    return volume;
}

// Puts the volume alone on one disk, so the count is 1 or 0 and tells whether that volume was
// counted.
int almostFull(const Volume &volume, std::optional<double> threshold,
               PhysicalDiskType type = PhysicalDiskType::physical)
{
    return LogsSettingsRules::almostFullVolumeCount({makeDisk(QStringLiteral("disk4"), type, {volume})}, threshold);
}

NetworkShare shareNamed(const QString &name)
{
    return test::savedShare(name, QStringLiteral("nas.local"), name);
}

/// A clipboard that keeps what it is given, or refuses it.
class FakePasteboard : public Pasteboard {
public:
    bool setString(const QString &text) override
    {
        // The lock lets the write and the test's reads happen on different threads.
        std::lock_guard lock(mutex);
        ++writes;
        // A refused write leaves the earlier text in place, so copied() never returns something
        // that was reported as failed.
        if (refuses)
            return false;
        this->text = text;
        return true;
    }
    QString copied()
    {
        std::lock_guard lock(mutex);
        return text;
    }
    std::mutex mutex;
    QString text;
    int writes = 0;
    bool refuses = false;
};

} // namespace

TEST(LogsSettingsRules, AlmostFullCounts)
{
    // The volumes up to the cases table are 99 % full, far above the threshold of 0.8 they are
    // tried with. Only the one property changed on each can therefore keep it out of the count.
    Volume readOnly = volumeAt(0.99);
    readOnly.isReadOnly = true;
    Volume system = volumeAt(0.99);
    system.category = DriveCategory::system;
    Volume muted = volumeAt(0.99);
    muted.isLowSpaceMuted = true;
    Volume broken = volumeAt(0.99);
    broken.storageError = QStringLiteral("unreadable");
    Volume unmounted = volumeAt(0.99);
    unmounted.isMounted = false;
    Volume small = volumeAt(0.99);
    // One byte below the smallest size that counts; justLarger sits exactly on it.
    small.totalBytes = 999'999'999;
    Volume justLarger = volumeAt(0.99);
    justLarger.totalBytes = 1'000'000'000;
    Volume unknownSize = volumeAt(0.99);
    // An unknown size does not exclude a volume; only a known size that is too small does.
    unknownSize.totalBytes.reset();

    // Usage is compared as a whole percentage. Without a threshold the limit is 90 %: 89.5 rounds
    // to 90 and counts, 89.4 rounds to 89 and does not. With 0.8 the limit is 80 %, so 79.6 counts
    // and 79.4 does not.
    const struct {
        const char *name;
        Volume volume;
        std::optional<double> threshold;
        PhysicalDiskType type;
        int expected;
    } cases[] = {
        {"warnings off: 89.5 % counts", volumeAt(0.895), std::nullopt, PhysicalDiskType::physical, 1},
        {"warnings off: 89.4 % does not", volumeAt(0.894), std::nullopt, PhysicalDiskType::physical, 0},
        {"at 80: 79.6 % counts", volumeAt(0.796), 0.8, PhysicalDiskType::physical, 1},
        {"at 80: 79.4 % does not", volumeAt(0.794), 0.8, PhysicalDiskType::physical, 0},
        {"read-only", readOnly, 0.8, PhysicalDiskType::physical, 0},
        {"system", system, 0.8, PhysicalDiskType::physical, 0},
        {"muted", muted, 0.8, PhysicalDiskType::physical, 0},
        {"storage error", broken, 0.8, PhysicalDiskType::physical, 0},
        {"unmounted", unmounted, 0.8, PhysicalDiskType::physical, 0},
        {"disk image", volumeAt(0.99), 0.8, PhysicalDiskType::diskImage, 0},
        {"999,999,999 bytes", small, 0.8, PhysicalDiskType::physical, 0},
        {"1,000,000,000 bytes", justLarger, 0.8, PhysicalDiskType::physical, 1},
        {"unknown size", unknownSize, 0.8, PhysicalDiskType::physical, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(almostFull(c.volume, c.threshold, c.type), c.expected) << c.name;
}

TEST(LogsSettingsRules, DiskCountsAndWhatTheReportGets)
{
    PhysicalDisk failing = makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {volumeAt(0.5)});
    failing.smartStatus = SMARTStatus::failing;
    // Neither an unknown nor an unsupported SMART status may be counted as failing, so these two
    // disks must leave the count at 1.
    PhysicalDisk unknown = makeDisk(QStringLiteral("disk5"), PhysicalDiskType::physical, {});
    unknown.smartStatus = SMARTStatus::unknown;
    PhysicalDisk unsupported = makeDisk(QStringLiteral("disk6"), PhysicalDiskType::physical, {});
    unsupported.smartStatus = SMARTStatus::notSupported;
    Volume duplicate = volumeAt(0.2, QStringLiteral("Twin"));
    duplicate.isDuplicateUUID = true;
    // The marked volume appears once directly on the disk and once inside its APFS container. Both
    // places are searched and each appearance counts, which gives the 2 expected below.
    PhysicalDisk twins = makeDisk(QStringLiteral("disk7"), PhysicalDiskType::physical, {duplicate},
                                  {APFSContainer{QStringLiteral("disk8"), {duplicate}, 0}});

    LogsSettingsRules::State state;
    state.disks = QList<PhysicalDisk>{failing, unknown, unsupported, twins};
    state.lowSpaceThreshold = std::nullopt;
    state.keepAliveInterval = 60;
    state.lowSpaceMutedVolumeCount = 2;
    const NetworkShare nearlyFull = shareNamed(QStringLiteral("Media"));
    const NetworkShare roomy = shareNamed(QStringLiteral("Backup"));
    state.shares = {nearlyFull, roomy};
    state.mountedShareIDs = {nearlyFull.id, roomy.id};
    // The second number is the free space: 104 free of 1000 leaves 896 used, or 89.6 %, and 106
    // free leaves 894, or 89.4 %. The pair lies on either side of the rounding step to 90 %.
    state.usageByShareID = {{nearlyFull.id, ShareUsage{1000, 104}}, {roomy.id, ShareUsage{1000, 106}}};
    state.staleMountsDetected = 4;

    const DiagnosticsReport::Inputs inputs = LogsSettingsRules::reportInputs(state);
    EXPECT_EQ(inputs.failingDiskCount, 1);
    EXPECT_EQ(inputs.duplicateUUIDVolumeCount, 2);
    EXPECT_FALSE(inputs.lowSpaceThreshold.has_value()); // warnings off: the report gets none
    EXPECT_EQ(inputs.keepAliveInterval, 60);
    EXPECT_EQ(inputs.lowSpaceMutedVolumeCount, 2);
    EXPECT_EQ(inputs.shares.mounted, 2);
    EXPECT_EQ(inputs.shares.almostFull, 1); // 89.6 % counts at 0.9, 89.4 % does not
    EXPECT_EQ(inputs.shares.staleDetected, 4);
    // The counts are added up across the buses, so the check does not depend on which bus a disk
    // is filed under. The four disks above must each be counted once.
    int disks = 0;
    for (int count : inputs.disks.disksByBus)
        disks += count;
    EXPECT_EQ(disks, 4);

    state.lowSpaceThreshold = 0.8;
    EXPECT_EQ(LogsSettingsRules::reportInputs(state).lowSpaceThreshold, 0.8);
    // At 80 % the share with 89.4 % is over the limit as well, so both count.
    EXPECT_EQ(LogsSettingsRules::reportInputs(state).shares.almostFull, 2);

    // Before the first refresh there are no disks to count, and the copy still runs.
    state.disks.reset();
    const DiagnosticsReport::Inputs empty = LogsSettingsRules::reportInputs(state);
    EXPECT_EQ(empty.failingDiskCount, 0);
    EXPECT_EQ(empty.almostFullVolumeCount, 0);
    EXPECT_EQ(empty.duplicateUUIDVolumeCount, 0);
    EXPECT_TRUE(empty.disks.disksByBus.isEmpty());
}

namespace {

// The section receives plain pointers to these members, so it has to be gone before the fixture
// is. The tests ensure that by holding it in a local variable.
class LogsSection : public ::testing::Test {
protected:
    // Returned as a unique_ptr so that a test can destroy the section at a moment of its choosing.
    // One service is passed as null, and copying has to work without it.
    std::unique_ptr<LogsSettingsSection> makeSection()
    {
        return std::make_unique<LogsSettingsSection>(LogsSettingsSection::Services{
            &managers.drives, &managers.persistence, &keepAlive, nullptr, &managers.defaults(), &pasteboard,
            QStringLiteral("/home/tester")});
    }

    test::PopoverTestManagers managers;
    KeepAliveManager keepAlive{test::quietKeepAliveOptions(&managers.persistence, &managers.defaults())};
    FakePasteboard pasteboard;
};

} // namespace

TEST_F(LogsSection, CopyShowsProgressThenCopied)
{
    auto section = makeSection();
    EXPECT_EQ(section->title(), QStringLiteral("Logs"));
    EXPECT_EQ(section->diagnosticsState(), DiagnosticsCopyState::idle);
    EXPECT_TRUE(section->statusText().isEmpty());
    EXPECT_EQ(section->copyButton()->text(), QStringLiteral("Copy Diagnostics"));

    section->copyButton()->click();
    // No events have been processed since the click, so the collecting state must be set within
    // the click itself. The disabled button keeps a second copy from being started meanwhile.
    EXPECT_EQ(section->diagnosticsState(), DiagnosticsCopyState::collecting);
    EXPECT_EQ(section->statusText(), QStringLiteral("Collecting…"));
    EXPECT_FALSE(section->spinner()->isHidden());
    EXPECT_FALSE(section->copyButton()->isEnabled());

    // Waits for the end of collecting rather than for success, so a failed copy shows up at once
    // in the checks below instead of using up the 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->diagnosticsState() != DiagnosticsCopyState::collecting; },
                                30000));
    EXPECT_EQ(section->diagnosticsState(), DiagnosticsCopyState::copied);
    EXPECT_EQ(section->statusText(), QStringLiteral("Copied"));
    EXPECT_EQ(section->statusSymbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(section->copyButton()->isEnabled());
    EXPECT_TRUE(pasteboard.copied().startsWith(QStringLiteral("Larkspire diagnostics")));

    // A second copy must start from the copied state and replace the old status text with the
    // progress text.
    section->copyButton()->click();
    EXPECT_EQ(section->statusText(), QStringLiteral("Collecting…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->diagnosticsState() == DiagnosticsCopyState::copied; }, 30000));
}

TEST_F(LogsSection, ARefusedCopySaysTheClipboardRefused)
{
    // Set before the copy starts, because the flag is read when the report reaches the clipboard.
    pasteboard.refuses = true;
    auto section = makeSection();
    section->copyDiagnostics();
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->diagnosticsState() != DiagnosticsCopyState::collecting; },
                                30000));
    EXPECT_EQ(section->diagnosticsState(), DiagnosticsCopyState::failed);
    EXPECT_EQ(section->statusText(), QStringLiteral("Could not copy to the clipboard"));
    EXPECT_EQ(section->statusSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
}

TEST_F(LogsSection, ClosingTheWindowDuringACopyStillWritesTheClipboard)
{
    auto section = makeSection();
    section->copyButton()->click();
    // Destroys the section while its copy is still under way. From here only the clipboard can
    // show that the work went on, so the wait watches that instead of the section's state.
    section.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pasteboard.copied().isEmpty(); }, 30000));
    EXPECT_TRUE(pasteboard.copied().startsWith(QStringLiteral("Larkspire diagnostics")));
    QCoreApplication::processEvents(); // the completion that finds no section
}
