#include "Utilities/CodableDefaultsStore.h"

#include "Models/ManagedVolumeInfo.h"
#include "Models/NetworkShare.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Utilities/Log.h"

#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString key = QStringLiteral("larkspire_protectedVolumes_v4");
const QByteArray ok1 = R"({"volumeUUID":"A","diskUUID":"D","name":"One"})";
const QByteArray ok2 = R"({"name":"Two","diskUUID":"D","volumeUUID":"B"})";

QStringList persistenceMessages()
{
    QStringList out;
    for (const LogEntry &e : Log::entries()) {
        if (e.category == QLatin1String("persistence"))
            out.append(e.message);
    }
    return out;
}

QStringList backupKeys(UserDefaults &defaults)
{
    QStringList out;
    for (const QString &k : defaults.keys()) {
        if (k.startsWith(key + "_backup_"))
            out.append(k);
    }
    return out;
}

class CodableDefaultsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::clearEntries();
        scope.info().shortVersion = QStringLiteral("2.1");
        scope.info().buildVersion = QStringLiteral("57");
        scope.platform().now = [this] { return now; };
    }
    PlatformScope scope;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC).addMSecs(900);
};

} // namespace

TEST_F(CodableDefaultsStoreTest, DamagedElementCostsOnlyItselfAndIsBackedUpOncePerVersion)
{
    const QByteArray stored = "[" + ok1 + ",5," + ok2 + "]";
    scope.defaults().setValue(key, stored);

    const auto loaded = CodableDefaultsStore::load<ManagedVolumeInfo>(key, scope.defaults());
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].name, QStringLiteral("One"));
    EXPECT_EQ(loaded[1].volumeUUID, QStringLiteral("B"));
    EXPECT_EQ(persistenceMessages(),
              (QStringList{"Some saved entries for larkspire_protectedVolumes_v4 could not be read and were skipped (2 kept).",
                           "Backed up the unreadable data of larkspire_protectedVolumes_v4 to "
                           "larkspire_protectedVolumes_v4_backup_1700000000."}));
    EXPECT_EQ(scope.defaults().dataValue(key + "_backup_1700000000"), stored);
    EXPECT_EQ(scope.defaults().stringValue(key + "_backupVersion"), QStringLiteral("2.1 (57)"));
    // Loading never rewrites the list: the damaged bytes stay until the next save.
    EXPECT_EQ(scope.defaults().dataValue(key), stored);

    now = now.addSecs(60);
    CodableDefaultsStore::load<ManagedVolumeInfo>(key, scope.defaults());
    EXPECT_EQ(backupKeys(scope.defaults()).size(), 1);

    scope.info().buildVersion = QStringLiteral("58");
    CodableDefaultsStore::load<ManagedVolumeInfo>(key, scope.defaults());
    EXPECT_EQ(backupKeys(scope.defaults()),
              (QStringList{key + "_backup_1700000000", key + "_backup_1700000060"}));
    EXPECT_EQ(scope.defaults().stringValue(key + "_backupVersion"), QStringLiteral("2.1 (58)"));

    ASSERT_TRUE(CodableDefaultsStore::save(loaded, key, scope.defaults()));
    const auto reread = CodableDefaultsStore::decodeLossyArray<ManagedVolumeInfo>(*scope.defaults().dataValue(key));
    EXPECT_FALSE(reread.hadFailures);
    EXPECT_EQ(reread.values, loaded);
}

