/*
 * Converts row contexts to and from text, builds row ids from that text and hashes contexts;
 * fromRawValue() must accept exactly the words rawValue() returns.
 */
#include "Managers/VolumeRowContext.h"

#include <QHashFunctions>

namespace larkspire {
namespace VolumeRowContexts {

QString rawValue(VolumeRowContext context)
{
    switch (context) {
    case VolumeRowContext::pinned:
        return QStringLiteral("pinned");
    case VolumeRowContext::disk:
        return QStringLiteral("disk");
    }
    return {};
}

std::optional<VolumeRowContext> fromRawValue(const QString &rawValue)
{
    if (rawValue == QLatin1String("pinned"))
        return VolumeRowContext::pinned;
    if (rawValue == QLatin1String("disk"))
        return VolumeRowContext::disk;
    return std::nullopt;
}

QString rowID(VolumeRowContext context, const QString &volumeID)
{
    // Neither context word contains a colon, so the first colon ends the prefix even when the
    // volume id has colons of its own.
    return rawValue(context) + QLatin1Char(':') + volumeID;
}

} // namespace VolumeRowContexts

size_t qHash(VolumeRowContext context, size_t seed) noexcept
{
    return ::qHash(int(context), seed);
}

} // namespace larkspire
