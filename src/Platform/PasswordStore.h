#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// Status codes of the password store, in the Keychain's numbering.
namespace KeychainStatus {
constexpr qint32 success = 0;
constexpr qint32 userCanceled = -128;
constexpr qint32 notAvailable = -25291;
constexpr qint32 interactionNotAllowed = -25308;
constexpr qint32 duplicateItem = -25299;
constexpr qint32 itemNotFound = -25300;
constexpr qint32 decode = -26275;
} // namespace KeychainStatus

/// The system's store of generic passwords (the Keychain; the Secret Service on
/// Linux). An item is found by its service and account; it carries a label, a
/// description and the secret bytes. Every call blocks while the store answers:
/// keep them off the main thread. Calls may come from any thread.
class PasswordStore {
public:
    struct Attributes {
        QString label;
        QString description;
        friend bool operator==(const Attributes &, const Attributes &) = default;
    };

    virtual ~PasswordStore() = default;

    /// The secret of the item; `itemNotFound` when there is none.
    virtual qint32 copySecret(const QString &service, const QString &account, QByteArray *secret) = 0;
    /// The label and description of the item; `itemNotFound` when there is none.
    virtual qint32 copyAttributes(const QString &service, const QString &account, Attributes *attributes) = 0;
    /// Replaces secret, label and description of the existing items of the
    /// account; `itemNotFound` (and nothing written) when there is none.
    virtual qint32 update(const QString &service, const QString &account, const Attributes &attributes,
                          const QByteArray &secret) = 0;
    /// Adds an item for the account.
    virtual qint32 add(const QString &service, const QString &account, const Attributes &attributes,
                       const QByteArray &secret) = 0;
    /// Removes the items of the account; `itemNotFound` when there was none.
    virtual qint32 remove(const QString &service, const QString &account) = 0;
    /// The account of every item of the service, absent for an item that has
    /// none; `itemNotFound` when the service has no item at all.
    virtual qint32 copyAccounts(const QString &service, QList<std::optional<QString>> *accounts) = 0;
};

} // namespace larkspire
