#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The accounts of a service's items in the Secret Service, read straight over
/// the session bus. Listing needs no secret, so it needs no session with the
/// service and none of libsecret: the app lists its saved accounts at every
/// start, and libsecret with GIO and their libraries (megabytes resident for the
/// app's whole life) is then opened only when a password is read or written.
/// The service is the one libsecret talks to ("SECRET_SERVICE_BUS_NAME" or
/// "org.freedesktop.secrets"), so both always see the same items.
namespace SecretServiceSearch {

/// Fills `accounts` with the "account" attribute of every item whose "service"
/// attribute is `service`, locked items included (absent for an item without
/// one). Answers in the Keychain's numbering: `itemNotFound` when there is no
/// such item, `notAvailable` when no service answers.
qint32 accounts(const QString &service, QList<std::optional<QString>> *accounts);

} // namespace SecretServiceSearch
} // namespace larkspire
