#pragma once

#include "Models/DiskModels.h"
#include "Utilities/FileSystemUsage.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace larkspire {

class UserDefaults;

/// When a volume counts as nearly full. Pure rules over the disk model and the
/// two low-space settings; the popover, the notifications and the diagnostics
/// report all decide with these.
namespace LowSpaceRules {

/// The percentages the setting accepts; any other stored value means 90.
inline constexpr int percentChoices[] = {80, 90, 95};
/// A used fraction counts as over the threshold from threshold − tolerance on.
inline constexpr double tolerance = 0.005;
/// An announced item is re-armed once its used fraction falls to threshold − margin.
inline constexpr double reArmMargin = 0.05;
/// Seconds after the last usage reading at which the free-space poll runs.
inline constexpr qint64 pollIntervalSeconds = 900;
/// Volumes with a known capacity below this are never warned about.
inline constexpr qint64 smallestWarnedVolumeBytes = 1'000'000'000;

/// A nearly-full verdict: percent used (0–100) and the free space as display text.
struct Warning {
    int percentUsed = 0;
    std::optional<QString> free;

    friend bool operator==(const Warning &, const Warning &) = default;
};

/// The threshold as a fraction (0.8, 0.9 or 0.95) or nothing when the warning
/// is turned off ("lowSpaceWarningEnabled" present and false). An absent
/// "lowSpaceWarningPercent" means 90; a value other than 80, 90 or 95 reads as 0.9.
std::optional<double> threshold(const UserDefaults &defaults);

/// Percent of `fraction` for display: capped at 1, times 100, nearest whole
/// number with halves away from zero.
int percentUsed(double fraction);

/// The warning of one volume on a disk of the given type, or nothing. A volume
/// qualifies when a threshold is set, the disk is not a disk image, the volume
/// is mounted, writable, of the user category, without storage error, not
/// muted, not smaller than `smallestWarnedVolumeBytes` (an unknown size counts)
/// and its known usage is at least the threshold minus `tolerance`.
std::optional<Warning> warning(const Volume &volume, PhysicalDiskType diskType,
                               std::optional<double> threshold);

/// Every warning of the disks, disks in list order, each disk's volumes in
/// `allVolumes` order.
QList<std::pair<Volume, Warning>> warnings(const QList<PhysicalDisk> &disks,
                                           std::optional<double> threshold);

/// What the free-space poll does next: wait until a date, stay off, or poll now.
struct PollDecision {
    enum class Kind { wait, off, pollNow };
    Kind kind = Kind::off;
    /// Set for `wait` only.
    QDateTime until;

    static PollDecision wait(const QDateTime &until) { return {Kind::wait, until}; }
    static PollDecision off() { return {Kind::off, {}}; }
    static PollDecision pollNow() { return {Kind::pollNow, {}}; }

    friend bool operator==(const PollDecision &a, const PollDecision &b)
    {
        return a.kind == b.kind && (a.kind != Kind::wait || a.until == b.until);
    }
};

/// Off while notifications are off, the warning is off or nothing can be
/// polled; else wait until `pollIntervalSeconds` after `lastUsageRead`, or poll
/// now when that moment is not later than `now`.
PollDecision pollDecision(bool notificationsEnabled, std::optional<double> threshold, bool hasCandidates,
                          const QDateTime &lastUsageRead, const QDateTime &now);

/// The volumes the free-space poll reads: on external physical disks only,
/// mounted with a mount point, writable and of the user category; in order.
QList<Volume> pollCandidates(const QList<PhysicalDisk> &disks);
/// Whether `pollCandidates` has any, without copying them (asked at every publish).
bool hasPollCandidates(const QList<PhysicalDisk> &disks);

/// The disks with the polled readings (by mount point) applied to the volumes
/// of physical disks: free and used texts, usage fraction, storage error
/// cleared. Time-outs, failures and zero totals leave a volume as it was.
QList<PhysicalDisk> applyingPolledUsage(const QHash<QString, FileSystemUsage::Outcome> &usage,
                                        const QList<PhysicalDisk> &disks);

/// Tool tip of a nearly-full volume: "Almost full: 93% used, 12 GB free", or
/// without the free part when the free space is unknown.
QString message(const Warning &warning);

} // namespace LowSpaceRules
} // namespace larkspire
