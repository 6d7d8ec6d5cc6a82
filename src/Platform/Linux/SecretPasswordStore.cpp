// libsecret and glib before any Qt header: glib's "signals" clashes with Qt's.
#include <libsecret/secret.h>

#include "Platform/Linux/SecretPasswordStore.h"
#include "Platform/Linux/LazyLibrary.h"
#include "Platform/Linux/SecretServiceSearch.h"

#include <memory>
#include <optional>

namespace larkspire {
namespace {

// libsecret, with the GIO, GObject and the libraries they bring (a dozen, each
// bound in full as it loads), is loaded at the store's first use rather than
// with the program: the start shows its tray icon long before any password is
// read. GLib itself comes with Qt and is linked as usual.
#define LARKSPIRE_LIBSECRET_FUNCTIONS(X)                                                                       \
    X(secret_service_get_sync)                                                                                 \
    X(secret_service_search_sync)                                                                              \
    X(secret_item_get_attributes)                                                                              \
    X(secret_item_get_label)                                                                                   \
    X(secret_item_set_secret_sync)                                                                             \
    X(secret_item_set_label_sync)                                                                              \
    X(secret_item_set_attributes_sync)                                                                         \
    X(secret_password_lookupv_binary_sync)                                                                     \
    X(secret_password_storev_binary_sync)                                                                      \
    X(secret_password_clearv_sync)                                                                             \
    X(secret_value_new)                                                                                        \
    X(secret_value_get)                                                                                        \
    X(secret_value_unref)                                                                                      \
    X(secret_collection_for_alias_sync)                                                                        \
    X(secret_error_get_quark)                                                                                  \
    X(g_io_error_quark)                                                                                        \
    X(g_dbus_error_quark)                                                                                      \
    X(g_object_unref)

/// The functions, loaded once; `loaded` is false when the library or one of
/// them is missing (the store then answers as with no service).
LARKSPIRE_LAZY_LIBRARY(Libsecret, libsecret, "libsecret-1.so.0", LARKSPIRE_LIBSECRET_FUNCTIONS)

const SecretSchema *schema()
{
    // Items are matched by their attributes, not by the schema name, so an item
    // keeps being found whatever wrote it.
    static const SecretSchema s = {"com.tarnwick.larkspire.Password",
                                   SECRET_SCHEMA_DONT_MATCH_NAME,
                                   {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"description", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

/// Attribute table whose strings live as long as the object.
class AttributeTable {
public:
    AttributeTable() : m_table(g_hash_table_new(g_str_hash, g_str_equal)) {}
    ~AttributeTable() { g_hash_table_unref(m_table); }
    AttributeTable(const AttributeTable &) = delete;
    AttributeTable &operator=(const AttributeTable &) = delete;

    AttributeTable &set(const char *name, const QString &value)
    {
        m_values.push_back(std::make_unique<QByteArray>(value.toUtf8()));
        g_hash_table_replace(m_table, const_cast<char *>(name), m_values.back()->data());
        return *this;
    }
    GHashTable *get() const { return m_table; }

private:
    GHashTable *m_table;
    std::vector<std::unique_ptr<QByteArray>> m_values;
};

struct ErrorHolder {
    GError *error = nullptr;
    ~ErrorHolder()
    {
        if (error)
            g_error_free(error);
    }
};

qint32 statusOf(const GError *error)
{
    if (error->domain == libsecret().secret_error_get_quark() && error->code == SECRET_ERROR_IS_LOCKED)
        return KeychainStatus::interactionNotAllowed;
    if (error->domain == libsecret().g_io_error_quark() && error->code == G_IO_ERROR_CANCELLED)
        return KeychainStatus::userCanceled;
    return KeychainStatus::notAvailable;
}

/// The status of a write that failed. libsecret answers some prompts the
/// user dismissed (to unlock the keyring, to make the default one) with a
/// failure that carries no error: the store runs, the user declined.
qint32 failedWriteStatus(const GError *error)
{
    return error ? statusOf(error) : KeychainStatus::userCanceled;
}

/// Whether the service has a keyring under the "default" alias; nullopt when
/// the service does not answer.
std::optional<bool> hasDefaultCollection()
{
    ErrorHolder e;
    SecretService *service = libsecret().secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &e.error);
    if (!service)
        return std::nullopt;
    SecretCollection *collection = libsecret().secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &e.error);
    libsecret().g_object_unref(service);
    if (e.error)
        return std::nullopt;
    if (!collection)
        return false;
    libsecret().g_object_unref(collection);
    return true;
}

/// The status of a store into the default keyring that failed. A keyring
/// service without a default keyring asks the user to make one ("Choose
/// password for new keyring"); when that prompt is dismissed, or no prompter
/// can show it, no keyring is made and the store fails on the collection that
/// does not exist. gnome-keyring answers that with the bus's own answer for an
/// object it does not have (UnknownMethod, "Object does not exist at path
/// …/collection/login"); other services with UnknownObject or NoSuchObject.
/// Such an answer comes from a running service, and UnknownMethod can mean
/// other things: the service is asked whether it has a default keyring. None
/// means the user declined to make it; a service that no longer answers is
/// not available.
qint32 failedStoreStatus(const GError *error)
{
    if (!error)
        return failedWriteStatus(error);
    const bool missingObject =
        (error->domain == libsecret().g_dbus_error_quark()
         && (error->code == G_DBUS_ERROR_UNKNOWN_OBJECT || error->code == G_DBUS_ERROR_UNKNOWN_METHOD))
        || (error->domain == libsecret().secret_error_get_quark() && error->code == SECRET_ERROR_NO_SUCH_OBJECT);
    if (!missingObject)
        return statusOf(error);
    const std::optional<bool> hasDefault = hasDefaultCollection();
    if (!hasDefault)
        return KeychainStatus::notAvailable;
    return *hasDefault ? statusOf(error) : KeychainStatus::userCanceled;
}

struct ItemList {
    GList *items = nullptr;
    ~ItemList() { g_list_free_full(items, libsecret().g_object_unref); }
};

/// The items of (service, account), or of the service alone when `account` is null.
qint32 searchItems(const QString &service, const QString *account, bool unlock, ItemList *out)
{
    ErrorHolder e;
    SecretService *secretService = libsecret().secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &e.error);
    if (!secretService)
        return statusOf(e.error);
    AttributeTable attributes;
    attributes.set("service", service);
    if (account)
        attributes.set("account", *account);
    int flags = SECRET_SEARCH_ALL;
    if (unlock)
        flags |= SECRET_SEARCH_UNLOCK;
    out->items = libsecret().secret_service_search_sync(secretService, schema(), attributes.get(), SecretSearchFlags(flags),
                                            nullptr, &e.error);
    libsecret().g_object_unref(secretService);
    if (e.error)
        return statusOf(e.error);
    return out->items ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

QString attributeOf(SecretItem *item, const char *name)
{
    GHashTable *attributes = libsecret().secret_item_get_attributes(item);
    const auto *value = static_cast<const char *>(g_hash_table_lookup(attributes, name));
    QString result = value ? QString::fromUtf8(value) : QString();
    g_hash_table_unref(attributes);
    return result;
}

} // namespace

qint32 SecretPasswordStore::copySecret(const QString &service, const QString &account, QByteArray *secret)
{
    if (!libsecret().loaded)
        return KeychainStatus::notAvailable;
    AttributeTable attributes;
    attributes.set("service", service).set("account", account);
    ErrorHolder e;
    SecretValue *value = libsecret().secret_password_lookupv_binary_sync(schema(), attributes.get(), nullptr, &e.error);
    if (e.error)
        return statusOf(e.error);
    if (!value)
        return KeychainStatus::itemNotFound;
    gsize length = 0;
    const gchar *bytes = libsecret().secret_value_get(value, &length);
    *secret = QByteArray(bytes, qsizetype(length));
    libsecret().secret_value_unref(value);
    return KeychainStatus::success;
}

qint32 SecretPasswordStore::copyAttributes(const QString &service, const QString &account, Attributes *attributes)
{
    if (!libsecret().loaded)
        return KeychainStatus::notAvailable;
    ItemList found;
    const qint32 status = searchItems(service, &account, false, &found);
    if (status != KeychainStatus::success)
        return status;
    auto *item = static_cast<SecretItem *>(found.items->data);
    gchar *label = libsecret().secret_item_get_label(item);
    attributes->label = QString::fromUtf8(label);
    g_free(label);
    attributes->description = attributeOf(item, "description");
    return KeychainStatus::success;
}

qint32 SecretPasswordStore::update(const QString &service, const QString &account, const Attributes &attributes,
                                   const QByteArray &secret)
{
    if (!libsecret().loaded)
        return KeychainStatus::notAvailable;
    ItemList found;
    const qint32 status = searchItems(service, &account, true, &found);
    if (status != KeychainStatus::success)
        return status;
    AttributeTable table;
    table.set("service", service).set("account", account).set("description", attributes.description);
    const QByteArray label = attributes.label.toUtf8();
    SecretValue *value = libsecret().secret_value_new(secret.constData(), secret.size(), "text/plain");
    qint32 result = KeychainStatus::success;
    for (GList *l = found.items; l && result == KeychainStatus::success; l = l->next) {
        auto *item = static_cast<SecretItem *>(l->data);
        ErrorHolder e;
        if (!libsecret().secret_item_set_secret_sync(item, value, nullptr, &e.error)
            || !libsecret().secret_item_set_label_sync(item, label.constData(), nullptr, &e.error)
            || !libsecret().secret_item_set_attributes_sync(item, schema(), table.get(), nullptr, &e.error)) {
            result = failedWriteStatus(e.error);
        }
    }
    libsecret().secret_value_unref(value);
    return result;
}

qint32 SecretPasswordStore::add(const QString &service, const QString &account, const Attributes &attributes,
                                const QByteArray &secret)
{
    if (!libsecret().loaded)
        return KeychainStatus::notAvailable;
    AttributeTable table;
    table.set("service", service).set("account", account).set("description", attributes.description);
    SecretValue *value = libsecret().secret_value_new(secret.constData(), secret.size(), "text/plain");
    ErrorHolder e;
    const gboolean stored = libsecret().secret_password_storev_binary_sync(
        schema(), table.get(), SECRET_COLLECTION_DEFAULT, attributes.label.toUtf8().constData(), value, nullptr,
        &e.error);
    libsecret().secret_value_unref(value);
    if (!stored)
        return failedStoreStatus(e.error);
    return KeychainStatus::success;
}

qint32 SecretPasswordStore::remove(const QString &service, const QString &account)
{
    if (!libsecret().loaded)
        return KeychainStatus::notAvailable;
    AttributeTable table;
    table.set("service", service).set("account", account);
    ErrorHolder e;
    const gboolean removed = libsecret().secret_password_clearv_sync(schema(), table.get(), nullptr, &e.error);
    if (e.error)
        return statusOf(e.error);
    return removed ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

qint32 SecretPasswordStore::copyAccounts(const QString &service, QList<std::optional<QString>> *accounts)
{
    // Over the bus itself: listing runs at every start and needs no secret.
    return SecretServiceSearch::accounts(service, accounts);
}

} // namespace larkspire
