/*
 * Brings a share's stored password in line with the editor's fields and returns a message when
 * that fails. Each call to `sync` takes one path: save, relabel, delete or leave alone. Items are
 * keyed by the share's id, so a rename needs only a new label and the item stays findable. A
 * failed save or delete is reported to the caller, while a failed relabel is only logged.
 */
#include "Managers/NetworkSharePasswordSync.h"

#include "Utilities/KeychainManager.h"
#include "Utilities/Log.h"
#include "Utilities/PasswordStoreFailure.h"
#include "Utilities/UUIDText.h"

#include <QCoreApplication>

namespace larkspire {

std::optional<QString> NetworkSharePasswordSync::sync(const NetworkShare &share,
                                                      const std::optional<NetworkShare> &original,
                                                      const QString &password,
                                                      const std::optional<QString> &loadedPassword) const
{
    const QString account = UUIDText::upper(share.id);
    if (share.shareProtocol == ShareProtocol::nfs) {
        // NFS mounts take no password: drop the one a former protocol kept.
        if (!original || original->shareProtocol == ShareProtocol::nfs)
            return std::nullopt;
        // Reached only when an existing share was switched to NFS from another protocol; a new
        // share, or one that was NFS already, leaves the store untouched.
        return deletePassword(account);
    }
    // Both fields must be filled: a password typed without a user name counts as no credentials
    // and takes the delete path below.
    const bool hasCredentials = !share.username.isEmpty() && !password.isEmpty();
    // An unchanged password is not written again: with "abc" loaded, typing "abc" goes on to the
    // relabel check, while "abd" is saved. The save passes the current name too, so that path
    // needs no relabel.
    if (hasCredentials && (!loadedPassword || *loadedPassword != password)) {
        const qint32 status = store->save(password, account, share.name, KeychainManager::ItemKind::networkShare);
        if (status == KeychainStatus::success)
            return std::nullopt;
        if (status == KeychainStatus::notAvailable)
            //: Network share save error: no Secret Service (password store) answers on this desktop
            return QCoreApplication::translate("NetworkSharePasswordSync",
                                               "Larkspire could not save the password: no password store is "
                                               "running. Start the desktop's keyring (such as GNOME Keyring or "
                                               "KWallet) and save again.");
        //: Network share save error
        return QCoreApplication::translate("NetworkSharePasswordSync",
                                           "Larkspire could not save the password to the keyring (%1).")
            .arg(PasswordStoreFailure::cause(status));
    }
    if (hasCredentials) {
        relabelIfRenamed(share, original, account);
        return std::nullopt;
    }
    // The user emptied a field of a share that had a password. With none loaded there is nothing
    // to delete, and the share can be saved without a running password store.
    if (loadedPassword)
        return deletePassword(account);
    return std::nullopt;
}

std::optional<QString> NetworkSharePasswordSync::deletePassword(const QString &account) const
{
    const qint32 status = store->remove(account);
    // A missing item is already the wanted result, so it counts as success.
    if (status == KeychainStatus::success || status == KeychainStatus::itemNotFound)
        return std::nullopt;
    if (status == KeychainStatus::notAvailable)
        //: Network share save error: no Secret Service (password store) answers on this desktop
        return QCoreApplication::translate("NetworkSharePasswordSync",
                                           "Larkspire could not remove the saved password: no password store is "
                                           "running. Start the desktop's keyring (such as GNOME Keyring or "
                                           "KWallet) and save again.");
    //: Network share save error
    return QCoreApplication::translate("NetworkSharePasswordSync",
                                       "Larkspire could not remove the saved password from the keyring (%1).")
        .arg(PasswordStoreFailure::cause(status));
}

void NetworkSharePasswordSync::relabelIfRenamed(const NetworkShare &share, const std::optional<NetworkShare> &original,
                                                const QString &account) const
{
    // A new share has no former label to replace.
    if (!original || original->name == share.name)
        return;
    const qint32 status = store->relabel(account, share.name, KeychainManager::ItemKind::networkShare);
    // The password remains under its id, so an outdated label does not hold up the save.
    if (status != KeychainStatus::success)
        Log::persistence().error("Could not relabel the Keychain item of a renamed share (status %{public}d).",
                                 {int(status)});
}

} // namespace larkspire
