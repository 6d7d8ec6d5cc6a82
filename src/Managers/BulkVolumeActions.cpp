/*
 * Sorts a disk inventory into the lists that the bulk actions work on, and carries out the ejects
 * and unmounts with diskutil. The filters keep no state: the caller passes in the ids that are
 * busy, ejecting or unverified, so a result is only as current as those sets. `ejectDisks` sends
 * its disks through `mapConcurrently` to `concurrentPerform`, then turns each failed result into a
 * reason text. The calling thread works on the items itself, so progress does not depend on a free
 * pool thread.
 */
#include "Managers/BulkVolumeActions.h"

#include "Managers/VolumeOperationSupport.h"
#include "Utilities/DiskUtilErrorClassifier.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Shell.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>

namespace larkspire {
namespace {

constexpr double kEjectTimeout = 60;
constexpr double kUnmountTimeout = 30;
constexpr int kEjectRetryPauseMs = 2000;

// Keys of texts that go through a caller's localize function; marked for the
// translation tools under the context that function reads.
//: Shortcuts result
const char *const kProtectedRefusal =
    QT_TRANSLATE_NOOP("IntentMessages", "The disk holding “%1” has a protected volume, so it was not ejected.");
//: Shortcuts result
const char *const kBusyRefusal =
    QT_TRANSLATE_NOOP("IntentMessages", "“%1” is still being mounted, unmounted or unlocked. Try again when it is done.");

} // namespace

QList<PhysicalDisk> BulkVolumeActions::actionableDisks(const std::optional<QList<PhysicalDisk>> &disks,
                                                       const QSet<QString> &unverifiedDiskIDs)
{
    QList<PhysicalDisk> result;
    if (!disks)
        return result;
    for (const PhysicalDisk &disk : *disks) {
        if (isActionable(disk, unverifiedDiskIDs))
            result.append(disk);
    }
    return result;
}

// Both conditions must hold: a disk of a fitting type is still left out while its id is in the
// unverified set.
bool BulkVolumeActions::isActionable(const PhysicalDisk &disk, const QSet<QString> &unverifiedDiskIDs)
{
    const bool kind = disk.type == PhysicalDiskType::physical || disk.type == PhysicalDiskType::diskImage;
    return kind && !unverifiedDiskIDs.contains(disk.id);
}

QList<Volume> BulkVolumeActions::mountCandidates(const QList<PhysicalDisk> &disks, const QSet<QString> &busyVolumeIDs,
                                                 const std::function<bool(const Volume &)> &isBlocked)
{
    QList<Volume> result;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (volume.isMounted || volume.category != DriveCategory::user || busyVolumeIDs.contains(volume.id))
                continue;
            // An empty `isBlocked` means that nothing is blocked; the test also keeps an empty
            // function from being called, which would throw.
            if (isBlocked && isBlocked(volume))
                continue;
            result.append(volume);
        }
    }
    return result;
}

bool BulkVolumeActions::isUnmountCandidate(const Volume &volume, const QSet<QString> &busyVolumeIDs)
{
    // Unlike `mountCandidates`, this leaves protected volumes out: a protected volume may be
    // mounted in bulk but not unmounted in bulk.
    return volume.isMounted && volume.category == DriveCategory::user && !volume.isProtected &&
           !busyVolumeIDs.contains(volume.id);
}

QSet<QString> BulkVolumeActions::automaticVolumeIDsInFlight(const QList<PhysicalDisk> &disks,
                                                            const QSet<QString> &busyVolumeIDs)
{
    QSet<QString> result;
    for (const PhysicalDisk &disk : disks) {
        if (disk.type != PhysicalDiskType::physical)
            continue;
        for (const Volume &volume : disk.eachVolume()) {
            // Keep these tests in step with `automaticUnmountCandidates`. They differ on purpose
            // in two points: the volume must be busy, and `isMounted` is not asked, because a
            // volume whose mount is still running is not mounted yet but soon may be.
            if (busyVolumeIDs.contains(volume.id) && volume.category == DriveCategory::user && !volume.isProtected &&
                !volume.isTimeMachine)
                result.insert(volume.id);
        }
    }
    return result;
}

QList<Volume> BulkVolumeActions::unmountCandidates(const QList<PhysicalDisk> &disks, const QSet<QString> &busyVolumeIDs)
{
    QList<Volume> result;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &volume : disk.eachVolume()) {
            if (isUnmountCandidate(volume, busyVolumeIDs))
                result.append(volume);
        }
    }
    return result;
}

QList<Volume> BulkVolumeActions::automaticUnmountCandidates(const QList<PhysicalDisk> &disks,
                                                            const QSet<QString> &busyVolumeIDs)
{
    // Disk images are removed before the shared filter runs, because `unmountCandidates` itself
    // accepts volumes of any disk type it is given.
    QList<PhysicalDisk> physical;
    for (const PhysicalDisk &disk : disks) {
        if (disk.type == PhysicalDiskType::physical)
            physical.append(disk);
    }
    QList<Volume> result;
    for (const Volume &volume : unmountCandidates(physical, busyVolumeIDs)) {
        if (!volume.isTimeMachine)
            result.append(volume);
    }
    return result;
}

