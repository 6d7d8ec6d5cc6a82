/*
 * Imitates a keychain with a multimap from service to items, where the account is matched by
 * walking the entries of one service. Each overridden store call takes the mutex, then passes
 * through takeFailure(), which logs the call and may end it early with a planned status. The
 * test-side methods take the same mutex but are not logged and do not use up a planned failure.
 */
#include "support/InMemoryPasswordStore.h"

namespace larkspire {

// The caller must already hold m_mutex, which is not recursive. The result is separate from the
// status, so even a planned status of 0 ends the call.
bool InMemoryPasswordStore::takeFailure(const char *call, qint32 *status)
{
    // Logged before the failure check, so a call that is made to fail still shows up in calls().
    m_calls.append(QString::fromLatin1(call));
    if (!m_nextFailure)
        return false;
    *status = *m_nextFailure;
    // Cleared once used, so one failNextCall() affects a single call.
    m_nextFailure.reset();
    return true;
}

qint32 InMemoryPasswordStore::copySecret(const QString &service, const QString &account, QByteArray *secret)
{
    std::lock_guard lock(m_mutex);
    qint32 status = 0;
    if (takeFailure("copySecret", &status))
        return status;
    // Entries with equal keys are adjacent, so the walk ends at the first other service. An item
    // without an account never equals the requested one and is skipped.
    for (auto it = m_items.constFind(service); it != m_items.cend() && it.key() == service; ++it) {
        if (it->account == account) {
            *secret = it->secret;
            return KeychainStatus::success;
        }
    }
    return KeychainStatus::itemNotFound;
}

qint32 InMemoryPasswordStore::copyAttributes(const QString &service, const QString &account, Attributes *attributes)
{
    std::lock_guard lock(m_mutex);
    qint32 status = 0;
    if (takeFailure("copyAttributes", &status))
        return status;
    for (auto it = m_items.constFind(service); it != m_items.cend() && it.key() == service; ++it) {
        if (it->account == account) {
            *attributes = it->attributes;
            return KeychainStatus::success;
        }
    }
    return KeychainStatus::itemNotFound;
}

qint32 InMemoryPasswordStore::update(const QString &service, const QString &account, const Attributes &attributes,
                                     const QByteArray &secret)
{
    std::lock_guard lock(m_mutex);
    qint32 status = 0;
    if (takeFailure("update", &status))
        return status;
    bool found = false;
    // No early exit: if insert() placed several items with this account, all of them are changed.
    for (auto it = m_items.find(service); it != m_items.end() && it.key() == service; ++it) {
        if (it->account == account) {
            it->attributes = attributes;
            it->secret = secret;
            found = true;
        }
    }
    return found ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

qint32 InMemoryPasswordStore::add(const QString &service, const QString &account, const Attributes &attributes,
                                  const QByteArray &secret)
{
    std::lock_guard lock(m_mutex);
    qint32 status = 0;
    if (takeFailure("add", &status))
        return status;
    // Refuses a second item for the same service and account, leaving the existing one untouched.
    for (auto it = m_items.constFind(service); it != m_items.cend() && it.key() == service; ++it) {
        if (it->account == account)
            return KeychainStatus::duplicateItem;
    }
    m_items.insert(service, Item{account, attributes, secret});
    return KeychainStatus::success;
}

qint32 InMemoryPasswordStore::remove(const QString &service, const QString &account)
{
    std::lock_guard lock(m_mutex);
    qint32 status = 0;
    if (takeFailure("remove", &status))
        return status;
    bool found = false;
    for (auto it = m_items.find(service); it != m_items.end() && it.key() == service;) {
        if (it->account == account) {
            // erase() returns the following entry, so the iterator advances here or in the else
            // branch, never both; the loop header has no step for that reason.
            it = m_items.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found ? KeychainStatus::success : KeychainStatus::itemNotFound;
}

qint32 InMemoryPasswordStore::copyAccounts(const QString &service, QList<std::optional<QString>> *accounts)
{
    std::lock_guard lock(m_mutex);
    qint32 status = 0;
    if (takeFailure("copyAccounts", &status))
        return status;
    accounts->clear();
    // Items without an account are reported as empty optionals, so the list has one entry per
    // stored item.
    for (auto it = m_items.constFind(service); it != m_items.cend() && it.key() == service; ++it)
        accounts->append(it->account);
    return accounts->isEmpty() ? KeychainStatus::itemNotFound : KeychainStatus::success;
}

void InMemoryPasswordStore::insert(const QString &service, const Item &item)
{
    std::lock_guard lock(m_mutex);
    // Skips the duplicate check of add(), which lets a test set up several items under one
    // account.
    m_items.insert(service, item);
}

void InMemoryPasswordStore::failNextCall(qint32 status)
{
    std::lock_guard lock(m_mutex);
    // A second call before the failure is used replaces the first; failures do not queue up.
    m_nextFailure = status;
}

QStringList InMemoryPasswordStore::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool InMemoryPasswordStore::contains(const QString &service, const QString &account) const
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_items.constFind(service); it != m_items.cend() && it.key() == service; ++it) {
        if (it->account == account)
            return true;
    }
    return false;
}

} // namespace larkspire
