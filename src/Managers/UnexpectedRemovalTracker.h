#pragma once

#include "Models/DiskModels.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace larkspire {

/// Recognises volumes pulled out while mounted: a mounted user volume of an
/// external disk seen at one disk refresh that vanished from the list at the
/// next, with no unmount, eject, operation, sleep or wake to explain it.
/// Its owner feeds it the system's unmount, sleep and wake events.
struct UnexpectedRemovalTracker {
    struct Watched {
        QString volumeID;
        QString name;
        QString mountPoint; ///< normalized
        QString diskID;

        friend bool operator==(const Watched &, const Watched &) = default;
    };

    struct Removal {
        QString volumeID;
        QString name;
        QString mountPoint;

        friend bool operator==(const Removal &, const Removal &) = default;
    };

    /// An announced unmount explains a vanished volume for this long.
    static constexpr qint64 requestWindowSeconds = 10;
    /// Nothing is reported for this long after a wake.
    static constexpr qint64 quietAfterWakeSeconds = 30;

    QHash<QString, Watched> watched;
    /// Normalized mount path → when its unmount was announced.
    QHash<QString, QDateTime> requestedUnmounts;
    bool isAsleep = false;
    std::optional<QDateTime> quietUntil;

    /// Compares the fresh list with the watched volumes and returns the
    /// removals sorted by name (plain, case-sensitive, stable). `mountedPaths`
    /// absent: the kernel's table could not be read, so vanished volumes stay
    /// watched until a later comparison can judge them.
    QList<Removal> removals(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                            const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs,
                            const std::optional<QSet<QString>> &mountedPaths, const QDateTime &now);

    /// Empties the watched volumes and the recorded unmount requests.
    void forgetWatchedAndRequests();

    /// Every trailing "/" removed while the path is longer than one character.
    static QString normalized(const QString &path);
};

} // namespace larkspire
