#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace larkspire {

/// The one place where a tool's property-list output becomes a dictionary.
namespace PlistDecoding {
/// Parses `bytes`; absent (with an error line in the mounter log naming
/// `context`) when they are not a property list or the top level is no dictionary.
std::optional<QVariantMap> decode(const QByteArray &bytes, const QString &context);
} // namespace PlistDecoding

} // namespace larkspire
