// The simulated kernel mount table follows every mount and unmount of the folder.

#include "Platform/Simulated/SimulatedMountTable.h"
#include "support/SimulatedMac.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Rows hold bytes, so the texts are turned into UTF-8 here and a whole row can be compared at
// once.
MountTableSource::Row row(const QString &source, const QString &mountPoint, const QString &type, bool readOnly)
{
    return {source.toUtf8(), mountPoint.toUtf8(), type.toUtf8(), readOnly};
}

class SimulatedMountTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mac.isValid()) << mac.error().toStdString(); }

    // Gives nothing for an unreadable table as well as for a path with no mount. The test that
    // must tell these apart asks table.entries() itself.
    std::optional<MountTableSource::Row> rowAt(const QString &mountPoint) const
    {
        const auto rows = table.entries();
        if (!rows)
            return std::nullopt;
        for (const auto &r : *rows)
            if (r.mountPoint == mountPoint.toUtf8())
                return r;
        return std::nullopt;
    }

    SimulatedMac mac;
    SimulatedMountTable table{mac.root()};
};

} // namespace

TEST_F(SimulatedMountTableTest, ListsTheRootSnapshotDevfsAndMountedVolumesInMountOrder)
{
    const auto rows = table.entries();
    ASSERT_TRUE(rows);
    // Fatal, because rows 0 to 2 are read by position. It is a lower bound, as the mounted volumes
    // follow them.
    ASSERT_GE(rows->size(), 3);
    EXPECT_EQ(rows->at(0), row("/dev/disk1s1s1", "/", "apfs", true));
    // The source of devfs is a plain name, without the /dev/ prefix that disk volumes have.
    EXPECT_EQ(rows->at(1), row("devfs", "/dev", "devfs", false));
    EXPECT_EQ(rows->at(2).mountPoint, "/System/Volumes/Data");
    EXPECT_EQ(rowAt("/Volumes/Photos"), row("/dev/" + mac.deviceOf("Photos"), "/Volumes/Photos", "exfat", false));
    EXPECT_EQ(rowAt("/Volumes/Installer")->isReadOnly, true);
    // Vault is locked and so has no row at all.
    EXPECT_FALSE(rowAt("/Volumes/Vault"));
}

TEST_F(SimulatedMountTableTest, FollowsMountsUnmountsAndNetworkShares)
{
    const QString photos = mac.deviceOf("Photos");
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"unmount", photos}).succeeded());
    EXPECT_FALSE(rowAt("/Volumes/Photos"));
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"mount", "readOnly", photos}).succeeded());
    // A remounted volume goes to the end of the table instead of back to its old place, which is
    // why last() must find Photos.
    const auto remounted = table.entries()->last();
    EXPECT_EQ(remounted.mountPoint, "/Volumes/Photos");
    EXPECT_TRUE(remounted.isReadOnly);

    QTemporaryDir home;
    ASSERT_TRUE(mac.run("/sbin/mount_nfs", {"-o", "resvport", "files.local:/export/media", home.path()}).succeeded());
    // For a share the source is the server and its export, and the mount point is a real temporary
    // folder of this machine.
    EXPECT_EQ(rowAt(home.path()), row("files.local:/export/media", home.path(), "nfs", false));
    ASSERT_TRUE(mac.run("/sbin/umount", {home.path()}).succeeded());
    EXPECT_FALSE(rowAt(home.path()));
}

TEST_F(SimulatedMountTableTest, AnUnreadableTableIsAbsentNotEmpty)
{
    // The fault is used up by one read: the first entries() call fails and the second succeeds.
    // Any extra read between them would change what the checks see.
    ASSERT_TRUE(mac.control("fault", {"getfsstat", "--fail", "unreadable"}).succeeded());
    EXPECT_FALSE(table.entries());
    EXPECT_TRUE(table.entries());
    // With the state file gone there is nothing to read, and the answer must again be absent,
    // since an empty list would mean that nothing is mounted.
    QFile::remove(mac.path("/state.json"));
    EXPECT_FALSE(table.entries());
}
