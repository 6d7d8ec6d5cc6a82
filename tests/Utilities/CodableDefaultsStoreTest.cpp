#include "Utilities/CodableDefaultsStore.h"

#include "Models/ManagedVolumeInfo.h"
#include "Models/NetworkShare.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Utilities/Log.h"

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

TEST_F(CodableDefaultsStoreTest, ApplicationVersionText)
{
    EXPECT_EQ(CodableDefaultsStore::currentAppVersion(), QStringLiteral("2.1 (57)"));
    scope.info().shortVersion = QStringLiteral("1.4");
    scope.info().buildVersion.clear();
    EXPECT_EQ(CodableDefaultsStore::currentAppVersion(), QStringLiteral("1.4 (?)"));
    EXPECT_EQ(scope.info().appVersion(), QStringLiteral("1.4 ()"));
}
