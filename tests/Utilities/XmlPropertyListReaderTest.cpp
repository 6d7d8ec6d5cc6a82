// The own XML property-list reader against libplist's, which read every tool
// answer before it: same values (or both failing) on every fixture and seed,
// on every truncation and on damaged copies of them, and a table of edge cases.
#include "Utilities/PropertyList.h"
#include "Utilities/XmlPropertyListReader.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// Every XML property list among the fixtures and the fuzz seeds.
QList<QPair<QString, QByteArray>> xmlPlistReaderDocuments()
{
    QList<QPair<QString, QByteArray>> documents;
    const QStringList roots = {QStringLiteral(LARKSPIRE_FIXTURES_DIR),
                               QStringLiteral(LARKSPIRE_FIXTURES_DIR "/../../fuzz/seeds")};
    for (const QString &root : roots) {
        QDirIterator it(root, {QStringLiteral("*.plist"), QStringLiteral("*.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that can't be opened is skipped without a failure here; the minimum count in
            // the first test below is what notices when too many are gone.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            // Binary property lists share the .plist suffix and begin with bplist00. They are left
            // out because the comparison is between two XML readers.
            if (!bytes.startsWith("bplist00"))
                documents.append({QDir(root).relativeFilePath(file.fileName()), bytes});
        }
    }
    return documents;
}

/// A literal's bytes, inner NULs included.
template <size_t N>
QByteArray xmlPlistReaderBytes(const char (&text)[N])
{
    // N counts the closing NUL of the literal, hence N - 1: "a\0b" is a char[4] and gives 3 bytes.
    // Building the array from a plain pointer would stop at the inner NUL and give 1.
    return QByteArray(text, qsizetype(N - 1));
}

// The end tag is added whatever the body holds, so a case about a document that stops early has to
// cut the result or write its text out in full.
QByteArray inPlist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// UTC is set because plist dates are written with a Z; in local time the expected values would
// shift with the machine that runs the test.
QVariant utcDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

} // namespace

TEST(XmlPropertyListReader, ReadsEveryFixtureAndSeedAsLibplistDid)
{
    const auto documents = xmlPlistReaderDocuments();
    // Without this floor a wrong fixtures directory would give an empty list, and the loop below
    // would pass having compared nothing.
    ASSERT_GE(documents.size(), 8); // the captures, tmutil's answer, the hostile files and seeds
    int read = 0;
    for (const auto &[name, bytes] : documents) {
        SCOPED_TRACE(name.toStdString());
        const auto difference = PropertyList::xmlReadersDiffer(bytes);
        EXPECT_FALSE(difference.has_value()) << qPrintable(difference.value_or(QString()));
        if (PropertyList::parse(bytes))
            ++read;
    }
    EXPECT_GE(read, 6); // most of them are whole documents, not only failures that agree
}

TEST(XmlPropertyListReader, EveryTruncationAndDamagedCopyOfTheFixturesReadsAsLibplistDid)
{
    // The step of 7 used below shares no factor with the 15 marks, so any 15 neighbouring bytes
    // get each mark once: byte 0 becomes '<', byte 1 '?', byte 2 '#', byte 3 '!'.
    const QByteArray marks = "<>/&;\"!?[]- =x#";
    for (const auto &[name, bytes] : xmlPlistReaderDocuments()) {
        SCOPED_TRACE(name.toStdString());
        // Counts for both loops together and ends them after three differences, so one broken rule
        // does not flood the output with a failure for nearly every byte. The next document starts
        // again at zero.
        int differences = 0;
        for (qsizetype length = 1; length < bytes.size() && differences < 3; ++length) {
            const auto difference = PropertyList::xmlReadersDiffer(bytes.left(length));
            if (difference) {
                ++differences;
                ADD_FAILURE() << "first " << length << " bytes: " << qPrintable(*difference);
            }
        }
        for (qsizetype at = 0; at < bytes.size() && differences < 3; ++at) {
            // The copy is taken anew each time, so one byte is changed at a time and earlier
            // damage does not add up. Where the mark equals the byte already there, the document
            // stays whole and must simply read alike.
            QByteArray damaged = bytes;
            damaged[at] = marks[(at * 7) % marks.size()];
            const auto difference = PropertyList::xmlReadersDiffer(damaged);
            if (difference) {
                ++differences;
                ADD_FAILURE() << "byte " << at << " made '" << damaged[at] << "': " << qPrintable(*difference);
            }
        }
    }
}

// Each row is held against two measures: the two readers must agree, and the value must be the one
// written in the table. The second catches a mistake that both readers share.
TEST(XmlPropertyListReader, EdgeCasesReadAsLibplistReadThem)
{
    struct Case {
        const char *label;
        QByteArray xml;
        std::optional<QVariant> expected; // absent: the document is damaged
    };
    const QVariantMap emptyMap;
    // Some results are worth tracing. SGVs and bG8= decode to Hel and lo once the blanks between
    // them are dropped. An empty date is the start of the plist calendar, 2001-01-01.
    // 18446744073709551615 is 2^64 - 1, which ends up as -1 in a qint64. In a dictionary whatever
    // follows a key is its value, even another key, so a and then b gives one entry, not two keys
    // without values.
    const QList<Case> cases = {
        {"entities", inPlist("<string>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;</string>"),
         QStringLiteral("<a> & \"b\" 'c'")},
        {"character references", inPlist("<string>&#65;&#x42;&#X43;&#x1F600;&#xe9;</string>"),
         QStringLiteral("ABC\U0001F600\u00e9")},
        {"a reference to NUL", inPlist("<string>a&#0;b</string>"), std::nullopt},
        {"a reference beyond Unicode", inPlist("<string>&#x110000;</string>"), std::nullopt},
        {"a reference too long", inPlist("<string>&#000000065;</string>"), std::nullopt},
        {"a reference with letters", inPlist("<string>&#12a;</string>"), std::nullopt},
        {"an unknown entity", inPlist("<string>&nbsp;</string>"), std::nullopt},
        {"an ampersand without semicolon", inPlist("<string>salt & pepper</string>"), std::nullopt},
        {"an empty entity", inPlist("<string>&;</string>"), std::nullopt},
        {"a lone ampersand at the end stays", inPlist("<string>R&</string>"), QStringLiteral("R&")},
        {"CDATA is taken as it stands", inPlist("<string>x<![CDATA[<y>&amp;]]>z</string>"),
         QStringLiteral("x<y>&amp;z")},
        {"a comment inside text", inPlist("<string>a<!-- note -->b</string>"), QStringLiteral("ab")},
        {"blanks in a string stay", inPlist("<string>  two  words\n</string>"), QStringLiteral("  two  words\n")},
        {"declaration, doctype with internal subset, comments, instructions",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ENTITY x \"]>\"> ]>\n<!-- c -->\n<plist version=\"1.0\" "
         "note='a'>\n<?pi data \"?>\"?>\n<dict>\n<!-- c -->\n<key>k</key>\n<true/>\n</dict>\n</plist>",
         QVariantMap{{QStringLiteral("k"), true}}},
        {"attributes on values", inPlist("<dict><key a=\"1\">k</key><string b=\"<x>\">v</string></dict>"),
         QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}},
        {"empty elements",
         inPlist("<array><string/><dict/><array/><integer/><real/><data/><date/><true/><false/>"
                 "<string></string><integer></integer></array>"),
         QVariantList{QString(), emptyMap, QVariantList(), qint64(0), 0.0, QByteArray(), utcDate(2001, 1, 1), true,
                      false, QString(), qint64(0)}},
        {"duplicate keys: the last wins",
         inPlist("<dict><key>a</key><integer>1</integer><key>b</key><true/><key>a</key><integer>2</integer></dict>"),
         QVariantMap{{QStringLiteral("a"), qint64(2)}, {QStringLiteral("b"), true}}},
        {"a key without value is left out", inPlist("<dict><key>a</key><true/><key>b</key></dict>"),
         QVariantMap{{QStringLiteral("a"), true}}},
        {"a second key is the first key's string",
         inPlist("<dict><key>a</key><key>b</key></dict>"), QVariantMap{{QStringLiteral("a"), QStringLiteral("b")}}},
        {"a key in an array is a string", inPlist("<array><key>k</key></array>"),
         QVariantList{QStringLiteral("k")}},
        {"a value without key", inPlist("<dict><true/></dict>"), std::nullopt},
        {"an empty key element is no key", inPlist("<dict><key/><true/></dict>"), std::nullopt},
        {"truncated inside a string", inPlist("<dict><key>a</key><string>abc").left(60), std::nullopt},
        {"truncated after a key", "<plist><dict><key>a</key>", std::nullopt},
        {"an unclosed dictionary", "<plist><dict><key>a</key><true/></plist>", std::nullopt},
        {"a mismatched end tag", inPlist("<dict></array>"), std::nullopt},
        {"an unknown element", inPlist("<dict><key>a</key><uid>1</uid></dict>"), std::nullopt},
        {"an empty plist element", "<?xml version=\"1.0\"?><plist/>", std::nullopt},
        {"a plist element with nothing in it", "<plist></plist>", std::nullopt},
        {"text between elements", inPlist("<dict>junk<key>a</key><true/></dict>"), std::nullopt},
        {"what follows the root is not read", inPlist("<array><true/></array>") + "<garbage",
         QVariantList{true}},
        {"invalid UTF-8 reads as replacement characters", inPlist("<string>Bad\xff\xfeName</string>"),
         QStringLiteral("Bad\uFFFD\uFFFDName")},
        {"a reference to a surrogate", inPlist("<string>&#xD800;</string>"), std::nullopt /* see below */},
        {"integers", inPlist("<array><integer>42</integer><integer> -7 </integer><integer>+3</integer>"
                             "<integer>0x1F</integer><integer>-9223372036854775808</integer></array>"),
         QVariantList{qint64(42), qint64(-7), qint64(3), qint64(31), std::numeric_limits<qint64>::min()}},
        {"an integer above the signed range wraps, as it did", inPlist("<integer>18446744073709551615</integer>"),
         qint64(-1)},
        {"reals", inPlist("<array><real>1.5</real><real>-2e3</real><real> 7 </real></array>"),
         QVariantList{1.5, -2000.0, 7.0}},
        {"data", inPlist("<data>\n\tSGVs\n\tbG8=\n</data>"), QByteArray("Hello")},
        {"a date", inPlist("<date>2020-02-29T12:34:56Z</date>"), utcDate(2020, 2, 29, 12, 34, 56)},
        {"nested containers",
         inPlist("<dict><key>l</key><array><dict><key>x</key><array/></dict><integer>1</integer></array></dict>"),
         QVariantMap{{QStringLiteral("l"),
                      QVariantList{QVariantMap{{QStringLiteral("x"), QVariantList()}}, qint64(1)}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto difference = PropertyList::xmlReadersDiffer(c.xml);
        EXPECT_FALSE(difference.has_value()) << qPrintable(difference.value_or(QString()));
        // The label is a plain pointer, so == on it would compare addresses; the view compares the
        // characters. This row reads successfully although the table has no expected value for it,
        // so it must leave before the has_value check below.
        if (QByteArrayView(c.label) == "a reference to a surrogate") {
            // Three bytes libplist wrote as they came; decoding replaces them.
            const auto value = PropertyList::parse(c.xml);
            ASSERT_TRUE(value.has_value());
            EXPECT_TRUE(value->toString().contains(QChar::ReplacementCharacter));
            continue;
        }
        QString error;
        const auto value = PropertyList::parse(c.xml, &error);
        // Has to stop the test rather than carry on: the lines below take the value out of both
        // optionals, which is undefined for an empty one. The reader's error is printed in case a
        // good document was refused.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << qPrintable(error);
        if (value) {
            EXPECT_EQ(*value, *c.expected);
            // QVariant compares numbers across types, so an integer 0 would equal a real 0.0; the
            // type is therefore checked apart. This covers the outermost value, not the items
            // inside a list or map.
            EXPECT_EQ(value->typeId(), c.expected->typeId());
        } else {
            EXPECT_EQ(error, QStringLiteral("The data couldn't be read because it isn't in the correct format."));
        }
    }
}

TEST(XmlPropertyListReader, KeysThatDecodeAlikeFromDifferentBytesKeepLibplistsChoice)
{
    // Both keys become U+FFFD; libplist kept them apart by their bytes, in
    // the order each first came, and the later of those won.
    const QByteArray xml = inPlist("<dict><key>\xff</key><integer>1</integer><key>\xfe</key><integer>2</integer>"
                                   "<key>\xff</key><integer>3</integer><key>\xef\xbf\xbd</key><integer>4</integer>"
                                   "<key>\xfe</key><integer>5</integer></dict>");
    // Traced by bytes: ff holds 1 and then 3, fe holds 2 and then 5, and ef bf bd, the proper
    // encoding of U+FFFD, holds 4. A repeated key keeps its first place, so the order stays ff,
    // fe, ef bf bd, and the last of these gives 4, though 5 comes last in the document.
    EXPECT_FALSE(PropertyList::xmlReadersDiffer(xml).has_value());
    EXPECT_EQ(PropertyList::parse(xml), QVariant(QVariantMap{{QStringLiteral("\uFFFD"), qint64(4)}}));
}

// Where libplist's answer was wrong, the own reader says so or answers right.
TEST(XmlPropertyListReader, PartsFromLibplistWhereItsAnswerWasWrong)
{
    struct Case {
        const char *label;
        QByteArray xml;
        std::optional<QVariant> expected;
        // A part of the message when the document must be refused, or null when it must be read.
        // With neither an error nor an expected value, the answer is held against libplist's.
        const char *error;
    };
    QByteArray deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    deep += "<true/>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    QByteArray deepest; // the deepest nesting still read
    for (int i = 0; i < XmlPropertyListReader::kMaxDepth; ++i)
        deepest += "<array>";
    deepest += "<true/>";
    for (int i = 0; i < XmlPropertyListReader::kMaxDepth; ++i)
        deepest += "</array>";
    // Two of the integer rows sit just outside the limits: -9223372036854775809 is one below the
    // smallest qint64, and 18446744073709551616 is 2^64, one above the largest value still
    // accepted by wrapping. A signed 32-bit count of seconds from 2001 reaches about 68 years each
    // way, from December 1932 to January 2069, and the two dates lie beyond either end.
    const QList<Case> cases = {
        // libplist: 1 (the saturated magnitude, negated).
        {"a negative integer beyond 64 bits", inPlist("<integer>-99999999999999999999</integer>"), std::nullopt,
         "too large"},
        // libplist: 9223372036854775807, the sign lost.
        {"a negative integer below the signed range", inPlist("<integer>-9223372036854775809</integer>"), std::nullopt,
         "too large"},
        // libplist: -1.
        {"a positive integer beyond 64 bits", inPlist("<integer>18446744073709551616</integer>"), std::nullopt,
         "too large"},
        // libplist left the values past its bound out as invalid QVariants.
        {"nesting past the bound", inPlist(deep), std::nullopt, "nested too deeply"},
        {"nesting at the bound", inPlist(deepest), std::nullopt, nullptr},
        // libplist: 1932-12-13 (32-bit seconds from 2001).
        {"a date after 2069", inPlist("<date>2100-01-01T00:00:00Z</date>"), utcDate(2100, 1, 1), nullptr},
        {"a date before 1932", inPlist("<date>1900-06-01T00:00:00Z</date>"), utcDate(1900, 6, 1), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // xmlReadersDiffer knows these departures and does not report them; otherwise the
        // comparisons above would fail on a document where the own reader is right.
        EXPECT_FALSE(PropertyList::xmlReadersDiffer(c.xml).has_value());
        QString error;
        const auto value = PropertyList::parse(c.xml, &error);
        if (c.error) {
            EXPECT_FALSE(value.has_value());
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << qPrintable(error);
        } else if (c.expected) {
            ASSERT_TRUE(value.has_value()) << qPrintable(error);
            EXPECT_EQ(*value, *c.expected);
            EXPECT_NE(PropertyList::parseXmlWithLibplist(c.xml), value); // the case shows a real difference
        } else {
            // For nesting at the bound libplist's answer is right too, so the two must be equal:
            // the bound must not change what is read within it.
            ASSERT_TRUE(value.has_value()) << qPrintable(error);
            EXPECT_EQ(PropertyList::parseXmlWithLibplist(c.xml), value);
        }
    }
}

// Each way to refuse input here has its own text, and the same error string is reused, so a call
// has to overwrite what the last one left. In the last check 2,5 gives 2.0 because the C rules end
// the number at the comma.
TEST(XmlPropertyListReader, DamagedInputKeepsItsMessages)
{
    QString error;
    EXPECT_FALSE(PropertyList::parse(QByteArray(), &error));
    EXPECT_EQ(error, QStringLiteral("The data is empty."));
    EXPECT_FALSE(PropertyList::parse("<dict><key>a</key><true/></dict>", &error));
    EXPECT_EQ(error, QStringLiteral("The data is not in a property-list format."));
    EXPECT_FALSE(PropertyList::parse(xmlPlistReaderBytes("<plist><string>a\0b</string></plist>"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NUL")));
    // A tool's raw NUL still reads as a replacement character.
    EXPECT_EQ(PropertyList::parseCommandOutput(xmlPlistReaderBytes("<plist><string>a\0b</string></plist>")),
              QVariant(QStringLiteral("a\uFFFDb")));
    // A real with a comma stays a real read the C way, whatever the locale.
    EXPECT_EQ(PropertyList::parse(inPlist("<real>2,5</real>")), QVariant(2.0));
}
