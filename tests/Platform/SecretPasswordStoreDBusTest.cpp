#include "Platform/Linux/SecretPasswordStore.h"
#include "Utilities/KeychainManager.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace larkspire;
using ReadResult = KeychainManager::ReadResult;

// Runs against a real Secret Service (gnome-keyring) on a private bus.
TEST(SecretPasswordStore, RoundTripThroughTheSecretService)
{
    SecretPasswordStore store;
    KeychainManager keychain(&store);
    const QString account = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();

    EXPECT_EQ(keychain.read(account), ReadResult::notFound());
    EXPECT_EQ(keychain.remove(account), -25300);

    ASSERT_EQ(keychain.save(QStringLiteral("s3cret ü"), account, QStringLiteral(" Name "),
                            KeychainManager::ItemKind::networkShare),
              0);
    EXPECT_EQ(keychain.read(account), ReadResult::found(QStringLiteral("s3cret ü")));
    PasswordStore::Attributes attributes;
    ASSERT_EQ(store.copyAttributes(KeychainManager::service(), account, &attributes), 0);
    EXPECT_EQ(attributes.label, QStringLiteral("Larkspire – Name"));
    EXPECT_EQ(attributes.description, QStringLiteral("Network share"));

    ASSERT_EQ(keychain.save(QStringLiteral("second"), account, QStringLiteral("Vault"),
                            KeychainManager::ItemKind::apfsVolume),
              0);
    EXPECT_EQ(keychain.read(account), ReadResult::found(QStringLiteral("second")));
    ASSERT_EQ(store.copyAttributes(KeychainManager::service(), account, &attributes), 0);
    EXPECT_EQ(attributes, (PasswordStore::Attributes{QStringLiteral("Larkspire – Vault"), "APFS volume"}));
    EXPECT_TRUE(keychain.savedAccounts().contains(account));

    // An item whose secret is not UTF-8 reads as a decode failure.
    const QString binary = account + QStringLiteral("-bin");
    ASSERT_EQ(store.add(KeychainManager::service(), binary, {QStringLiteral("b"), {}}, QByteArray("\xff\xfe", 2)), 0);
    EXPECT_EQ(keychain.read(binary), ReadResult::failed(-26275));

    EXPECT_EQ(keychain.remove(account), 0);
    EXPECT_EQ(keychain.remove(binary), 0);
    EXPECT_EQ(keychain.read(account), ReadResult::notFound());
    EXPECT_FALSE(keychain.savedAccounts().contains(account));
}