QList<PhysicalDisk> BulkVolumeActions::ejectCandidates(const QList<PhysicalDisk> &disks,
                                                       const QSet<QString> &unverifiedDiskIDs,
                                                       const QSet<QString> &ejectingDiskIDs,
                                                       const QSet<QString> &busyVolumeIDs)
{
    QList<PhysicalDisk> result;
    for (const PhysicalDisk &disk : disks) {
        if (isEjectCandidate(disk, unverifiedDiskIDs, ejectingDiskIDs, busyVolumeIDs))
            result.append(disk);
    }
    return result;
}

bool BulkVolumeActions::isEjectCandidate(const PhysicalDisk &disk, const QSet<QString> &unverifiedDiskIDs,
                                         const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs)
{
    if (disk.type != PhysicalDiskType::physical || unverifiedDiskIDs.contains(disk.id) ||
        ejectingDiskIDs.contains(disk.id))
        return false;
    // An eject takes the whole disk, so one protected or busy volume rules it out, whether that
    // volume is mounted or not. A disk without volumes passes.
    for (const Volume &volume : disk.eachVolume()) {
        if (volume.isProtected || busyVolumeIDs.contains(volume.id))
            return false;
    }
    return true;
}

std::optional<QString> BulkVolumeActions::singleEjectRefusal(const PhysicalDisk &disk,
                                                             const QSet<QString> &busyVolumeIDs,
                                                             const IntentMessages::Localize &localize)
{
    // The lookup gets the English text with its “%1” still in place, and the name is filled in
    // afterwards; a translation must therefore keep the “%1”. Without a `localize` function the
    // English text is used.
    const auto text = [&localize](const char *key) {
        const QString english = QString::fromUtf8(key);
        return localize ? localize(english) : english;
    };
    const QList<Volume> volumes = disk.allVolumes();
    // Two passes make protection win over order: with volume A busy and volume B protected, the
    // refusal names B, although A comes first. A single loop would report A and tell the user to
    // try again, only for the next try to be refused because of B.
    for (const Volume &volume : volumes) {
        if (volume.isProtected)
            return text(kProtectedRefusal).arg(volume.name);
    }
    for (const Volume &volume : volumes) {
        if (busyVolumeIDs.contains(volume.id))
            return text(kBusyRefusal).arg(volume.name);
    }
    return std::nullopt;
}

QStringList BulkVolumeActions::ejectArguments(const PhysicalDisk &disk)
{
    return {disk.isRAIDSet ? QStringLiteral("unmountDisk") : QStringLiteral("eject"), disk.id};
}

std::pair<QString, bool> BulkVolumeActions::ejectFailureReason(const ProcessResult &result, const QString &name)
{
    const QString prefix = QStringLiteral("“%1”: ").arg(name);
    // A time-out is decided before the error output is looked at. The number in the text comes
    // from `kEjectTimeout`, not from the result, so a `run` handed in with another limit is still
    // reported as 60 seconds.
    if (result.timedOut)
        return {prefix +
                    //: Disk operation error; number of seconds
                    QCoreApplication::translate("BulkVolumeActions", "The operation timed out after %1\u00a0seconds.")
                        .arg(qint64(kEjectTimeout)),
                true};
    const DiskUtilError error = DiskUtilErrorClassifier::classify(result.stderr, name, DiskOperation::eject);
    switch (error.kind) {
    case DiskUtilError::Kind::inUse:
        // Both values go into one `arg` call, which replaces the markers in a single pass. With
        // chained calls, a disk name that contains “%2” would have the process name inserted into
        // it.
        if (error.processName)
            //: Error message
            return {QCoreApplication::translate("BulkVolumeActions",
                                                "Failed to eject “%1” because it is currently in use by “%2”.")
                        .arg(name, *error.processName),
                    true};
        //: Error message
        return {QCoreApplication::translate("BulkVolumeActions",
                                            "Failed to eject “%1” because it is currently in use by another application.")
                    .arg(name),
                true};
    case DiskUtilError::Kind::volumeBusy:
        //: Error message
        return {QCoreApplication::translate("BulkVolumeActions",
                                            "Failed to eject “%1” because one of its volumes is busy or in use.")
                    .arg(name),
                true};
    // These kinds get no wording of their own and offer no force eject: the text below is
    // diskutil's own error output or, if that is empty, its exit code.
    case DiskUtilError::Kind::efiPartition:
    case DiskUtilError::Kind::locked:
    case DiskUtilError::Kind::unknown:
        break;
    }
    // The raw output is joined on with `+` rather than passed through `arg`, so percent signs in
    // it stay as they are. In the last case a missing exit code is shown as -1.
    if (!result.stderr.isEmpty())
        return {prefix + result.stderr, false};
    return {prefix +
                //: Disk operation error; process exit code
                QCoreApplication::translate("BulkVolumeActions", "diskutil exited with code %1.")
                    .arg(result.exitCode.value_or(-1)),
            false};
}

