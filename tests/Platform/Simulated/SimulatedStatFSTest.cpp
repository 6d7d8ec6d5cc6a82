// statfs on the simulated Mac: sizes from the state, real paths from this
// machine, and the knobs that make a mount point hang or fail.

#include "Platform/MacErrno.h"
#include "Platform/Simulated/SimulatedStatFS.h"
#include "support/SimulatedMac.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace larkspire;

namespace {

class SimulatedStatFSTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mac.isValid()) << mac.error().toStdString(); }

    SimulatedMac mac;
    SimulatedStatFS statfs{mac.root()};
};

qint64 total(const StatfsCall::Result &r) { return qint64(r.blocks) * r.blockSize; }
qint64 available(const StatfsCall::Result &r) { return qint64(r.availableBlocks) * r.blockSize; }

} // namespace

TEST_F(SimulatedStatFSTest, AVolumeAnswersWithItsSizeAndUse)
{
    const qint64 size = 299995054080;
    auto r = statfs.statfs("/Volumes/Photos");
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(total(r), size / 4096 * 4096);
    EXPECT_EQ(available(r), (size - 100000000000) / 4096 * 4096);
    EXPECT_EQ(r.fileSystemTypeName, "exfat");
    EXPECT_EQ(r.mountedOn, "/Volumes/Photos");
    EXPECT_EQ(r.flags & StatfsCall::ReadOnlyFlag, 0u);

    ASSERT_TRUE(mac.control("set-usage", {"/Volumes/Photos", "200000000000"}).succeeded());
    EXPECT_EQ(available(statfs.statfs("/Volumes/Photos")), (size - 200000000000) / 4096 * 4096);
}

TEST_F(SimulatedStatFSTest, APFSVolumesShareTheirContainersSpaceAndTheRootIsReadOnly)
{
    const auto data = statfs.statfs("/Volumes/Data");
    const auto backup = statfs.statfs("/Volumes/Time Machine");
    ASSERT_EQ(data.error, 0);
    EXPECT_EQ(total(data), 700000000000 / 4096 * 4096);
    EXPECT_EQ(available(data), available(backup));
    EXPECT_EQ(available(data), (700000000000 - 120000000000 - 200000000000 - 5000000000) / 4096 * 4096);

    const auto root = statfs.statfs("/");
    ASSERT_EQ(root.error, 0);
    EXPECT_EQ(root.mountedFrom, "/dev/disk1s1s1");
    EXPECT_NE(root.flags & StatfsCall::ReadOnlyFlag, 0u);
}

TEST_F(SimulatedStatFSTest, PathsInsideAMountPointBelongToItIfTheyExist)
{
    QDir().mkpath(mac.path("/Volumes/Photos/DCIM"));
    EXPECT_EQ(statfs.statfs("/Volumes/Photos/DCIM").mountedOn, "/Volumes/Photos");
    EXPECT_EQ(statfs.statfs("/Volumes/Photos/nothing").error, MacErrno::noSuchFile);
    EXPECT_EQ(statfs.statfs("/Volumes/Vault").error, MacErrno::noSuchFile);
}

TEST_F(SimulatedStatFSTest, NetworkSharesAnswerWithTheServersFigures)
{
    QTemporaryDir home;
    ASSERT_TRUE(mac.run("/sbin/mount_nfs", {"-o", "resvport", "files.local:/export/media", home.path()}).succeeded());
    const auto r = statfs.statfs(home.path());
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.fileSystemTypeName, "nfs");
    EXPECT_EQ(total(r), 8000000000000 / 4096 * 4096);
    EXPECT_EQ(available(r), 5000000000000 / 4096 * 4096);
}

TEST_F(SimulatedStatFSTest, RealPathsOutsideTheSimulatedMountsAreThisMachines)
{
    QTemporaryDir dir;
    const auto r = statfs.statfs(dir.path());
    EXPECT_EQ(r.error, 0);
    EXPECT_GT(r.blocks, 0u);
    EXPECT_TRUE(r.mountedOn.isEmpty());
    EXPECT_EQ(statfs.statfs(dir.filePath("missing/deeper")).error, MacErrno::noSuchFile);
}

TEST_F(SimulatedStatFSTest, AnErrorKnobAnswersWithAMacErrorNumber)
{
    ASSERT_TRUE(mac.control("fault", {"statfs", "--target", "/Volumes/Photos", "--status", "70", "--times", "0"}).succeeded());
    EXPECT_EQ(statfs.statfs("/Volumes/Photos").error, MacErrno::stale);
    EXPECT_EQ(statfs.statfs("/Volumes/Photos").error, MacErrno::stale);
    EXPECT_EQ(statfs.statfs("/Volumes/Data").error, 0);
    ASSERT_TRUE(mac.control("fault", {"--clear"}).succeeded());
    EXPECT_EQ(statfs.statfs("/Volumes/Photos").error, 0);
}

TEST_F(SimulatedStatFSTest, AHangingMountPointBlocksUntilReleased)
{
    ASSERT_TRUE(mac.control("fault", {"statfs", "--target", "/Volumes/Photos", "--hang"}).succeeded());
    auto call = std::async(std::launch::async, [this] { return statfs.statfs("/Volumes/Photos"); });
    EXPECT_EQ(call.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    ASSERT_TRUE(mac.control("fault", {"--release"}).succeeded());
    ASSERT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(call.get().error, 0);
}
