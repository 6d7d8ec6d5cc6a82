// statfs on the simulated Mac: sizes from the state, real paths from this
// machine, and the knobs that make a mount point hang or fail.

#include "Platform/MacErrno.h"
#include "Platform/Simulated/SimulatedStatFS.h"
#include "support/SimulatedMac.h"

#include "state/FileSystems.h"
#include "state/StateStore.h"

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
    // Reads the folder of mac, so it must be declared after it.
    SimulatedStatFS statfs{mac.root()};
};

// The cast comes before the multiplication so that it is done in 64 bits; these sizes do not fit
// in 32.
qint64 total(const StatfsCall::Result &r) { return qint64(r.blocks) * r.blockSize; }
qint64 available(const StatfsCall::Result &r) { return qint64(r.availableBlocks) * r.blockSize; }

} // namespace

TEST_F(SimulatedStatFSTest, AVolumeAnswersWithItsSizeAndUse)
{
    const qint64 size = 299995054080;
    auto r = statfs.statfs("/Volumes/Photos");
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(total(r), size / 4096 * 4096);
    // Space is counted in whole blocks of 4096 bytes and rounded down. Here 199995054080 free
    // bytes make 48826917.5 blocks, so 48826917 are reported, which is 199995052032 bytes.
    EXPECT_EQ(available(r), (size - 100000000000) / 4096 * 4096);
    EXPECT_EQ(r.fileSystemTypeName, "exfat");
    EXPECT_EQ(r.mountedOn, "/Volumes/Photos");
    EXPECT_EQ(r.flags & StatfsCall::ReadOnlyFlag, 0u);

    ASSERT_TRUE(mac.control("set-usage", {"/Volumes/Photos", "200000000000"}).succeeded());
    // The new usage is seen by the next call on the same object, so no earlier answer may be kept.
    EXPECT_EQ(available(statfs.statfs("/Volumes/Photos")), (size - 200000000000) / 4096 * 4096);
}

TEST_F(SimulatedStatFSTest, APFSVolumesShareTheirContainersSpaceAndTheRootIsReadOnly)
{
    const auto data = statfs.statfs("/Volumes/Data");
    const auto backup = statfs.statfs("/Volumes/Time Machine");
    ASSERT_EQ(data.error, 0);
    EXPECT_EQ(total(data), 700000000000 / 4096 * 4096);
    // Both volumes draw on one container, so they report the same free space however much each of
    // them uses.
    EXPECT_EQ(available(data), available(backup));
    // The use of all volumes is taken from the container's size: 375000000000 bytes remain, or
    // 91552734 whole blocks, which is 374999998464 bytes.
    EXPECT_EQ(available(data), (700000000000 - 120000000000 - 200000000000 - 5000000000) / 4096 * 4096);

    const auto root = statfs.statfs("/");
    ASSERT_EQ(root.error, 0);
    EXPECT_EQ(root.mountedFrom, "/dev/disk1s1s1");
    EXPECT_NE(root.flags & StatfsCall::ReadOnlyFlag, 0u);
}

TEST_F(SimulatedStatFSTest, PathsInsideAMountPointBelongToItIfTheyExist)
{
    // mac.path turns a simulated path into the real one inside the Mac's folder, so the directory
    // is made there and not in this machine's own /Volumes.
    QDir().mkpath(mac.path("/Volumes/Photos/DCIM"));
    EXPECT_EQ(statfs.statfs("/Volumes/Photos/DCIM").mountedOn, "/Volumes/Photos");
    // Lying below a mount point is not enough: a path that does not exist gives an error and not
    // the volume's figures. Vault, being locked, has no mount point to answer for.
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
    // Both figures divide evenly by 4096, so nothing is lost to rounding here.
    EXPECT_EQ(total(r), 8000000000000 / 4096 * 4096);
    EXPECT_EQ(available(r), 5000000000000 / 4096 * 4096);
}

TEST_F(SimulatedStatFSTest, RealPathsOutsideTheSimulatedMountsAreThisMachines)
{
    QTemporaryDir dir;
    const auto r = statfs.statfs(dir.path());
    EXPECT_EQ(r.error, 0);
    EXPECT_GT(r.blocks, 0u);
    // The empty mountedOn marks an answer that belongs to no simulated mount.
    EXPECT_TRUE(r.mountedOn.isEmpty());
    EXPECT_EQ(statfs.statfs(dir.filePath("missing/deeper")).error, MacErrno::noSuchFile);
}

