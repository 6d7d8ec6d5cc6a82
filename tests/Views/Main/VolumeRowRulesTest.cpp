/*
 * Checks the rules that decide what a volume row shows and offers, by calling plain functions
 * rather than building a widget. The tests start from a volume made by the fixtures, change a
 * field or a state flag, and compare the returned value with a literal. Where several conditions
 * can hold at once, a table of cases pins which one wins. Each test edits its own copies, so none
 * depends on another having run.
 */
#include "Views/Main/VolumeRowRules.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using VolumeRowRules::IconOverlay;
using VolumeRowRules::RingTint;
using Line = VolumeRowRules::Line;
using LineKind = VolumeRowRules::Line::Kind;

namespace {

// Has the full form of a UUID. The countdown test depends on that: it contrasts this value with a
// volume known only as disk5s1.
const QString kRulesData = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");

// Returns a fresh value for each call, so a test may change it freely. The expectations below also
// rest on the fixture's defaults: a known usage, 1 TB used of 2 TB, 1 TB free, and apfs.
Volume mounted()
{
    return makeVolume(QStringLiteral("Data"), kRulesData, QStringLiteral("disk4s1"));
}

// Keeps the order and any repeats but drops the texts, so the tables can compare which lines
// appear and in what order without repeating their wording.
QList<LineKind> kinds(const QList<Line> &lines)
{
    QList<LineKind> result;
    for (const Line &line : lines)
        result << line.kind;
    return result;
}

} // namespace

TEST(VolumeRowRules, TheMarkOverTheDriveSymbolIsTheFirstThatApplies)
{
    VolumeRowState verifying;
    verifying.isVerifying = true;
    VolumeRowState reconnecting;
    reconnecting.isReconnecting = true;
    Volume broken = mounted();
    broken.storageError = QStringLiteral("The volume could not be read.");
    Volume unknownUsage = mounted();
    // Absent is not the same as zero: with no percentage there is nothing for a ring to show, and
    // the overlay becomes none.
    unknownUsage.usagePercentage.reset();
    const Volume unmounted = makeUnmountedVolume(QStringLiteral("Data"), kRulesData, QStringLiteral("disk4s1"));
    Volume unmountedWithOldUsage = unmounted;
    // A percentage left on an unmounted volume must not bring the ring back; the mount state
    // decides first.
    unmountedWithOldUsage.usagePercentage = 0.5;

    // Several cases make two conditions true at once to fix the precedence. The broken volume
    // still has a usage, so its error must win over the ring, and verifying must win over that
    // error. The last case sets reconnecting on a mounted volume, where the ring wins.
    struct Case {
        const char *name;
        Volume volume;
        VolumeRowState state;
        IconOverlay expected;
    } cases[] = {
        {"verifying beats a storage error", broken, verifying, IconOverlay::verifying},
        {"storage error beats the ring", broken, {}, IconOverlay::storageError},
        {"mounted with usage", mounted(), {}, IconOverlay::ring},
        {"mounted, usage unknown", unknownUsage, {}, IconOverlay::none},
        {"unmounted, reconnecting", unmounted, reconnecting, IconOverlay::reconnecting},
        {"unmounted with an old usage", unmountedWithOldUsage, {}, IconOverlay::none},
        {"ring beats reconnecting", mounted(), reconnecting, IconOverlay::ring},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VolumeRowRules::iconOverlay(c.volume, c.state), c.expected);
    }
}

TEST(VolumeRowRules, RingColourByUsageAndLowSpace)
{
    // Both limits are exclusive: 0.9 is still orange and 0.75 still accent. Low space replaces the
    // usage colour in both directions, raising 0.1 from accent to orange and lowering 0.95 from
    // red to orange.
    struct Case {
        double usage;
        bool lowSpace;
        RingTint expected;
    } cases[] = {
        {0.95, false, RingTint::red}, {0.9, false, RingTint::orange},  {0.76, false, RingTint::orange},
        {0.75, false, RingTint::accent}, {0.1, false, RingTint::accent}, {0.1, true, RingTint::orange},
        {0.95, true, RingTint::orange},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.usage);
        EXPECT_EQ(VolumeRowRules::ringTint(c.usage, c.lowSpace), c.expected);
    }
}

