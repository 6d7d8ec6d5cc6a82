#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// The blocking session's short-lived memory: one-shot approvals of mounts the
/// application announced, and when each disk was first seen. A plain value
/// without a lock of its own; its owner guards every access.
struct MountApprovalLedger {
    /// A mount asked for this soon after its disk appeared counts as automatic.
    static constexpr qint64 automaticMountWindowMs = 15'000;

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    /// Lower-cased announced key (a device identifier, or a volume id that
    /// matches as a volume UUID) to the time the approval expires.
    QHash<QString, QDateTime> approvals;
    /// Lower-cased BSD name of a disk to the time it was first seen.
    QHash<QString, QDateTime> appearances;

    /// Drops expired approvals, then takes away the first approval stored under
    /// the BSD name, the volume UUID or the disk UUID (in that order, any letter
    /// case). True when one was found.
    bool consumeApproval(const std::optional<QString> &bsdName, const std::optional<QString> &volumeUUID,
                         const std::optional<QString> &diskUUID);
    /// True without a BSD name, or within 15 seconds of the disk's first
    /// appearance; a disk not seen before is recorded as appearing now.
    bool isAutomaticMount(const std::optional<QString> &bsdName);
    /// Removes the approval under `key` only when it still expires at `expiry`
    /// (a renewed approval stays).
    void withdrawApproval(const QString &key, const QDateTime &expiry);
};

} // namespace larkspire
