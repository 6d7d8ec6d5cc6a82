#pragma once

#include "Managers/IntentMessages.h"
#include "Models/DiskModels.h"
#include "Models/ProcessResult.h"
#include "Utilities/AppAlert.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {

/// The rules of mount all, unmount all and eject all that need none of the
/// inventory's state: which disks and volumes each takes, why a single eject is
/// refused, the eject command with its one retry and the wording of its
/// failures, the summary alert, and two runners that do one blocking step per
/// item in parallel. Pure and callable on any thread, except the runners and
/// `ejectDisks`, which block their caller while the steps run.
namespace BulkVolumeActions {

/// A disk that eject all could not eject.
struct DiskEjectFailure {
    /// The disk as it was when the eject began.
    PhysicalDisk disk;
    /// Ready, localized text saying why.
    QString reason;
    /// A force eject may succeed where the eject failed.
    bool canForce = false;

    friend bool operator==(const DiskEjectFailure &, const DiskEjectFailure &) = default;
};

/// The external physical disks and disk images whose kind is confirmed, in
/// order; an absent list counts as empty.
QList<PhysicalDisk> actionableDisks(const std::optional<QList<PhysicalDisk>> &disks,
                                    const QSet<QString> &unverifiedDiskIDs);
/// One disk of `actionableDisks`.
bool isActionable(const PhysicalDisk &disk, const QSet<QString> &unverifiedDiskIDs);

/// Unmounted user volumes that are neither busy nor blocked (protected ones included).
QList<Volume> mountCandidates(const QList<PhysicalDisk> &disks, const QSet<QString> &busyVolumeIDs,
                              const std::function<bool(const Volume &)> &isBlocked);
/// Mounted user volumes that are neither protected nor busy.
QList<Volume> unmountCandidates(const QList<PhysicalDisk> &disks, const QSet<QString> &busyVolumeIDs);
/// One volume of `unmountCandidates`.
bool isUnmountCandidate(const Volume &volume, const QSet<QString> &busyVolumeIDs);
/// The volumes `automaticUnmountCandidates` leaves out only because a mount or
/// unmount runs on them (mounted or not yet): what the sleep waits for.
QSet<QString> automaticVolumeIDsInFlight(const QList<PhysicalDisk> &disks, const QSet<QString> &busyVolumeIDs);
/// `unmountCandidates` of the physical disks only, without Time Machine volumes
/// (what sleep and screen lock unmount).
QList<Volume> automaticUnmountCandidates(const QList<PhysicalDisk> &disks, const QSet<QString> &busyVolumeIDs);
/// Physical disks (never internal disks or images) that are confirmed, not
/// being ejected, and hold no protected and no busy volume.
QList<PhysicalDisk> ejectCandidates(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                                    const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs);
/// One disk of `ejectCandidates`.
bool isEjectCandidate(const PhysicalDisk &disk, const QSet<QString> &unverifiedDiskIDs,
                      const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs);

/// Why one disk must not be ejected now: it holds a protected volume (tested
/// over all volumes first) or a volume with an operation running. Absent when
/// the eject may go ahead. `localize` turns the English texts into the user's.
std::optional<QString> singleEjectRefusal(const PhysicalDisk &disk, const QSet<QString> &busyVolumeIDs,
                                          const IntentMessages::Localize &localize);

/// "unmountDisk" and the id for a RAID set, "eject" and the id for any other disk.
QStringList ejectArguments(const PhysicalDisk &disk);

/// The reason and whether a force eject is offered, from the last eject attempt.
std::pair<QString, bool> ejectFailureReason(const ProcessResult &result, const QString &name);

using EjectRun = std::function<ProcessResult(const PhysicalDisk &disk)>;
/// Ejects every disk in parallel; a failure that is neither a time-out nor a
/// busy disk is tried once more after `wait`. Empty `run`: diskutil with
/// `ejectArguments` and 60 seconds; empty `wait`: 2 seconds of sleep. Returns
/// the failures in disk order. Blocks.
QList<DiskEjectFailure> ejectDisks(const QList<PhysicalDisk> &disks, EjectRun run = {},
                                   std::function<void()> wait = {});

/// `diskutil unmount` of one volume (30 s, no retry); true when it unmounted. Blocks.
bool diskutilUnmount(const Volume &volume);

/// One warning listing the volumes' names in `format` (one "%1"); absent for none.
std::optional<AppAlert> failureAlert(const QList<Volume> &volumes, const QString &title, const QString &format);

/// Runs `body(i)` for every i in [0, count) in parallel on the calling thread
/// and the growing global pool; returns when all have finished.
void concurrentPerform(int count, const std::function<void(int index)> &body);

/// The outputs of `transform` for every item, computed in parallel, in input order. Blocks.
template <typename Item, typename Transform>
auto mapConcurrently(const QList<Item> &items, Transform transform)
    -> QList<std::invoke_result_t<Transform, const Item &>>
{
    using Output = std::invoke_result_t<Transform, const Item &>;
    struct Results {
        std::mutex lock;
        std::vector<std::optional<Output>> outputs;
    } results;
    results.outputs.resize(size_t(items.size()));
    concurrentPerform(int(items.size()), [&](int index) {
        Output output = transform(items[index]);
        std::lock_guard guard(results.lock);
        results.outputs[size_t(index)] = std::move(output);
    });
    QList<Output> values;
    std::lock_guard guard(results.lock);
    values.reserve(qsizetype(results.outputs.size()));
    for (auto &slot : results.outputs) {
        if (slot)
            values.append(std::move(*slot));
    }
    return values;
}

/// The items whose `runner` returned false, in input order; the runners run in parallel. Blocks.
template <typename Item, typename Runner>
QList<Item> runConcurrently(const QList<Item> &items, Runner runner)
{
    const QList<bool> done = mapConcurrently(items, [&runner](const Item &item) { return bool(runner(item)); });
    QList<Item> failed;
    for (qsizetype i = 0; i < items.size() && i < done.size(); ++i) {
        if (!done[i])
            failed.append(items[i]);
    }
    return failed;
}

} // namespace BulkVolumeActions
} // namespace larkspire
