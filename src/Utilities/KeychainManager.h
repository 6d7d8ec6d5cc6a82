#pragma once

#include "Platform/PasswordStore.h"
#include "Utilities/UnlockPasswordStore.h"

#include <QSet>
#include <QString>

namespace larkspire {

/// The passwords the application remembers: of saved network shares (account =
/// the share's UUID text) and of encrypted APFS volumes (account = the volume's
/// id), each one generic-password item under the service "com.tarnwick.larkspire".
/// Holds no state; every call blocks while the store answers.
class KeychainManager : public UnlockPasswordStore {
public:
    using ReadResult = UnlockPasswordStore::ReadResult;
    using ItemKind = UnlockPasswordStore::ItemKind;

    /// `store` null: the installed platform's store, looked up on every call.
    explicit KeychainManager(PasswordStore *store = nullptr);

    /// The manager of the application (on the installed platform's store).
    static KeychainManager &shared();
    static QString service();

    ReadResult read(const QString &account) override;
    qint32 save(const QString &password, const QString &account, const QString &name, ItemKind kind) override;
    qint32 remove(const QString &account) override;
    /// Gives the item of `account` the label and description of `name` and
    /// `kind`; its password stays as it is. `itemNotFound` when there is none.
    qint32 relabel(const QString &account, const QString &name, ItemKind kind);
    /// Accounts of every item under the service, shares and volumes alike.
    QSet<QString> savedAccounts() override;

    /// "Larkspire – <trimmed name>", or "Larkspire" for a blank name.
    static QString itemLabel(const QString &name);
    static PasswordStore::Attributes displayAttributes(const QString &name, ItemKind kind);

private:
    PasswordStore *store() const;

    PasswordStore *m_store = nullptr;
};

} // namespace larkspire
