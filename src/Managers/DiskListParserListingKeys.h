#pragma once

#include "Managers/DiskListParser.h"

#include <cstring>

// The keys of the listing and how a value sets them, shared by its two
// readings (DiskListParserListing.cpp from a decoded property list,
// DiskListParserListingDecoder.cpp straight from the XML): both keep the same
// values, a key of another type than the one read counts as missing, and of
// duplicate keys the last one counts.

namespace larkspire::DiskListParserListingKeys {

using ListedEntry = DiskListParser::ListedEntry;
using ListedVolume = DiskListParser::ListedVolume;
using ListedSnapshot = DiskListParser::ListedSnapshot;
template <typename T>
using DictionaryList = DiskListParser::DictionaryList<T>;

enum class Key : quint8 {
    other,
    // A volume's (a partition's, an APFS volume's or a whole disk's own file system)
    deviceIdentifier,
    content,
    volumeUUID,
    diskUUID,
    volumeName,
    mountPoint,
    filesystemName,
    apfsVolumeRole,
    size,
    capacityInUse,
    osInternal,
    mountedSnapshots,
    // An entry's
    partitions,
    apfsVolumes,
    apfsPhysicalStores,
    // A snapshot's
    snapshotName,
    snapshotUUID,
    // The top level's
    allDisksAndPartitions,
};

inline bool isVolumeKey(Key key) { return key >= Key::deviceIdentifier && key <= Key::mountedSnapshots; }
inline bool isEntryKey(Key key) { return key >= Key::deviceIdentifier && key <= Key::apfsPhysicalStores; }

inline bool same(QByteArrayView key, const char *word, qsizetype length)
{
    return std::memcmp(key.data(), word, size_t(length)) == 0;
}
inline bool same(QStringView key, const char *word, qsizetype length)
{
    return key == QLatin1StringView(word, length);
}

/// The key a dictionary's key names, by its length first.
template <typename View>
Key keyOf(View key)
{
#define LARKSPIRE_KEY(word, name)                                                                                      \
    if (same(key, word, qsizetype(sizeof(word) - 1)))                                                                  \
        return Key::name;
    switch (key.size()) {
    case 4:
        LARKSPIRE_KEY("Size", size)
        break;
    case 7:
        LARKSPIRE_KEY("Content", content)
        break;
    case 8:
        LARKSPIRE_KEY("DiskUUID", diskUUID)
        break;
    case 10:
        LARKSPIRE_KEY("VolumeName", volumeName)
        LARKSPIRE_KEY("VolumeUUID", volumeUUID)
        LARKSPIRE_KEY("MountPoint", mountPoint)
        LARKSPIRE_KEY("OSInternal", osInternal)
        LARKSPIRE_KEY("Partitions", partitions)
        break;
    case 11:
        LARKSPIRE_KEY("APFSVolumes", apfsVolumes)
        break;
    case 12:
        LARKSPIRE_KEY("SnapshotName", snapshotName)
        LARKSPIRE_KEY("SnapshotUUID", snapshotUUID)
        break;
    case 13:
        LARKSPIRE_KEY("CapacityInUse", capacityInUse)
        break;
    case 14:
        LARKSPIRE_KEY("FilesystemName", filesystemName)
        LARKSPIRE_KEY("APFSVolumeRole", apfsVolumeRole)
        break;
    case 16:
        LARKSPIRE_KEY("DeviceIdentifier", deviceIdentifier)
        LARKSPIRE_KEY("MountedSnapshots", mountedSnapshots)
        break;
    case 18:
        LARKSPIRE_KEY("APFSPhysicalStores", apfsPhysicalStores)
        break;
    case 21:
        LARKSPIRE_KEY("AllDisksAndPartitions", allDisksAndPartitions)
        break;
    default:
        break;
    }
#undef LARKSPIRE_KEY
    return Key::other;
}

/// A value other than a list or a dictionary, as the listing keeps it.
struct Scalar {
    enum class Kind : quint8 { text, integer, flag, other };
    Kind kind = Kind::other;
    QString text;
    qint64 integer = 0;
    bool flag = false;
};

/// Sets a volume's field `key` (a volume key other than "MountedSnapshots")
/// from a value that is no list; a value of another type clears it.
inline void setField(ListedVolume &volume, Key key, Scalar &&value)
{
    const auto text = [&]() {
        return value.kind == Scalar::Kind::text ? std::optional<QString>(std::move(value.text)) : std::nullopt;
    };
    const auto integer = [&]() {
        return value.kind == Scalar::Kind::integer ? std::optional<qint64>(value.integer) : std::nullopt;
    };
    switch (key) {
    case Key::deviceIdentifier:
        volume.deviceIdentifier = text();
        break;
    case Key::content:
        volume.content = text();
        break;
    case Key::volumeUUID:
        volume.volumeUUID = text();
        break;
    case Key::diskUUID:
        volume.diskUUID = text();
        break;
    case Key::volumeName:
        volume.volumeName = text();
        break;
    case Key::mountPoint:
        volume.hasMountPointKey = true;
        volume.mountPoint = text();
        break;
    case Key::filesystemName:
        volume.filesystemName = text();
        break;
    case Key::apfsVolumeRole:
        volume.apfsVolumeRole = text();
        break;
    case Key::size:
        volume.size = integer();
        break;
    case Key::capacityInUse:
        volume.capacityInUse = integer();
        break;
    case Key::osInternal:
        volume.osInternal = value.kind == Scalar::Kind::flag ? std::optional<bool>(value.flag) : std::nullopt;
        break;
    case Key::mountedSnapshots:
        volume.mountedSnapshots = {};
        break;
    default:
        break;
    }
}

/// Sets an entry's field `key` from a value that is no list.
inline void setField(ListedEntry &entry, Key key, Scalar &&value)
{
    switch (key) {
    case Key::partitions:
        entry.partitions = {};
        break;
    case Key::apfsVolumes:
        entry.apfsVolumes = {};
        break;
    case Key::apfsPhysicalStores:
        entry.hasPhysicalStoresKey = true;
        entry.physicalStores = {};
        break;
    default:
        setField(static_cast<ListedVolume &>(entry), key, std::move(value));
        break;
    }
}


} // namespace larkspire::DiskListParserListingKeys
