#pragma once

#include <QString>
#include <optional>

namespace larkspire {

/// Where a volume row is shown: in the pinned section or under its disk. A
/// pinned volume has one row in each, told apart by their row ids.
enum class VolumeRowContext { pinned, disk };

namespace VolumeRowContexts {

/// "pinned" or "disk".
QString rawValue(VolumeRowContext context);
/// The context of a raw value; nothing for any other text.
std::optional<VolumeRowContext> fromRawValue(const QString &rawValue);
/// The id of one row: the raw value, ":", the volume id ("pinned:ABC…").
QString rowID(VolumeRowContext context, const QString &volumeID);

} // namespace VolumeRowContexts

size_t qHash(VolumeRowContext context, size_t seed = 0) noexcept;

} // namespace larkspire
