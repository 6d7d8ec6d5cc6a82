/*
 * Parses a tool's output and lets only a top-level dictionary through; both failures log the
 * context and give an absent result, so a caller can tell failure from an empty dictionary.
 */
#include "Utilities/PlistDecoding.h"

#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

namespace larkspire {

std::optional<QVariantMap> PlistDecoding::decode(const QByteArray &bytes, const QString &context)
{
    QString error;
    const auto value = PropertyList::parseCommandOutput(bytes, &error);
    if (!value) {
        Log::mounter().error("Could not parse the property list for %{public}s: %{public}s", {context, error});
        return std::nullopt;
    }
    if (value->typeId() != QMetaType::QVariantMap) {
        Log::mounter().error("Property list for %{public}s is not a dictionary", {context});
        return std::nullopt;
    }
    return value->toMap();
}

} // namespace larkspire
