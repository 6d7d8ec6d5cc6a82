#include "Utilities/PlistDecoding.h"
#include "Utilities/PropertyList.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/hostile/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A literal's bytes, inner NULs included.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

} // namespace

// A NUL inside a string or key made libplist assert (the app ended with status
// 134 at every start). Such a document is damaged, never handed on.
TEST(PropertyList, DocumentsWithANulCharacterAreDamagedNotFatal)
{
    struct Case {
        const char *label;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"XML string (fixture)", fixture("nul-in-string.xml")},
        {"binary UTF-16 key (fixture)", fixture("nul-in-key.bplist")},
        {"XML key", bytes("<plist><dict><key>a\0b</key><true/></dict></plist>")},
        // {"a\0b": "x"} and {"k": "a\0b"} written as ASCII strings.
        {"binary ASCII key",
         QByteArray::fromHex("62706c6973743030d10102536100625178080b0f000000000000010100000000000000030000000000000000"
                             "0000000000000011")},
        {"binary ASCII value",
         QByteArray::fromHex("62706c6973743030d10102516b53610062080b0d000000000000010100000000000000030000000000000000"
                             "0000000000000011")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(c.bytes.isEmpty());
        QString error;
        EXPECT_FALSE(PropertyList::parse(c.bytes, &error).has_value());
        EXPECT_TRUE(error.contains(QStringLiteral("NUL"))) << qPrintable(error);
        EXPECT_TRUE(PropertyList::unreadableReason(c.bytes).has_value());
    }
}

TEST(PropertyList, ACommandsNulOrInvalidUtf8NameShowsReplacedAndTheRestStays)
{
    const QByteArray xml = bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist><dict>"
                                      "<key>A</key><string>Odd\0Name</string>"
                                      "<key>B</key><string>Bad\xff\xfeName</string>"
                                      "<key>C</key><string>Fine</string></dict></plist>");
    const auto map = PlistDecoding::decode(xml, QStringLiteral("test"));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->value("A").toString(), QStringLiteral("Odd\uFFFDName"));
    EXPECT_TRUE(map->value("B").toString().startsWith(QStringLiteral("Bad\uFFFD")));
    EXPECT_EQ(map->value("C").toString(), QStringLiteral("Fine"));
    // Settings are read strictly: the same bytes are a damaged file there.
    EXPECT_FALSE(PropertyList::parse(xml).has_value());
}

TEST(PropertyList, EveryTruncationOfABinaryListIsAnErrorOrAValue)
{
    const QVariantMap value{{QStringLiteral("name"), QStringLiteral("Data é")},
                            {QStringLiteral("list"), QVariantList{qint64(1), 2.5, true, QByteArray("xy")}},
                            {QStringLiteral("nested"), QVariantMap{{QStringLiteral("k"), qint64(-7)}}}};
    const QByteArray encoded = PropertyList::toBinary(value);
    ASSERT_EQ(PropertyList::parse(encoded), QVariant(value));
    for (qsizetype length = 0; length < encoded.size(); ++length)
        (void)PropertyList::parse(encoded.left(length)); // must return, not crash
    // A broken trailer (offsets beyond the data) as well.
    for (qsizetype at = encoded.size() - 32; at < encoded.size(); ++at) {
        QByteArray broken = encoded;
        broken[at] = char(0xff);
        (void)PropertyList::parse(broken);
    }
}
