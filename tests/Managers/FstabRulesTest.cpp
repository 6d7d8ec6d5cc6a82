/*
 * Pins down how the text of an fstab file is read, extended and cut back by plain string calls.
 * The app's entries are pairs: a "# Larkspire ..." marker line and, right below it, a "UUID=..."
 * line that either blocks a volume at startup or mounts it at a custom folder. Writing calls hand
 * back record texts along with the new contents, and removal needs that record to tell the app's
 * own pairs from equal ones the user wrote. Expected results are mostly complete file texts, so a
 * changed blank line or line ending fails a test. The constants and small builders below are
 * shared; no test depends on another having run.
 */
#include "Managers/FstabRules.h"
#include "support/FstabRecords.h"

#include <gtest/gtest.h>

using namespace larkspire;

// The mounted type decides whenever it is present and not empty; the partition content is only a
// fallback. So "Windows_NTFS" gives NTFS while nothing is mounted, but no result once "exfat" is
// mounted.
TEST(FstabRules, KnownUnsupportedCustomMountPointFileSystem)
{
    struct Case {
        std::optional<QString> content;
        std::optional<QString> mounted;
        // No value covers two situations: the type is not one of the unsupported ones (APFS, HFS),
        // or nothing is known about it at all.
        std::optional<QString> expected;
    };
    const auto s = [](const char *text) { return std::optional<QString>(QString::fromLatin1(text)); };
    const Case cases[] = {
        {s("Microsoft Basic Data"), s("ntfs"), s("NTFS")},
        {s("Windows_NTFS"), std::nullopt, s("NTFS")},
        {s("Windows_NTFS"), s("exfat"), std::nullopt}, // what is mounted wins
        {std::nullopt, s("udf"), s("udf")},
        {std::nullopt, s("APFS"), std::nullopt},
        {s("Apple_HFS"), s("hfs"), std::nullopt},
        {s("Windows_NTFS"), s(""), s("NTFS")}, // an empty mounted type counts as none
        {s("Apple_APFS"), std::nullopt, std::nullopt},
        {std::nullopt, s("ufsd_NTFS"), s("NTFS")},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        // The "-" in the failure text keeps a missing value apart from an empty string, which
        // prints as nothing.
        EXPECT_EQ(FstabRules::knownUnsupportedCustomMountPointFileSystem(c.content, c.mounted), c.expected)
            << c.content.value_or(QStringLiteral("-")).toStdString() << " / "
            << c.mounted.value_or(QStringLiteral("-")).toStdString();
    }
}

namespace {

// The first letters give the three a fixed sort order, which the ordering tests rely on. They are
// upper case so that toLower() yields a second spelling of the same volume.
const QString A = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString B = QStringLiteral("BBBBBBBB-0000-0000-0000-000000000002");
const QString C = QStringLiteral("CCCCCCCC-0000-0000-0000-000000000003");

// The parameters are not in field order: the struct takes the disk before the name. The default
// disk "NONE" ends up in the marker, which then reads "NONE-" plus the UUID.
ManagedVolumeInfo info(const QString &uuid, const QString &name, const QString &disk = QStringLiteral("NONE"))
{
    return {uuid, disk, name};
}

// The UUID goes in twice, once for the rule line and once inside the volume info the marker key is
// built from. The type is fixed to lower-case "apfs"; a test that needs another type builds the
// struct by hand.
FstabRules::StartupBlockAddition addition(const QString &uuid, const QString &name,
                                          const QString &disk = QStringLiteral("NONE"))
{
    return {uuid, QStringLiteral("apfs"), info(uuid, name, disk)};
}

// Builds the exact two lines expected for a block rule. Key and UUID are separate arguments so
// that a test can spell the UUID in lower case in the rule line while the marker keeps upper case.
// The ending follows both lines, so a pair is always closed.
QString blockRule(const QString &key, const QString &uuid, const QString &ending = QStringLiteral("\n"))
{
    return "# Larkspire block: " + key + ending + "UUID=" + uuid + " none apfs rw,noauto" + ending;
}

} // namespace

