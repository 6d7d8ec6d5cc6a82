// libsecret and glib before any Qt header: glib's "signals" clashes with Qt's.
#include <libsecret/secret.h>

#include "Managers/NetworkSharePasswordSync.h"
#include "Platform/Linux/SecretPasswordStore.h"
#include "Utilities/KeychainManager.h"
#include "support/ChildProcess.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStandardPaths>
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
    /// What "default" names ("/": no default keyring).
    QString defaultAlias = QStringLiteral("/");
    /// The answer to a store into a collection: gnome-keyring's to one it does
    /// not have, or the older codes.
    bool answersUnknownMethod = false;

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
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
            // The service lists the default keyring when it has one; the keyring is empty.
            QVariantMap properties;
            if (message.path() == root) {
                QList<QDBusObjectPath> collections;
                if (defaultAlias != QLatin1String("/"))
                    collections.append(QDBusObjectPath(defaultAlias));
                properties.insert(QStringLiteral("Collections"), QVariant::fromValue(collections));
            } else {
                properties.insert(QStringLiteral("Label"), QStringLiteral("Login"));
                properties.insert(QStringLiteral("Locked"), false);
                properties.insert(QStringLiteral("Items"), QVariant::fromValue(QList<QDBusObjectPath>()));
                properties.insert(QStringLiteral("Created"), quint64(0));
                properties.insert(QStringLiteral("Modified"), quint64(0));
            }
            if (member == QLatin1String("GetAll"))
                return reply({QVariant::fromValue(properties)});
            return reply({QVariant::fromValue(QDBusVariant(properties.value(message.arguments().value(1).toString())))});
        }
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
            return reply({QVariant::fromValue(QDBusObjectPath(defaultAlias))});
        if (member == QLatin1String("CreateItem")) {
            if (answersUnknownMethod)
                connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                         QStringLiteral("Object does not exist at path “%1”")
                                                             .arg(message.path())));
            else if (message.path() == root + QStringLiteral("/aliases/default"))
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

// The answers of services without a default keyring, whose prompt to make
// one was dismissed; and one that has a default keyring, where the same
// bus error is no dismissed prompt.
TEST(SecretPasswordStore, ADismissedKeyringPromptIsACancelledSaveNotAMissingStore)
{
    struct Case {
        const char *what;
        bool answersUnknownMethod;
        QString defaultAlias;
        std::string message;
    };
    const std::string cancelled = "Larkspire could not save the password to the keyring (the request was cancelled).";
    const Case cases[] = {
        {"UnknownObject and NoSuchObject", false, QStringLiteral("/"), cancelled},
        {"gnome-keyring's UnknownMethod", true, QStringLiteral("/"), cancelled},
        {"UnknownMethod with a default keyring", true, DismissingSecretService::loginPath,
         "Larkspire could not save the password: no password store is running. Start the desktop's keyring (such "
         "as GNOME Keyring or KWallet) and save again."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DismissingSecretService service;
        service.answersUnknownMethod = c.answersUnknownMethod;
        service.defaultAlias = c.defaultAlias;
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
        EXPECT_EQ(message->toStdString(), c.message);
    }
}

namespace {

/// The desktop's prompter as gnome-keyring speaks to it (gcr's system prompter
/// protocol), answering every prompt as a user who dismisses it: "no", as
/// gcr-prompter sends when Cancel is clicked or Escape pressed. Served on the
/// private bus under a name of its own, which the daemon is pointed at.
class DismissingPrompter : public QDBusVirtualObject {
public:
    static inline const QString busName = QStringLiteral("org.larkspire.test.Prompter");
    static inline const QString path = QStringLiteral("/org/gnome/keyring/Prompter");
    static inline const QString callbackInterface = QStringLiteral("org.gnome.keyring.internal.Prompter.Callback");

    struct Prompt {
        QString type;
        QVariantMap properties;
    };
    QList<Prompt> prompts;

    bool start()
    {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dismissing-prompter"));
        return m_bus.isConnected() && m_bus.registerService(busName)
            && m_bus.registerVirtualObject(path, this, QDBusConnection::SingleNode);
    }
    ~DismissingPrompter() override
    {
        m_bus.unregisterObject(path);
        m_bus.unregisterService(busName);
        QDBusConnection::disconnectFromBus(QStringLiteral("dismissing-prompter"));
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        const QString callback = arguments.value(0).value<QDBusObjectPath>().path();
        connection.send(message.createReply());
        if (member == QLatin1String("BeginPrompting")) {
            // Ready for the first prompt.
            answer(connection, message.service(), callback, QString());
        } else if (member == QLatin1String("PerformPrompt")) {
            prompts.append({arguments.value(1).toString(), qdbus_cast<QVariantMap>(arguments.value(2))});
            answer(connection, message.service(), callback, QStringLiteral("no"));
            connection.send(QDBusMessage::createMethodCall(message.service(), callback, callbackInterface,
                                                           QStringLiteral("PromptDone")));
        }
        return true;
    }

private:
    static void answer(const QDBusConnection &connection, const QString &caller, const QString &callback,
                       const QString &reply)
    {
        QDBusMessage ready =
            QDBusMessage::createMethodCall(caller, callback, callbackInterface, QStringLiteral("PromptReady"));
        ready << reply << QVariantMap() << QString();
        QDBusConnection(connection).send(ready);
    }

    QDBusConnection m_bus{QString()};
};

/// A gnome-keyring-daemon of its own on the test's private bus, under a bus
/// name of its own, in a home of its own that holds no keyring yet: its first
/// store asks for the new keyring's password through the prompter named
/// `prompterName` (the daemon's own test hooks name both).
class FreshGnomeKeyring {
public:
    static inline const QString busName = QStringLiteral("org.larkspire.test.FreshKeyring");

    bool start(const QString &prompterName, QString *why)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (program.isEmpty()) {
            *why = QStringLiteral("gnome-keyring-daemon is not installed (scripts/install-deps installs it)");
            return false;
        }
        const QDir home(m_home.path());
        home.mkpath(QStringLiteral("run"));
        QFile::setPermissions(home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                        | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("GNOME_KEYRING_TEST_SERVICE"), busName);
        environment.insert(QStringLiteral("GNOME_KEYRING_TEST_PROMPTER"), prompterName);
        // No desktop: nothing may start a prompter window of its own.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!m_daemon.start(program, {QStringLiteral("--foreground"), QStringLiteral("--components=secrets")},
                            environment)) {
            *why = QStringLiteral("gnome-keyring-daemon did not start: ") + m_daemon.errors();
            return false;
        }
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        if (!test::spinUntil([&] { return bus->isServiceRegistered(busName).value() || !m_daemon.isRunning(); },
                             20000)
            || !m_daemon.isRunning()) {
            *why = QStringLiteral("gnome-keyring-daemon did not take its bus name: ") + m_daemon.errors();
            return false;
        }
        return true;
    }

    /// What the daemon's "default" alias names: "/" while it has no default keyring.
    QString defaultAlias()
    {
        QDBusMessage read = QDBusMessage::createMethodCall(busName, QStringLiteral("/org/freedesktop/secrets"),
                                                           QStringLiteral("org.freedesktop.Secret.Service"),
                                                           QStringLiteral("ReadAlias"));
        read << QStringLiteral("default");
        const QDBusMessage answer = QDBusConnection::sessionBus().call(read);
        return answer.type() == QDBusMessage::ReplyMessage ? answer.arguments().value(0).value<QDBusObjectPath>().path()
                                                          : answer.errorMessage();
    }

