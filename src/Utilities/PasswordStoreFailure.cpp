#include "Utilities/PasswordStoreFailure.h"

#include "Platform/PasswordStore.h"

#include <QCoreApplication>

namespace larkspire::PasswordStoreFailure {

QString cause(qint32 status)
{
    switch (status) {
    case KeychainStatus::notAvailable:
        //: Why the keyring failed, inside a message's parentheses
        return QCoreApplication::translate("PasswordStoreFailure", "no keyring service is running");
    case KeychainStatus::interactionNotAllowed:
        //: Why the keyring failed, inside a message's parentheses
        return QCoreApplication::translate("PasswordStoreFailure", "the keyring is locked");
    case KeychainStatus::userCanceled:
        //: Why the keyring failed, inside a message's parentheses
        return QCoreApplication::translate("PasswordStoreFailure", "the request was cancelled");
    default:
        //: Why the keyring failed, inside a message's parentheses; %1 is a status number
        return QCoreApplication::translate("PasswordStoreFailure", "error %1").arg(status);
    }
}

} // namespace larkspire::PasswordStoreFailure