TEST(FstabRules, BlockRulesAreAppendedInUUIDOrderWithTheFilesLineEnding)
{
    struct Case {
        const char *name;
        QString before;
        QString after;
    };
    const QString crlf = QStringLiteral("\r\n");
    // Given in the order B, A on purpose: the expected texts have A first, so output in the order
    // of arrival would fail.
    const QList<FstabRules::StartupBlockAddition> additions{addition(B, "Two", "D2"), addition(A, "One", "D1")};
    // A file without any line break gets plain line feeds, as the empty and the unended case show.
    // Unlike a custom mount pair, a block rule is not set off by an empty line.
    const Case cases[] = {
        {"empty file", "", blockRule("D1-" + A, A) + blockRule("D2-" + B, B)},
        {"no empty line added before the rules, trailing blank lines kept", "LABEL=x /a hfs rw\n\n  \n",
         "LABEL=x /a hfs rw\n\n  \n" + blockRule("D1-" + A, A) + blockRule("D2-" + B, B)},
        {"missing final line ending added", "LABEL=x /a hfs rw", "LABEL=x /a hfs rw\n" + blockRule("D1-" + A, A) + blockRule("D2-" + B, B)},
        {"each line keeps its own ending; one CR LF anywhere gives CR LF to the new lines",
         "LABEL=x /a hfs rw\r\nLABEL=y /b hfs rw\n",
         "LABEL=x /a hfs rw\r\nLABEL=y /b hfs rw\n" + blockRule("D1-" + A, A, crlf) + blockRule("D2-" + B, B, crlf)},
    };
    for (const Case &c : cases) {
        const FstabRules::StartupBlockRewrite rewrite = FstabRules::applyingStartupBlockChanges(c.before, {}, additions, {});
        EXPECT_EQ(rewrite.contents, c.after) << c.name;
        // An empty skipped list proves that both additions were really written and none was
        // dropped without notice.
        EXPECT_TRUE(rewrite.skipped.isEmpty()) << c.name;
    }
}

// One bad addition must not stop the batch: it is reported in skipped and the remaining ones are
// still written.
TEST(FstabRules, UnsafeAdditionsAreSkippedAndTheOthersWritten)
{
    // Each of the last three breaks one rule. The disk "D\nX" would split the marker line in two,
    // the second UUID lacks its hyphens, and the type "APFS" is not lower case.
    const QList<FstabRules::StartupBlockAddition> additions{
        addition(C, "Fine"),
        addition(A, "Line feed", "D\nX"),
        addition(QStringLiteral("AAAAAAAA00000000000000000000000B"), "No hyphens"),
        {B, QStringLiteral("APFS"), info(B, "Upper-case type")},
    };
    const FstabRules::StartupBlockRewrite rewrite = FstabRules::applyingStartupBlockChanges("", {}, additions, {});
    EXPECT_EQ(rewrite.contents, blockRule("NONE-" + C, C));
    // Asserted rather than expected, because the lines below index the list and would run past its
    // end if it were shorter.
    ASSERT_EQ(rewrite.skipped.size(), 3);
    // The first two UUIDs share their eight leading letters; '-' (0x2D) sorts before '0' (0x30),
    // so the hyphenated one comes first.
    EXPECT_EQ(rewrite.skipped[0].info.name, QStringLiteral("Line feed")); // sorted by UUID text
    EXPECT_EQ(rewrite.skipped[1].info.name, QStringLiteral("No hyphens"));
    EXPECT_EQ(rewrite.skipped[2].info.name, QStringLiteral("Upper-case type"));
}

// A pair is removed only if the marker is of a requested kind and the line right below it is a
// matching rule for that volume. Anything else, including blank lines around the pair, has to come
// out unchanged.
TEST(FstabRules, RemovingRulesKeepsEveryOtherByte)
{
    struct Case {
        const char *name;
        QString before;
        QString uuid;
        QSet<QString> kinds;
        QString after;
    };
    // A custom mount pair for the same volume A, so that only the kind of marker can keep it from
    // being removed together with the block rule.
    const QString custom = "# Larkspire custom mount: disk4s1-" + A + "\nUUID=" + A + " /Volumes/X apfs rw\n";
    const Case cases[] = {
        {"the only rule goes", blockRule("NONE-" + A, A), A, {FstabRules::blockMarker}, ""},
        {"any letter case; blank lines after it stay", blockRule("NONE-" + A, A.toLower()) + "\n\n", A,
         {FstabRules::blockMarker}, "\n\n"},
        {"a block marker over a line that is no block rule stays",
         "# Larkspire block: NONE-" + A + "\nUUID=" + A + " /Volumes/Data apfs rw\n", A, {FstabRules::blockMarker},
         "# Larkspire block: NONE-" + A + "\nUUID=" + A + " /Volumes/Data apfs rw\n"},
        {"other kinds stay", custom + blockRule("NONE-" + A, A), A, {FstabRules::blockMarker}, custom},
        {"other volumes stay", blockRule("NONE-" + B, B) + blockRule("NONE-" + A, A), A, {FstabRules::blockMarker},
         blockRule("NONE-" + B, B)},
        {"CR LF kept", "x\r\n" + blockRule("NONE-" + A, A, "\r\n"), A, {FstabRules::blockMarker}, "x\r\n"},
        {"a marker on the last line stays, unended", "x\n# Larkspire block: y", A, {FstabRules::blockMarker},
         "x\n# Larkspire block: y"},
    };
    // The record is made from the same text the removal works on. With an empty record no pair
    // would be taken out, whatever its marker says.
    for (const Case &c : cases)
        EXPECT_EQ(FstabRules::removingManagedFstabEntries(c.uuid, c.kinds, c.before, test::recordOf(c.before)), c.after)
            << c.name;
}

