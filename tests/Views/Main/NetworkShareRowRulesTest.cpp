/*
 * Checks the rules that turn a share and what is known about it into what its row shows, with no
 * widget or manager involved. A test fills an Inputs value, passes it to derive and compares the
 * texts, badges, menu items, ring colour and warning in the result. Mounted, reconnecting and
 * read-only states are sets of share IDs, and usage is looked up by the same ID, so a state counts
 * for the share whose ID was entered there.
 */
#include "Views/Main/NetworkShareRowRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using NetworkShareRowRules::MenuItem;
using Tint = VolumeRowRules::RingTint;

namespace {

// The new ID is what ties the share to the sets and the usage map of the inputs. Two shares with
// the same name still stay apart.
NetworkShare rowSavedShare(const QString &name)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    return share;
}

// Enters the same ID as mounted and as having usage, so that derive finds both. The threshold is a
// fraction, 0.9 for 90 %, and no value means that warnings are off.
NetworkShareRowRules::Inputs mountedWithUsage(qint64 total, qint64 free, std::optional<double> threshold)
{
    NetworkShareRowRules::Inputs inputs;
    inputs.share = rowSavedShare(QStringLiteral("Media"));
    inputs.mountedShareIDs = {inputs.share.id};
    inputs.usageByShareID.insert(inputs.share.id, ShareUsage{total, free});
    inputs.lowSpaceThreshold = threshold;
    return inputs;
}

} // namespace

TEST(NetworkShareRowRules, SavedShareNotMounted)
{
    NetworkShareRowRules::Inputs inputs;
    inputs.share = rowSavedShare(QStringLiteral("<b>x</b>"));
    auto derived = NetworkShareRowRules::derive(inputs);
    EXPECT_FALSE(derived.isShownAsMounted);
    EXPECT_FALSE(derived.usage.has_value());
    EXPECT_EQ(derived.statusText, QStringLiteral("Not Mounted"));
    EXPECT_EQ(derived.buttonTitle, QStringLiteral("Mount"));
    EXPECT_TRUE(derived.menuItems.isEmpty());

    // The saved read-only option shows while it is not mounted.
    inputs.share.readOnly = true;
    EXPECT_EQ(NetworkShareRowRules::derive(inputs).badges, QStringList{QStringLiteral("Read-only")});

    // Keep-alive reconnecting it.
    inputs.reconnectingShareIDs = {inputs.share.id};
    // The same inputs are derived again with one more fact added, so the change in text and menu
    // comes from the reconnecting mark.
    derived = NetworkShareRowRules::derive(inputs);
    EXPECT_TRUE(derived.isReconnecting);
    EXPECT_EQ(derived.statusText, QStringLiteral("Reconnecting…"));
    EXPECT_EQ(derived.menuItems, QList<MenuItem>{MenuItem::reconnectNow});
}

TEST(NetworkShareRowRules, MountedWithoutCapacityAndHandConnected)
{
    NetworkShareRowRules::Inputs inputs;
    inputs.share = rowSavedShare(QStringLiteral("Media"));
    inputs.mountedShareIDs = {inputs.share.id};
    // Marked as mounted and as reconnecting at once, to show that mounted wins.
    inputs.reconnectingShareIDs = {inputs.share.id};
    auto derived = NetworkShareRowRules::derive(inputs);
    EXPECT_TRUE(derived.isShownAsMounted);
    EXPECT_FALSE(derived.isReconnecting);
    EXPECT_EQ(derived.statusText, QStringLiteral("Mounted"));
    EXPECT_EQ(derived.buttonTitle, QStringLiteral("Eject"));
    EXPECT_EQ(derived.menuItems,
              (QList<MenuItem>{MenuItem::openInFinder, MenuItem::copyPath, MenuItem::openInTerminal}));

    // A hand-connected share is always mounted and never reconnecting.
    NetworkShareRowRules::Inputs manual;
    manual.share = rowSavedShare(QStringLiteral("Scratch"));
    // No mounted ID is entered for this share: the flag alone has to make it count as mounted.
    manual.isManual = true;
    manual.reconnectingShareIDs = {manual.share.id};
    // Here the read-only state comes from the mount itself, while the saved option on the share
    // stays off. Either source leads to the badge.
    manual.readOnlyShareIDs = {manual.share.id};
    manual.share.shareProtocol = ShareProtocol::afp;
    derived = NetworkShareRowRules::derive(manual);
    EXPECT_TRUE(derived.isShownAsMounted);
    EXPECT_FALSE(derived.isReconnecting);
    EXPECT_EQ(derived.statusText, QStringLiteral("Mounted"));
    EXPECT_EQ(derived.badges, (QStringList{QStringLiteral("Deprecated"), QStringLiteral("Read-only")}));
}

