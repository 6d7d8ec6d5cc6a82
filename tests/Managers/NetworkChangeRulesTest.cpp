/*
 * Checks what follows from a change of the network path: whether the network is available, through
 * which interface, and whether shares have to be mounted again. A decision compares the previous
 * interface with the first one of the new path and looks for the previous one among those still
 * present. The interface list should hold physical kinds only, which is what physicalInterfaces()
 * filters out of a full list.
 */
#include "Managers/NetworkChangeRules.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

using Type = InterfaceSnapshot::Type;

InterfaceSnapshot en0() { return {QStringLiteral("en0"), Type::wifi}; }
InterfaceSnapshot en7() { return {QStringLiteral("en7"), Type::wiredEthernet}; }
InterfaceSnapshot en8() { return {QStringLiteral("en8"), Type::wiredEthernet}; }

// The order of the interfaces matters: the first one is taken as the interface now in use.
NetworkPathSnapshot path(bool satisfied, QList<InterfaceSnapshot> interfaces)
{
    return {satisfied, std::move(interfaces)};
}

} // namespace

TEST(NetworkChangeRulesTest, Decisions)
{
    // The previous interface is empty before the first satisfied path, and in that case no remount
    // is asked for.
    struct Case {
        const char *what;
        std::optional<InterfaceSnapshot> previous;
        NetworkPathSnapshot path;
        NetworkChangeDecision expected;
    };
    // The first flag of available() asks for a remount. It is set when the kind of interface
    // changes, even with the old one still up, or when the old one is gone. Moving from en7 to en8
    // while en7 remains is neither, so both flags stay false. The first satisfied path sets the
    // second flag alone.
    const Case cases[] = {
        {"unsatisfied, whatever the interfaces", en0(), path(false, {en0(), en7()}),
         NetworkChangeDecision::unavailable()},
        {"unsatisfied without a previous interface", std::nullopt, path(false, {}),
         NetworkChangeDecision::unavailable()},
        {"first satisfied path", std::nullopt, path(true, {en0()}),
         NetworkChangeDecision::available(en0(), false, true)},
        {"first satisfied path without interfaces", std::nullopt, path(true, {}),
         NetworkChangeDecision::available(std::nullopt, false, true)},
        {"same Wi-Fi", en0(), path(true, {en0()}), NetworkChangeDecision::available(en0(), false, false)},
        {"Wi-Fi gone, Ethernet only", en0(), path(true, {en7()}),
         NetworkChangeDecision::available(en7(), true, true)},
        {"Ethernet preferred, Wi-Fi still up", en0(), path(true, {en7(), en0()}),
         NetworkChangeDecision::available(en7(), true, true)},
        {"another Ethernet, the old one still up", en7(), path(true, {en8(), en7()}),
         NetworkChangeDecision::available(en8(), false, false)},
        {"only a tunnel left", en0(), path(true, {}), NetworkChangeDecision::available(std::nullopt, false, false)},
        {"same name, other kind", en0(), path(true, {{QStringLiteral("en0"), Type::cellular}}),
         NetworkChangeDecision::available(InterfaceSnapshot{QStringLiteral("en0"), Type::cellular}, true, true)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NetworkChangeRules::decision(c.previous, c.path), c.expected);
    }
}

TEST(NetworkChangeRulesTest, RemountNeedsBothInterfaces)
{
    // With no interface on one side there is nothing to compare, so neither a first connection nor
    // a path with just a tunnel causes a remount.
    EXPECT_FALSE(NetworkChangeRules::shouldRemountShares(std::nullopt, en7(), {en7()}));
    EXPECT_FALSE(NetworkChangeRules::shouldRemountShares(en0(), std::nullopt, {}));
    // en0 is missing from the list and the kind changed as well, so shares are mounted again.
    EXPECT_TRUE(NetworkChangeRules::shouldRemountShares(en0(), en8(), {en8(), en7()}));
    // Names are compared as they are.
    EXPECT_TRUE(NetworkChangeRules::shouldRemountShares(en0(), en0(), {{QStringLiteral("EN0"), Type::wifi}}));
}

// Loopback and tunnel entries are dropped and the rest keep their relative order; sorting them
// would change which interface counts as the one in use.
TEST(NetworkChangeRulesTest, OnlyPhysicalKindsAreKeptInOrder)
{
    const QList<InterfaceSnapshot> all{{QStringLiteral("lo0"), Type::loopback},
                                       en7(),
                                       {QStringLiteral("utun3"), Type::other},
                                       en0(),
                                       {QStringLiteral("pdp_ip0"), Type::cellular}};
    EXPECT_EQ(NetworkChangeRules::physicalInterfaces(all),
              (QList<InterfaceSnapshot>{en7(), en0(), {QStringLiteral("pdp_ip0"), Type::cellular}}));
    // A loopback or tunnel of the previous name does not keep it present.
    const InterfaceSnapshot loopbackNamedEn0{QStringLiteral("en0"), Type::loopback};
    // The loopback entry is filtered out despite its name, so en7 becomes the first and only
    // interface.
    const QList<InterfaceSnapshot> physical = NetworkChangeRules::physicalInterfaces({loopbackNamedEn0, en7()});
    EXPECT_TRUE(NetworkChangeRules::shouldRemountShares(en0(), physical.first(), physical));
}
