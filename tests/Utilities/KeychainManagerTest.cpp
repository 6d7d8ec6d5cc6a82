/*
 * Tests the password manager on top of an in-memory store that records its calls and can be told
 * to fail. Items are filed under a service and an account: tests either save through the manager
 * or insert straight into the store, then look at the result from the other side. The store's
 * numeric error codes are expected to come back unchanged.
 */
#include "Utilities/KeychainManager.h"

#include "Platform/Platform.h"
#include "support/InMemoryPasswordStore.h"

#include <gtest/gtest.h>

using namespace larkspire;
using ReadResult = KeychainManager::ReadResult;
using ItemKind = KeychainManager::ItemKind;

namespace {
// Must equal the service the manager itself uses, or items inserted straight into the store would
// not be found.
const QString service = QStringLiteral("com.tarnwick.larkspire");
const QString account = QStringLiteral("6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10");
} // namespace

TEST(KeychainManager, ReadReportsFoundNotFoundAndFailures)
{
    InMemoryPasswordStore store;
    KeychainManager keychain(&store);
    EXPECT_EQ(keychain.read(account), ReadResult::notFound());

    // The stored bytes are UTF-8: c3 a4 is the single letter ä.
    store.insert(service, {account, {}, QByteArray("p\xc3\xa4ss")});
    EXPECT_EQ(keychain.read(account), ReadResult::found(QStringLiteral("päss")));

    // ff fe is not valid UTF-8. Such an item must give an error, not a password with replaced
    // characters.
    store.insert(service, {QStringLiteral("bad"), {}, QByteArray("\xff\xfe", 2)});
    EXPECT_EQ(keychain.read(QStringLiteral("bad")), ReadResult::failed(-26275));

    store.failNextCall(-25308);
    EXPECT_EQ(keychain.read(account), ReadResult::failed(-25308));
}

TEST(KeychainManager, SaveUpdatesOrAdds)
{
    InMemoryPasswordStore store;
    KeychainManager keychain(&store);
    EXPECT_EQ(keychain.save(QStringLiteral("one"), account, QStringLiteral("Media"), ItemKind::networkShare), 0);
    // Saving tries an update first and adds an item only when there is none to update.
    EXPECT_EQ(store.calls(), (QStringList{"update", "add"}));
    EXPECT_EQ(keychain.save(QStringLiteral("two"), account, QStringLiteral("Vault"), ItemKind::apfsVolume), 0);
    // The account now exists, so the second save needs just the update and leaves no duplicate.
    EXPECT_EQ(store.calls(), (QStringList{"update", "add", "update"}));
    EXPECT_EQ(keychain.read(account), ReadResult::found(QStringLiteral("two")));
    PasswordStore::Attributes attributes;
    ASSERT_EQ(store.copyAttributes(service, account, &attributes), 0);
    // The update replaces label and kind along with the password: the "Media" network share has
    // become the "Vault" volume.
    EXPECT_EQ(attributes, (PasswordStore::Attributes{QStringLiteral("Larkspire \u2013 Vault"), "APFS volume"}));

    // A failure of the update other than "no item" is returned without adding.
    store.failNextCall(-25308);
    EXPECT_EQ(keychain.save(QStringLiteral("x"), QStringLiteral("other"), {}, ItemKind::networkShare), -25308);
    EXPECT_FALSE(store.contains(service, QStringLiteral("other")));
}

TEST(KeychainManager, DeleteAndAccounts)
{
    InMemoryPasswordStore store;
    KeychainManager keychain(&store);
    EXPECT_TRUE(keychain.savedAccounts().isEmpty());
    // Removing an account that was never saved returns the store's code instead of passing as
    // success.
    EXPECT_EQ(keychain.remove(account), -25300);
    keychain.save(QStringLiteral("pw"), account, QStringLiteral("Media"), ItemKind::networkShare);
    keychain.save(QStringLiteral("pw"), QStringLiteral("VOLUME-UUID"), QStringLiteral("Vault"), ItemKind::apfsVolume);
    // Neither an item without an account nor one of another service may turn up among the saved
    // accounts.
    store.insert(service, {std::nullopt, {}, QByteArray("orphan")});
    store.insert(QStringLiteral("another.app"), {QStringLiteral("foreign"), {}, QByteArray("x")});
    EXPECT_EQ(keychain.savedAccounts(), (QSet<QString>{account, QStringLiteral("VOLUME-UUID")}));
    EXPECT_EQ(keychain.remove(account), 0);
    EXPECT_EQ(keychain.read(account), ReadResult::notFound());
    store.failNextCall(-25291);
    // The volume's item is still in the store, so the empty set comes from the failed call: a
    // failure to list is not reported apart from having no accounts.
    EXPECT_TRUE(keychain.savedAccounts().isEmpty());
}

TEST(KeychainManager, Labels)
{
    struct Case {
        const char *name;
        const char *label;
    };
    // Names are trimmed before use: "  Media \n" becomes "Media", and a name of nothing but spaces
    // gives the bare label without a dash.
    const Case cases[] = {{"", "Larkspire"}, {"   ", "Larkspire"}, {"  Media \n", "Larkspire – Media"},
                          {"Backup", "Larkspire – Backup"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeychainManager::itemLabel(QString::fromUtf8(c.name)), QString::fromUtf8(c.label));
    }
    EXPECT_EQ(KeychainManager::displayAttributes(QStringLiteral("x"), ItemKind::networkShare).description,
              QStringLiteral("Network share"));
}

TEST(KeychainManager, SharedUsesTheInstalledStore)
{
    PlatformScope scope;
    // No store is installed in this scope yet, which must read as an error and not as a missing
    // item.
    EXPECT_EQ(KeychainManager::shared().read(account), ReadResult::failed(-25291));
    InMemoryPasswordStore store;
    scope.platform().passwordStore = &store;
    // The shared manager was already used before this store was installed, so it must take up the
    // current one and not hold on to what it found first.
    KeychainManager::shared().save(QStringLiteral("pw"), account, QStringLiteral("Media"), ItemKind::networkShare);
    EXPECT_TRUE(store.contains(service, account));
}
