#pragma once

#include "Platform/PasswordStore.h"

#include <QMap>
#include <QStringList>
#include <mutex>

namespace larkspire {

/// A password store kept in memory, for tests. It records the calls it answers
/// ("update", "add", …) and can be told to fail the next call.
class InMemoryPasswordStore : public PasswordStore {
public:
    struct Item {
        std::optional<QString> account;
        Attributes attributes;
        QByteArray secret;
    };

    qint32 copySecret(const QString &service, const QString &account, QByteArray *secret) override;
    qint32 copyAttributes(const QString &service, const QString &account, Attributes *attributes) override;
    qint32 update(const QString &service, const QString &account, const Attributes &attributes,
                  const QByteArray &secret) override;
    qint32 add(const QString &service, const QString &account, const Attributes &attributes,
               const QByteArray &secret) override;
    qint32 remove(const QString &service, const QString &account) override;
    qint32 copyAccounts(const QString &service, QList<std::optional<QString>> *accounts) override;

    /// Puts an item in place directly (an account of none makes an item without one).
    void insert(const QString &service, const Item &item);
    /// The next call returns `status` without doing anything.
    void failNextCall(qint32 status);
    QStringList calls() const;
    bool contains(const QString &service, const QString &account) const;

private:
    bool takeFailure(const char *call, qint32 *status);

    mutable std::mutex m_mutex;
    QMultiMap<QString, Item> m_items; // by service
    QStringList m_calls;
    std::optional<qint32> m_nextFailure;
};

} // namespace larkspire