// With warnings off the ring goes from accent to orange to red as the share fills. With warnings
// on, a share at or over the threshold is orange and carries the warning, even at 95 %, where the
// plain steps give red.
TEST(NetworkShareRowRules, CapacityColoursAndWarning)
{
    struct Case {
        const char *label;
        qint64 total;
        qint64 free;
        std::optional<double> threshold;
        Tint tint;
        std::optional<int> warnedPercent;
    };
    // The threshold is compared with the rounded percentage: 104 free of 1000 is 89.6 % used,
    // which rounds to 90 and warns, while 106 free is 89.4 %, rounds to 89 and does not.
    const std::vector<Case> cases = {
        {"off, 75 %", 1000, 250, std::nullopt, Tint::accent, std::nullopt},
        {"off, 80 %", 1000, 200, std::nullopt, Tint::orange, std::nullopt},
        {"off, 91 %", 1000, 90, std::nullopt, Tint::red, std::nullopt},
        {"on at 90, 89.6 %", 1000, 104, 0.9, Tint::orange, 90},
        {"on at 90, 95 %", 1000, 50, 0.9, Tint::orange, 95},
        {"on at 90, 89.4 %", 1000, 106, 0.9, Tint::orange, std::nullopt},
        {"on at 90, 50 %", 1000, 500, 0.9, Tint::accent, std::nullopt},
        {"free above total", 1000, 5000, 0.9, Tint::accent, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto derived = NetworkShareRowRules::derive(mountedWithUsage(c.total, c.free, c.threshold));
        EXPECT_EQ(derived.ringTint, c.tint) << c.label;
        EXPECT_EQ(derived.lowSpace.has_value(), c.warnedPercent.has_value()) << c.label;
        // The check above reports a mismatch but lets the loop go on, so both values have to be
        // present before they are read.
        if (derived.lowSpace && c.warnedPercent) {
            EXPECT_EQ(derived.lowSpace->percentUsed, *c.warnedPercent) << c.label;
        }
    }
    const auto freeAboveTotal = NetworkShareRowRules::derive(mountedWithUsage(1000, 5000, 0.9));
    // 1000 − 5000 would give a fraction of −4; it is held at 0, so the ring is empty and not
    // negative.
    EXPECT_EQ(freeAboveTotal.usedFraction, 0.0);

    const auto warned = NetworkShareRowRules::derive(mountedWithUsage(1'000'000'000'000, 104'000'000'000, 0.9));
    ASSERT_TRUE(warned.lowSpace.has_value());
    EXPECT_EQ(NetworkShareRowRules::lowSpaceHelp(*warned.lowSpace), QStringLiteral("Almost full: 90% used, 104 GB free"));
    EXPECT_TRUE(warned.statusText.contains(QStringLiteral("104 GB"))) << warned.statusText.toStdString();

    // A read-only share is never warned about and follows the plain steps.
    auto readOnly = mountedWithUsage(1000, 50, 0.9);
    // 950 of 1000 used is past the threshold, so the read-only mark is the one thing that keeps
    // the warning away.
    readOnly.readOnlyShareIDs = {readOnly.share.id};
    const auto derived = NetworkShareRowRules::derive(readOnly);
    EXPECT_FALSE(derived.lowSpace.has_value());
    EXPECT_EQ(derived.ringTint, Tint::red);
}

// A total of zero or less cannot be divided by, so the usage is dropped as a whole and the row
// falls back to the plain mounted text.
TEST(NetworkShareRowRules, ZeroTotalCountsAsNoUsage)
{
    for (const qint64 total : {qint64(0), qint64(-5)}) {
        const auto derived = NetworkShareRowRules::derive(mountedWithUsage(total, 0, 0.9));
        EXPECT_FALSE(derived.usage.has_value());
        EXPECT_FALSE(derived.usedFraction.has_value());
        EXPECT_FALSE(derived.lowSpace.has_value());
        EXPECT_EQ(derived.statusText, QStringLiteral("Mounted"));
    }
    // The helper refuses a zero total by itself too, and not just when called through derive.
    EXPECT_EQ(NetworkShareRowRules::usedFraction(ShareUsage{0, 0}), std::nullopt);
}
