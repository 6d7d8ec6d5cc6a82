// With USB blocking on, the blocking session refuses the system's automatic
// mounts of USB volumes; every mount Larkspire itself starts gets through.
#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "support/DiskLookup.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

constexpr int kOwnMountBound = 60'000;

class OwnMountsPastUSBBlockingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        ASSERT_TRUE(mac.waitForDisks());
        mac.scope().defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
        mounter = std::make_unique<DiskMounter>();
        ASSERT_TRUE(mounter->isSessionActive());
        Log::clearEntries();
    }
    void TearDown() override { mounter.reset(); }

    /// The volume as the disk list shows it now; null when not listed.
    const Volume *listed(const QString &name)
    {
        const auto &disks = mac.driveManager().physicalDisks();
        return disks ? test::findVolume(*disks, mac.mac().deviceOf(name)) : nullptr;
    }
    bool isMounted(const QString &name)
    {
        const auto info =
            SimulatedMac::plist(mac.mac().run("/usr/sbin/diskutil", {"info", "-plist", mac.mac().deviceOf(name)}));
        return info && !info->value("MountPoint").toString().isEmpty();
    }
    /// Unmounted by someone else, and the disk list shows it.
    bool unmountFromOutside(const QString &name)
    {
        if (!mac.mac().run("/usr/sbin/diskutil", {"unmount", mac.mac().deviceOf(name)}).succeeded())
            return false;
        return spinUntil(
            [&] {
                const Volume *volume = listed(name);
                return volume && !volume->isMounted && !mac.driveManager().busyVolumeIDs().contains(volume->id);
            },
            kOwnMountBound);
    }
    static int dissents()
    {
        int count = 0;
        for (const LogEntry &entry : Log::entries())
            count += entry.message.startsWith(QStringLiteral("Dissenting auto-mount for")) ? 1 : 0;
        return count;
    }

    SimulatedMacManagers mac;
    std::unique_ptr<DiskMounter> mounter;
};

TEST_F(OwnMountsPastUSBBlockingTest, KeepAliveMountAllAndShortcutsMountsPassWhileTheSystemsOwnIsRefused)
{
    // "Data" and "Photos" are on the USB disk.
    const Volume *data = listed("Data");
    ASSERT_TRUE(data && data->isMounted);
    ASSERT_TRUE(mac.persistence().setKeepAlive(true, *data));

    // Keep-alive: a kept volume unmounted from outside comes back at the next sweep.
    ASSERT_TRUE(unmountFromOutside("Data"));
    mac.keepAlive().sweepNow(true);
    EXPECT_TRUE(spinUntil([&] { return isMounted("Data"); }, kOwnMountBound));
    EXPECT_EQ(dissents(), 0);

    // Mount All (the popover, the hot key and Shortcuts' bulk action).
    ASSERT_TRUE(unmountFromOutside("Photos"));
    bool mountAllEnded = false;
    QStringList mountAllFailures;
    mac.driveManager().mountAllVolumes(false, MountTrigger::shortcuts, [&](const QStringList &failed) {
        mountAllFailures = failed;
        mountAllEnded = true;
    });
    ASSERT_TRUE(spinUntil([&] { return mountAllEnded; }, kOwnMountBound));
    EXPECT_EQ(mountAllFailures.join(", "), QString());
    EXPECT_TRUE(isMounted("Photos"));

    // A single volume's mount from Shortcuts.
    ASSERT_TRUE(unmountFromOutside("Photos"));
    const Volume photos = *listed("Photos");
    std::optional<OperationResult> result;
    mac.driveManager().mount(photos, false, false, true, MountTrigger::shortcuts, false,
                             [&](const OperationResult &r) { result = r; });
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, kOwnMountBound));
    EXPECT_TRUE(result->isSuccess());
    EXPECT_TRUE(isMounted("Photos"));
    EXPECT_EQ(dissents(), 0);

    // The system's own automatic mount of a USB stick plugged in is refused.
    ASSERT_TRUE(mac.mac().control("attach", {"stick"}).succeeded());
    EXPECT_FALSE(isMounted("UNTITLED"));
    EXPECT_EQ(dissents(), 1);
}

} // namespace