TEST(FstabRules, OtherEntriesOfAVolume)
{
    // The marker claims a block rule, but the line below mounts the volume at a folder instead of
    // "none". The marker alone does not make an entry managed.
    const QString unmanaged = "# Larkspire block: NONE-" + A + "\nUUID=" + A + " /Volumes/Data apfs rw\n";
    EXPECT_TRUE(FstabRules::hasOtherFstabEntry(A, unmanaged));
    // The two queries have to agree: what counts as another entry of the volume is not also listed
    // as a managed block.
    EXPECT_TRUE(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, unmanaged).isEmpty());
    // The rule line has the UUID in lower case while the question uses upper case; it is still
    // recognised as the app's block rule and not as a foreign entry.
    EXPECT_FALSE(FstabRules::hasOtherFstabEntry(A, blockRule("NONE-" + A, A.toLower())));
    // Here a custom mount pair counts as another entry even though it carries the app's marker,
    // since only block rules are exempt.
    EXPECT_TRUE(FstabRules::hasOtherFstabEntry(
        A, "# Larkspire custom mount: x\nUUID=" + A.toLower() + " /Volumes/X apfs rw\n"));
    // A commented-out entry has no effect on mounting, so it does not count.
    EXPECT_FALSE(FstabRules::hasOtherFstabEntry(A, "# UUID=" + A + " /x apfs rw\n"));
    EXPECT_FALSE(FstabRules::hasOtherFstabEntry(A, "UUID=" + B + " /x apfs rw\n"));
}

// Characters that could end a line early or stay invisible in the file are refused. A tab passes
// because it can be written as an escape: a mount point with a tab comes out with \011.
TEST(FstabRules, UnsafeCharacters)
{
    struct Case {
        QString text;
        bool unsafe;
    };
    // The NUL is appended as a QChar because a C string literal would end at it. U+0085 and U+2028
    // are line breaks to some readers, which is why they are refused along with CR and LF.
    const Case cases[] = {
        {"/Volumes/Plain Name", false}, {"tab\there", false}, {"café", false},
        {"line\nfeed", true},           {"cr\rhere", true},   {QStringLiteral("zero\u200Dwidth"), true},
        {QStringLiteral("next\u0085line"), true}, {QStringLiteral("sep\u2028line"), true},
        {QStringLiteral("nul") + QChar(0) + "x", true}, {QStringLiteral("non\uFDD0char"), true},
        {QStringLiteral("emoji \U0001F600"), true}, // not assigned in Unicode 3.2
        {QString(QChar(0xD800)), true},             // half a surrogate pair
    };
    for (const Case &c : cases)
        EXPECT_EQ(FstabRules::containsUnsafeFstabCharacter(c.text), c.unsafe) << c.text.toStdString();
}

// Only the hyphenated 8-4-4-4-12 form in hexadecimal digits passes; letter case is free, even
// mixed.
TEST(FstabRules, StrictUUIDs)
{
    EXPECT_TRUE(FstabRules::isStrictFstabUUID(A));
    EXPECT_TRUE(FstabRules::isStrictFstabUUID(A.toLower()));
    EXPECT_TRUE(FstabRules::isStrictFstabUUID(QStringLiteral("aAaAaAaA-0000-0000-0000-000000000001")));
    EXPECT_FALSE(FstabRules::isStrictFstabUUID(QStringLiteral("AAAAAAAA000000000000000000000001")));
    // Still five parts when split at the hyphens, but the second is empty, so counting parts would
    // not be enough.
    EXPECT_FALSE(FstabRules::isStrictFstabUUID(QStringLiteral("AAAAAAAA--0000-0000-000000000001")));
    EXPECT_FALSE(FstabRules::isStrictFstabUUID(QStringLiteral("GAAAAAAA-0000-0000-0000-000000000001")));
    // The last group has 11 digits instead of 12.
    EXPECT_FALSE(FstabRules::isStrictFstabUUID(QStringLiteral("AAAAAAAA-0000-0000-0000-00000000001")));
}

