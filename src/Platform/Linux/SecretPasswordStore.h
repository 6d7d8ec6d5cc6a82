#pragma once

#include "Platform/PasswordStore.h"

namespace larkspire {

/// The password store of a Linux desktop: items of the Secret Service with the
/// attributes "service", "account" and "description" and the item's label, read
/// and written through libsecret (opened at the first such call) and listed over
/// the bus directly (SecretServiceSearch). Failures of the service come back in
/// the Keychain's numbering: a locked collection as -25308, a dismissed prompt as
/// -128, anything else (no service on the bus, a broken reply) as -25291.
class SecretPasswordStore : public PasswordStore {
public:
    qint32 copySecret(const QString &service, const QString &account, QByteArray *secret) override;
    qint32 copyAttributes(const QString &service, const QString &account, Attributes *attributes) override;
    qint32 update(const QString &service, const QString &account, const Attributes &attributes,
                  const QByteArray &secret) override;
    qint32 add(const QString &service, const QString &account, const Attributes &attributes,
               const QByteArray &secret) override;
    qint32 remove(const QString &service, const QString &account) override;
    qint32 copyAccounts(const QString &service, QList<std::optional<QString>> *accounts) override;
};

} // namespace larkspire
