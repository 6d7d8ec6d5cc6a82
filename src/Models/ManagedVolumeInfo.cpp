/*
 * Converts the volume records to and from JSON and hashes them. Reading is all or nothing: a
 * required key that is missing or of another type makes the whole record absent, so a caller never
 * gets a half-filled one. The idle-unmount record goes through the managed-volume record for the
 * keys they share, in both directions. Each hash takes in every field that the defaulted equality
 * compares, so equal records hash alike.
 */
#include "Models/ManagedVolumeInfo.h"

#include "Models/JsonFields.h"

#include <cmath>
#include <limits>

namespace larkspire {

OrderedJsonObject ManagedVolumeInfo::toJson() const
{
    return OrderedJsonObject{{QStringLiteral("volumeUUID"), volumeUUID},
                       {QStringLiteral("diskUUID"), diskUUID},
                       {QStringLiteral("name"), name}};
}

std::optional<ManagedVolumeInfo> ManagedVolumeInfo::fromJson(const QJsonValue &value)
{
    // Without this test a value that is no object would be read as an empty object and fail only
    // through its missing keys.
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    auto volumeUUID = JsonFields::requiredString(o, u"volumeUUID");
    auto diskUUID = JsonFields::requiredString(o, u"diskUUID");
    auto name = JsonFields::requiredString(o, u"name");
    if (!volumeUUID || !diskUUID || !name)
        return std::nullopt;
    return ManagedVolumeInfo{*volumeUUID, *diskUUID, *name};
}

// The idle-unmount record is the managed-volume record plus "minutes".
OrderedJsonObject IdleUnmountVolume::toJson() const
{
    OrderedJsonObject o = ManagedVolumeInfo{volumeUUID, diskUUID, name}.toJson();
    o.insert(QStringLiteral("minutes"), minutes);
    return o;
}

std::optional<IdleUnmountVolume> IdleUnmountVolume::fromJson(const QJsonValue &value)
{
    const auto volume = ManagedVolumeInfo::fromJson(value);
    if (!volume)
        return std::nullopt;
    // Stays 0, which is off, when the key is missing or null.
    int minutes = 0;
    const QJsonValue m = value.toObject().value(QStringLiteral("minutes"));
    if (!m.isUndefined() && !m.isNull()) {
        // JSON numbers arrive as doubles: a fraction is a damaged record, not one
        // to round.
        if (!m.isDouble())
            return std::nullopt;
        const double d = m.toDouble();
        // 2.5 fails because its floor is 2; 15.0 passes.
        if (!std::isfinite(d) || std::floor(d) != d)
            return std::nullopt;
        // Tested before the cast below, because converting a double beyond the range of int is
        // undefined. No lower bound is needed: a negative number never reaches the cast.
        if (d > double(std::numeric_limits<int>::max()))
            return std::nullopt;
        // -3 and 0 both give 0, and 15.0 gives 15.
        minutes = d < 1 ? 0 : int(d);
    }
    return IdleUnmountVolume{volume->volumeUUID, volume->diskUUID, volume->name, minutes};
}

OrderedJsonObject VolumeCustomMountPoint::toJson() const
{
    OrderedJsonObject o{{QStringLiteral("volumeUUID"), volumeUUID},
                  {QStringLiteral("backingDiskIdentifier"), backingDiskIdentifier},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("mountPoint"), mountPoint}};
    // Without bookmark bytes the key is left out, and reading takes a missing key as absent again.
    if (bookmarkData)
        o.insert(QStringLiteral("bookmarkData"), QString::fromLatin1(bookmarkData->toBase64()));
    return o;
}

std::optional<VolumeCustomMountPoint> VolumeCustomMountPoint::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    auto volumeUUID = JsonFields::requiredString(o, u"volumeUUID");
    auto backing = JsonFields::requiredString(o, u"backingDiskIdentifier");
    auto name = JsonFields::requiredString(o, u"name");
    auto mountPoint = JsonFields::requiredString(o, u"mountPoint");
    if (!volumeUUID || !backing || !name || !mountPoint)
        return std::nullopt;
    VolumeCustomMountPoint point{*volumeUUID, *backing, *name, *mountPoint, std::nullopt};
    const QJsonValue b = o.value(QStringLiteral("bookmarkData"));
    // Null counts as missing, but a value that is present and not valid Base64 fails the record
    // instead of dropping the bookmark.
    if (!b.isUndefined() && !b.isNull()) {
        auto bytes = JsonFields::base64Data(b);
        if (!bytes)
            return std::nullopt;
        point.bookmarkData = *bytes;
    }
    return point;
}

size_t qHash(const ManagedVolumeInfo &info, size_t seed)
{
    return qHashMulti(seed, info.volumeUUID, info.diskUUID, info.name);
}

size_t qHash(const IdleUnmountVolume &volume, size_t seed)
{
    return qHashMulti(seed, volume.volumeUUID, volume.diskUUID, volume.name, volume.minutes);
}

size_t qHash(const VolumeCustomMountPoint &point, size_t seed)
{
    // Absent bytes and empty bytes compare as different, yet both hash as an empty array; the
    // presence flag sets them apart.
    return qHashMulti(seed, point.volumeUUID, point.backingDiskIdentifier, point.name, point.mountPoint,
                      point.bookmarkData.has_value(), point.bookmarkData.value_or(QByteArray()));
}

} // namespace larkspire
