// A marker line and an entry of its volume under it are one rule in the list of
// /etc/fstab lines Larkspire did not write, whatever blanks or invisible
// characters end either line: listed as one, removed as one, never split.
#include "Managers/FstabRules.h"
#include "Managers/PersistenceManager.h"

#include "support/FstabOwnLinesHarness.h"
#include "support/FstabRecords.h"
#include "support/StoredVolumeSamples.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::D1;
using test::OwnLinesHarness;
using test::ownLinesEntry;
using test::ownLinesMarker;
using test::U1;
using test::U2;

namespace {

const QString kLookAlikeHead = QStringLiteral("# head\nLABEL=A /Volumes/A apfs rw\n");
const QString kLookAlikeTail = QStringLiteral("# tail\n");

QString lookAlikeCustomMarker(const QString &uuid)
{
    return "# Larkspire custom mount: disk4s1-" + uuid;
}

QString lookAlikeCustomEntry(const QString &uuid)
{
    return "UUID=" + uuid + " /Volumes/Projects apfs rw";
}

/// Every listed rule removed in turn, as the user clicks them one by one
/// (the list read again after each). Fails the test when a removal would take
/// a marker and leave the entry of its volume under it.
QString removingEveryListedLookAlike(QString text)
{
    for (int round = 0; round < 64; ++round) {
        const QList<FstabRules::ForeignRule> rules = FstabRules::foreignFstabRules(text, {});
        if (rules.isEmpty())
            return text;
        const FstabRules::ForeignRule &rule = rules.first();
        const std::optional<QString> after = FstabRules::removingForeignRule(text, rule);
        if (!after) {
            ADD_FAILURE() << "a listed rule could not be removed: " << rule.lines.join(u'|').toStdString();
            return text;
        }
        // Exactly the rule's lines went, with their endings, where the list
        // said; the file's byte-order mark stays at its head.
        QList<FstabRules::FstabLine> lines = FstabRules::fstabLinesWithEndings(text);
        const bool mark = rule.line == 0 && lines.first().text.startsWith(QChar(0xFEFF));
        lines.remove(rule.line, rule.lines.size());
        QString expected = FstabRules::joinedFstabLines(lines);
        if (mark && !expected.startsWith(QChar(0xFEFF)))
            expected.prepend(QChar(0xFEFF));
        EXPECT_EQ(*after, expected) << rule.lines.join(u'|').toStdString();
        text = *after;
    }
    ADD_FAILURE() << "the list never emptied";
    return text;
}

} // namespace

