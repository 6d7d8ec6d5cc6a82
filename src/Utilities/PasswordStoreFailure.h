#pragma once

#include <QString>

namespace larkspire::PasswordStoreFailure {

/// Why the keyring refused a call, in the user's words (no status number where
/// the cause is known): "no keyring service is running", "the keyring is
/// locked", … `status` is a store status other than success.
QString cause(qint32 status);

} // namespace larkspire::PasswordStoreFailure
