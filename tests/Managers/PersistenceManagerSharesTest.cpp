#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "support/InMemoryPasswordStore.h"
#include "support/ShareRecords.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using test::savedShare;

namespace {

class SharesTest : public ::testing::Test {
protected:
    SharesTest() { scope.platform().passwordStore = &passwords; }
    int writesOfShares() const { return m_writes; }
    void countWrites(UserDefaults &d)
    {
        QObject::connect(&d, &UserDefaults::changed, &m_context, [this](const QString &key) {
            if (key == PersistenceManager::networkSharesKey)
                ++m_writes;
        });
    }
    QStringList names(const PersistenceManager &store) const
    {
        QStringList out;
        for (const NetworkShare &s : store.networkShares())
            out << s.name;
        return out;
    }

    PlatformScope scope;
    InMemoryPasswordStore passwords;
    QObject m_context;
    int m_writes = 0;
};

} // namespace

TEST_F(SharesTest, ImportSkipsSharesAlreadySavedByEndpoint)
{
    struct Case {
        const char *name;
        QList<NetworkShare> saved;
        QList<NetworkShare> batch;
        int added;
    };
    const Case cases[] = {
        {"same place written two ways",
         {},
         {savedShare("A", "smb://NAS.local", "media"), savedShare("B", "nas", "media")},
         1},
        {"default port counts as absent",
         {savedShare("A", "nas", "media")},
         {savedShare("B", "nas:445", "media")},
         0},
        {"afp on both: 445 is not its default port",
         {savedShare("A", "nas", "media", ShareProtocol::afp)},
         {savedShare("B", "nas:445", "media", ShareProtocol::afp)},
         1},
        {"another protocol is another share",
         {savedShare("A", "nas", "media")},
         {savedShare("B", "nas", "media", ShareProtocol::nfs)},
         1},
        {"empty batch", {savedShare("A", "nas", "media")}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults defaults;
        PersistenceManager store(defaults);
        for (const NetworkShare &s : c.saved)
            store.addNetworkShare(s);
        int writes = 0;
        QObject context;
        QObject::connect(&defaults, &UserDefaults::changed, &context, [&](const QString &) { ++writes; });
        EXPECT_EQ(store.addNetworkSharesIfNeeded(c.batch), c.added);
        EXPECT_EQ(store.networkShares().size(), c.saved.size() + c.added);
        EXPECT_EQ(writes, c.added > 0 ? 1 : 0);
    }
}

TEST_F(SharesTest, ImportedNamesAreMadeUnique)
{
    EXPECT_EQ(PersistenceManager::uniqueShareName("Media", {"media"}), QStringLiteral("Media (2)"));
    EXPECT_EQ(PersistenceManager::uniqueShareName("Media", {"media", "Media (2)"}), QStringLiteral("Media (3)"));
    EXPECT_EQ(PersistenceManager::uniqueShareName("Media ", {"Media"}), QStringLiteral("Media "));
    EXPECT_EQ(PersistenceManager::uniqueShareName("STRASSE", {"strasse"}), QStringLiteral("STRASSE (2)"));

    UserDefaults defaults;
    PersistenceManager store(defaults);
    store.addNetworkShare(savedShare("media", "nas", "a"));
    const NetworkShare incoming = savedShare("Media", "nas", "b");
    EXPECT_EQ(store.addNetworkSharesIfNeeded({incoming, savedShare("Media", "nas", "c")}), 2);
    EXPECT_EQ(names(store), (QStringList{"media", "Media (2)", "Media (3)"}));
    EXPECT_EQ(store.networkShares()[1].id, incoming.id);
    const auto stored = CodableDefaultsStore::load<NetworkShare>(PersistenceManager::networkSharesKey, defaults);
    EXPECT_EQ(stored, store.networkShares());
}

TEST_F(SharesTest, UpdateAndRemove)
{
    UserDefaults defaults;
    PersistenceManager store(defaults);
    NetworkShare a = savedShare("A", "nas", "a");
    store.addNetworkShare(a);
    countWrites(defaults);

    store.updateNetworkShare(savedShare("X", "nas", "x"));
    EXPECT_EQ(writesOfShares(), 0);
    a.name = QStringLiteral("Renamed");
    store.updateNetworkShare(a);
    EXPECT_EQ(writesOfShares(), 1);
    EXPECT_EQ(store.networkShares()[0].name, QStringLiteral("Renamed"));

    KeychainManager::shared().save("pw", a.id.toString(QUuid::WithoutBraces).toUpper(), a.name,
                                   KeychainManager::ItemKind::networkShare);
    store.removeNetworkShare(a);
    EXPECT_TRUE(store.networkShares().isEmpty());
    EXPECT_EQ(writesOfShares(), 2);
    // The deletion runs off the main thread.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    EXPECT_EQ(KeychainManager::shared().read(a.id.toString(QUuid::WithoutBraces).toUpper()),
              KeychainManager::ReadResult::notFound());

    // Not saved: the Keychain item is still deleted and the list rewritten.
    const NetworkShare ghost = savedShare("G", "nas", "g");
    const QString account = ghost.id.toString(QUuid::WithoutBraces).toUpper();
    KeychainManager::shared().save("pw", account, ghost.name, KeychainManager::ItemKind::networkShare);
    passwords.failNextCall(KeychainStatus::success); // the deletion's outcome is ignored either way
    store.removeNetworkShare(ghost);
    EXPECT_EQ(writesOfShares(), 3);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    store.removeNetworkShare(ghost);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    EXPECT_FALSE(passwords.contains(KeychainManager::service(), account));
}

