/*
 * Drives the password sync against an in-memory store and checks both the message it returns and
 * what the store holds afterwards. Each sync call gets the edited share, the share as it was
 * before (or nullopt), the password now wanted and the password loaded earlier (or nullopt). An
 * empty result means the save may go on, while a string is the error text to show. Failures are
 * armed on the store just before the call that should meet them.
 */
#include "support/InMemoryPasswordStore.h"
#include "Managers/NetworkSharePasswordSync.h"
#include "support/ShareRecords.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/UUIDText.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Member order matters: keychain keeps a pointer to store and sync one to keychain, so each must
// be constructed after, and destroyed before, the object it points to.
struct SyncFixture {
    InMemoryPasswordStore store;
    KeychainManager keychain{&store};
    NetworkSharePasswordSync sync{&keychain};
    NetworkShare share = test::savedShare(QStringLiteral("Old"), QStringLiteral("nas"), QStringLiteral("m"));

    SyncFixture() { share.username = QStringLiteral("bob"); }
    QString account() const { return UUIDText::upper(share.id); }
    // Writes straight to the store, bypassing sync, so a test can start from an existing item. It
    // must use the same service and account as the lookups below.
    void putPassword(const QString &password, const QString &name)
    {
        store.insert(KeychainManager::service(),
                     {account(), KeychainManager::displayAttributes(name, KeychainManager::ItemKind::networkShare),
                      password.toUtf8()});
    }
    // The status of the copy is not checked here or in secret(), so a failed read shows up as a
    // mismatch in the caller's expectation.
    PasswordStore::Attributes attributes()
    {
        PasswordStore::Attributes a;
        store.copyAttributes(KeychainManager::service(), account(), &a);
        return a;
    }
    QByteArray secret()
    {
        QByteArray s;
        store.copySecret(KeychainManager::service(), account(), &s);
        return s;
    }
};

} // namespace

TEST(NetworkSharePasswordSync, SavesANewPasswordAndReportsAFailure)
{
    SyncFixture f;
    EXPECT_EQ(f.sync.sync(f.share, std::nullopt, QStringLiteral("pw"), std::nullopt), std::nullopt);
    EXPECT_EQ(f.secret(), QByteArray("pw"));
    EXPECT_EQ(f.attributes().label, QStringLiteral("Larkspire \u2013 Old"));

    // The armed failure is used up by the sync call, which is why the secret can be read normally
    // afterwards and why each later failure is armed again.
    f.store.failNextCall(-25293);
    EXPECT_EQ(f.sync.sync(f.share, f.share, QStringLiteral("new"), QStringLiteral("pw")),
              QStringLiteral("Larkspire could not save the password to the keyring (error -25293)."));
    EXPECT_EQ(f.secret(), QByteArray("pw"));

    // No store answering at all is said in words, not as a status number.
    f.store.failNextCall(KeychainStatus::notAvailable);
    const std::optional<QString> noStore = f.sync.sync(f.share, f.share, QStringLiteral("new"), QStringLiteral("pw"));
    // Stops the test here if there is no message, since the next lines dereference it.
    ASSERT_TRUE(noStore);
    EXPECT_TRUE(noStore->contains(QLatin1String("no password store is running"))) << qPrintable(*noStore);
    EXPECT_FALSE(noStore->contains(QLatin1String("-25291")));
    // An empty password with "pw" loaded takes the removal path, so the wording is checked for
    // deleting as well as for saving.
    f.store.failNextCall(KeychainStatus::notAvailable);
    const std::optional<QString> noStoreToRemove = f.sync.sync(f.share, f.share, QString(), QStringLiteral("pw"));
    ASSERT_TRUE(noStoreToRemove);
    EXPECT_TRUE(noStoreToRemove->contains(QLatin1String("no password store is running")))
        << qPrintable(*noStoreToRemove);
    EXPECT_EQ(f.secret(), QByteArray("pw"));
}

