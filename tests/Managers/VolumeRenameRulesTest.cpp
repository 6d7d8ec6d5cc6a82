/*
 * Checks the rules for renaming a volume: which names are refused on which file system, the text
 * for a refused name, and the alert text built from a failed rename process. Name checks run from
 * one table whose rows also fix the order of the checks. The failure test feeds hand-made
 * ProcessResult values and looks at the cause chosen and the details appended.
 */
#include "Managers/VolumeRenameRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using NameProblemKind = VolumeRenameRules::NameProblem::Kind;

namespace {

struct NameCase {
    const char *label;
    QString name;
    // No value means the file system is unknown; the 255 limit then applies.
    std::optional<QString> type;
    // No value means the name is accepted.
    std::optional<VolumeRenameRules::NameProblem> expected;
};

// The maximum is part of the comparison, so a tooLong row must give the exact limit, while the
// other kinds expect 0.
std::optional<VolumeRenameRules::NameProblem> problemOf(NameProblemKind kind, int maximum = 0)
{
    return VolumeRenameRules::NameProblem{kind, maximum};
}

} // namespace

TEST(VolumeRenameRules, NameChecksFollowTheFileSystem)
{
    // One visible character but two UTF-16 units in a QString, and the limit counts units: 254 + 2
    // = 256 is too long for APFS, 253 + 2 = 255 just fits.
    const QString emoji = QStringLiteral("\U0001F600");
    // Several rows break more than one rule and so fix the order. Spaces with a newline are
    // trimmed to nothing first, giving empty and not forbiddenCharacter. "Café photos 2024" has 16
    // characters, over the FAT limit of 11, yet the accent is reported. The last row is 15
    // characters long as typed and 11 after trimming, so it passes. The type is matched without
    // regard to case.
    const std::vector<NameCase> cases = {
        {"only spaces", QStringLiteral("   \n"), QStringLiteral("apfs"), problemOf(NameProblemKind::empty)},
        {"slash", QStringLiteral("a/b"), QStringLiteral("apfs"), problemOf(NameProblemKind::forbiddenCharacter)},
        {"colon even on FAT", QStringLiteral("a:b"), QStringLiteral("msdos"), problemOf(NameProblemKind::forbiddenCharacter)},
        {"control character", QStringLiteral("a\tb"), QStringLiteral("apfs"), problemOf(NameProblemKind::forbiddenCharacter)},
        {"format character", QStringLiteral("a\u200Bb"), QStringLiteral("apfs"), problemOf(NameProblemKind::forbiddenCharacter)},
        {"exFAT 16", QString(16, u'x'), QStringLiteral("exfat"), problemOf(NameProblemKind::tooLong, 15)},
        {"exFAT 15", QString(15, u'x'), QStringLiteral("ExFAT"), std::nullopt},
        {"exFAT accents", QStringLiteral("Café"), QStringLiteral("EXFAT"), std::nullopt},
        {"FAT 11", QString(11, u'x'), QStringLiteral("msdos"), std::nullopt},
        {"FAT 12", QString(12, u'x'), QStringLiteral("msdos"), problemOf(NameProblemKind::tooLong, 11)},
        {"FAT32 12", QString(12, u'x'), QStringLiteral("FAT32"), problemOf(NameProblemKind::tooLong, 11)},
        {"FAT accent and too long", QStringLiteral("Café photos 2024"), QStringLiteral("MS-DOS"),
         problemOf(NameProblemKind::nonASCIIOnFAT)},
        {"APFS 255", QString(255, u'x'), QStringLiteral("apfs"), std::nullopt},
        {"APFS 256", QString(256, u'x'), QStringLiteral("apfs"), problemOf(NameProblemKind::tooLong, 255)},
        {"emoji counts two", QString(254, u'x') + emoji, QStringLiteral("apfs"), problemOf(NameProblemKind::tooLong, 255)},
        {"emoji fits", QString(253, u'x') + emoji, std::nullopt, std::nullopt},
        {"trimmed before counting", QStringLiteral("  ") + QString(11, u'x') + QStringLiteral("  "),
         QStringLiteral("msdos"), std::nullopt},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(VolumeRenameRules::problem(c.name, c.type), c.expected) << c.label;
}

TEST(VolumeRenameRules, MessagesAndFileSystemKinds)
{
    EXPECT_EQ(VolumeRenameRules::message(VolumeRenameRules::NameProblem{NameProblemKind::tooLong, 15}),
              QStringLiteral("Use at most 15 characters."));
    EXPECT_EQ(VolumeRenameRules::message(VolumeRenameRules::NameProblem{NameProblemKind::forbiddenCharacter}),
              QStringLiteral("A volume name cannot contain “/” or “:”."));
    EXPECT_EQ(VolumeRenameRules::message(VolumeRenameRules::NameProblem{NameProblemKind::empty}), QStringLiteral("Enter a name."));
    // "exFAT" contains the letters FAT but has its own limit of 15 and accepts accents, so a plain
    // substring test for "fat" would be wrong.
    EXPECT_FALSE(VolumeRenameRules::isFAT(QStringLiteral("exFAT")));
    EXPECT_TRUE(VolumeRenameRules::isFAT(QStringLiteral("ms-dos fat32")));
    EXPECT_FALSE(VolumeRenameRules::isFAT(std::nullopt));
    // An unknown type gets the same limit as APFS.
    EXPECT_EQ(VolumeRenameRules::maxLength(std::nullopt), 255);
}

TEST(VolumeRenameRules, FailureTextNamesTheCause)
{
    ProcessResult busy;
    busy.exitCode = 1;
    busy.stderr = QStringLiteral("Failed to rename: Resource busy");
    // "Resource busy" in the error output selects the in-use wording, and the output itself is
    // repeated under Details.
    auto failure = VolumeRenameRules::failure(busy, QStringLiteral("Photos"));
    EXPECT_EQ(failure.title, QStringLiteral("Rename Failed"));
    EXPECT_EQ(failure.message,
              QStringLiteral("Failed to rename “Photos” because it is currently in use by another application.\n\n"
                             "Details:\nFailed to rename: Resource busy"));

    // A time-out never reads as "in use", whatever was printed before it.
    ProcessResult timedOut;
    // The time-out also replaces the printed text in Details, so "volume in use" appears nowhere
    // in the message.
    timedOut.timedOut = true;
    timedOut.stderr = QStringLiteral("volume in use");
    failure = VolumeRenameRules::failure(timedOut, QStringLiteral("Photos"));
    EXPECT_EQ(failure.message, QStringLiteral("“Photos” could not be renamed. Its file system may not support renaming "
                                              "from macOS (for example NTFS), or the disk may be read-only.\n\n"
                                              "Details:\nThe operation timed out after 60\u00a0seconds."));

    // With nothing printed, Details falls back to the exit code, so the part is never left blank.
    ProcessResult silent;
    silent.exitCode = 5;
    EXPECT_TRUE(VolumeRenameRules::failure(silent, QStringLiteral("X")).message.endsWith(
        QStringLiteral("Details:\ndiskutil exited with code 5.")));
}
