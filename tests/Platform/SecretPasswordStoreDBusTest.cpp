// libsecret and glib before any Qt header: glib's "signals" clashes with Qt's.
#include <libsecret/secret.h>

#include "Managers/NetworkSharePasswordSync.h"
#include "Platform/Linux/SecretPasswordStore.h"
#include "Utilities/KeychainManager.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QUuid>
#include <atomic>
#include <optional>
#include <thread>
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

namespace {

/// A Secret Service with no default keyring, as a fresh gnome-keyring has: a
/// save asks it to make one, and the user dismisses the prompt that asks for
/// the new keyring's password. Like gnome-keyring, it then names the keyring
/// that was to be made, which does not exist. Served on the private bus under
/// a name of its own, which libsecret is pointed at for the test.
class DismissingSecretService : public QDBusVirtualObject {
public:
    static inline const QString busName = QStringLiteral("org.larkspire.test.DismissingSecrets");
    static inline const QString root = QStringLiteral("/org/freedesktop/secrets");
    static inline const QString promptPath = root + QStringLiteral("/prompt/p1");
    static inline const QString loginPath = root + QStringLiteral("/collection/login");

    std::atomic<int> collectionsAsked{0};
    std::atomic<int> promptsShown{0};

    bool start()
    {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dismissing-secrets"));
        return m_bus.isConnected() && m_bus.registerService(busName)
            && m_bus.registerVirtualObject(root, this, QDBusConnection::SubPath);
    }
    ~DismissingSecretService() override
    {
        m_bus.unregisterObject(root, QDBusConnection::UnregisterTree);
        m_bus.unregisterService(busName);
        QDBusConnection::disconnectFromBus(QStringLiteral("dismissing-secrets"));
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        const auto reply = [&](const QVariantList &arguments) {
            connection.send(message.createReply(arguments));
            return true;
        };
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties"))
            return reply({QVariant::fromValue(QVariantMap())});
        if (member == QLatin1String("OpenSession")) {
            // Plain sessions only: libsecret falls back to one.
            if (message.arguments().value(0).toString() != QLatin1String("plain")) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                         QStringLiteral("plain only")));
                return true;
            }
            return reply({QVariant::fromValue(QDBusVariant(QString())),
                          QVariant::fromValue(QDBusObjectPath(root + QStringLiteral("/session/s1")))});
        }
        if (member == QLatin1String("SearchItems"))
            return reply({QVariant::fromValue(QList<QDBusObjectPath>()), QVariant::fromValue(QList<QDBusObjectPath>())});
        if (member == QLatin1String("ReadAlias"))
            return reply({QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
        if (member == QLatin1String("CreateItem")) {
            if (message.path() == root + QStringLiteral("/aliases/default"))
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.Secret.Error.NoSuchObject"),
                                                         QStringLiteral("no default keyring")));
            else
                connection.send(message.createErrorReply(QDBusError::UnknownObject, message.path()));
            return true;
        }
        if (member == QLatin1String("CreateCollection")) {
            ++collectionsAsked;
            return reply({QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))),
                          QVariant::fromValue(QDBusObjectPath(promptPath))});
        }
        if (member == QLatin1String("Prompt") && message.path() == promptPath) {
            ++promptsShown;
            reply({});
            QDBusMessage completed =
                QDBusMessage::createSignal(promptPath, QStringLiteral("org.freedesktop.Secret.Prompt"),
                                           QStringLiteral("Completed"));
            completed << true << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(loginPath))));
            connection.send(completed);
            return true;
        }
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        return true;
    }

private:
    QDBusConnection m_bus{QString()};
};

/// Points libsecret at another service for the life of the object.
class SecretServiceName {
public:
    explicit SecretServiceName(const QString &name)
    {
        secret_service_disconnect();
        qputenv("SECRET_SERVICE_BUS_NAME", name.toUtf8());
    }
    ~SecretServiceName()
    {
        secret_service_disconnect();
        qunsetenv("SECRET_SERVICE_BUS_NAME");
    }
};

} // namespace

TEST(SecretPasswordStore, ADismissedKeyringPromptIsACancelledSaveNotAMissingStore)
{
    DismissingSecretService service;
    ASSERT_TRUE(service.start());
    const SecretServiceName pointedAt(DismissingSecretService::busName);
    SecretPasswordStore store;
    KeychainManager keychain(&store);
    NetworkSharePasswordSync sync{&keychain};
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Archive");
    share.username = QStringLiteral("me");

    // The store blocks while the service answers: it runs beside the event loop.
    std::atomic<bool> done{false};
    std::optional<QString> message;
    std::thread saving([&] {
        message = sync.sync(share, std::nullopt, QStringLiteral("pw"), std::nullopt);
        done = true;
    });
    const bool answered = test::spinUntil([&] { return done.load(); }, 20000);
    saving.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(service.collectionsAsked.load(), 1);
    EXPECT_EQ(service.promptsShown.load(), 1);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->toStdString(),
              "Larkspire could not save the password to the keyring (the request was cancelled).");
}
