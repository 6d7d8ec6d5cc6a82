// How the managed-entry rules cut /etc/fstab into lines: as the system's reader
// does, at line feeds only (CR LF being one ending), so no rewrite turns part of
// a comment or of an entry into a line of its own.
#include "Managers/FstabRules.h"
#include "support/FstabRecords.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString volA = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString volC = QStringLiteral("CCCCCCCC-0000-0000-0000-000000000003");
const QString customId = "disk4s1-" + volA;

QString customPair(const QString &ending = QStringLiteral("\n"))
{
    return "# Larkspire custom mount: " + customId + ending + "UUID=" + volA + " /Volumes/M apfs rw" + ending;
}

QString blockPair(const QString &ending = QStringLiteral("\n"))
{
    return "# Larkspire block: NONE-" + volA + ending + "UUID=" + volA + " none apfs rw,noauto" + ending;
}

FstabRules::StartupBlockAddition blockAddition()
{
    return {volA, QStringLiteral("apfs"), ManagedVolumeInfo{volA, QStringLiteral("NONE"), QStringLiteral("M")}};
}

QString withCustomEntry(const QString &text)
{
    const FstabResult<QString> result =
        FstabRules::updatedFstabContents(text, volA, customId, QStringLiteral("/Volumes/M"), QStringLiteral("apfs"), {});
    return result.ok() ? result.value() : QStringLiteral("<refused: %1>").arg(result.error().localizedDescription);
}

QString withBlockRule(const QString &text)
{
    return FstabRules::applyingStartupBlockChanges(text, {}, {blockAddition()}, {}).contents;
}

struct Separator {
    const char *name;
    QString text;
};

const Separator separators[] = {
    {"vertical tab", QStringLiteral("\v")},      {"form feed", QStringLiteral("\f")},
    {"lone carriage return", QStringLiteral("\r")}, {"next line", QStringLiteral("\u0085")},
    {"line separator", QStringLiteral("\u2028")},   {"paragraph separator", QStringLiteral("\u2029")},
};

} // namespace

TEST(FstabLineEndings, OtherBreaksStayInsideTheirLineThroughEveryRewrite)
{
    for (const Separator &sep : separators) {
        // One comment, and one entry, each holding the separator; to a reader
        // that split at it, the text after it would be an entry for volC.
        const QString comment = "# note" + sep.text + "UUID=" + volC + " /etc apfs rw";
        const QString entry = "LABEL=x /a hfs rw" + sep.text + "UUID=" + volC + " /etc apfs rw";
        for (const QString &line : {comment, entry}) {
            const QString before = line + "\nLABEL=y /b hfs rw\n";
            const std::string what = std::string(sep.name) + (line == comment ? " in a comment" : " in an entry");

            EXPECT_EQ(FstabRules::fstabLines(before), QStringList({line, "LABEL=y /b hfs rw", ""})) << what;
            EXPECT_FALSE(FstabRules::hasOtherFstabEntry(volC, before)) << what;
            EXPECT_TRUE(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker, FstabRules::customMountMarker},
                                                            before)
                            .isEmpty())
                << what;

            // Every rewrite leaves the line as it was and adds only its own pair.
            EXPECT_EQ(withCustomEntry(before), before + "\n" + customPair()) << what;
            EXPECT_EQ(withBlockRule(before), before + blockPair()) << what;
            EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::blockMarker}, before + blockPair(),
                                                              test::recordOf(before + blockPair())),
                      before)
                << what;
            // The empty line the app wrote before the pair goes with it.
            EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::customMountMarker},
                                                              before + "\n" + customPair(),
                                                              test::recordOf(before + "\n" + customPair(), true)),
                      before)
                << what;
            // The volume named after the separator gets its own entry: nothing conflicts.
            const FstabResult<QString> forC =
                FstabRules::updatedFstabContents(before, volC, "disk5s1-" + volC, QStringLiteral("/m"), QStringLiteral("apfs"), {});
            ASSERT_TRUE(forC.ok()) << what;
            EXPECT_TRUE(forC.value().startsWith(before)) << what;
        }

        // Inside a pair the separator belongs to the marker or entry line, which
        // is then not in the form the app writes: no pair, nothing removed.
        const QString markerWithBreak = "# Larkspire block: NONE-" + volA + sep.text + "UUID=" + volC + " none apfs rw,noauto\n" +
                                        "UUID=" + volA + " none apfs rw,noauto\n";
        EXPECT_TRUE(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, markerWithBreak).isEmpty())
            << sep.name;
        EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::blockMarker}, markerWithBreak,
                                                          test::recordOf(markerWithBreak)),
                  markerWithBreak)
            << sep.name;
        const QString entryWithBreak = "# Larkspire block: NONE-" + volA + "\nUUID=" + volA + " none apfs rw,noauto" + sep.text +
                                       "UUID=" + volC + " /etc apfs rw\n";
        EXPECT_TRUE(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, entryWithBreak).isEmpty())
            << sep.name;
        EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::blockMarker}, entryWithBreak,
                                                          test::recordOf(entryWithBreak)),
                  entryWithBreak)
            << sep.name;
    }
}

