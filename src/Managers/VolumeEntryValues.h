/*
 * Sorts the entries of a volume's dictionary into one pointer per known key. The constructor does
 * all the work: a key's length picks a small group of candidates, and only those are compared as
 * text, so most comparisons are avoided. Keys that match nothing are skipped. The pointers refer
 * into the dictionary itself, which therefore has to outlive this object and stay unchanged while
 * they are read.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace larkspire {

/// The values of a volume's dictionary that a volume is made of, found in one
/// walk over the dictionary instead of a lookup each (null: missing).
struct VolumeEntryValues {
    const QVariant *deviceIdentifier = nullptr;
    const QVariant *content = nullptr;
    const QVariant *volumeName = nullptr;
    const QVariant *volumeUUID = nullptr;
    const QVariant *diskUUID = nullptr;
    const QVariant *osInternal = nullptr;
    const QVariant *mountPoint = nullptr;
    const QVariant *filesystemName = nullptr;
    const QVariant *size = nullptr;
    const QVariant *capacityInUse = nullptr;
    const QVariant *apfsVolumeRole = nullptr;

    explicit VolumeEntryValues(const QVariantMap &dict)
    {
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            const QStringView key = it.key();
            // Address of the value inside the map, not of a copy; a temporary map would leave the
            // pointers dangling.
            const QVariant *value = &*it;
            // "VolumeUUID" has 10 characters, so it is compared only with names under 10. A new
            // key must sit under its exact length or it never matches.
            switch (key.size()) {
            case 4:
                if (key == u"Size")
                    size = value;
                break;
            case 7:
                if (key == u"Content")
                    content = value;
                break;
            case 8:
                if (key == u"DiskUUID")
                    diskUUID = value;
                break;
            case 10:
                if (key == u"VolumeName")
                    volumeName = value;
                else if (key == u"VolumeUUID")
                    volumeUUID = value;
                else if (key == u"MountPoint")
                    mountPoint = value;
                else if (key == u"OSInternal")
                    osInternal = value;
                break;
            case 13:
                if (key == u"CapacityInUse")
                    capacityInUse = value;
                break;
            case 14:
                if (key == u"FilesystemName")
                    filesystemName = value;
                else if (key == u"APFSVolumeRole")
                    apfsVolumeRole = value;
                break;
            case 16:
                if (key == u"DeviceIdentifier")
                    deviceIdentifier = value;
                break;
            default:
                break;
            }
        }
    }
};

} // namespace larkspire
