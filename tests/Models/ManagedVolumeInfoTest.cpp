#include "Models/ManagedVolumeInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

QJsonValue json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

} // namespace

TEST(ManagedVolumeInfo, DecodesAndNamesItsIdentity)
{
    const auto info = ManagedVolumeInfo::fromJson(
        json(R"({"name":"Backup","diskUUID":"NONE","volumeUUID":"0B4E4C4B-1111-2222-3333-444455556666","x":1})"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id(), QStringLiteral("NONE-0B4E4C4B-1111-2222-3333-444455556666"));
    EXPECT_EQ(info->name, QStringLiteral("Backup"));
    EXPECT_EQ(ManagedVolumeInfo::fromJson(info->toJson().toObject()), info);
}

TEST(ManagedVolumeInfo, MissingOrMistypedKeysFailTheRecord)
{
    for (const char *text : {R"({"volumeUUID":"V","diskUUID":"D"})", R"({"volumeUUID":"V","diskUUID":5,"name":"n"})",
                             R"({"volumeUUID":null,"diskUUID":"D","name":"n"})", R"(["V","D","n"])"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ManagedVolumeInfo::fromJson(json(text)));
    }
}

TEST(IdleUnmountVolume, MinutesReadLeniently)
{
    struct Case {
        const char *minutes; // the JSON member text, empty for no member
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"", 0}, {R"("minutes":null)", 0}, {R"("minutes":0)", 0},  {R"("minutes":-5)", 0},
        {R"("minutes":15)", 15}, {R"("minutes":1)", 1}, {R"("minutes":2.5)", std::nullopt},
        {R"("minutes":"15")", std::nullopt}, {R"("minutes":true)", std::nullopt}, {R"("minutes":1e300)", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        QByteArray text = R"({"volumeUUID":"V","diskUUID":"D","name":"n")";
        if (*c.minutes)
            text += QByteArray(",") + c.minutes;
        text += "}";
        const auto volume = IdleUnmountVolume::fromJson(json(text.constData()));
        ASSERT_EQ(volume.has_value(), c.expected.has_value());
        if (volume) {
            EXPECT_EQ(volume->minutes, *c.expected);
        }
    }
}

TEST(IdleUnmountVolume, EncodesAllFourKeys)
{
    const IdleUnmountVolume volume{"V", "D", "n", 0};
    const QJsonObject o = volume.toJson();
    EXPECT_EQ(o.keys().size(), 4);
    EXPECT_EQ(o.value("minutes").toInt(-1), 0);
    EXPECT_EQ(volume.id(), QStringLiteral("D-V"));
}

TEST(VolumeCustomMountPoint, BookmarkIsOptionalAndKeptByteForByte)
{
    VolumeCustomMountPoint plain{"V", "disk4s1", "Photos", "/Users/a/Photos", std::nullopt};
    const QJsonObject encoded = plain.toJson();
    EXPECT_FALSE(encoded.contains("bookmarkData"));
    EXPECT_EQ(VolumeCustomMountPoint::fromJson(encoded), plain);
    EXPECT_EQ(plain.id(), QStringLiteral("disk4s1-V"));

    VolumeCustomMountPoint withBytes = plain;
    withBytes.bookmarkData = QByteArray("\x00\xff\x10", 3);
    const QJsonObject bytes = withBytes.toJson();
    EXPECT_EQ(bytes.value("bookmarkData").toString(), QStringLiteral("AP8Q"));
    EXPECT_EQ(VolumeCustomMountPoint::fromJson(bytes), withBytes);
    EXPECT_NE(withBytes, plain);
    EXPECT_NE(qHash(withBytes), qHash(plain));

    const auto nullBookmark = VolumeCustomMountPoint::fromJson(
        json(R"({"volumeUUID":"V","backingDiskIdentifier":"disk4s1","name":"Photos","mountPoint":"/x","bookmarkData":null})"));
    ASSERT_TRUE(nullBookmark);
    EXPECT_FALSE(nullBookmark->bookmarkData);
    EXPECT_FALSE(VolumeCustomMountPoint::fromJson(
        json(R"({"volumeUUID":"V","backingDiskIdentifier":"d","name":"P","mountPoint":"/x","bookmarkData":"@@"})")));
    EXPECT_FALSE(VolumeCustomMountPoint::fromJson(json(R"({"volumeUUID":"V","backingDiskIdentifier":"d","name":"P"})")));
}
