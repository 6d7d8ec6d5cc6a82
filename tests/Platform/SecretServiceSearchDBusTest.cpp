#include "Platform/Linux/SecretServiceSearch.h"
#include "Platform/PasswordStore.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QMutex>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

using StringMap = QMap<QString, QString>;

/// A Secret Service whose search and item answers the test sets: served on the
/// private bus under a name of its own, the listing pointed at it as libsecret is.
class ListingSecretService : public QDBusVirtualObject {
public:
    static inline const QString busName = QStringLiteral("org.larkspire.test.ListingSecrets");
    static inline const QString root = QStringLiteral("/org/freedesktop/secrets");

    /// What SearchItems answers (the whole argument list), or an error when empty.
    QVariantList searchAnswer;
    /// Each item's "Attributes" property; an item not here answers UnknownObject.
    QMap<QString, QVariant> attributes;

    // The && chain stops at the first step that fails, and the caller gets false. SubPath brings
    // calls for paths below the root, such as /org/freedesktop/secrets/i/1, to handleMessage too,
    // so items need no objects of their own.
    bool start()
    {
        // Without this registration Qt cannot marshal a StringMap held in a QVariant, and the
        // attribute replies could not be sent.
        qDBusRegisterMetaType<StringMap>();
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listing-secrets"));
        const bool served = m_bus.isConnected() && m_bus.registerService(busName)
                            && m_bus.registerVirtualObject(root, this, QDBusConnection::SubPath);
        qputenv("SECRET_SERVICE_BUS_NAME", busName.toUtf8());
        return served;
    }
    // The object and name are given back while m_bus is still connected. disconnectFromBus only
    // drops the connection's name; the link closes once m_bus, the last reference, goes too.
    ~ListingSecretService() override
    {
        qunsetenv("SECRET_SERVICE_BUS_NAME");
        m_bus.unregisterObject(root, QDBusConnection::UnregisterTree);
        m_bus.unregisterService(busName);
        QDBusConnection::disconnectFromBus(QStringLiteral("listing-secrets"));
    }

    // A copy made under the lock, empty until a search has arrived. It holds the arguments of the
    // latest search only.
    QVariantList searchedFor() const
    {
        QMutexLocker lock(&m_mutex);
        return m_searchedFor;
    }

    QString introspect(const QString &) const override { return {}; }

    // Returns true on each path, having sent a reply itself, so Qt adds no error of its own and
    // the caller never waits for an answer in vain.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() == QLatin1String("SearchItems") && message.path() == root) {
            {
                QMutexLocker lock(&m_mutex);
                m_searchedFor = message.arguments();
            }
            connection.send(searchAnswer.isEmpty()
                                ? message.createErrorReply(QDBusError::Failed, QStringLiteral("broken"))
                                : message.createReply(searchAnswer));
            return true;
        }
        if (message.member() == QLatin1String("Get")
            && message.arguments() == QVariantList{QStringLiteral("org.freedesktop.Secret.Item"),
                                                   QStringLiteral("Attributes")}
            && attributes.contains(message.path())) {
            // The reply to a property Get is a D-Bus variant. Without the QDBusVariant wrapper the
            // map would go out bare, with a different signature.
            connection.send(message.createReply({QVariant::fromValue(QDBusVariant(attributes.value(message.path())))}));
            return true;
        }
        connection.send(message.createErrorReply(QDBusError::UnknownObject, message.path()));
        return true;
    }

private:
    // QDBusConnection has no default constructor, so this starts as an unconnected one until
    // start() replaces it.
    QDBusConnection m_bus{QString()};
    mutable QMutex m_mutex;
    QVariantList m_searchedFor;
};

// Makes an array of object paths below the root: "/i/1" becomes /org/freedesktop/secrets/i/1. An
// empty list still carries its element type, so it goes out as an empty array of paths.
QVariant paths(const QStringList &list)
{
    QList<QDBusObjectPath> result;
    for (const QString &path : list)
        result.append(QDBusObjectPath(ListingSecretService::root + path));
    return QVariant::fromValue(result);
}

QString item(const QString &path) { return ListingSecretService::root + path; }

/// The listing, made beside the event loop that serves the stand-in service.
qint32 listAccounts(QList<std::optional<QString>> *accounts)
{
    std::atomic<bool> done{false};
    qint32 status = 0;
    std::thread listing([&] {
        status = SecretServiceSearch::accounts(QStringLiteral("Larkspire"), accounts);
        done = true;
    });
    const bool answered = test::spinUntil([&] { return done.load(); }, 20000);
    // Joined before anything is checked or returned, even after a timeout, because the thread
    // writes to done and status by reference. The join also makes the plain status readable here.
    listing.join();
    EXPECT_TRUE(answered);
    return status;
}

} // namespace