TEST(FstabLineEndings, AnUnendedLastLineEndingInCarriageReturnStaysOneComment)
{
    // Its ending added, the carriage return joins it: still one line, one comment.
    const QString before = QStringLiteral("LABEL=x /a hfs rw\n# last\r");
    EXPECT_EQ(FstabRules::fstabLines(before), QStringList({"LABEL=x /a hfs rw", "# last\r"}));
    const QStringList marker{"# Larkspire custom mount: " + customId, "UUID=" + volA + " /Volumes/M apfs rw", ""};
    EXPECT_EQ(FstabRules::fstabLines(withCustomEntry(before)),
              QStringList({"LABEL=x /a hfs rw", "# last", ""}) + marker);
    EXPECT_EQ(FstabRules::fstabLines(withBlockRule(before)).mid(0, 2), QStringList({"LABEL=x /a hfs rw", "# last"}));
}

TEST(FstabLineEndings, LineFeedAndCarriageReturnLineFeedTextsReadAlike)
{
    struct Case {
        const char *name;
        QString text; // written with "\n"; the same text with "\r\n" must read alike
        QStringList lines;
    };
    const Case cases[] = {
        {"empty", "", {""}},
        {"no final ending", "LABEL=x /a hfs rw", {"LABEL=x /a hfs rw"}},
        {"blank lines kept as lines", "a\n\n \nb\n", {"a", "", " ", "b", ""}},
        {"a managed pair", blockPair(), {"# Larkspire block: NONE-" + volA, "UUID=" + volA + " none apfs rw,noauto", ""}},
    };
    for (const Case &c : cases) {
        QString crlf = c.text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        EXPECT_EQ(FstabRules::fstabLines(c.text), c.lines) << c.name;
        EXPECT_EQ(FstabRules::fstabLines(crlf), c.lines) << c.name;

        QString expectedCustom = withCustomEntry(c.text);
        expectedCustom.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        // Without a CR LF there is nothing to take the ending from: LF it is.
        if (crlf.contains(QStringLiteral("\r\n"))) {
            EXPECT_EQ(withCustomEntry(crlf), expectedCustom) << c.name;
        }
    }
    EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::blockMarker}, "x\r\n" + blockPair("\r\n"),
                                                      test::recordOf(blockPair())),
              QStringLiteral("x\r\n"));
    EXPECT_EQ(withBlockRule(QStringLiteral("x\r\n")), "x\r\n" + blockPair("\r\n"));
}

TEST(FstabLineEndings, TheBomEachLinesEndingAndTrailingBlankLinesStay)
{
    // A BOM (kept in the text as U+FEFF), LF and CR LF lines mixed, blank lines at the end.
    const QString head = QStringLiteral("\uFEFFUUID=") + volC + " /etc apfs rw\r\nLABEL=x /a hfs rw\n# c\r\n";
    const QString tail = QStringLiteral("\n \r\n\n");
    const QString before = head + tail;
    // The BOM makes its line no entry, to the system and to the rules alike.
    EXPECT_FALSE(FstabRules::hasOtherFstabEntry(volC, before));

    const QString withBlock = withBlockRule(before);
    EXPECT_EQ(withBlock, before + blockPair("\r\n"));
    EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::blockMarker}, withBlock, test::recordOf(withBlock)),
              before);

    const QString withCustom = withCustomEntry(before);
    EXPECT_EQ(withCustom, before + customPair("\r\n")); // already ends in a blank line: none added
    // The empty line above the pair is the user's: it stays.
    EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::customMountMarker}, withCustom,
                                                      test::recordOf(withCustom)),
              before);

    // A pair in the middle goes with exactly its own two lines and endings.
    const QString middle = head + blockPair() + tail;
    EXPECT_EQ(FstabRules::removingManagedFstabEntries(volA, {FstabRules::blockMarker}, middle, test::recordOf(middle)),
              before);
    EXPECT_EQ(FstabRules::joinedFstabLines(FstabRules::fstabLinesWithEndings(middle)), middle);
}