TEST(NetworkSharePasswordSync, RenameWithSamePasswordOnlyRelabels)
{
    SyncFixture f;
    f.putPassword(QStringLiteral("pw"), QStringLiteral("Old"));
    // Copied before the rename so sync can compare "Old" with "New"; the id is unchanged, so both
    // refer to the same account.
    const NetworkShare original = f.share;
    f.share.name = QStringLiteral("New");
    EXPECT_EQ(f.sync.sync(f.share, original, QStringLiteral("pw"), QStringLiteral("pw")), std::nullopt);
    EXPECT_EQ(f.attributes().label, QStringLiteral("Larkspire \u2013 New"));
    EXPECT_EQ(f.attributes().description, QStringLiteral("Network share"));
    EXPECT_EQ(f.secret(), QByteArray("pw"));

    // A failed relabel is only logged: the save goes on.
    f.store.failNextCall(-25293);
    NetworkShare renamedAgain = f.share;
    renamedAgain.name = QStringLiteral("Third");
    EXPECT_EQ(f.sync.sync(renamedAgain, f.share, QStringLiteral("pw"), QStringLiteral("pw")), std::nullopt);
}

TEST(NetworkSharePasswordSync, DeletesWhenCredentialsGoOrTheShareTurnsNFS)
{
    struct Case {
        const char *what;
        QString username;
        QString password;
        ShareProtocol newProtocol;
        // False passes nullopt as the loaded password. The last case differs from the first only
        // in this, and its item must survive: clearing the user deletes only when a password had
        // been loaded.
        bool loaded;
        bool itemKept;
    };
    const QList<Case> cases = {
        {"user cleared", QString(), QStringLiteral("pw"), ShareProtocol::smb, true, false},
        {"password cleared", QStringLiteral("bob"), QString(), ShareProtocol::smb, true, false},
        {"smb to nfs", QStringLiteral("bob"), QStringLiteral("pw"), ShareProtocol::nfs, true, false},
        {"user cleared, nothing loaded", QString(), QStringLiteral("pw"), ShareProtocol::smb, false, true},
    };
    for (const Case &c : cases) {
        // A fresh store for each case, so a deletion in one cannot affect the next.
        SyncFixture f;
        f.putPassword(QStringLiteral("pw"), QStringLiteral("Old"));
        const NetworkShare original = f.share;
        f.share.username = c.username;
        f.share.shareProtocol = c.newProtocol;
        const auto loaded = c.loaded ? std::optional<QString>(QStringLiteral("pw")) : std::nullopt;
        EXPECT_EQ(f.sync.sync(f.share, original, c.password, loaded), std::nullopt) << c.what;
        EXPECT_EQ(f.store.contains(KeychainManager::service(), f.account()), c.itemKept) << c.what;
    }
}

TEST(NetworkSharePasswordSync, NFSLeavesTheKeychainAloneAndMissingItemsAreFine)
{
    SyncFixture f;
    f.share.shareProtocol = ShareProtocol::nfs;
    f.putPassword(QStringLiteral("pw"), QStringLiteral("Old"));
    EXPECT_EQ(f.sync.sync(f.share, std::nullopt, QStringLiteral("pw"), std::nullopt), std::nullopt);
    // NFS before and after, unlike the "smb to nfs" case above, so there is no switch that would
    // call for a deletion.
    EXPECT_EQ(f.sync.sync(f.share, f.share, QStringLiteral("pw"), std::nullopt), std::nullopt);
    EXPECT_TRUE(f.store.contains(KeychainManager::service(), f.account()));

    // Deleting an item another program removed already succeeds.
    SyncFixture g;
    const NetworkShare original = g.share;
    g.share.username.clear();
    EXPECT_EQ(g.sync.sync(g.share, original, QString(), QStringLiteral("pw")), std::nullopt);

    // Same call as before, but now the store reports an error of its own, which must reach the
    // user, unlike an item that is simply absent.
    g.store.failNextCall(-25293);
    EXPECT_EQ(g.sync.sync(g.share, original, QString(), QStringLiteral("pw")),
              QStringLiteral("Larkspire could not remove the saved password from the keyring (error -25293)."));
}