// The two files, through the running app: the pair is listed as one
// rule, and Remove leaves neither line.
TEST(FstabLookAlikePairs, ALookAlikeBlockPairIsListedAndRemovedAsOne)
{
    struct Case {
        const char *name;
        QString marker;
        QString entry;
    };
    const Case cases[] = {
        {"three trailing blanks on both lines", ownLinesMarker(U1) + "   ", ownLinesEntry(U1) + "   "},
        {"a tab after the marker", ownLinesMarker(U1) + "\t", ownLinesEntry(U1)},
        {"a custom-mount marker over a valid entry of its volume, a tab after each", lookAlikeCustomMarker(U1) + "\t",
         lookAlikeCustomEntry(U1) + "\t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OwnLinesHarness h;
        h.access->setText(kLookAlikeHead + c.marker + "\n" + c.entry + "\n" + kLookAlikeTail);
        h.launch();
        ASSERT_EQ(h.store->foreignFstabRules().size(), 1);
        EXPECT_EQ(h.store->foreignFstabRules().first().lines, (QStringList{c.marker, c.entry}));
        EXPECT_EQ(h.store->foreignFstabRules().first().volumeUUID, U1);
        h.removeListed(c.marker);
        EXPECT_EQ(h.access->text(), kLookAlikeHead + kLookAlikeTail);
        EXPECT_TRUE(h.store->foreignFstabRules().isEmpty());
        // Nothing of the app's own was on record, and nothing is now.
        EXPECT_TRUE(h.store->customMountPoints().isEmpty());
    }
}

// A marker listed alone is not removed once an entry of its volume stands
// under it: the user would take the marker and leave the entry behind.
TEST(FstabLookAlikePairs, AMarkerListedAloneIsNotTakenFromAPairFormedSince)
{
    OwnLinesHarness h;
    const QString marker = ownLinesMarker(U1) + "  ";
    h.access->setText(kLookAlikeHead + marker + "\n" + kLookAlikeTail);
    h.launch();
    ASSERT_EQ(h.store->foreignFstabRules().size(), 1);
    const FstabRules::ForeignRule listed = h.store->foreignFstabRules().first();
    EXPECT_EQ(listed.lines, QStringList{marker});
    const QString edited = kLookAlikeHead + marker + "\n" + ownLinesEntry(U1) + "\n" + kLookAlikeTail;
    h.edit([&](const QString &) { return edited; });
    bool done = false;
    h.store->removeForeignFstabRule(listed, [&](const auto &result) {
        EXPECT_EQ(result.kind, PersistenceManager::CustomMountPointUpdateResult::Kind::failure);
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(h.access->text(), edited);
    // The list now shows the pair as one rule.
    ASSERT_EQ(h.store->foreignFstabRules().size(), 1);
    EXPECT_EQ(h.store->foreignFstabRules().first().lines.size(), 2);
}

// Hostile files: what the list shows, and that removing every listed rule
// never leaves an entry whose marker it took (the helper checks each step).
TEST(FstabLookAlikePairs, HostileFilesAreListedWholeAndRemovedWithoutHalves)
{
    const QString m1 = ownLinesMarker(U1);
    const QString e1 = ownLinesEntry(U1);
    const QString m2 = ownLinesMarker(U2);
    const QString e2 = ownLinesEntry(U2);
    const QChar bom(0xFEFF);
    const QChar nul(0);
    struct Case {
        const char *name;
        QString file;
        /// The lines of each listed rule, in file order.
        QList<QStringList> listed;
        /// The file once every listed rule is removed.
        QString after;
    };
    const Case cases[] = {
        {"CR LF, trailing blanks", "# h\r\n" + m1 + "  \r\n" + e1 + " \r\n# t\r\n", {{m1 + "  ", e1 + " "}},
         QStringLiteral("# h\r\n# t\r\n")},
        {"CR only: one line to the system, no marker at its head", "# h\r" + m1 + "\r" + e1 + "\r", {}, {}},
        {"CR only after a marker line ending in LF", m1 + "\r\n" + e1 + "\r\r\n# t\n", {{m1, e1 + "\r"}},
         QStringLiteral("# t\n")},
        {"a byte-order mark before the marker, no final newline", bom + m1 + "\n" + e1, {{bom + m1, e1}},
         QString(bom)},
        {"a byte-order mark, the pair further down", QString(bom) + "# h\n" + m1 + "\t\n" + e1 + "\t\n", {{m1 + "\t", e1 + "\t"}},
         bom + QStringLiteral("# h\n")},
        {"trailing tabs and blanks mixed, leading blanks", " \t" + m1 + " \t \n\t" + e1 + "\t \n",
         {{" \t" + m1 + " \t ", "\t" + e1 + "\t "}}, QString()},
        {"a NUL byte ending the marker", m1 + nul + "\n" + e1 + "\n# t\n", {{m1 + nul, e1}}, QStringLiteral("# t\n")},
        {"interleaved pairs: no marker has its entry under it", m1 + " \n" + m2 + " \n" + e1 + "\n" + e2 + "\n",
         {{m1 + " "}, {m2 + " "}}, e1 + "\n" + e2 + "\n"},
        {"a marker over another volume's entry", m2 + "\t\n" + e1 + "\n", {{m2 + "\t"}}, e1 + "\n"},
        {"copies twice", m1 + " \n" + e1 + " \n" + m1 + " \n" + e1 + " \n# t\n",
         {{m1 + " ", e1 + " "}, {m1 + " ", e1 + " "}}, QStringLiteral("# t\n")},
        {"a marker over a marker over its entry", m1 + "\n" + m1 + " \n" + e1 + "\n", {{m1}, {m1 + " ", e1}},
         QString()},
        {"a marker on the last line", "# h\n" + m1 + "  ", {{m1 + "  "}}, QStringLiteral("# h\n")},
        {"an entry of the volume in another letter case, options edited",
         m1 + "  \nUUID=" + U1.toLower() + " none apfs ro,noauto 0 0\n", {{m1 + "  ", "UUID=" + U1.toLower() + " none apfs ro,noauto 0 0"}},
         QString()},
        {"a commented entry is no entry", m1 + " \n# UUID=" + U1 + " none apfs rw,noauto\n", {{m1 + " "}},
         "# UUID=" + U1 + " none apfs rw,noauto\n"},
        {"the app's exact pair, not on record, and a look-alike", m1 + "\n" + e1 + "\n" + m2 + " \n" + e2 + "\n",
         {{m1, e1}, {m2 + " ", e2}}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<FstabRules::ForeignRule> rules = FstabRules::foreignFstabRules(c.file, {});
        QList<QStringList> listed;
        for (const FstabRules::ForeignRule &rule : rules)
            listed.append(rule.lines);
        EXPECT_EQ(listed, c.listed);
        const QString after = removingEveryListedLookAlike(c.file);
        if (!c.listed.isEmpty() || !c.after.isEmpty())
            EXPECT_EQ(after, c.after);
        else
            EXPECT_EQ(after, c.file);
    }
}

// The app's own pairs stay what they were: only the exact form on the record.
TEST(FstabLookAlikePairs, ALookAlikeIsNeverTheAppsOwn)
{
    const QString lookAlike = ownLinesMarker(U1) + "\t\n" + ownLinesEntry(U1) + "\n";
    FstabRules::FstabRecord record;
    record.add(FstabRules::pairRecordText(ownLinesMarker(U1), ownLinesEntry(U1)));
    EXPECT_TRUE(FstabRules::managedPairs(lookAlike).isEmpty());
    EXPECT_EQ(FstabRules::removingManagedFstabEntries(U1, {FstabRules::blockMarker}, lookAlike, record), lookAlike);
    EXPECT_EQ(FstabRules::foreignFstabRules(lookAlike, record).size(), 1);
    // The exact pair on the record is the app's and is not listed.
    const QString exact = ownLinesMarker(U1) + "\n" + ownLinesEntry(U1) + "\n";
    EXPECT_TRUE(FstabRules::foreignFstabRules(exact, record).isEmpty());
}
