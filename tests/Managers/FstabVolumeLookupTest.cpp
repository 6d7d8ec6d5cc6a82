/*
 * Checks which volumes the lookup lets a startup block apply to, using a simulated Mac whose disk
 * layout and command failures the tests can change. The fixture points the platform at the
 * simulated root and gives the lookup a runner that records a command before running it, so a test
 * can judge both the verdict and the commands it took. The tests go from plain verdicts, through
 * an edited role list, to failing commands, where doubt has to end in a refusal.
 */
#include "Managers/FstabVolumeLookup.h"

#include "Platform/Platform.h"
#include "Utilities/Shell.h"
#include "support/SimulatedMac.h"

#include <QJsonArray>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using E = FstabRules::StartupBlockEligibility;

namespace {

/// The lookup on a fresh simulated Mac, with every command it runs recorded.
class FstabVolumeLookupTest : public ::testing::Test {
protected:
    FstabVolumeLookupTest() : scope(mac.root()) {}

    // The runner holds a pointer to the fixture and uses members declared further down, so it must
    // not be called until the fixture is fully built.
    FstabVolumeLookup lookup{[this](const QString &executable, const QStringList &arguments) {
        {
            // The lock covers the append and is released before the process runs, so a slow
            // command does not hold up takeCommands.
            std::lock_guard lock(mutex);
            commands << executable + u' ' + arguments.join(u' ');
        }
        return runProcess(executable, arguments, std::nullopt, FstabVolumeLookup::commandTimeout);
    }};

    // Returns the recorded commands and empties the list under one lock, so a second call gives
    // just what ran since the first.
    QStringList takeCommands()
    {
        std::lock_guard lock(mutex);
        return std::exchange(commands, {});
    }

    // Must stay above scope: members are built in the order of declaration, and scope is built
    // from mac.root().
    SimulatedMac mac;
    PlatformScope scope;
    std::mutex mutex;
    QStringList commands;
};

} // namespace

TEST_F(FstabVolumeLookupTest, EligibilityOfTheSimulatedMacsVolumes)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    struct Case {
        const char *name;
        QString uuid;
        E expected;
    };
    // The external volume's UUID is in lower case here and in upper case in the later tests, so
    // the lookup has to accept both.
    const Case cases[] = {
        {"the system's data volume", "9E8C1878-D546-4AC5-A48F-CFF28CC334F4", E::ineligible("it is a macOS system volume")},
        {"recovery, unmounted in the startup container", "670C22F0-5C9C-40AD-968A-FE5E7D671459",
         E::ineligible("it is in the startup disk's APFS container")},
        {"an external volume without roles", "0ba75e63-2205-4ad7-bd66-c01f47376eb4", E::eligible("apfs")},
        {"a Time Machine volume", "79C8C292-6B94-45B5-B498-82321E35049E", E::eligible("apfs")},
        {"an exFAT partition", "A1A58CE8-3556-473A-94F6-9A60F9D97768", E::eligible("exfat")},
        {"a volume that is not there", "00000000-1111-2222-3333-444444444444", E::notConnected()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lookup.startupBlockEligibility(c.uuid), c.expected) << c.name;

    // The startup container was asked for once; roles only of volumes in a container.
    const QStringList commands = takeCommands();
    // Commands are recorded with the simulated tool's full path, so the expected text is built
    // from the same mapping.
    const QString diskutil = mac.path(QStringLiteral("/usr/sbin/diskutil"));
    EXPECT_EQ(commands.count(diskutil + " info -plist /"), 1);
    EXPECT_TRUE(commands.contains(diskutil + " info -plist A1A58CE8-3556-473A-94F6-9A60F9D97768"));
    // Six cases leave four role look-ups: the exFAT partition sits in no APFS container, and the
    // absent volume ends as not connected.
    EXPECT_EQ(commands.filter(QStringLiteral(" apfs list -plist ")).size(), 4); // all but the exFAT partition
    EXPECT_TRUE(lookup.cachedBootAPFSContainer().has_value());
}

TEST_F(FstabVolumeLookupTest, AVolumeWithASystemRoleIsRefused)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(mac.editState([](QJsonObject &s) {
        QJsonArray disks = s["disks"].toArray();
        QJsonObject usb = disks[1].toObject();
        QJsonArray parts = usb["partitions"].toArray();
        QJsonObject store = parts[1].toObject();
        QJsonObject container = store["container"].toObject();
        QJsonArray volumes = container["volumes"].toArray();
        QJsonObject data = volumes[0].toObject();
        data["roles"] = QJsonArray{QStringLiteral("Data")};
        // QJson's toObject and toArray return copies, so the edited volume is put back level by
        // level up to the state. Skipping one level would lose the new role.
        volumes[0] = data;
        container["volumes"] = volumes;
        store["container"] = container;
        parts[1] = store;
        usb["partitions"] = parts;
        disks[1] = usb;
        s["disks"] = disks;
    }));
    EXPECT_EQ(lookup.startupBlockEligibility(QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4")),
              E::ineligible("it has a macOS system role"));
}

TEST_F(FstabVolumeLookupTest, FailedCommandsGiveNothing)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    EXPECT_EQ(lookup.diskInfo(QString()), std::nullopt);
    EXPECT_TRUE(takeCommands().isEmpty());

    // The startup disk cannot be read: every volume in a container is refused,
    // and the next look-up asks again.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {"diskutil", "info", "--target", "/", "--fail", "Could not find disk: /"})
                    .succeeded());
    EXPECT_EQ(lookup.startupBlockEligibility(QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4")),
              E::ineligible("the startup disk's APFS container could not be determined"));
    EXPECT_FALSE(lookup.cachedBootAPFSContainer().has_value());
    // The fault hit a single command and its failure was not cached, so this call reads the
    // startup disk again and succeeds.
    EXPECT_EQ(lookup.startupBlockEligibility(QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4")), E::eligible("apfs"));

    // A role list that cannot be read counts as a system role.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {"diskutil", "list", "--target", "apfs", "--fail", "Unable to list"}).succeeded());
    EXPECT_EQ(lookup.startupBlockEligibility(QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4")),
              E::ineligible("it has a macOS system role"));
}