TEST(VolumeRowRules, StatusLinesOfMountedAndUnmountedVolumes)
{
    Volume readOnly = mounted();
    readOnly.isReadOnly = true;
    VolumeRowState verifying;
    verifying.isVerifying = true;
    VolumeRowState lowSpace;
    // The warning carries the used percentage as a number and the free space as text already
    // formatted; both reappear in the badge's longer text below.
    lowSpace.lowSpace = LowSpaceRules::Warning{93, QStringLiteral("140 GB")};
    VolumeRowState reconnecting;
    reconnecting.isReconnecting = true;
    const Volume unmounted = makeUnmountedVolume(QStringLiteral("Data"), kRulesData, QStringLiteral("disk4s1"));

    // The expected lists are compared in order, so a badge or the verifying line must come before
    // the usage line. Verifying takes the place of the read-only badge, and reconnecting takes the
    // place of the unmounted line.
    struct Case {
        const char *name;
        Volume volume;
        VolumeRowState state;
        QList<LineKind> expected;
    } cases[] = {
        {"mounted", mounted(), {}, {LineKind::usage}},
        {"read-only", readOnly, {}, {LineKind::readOnlyBadge, LineKind::usage}},
        {"read-only and verifying: no badge", readOnly, verifying, {LineKind::verifying, LineKind::usage}},
        {"nearly full", mounted(), lowSpace, {LineKind::almostFullBadge, LineKind::usage}},
        {"unmounted", unmounted, {}, {LineKind::unmounted}},
        {"unmounted, reconnecting", unmounted, reconnecting, {LineKind::reconnecting}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kinds(VolumeRowRules::statusLines(c.volume, c.state)), c.expected);
    }

    // The badge is the first of two lines here, so index 0 picks it. Its short text is what the
    // row shows, while the longer one spells out 93% and 140 GB.
    const QList<Line> full = VolumeRowRules::statusLines(mounted(), lowSpace);
    EXPECT_EQ(full[0], (Line{LineKind::almostFullBadge, QStringLiteral("Almost Full"),
                             QStringLiteral("Almost full: 93% used, 140 GB free")}));
    EXPECT_EQ(VolumeRowRules::statusLines(readOnly, verifying).first().text, QStringLiteral("Verifying…"));
    EXPECT_EQ(VolumeRowRules::statusLines(unmounted, {}).first().text, QStringLiteral("Unmounted"));
    EXPECT_EQ(VolumeRowRules::statusLines(unmounted, reconnecting).first().text, QStringLiteral("Reconnecting…"));
}

TEST(VolumeRowRules, UsageLineFallsBackFromThreeSizesToTwoToTheFileSystem)
{
    Volume v = mounted();
    EXPECT_EQ(VolumeRowRules::usageLine(v), QStringLiteral("1 TB / 2 TB (1 TB free)"));
    // The resets build on each other, so their order matters: each removes the value that the
    // previous answer needed and exposes the next fallback.
    v.freeSpace.reset();
    EXPECT_EQ(VolumeRowRules::usageLine(v), QStringLiteral("1 TB / 2 TB"));
    v.usedSpace.reset();
    EXPECT_EQ(VolumeRowRules::usageLine(v), QStringLiteral("apfs"));
    v.fileSystemType.reset();
    // With no sizes and no file system the result holds no value, which differs from holding an
    // empty text.
    EXPECT_FALSE(VolumeRowRules::usageLine(v));
}

TEST(VolumeRowRules, CountdownOnlyForAnUnmountedReconnectingVolumeWithACompositeID)
{
    VolumeRowState reconnecting;
    reconnecting.isReconnecting = true;
    const Volume unmounted = makeUnmountedVolume(QStringLiteral("Data"), kRulesData, QStringLiteral("disk4s1"));
    // The disk name also stands where the UUID would be, which is how a volume without a stable
    // UUID looks to the rule.
    const Volume noStableUUID =
        makeUnmountedVolume(QStringLiteral("Stick"), QStringLiteral("disk5s1"), QStringLiteral("disk5s1"));
    EXPECT_TRUE(VolumeRowRules::showsCountdown(unmounted, reconnecting));
    EXPECT_FALSE(VolumeRowRules::showsCountdown(noStableUUID, reconnecting));
    EXPECT_FALSE(VolumeRowRules::showsCountdown(unmounted, {}));
    // The reconnecting flag alone is not enough: a mounted volume has nothing to wait for.
    EXPECT_FALSE(VolumeRowRules::showsCountdown(mounted(), reconnecting));
}