TEST(FstabRules, CustomMountEntries)
{
    // The identifier is the disk, a hyphen and the volume's UUID. The UUID inside it has to name
    // the same volume as the separate UUID argument.
    const QString id = "disk4s1-" + A;
    // This call returns the new contents together with the record text to keep;
    // updatedFstabContents, used further down, yields the contents alone. The path holds a blank
    // and a backslash because both need escaping in a field.
    const auto written = FstabRules::customMountUpdate("LABEL=x /a hfs rw\n\n\n", A, id,
                                                       QStringLiteral("/Volumes/A B\\C"), QStringLiteral("apfs"), {});
    ASSERT_TRUE(written.ok());
    const FstabResult<QString> updated = written.value().contents;
    // The blank lines stay; they already separate the new pair.
    const QString expected = "LABEL=x /a hfs rw\n\n\n# Larkspire custom mount: " + id + "\nUUID=" + A +
                             " /Volumes/A\\040B\\\\C apfs rw\n";
    EXPECT_EQ(updated.value(), expected);
    // Fields in the file are split at blanks, so the blank in "/Volumes/A B\C" was written as \040
    // and the backslash was doubled. Reading has to undo both.
    const QList<FstabRules::CustomMountRule> rules = FstabRules::customMountRules(updated.value());
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].mountPoint, QStringLiteral("/Volumes/A B\\C")); // reads back as written

    // The empty lines were there: the record does not claim one.
    EXPECT_EQ(written.value().recordText,
              "# Larkspire custom mount: " + id + "\nUUID=" + A + " /Volumes/A\\040B\\\\C apfs rw");
    // Moving the volume replaces its pair; no blank line piles up.
    const auto moved = FstabRules::updatedFstabContents(updated.value(), A.toLower(), id,
                                                        QStringLiteral("/Volumes/T\tab"), QStringLiteral("hfs"),
                                                        {{written.value().recordText}});
    // The volume is matched without regard to letter case, so the pair written for upper-case A is
    // replaced, not joined by a second one. The new line takes the UUID in the spelling passed in,
    // while the marker keeps the identifier as given.
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value(), "LABEL=x /a hfs rw\n\n\n# Larkspire custom mount: " + id + "\nUUID=" + A.toLower() +
                                 " /Volumes/T\\011ab hfs rw\n");
    // The file has no final line ending, so two breaks are added before the marker: one closes the
    // last line, the other makes the separating empty line.
    const auto plain = FstabRules::updatedFstabContents("LABEL=x /a hfs rw", A, id, "/m", "apfs", {});
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value(), "LABEL=x /a hfs rw\n\n# Larkspire custom mount: " + id + "\nUUID=" + A + " /m apfs rw\n");

    // With nothing above the pair there is nothing to separate, so no empty line is written.
    const auto onEmpty = FstabRules::updatedFstabContents("", A, id, QStringLiteral("/m"), QStringLiteral("exfat"), {});
    ASSERT_TRUE(onEmpty.ok());
    EXPECT_EQ(onEmpty.value(), "# Larkspire custom mount: " + id + "\nUUID=" + A + " /m exfat rw\n");
    // The one CR LF in the file sets the ending for the separating empty line as well as for the
    // pair.
    const auto crlf = FstabRules::updatedFstabContents("x\r\n", A, id, QStringLiteral("/m"), QStringLiteral("exfat"), {});
    ASSERT_TRUE(crlf.ok());
    EXPECT_EQ(crlf.value(), "x\r\n\r\n# Larkspire custom mount: " + id + "\r\nUUID=" + A + " /m exfat rw\r\n");
}