TEST(SecretServiceSearch, ListsUnlockedThenLockedItemsAndSkipsOnesRemovedSinceTheSearch)
{
    ListingSecretService service;
    ASSERT_TRUE(service.start());
    // The first list holds the unlocked items, the second the locked ones. "gone" gets no
    // attributes below, so asking for them answers UnknownObject.
    service.searchAnswer = {paths({"/collection/login/1", "/collection/login/gone"}),
                            paths({"/collection/locked/2", "/collection/locked/3"})};
    service.attributes.insert(item("/collection/login/1"),
                              QVariant::fromValue(StringMap{{"service", "Larkspire"}, {"account", "A-1"}}));
    service.attributes.insert(item("/collection/locked/2"), QVariant::fromValue(StringMap{{"account", "B-2"}}));
    // Written by something else: no account.
    service.attributes.insert(item("/collection/locked/3"), QVariant::fromValue(StringMap{{"service", "Larkspire"}}));

    QList<std::optional<QString>> accounts;
    ASSERT_EQ(listAccounts(&accounts), KeychainStatus::success);
    // Four paths give three entries: "gone" is dropped, while locked/3 exists without an account
    // and stays as nullopt.
    EXPECT_EQ(accounts, (QList<std::optional<QString>>{QStringLiteral("A-1"), QStringLiteral("B-2"), std::nullopt}));

    // The search matches the service attribute alone, whatever wrote the item.
    const QVariantList asked = service.searchedFor();
    ASSERT_EQ(asked.size(), 1);
    // Qt leaves a map of strings undecoded as a QDBusArgument, so it has to be streamed into a
    // StringMap before it can be compared.
    ASSERT_EQ(asked.first().metaType(), QMetaType::fromType<QDBusArgument>());
    StringMap searched;
    asked.first().value<QDBusArgument>() >> searched;
    EXPECT_EQ(searched, (StringMap{{"service", "Larkspire"}}));
}

TEST(SecretServiceSearch, ABrokenOrMissingServiceIsNotAvailableAndNoItemIsNotFound)
{
    ListingSecretService service;
    ASSERT_TRUE(service.start());
    // A QVariantMap travels as a{sv}, while a StringMap travels as a{ss}. The key is right, so
    // only the type can cause the refusal.
    const QVariant wrongType = QVariant::fromValue(QVariantMap{{"account", QStringLiteral("X")}});
    const QVariant good = QVariant::fromValue(StringMap{{"account", "X"}});
    struct Case {
        const char *what;
        QVariantList search;
        QVariant itemAttributes;
        qint32 status;
    };
    // An empty search makes the service reply with an error, and an invalid itemAttributes makes
    // the item unknown. Malformed answers count as notAvailable, whereas well-formed ones that
    // leave no item count as itemNotFound.
    const Case cases[] = {
        {"nothing found", {paths({}), paths({})}, good, KeychainStatus::itemNotFound},
        {"every item gone since the search", {paths({"/i/1"}), paths({})}, QVariant(), KeychainStatus::itemNotFound},
        {"the search fails", {}, good, KeychainStatus::notAvailable},
        {"one list instead of two", {paths({"/i/1"})}, good, KeychainStatus::notAvailable},
        {"texts instead of paths", {QStringList{"/i/1"}, paths({})}, good, KeychainStatus::notAvailable},
        {"attributes of another type", {paths({"/i/1"}), paths({})}, wrongType, KeychainStatus::notAvailable},
        {"attributes as a text", {paths({"/i/1"}), paths({})}, QStringLiteral("account=X"), KeychainStatus::notAvailable},
        {"well formed", {paths({}), paths({"/i/1"})}, good, KeychainStatus::success},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service.searchAnswer = c.search;
        service.attributes.clear();
        if (c.itemAttributes.isValid())
            service.attributes.insert(item("/i/1"), c.itemAttributes);
        // The entry put in beforehand shows what happens to the caller's list: success replaces
        // it, giving just "X" and not "kept" and "X", and any other status leaves it as it was.
        QList<std::optional<QString>> accounts{QStringLiteral("kept")};
        EXPECT_EQ(listAccounts(&accounts), c.status);
        if (c.status == KeychainStatus::success)
            EXPECT_EQ(accounts, QList<std::optional<QString>>{QStringLiteral("X")});
        else
            EXPECT_EQ(accounts, QList<std::optional<QString>>{QStringLiteral("kept")});
    }

    // No service under the name at all.
    qputenv("SECRET_SERVICE_BUS_NAME", "org.larkspire.test.NobodyServesThis");
    QList<std::optional<QString>> accounts;
    EXPECT_EQ(listAccounts(&accounts), KeychainStatus::notAvailable);
}
