#pragma once

#include <QSet>
#include <QString>

namespace larkspire {

/// What code that remembers passwords needs of a password store: read, save and
/// delete by account. `KeychainManager` is the store of the application; tests
/// hand in their own.
class UnlockPasswordStore {
public:
    /// Outcome of a read: the password, no item, or the store's failure status.
    struct ReadResult {
        enum class Kind { found, failed, notFound };
        Kind kind = Kind::notFound;
        QString password;
        qint32 status = 0;

        static ReadResult found(QString password) { return {Kind::found, std::move(password), 0}; }
        static ReadResult failed(qint32 status) { return {Kind::failed, {}, status}; }
        static ReadResult notFound() { return {Kind::notFound, {}, 0}; }
        friend bool operator==(const ReadResult &, const ReadResult &) = default;
    };

    /// What the item belongs to; chooses its description.
    enum class ItemKind { apfsVolume, networkShare };

    virtual ~UnlockPasswordStore() = default;
    virtual ReadResult read(const QString &account) = 0;
    /// Updates the account's item or adds one; returns the store's status (0 is success).
    virtual qint32 save(const QString &password, const QString &account, const QString &name, ItemKind kind) = 0;
    /// Returns the store's status; callers count -25300 (no item) as success.
    virtual qint32 remove(const QString &account) = 0;
    /// Accounts of every saved item; empty on any error.
    virtual QSet<QString> savedAccounts() = 0;
};

} // namespace larkspire
