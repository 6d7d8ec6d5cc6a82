/*
 * Checks how Linux file system facts are turned into the macOS terms that the rest of the program
 * works with. Mount table text becomes rows with macOS type names, statfs results carry macOS
 * error numbers, and those numbers have macOS names and texts. Parsing is tested on fixed text,
 * first directly and then through a file, while one test reads the real mount table through the
 * Platform and another asks the real file system for its capacity.
 */
#include "Platform/Linux/LinuxErrno.h"
#include "Platform/Linux/LinuxMountTableSource.h"
#include "Platform/Linux/LinuxStatfsCall.h"
#include "Platform/MacErrno.h"
#include "Platform/Platform.h"
#include "Utilities/MountTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// In each full line the fifth and sixth fields are the mount point and its options, followed by
// optional fields such as shared:1. The type, source and super block options come after the lone
// dash, so that dash has to be searched for instead of counted to. The last two lines are broken:
// one has no dash, the other nothing behind it.
const QByteArray kMountInfo =
    "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
    "48 22 0:41 / /mnt/My\\040Share rw,nosuid,nodev,relatime shared:120 - cifs //nas/My\\040Share "
    "rw,vers=3.1.1,cache=strict\n"
    "49 22 0:42 / /mnt/home rw,relatime shared:121 - nfs4 server:/exports/home rw,vers=4.2\n"
    "50 22 0:43 / /mnt/dav rw,nosuid,nodev,relatime shared:122 - fuse.davfs2 https://dav.example.com/files "
    "rw,user_id=0\n"
    "51 22 7:3 / /mnt/iso ro,relatime shared:123 - iso9660 /dev/loop3 ro,nojoliet\n"
    "52 22 8:17 / /mnt/stick rw,relatime - vfat /dev/sdb1 ro,fmask=0022\n"
    "53 22 0:44 / /mnt/a\\134b\\011c rw - smb3 //srv/x rw\n"
    "54 22 0:45 / /mnt/old rw - nfs srv:/old rw\n"
    "55 22 0:46 / /mnt/dav2 rw - davfs http://h/p rw\n"
    "garbage line without separator\n"
    "56 22 0:47 / /mnt/short rw -\n";

} // namespace

TEST(LinuxMountTableSource, ParsesMountInfoWithEscapesTypesAndFlags)
{
    const QList<MountTableSource::Row> rows = LinuxMountTableSource::parse(kMountInfo);
    // Eleven lines go in and nine rows come out: the two broken ones are skipped without ending
    // the parse.
    ASSERT_EQ(rows.size(), 9);

    EXPECT_EQ(rows[0].mountPoint, QByteArray("/"));
    EXPECT_EQ(rows[0].source, QByteArray("/dev/nvme0n1p2"));
    EXPECT_EQ(rows[0].fileSystemType, QByteArray("ext4"));
    // The options contain errors=remount-ro, which must not be taken for the option ro.
    EXPECT_FALSE(rows[0].isReadOnly);

    // The kernel writes a space as the octal escape \040, in the source as well as in the mount
    // point.
    EXPECT_EQ(rows[1].mountPoint, QByteArray("/mnt/My Share"));
    EXPECT_EQ(rows[1].source, QByteArray("//nas/My Share"));
    EXPECT_EQ(rows[1].fileSystemType, QByteArray("smbfs"));

    // Linux type names are folded into the macOS ones: nfs4 becomes nfs, cifs and smb3 become
    // smbfs, fuse.davfs2 and davfs become webdav.
    EXPECT_EQ(rows[2].fileSystemType, QByteArray("nfs"));
    EXPECT_EQ(rows[2].source, QByteArray("server:/exports/home"));
    EXPECT_EQ(rows[3].fileSystemType, QByteArray("webdav"));
    EXPECT_EQ(rows[3].source, QByteArray("https://dav.example.com/files"));

    EXPECT_TRUE(rows[4].isReadOnly) << "read-only mount";
    EXPECT_EQ(rows[4].fileSystemType, QByteArray("iso9660"));
    // This mount's own options say rw and only the super block options say ro, so both sets have
    // to be looked at.
    EXPECT_TRUE(rows[5].isReadOnly) << "read-only super block";

    // \134 is a backslash and \011 a tab, so every octal escape has to be decoded, not just the
    // one for a space.
    EXPECT_EQ(rows[6].mountPoint, QByteArray("/mnt/a\\b\tc"));
    EXPECT_EQ(rows[6].fileSystemType, QByteArray("smbfs"));
    EXPECT_EQ(rows[7].fileSystemType, QByteArray("nfs"));
    EXPECT_EQ(rows[8].fileSystemType, QByteArray("webdav"));
}

