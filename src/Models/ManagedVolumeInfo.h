#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include "Utilities/OrderedJsonObject.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace larkspire {

/// The record of one protected, ignored, blocked or kept-mounted volume. A volume
/// is identified by its volume UUID together with its disk UUID, so the choice
/// survives renaming, unmounting and a change of port.
struct ManagedVolumeInfo {
    QString volumeUUID;
    /// The volume's disk UUID, or "NONE" when it has none.
    QString diskUUID;
    /// The name when the record was made or last refreshed.
    QString name;

    /// `diskUUID`, "-", `volumeUUID`.
    QString id() const { return diskUUID + u'-' + volumeUUID; }

    OrderedJsonObject toJson() const;
    /// Absent when a key is missing or holds another type.
    static std::optional<ManagedVolumeInfo> fromJson(const QJsonValue &value);

    friend bool operator==(const ManagedVolumeInfo &, const ManagedVolumeInfo &) = default;
};

/// The idle-unmount choice of one volume.
struct IdleUnmountVolume {
    QString volumeUUID;
    QString diskUUID;
    QString name;
    /// Whole minutes without reads or writes before the volume is unmounted; 0 is off.
    int minutes = 0;

    QString id() const { return diskUUID + u'-' + volumeUUID; }

    OrderedJsonObject toJson() const;
    /// "minutes" missing, null or below 1 reads as 0; a value that is not a whole
    /// number fails the record.
    static std::optional<IdleUnmountVolume> fromJson(const QJsonValue &value);

    friend bool operator==(const IdleUnmountVolume &, const IdleUnmountVolume &) = default;
};

/// The folder at which one volume is to be mounted.
struct VolumeCustomMountPoint {
    QString volumeUUID;
    /// The volume's disk UUID, or its device identifier when it has none.
    QString backingDiskIdentifier;
    QString name;
    QString mountPoint;
    /// Bookmark bytes of the folder (Base64 in JSON); kept as read and written back.
    std::optional<QByteArray> bookmarkData;

    /// `backingDiskIdentifier`, "-", `volumeUUID`; also the identifier of the
    /// managed /etc/fstab entry and the key of mount-point claims.
    QString id() const { return backingDiskIdentifier + u'-' + volumeUUID; }

    OrderedJsonObject toJson() const;
    static std::optional<VolumeCustomMountPoint> fromJson(const QJsonValue &value);

    friend bool operator==(const VolumeCustomMountPoint &, const VolumeCustomMountPoint &) = default;
};

size_t qHash(const ManagedVolumeInfo &info, size_t seed = 0);
size_t qHash(const IdleUnmountVolume &volume, size_t seed = 0);
size_t qHash(const VolumeCustomMountPoint &point, size_t seed = 0);

} // namespace larkspire
