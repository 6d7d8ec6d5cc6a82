/*
 * Lists a service's accounts with blocking calls: one SearchItems call yields the item paths, then
 * one property read for each path yields its attributes. Two helpers check the D-Bus signature of
 * what came back before unpacking it, so a reply of an unexpected shape ends as notAvailable
 * instead of passing for empty data. The caller's list is assigned at the very end, on success
 * alone.
 */
#include "Platform/Linux/SecretServiceSearch.h"

#include "Platform/PasswordStore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>

namespace larkspire {
namespace {

const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString itemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");

QString serviceBusName()
{
    // libsecret's own override, so that the listing reads the service it writes to.
    const QString named = qEnvironmentVariable("SECRET_SERVICE_BUS_NAME");
    return named.isEmpty() ? QStringLiteral("org.freedesktop.secrets") : named;
}

// Written entry by entry, so that the argument goes out as "a{ss}" without a map type registered
// for D-Bus.
QDBusArgument attributeMap(const QString &service)
{
    QDBusArgument map;
    map.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    map.beginMapEntry();
    map << QStringLiteral("service") << service;
    map.endMapEntry();
    map.endMap();
    return map;
}

/// The string map an "a{ss}" reply holds; nullopt for any other shape.
std::optional<QMap<QString, QString>> stringMap(const QVariant &value)
{
    // QtDBus leaves a map like this packed in a QDBusArgument; a plain string or number arrives
    // already converted and is turned away here.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::MapType || argument.currentSignature() != QLatin1String("a{ss}"))
        return std::nullopt;
    QMap<QString, QString> map;
    argument >> map;
    return map;
}

// The paths of an "ao" value. An empty array still has that signature, so a search without matches
// gives an empty list, while nullopt means a malformed reply.
std::optional<QList<QDBusObjectPath>> pathList(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("ao"))
        return std::nullopt;
    QList<QDBusObjectPath> paths;
    argument >> paths;
    return paths;
}

} // namespace

qint32 SecretServiceSearch::accounts(const QString &service, QList<std::optional<QString>> *accounts)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return KeychainStatus::notAvailable;
    const QString busName = serviceBusName();

    QDBusMessage search = QDBusMessage::createMethodCall(busName, servicePath, serviceInterface,
                                                         QStringLiteral("SearchItems"));
    search << QVariant::fromValue(attributeMap(service));
    const QDBusMessage found = bus.call(search);
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().size() != 2)
        return KeychainStatus::notAvailable;
    // Unlocked items first, then locked ones, as libsecret lists them.
    QList<QDBusObjectPath> items;
    for (const QVariant &part : found.arguments()) {
        const auto paths = pathList(part);
        if (!paths)
            return KeychainStatus::notAvailable;
        items += *paths;
    }
    if (items.isEmpty())
        return KeychainStatus::itemNotFound;

    QList<std::optional<QString>> listed;
    for (const QDBusObjectPath &item : items) {
        QDBusMessage get = QDBusMessage::createMethodCall(busName, item.path(),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        // Attributes can be read while an item is locked, so the listing raises no unlock prompt.
        get << itemInterface << QStringLiteral("Attributes");
        const QDBusMessage reply = bus.call(get);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
            continue; // removed since the search: no longer a saved account
        // Get wraps the property in a variant, which comes off before the map inside is checked. A
        // wrong shape ends the whole listing, where an error reply drops one item.
        const auto attributes = stringMap(reply.arguments().constFirst().value<QDBusVariant>().variant());
        if (!attributes)
            return KeychainStatus::notAvailable;
        const auto account = attributes->constFind(QStringLiteral("account"));
        // An item without the attribute keeps its place as nullopt, and duplicates stay: two items
        // for "a" and one without give "a", "a", nullopt.
        listed.append(account == attributes->cend() ? std::nullopt : std::optional<QString>(*account));
    }
    // Items were found, but each read was answered with an error: the same result as an empty
    // search.
    if (listed.isEmpty())
        return KeychainStatus::itemNotFound;
    *accounts = std::move(listed);
    return KeychainStatus::success;
}

} // namespace larkspire