TEST(LinuxMountTableSource, ReadFillsAtMostTheBufferLikeGetfsstat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mountinfo"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMountInfo);
    file.close();

    LinuxMountTableSource source(path);
    EXPECT_EQ(source.count(), 9);
    // The result is the number of rows filled, not the number there are: 4 of 9 here, and 9 with
    // room for 20.
    std::vector<MountTableSource::Row> small(4);
    EXPECT_EQ(source.read(small), 4);
    EXPECT_EQ(small[3].fileSystemType, QByteArray("webdav"));
    std::vector<MountTableSource::Row> large(20);
    EXPECT_EQ(source.read(large), 9);

    LinuxMountTableSource missing(dir.filePath(QStringLiteral("absent")));
    // A table that cannot be read gives a negative number, which keeps it apart from an empty one.
    EXPECT_LT(missing.count(), 0);
    EXPECT_LT(missing.read(large), 0);
}

TEST(LinuxMountTableSource, TheRealTableHasTheRootMount)
{
    // Declared before the scope so that it is destroyed after it: the scope's platform holds a
    // plain pointer to this source.
    LinuxMountTableSource source;
    PlatformScope scope;
    scope.platform().mountTable = &source;
    const auto entries = MountTable::entries();
    ASSERT_TRUE(entries);
    bool hasRoot = false;
    for (const MountEntry &e : *entries)
        hasRoot = hasRoot || e.mountPoint == QLatin1String("/");
    EXPECT_TRUE(hasRoot);
}

TEST(LinuxStatfsCall, ReadsCapacityAndReportsErrorsInMacNumbering)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LinuxStatfsCall call;
    const StatfsCall::Result ok = call.statfs(dir.path());
    EXPECT_EQ(ok.error, 0);
    EXPECT_GT(ok.blockSize, 0u);
    EXPECT_GT(ok.blocks, 0u);
    EXPECT_LE(ok.availableBlocks, ok.blocks);

    // ENOENT is 2 in both numberings, so this shows that the error is reported; the renumbering
    // itself is tested below.
    EXPECT_EQ(call.statfs(dir.filePath(QStringLiteral("missing"))).error, MacErrno::noSuchFile);
}

TEST(LinuxErrno, MapsToMacNumbering)
{
    // EAGAIN and EDEADLK have swapped numbers: 11 and 35 on Linux, 35 and 11 on macOS. Passed on
    // unchanged, each would be read as the other. ENOMEDIUM and EKEYEXPIRED don't exist on macOS
    // and become 6 (ENXIO) and 5 (EIO).
    const std::pair<int, int> cases[] = {
        {ENOENT, 2},     {EACCES, 13},    {EAGAIN, 35},       {EDEADLK, 11},   {ESTALE, 70},
        {ENOTCONN, 57},  {EHOSTDOWN, 64}, {ETIMEDOUT, 60},    {EHOSTUNREACH, 65}, {ECONNREFUSED, 61},
        {ENAMETOOLONG, 63}, {ELOOP, 62},  {EOPNOTSUPP, 45},   {EDQUOT, 69},    {ENOMEDIUM, 6},
        {EKEYEXPIRED, 5},
    };
    for (const auto &[linuxError, macError] : cases)
        EXPECT_EQ(macErrnoFromLinux(linuxError), macError) << "Linux errno " << linuxError;
}

TEST(MacErrno, NamesAndTexts)
{
    EXPECT_EQ(MacErrno::name(70), QStringLiteral("ESTALE"));
    EXPECT_EQ(MacErrno::description(70), QStringLiteral("Stale NFS file handle"));
    EXPECT_EQ(MacErrno::description(57), QStringLiteral("Socket is not connected"));
    EXPECT_EQ(MacErrno::description(64), QStringLiteral("Host is down"));
    EXPECT_EQ(MacErrno::description(60), QStringLiteral("Operation timed out"));
    // 106 is the highest number with a text. 107 is ENOTCONN on Linux, so a number that was not
    // translated shows up as unknown instead of getting a wrong text.
    EXPECT_EQ(MacErrno::description(106), QStringLiteral("Interface output queue is full"));
    EXPECT_EQ(MacErrno::description(107), QStringLiteral("Unknown error: 107"));
    EXPECT_EQ(MacErrno::description(-1), QStringLiteral("Unknown error: -1"));
    EXPECT_TRUE(MacErrno::name(200).isEmpty());
}
