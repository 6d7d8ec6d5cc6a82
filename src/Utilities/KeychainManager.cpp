/*
 * Saves, reads, relabels and removes passwords in a password store, keyed by one service name and
 * the account. The methods that reach the store first open a StoreCall, then pick the store and
 * stop if there is none. Status codes from the store mostly pass straight to the caller; read
 * sorts them into found, not found and failed, and savedAccounts turns a failure into an empty
 * set.
 */
#include "Utilities/KeychainManager.h"

#include "Platform/Platform.h"
#include "Utilities/Dispatch.h"

#include <QStringDecoder>

namespace larkspire {
namespace {

/// The password store may not answer for long (a locked keyring waits on its
/// unlock prompt; a stalled service on the bus's time-out): a pool task gives
/// its slot back while it is in such a call.
struct StoreCall {
    // The wait lasts as long as the StoreCall, so methods declare it as their first local: it then
    // covers every store call and ends on each return path.
    const Dispatch::BlockingWait waiting{Dispatch::Awaits::outsideCall};
};

} // namespace

KeychainManager::KeychainManager(PasswordStore *store) : m_store(store) {}

KeychainManager &KeychainManager::shared()
{
    // Built without a store of its own, so it may be created before a platform is installed.
    static KeychainManager manager;
    return manager;
}

QString KeychainManager::service()
{
    // Part of the key of every item: with another value, passwords already saved would no longer
    // be found.
    return QStringLiteral("com.tarnwick.larkspire");
}

PasswordStore *KeychainManager::store() const
{
    if (m_store)
        return m_store;
    return Platform::isInstalled() ? Platform::current().passwordStore : nullptr;
}

KeychainManager::ReadResult KeychainManager::read(const QString &account)
{
    const StoreCall call;
    PasswordStore *s = store();
    if (!s)
        return ReadResult::failed(KeychainStatus::notAvailable);
    QByteArray secret;
    const qint32 status = s->copySecret(service(), account, &secret);
    // Kept apart from the failures so that a caller can tell a password that was never saved from
    // one that could not be read.
    if (status == KeychainStatus::itemNotFound)
        return ReadResult::notFound();
    if (status != KeychainStatus::success)
        return ReadResult::failed(status);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a lazy object that converts only on becoming a QString. With auto here,
    // hasError would be asked before any byte was decoded.
    QString password = decoder.decode(secret);
    if (decoder.hasError())
        return ReadResult::failed(KeychainStatus::decode);
    return ReadResult::found(password);
}

qint32 KeychainManager::save(const QString &password, const QString &account, const QString &name, ItemKind kind)
{
    const StoreCall call;
    PasswordStore *s = store();
    if (!s)
        return KeychainStatus::notAvailable;
    const PasswordStore::Attributes attributes = displayAttributes(name, kind);
    const QByteArray secret = password.toUtf8();
    const qint32 status = s->update(service(), account, attributes, secret);
    // Only a missing item leads on to add; success and every other error are final.
    if (status != KeychainStatus::itemNotFound)
        return status;
    return s->add(service(), account, attributes, secret);
}

qint32 KeychainManager::remove(const QString &account)
{
    const StoreCall call;
    PasswordStore *s = store();
    if (!s)
        return KeychainStatus::notAvailable;
    return s->remove(service(), account);
}

qint32 KeychainManager::relabel(const QString &account, const QString &name, ItemKind kind)
{
    const StoreCall call;
    PasswordStore *s = store();
    if (!s)
        return KeychainStatus::notAvailable;
    // The store only replaces an item whole: write back the secret it holds
    // so that only the label and description change.
    QByteArray secret;
    const qint32 status = s->copySecret(service(), account, &secret);
    // A missing item leaves here as itemNotFound, so relabelling never creates one.
    if (status != KeychainStatus::success)
        return status;
    // The secret goes back as the raw bytes that were read, so even one that is not valid UTF-8
    // stays unchanged.
    return s->update(service(), account, displayAttributes(name, kind), secret);
}

QSet<QString> KeychainManager::savedAccounts()
{
    const StoreCall call;
    PasswordStore *s = store();
    if (!s)
        return {};
    QList<std::optional<QString>> accounts;
    // A failed listing looks the same to the caller as having no saved accounts.
    if (s->copyAccounts(service(), &accounts) != KeychainStatus::success)
        return {};
    QSet<QString> result;
    for (const auto &account : accounts) {
        if (account)
            result.insert(*account);
    }
    return result;
}

QString KeychainManager::itemLabel(const QString &name)
{
    // "  Media " becomes "Larkspire – Media"; a name of blanks alone gets no dash.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Larkspire");
    return QStringLiteral("Larkspire \u2013 ") + trimmed;
}

PasswordStore::Attributes KeychainManager::displayAttributes(const QString &name, ItemKind kind)
{
    return {itemLabel(name),
            kind == ItemKind::apfsVolume ? QStringLiteral("APFS volume") : QStringLiteral("Network share")};
}

} // namespace larkspire
