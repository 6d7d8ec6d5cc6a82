/*
 * Pins down when a volume counts as almost full and how that is worded. The tests follow the path
 * of a warning: the threshold is read from the settings, one volume is judged against it, the
 * results are gathered over all disks, and the text is built. An absent threshold means warnings
 * are off, and the later steps then yield nothing. Most cases start from plainVolume() and alter
 * one property, so a changed result points to a single rule.
 */
#include "Managers/LowSpaceRules.h"

#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace larkspire;

namespace {

// A mounted, writable 500 GB user volume, 50 % full: one that no rule excludes.
Volume plainVolume(double usage = 0.5)
{
    Volume v;
    v.id = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
    v.deviceIdentifier = QStringLiteral("disk4s1");
    v.name = QStringLiteral("Data");
    v.isMounted = true;
    v.mountPoint = QStringLiteral("/Volumes/Data");
    // Free space, size and usage are set independently and need not agree: the percentage alone is
    // compared with the threshold, and this text is merely passed on.
    v.freeSpace = QStringLiteral("12 GB");
    v.totalBytes = 500'000'000'000;
    v.usagePercentage = usage;
    return v;
}

} // namespace

TEST(LowSpaceRulesThreshold, ReadsTheTwoSettings)
{
    struct Case {
        const char *name;
        QVariant enabled; // invalid: not stored
        QVariant percent;
        std::optional<double> expected;
    };
    // Switching the warning off wins over a stored percentage. A number that is not among the
    // choices, such as 85 or 0, falls back to 90 instead of being rounded to a neighbour.
    const Case cases[] = {
        {"nothing stored: on at 90", {}, {}, 0.9},
        {"enabled stored true", true, {}, 0.9},
        {"enabled stored false", false, 95, std::nullopt},
        {"80", {}, 80, 0.8},
        {"95", true, 95, 0.95},
        {"85 is not a choice", {}, 85, 0.9},
        {"0 is not a choice", {}, 0, 0.9},
        {"a text reads by its number", {}, QStringLiteral("80"), 0.8},
    };
    for (const Case &c : cases) {
        // Built anew for each row: the row after "enabled stored false" expects warnings to be on
        // again.
        UserDefaults defaults;
        if (c.enabled.isValid())
            defaults.setValue(QStringLiteral("lowSpaceWarningEnabled"), c.enabled);
        if (c.percent.isValid())
            defaults.setValue(QStringLiteral("lowSpaceWarningPercent"), c.percent);
        const std::optional<double> got = LowSpaceRules::threshold(defaults);
        // Stops here on a mismatch, so the comparison below never reads a missing expected value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.name;
        }
    }
}

TEST(LowSpaceRulesThreshold, HonoursRegisteredDefaults)
{
    UserDefaults defaults;
    // A registered default is not a stored value, yet it must replace the built-in "on".
    defaults.registerDefaults({{QStringLiteral("lowSpaceWarningEnabled"), false}});
    EXPECT_FALSE(LowSpaceRules::threshold(defaults).has_value());
}

TEST(LowSpaceRulesWarning, UsageAgainstTheThreshold)
{
    struct Case {
        double usage;
        std::optional<int> percent;
    };
    // Usage is rounded to a whole percent before it is compared: 0.895 becomes 90 and warns at a
    // threshold of 0.9, while 0.894 becomes 89 and does not. This way the number shown is never
    // below the limit. Values above 1 are capped at 100.
    const Case cases[] = {
        {0.894, std::nullopt}, {0.895, 90}, {0.896, 90}, {0.9, 90}, {0.935, 94}, {0.945, 95},
        {1.0, 100},           {1.2, 100},
    };
    for (const Case &c : cases) {
        const auto got = LowSpaceRules::warning(plainVolume(c.usage), PhysicalDiskType::physical, 0.9);
        ASSERT_EQ(got.has_value(), c.percent.has_value()) << c.usage;
        if (got) {
            EXPECT_EQ(got->percentUsed, *c.percent) << c.usage;
            EXPECT_EQ(got->free, std::optional<QString>(QStringLiteral("12 GB")));
        }
    }
}

