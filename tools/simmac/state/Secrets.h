#pragma once

#include <QString>

namespace larkspire::simmac {

/// Passwords and passphrases of the simulated machine are kept only as salted
/// SHA-256 digests ("sha256:<salt>:<digest>", hexadecimal).
namespace Secrets {
QString hash(const QString &secret);
/// True when `secret` matches `stored`; an empty `stored` matches nothing.
bool matches(const QString &secret, const QString &stored);
} // namespace Secrets

} // namespace larkspire::simmac
