#include "Managers/NetworkShareBackup.h"
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/NetFSErrorMessages.h"
#include "support/InMemoryPasswordStore.h"
#include "support/ShareRecords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// A password behind a percent sign or in the user-name field: typed into the
// editor's fields or read from an import file, none of it reaches the settings
// file, the export or a message, and the endpoint stays.
TEST_F(SharesTest, EncodedPasswordsAndPasswordsInTheUserNameAreNeverKept)
{
    struct Case {
        const char *name;
        const char *server;   // as typed into the server field
        const char *username; // as typed into the user-name field
        const char *path;     // as typed into the path field
        const char *server2;
        const char *username2;
        const char *path2;
    };
    const Case cases[] = {
        {"%3A in the server", "smb://alex%3AQXpw@diskstation.local/Media", "", "", "diskstation.local", "alex", "Media"},
        {"%3A and %40 in the server", "alex%3AQXpw%40diskstation.local/Media", "", "", "diskstation.local", "alex",
         "Media"},
        {"encoded twice", "alex%253AQXpw%2540diskstation.local/Media", "", "", "diskstation.local", "alex", "Media"},
        {"a colon in the user-name field", "diskstation.local", "alex:QXpw", "Media", "diskstation.local", "alex",
         "Media"},
        {"user info in the user-name field", "office", "CORP;alex:QXpw@office", "Media", "office", "CORP;alex",
         "Media"},
        {"an encoded colon in the user-name field", "office", "alex%3AQXpw", "Media", "office", "alex", "Media"},
        {"an encoded address at the head of the path", "diskstation.local", "alex", "alex%3AQXpw%40nas%2FMedia",
         "diskstation.local", "alex", "Media"},
        // Nothing to take out: an "@" in a name, an encoded blank.
        {"no password", "diskstation.local", "alex@corp.example", "Media%20Files", "diskstation.local",
         "alex@corp.example", "Media%20Files"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.plist"));
    QList<NetworkShare> saved;
    {
        UserDefaults defaults(file);
        PersistenceManager store(defaults);
        for (const Case &c : cases) {
            // As the editor builds a share from its fields.
            const auto typed = NetworkShare::cleanedServerInput(QString::fromUtf8(c.server));
            NetworkShare share = savedShare(QString::fromUtf8(c.name), typed.server,
                                            *c.path ? QString::fromUtf8(c.path) : typed.sharePath);
            share.username = *c.username ? NetworkShare::cleanedUsernameInput(QString::fromUtf8(c.username))
                                         : typed.username;
            store.addNetworkShare(share);
        }
        saved = store.networkShares();
    }
    ASSERT_EQ(saved.size(), qsizetype(std::size(cases)));
    QStringList messages;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(saved[i].server, QString::fromUtf8(c.server2)) << c.name;
        EXPECT_EQ(saved[i].username, QString::fromUtf8(c.username2)) << c.name;
        EXPECT_EQ(saved[i].sharePath, QString::fromUtf8(c.path2)) << c.name;
        messages << NetFSErrorMessages::netFSErrorMessage(2, saved[i], QStringLiteral("/Users/al/larkspire/x"),
                                                          QStringLiteral("/Users/al"));
    }
    // A path with no address at its head is the user's text and is stored as
    // typed; a message shows it without the piece that may be a password.
    NetworkShare raw = savedShare(QStringLiteral("R"), QStringLiteral("nas"), QStringLiteral("Media%2Falex%3AQXpw%40x"));
    EXPECT_EQ(raw.withoutServerPassword().sharePath, raw.sharePath);
    messages << NetFSErrorMessages::netFSErrorMessage(2, raw, QStringLiteral("/Users/al/larkspire/x"),
                                                      QStringLiteral("/Users/al"));

    // The import file's user name, and one in its server.
    QJsonArray entries;
    for (const char *user : {"alex:QXpw", "CORP;alex:QXpw@office", "alex%3AQXpw"}) {
        entries.append(QJsonObject{{QStringLiteral("protocol"), QStringLiteral("smb")},
                                   {QStringLiteral("server"), QStringLiteral("diskstation.local")},
                                   {QStringLiteral("sharePath"), "share" + QString::number(entries.size())},
                                   {QStringLiteral("username"), QString::fromUtf8(user)}});
    }
    entries.append(QJsonObject{{QStringLiteral("protocol"), QStringLiteral("smb")},
                               {QStringLiteral("server"), QStringLiteral("smb://alex%3AQXpw@nas.local/Imported")},
                               {QStringLiteral("sharePath"), QString()}});
    const QJsonObject importFile{{QStringLiteral("format"), QStringLiteral("larkspire.networkShares")},
                                 {QStringLiteral("version"), 1},
                                 {QStringLiteral("shares"), entries}};
    const auto planned = NetworkShareBackup::importPlan(
        QJsonDocument(importFile).toJson(), {}, [](const NetworkShare &s) { return "/Users/al/larkspire/" + s.name; },
        {}, QStringLiteral("/Users/al"), [](const QString &) { return true; });
    ASSERT_TRUE(std::holds_alternative<NetworkShareBackup::ImportPlan>(planned));
    const NetworkShareBackup::ImportPlan &plan = std::get<NetworkShareBackup::ImportPlan>(planned);
    ASSERT_EQ(plan.shares.size(), 4);
    EXPECT_EQ(plan.shares[0].username, QStringLiteral("alex"));
    EXPECT_EQ(plan.shares[1].username, QStringLiteral("CORP;alex"));
    EXPECT_EQ(plan.shares[2].username, QStringLiteral("alex"));
    EXPECT_EQ(plan.shares[3].username, QStringLiteral("alex"));
    EXPECT_EQ(plan.shares[3].server, QStringLiteral("nas.local"));
    messages << plan.refusals << plan.mountPointConflicts;

    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray exported = NetworkShareBackup::encode(saved + plan.shares, QStringLiteral("/Users/al"));
    for (const QByteArray &where : {settings.readAll(), exported, messages.join(u'\n').toUtf8(),
                                    QJsonDocument(plan.shares.value(0).toJson()).toJson()}) {
        EXPECT_FALSE(where.contains("QXpw")) << where.toStdString();
    }
}