TEST(LowSpaceRulesWarning, ExcludedVolumesNeverWarn)
{
    struct Case {
        const char *name;
        // Applied to a fresh full volume, so it describes just the difference from one that warns.
        std::function<void(Volume &)> change;
        PhysicalDiskType diskType = PhysicalDiskType::physical;
        bool warns;
    };
    // Volumes under 1,000,000,000 bytes are left out, and exactly that size is in. An unknown size
    // does not count as small, whereas unknown usage gives nothing to compare. Not-a-number needs
    // its own check, because converting it to an integer is undefined in C++.
    const Case cases[] = {
        {"external", [](Volume &) {}, PhysicalDiskType::physical, true},
        {"internal disks count", [](Volume &) {}, PhysicalDiskType::internalDisk, true},
        {"disk image", [](Volume &) {}, PhysicalDiskType::diskImage, false},
        {"unmounted", [](Volume &v) { v.isMounted = false; }, PhysicalDiskType::physical, false},
        {"read-only", [](Volume &v) { v.isReadOnly = true; }, PhysicalDiskType::physical, false},
        {"system", [](Volume &v) { v.category = DriveCategory::system; }, PhysicalDiskType::physical, false},
        {"storage error", [](Volume &v) { v.storageError = QStringLiteral("x"); }, PhysicalDiskType::physical, false},
        {"muted", [](Volume &v) { v.isLowSpaceMuted = true; }, PhysicalDiskType::physical, false},
        {"500 MB", [](Volume &v) { v.totalBytes = 500'000'000; }, PhysicalDiskType::physical, false},
        {"999,999,999 bytes", [](Volume &v) { v.totalBytes = 999'999'999; }, PhysicalDiskType::physical, false},
        {"exactly 1 GB", [](Volume &v) { v.totalBytes = 1'000'000'000; }, PhysicalDiskType::physical, true},
        {"size unknown", [](Volume &v) { v.totalBytes.reset(); }, PhysicalDiskType::physical, true},
        {"usage unknown", [](Volume &v) { v.usagePercentage.reset(); }, PhysicalDiskType::physical, false},
        {"usage not a number", [](Volume &v) { v.usagePercentage = std::nan(""); }, PhysicalDiskType::physical, false},
        {"free unknown still warns", [](Volume &v) { v.freeSpace.reset(); }, PhysicalDiskType::physical, true},
    };
    for (const Case &c : cases) {
        // Completely full, so where no warning comes, the row's change or disk type is the reason
        // and not the usage.
        Volume v = plainVolume(1.0);
        c.change(v);
        EXPECT_EQ(LowSpaceRules::warning(v, c.diskType, 0.9).has_value(), c.warns) << c.name;
    }
    // The same full volume stays silent once the threshold is absent.
    EXPECT_FALSE(LowSpaceRules::warning(plainVolume(1.0), PhysicalDiskType::physical, std::nullopt));
}

TEST(LowSpaceRulesWarnings, FollowDiskAndVolumeOrder)
{
    PhysicalDisk first;
    first.type = PhysicalDiskType::physical;
    Volume a = plainVolume(0.97);
    a.id = QStringLiteral("A");
    Volume b = plainVolume(0.5);
    b.id = QStringLiteral("B");
    first.partitions = {a, b};
    Volume c = plainVolume(0.91);
    c.id = QStringLiteral("C");
    // Volumes in containers come after the disk's own partitions, so C follows A in the result,
    // and B is left out at 50 %.
    first.containers = {APFSContainer{QStringLiteral("disk5"), {c}, 0}};
    PhysicalDisk image;
    image.type = PhysicalDiskType::diskImage;
    // Full, but on a disk image: it would add a third result if the disk type were not passed
    // along.
    image.partitions = {plainVolume(1.0)};

    const auto got = LowSpaceRules::warnings({first, image}, 0.9);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].first.id, QStringLiteral("A"));
    EXPECT_EQ(got[0].second.percentUsed, 97);
    EXPECT_EQ(got[1].first.id, QStringLiteral("C"));
    EXPECT_TRUE(LowSpaceRules::warnings({first}, std::nullopt).isEmpty());
}

// The last case guards the way the text is put together: with chained QString::arg() calls, a %1
// inside the free text would be taken for a placeholder by a later call.
TEST(LowSpaceRulesMessage, WithAndWithoutFreeSpace)
{
    EXPECT_EQ(LowSpaceRules::message({93, QStringLiteral("12 GB")}), QStringLiteral("Almost full: 93% used, 12 GB free"));
    EXPECT_EQ(LowSpaceRules::message({100, std::nullopt}), QStringLiteral("Almost full: 100% used"));
    // A free text that looks like a placeholder stays as it is.
    EXPECT_EQ(LowSpaceRules::message({91, QStringLiteral("%1 GB")}), QStringLiteral("Almost full: 91% used, %1 GB free"));
}
