// The disk list decoded straight from `diskutil list -plist`'s XML holds what
// the property-list tree holds, read by the own reader and by libplist alike,
// on captures, odd shapes and damaged copies; and a first pass that only asks
// for mount points asks for the same ones as a whole first pass.
#include "Managers/DiskListParser.h"

#include "Platform/Platform.h"
#include "Utilities/PropertyList.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace larkspire;
using Listing = DiskListParser::Listing;

namespace {

// A file that can't be opened gives the same empty bytes as an empty file, so a test that needs
// the content has to check for that itself.
QByteArray listingFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The captured listings and the fuzz seeds' XML.
QList<QPair<QString, QByteArray>> listingDocuments()
{
    QList<QPair<QString, QByteArray>> documents;
    const QDir captures(QStringLiteral(LARKSPIRE_CAPTURES_DIR));
    for (const QString &name : captures.entryList({QStringLiteral("diskutil-*.plist")}, QDir::Files))
        documents.append({name, listingFile(captures.filePath(name))});
    // The macro is joined to the path next to it at compile time, so it must be a string literal.
    const QDir seeds(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/../../fuzz/seeds/PropertyListFuzzer"));
    for (const QString &name : seeds.entryList({QStringLiteral("*.xml")}, QDir::Files))
        documents.append({name, listingFile(seeds.filePath(name))});
    return documents;
}

// Puts `body` in as it stands, so a case can hold several roots or bytes that are not valid UTF-8.
QByteArray inPlist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

/// Both readings of `bytes` agree, with each other and with libplist's tree.
void expectSameListing(const QByteArray &bytes, const QString &label)
{
    // The tree reading comes first and is the yardstick: `decode` must succeed or fail exactly
    // when it does.
    QString treeError;
    const auto tree = PropertyList::parseCommandOutput(bytes, &treeError);
    QString error;
    const auto listing = Listing::decode(bytes, &error);
    // A failed ASSERT leaves only this helper, so the caller's loop goes on with its next
    // document. It also guards the code below, which reads both values once it knows that the tree
    // is there.
    ASSERT_EQ(listing.has_value(), tree.has_value()) << qPrintable(label);
    if (!tree) {
        // When both fail, the error texts must match too, so a caller sees the same message
        // whichever way the bytes were read.
        EXPECT_EQ(error, treeError) << qPrintable(label);
        return;
    }
    EXPECT_TRUE(*listing == Listing::from(*tree)) << qPrintable(label);
    // libplist gets only XML here. Binary lists and copies with a NUL byte are compared with the
    // tree alone.
    if (!bytes.startsWith("bplist00") && !bytes.contains('\0')) {
        // If libplist gives no result, nothing is compared: its verdict on damaged input does not
        // have to match.
        if (const auto reference = PropertyList::parseXmlWithLibplist(bytes)) {
            EXPECT_TRUE(*listing == Listing::from(*reference)) << qPrintable(label) << " (libplist)";
        }
    }
}

} // namespace

// Runs the real captures and the seeds through both readings, then looks at one capture value by
// value, since two readings that agree could still both be wrong.
TEST(DiskListParserListing, CapturesAndSeedsDecodeAsTheirTree)
{
    const auto documents = listingDocuments();
    // A missing or empty directory just gives no names, and the loop would then pass without
    // checking anything. This floor catches that, as the count of listings with entries does
    // below.
    ASSERT_GE(documents.size(), 4);
    int withEntries = 0;
    for (const auto &[name, bytes] : documents) {
        expectSameListing(bytes, name);
        const auto listing = Listing::decode(bytes);
        if (listing && listing->entries && !listing->entries->isEmpty())
            ++withEntries;
    }
    EXPECT_GE(withEntries, 3) << "the captured listings list disks";

    // A real listing in detail: the values the parser reads, with their types.
    const auto capture = Listing::decode(
        listingFile(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/diskutil-list-corestorage-internal-plus-usb-ntfs.plist")));
    ASSERT_TRUE(capture && capture->isDictionary && capture->entries);
    const DiskListParser::ListedEntry &disk0 = capture->entries->first();
    EXPECT_EQ(disk0.deviceIdentifier, QStringLiteral("disk0"));
    EXPECT_EQ(disk0.content, QStringLiteral("GUID_partition_scheme"));
    // Checked before the items are read, because a list can hold items and still not be usable.
    ASSERT_TRUE(disk0.partitions.usable());
    EXPECT_EQ(disk0.partitions.items.size(), 3);
    EXPECT_EQ(disk0.partitions.items[1].content, QStringLiteral("Apple_CoreStorage"));
    // A missing size counts as 0 and fails here, the same as a size that was read as zero.
    EXPECT_TRUE(disk0.size.value_or(0) > 0);
}

// Feeds in markup that is well formed in parts but has unexpected types, duplicates or nesting.
// The tree reading sets the expected result, so the cases need no expected values of their own.
TEST(DiskListParserListing, OddShapesReadAsTheTreeReadsThem)
{
    // One well-formed volume, put into several cases so that a good element stands beside the odd
    // ones.
    const QByteArray volume = "<dict><key>DeviceIdentifier</key><string>disk4s1</string>"
                              "<key>Size</key><integer>100</integer></dict>";
    // The checks after the loop pick cases by position: `cases[1]` is the partition list with
    // foreign elements and `cases[2]` the entry list with one. A new case must therefore go in
    // after those two.
    const struct {
        const char *label;
        QByteArray body;
    } cases[] = {
        {"a later duplicate of another type wins",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>DeviceIdentifier</key><string>disk4</string>"
         "<key>Size</key><integer>5</integer><key>Size</key><string>5</string></dict></array></dict>"},
        {"a list with an element that is no dictionary",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>DeviceIdentifier</key><string>disk4</string>"
         "<key>Partitions</key><array>" + volume + "<string>x</string><array/></array></dict></array></dict>"},
        {"an entry list with an element that is no dictionary",
         "<dict><key>AllDisksAndPartitions</key><array><dict/><integer>1</integer></array></dict>"},
        {"values of every other type under known keys",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>DeviceIdentifier</key><dict/>"
         "<key>MountPoint</key><array/><key>APFSPhysicalStores</key><true/><key>Partitions</key><dict/>"
         "<key>OSInternal</key><string>yes</string><key>VolumeName</key><real>1.5</real>"
         "<key>Content</key><data>QUJD</data><key>DiskUUID</key><date>2020-01-01T00:00:00Z</date>"
         "<key>APFSVolumes</key><array>" + volume + "</array></dict></array></dict>"},
        {"entities, CDATA and comments in keys and texts",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>Devic&#101;Identifier</key>"
         "<string><![CDATA[disk<4>]]></string><key>Volume<!-- c -->Name</key><string>A &amp; B</string>"
         "<key>MountedSnapshots</key><array><dict><key>SnapshotName</key><string>s</string>"
         "<key>SnapshotUUID</key><string>u</string></dict></array></dict></array></dict>"},
        {"a second key is the first one's value",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>VolumeName</key><key>Named</key>"
         "<key>DeviceIdentifier</key><string>disk4</string></dict></array></dict>"},
        {"a key without a value",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>Size</key></dict></array></dict>"},
        {"stores with and without an identifier",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>APFSPhysicalStores</key><array>"
         "<dict><key>DeviceIdentifier</key><string>disk4s2</string></dict><dict/></array></dict></array></dict>"},
        {"the entry list twice, the later one wins",
         "<dict><key>AllDisksAndPartitions</key><array><dict/></array><key>AllDisksAndPartitions</key><string>no</string></dict>"},
        {"an empty root stays open to what follows it",
         "<dict/><key>AllDisksAndPartitions</key><array>" + volume + "</array>"},
        {"a root that is no dictionary", "<array><dict/></array>"},
        {"no entry list", "<dict><key>WholeDisks</key><array><string>disk4</string></array></dict>"},
        {"a non-ASCII key beside the known ones",
         "<dict><key>AllDisksAndPartitions</key><array><dict><key>Siz\xC3\xA9</key><integer>1</integer>"
         "<key>Size\xFF</key><integer>2</integer><key>Size</key><integer>3</integer></dict></array></dict>"},
    };
    for (const auto &c : cases)
        expectSameListing(inPlist(c.body), QString::fromUtf8(c.label));

    // An array as root is no error: decoding succeeds and only `isDictionary` tells the
    // difference.
    EXPECT_FALSE(Listing::decode(inPlist("<array><dict/></array>"))->isDictionary);
    // The list holds one dictionary and one integer. That single integer leaves `entries` without
    // a value, so the good entry is not kept either.
    EXPECT_FALSE(Listing::decode(inPlist(cases[2].body))->entries.has_value());
    const auto odd = Listing::decode(inPlist(cases[1].body));
    ASSERT_TRUE(odd && odd->entries);
    // The list holds a volume, a string and an empty array. Unlike the entry list, it keeps all
    // three as items and is marked as not usable instead.
    EXPECT_FALSE(odd->entries->first().partitions.usable());
    EXPECT_EQ(odd->entries->first().partitions.items.size(), 3) << "each element stands as an item";
}

// Cut lengths go up in steps of 7 from 0, so the empty document is among them, and damaged
// positions in steps of 11. Whether a copy still parses doesn't matter, only that both readings
// treat it alike.
TEST(DiskListParserListing, DamagedCopiesFailOrReadAsTheTreeReadsThem)
{
    const QByteArray capture =
        listingFile(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/diskutil-list-external-usb-fat32-stick.plist"));
    // An unreadable capture would have size 0, and both loops would then run no checks.
    ASSERT_FALSE(capture.isEmpty());
    // Every cut, and every byte replaced by characters that change the markup.
    for (qsizetype length = 0; length < capture.size(); length += 7)
        expectSameListing(capture.left(length), QStringLiteral("cut at %1").arg(length));
    // Each replacement starts from a fresh copy of the capture, so a document has at most one
    // changed byte. At position 22, for example, six copies are tried, one for each character.
    for (qsizetype at = 0; at < capture.size(); at += 11) {
        for (const char replacement : {'<', '>', '/', '&', '\0', 'x'}) {
            QByteArray damaged = capture;
            damaged[at] = replacement;
            expectSameListing(damaged, QStringLiteral("'%1' at %2").arg(QChar(replacement)).arg(at));
        }
    }
    // Binary lists are read through the tree.
    const auto value = PropertyList::parse(capture);
    // Stops the test before the tree is turned into a binary list, which needs a parsed value.
    ASSERT_TRUE(value);
    expectSameListing(PropertyList::toBinary(*value), QStringLiteral("binary"));
}

// Builds the disks twice, once with a full first pass and once with a first pass that only
// collects mount points. Both ways must ask for the same paths and end with the same disks.
TEST(DiskListParserListing, AFirstPassThatOnlyAsksAsksForTheSameMountPoints)
{
    PlatformScope scope;
    // Six disks, disk4 to disk9, with three mounted slices each, make 18 volumes that can ask for
    // their usage.
    QByteArray body = "<dict><key>AllDisksAndPartitions</key><array>";
    for (int disk = 4; disk < 10; ++disk) {
        const QByteArray id = "disk" + QByteArray::number(disk);
        body += "<dict><key>DeviceIdentifier</key><string>" + id + "</string><key>Size</key><integer>1000</integer>"
                "<key>Partitions</key><array>";
        for (int slice = 1; slice <= 3; ++slice) {
            const QByteArray part = id + "s" + QByteArray::number(slice);
            // The disk and slice numbers fill the last digits of the first and last UUID groups.
            // Slice 2 of disk6 gets 00000006-0000-0000-0000-000000000002, which the ignored ID
            // below names after its "NONE-" prefix. Both numbers must stay single digits, or the
            // groups would grow too long.
            body += "<dict><key>DeviceIdentifier</key><string>" + part + "</string><key>Size</key><integer>300</integer>"
                    "<key>Content</key><string>Microsoft Basic Data</string><key>VolumeUUID</key><string>0000000"
                    + QByteArray::number(disk) + "-0000-0000-0000-00000000000" + QByteArray::number(slice)
                    + "</string><key>MountPoint</key><string>/Volumes/" + part + "</string></dict>";
        }
        body += "</array></dict>";
    }
    body += "</array></dict>";
    const auto listing = Listing::decode(inPlist(body));
    ASSERT_TRUE(listing && listing->entries);

    // With one volume ignored (it asks for nothing in either way) and with
    // none (a pass that only asks then makes no volume at all).
    const struct {
        // Ignoring one of the 18 volumes leaves 17 that ask. With an empty set all 18 do.
        QSet<QString> ignored;
        qsizetype asked;
    } cases[] = {
        {{QStringLiteral("NONE-00000006-0000-0000-0000-000000000002")}, 17},
        {{}, 18},
    };
    for (const auto &filter : cases) {
        SCOPED_TRACE(filter.asked);
        DiskListParser parser;
        parser.filters.ignoredIDs = filter.ignored;
        // Plays both passes: the first has no outcomes and leaves the mount points it needs in
        // `pendingMountPoints`, the second gets an answer for every one of them. Only the flag
        // differs between two calls, so a difference in the results must come from it.
        const auto build = [&](bool onlyAsking) {
            DiskListParser::UsagePass usage;
            usage.dropsFirstResultWhenPending = onlyAsking;
            (void)parser.buildDisks(*listing->entries, {}, {}, {}, usage);
            // Copied before `usage` goes into the second pass, so what is compared later is what
            // the first pass asked for.
            const QStringList asked = usage.pendingMountPoints;
            QHash<QString, FileSystemUsage::Outcome> outcomes;
            for (const QString &path : asked)
                outcomes.insert(path, FileSystemUsage::Outcome::usage(300, 100));
            // Without this the second pass would have no usage figures to work with. The answer is
            // the same for every path, so the order of asking can't change the figures.
            usage.outcomes = outcomes;
            return std::pair(asked, parser.buildDisks(*listing->entries, {}, {}, {}, usage));
        };
        const auto [askedWhole, whole] = build(false);
        const auto [askedOnly, second] = build(true);
        EXPECT_EQ(askedWhole.size(), filter.asked);
        // Compares the lists as they are, so the order of the mount points must match as well as
        // their number.
        EXPECT_EQ(askedOnly, askedWhole);
        EXPECT_EQ(second, whole);
        // Ignoring a volume removes no disk, so six are expected in both cases. The ASSERT also
        // keeps the next line from indexing an empty list.
        ASSERT_EQ(whole.disks.size(), 6);
        EXPECT_EQ(whole.disks[0].partitions.size(), 3);
    }
}
