#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

/// A disk object as DiskArbitration hands it out (DADiskRef): it names one
/// medium (whole disk, partition, APFS container, volume or snapshot) by its BSD
/// name. A disk may come without a BSD name; then `bsdName` is empty.
struct DADisk {
    QString bsdName;
    bool operator==(const DADisk &) const = default;
};

/// What a mount-approval callback returns to refuse a mount (DADissenterCreate).
struct DADissenter {
    qint32 status = 0;
    QString statusString;
};

/// kDAReturnNotPermitted: the status of a dissent that forbids the operation.
inline constexpr qint32 kDAReturnNotPermitted = qint32(0xF8DA0009);

/// Keys of a disk description (the values of DiskArbitration's kDADiskDescription…Key
/// constants). UUIDs are QUuid values, the volume path a QUrl, flags bool, sizes qint64.
namespace DADescriptionKey {
inline const QString MediaBSDName = QStringLiteral("DAMediaBSDName");
inline const QString MediaName = QStringLiteral("DAMediaName");
inline const QString MediaSize = QStringLiteral("DAMediaSize");
inline const QString MediaContent = QStringLiteral("DAMediaContent");
inline const QString MediaUUID = QStringLiteral("DAMediaUUID");
inline const QString MediaWhole = QStringLiteral("DAMediaWhole");
inline const QString MediaLeaf = QStringLiteral("DAMediaLeaf");
inline const QString MediaRemovable = QStringLiteral("DAMediaRemovable");
inline const QString MediaEjectable = QStringLiteral("DAMediaEjectable");
inline const QString MediaWritable = QStringLiteral("DAMediaWritable");
inline const QString MediaKind = QStringLiteral("DAMediaKind");
inline const QString VolumeMountable = QStringLiteral("DAVolumeMountable");
inline const QString VolumeKind = QStringLiteral("DAVolumeKind");
inline const QString VolumeName = QStringLiteral("DAVolumeName");
inline const QString VolumeUUID = QStringLiteral("DAVolumeUUID");
inline const QString VolumePath = QStringLiteral("DAVolumePath");
inline const QString VolumeNetwork = QStringLiteral("DAVolumeNetwork");
inline const QString DeviceInternal = QStringLiteral("DADeviceInternal");
inline const QString DeviceModel = QStringLiteral("DADeviceModel");
inline const QString DeviceVendor = QStringLiteral("DADeviceVendor");
inline const QString DeviceProtocol = QStringLiteral("DADeviceProtocol");
} // namespace DADescriptionKey

/// A DiskArbitration session (DASessionRef). Look-ups are synchronous and work
/// from any thread. Callbacks are registered first and delivered only while the
/// session is scheduled on the main queue, always on the main thread; right after
/// scheduling, the disk-appeared callback is called once for every disk present.
/// The I/O media object of a disk (DADiskCopyIOMedia) is reached through
/// `IORegistry` with the disk's BSD name.
class DASession {
public:
    using DiskCallback = std::function<void(const DADisk &disk)>;
    /// Returns a dissenter to refuse the mount, nothing to let it go ahead.
    using MountApprovalCallback = std::function<std::optional<DADissenter>(const DADisk &disk)>;

    virtual ~DASession() = default;

    /// DADiskCreateFromBSDName: absent when no medium has that name.
    virtual std::optional<DADisk> diskFromBSDName(const QString &bsdName) = 0;
    /// DADiskCopyDescription: absent when the disk is gone.
    virtual std::optional<QVariantMap> copyDescription(const DADisk &disk) = 0;
    /// DADiskCopyWholeDisk: the whole disk (or APFS container) the medium lies on.
    virtual std::optional<DADisk> copyWholeDisk(const DADisk &disk) = 0;

    /// `match` holds description keys and the values a disk must have (an empty
    /// match takes every disk); DARegister…Callback.
    virtual void registerDiskAppearedCallback(const QVariantMap &match, DiskCallback callback) = 0;
    virtual void registerDiskDisappearedCallback(const QVariantMap &match, DiskCallback callback) = 0;
    virtual void registerDiskMountApprovalCallback(const QVariantMap &match, MountApprovalCallback callback) = 0;

    /// DASessionSetDispatchQueue with the main queue (true) or with none (false).
    /// Call on the main thread.
    virtual void setScheduledOnMainQueue(bool scheduled) = 0;
};

/// The DiskArbitration framework.
class DiskArbitration {
public:
    virtual ~DiskArbitration() = default;
    /// DASessionCreate: null when no session can be created.
    virtual std::unique_ptr<DASession> createSession() = 0;
};

} // namespace larkspire