TEST_F(SharesTest, APasswordInTheServerTextNeverReachesTheSettingsFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.plist"));
    {
        UserDefaults defaults(file);
        PersistenceManager store(defaults);
        NetworkShare added = savedShare("A", "bob:pw@nas", "a");
        store.addNetworkShare(added);
        store.addNetworkSharesIfNeeded({savedShare("B", "smb://carol:secret@nas2:1445", "b")});
        NetworkShare edited = savedShare("C", "nas3", "c");
        store.addNetworkShare(edited);
        store.addNetworkShare(savedShare("P", "files.local", "nfs://frank:PathPW1@files.local/export/media"));
        edited.server = QStringLiteral("dave:hunter2@nas3");
        edited.username = QStringLiteral("dave2");
        store.updateNetworkShare(edited);

        EXPECT_EQ(store.networkShares()[0].server, QStringLiteral("nas"));
        EXPECT_EQ(store.networkShares()[0].username, QStringLiteral("bob"));
        EXPECT_EQ(store.networkShares()[1].server, QStringLiteral("smb://nas2:1445")); // only the user info goes
        EXPECT_EQ(store.networkShares()[2].server, QStringLiteral("nas3"));
        EXPECT_EQ(store.networkShares()[2].username, QStringLiteral("dave2"));
        // A user name without a password is left as typed.
        EXPECT_EQ(savedShare("D", "erin@nas4", "d").withoutServerPassword().server, QStringLiteral("erin@nas4"));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const char *secret : {"pw@", "secret", "hunter2", "PathPW1"})
        EXPECT_FALSE(bytes.contains(secret)) << secret;

    // A record written with a password by an earlier version loses it in memory
    // at load, and the file loses it at once; a clean list is not rewritten.
    const QByteArray withPassword =
        R"([{"id":"6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10","name":"M","server":"zed:pw@nas",)"
        R"("sharePath":"m","username":"","mountAtLogin":false}])";
    const QString oldFile = dir.filePath(QStringLiteral("old.plist"));
    UserDefaults(oldFile).setValue(PersistenceManager::networkSharesKey, withPassword);
    UserDefaults old(oldFile);
    countWrites(old);
    {
        PersistenceManager store(old);
        EXPECT_EQ(store.networkShares()[0].server, QStringLiteral("nas"));
        EXPECT_EQ(store.networkShares()[0].username, QStringLiteral("zed"));
    }
    EXPECT_EQ(writesOfShares(), 1);
    QFile written(oldFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("pw@"));
    UserDefaults fresh(oldFile);
    const auto reread = CodableDefaultsStore::load<NetworkShare>(PersistenceManager::networkSharesKey, fresh);
    ASSERT_EQ(reread.size(), 1);
    EXPECT_EQ(reread[0].server, QStringLiteral("nas"));
    EXPECT_EQ(reread[0].username, QStringLiteral("zed"));

    PersistenceManager again(old);
    EXPECT_EQ(writesOfShares(), 1);
}