TEST_F(SimulatedStatFSTest, AnErrorKnobAnswersWithAMacErrorNumber)
{
    // With --times 0 the knob stays on until it is cleared, which is why two calls in a row fail.
    // Only the target is affected, so Data still answers.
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
    // The call blocks, so it runs on a thread of its own while this one checks that it hangs and
    // then releases it.
    auto call = std::async(std::launch::async, [this] { return statfs.statfs("/Volumes/Photos"); });
    EXPECT_EQ(call.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    ASSERT_TRUE(mac.control("fault", {"--release"}).succeeded());
    ASSERT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Once released, the call ends with a normal answer rather than an error.
    EXPECT_EQ(call.get().error, 0);
}

TEST_F(SimulatedStatFSTest, TheMountIndexFindsWhatAFullScanFinds)
{
    using namespace simmac;
    QTemporaryDir home;
    ASSERT_TRUE(mac.run("/sbin/mount_nfs", {"-o", "resvport", "files.local:/export/media", home.path()}).succeeded());
    const StateStore store{Folder(mac.root())};
    const auto view = store.view();
    ASSERT_TRUE(view);
    // Besides plain mount points these include doubled slashes, a dot, a trailing slash, paths
    // below a mount that need not exist, a relative path and an empty one. In each case the index
    // must agree with the scan, even where neither finds a mount.
    const QString paths[] = {"/",
                             "/Volumes",
                             "/Volumes/Data",
                             "/Volumes/Data/sub/deeper",
                             "/Volumes//Data/./sub/",
                             "/Volumes/Photos/DCIM",
                             "/Volumes/Time Machine",
                             "/Volumes/Vault",
                             "/dev",
                             "/dev/disk4",
                             home.path(),
                             home.path() + "/Movies/a",
                             QDir::tempPath(),
                             "/",
                             "relative/path",
                             ""};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const auto indexed = view->containing(path);
        const auto scanned = FileSystems::containing(view->state(), path);
        // Fatal, since both results are dereferenced below once the indexed one is known to hold a
        // value.
        ASSERT_EQ(indexed.has_value(), scanned.has_value());
        if (indexed) {
            EXPECT_EQ(indexed->mountPoint, scanned->mountPoint);
            EXPECT_EQ(indexed->source, scanned->source);
        }
    }
    // Fixed answers are needed as well, because the comparison above would also pass if both ways
    // were wrong alike.
    EXPECT_EQ(view->containing("/Volumes/Data/sub")->mountPoint, "/Volumes/Data");
    EXPECT_EQ(view->containing(home.path() + "/Movies")->mountPoint, home.path());
    // The share is mounted on a folder below the temporary directory, which does not make the
    // directory itself part of it. Nor does the simulated root claim this real path.
    EXPECT_FALSE(view->containing(QDir::tempPath()).has_value());
}

TEST_F(SimulatedStatFSTest, TheSharedStateIsReusedWhileUnchangedAndFollowsEveryWrite)
{
    using namespace simmac;
    const StateStore store{Folder(mac.root())};
    const auto first = store.view();
    ASSERT_TRUE(first);
    // Equal to the first view, so an unchanged state is not loaded anew.
    EXPECT_EQ(store.view(), first);
    // Writes in quick succession that keep the file's size: each is seen.
    for (int count = 10; count < 30; ++count) {
        // The counts run from 10 to 29, two digits each, which is what keeps the size equal. A
        // check for changes by file size alone would miss them.
        ASSERT_TRUE(store.update([count](State &s) {
            s.wakeCount = count;
            return true;
        }));
        const auto current = store.view();
        ASSERT_TRUE(current);
        EXPECT_EQ(current->state().wakeCount, count);
    }
    // A write by another process is seen too, and the view handed out before stays as it was.
    ASSERT_TRUE(mac.control("set-usage", {"/Volumes/Photos", "200000000000"}).succeeded());
    EXPECT_NE(store.view(), first);
    // The last count written was 29. The first view was taken before any of the writes, so finding
    // 29 in it would mean that they had changed a view already handed out.
    EXPECT_NE(first->state().wakeCount, 29);
}
