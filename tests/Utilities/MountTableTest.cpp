/*
 * Reads the mount table through a scripted source and checks the views made from its rows. Reading
 * takes two calls, one that counts the rows and one that fills a buffer, and the table can grow
 * between them; the tests require that no row is lost when it does. A table that cannot be read
 * gives an absent result, which is kept apart from an empty list. The fixture installs the source
 * on the scoped platform, while the MountTableViews tests pass their entries in directly and need
 * no source.
 */
#include "Utilities/MountTable.h"

#include "Platform/MountTableSource.h"
#include "Platform/Platform.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

using Row = MountTableSource::Row;

Row row(const char *source, const char *mountPoint, const char *type, bool readOnly = false)
{
    // A byte array built from a C string ends at the first NUL, which is why the test for cut
    // names builds its row by hand.
    return Row{QByteArray(source), QByteArray(mountPoint), QByteArray(type), readOnly};
}

/// A kernel table that can change between the counting and the reading call,
/// with getfsstat's semantics: the read fills at most the buffer.
class ScriptedMountTable final : public MountTableSource {
public:
    QList<Row> rows;
    /// Rows that appear right after the counting call.
    QList<Row> addedAfterCount;
    bool failCount = false;
    bool failRead = false;
    int readCalls = 0;
    // The size of each buffer offered, in call order, noted even when the read then fails.
    std::vector<std::size_t> bufferSizes;

    int count() override
    {
        if (failCount)
            return -1;
        // Taken before the extra rows go in, so the caller hears the old number: with 2 rows and
        // 20 waiting it gets 2, while the table then holds 22.
        const int n = int(rows.size());
        rows.append(addedAfterCount);
        // Makes the growth happen once; a second count would otherwise add the same rows again.
        addedAfterCount.clear();
        return n;
    }
    int read(std::span<Row> buffer) override
    {
        ++readCalls;
        bufferSizes.push_back(buffer.size());
        if (failRead)
            return -1;
        // The result never exceeds the buffer size, so a full buffer does not tell the caller
        // whether it got the whole table or just the start of it.
        const std::size_t n = std::min(buffer.size(), std::size_t(rows.size()));
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = rows.at(qsizetype(i));
        return int(n);
    }
};

class MountTableTest : public ::testing::Test {
protected:
    void SetUp() override { scope.platform().mountTable = &table; }
    PlatformScope scope;
    ScriptedMountTable table;
};

// The numbers run from `from` up to but not including from + count, so manyRows(0, 3) followed by
// manyRows(3, 1) gives V0 to V3 with no repeats.
QList<Row> manyRows(int from, int count)
{
    QList<Row> rows;
    for (int i = from; i < from + count; ++i)
        rows.append(Row{QByteArray("/dev/disk") + QByteArray::number(i), QByteArray("/Volumes/V") + QByteArray::number(i),
                        QByteArray("apfs"), false});
    return rows;
}

} // namespace

TEST_F(MountTableTest, ReadsRowsInKernelOrderWithTheirFields)
{
    table.rows = {row("/dev/disk3s1", "/", "apfs", true), row("//guest@nas/Public", "/Volumes/Public", "smbfs")};
    const auto entries = MountTable::entries();
    ASSERT_TRUE(entries);
    const QList<MountEntry> expected = {
        {QStringLiteral("/dev/disk3s1"), QStringLiteral("/"), QStringLiteral("apfs"), true},
        {QStringLiteral("//guest@nas/Public"), QStringLiteral("/Volumes/Public"), QStringLiteral("smbfs"), false},
    };
    EXPECT_EQ(*entries, expected);
}

TEST_F(MountTableTest, EmptyTableIsAnEmptyListAndAnUnreadableOneIsAbsent)
{
    auto entries = MountTable::entries();
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->isEmpty());

    table.failCount = true;
    EXPECT_FALSE(MountTable::entries());
    EXPECT_FALSE(MountTable::networkShares());
    table.failCount = false;
    // The count works again at this point, so the absent result below comes from the failed read.
    table.failRead = true;
    EXPECT_FALSE(MountTable::entries());
}

TEST_F(MountTableTest, NoSourceInstalledMeansUnreadable)
{
    scope.platform().mountTable = nullptr;
    EXPECT_FALSE(MountTable::entries());
}

TEST_F(MountTableTest, MountAddedBetweenTheTwoCallsIsStillReturned)
{
    table.rows = manyRows(0, 3);
    table.addedAfterCount = manyRows(3, 1);
    const auto entries = MountTable::entries();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 4);
    EXPECT_EQ(entries->last().mountPoint, QStringLiteral("/Volumes/V3"));
    // One read was enough for 4 rows, so the first buffer must have had room for more than the 3
    // that were counted.
    EXPECT_EQ(table.readCalls, 1);
}

