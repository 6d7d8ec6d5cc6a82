#pragma once

#include "Managers/IntentMessages.h"
#include "Models/DiskModels.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <variant>

namespace larkspire {

/// Resolves a volume that a shortcut names against a disk list handed in, and
/// decides what an eject does. Reads no manager and changes nothing.
namespace VolumeIntentPlanner {

/// What a volume entity identifier says: "volume-uuid:", the 36-character
/// UUID, ":" and the name; or the name alone.
struct Reference {
    QString name;
    /// The UUID text as written in the identifier (letter case kept).
    std::optional<QString> volumeUUID;

    /// Reads the UUID by position, so the name may itself hold ":"; anything
    /// that is not exactly that form is a plain name.
    explicit Reference(const QString &identifier);

    friend bool operator==(const Reference &, const Reference &) = default;
};

/// The identifier a shortcut stores for a volume: "volume-uuid:UUID:name"
/// when it has a stable UUID, else its name alone.
QString identifier(const Volume &volume);

struct Found {
    Volume volume;
    friend bool operator==(const Found &, const Found &) = default;
};
struct NotFound {
    friend bool operator==(const NotFound &, const NotFound &) = default;
};
struct Ambiguous {
    friend bool operator==(const Ambiguous &, const Ambiguous &) = default;
};
using Match = std::variant<Found, NotFound, Ambiguous>;

/// A ready user-facing text that ends a plan.
struct Failure {
    QString message;
    friend bool operator==(const Failure &, const Failure &) = default;
};

/// What a mount or unmount does.
struct RunVolume {
    Volume volume;
    friend bool operator==(const RunVolume &, const RunVolume &) = default;
};
struct AlreadyDone {
    Volume volume;
    friend bool operator==(const AlreadyDone &, const AlreadyDone &) = default;
};
using Plan = std::variant<RunVolume, AlreadyDone, Failure>;

/// What an eject does.
struct RunDisk {
    PhysicalDisk disk;
    friend bool operator==(const RunDisk &, const RunDisk &) = default;
};
using EjectPlan = std::variant<RunDisk, Failure>;

/// Is Volume Mounted's answer.
using MountedAnswer = std::variant<bool, Failure>;

/// The user volumes of the confirmed external disks and disk images, disk by disk.
QList<Volume> candidates(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs);

/// By name: trimmed, case-insensitive; among several hits the one exact hit wins.
Match match(const QString &name, const QList<Volume> &volumes);
/// By reference: its UUID first (stable UUIDs only), then its name among the
/// volumes without a stable UUID; a bare name as `match(name, volumes)`.
Match match(const Reference &reference, const QList<Volume> &volumes);

/// The disk to eject for the reference, or why not.
EjectPlan ejectPlan(const Reference &reference, const QList<PhysicalDisk> &disks,
                    const QSet<QString> &unverifiedDiskIDs,
                    const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);

/// The trimmed mount point of the list's entry for the volume while it is
/// mounted; absent otherwise.
std::optional<QString> mountPoint(const Volume &volume, const QList<Volume> &volumes);

/// The mounted user volumes of the confirmed disks, physical disks before disk images.
QList<Volume> mountedVolumes(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs);

/// The planner's texts, English keys looked up through `localize` and filled.
QString noVolumeMessage(const QString &name, const IntentMessages::Localize &localize);
QString ambiguousMessage(const QString &name, const IntentMessages::Localize &localize);
QString protectedMessage(const QString &name, const IntentMessages::Localize &localize);

} // namespace VolumeIntentPlanner
} // namespace larkspire