private:
    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/kr-XXXXXX")}; // short: the control socket lives in it
    test::ChildProcess m_daemon{QStringLiteral("gnome-keyring-daemon")};
};

/// Saves a share's password as the share editor does, beside the event loop
/// (the store blocks while the service and the prompter answer).
std::optional<QString> saveSharePassword(bool *answered)
{
    SecretPasswordStore store;
    KeychainManager keychain(&store);
    NetworkSharePasswordSync sync{&keychain};
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Archive");
    share.username = QStringLiteral("me");
    std::atomic<bool> done{false};
    std::optional<QString> message;
    std::thread saving([&] {
        message = sync.sync(share, std::nullopt, QStringLiteral("pw"), std::nullopt);
        done = true;
    });
    *answered = test::spinUntil([&] { return done.load(); }, 60000);
    saving.join();
    return message;
}

const std::string cancelledMessage =
    "Larkspire could not save the password to the keyring (the request was cancelled).";

} // namespace

// The real keyring, fresh as on a first login without one: saving asks for
// the new keyring's password, and the user dismisses that prompt. The daemon
// then fails the store on the keyring it did not make ("Object does not
// exist at path …/collection/login", UnknownMethod): a cancelled save.
TEST(GnomeKeyringPrompt, ADismissedNewKeyringPromptIsACancelledSave)
{
    DismissingPrompter prompter;
    ASSERT_TRUE(prompter.start());
    FreshGnomeKeyring keyring;
    QString why;
    ASSERT_TRUE(keyring.start(DismissingPrompter::busName, &why)) << qPrintable(why);
    const SecretServiceName pointedAt(FreshGnomeKeyring::busName);

    bool answered = false;
    const std::optional<QString> message = saveSharePassword(&answered);
    ASSERT_TRUE(answered);
    ASSERT_EQ(prompter.prompts.size(), 1);
    EXPECT_EQ(prompter.prompts[0].type.toStdString(), "password");
    EXPECT_TRUE(prompter.prompts[0].properties.value(QStringLiteral("password-new")).toBool());
    EXPECT_EQ(prompter.prompts[0].properties.value(QStringLiteral("message")).toString().toStdString(),
              "Choose password for new keyring");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->toStdString(), cancelledMessage);
    EXPECT_EQ(keyring.defaultAlias().toStdString(), "/"); // nothing was made, nothing stored
}

// Without any prompter on the bus (no desktop session) the daemon reports its
// prompt as dismissed, the same answer: cancelled, not a missing store. With
// no service at all under the name, the store is missing.
TEST(GnomeKeyringPrompt, APromptNoOneCanShowIsCancelledAndNoServiceIsAMissingStore)
{
    {
        FreshGnomeKeyring keyring;
        QString why;
        ASSERT_TRUE(keyring.start(QStringLiteral("org.larkspire.test.NoPrompter"), &why)) << qPrintable(why);
        const SecretServiceName pointedAt(FreshGnomeKeyring::busName);
        bool answered = false;
        const std::optional<QString> message = saveSharePassword(&answered);
        ASSERT_TRUE(answered);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->toStdString(), cancelledMessage);
    }
    const SecretServiceName pointedAt(QStringLiteral("org.larkspire.test.NoKeyringHere"));
    bool answered = false;
    const std::optional<QString> message = saveSharePassword(&answered);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->toStdString(),
              "Larkspire could not save the password: no password store is running. Start the desktop's keyring "
              "(such as GNOME Keyring or KWallet) and save again.");
}
