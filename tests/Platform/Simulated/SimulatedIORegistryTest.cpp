// Registry properties of the simulated disks: bus and I/O counters.

#include "Platform/Simulated/SimulatedIORegistry.h"
#include "support/SimulatedMac.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class SimulatedIORegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mac.isValid()) << mac.error().toStdString(); }

    // Returns an empty map both for a missing property and for one that is not a map. Tests of
    // absence therefore call searchProperty directly.
    QVariantMap property(const QString &bsd, const QString &key)
    {
        return registry.searchProperty(bsd, key).value_or(QVariant()).toMap();
    }

    SimulatedMac mac;
    // Built from mac.root(), so it has to be declared after mac.
    SimulatedIORegistry registry{mac.root()};
};

} // namespace

TEST_F(SimulatedIORegistryTest, ProtocolCharacteristicsNameTheInterconnectOfEveryMediumsDisk)
{
    // A volume or partition answers with the bus of the disk beneath it: disk1s1s1 gives the same
    // as disk0, and the APFS volume Data still leads to USB. The table is built at run time
    // because two names come from deviceOf.
    struct Case {
        QString bsd;
        QString interconnect;
        QString location;
    } cases[] = {
        {"disk0", "Apple Fabric", "Internal"},
        {"disk1s1s1", "Apple Fabric", "Internal"},
        {"disk2", "USB", "External"},
        {mac.deviceOf("Photos"), "USB", "External"},
        {mac.deviceOf("Data"), "USB", "External"},
        {"disk4s1", "Virtual Interface", "File"},
    };
    for (const Case &c : cases) {
        const QVariantMap p = property(c.bsd, IORegistry::ProtocolCharacteristicsKey);
        // A missing property fails here instead of slipping through, since an empty map yields an
        // invalid QVariant that equals none of the expected strings.
        EXPECT_EQ(p.value(IORegistry::PhysicalInterconnectKey), c.interconnect) << c.bsd.toStdString();
        EXPECT_EQ(p.value(IORegistry::PhysicalInterconnectLocationKey), c.location) << c.bsd.toStdString();
    }
}

TEST_F(SimulatedIORegistryTest, StatisticsFollowTheDisksCounters)
{
    QVariantMap stats = property("disk2", IORegistry::StatisticsKey);
    // toLongLong would convert other number types and text too, so the stored type is checked on
    // its own.
    EXPECT_EQ(stats.value(IORegistry::OperationsReadKey).typeId(), QMetaType::LongLong);
    EXPECT_EQ(stats.value(IORegistry::OperationsReadKey).toLongLong(), 5000);
    EXPECT_EQ(stats.value(IORegistry::OperationsWriteKey).toLongLong(), 2000);

    ASSERT_TRUE(mac.control("io", {"disk2", "--reads", "7", "--writes", "3"}).succeeded());
    // The map fetched before is a copy and has to be read again. The counters were raised on disk2
    // but are read through its partition: 5000 + 7 gives 5007 reads and 2000 + 3 gives 2003
    // writes.
    stats = property(mac.deviceOf("Photos"), IORegistry::StatisticsKey);
    EXPECT_EQ(stats.value(IORegistry::OperationsReadKey).toLongLong(), 5007);
    EXPECT_EQ(stats.value(IORegistry::OperationsWriteKey).toLongLong(), 2003);
    // Another disk's counters stay where they were.
    EXPECT_EQ(property("disk0", IORegistry::StatisticsKey).value(IORegistry::OperationsReadKey).toLongLong(), 120000);
}

TEST_F(SimulatedIORegistryTest, MissingServicesAndPropertiesAreAbsent)
{
    EXPECT_FALSE(registry.searchProperty("disk9", IORegistry::StatisticsKey));
    // Names are accepted in their bare form only; a path under /dev finds no service.
    EXPECT_FALSE(registry.searchProperty("/dev/disk2", IORegistry::StatisticsKey));
    EXPECT_FALSE(registry.searchProperty("", IORegistry::StatisticsKey));
    EXPECT_FALSE(registry.searchProperty("disk2", "No Such Property"));
    // The knob takes away the statistics alone. The disk itself stays in the registry, as the last
    // check shows by reading its protocol characteristics.
    ASSERT_TRUE(mac.control("io", {"disk2", "--unavailable"}).succeeded());
    EXPECT_FALSE(registry.searchProperty("disk2", IORegistry::StatisticsKey));
    EXPECT_TRUE(registry.searchProperty("disk2", IORegistry::ProtocolCharacteristicsKey));
}