TEST_F(CodableDefaultsStoreTest, WhatLoadsAsEmpty)
{
    struct Case {
        const char *name;
        QVariant stored;
        bool logsAndBacksUp;
    };
    const Case cases[] = {
        {"not JSON", QByteArray("{{nope"), true},
        {"an object, not an array", QByteArray(ok1), true},
        {"an empty array", QByteArray("[]"), false},
        {"a string instead of data", QStringLiteral("[]"), false},
        {"a number", 5, false},
        {"nothing", QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlatformScope fresh;
        Log::clearEntries();
        if (c.stored.isValid())
            fresh.defaults().setValue(key, c.stored);
        EXPECT_TRUE(CodableDefaultsStore::load<ManagedVolumeInfo>(key, fresh.defaults()).isEmpty());
        const QStringList messages = persistenceMessages();
        if (c.logsAndBacksUp) {
            ASSERT_EQ(messages.size(), 2);
            EXPECT_TRUE(messages[0].endsWith("were skipped (0 kept)."));
            EXPECT_EQ(backupKeys(fresh.defaults()).size(), 1);
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_TRUE(backupKeys(fresh.defaults()).isEmpty());
        }
    }
}

TEST_F(CodableDefaultsStoreTest, WritesACompactArrayWithBase64Data)
{
    const QList<VolumeCustomMountPoint> points{{"V", "disk4s1", "P", "/x", QByteArray("hi")}};
    ASSERT_TRUE(CodableDefaultsStore::save(points, key, scope.defaults()));
    const QByteArray data = *scope.defaults().dataValue(key);
    EXPECT_TRUE(data.startsWith("[{"));
    EXPECT_FALSE(data.contains('\n'));
    EXPECT_FALSE(data.contains(": "));
    EXPECT_TRUE(data.contains(R"("bookmarkData":"aGk=")"));
    EXPECT_EQ(CodableDefaultsStore::load<VolumeCustomMountPoint>(key, scope.defaults()), points);
}

// Written as the platform's encoder writes them: each record's keys in the
// order of its fields, no key sorting.
TEST_F(CodableDefaultsStoreTest, SavedRecordsKeepTheKeysInTheOrderOfTheirFields)
{
    NetworkShare share;
    share.id = QUuid(QStringLiteral("{6f1c2e4a-0b7d-4e55-9a51-3c9d2f0e8b11}"));
    share.name = QStringLiteral("Team \"Ü\"");
    share.server = QStringLiteral("nas");
    share.sharePath = QStringLiteral("team");
    share.username = QStringLiteral("bob");
    share.mountAtLogin = true;
    share.keepMounted = false;
    share.shareProtocol = ShareProtocol::nfs;
    share.customMountPoint = QStringLiteral("/m");
    share.softMount = true;
    NetworkShare plain = share;
    plain.customMountPoint.reset();

    struct Case {
        const char *name;
        std::function<void()> save;
        std::function<bool()> readsBack;
        QByteArray expected;
    };
    const QList<ManagedVolumeInfo> infos{{"V", "D", "One"}};
    const QList<IdleUnmountVolume> idle{{"V", "D", "One", 15}};
    const QList<VolumeCustomMountPoint> points{{"V", "disk4s1", "P", "/x", QByteArray("hi")},
                                               {"W", "disk5s1", "Q", "/y", std::nullopt}};
    const QList<NetworkShare> shares{share, plain};
    auto &defaults = scope.defaults();
    const Case cases[] = {
        {"managed volumes", [&] { CodableDefaultsStore::save(infos, key, defaults); },
         [&] { return CodableDefaultsStore::load<ManagedVolumeInfo>(key, defaults) == infos; },
         R"([{"volumeUUID":"V","diskUUID":"D","name":"One"}])"},
        {"idle unmount", [&] { CodableDefaultsStore::save(idle, key, defaults); },
         [&] { return CodableDefaultsStore::load<IdleUnmountVolume>(key, defaults) == idle; },
         R"([{"volumeUUID":"V","diskUUID":"D","name":"One","minutes":15}])"},
        {"custom mount points", [&] { CodableDefaultsStore::save(points, key, defaults); },
         [&] { return CodableDefaultsStore::load<VolumeCustomMountPoint>(key, defaults) == points; },
         R"([{"volumeUUID":"V","backingDiskIdentifier":"disk4s1","name":"P","mountPoint":"/x","bookmarkData":"aGk="},)"
         R"({"volumeUUID":"W","backingDiskIdentifier":"disk5s1","name":"Q","mountPoint":"/y"}])"},
        {"network shares", [&] { CodableDefaultsStore::save(shares, key, defaults); },
         [&] { return CodableDefaultsStore::load<NetworkShare>(key, defaults) == shares; },
         QByteArray(R"([{"id":"6F1C2E4A-0B7D-4E55-9A51-3C9D2F0E8B11","name":"Team \"Ü\"","server":"nas",)"
                    R"("sharePath":"team","username":"bob","mountAtLogin":true,"keepMounted":false,)"
                    R"("shareProtocol":"nfs","customMountPoint":"/m","readOnly":false,"softMount":true,"secure":true},)"
                    R"({"id":"6F1C2E4A-0B7D-4E55-9A51-3C9D2F0E8B11","name":"Team \"Ü\"","server":"nas",)"
                    R"("sharePath":"team","username":"bob","mountAtLogin":true,"keepMounted":false,)"
                    R"("shareProtocol":"nfs","readOnly":false,"softMount":true,"secure":true}])")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.save();
        EXPECT_EQ(defaults.dataValue(key), c.expected);
        EXPECT_TRUE(c.readsBack());
    }
}

TEST_F(CodableDefaultsStoreTest, ApplicationVersionText)
{
    EXPECT_EQ(CodableDefaultsStore::currentAppVersion(), QStringLiteral("2.1 (57)"));
    scope.info().shortVersion = QStringLiteral("1.4");
    scope.info().buildVersion.clear();
    EXPECT_EQ(CodableDefaultsStore::currentAppVersion(), QStringLiteral("1.4 (?)"));
    EXPECT_EQ(scope.info().appVersion(), QStringLiteral("1.4 ()"));
}