TEST(VolumeRowRules, ButtonAndPrimaryAction)
{
    Volume v = mounted();
    // Markup in the name must come back unchanged in the label; these rules neither strip nor
    // escape it.
    v.name = QStringLiteral("<b>x</b>");
    const VolumeRowRules::Button unmount = VolumeRowRules::button(v);
    EXPECT_EQ(unmount.title, QStringLiteral("Unmount"));
    EXPECT_EQ(unmount.symbol, QStringLiteral("eject.fill"));
    EXPECT_EQ(unmount.accessibleLabel, QStringLiteral("Unmount “<b>x</b>”"));
    EXPECT_TRUE(unmount.isDestructive);
    EXPECT_EQ(VolumeRowRules::primaryAction(v), VolumeRowRules::PrimaryAction::unmount);

    // Only the mount flag changes, so every difference in the button and the action below comes
    // from it.
    v.isMounted = false;
    const VolumeRowRules::Button mount = VolumeRowRules::button(v);
    EXPECT_EQ(mount.title, QStringLiteral("Mount"));
    EXPECT_EQ(mount.symbol, QStringLiteral("play.fill"));
    EXPECT_EQ(mount.accessibleLabel, QStringLiteral("Mount “<b>x</b>”"));
    EXPECT_FALSE(mount.isDestructive);
    EXPECT_EQ(VolumeRowRules::primaryAction(v), VolumeRowRules::PrimaryAction::mount);

    VolumeRowState verifying;
    verifying.isVerifying = true;
    // The action runs only when both blocks are off: the first argument being true stops it, and
    // so does verifying on its own.
    EXPECT_TRUE(VolumeRowRules::runsPrimaryAction(false, {}));
    EXPECT_FALSE(VolumeRowRules::runsPrimaryAction(true, {}));
    EXPECT_FALSE(VolumeRowRules::runsPrimaryAction(false, verifying));
}

TEST(VolumeRowRules, DuplicateUUIDNote)
{
    Volume v = mounted();
    EXPECT_TRUE(VolumeRowRules::duplicateUUIDMessage(v).isEmpty());
    v.isDuplicateUUID = true;
    EXPECT_EQ(VolumeRowRules::duplicateUUIDMessage(v),
              QStringLiteral("Same UUID as another volume. Use the disk or device name to tell them apart."));
}

TEST(VolumeRowRules, AccessibilityActionsFollowMountStateDiskKindAndFlags)
{
    using Kind = VolumeRowRules::AccessibilityAction::Kind;
    // Reduces the actions to their kinds in order, leaving names and enabled flags to the separate
    // checks at the end.
    auto kindsOf = [](const Volume &v, const VolumeRowState &s) {
        QList<Kind> result;
        for (const auto &a : VolumeRowRules::accessibilityActions(v, s))
            result << a.kind;
        return result;
    };
    VolumeRowState external;
    external.isExternalDisk = true;
    VolumeRowState externalVerifying = external;
    externalVerifying.isVerifying = true;
    VolumeRowState reconnecting;
    reconnecting.isReconnecting = true;
    Volume readOnly = mounted();
    readOnly.isReadOnly = true;
    const Volume unmounted = makeUnmountedVolume(QStringLiteral("Data"), kRulesData, QStringLiteral("disk4s1"));

    // These three lead the list of each mounted case below; verify and rename are added after them
    // for an external disk.
    const QList<Kind> paths = {Kind::openInFinder, Kind::copyPath, Kind::openInTerminal};
    EXPECT_EQ(kindsOf(mounted(), {}), paths);
    EXPECT_EQ(kindsOf(mounted(), external), (paths + QList<Kind>{Kind::verify, Kind::rename}));
    // Rename disappears for a read-only volume and also during verification, while verify stays
    // listed in both cases.
    EXPECT_EQ(kindsOf(readOnly, external), paths + QList<Kind>{Kind::verify});
    EXPECT_EQ(kindsOf(mounted(), externalVerifying), paths + QList<Kind>{Kind::verify});
    EXPECT_EQ(kindsOf(unmounted, reconnecting), QList<Kind>{Kind::reconnectNow});
    EXPECT_TRUE(kindsOf(unmounted, {}).isEmpty());

    // With rename gone, verify is the last action. It remains in the list under a progress name
    // but is disabled, rather than vanishing while it runs.
    const auto verifyingActions = VolumeRowRules::accessibilityActions(mounted(), externalVerifying);
    EXPECT_EQ(verifyingActions.last().name, QStringLiteral("Verifying…"));
    EXPECT_FALSE(verifyingActions.last().isEnabled);
}
