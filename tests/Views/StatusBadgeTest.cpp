// A badge short of room shows the longest of its shorter forms that fits.

#include "Views/Components/StatusBadge.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(StatusBadge, ShortOfRoomItShowsTheLongestShorterFormThatFits)
{
    StatusBadge badge(Qt::blue, 0.1);
    badge.setText(QStringLiteral("Mounts at /Users/alex/Disks/Photos"));
    badge.setShorterTexts({QStringLiteral("Mounts at …/Disks/Photos"), QStringLiteral("Mounts at …/Photos")});
    // A second badge that holds the wanted text measures it, so the widths follow the badge's own
    // font and padding instead of fixed numbers.
    const auto widthFor = [&](const QString &text) {
        StatusBadge probe(Qt::blue, 0.1);
        probe.setText(text);
        return probe.sizeHint().width();
    };

    badge.resize(badge.sizeHint());
    EXPECT_EQ(badge.displayedText(), badge.text());
    badge.resize(widthFor(QStringLiteral("Mounts at …/Disks/Photos")), badge.height());
    EXPECT_EQ(badge.displayedText(), QStringLiteral("Mounts at …/Disks/Photos"));
    // Two pixels beyond the shortest form are still too few for the middle one, which is longer by
    // “/Disks”, so the choice goes on to the last form.
    badge.resize(widthFor(QStringLiteral("Mounts at …/Photos")) + 2, badge.height());
    EXPECT_EQ(badge.displayedText(), QStringLiteral("Mounts at …/Photos"));
    // Narrower still: the shortest form, shortened in its middle.
    badge.resize(widthFor(QStringLiteral("Mounts at …/Photos")) - 20, badge.height());
    EXPECT_TRUE(badge.displayedText().contains(u'…'));
    EXPECT_NE(badge.displayedText(), QStringLiteral("Mounts at …/Photos"));
    // However short the drawn text gets, the accessible name stays the full text.
    EXPECT_EQ(badge.accessibleName(), badge.text());
}