// The checks have a fixed precedence, and the code tells which one stopped the write. Two cases
// combine a malformed argument with "ntfs" and expect 5, so malformed input is reported before the
// unsupported type, which alone gives 7.
TEST(FstabRules, CustomMountEntriesFailInOrder)
{
    struct Case {
        const char *name;
        QString text;
        QString uuid;
        QString identifier;
        QString mountPoint;
        QString type;
        // In this table 5 stands for an argument that is not acceptable, 7 for a file system that
        // can't be used, and 1 for a volume that already has an entry in the file.
        int code;
    };
    const QString id = "disk4s1-" + A;
    const Case cases[] = {
        {"line feed in the path", "", A, id, "/a\nb", "ntfs", 5},
        {"zero-width joiner in the identifier", "", A, QStringLiteral("x\u200Dy"), "/a", "apfs", 5},
        {"UUID without hyphens", "", QStringLiteral("AAAAAAAA000000000000000000000001"), id, "/a", "ntfs", 5},
        {"type not lower case", "", A, id, "/a", "APFS", 5},
        {"type with punctuation", "", A, id, "/a", "ms-dos", 5},
        {"ntfs", "", A, id, "/a", "ntfs", 7},
        {"udf", "", A, id, "/a", "udf", 7},
        {"a managed block rule of the volume", blockRule("NONE-" + A, A), A, id, "/a", "apfs", 1},
        {"a hand-written entry", "UUID=" + A.toLower() + " /x apfs ro\n", A, id, "/a", "apfs", 1},
        // Only what the app would know again as its own is written.
        {"identifier without a disk part", "", A, "-" + A, "/a", "apfs", 5},
        {"identifier with an empty part", "", A, "disk4--" + A, "/a", "apfs", 5},
        {"identifier naming another volume", "", A, "disk4s1-" + B, "/a", "apfs", 5},
        {"identifier with a blank", "", A, "disk 4-" + A, "/a", "apfs", 5},
        {"folder not normalised", "", A, id, "/a/../b", "apfs", 5},
        {"relative folder", "", A, id, "a", "apfs", 5},
        {"the root", "", A, id, "/", "apfs", 5},
    };
    for (const Case &c : cases) {
        const auto result = FstabRules::updatedFstabContents(c.text, c.uuid, c.identifier, c.mountPoint, c.type,
                                                             test::recordOf(c.text));
        // Stops here on success, because the lines below read the error, which exists only on
        // failure.
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().code, c.code) << c.name;
        EXPECT_EQ(result.error().domain, QStringLiteral("Larkspire")) << c.name;
        EXPECT_FALSE(result.error().localizedDescription.isEmpty()) << c.name;
    }
    // The message has to show the readable name "NTFS", not the lower-case type that was passed
    // in.
    EXPECT_TRUE(
        FstabRules::updatedFstabContents("", A, id, "/a", "ntfs", {}).error().localizedDescription.contains("NTFS"));
}

TEST(FstabRules, StartupBlockDiff)
{
    // Three volumes with rules: A blocked, spelled in lower case; C blocked; B with a custom mount
    // only.
    const QString file = blockRule("NONE-" + A, A.toLower()) + blockRule("NONE-" + C, C) +
                         "# Larkspire custom mount: x\nUUID=" + B + " /Volumes/B apfs rw\n";
    // The list exercises one outcome per entry: A already has its rule, the two spellings of
    // "dddddddd" are one volume, B has another entry, "not-a-uuid" is dropped, and "Low" is given
    // last although it sorts first. C is left out.
    const QList<ManagedVolumeInfo> blocked{
        info(A, "Kept"), info(QStringLiteral("dddddddd-0000-0000-0000-000000000004"), "First"),
        info(QStringLiteral("DDDDDDDD-0000-0000-0000-000000000004"), "Second"), info(B, "Custom"),
        info(QStringLiteral("not-a-uuid"), "Ignored"), info(QStringLiteral("01234567-0000-0000-0000-000000000000"), "Low")};

    const FstabRules::StartupBlockDiff on = FstabRules::startupBlockDiff(true, blocked, file, test::recordOf(file));
    // UUIDs are reported in upper case whatever the file uses, so they can be compared as plain
    // strings. B is missing because its entry is no block rule.
    EXPECT_EQ(on.managedUUIDs, (QSet<QString>{A, C}));
    // C has a rule in the file but is no longer in the blocked list.
    EXPECT_EQ(on.removals, QSet<QString>{C});
    ASSERT_EQ(on.candidates.size(), 2);
    EXPECT_EQ(on.candidates[0].first, QStringLiteral("01234567-0000-0000-0000-000000000000"));
    // The key is upper case although the record that won was spelled in lower case.
    EXPECT_EQ(on.candidates[1].first, QStringLiteral("DDDDDDDD-0000-0000-0000-000000000004"));
    EXPECT_EQ(on.candidates[1].second.name, QStringLiteral("First")); // the first record of the volume wins
    ASSERT_EQ(on.alreadyListed.size(), 1);
    EXPECT_EQ(on.alreadyListed[0].name, QStringLiteral("Custom"));

    // With the setting off the blocked list no longer matters: all managed block rules go, A's
    // included, and B is not reported because nothing would be written for it.
    const FstabRules::StartupBlockDiff off = FstabRules::startupBlockDiff(false, blocked, file, test::recordOf(file));
    EXPECT_EQ(off.removals, (QSet<QString>{A, C}));
    EXPECT_TRUE(off.candidates.isEmpty());
    EXPECT_TRUE(off.alreadyListed.isEmpty());
}

