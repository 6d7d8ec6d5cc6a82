/*
 * Carries one tally through a series of additions and removals, checking after each step whether
 * the list of services changed. Later expectations rest on the counts left by earlier calls.
 */
#include "Platform/Linux/BonjourBrowseTally.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(BonjourBrowseTally, CountsEachInstancePerInterfaceAndFamily)
{
    BonjourBrowseTally tally;
    const QString type = QStringLiteral("_smb._tcp.");
    // One server seen over IPv4 and IPv6 on two interfaces: four additions.
    EXPECT_TRUE(tally.apply(true, QStringLiteral("NAS"), type, QStringLiteral("local.")));
    // The return value says whether the list changed; these calls only raise the count from one to
    // four.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tally.apply(true, QStringLiteral("NAS"), type, QStringLiteral("local.")));
    // Another type makes another service. The empty domain is listed as "local.", and the type
    // loses its trailing dot.
    EXPECT_TRUE(tally.apply(true, QStringLiteral("NAS"), QStringLiteral("_nfs._tcp."), QString()));
    EXPECT_EQ(tally.services(),
              (QList<ServiceBrowser::Service>{
                  {QStringLiteral("NAS"), QStringLiteral("_nfs._tcp"), QStringLiteral("local.")},
                  {QStringLiteral("NAS"), QStringLiteral("_smb._tcp"), QStringLiteral("local.")}}));

    // Three removals from a count of four leave one, so the service stays listed.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tally.apply(false, QStringLiteral("NAS"), type, QStringLiteral("local.")));
    EXPECT_EQ(tally.services().size(), 2);
    EXPECT_TRUE(tally.apply(false, QStringLiteral("NAS"), type, QStringLiteral("local.")));
    EXPECT_EQ(tally.services().size(), 1);
    // Removals of what is not there change nothing and leave no debt behind.
    EXPECT_FALSE(tally.apply(false, QStringLiteral("NAS"), type, QStringLiteral("local.")));
    // Had the count sunk to -1, this addition would only reach 0 and report no change.
    EXPECT_TRUE(tally.apply(true, QStringLiteral("NAS"), type, QStringLiteral("local.")));
    EXPECT_EQ(tally.services().size(), 2);
}