QList<BulkVolumeActions::DiskEjectFailure> BulkVolumeActions::ejectDisks(const QList<PhysicalDisk> &disks, EjectRun run,
                                                                         std::function<void()> wait)
{
    if (!run)
        run = [](const PhysicalDisk &disk) {
            return runProcess(VolumeOperationSupport::diskutilPath(), ejectArguments(disk), std::nullopt,
                              kEjectTimeout);
        };
    if (!wait)
        wait = [] { QThread::msleep(kEjectRetryPauseMs); };

    // `run` and `wait` are captured by reference, which holds because this call returns only after
    // every step has finished. Both can be called from several threads at once, so functions
    // handed in must allow that. The wait delays only its own disk; the others go on.
    const QList<ProcessResult> results = mapConcurrently(disks, [&run, &wait](const PhysicalDisk &disk) {
        const ProcessResult first = run(disk);
        // A time-out is not tried again: with the default runner a hanging disk could otherwise
        // hold the caller for 60 + 2 + 60 = 122 seconds instead of 60.
        if (first.timedOut || (first.exitCode && *first.exitCode == 0))
            return first;
        const QString lower = first.stderr.toLower();
        // A disk held open stays held: trying again only makes the user wait.
        if (lower.contains(QLatin1String(DiskUtilErrorClassifier::unmountBusyMarker)) ||
            DiskUtilErrorClassifier::mentionsBusy(first.stderr))
            return first;
        wait();
        // The second result stands, whatever it is: if it fails too, the reason shown to the user
        // comes from it, and the first error text is dropped.
        return run(disk);
    });

    QList<DiskEjectFailure> failures;
    // Results come back in input order, so index i pairs a disk with its own result, whichever
    // eject ended first.
    for (qsizetype i = 0; i < disks.size() && i < results.size(); ++i) {
        const ProcessResult &result = results[i];
        if (VolumeOperationSupport::succeeded(result))
            continue;
        const auto [reason, canForce] = ejectFailureReason(result, disks[i].displayName());
        failures.append({disks[i], reason, canForce});
    }
    return failures;
}

// The caller learns only that the unmount failed, not why: the error output and a time-out both
// end up as false.
bool BulkVolumeActions::diskutilUnmount(const Volume &volume)
{
    const ProcessResult result = runProcess(VolumeOperationSupport::diskutilPath(),
                                            {QStringLiteral("unmount"), volume.deviceIdentifier}, std::nullopt,
                                            kUnmountTimeout);
    return VolumeOperationSupport::succeeded(result);
}

std::optional<AppAlert> BulkVolumeActions::failureAlert(const QList<Volume> &volumes, const QString &title,
                                                        const QString &format)
{
    if (volumes.isEmpty())
        return std::nullopt;
    QStringList names;
    for (const Volume &volume : volumes)
        names.append(volume.name);
    // The names are joined first and fill the one marker together: volumes “A” and “B” with the
    // format “Failed: %1” give “Failed: A, B”.
    return AppAlert::basic(title, format.arg(names.join(QStringLiteral(", "))), AppAlert::Style::warning);
}

void BulkVolumeActions::concurrentPerform(int count, const std::function<void(int index)> &body)
{
    if (count <= 0)
        return;
    // Shared ownership is needed because the caller waits for the steps, not for the helpers. A
    // helper that the pool starts late can run after this function has returned, and must still
    // find the counters alive.
    struct Shared {
        std::atomic<int> next{0};
        std::mutex lock;
        std::condition_variable allDone;
        int finished = 0;
    };
    auto shared = std::make_shared<Shared>();
    // Every participant takes the next free index until none is left; steps
    // run side by side as far as the pool has slots.
    auto work = [shared, count, &body] {
        int done = 0;
        // `fetch_add` gives each index to exactly one participant; `next` itself runs past
        // `count`, as every participant draws one number too many before it stops. With a full
        // pool and a count of 3, the caller does 0, 1 and 2 alone; late helpers then draw values
        // above 2 and leave without touching `body`, whose reference may be dead by then.
        for (int index = shared->next.fetch_add(1); index < count; index = shared->next.fetch_add(1)) {
            body(index);
            ++done;
        }
        if (done == 0)
            return;
        // The tally changes under the lock the waiter holds while testing it, so the last
        // notification cannot slip in between its test and its sleep. The lock also makes what the
        // steps wrote visible to the caller. Steps must not throw: one that does is missing from
        // the tally, which then never reaches `count`.
        std::lock_guard guard(shared->lock);
        shared->finished += done;
        if (shared->finished == count)
            shared->allDone.notify_all();
    };
    // Starting at 1 leaves one share to the caller: 4 items queue 3 helpers, and a single item
    // runs on the calling thread alone.
    for (int helper = 1; helper < count; ++helper)
        Dispatch::global(work, QoS::UserInitiated);
    work();
    const Dispatch::BlockingWait waiting;
    std::unique_lock guard(shared->lock);
    // The condition is tested before sleeping, so the wait ends at once if the helpers are already
    // done, and a spurious wake-up does not end it early.
    shared->allDone.wait(guard, [&] { return shared->finished == count; });
}

} // namespace larkspire
