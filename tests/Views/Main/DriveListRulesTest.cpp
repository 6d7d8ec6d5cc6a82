/*
 * Checks the rules behind the drive list apart from any widget: which sections appear for given
 * item counts, and which title and symbol a section carries. The tests call the rules directly
 * with plain values, so a failure here lies in the rules and not in the view.
 */
#include "Views/Main/DriveListRules.h"

#include "support/DiskFixtures.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;
using DriveListRules::Section;

TEST(DriveListRules, SectionsKeepTheirOrderAndEmptyOnesAreLeftOut)
{
    struct Case {
        const char *name;
        // One count per section, in the order the first case lists them. {0, 2, 3, 0, 1, 0} leaves
        // out the first and fourth, pinned and diskImages.
        DriveListRules::Counts counts;
        QList<Section> expected;
    } cases[] = {
        {"everything", {1, 1, 1, 1, 1, 1},
         {Section::pinned, Section::internalDisks, Section::externalDisks, Section::diskImages, Section::savedShares,
          Section::manualShares}},
        {"no pinned volumes, no disk images", {0, 2, 3, 0, 1, 0},
         {Section::internalDisks, Section::externalDisks, Section::savedShares}},
        {"only shares", {0, 0, 0, 0, 2, 1}, {Section::savedShares, Section::manualShares}},
        {"nothing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveListRules::sections(c.counts), c.expected);
    }
}

TEST(DriveListRules, SectionTitlesAndSymbols)
{
    using Label = DriveListRules::Label;
    EXPECT_EQ(DriveListRules::label(Section::pinned), (Label{QStringLiteral("Pinned"), QStringLiteral("pin.fill")}));
    EXPECT_EQ(DriveListRules::label(Section::internalDisks),
              (Label{QStringLiteral("Internal Disks"), QStringLiteral("internaldrive")}));
    EXPECT_EQ(DriveListRules::label(Section::externalDisks),
              (Label{QStringLiteral("External Disks"), QStringLiteral("externaldrive.fill")}));
    EXPECT_EQ(DriveListRules::label(Section::diskImages),
              (Label{QStringLiteral("Disk Images"), QStringLiteral("opticaldisc")}));
    // An empty label is the rule here: the share sections have header widgets of their own.
    EXPECT_FALSE(DriveListRules::label(Section::savedShares));
    EXPECT_FALSE(DriveListRules::label(Section::manualShares));
}