TEST_F(MountTableTest, BurstOfMoreThanEightNewMountsRepeatsTheReadInsteadOfLosingRows)
{
    table.rows = manyRows(0, 2);
    table.addedAfterCount = manyRows(2, 20);
    const auto entries = MountTable::entries();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 22);
    // Compares each position from V0 to V21, so rows kept twice from an earlier, shorter read
    // would fail as surely as lost ones.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(entries->at(i).mountPoint, QStringLiteral("/Volumes/V%1").arg(i));
    EXPECT_GT(table.readCalls, 1);
    // Each repeat asks with a larger buffer than the one that came back full.
    for (std::size_t i = 1; i < table.bufferSizes.size(); ++i)
        EXPECT_GT(table.bufferSizes[i], table.bufferSizes[i - 1]);
}

TEST_F(MountTableTest, NamesAreCutAtNulAndInvalidUtf8IsReplaced)
{
    // The explicit length of 20 keeps the NUL inside the array: 12 bytes of name, the NUL and 7
    // bytes after it. The byte e9 followed by a space is not valid UTF-8, so it is expected as one
    // replacement character, with the text around it kept.
    table.rows = {Row{QByteArray("/dev/disk5s1\0garbage", 20), QByteArray("/Volumes/Caf\xe9 Photos"), QByteArray("msdos"),
                      false}};
    const auto entries = MountTable::entries();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->at(0).source, QStringLiteral("/dev/disk5s1"));
    EXPECT_EQ(entries->at(0).mountPoint, QStringLiteral("/Volumes/Caf") + QChar(0xFFFD) + QStringLiteral(" Photos"));
}

TEST(MountTableViews, ReadOnlyMountPoints)
{
    const QList<MountEntry> entries = {
        {QStringLiteral("/dev/disk1s1"), QStringLiteral("/"), QStringLiteral("apfs"), true},
        {QStringLiteral("/dev/disk4s1"), QStringLiteral("/Volumes/Stick"), QStringLiteral("msdos"), false},
        {QStringLiteral("/dev/disk5s1"), QStringLiteral("/Volumes/Archive"), QStringLiteral("hfs"), true},
    };
    EXPECT_EQ(MountTable::readOnlyMountPoints(entries),
              (QSet<QString>{QStringLiteral("/"), QStringLiteral("/Volumes/Archive")}));
}

TEST(MountTableViews, LastEntryOnAMountPointGivesItsType)
{
    const QList<MountEntry> entries = {
        {QStringLiteral("/dev/disk4s1"), QStringLiteral("/Volumes/Data"), QStringLiteral("apfs"), false},
        {QStringLiteral("//nas/Data"), QStringLiteral("/Volumes/Data"), QStringLiteral("smbfs"), false},
        {QStringLiteral("/dev/disk1s1"), QStringLiteral("/"), QStringLiteral("apfs"), false},
    };
    const auto types = MountTable::fileSystemTypes(entries);
    // Two rows share this folder and the later one wins, so the type is smbfs and not apfs, and
    // three entries give two keys.
    EXPECT_EQ(types.value(QStringLiteral("/Volumes/Data")), QStringLiteral("smbfs"));
    EXPECT_EQ(types.value(QStringLiteral("/")), QStringLiteral("apfs"));
    EXPECT_EQ(types.size(), 2);
}

TEST_F(MountTableTest, NetworkSharesTakeNetworkTypesInAnyCaseAndSkipEmptyNames)
{
    // Four of the eight rows are kept. The apfs and autofs rows are not network types, one smbfs
    // row has no source and another has no mount point. The rest keep their table order, so
    // indexes 0 to 3 are SMB, NFS, AFP and WebDAV.
    table.rows = {
        row("/dev/disk3s1", "/", "apfs"),
        row("//guest@NAS/Public", "/Volumes/Public", "SMBFS"),
        row("", "/Volumes/Orphan", "smbfs"),
        row("//nas/NoMount", "", "smbfs"),
        row("server:/exports/home", "/Volumes/home", "nfs", true),
        row("//alice@MyCloud._afpovertcp._tcp.local/alice", "/Volumes/alice", "afpfs"),
        row("https://dav.example.com/files", "/Volumes/files", "webdav"),
        row("map -hosts", "/net", "autofs"),
    };
    const auto shares = MountTable::networkShares();
    ASSERT_TRUE(shares);
    ASSERT_EQ(shares->size(), 4);
    // Case is ignored just for matching the type; the source keeps its capitals.
    EXPECT_EQ(shares->at(0).source, QStringLiteral("//guest@NAS/Public"));
    EXPECT_EQ(shares->at(0).mountPoint, QStringLiteral("/Volumes/Public"));
    EXPECT_EQ(shares->at(0).shareProtocol, ShareProtocol::smb);
    EXPECT_EQ(shares->at(1).shareProtocol, ShareProtocol::nfs);
    EXPECT_TRUE(shares->at(1).isReadOnly);
    EXPECT_FALSE(shares->at(0).isReadOnly);
    EXPECT_EQ(shares->at(2).shareProtocol, ShareProtocol::afp);
    EXPECT_EQ(shares->at(3).shareProtocol, ShareProtocol::webdav);
}
