#pragma once

#include <QString>
#include <optional>

namespace larkspire {

/// Percent-decoding of typed server addresses, share paths and mount sources.
namespace PercentDecoding {

/// The decoded text; absent when a "%" is not followed by two hexadecimal digits
/// or the decoded bytes are not UTF-8.
std::optional<QString> decoded(const QString &text);
/// The decoded text, or the text unchanged when it cannot be decoded.
QString decodedOrKept(const QString &text);

} // namespace PercentDecoding
} // namespace larkspire