TEST(FstabRules, FeedbackMessages)
{
    struct Case {
        const char *name;
        // In order: the names of the disks that got a rule, how many rules were removed, and how
        // many are there after the change.
        FstabRules::StartupRuleChange change;
        bool enabled;
        bool fromToggle;
        // No value means nothing is shown. The first two cases differ only in fromToggle: the hint
        // about a later connection appears when the user flips the setting, not after a block from
        // a menu.
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"turned on, nothing to write yet", {{}, 0, 0}, true, true,
         QStringLiteral("Block at Startup is on. Blocked disks get their startup rule the next time they're connected.")},
        {"the same after a block from a menu", {{}, 0, 0}, true, false, std::nullopt},
        {"turned on with rules already there", {{}, 0, 2}, true, true, std::nullopt},
        {"one added", {{"Backup"}, 0, 1}, true, false, QStringLiteral("“Backup” is now blocked at startup.")},
        {"several added", {{"A", "B", "C"}, 0, 3}, true, true, QStringLiteral("3 disks are now blocked at startup.")},
        {"added and removed", {{"A"}, 1, 1}, true, false, QStringLiteral("Startup blocking updated.")},
        {"removed", {{}, 1, 0}, true, false, QStringLiteral("Startup block removed.")},
        {"turned off", {{}, 2, 0}, false, true, QStringLiteral("Block at Startup is off. All startup rules were removed.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FstabRules::feedbackMessage(c.change, c.enabled, c.fromToggle), c.message) << c.name;
}

TEST(FstabRules, FileSystemTypes)
{
    // Known names map to a short type, so several FAT spellings all become "msdos". Other names
    // are reduced to lower-case letters and digits, as "Mac OS Extended (Journaled)" shows; "--"
    // leaves nothing and so has no type.
    const std::pair<const char *, std::optional<QString>> mapped[] = {
        {"Apple_APFS", QStringLiteral("apfs")},  {"Apple_HFS", QStringLiteral("hfs")},
        {"Mac OS Extended (Journaled)", QStringLiteral("macosextendedjournaled")},
        {"MS-DOS (FAT32)", QStringLiteral("msdos")}, {"ExFAT", QStringLiteral("exfat")},
        {"DOS_FAT_16", QStringLiteral("msdos")},     {"Windows_NTFS", QStringLiteral("ntfs")},
        {"udf", QStringLiteral("udf")},              {"--", std::nullopt},
    };
    for (const auto &[name, type] : mapped)
        EXPECT_EQ(FstabRules::mapFstabFileSystemType(QString::fromUtf8(name)), type) << name;

    // The label for an unsupported type is the short "NTFS", even though the dictionary offers a
    // longer name.
    const QVariantMap ntfs{{"FilesystemType", "ntfs"}, {"FilesystemName", "Windows NT File System (NTFS)"}};
    EXPECT_EQ(FstabRules::customMountPointFileSystem(ntfs, std::nullopt),
              FstabRules::CustomMountPointFileSystem::unsupported("NTFS"));
    // Blanks around the type are trimmed and its case lowered before it is compared.
    EXPECT_EQ(FstabRules::customMountPointFileSystem(QVariantMap{{"FilesystemType", " APFS "}}, std::nullopt),
              FstabRules::CustomMountPointFileSystem::supported("apfs"));
    // For udf the label comes from FilesystemName, trimmed. In the first test, where no such name
    // is at hand, the same type is labelled "udf".
    EXPECT_EQ(FstabRules::customMountPointFileSystem(QVariantMap{{"FilesystemType", "udf"}, {"FilesystemName", " UDF "}},
                                                     std::nullopt),
              FstabRules::CustomMountPointFileSystem::unsupported("UDF"));
    // Without a dictionary the second argument supplies the type.
    EXPECT_EQ(FstabRules::customMountPointFileSystem(std::nullopt, QStringLiteral("exfat")),
              FstabRules::CustomMountPointFileSystem::supported("exfat"));
    EXPECT_EQ(FstabRules::customMountPointFileSystem(QVariantMap{{"Content", "Windows_NTFS"}}, std::nullopt),
              FstabRules::CustomMountPointFileSystem::unsupported("NTFS"));
    // Unknown is its own result, so a caller can tell a missing type from an unsupported one.
    EXPECT_EQ(FstabRules::customMountPointFileSystem(std::nullopt, std::nullopt),
              FstabRules::CustomMountPointFileSystem::unknown());
    // "--" yields no type, so the search moves on to Content instead of giving up at the first key
    // that is present.
    EXPECT_EQ(FstabRules::fstabFileSystemType(QVariantMap{{"FilesystemType", "--"}, {"Content", "Apple_HFS"}}, std::nullopt),
              QStringLiteral("hfs"));
}

// A volume is refused with a reason unless the tests that apply to it pass. The container and role
// tests apply only to a volume with a container reference, which is why plain HFS is eligible with
// both the startup container and the roles unknown.
TEST(FstabRules, StartupBlockEligibility)
{
    using E = FstabRules::StartupBlockEligibility;
    const QString boot = QStringLiteral("disk3");
    const auto apfs = [](const char *container) {
        return QVariantMap{{"FilesystemType", "apfs"}, {"APFSContainerReference", container}, {"MountPoint", ""}};
    };
    struct Case {
        const char *name;
        QVariantMap plist;
        std::optional<QString> boot;
        // An empty list and no value differ: an empty list means the volume has no roles and may
        // be blocked, while no value means they are not known and the volume is refused as if it
        // had a system role.
        std::optional<QStringList> roles;
        E expected;
    };
    // The root case has no file system type either, yet gets the system volume reason, so the
    // mount point is tested before the type. The padded "/System/Volumes/Data" shows that the path
    // is trimmed first.
    const Case cases[] = {
        {"system data volume", QVariantMap{{"MountPoint", " /System/Volumes/Data\n"}, {"FilesystemType", "apfs"}}, boot,
         QStringList{}, E::ineligible("it is a macOS system volume")},
        {"root", QVariantMap{{"MountPoint", "/"}}, boot, std::nullopt, E::ineligible("it is a macOS system volume")},
        {"startup container unknown", apfs("disk5"), std::nullopt, QStringList{},
         E::ineligible("the startup disk's APFS container could not be determined")},
        {"in the startup container even with an allowed type", apfs("disk3"), boot, QStringList{},
         E::ineligible("it is in the startup disk's APFS container")},
        {"ntfs", QVariantMap{{"FilesystemType", "ntfs"}}, boot, std::nullopt,
         E::ineligible("its file system is not handled by a built-in macOS driver")},
        {"no type", QVariantMap{}, boot, std::nullopt, E::ineligible("its file system is not handled by a built-in macOS driver")},
        {"no roles", apfs("disk5"), boot, QStringList{}, E::eligible("apfs")},
        {"backup role", apfs("disk5"), boot, QStringList{"Backup"}, E::eligible("apfs")},
        {"data role", apfs("disk5"), boot, QStringList{"Data"}, E::ineligible("it has a macOS system role")},
        {"backup and data", apfs("disk5"), boot, QStringList{"Backup", "Data"}, E::ineligible("it has a macOS system role")},
        {"role list unknown", apfs("disk5"), boot, std::nullopt, E::ineligible("it has a macOS system role")},
        {"hfs without container needs no roles", QVariantMap{{"FilesystemType", "HFS"}}, std::nullopt, std::nullopt,
         E::eligible("hfs")},
        {"exfat in a container is role-tested",
         QVariantMap{{"FilesystemType", "exfat"}, {"APFSContainerReference", "disk5"}}, boot, std::nullopt,
         E::ineligible("it has a macOS system role")},
    };
    // The result carries the normalised type, so "HFS" in the dictionary comes back as "hfs",
    // ready for a rule line.
    for (const Case &c : cases)
        EXPECT_EQ(FstabRules::startupBlockEligibility(c.plist, c.boot, c.roles), c.expected) << c.name;
}

// The record counts copies: a removal takes at most as many copies of a pair
// as the record holds, the last ones in the file first, and every other copy
// stays the user's, byte for byte.
TEST(FstabRules, TheRecordTakesBackOnlyTheCopiesItHolds)
{
    const QString uuid = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
    const QString marker = "# Larkspire block: DISK-" + uuid;
    const QString entry = "UUID=" + uuid + " none apfs rw,noauto";
    const QString pair = marker + "\n" + entry + "\n";
    const QString plain = FstabRules::pairRecordText(marker, entry);
    // A leading line feed in a record text says that the app also wrote the empty line above the
    // pair, so a removal may take that line as well.
    const QString led = u'\n' + plain;
    struct Case {
        const char *name;
        QString text;
        QStringList record;
        QString after;
        // The record texts used up by the removal, one per copy taken. With three on the record
        // and one pair in the file, only one is listed.
        QStringList removed;
    };
    const Case cases[] = {
        {"three copies, two on the record", pair + "# a\n" + pair + pair, {plain, plain},
         pair + "# a\n", {plain, plain}},
        {"two copies, one on the record: the last goes", pair + "# mine\n" + pair, {plain}, pair + "# mine\n", {plain}},
        {"more on the record than in the file", "# a\n" + pair, {plain, plain, plain}, "# a\n", {plain}},
        {"an empty line on the record above the last copy only", "# a\n\n" + pair + "\n" + pair, {led},
         "# a\n\n" + pair, {led}},
        {"the empty line the record names is gone: the pair still goes, no other line", "# a\n" + pair, {led},
         "# a\n", {led}},
        {"nothing on the record", pair + pair, {}, pair + pair, {}},
        {"an older record (each text once) with one copy", "# a\n" + pair, {plain}, "# a\n", {plain}},
    };
    for (const Case &c : cases) {
        const FstabRules::FstabRecord record{c.record};
        EXPECT_EQ(FstabRules::removingManagedFstabEntries(uuid, {FstabRules::blockMarker}, c.text, record), c.after)
            << c.name;
        // Has to pick the same copies as the removal above, since the record is settled from this
        // list.
        EXPECT_EQ(FstabRules::removedRecordTexts(uuid, {FstabRules::blockMarker}, c.text, record), c.removed) << c.name;
        // The record after the removal holds nothing of what is left: the rest is the user's.
        FstabRules::FstabRecord settled = record;
        // Takes one copy off per removed text. In the third case two are left over, and pruning
        // against a file without any pair must then drop them.
        for (const QString &text : c.removed)
            settled.take(text);
        EXPECT_TRUE(settled.prunedTo(c.after).texts.isEmpty()) << c.name;
        // Before it, the record holds as many copies as it can find, no more.
        const qsizetype copies = FstabRules::managedPairs(c.text).size();
        // For the first case this is min(3, 2) = 2, for the third min(1, 3) = 1.
        EXPECT_EQ(record.prunedTo(c.text).texts.size(), std::min<qsizetype>(copies, c.record.size())) << c.name;
    }
    // Unblocking takes the app's copy alone; the user's own rule of the volume stays.
    const QString text = "# a\n" + pair + "# Larkspire block: MINE-" + uuid + "\n" + entry + "\n";
    const FstabRules::FstabRecord held{{plain}};
    const FstabRules::StartupBlockDiff diff = FstabRules::startupBlockDiff(false, {}, text, held);
    // The diff names only the volume, which both pairs share. The same record has to be passed on
    // to the rewrite, because only that tells the "DISK" pair from the "MINE" pair.
    EXPECT_EQ(diff.removals, QSet<QString>{uuid});
    EXPECT_EQ(FstabRules::applyingStartupBlockChanges(text, diff.removals, {}, held).contents,
              "# a\n# Larkspire block: MINE-" + uuid + "\n" + entry + "\n");
}

// An ending the app added to an unended last line is noted and taken back
// with the pair, and only then.
TEST(FstabRules, AnAddedEndingIsNotedAndTakenBack)
{
    const QString uuid = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
    // This variable hides the helper function info() for the rest of the test.
    const ManagedVolumeInfo info{uuid, QStringLiteral("DISK"), QStringLiteral("V")};
    // The first four do not end in a line feed: a plain line, a CR LF file with an open last line,
    // a lone CR, which does not count as an ending, and a file holding only a byte order mark. The
    // last is the ended counterpart.
    for (const QString &text : {QStringLiteral("LABEL=D /D apfs rw"), QStringLiteral("a\r\nb"),
                                QStringLiteral("x\r"), QStringLiteral("\uFEFF"), QStringLiteral("ended\n")}) {
        const std::string name = text.toStdString();
        const FstabRules::StartupBlockRewrite written =
            FstabRules::applyingStartupBlockChanges(text, {}, {{uuid, QStringLiteral("apfs"), info}}, {});
        const bool ended = text.endsWith(u'\n');
        // One text for the pair, and one more that notes the added ending.
        EXPECT_EQ(written.recordTexts.size(), ended ? 1 : 2) << name;
        const FstabRules::FstabRecord record{written.recordTexts};
        // Pruning right after the write must lose nothing, or the added ending could not be taken
        // back later.
        EXPECT_EQ(record.prunedTo(written.contents), record) << name;
        EXPECT_EQ(FstabRules::applyingStartupBlockChanges(written.contents, {uuid}, {}, record).contents, text) << name;
        // Changed by the user since, the line keeps its ending.
        const QString edited = text + u'0' + written.contents.mid(text.size());
        // In a text that was already ended the extra character would land at the start of the
        // marker line instead, so that case says nothing about the ending.
        if (!ended) {
            const QString after = FstabRules::applyingStartupBlockChanges(edited, {uuid}, {}, record).contents;
            EXPECT_TRUE(after.endsWith(FstabRules::lineEnding(text))) << name;
        }
    }
}
