/*
 * Checks the rules for unmounting, mounting and ejecting many volumes at once: which ones qualify,
 * what a refusal or failure says, and how the work is spread over threads. The selection functions
 * work on plain lists plus sets of excluded identifiers, so the tests build disks in memory. The
 * runners take the actual work as a callback, which lets scripted results replace diskutil. Steps
 * may run side by side and finish in any order, but results are expected in the order of the
 * input.
 */
#include "Managers/BulkVolumeActions.h"

#include "Utilities/Dispatch.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using BulkVolumeActions::DiskEjectFailure;

namespace {

// The identifier differs from both name and device ("Busy" gives "Busy-id" and "busy"), so a
// lookup in the busy set by the wrong field would not match.
Volume makeVolume(const QString &name, bool mounted = true, DriveCategory category = DriveCategory::user)
{
    Volume v;
    v.id = name + QStringLiteral("-id");
    v.deviceIdentifier = name.toLower();
    v.name = name;
    v.isMounted = mounted;
    v.category = category;
    return v;
}

// The name is the identifier in capitals, so a message shows which of the two it was built from:
// "disk6" or "DISK6".
PhysicalDisk makeDisk(const QString &id, PhysicalDiskType type, QList<Volume> volumes)
{
    PhysicalDisk d;
    d.id = id;
    d.name = id.toUpper();
    d.type = type;
    d.partitions = std::move(volumes);
    return d;
}

QStringList bulkNames(const QList<Volume> &volumes)
{
    QStringList list;
    for (const Volume &v : volumes)
        list.append(v.name);
    return list;
}

QStringList ids(const QList<PhysicalDisk> &disks)
{
    QStringList list;
    for (const PhysicalDisk &d : disks)
        list.append(d.id);
    return list;
}

// The localize keys are the English texts themselves, so returning the key unchanged gives the
// English wording.
QString english(const QString &key) { return key; }

// The text goes to the error output and standard output stays empty. Passing std::nullopt as code
// stands for a process that left no exit code.
ProcessResult failed(const QString &error, std::optional<qint32> code = 1)
{
    return ProcessResult{QString(), error, code, false};
}

// Candidates ---------------------------------------------------------------------------

TEST(BulkVolumeActions, ActionableDisksAreConfirmedExternalDisksAndImages)
{
    // No disk list at all is accepted and gives no disks, just as an empty list would.
    EXPECT_TRUE(BulkVolumeActions::actionableDisks(std::nullopt, {}).isEmpty());
    // The internal disk is left out by type. Both images have the right type, but disk4 is named
    // in the second argument and is dropped while disk5 stays.
    const QList<PhysicalDisk> disks = {makeDisk("disk0", PhysicalDiskType::internalDisk, {}),
                                       makeDisk("disk2", PhysicalDiskType::physical, {}),
                                       makeDisk("disk4", PhysicalDiskType::diskImage, {}),
                                       makeDisk("disk5", PhysicalDiskType::diskImage, {})};
    EXPECT_EQ(ids(BulkVolumeActions::actionableDisks(disks, {"disk4"})), (QStringList{"disk2", "disk5"}));
}

TEST(BulkVolumeActions, ProtectedAndSystemVolumesInTheCandidateRules)
{
    Volume prot = makeVolume("Prot");
    prot.isProtected = true;
    const Volume system = makeVolume("Sys", true, DriveCategory::system);
    const Volume busy = makeVolume("Busy");
    const Volume plain = makeVolume("Plain");
    Volume unmountedProt = makeVolume("ProtOff", false);
    unmountedProt.isProtected = true;
    const Volume unmountedSystem = makeVolume("SysOff", false, DriveCategory::system);
    const Volume blocked = makeVolume("Blocked", false);
    // Seven volumes on one disk, so that only the state of each volume can decide about it and not
    // the disk's type.
    const QList<PhysicalDisk> disks = {
        makeDisk("disk2", PhysicalDiskType::physical, {prot, system, busy, plain, unmountedProt, unmountedSystem, blocked})};
    const QSet<QString> busySet{busy.id};

    // Protected, system, busy and already unmounted volumes all fall out, which leaves one.
    EXPECT_EQ(bulkNames(BulkVolumeActions::unmountCandidates(disks, busySet)), QStringList{"Plain"});
    // Protection keeps a volume from being unmounted but not from being mounted, so "ProtOff"
    // qualifies. "SysOff" is still refused as a system volume, and "Blocked" by the callback.
    EXPECT_EQ(bulkNames(BulkVolumeActions::mountCandidates(
                  disks, busySet, [](const Volume &v) { return v.name == QLatin1String("Blocked"); })),
              QStringList{"ProtOff"});
}

TEST(BulkVolumeActions, AutomaticUnmountLeavesOutImagesAndTimeMachine)
{
    Volume backup = makeVolume("Backup");
    backup.isTimeMachine = true;
    // The first disk mixes an ordinary volume with a backup, so the automatic rule has to drop a
    // single volume and not its whole disk. The image is dropped because of its disk's type.
    const QList<PhysicalDisk> disks = {makeDisk("disk2", PhysicalDiskType::physical, {makeVolume("A"), backup}),
                                       makeDisk("disk4", PhysicalDiskType::diskImage, {makeVolume("Image")})};
    EXPECT_EQ(bulkNames(BulkVolumeActions::unmountCandidates(disks, {})), (QStringList{"A", "Backup", "Image"}));
    EXPECT_EQ(bulkNames(BulkVolumeActions::automaticUnmountCandidates(disks, {})), QStringList{"A"});
}

TEST(BulkVolumeActions, EjectCandidatesArePhysicalDisksHoldingNothingProtectedOrBusy)
{
    Volume prot = makeVolume("Prot");
    prot.isProtected = true;
    const Volume busy = makeVolume("Busy");
    // Ejecting affects the whole disk, so one protected or busy volume rules it out even when
    // another volume on it is free, as on disk3. A disk without volumes, disk6, still qualifies.
    // The disks disk7 and disk8 are otherwise fine and fall out only because the two sets name
    // them.
    const QList<PhysicalDisk> disks = {
        makeDisk("disk0", PhysicalDiskType::internalDisk, {makeVolume("I")}),
        makeDisk("disk2", PhysicalDiskType::physical, {makeVolume("A")}),
        makeDisk("disk3", PhysicalDiskType::physical, {makeVolume("B"), prot}),
        makeDisk("disk4", PhysicalDiskType::diskImage, {makeVolume("Image")}),
        makeDisk("disk5", PhysicalDiskType::physical, {busy}),
        makeDisk("disk6", PhysicalDiskType::physical, {}),
        makeDisk("disk7", PhysicalDiskType::physical, {makeVolume("U")}),
        makeDisk("disk8", PhysicalDiskType::physical, {makeVolume("E")}),
    };
    EXPECT_EQ(ids(BulkVolumeActions::ejectCandidates(disks, {"disk7"}, {"disk8"}, {busy.id})),
              (QStringList{"disk2", "disk6"}));
}

// Single eject ---------------------------------------------------------------------------

TEST(BulkVolumeActions, SingleEjectRefusalNamesTheProtectedVolumeFirst)
{
    const Volume busy = makeVolume("Busy");
    Volume prot = makeVolume("Prot");
    prot.isProtected = true;
    // The busy volume comes first in the list, yet the protected one is named: protection is
    // checked over all volumes before busyness, as waiting would not help there.
    const PhysicalDisk disk = makeDisk("disk2", PhysicalDiskType::physical, {busy, prot});
    EXPECT_EQ(BulkVolumeActions::singleEjectRefusal(disk, {busy.id}, english),
              QStringLiteral("The disk holding “Prot” has a protected volume, so it was not ejected."));
    // The free volume comes first, so the message must name the volume that is in the way and not
    // simply the first one.
    const PhysicalDisk onlyBusy = makeDisk("disk2", PhysicalDiskType::physical, {makeVolume("Free"), busy});
    EXPECT_EQ(BulkVolumeActions::singleEjectRefusal(onlyBusy, {busy.id}, english),
              QStringLiteral("“Busy” is still being mounted, unmounted or unlocked. Try again when it is done."));
    // No text means that the eject may go ahead.
    EXPECT_FALSE(BulkVolumeActions::singleEjectRefusal(onlyBusy, {}, english).has_value());
    // The localize function chooses the wording.
    EXPECT_EQ(BulkVolumeActions::singleEjectRefusal(onlyBusy, {busy.id}, [](const QString &) {
                  // The name is filled in after the text was chosen, so a translation can put %1
                  // wherever its grammar wants it.
                  return QStringLiteral("« %1 » occupé");
              }),
              QStringLiteral("« Busy » occupé"));
}

TEST(BulkVolumeActions, EjectArgumentsOfARaidSetUnmountTheDisk)
{
    PhysicalDisk disk = makeDisk("disk6", PhysicalDiskType::physical, {});
    EXPECT_EQ(BulkVolumeActions::ejectArguments(disk), (QStringList{"eject", "disk6"}));
    // Only the verb changes for a RAID set; the identifier stays the same.
    disk.isRAIDSet = true;
    EXPECT_EQ(BulkVolumeActions::ejectArguments(disk), (QStringList{"unmountDisk", "disk6"}));
}

TEST(BulkVolumeActions, EjectFailureReasons)
{
    // The last field says whether a forced eject may be offered along with the reason.
    struct Case {
        const char *what;
        ProcessResult result;
        QString reason;
        bool canForce;
    };
    // Forcing is offered when something holds the disk or the command timed out, and not for other
    // errors, where it would not remove the cause. A process path is cut to its last part,
    // "Preview". Output that is not recognised is quoted as it is, and without output the exit
    // code is given, with -1 when there is none.
    const QList<Case> cases = {
        {"timed out", ProcessResult{{}, {}, std::nullopt, true},
         "“disk5”: The operation timed out after 60\u00a0seconds.", true},
        {"in use by a named process",
         failed("Unmount of disk5 failed: dissented by PID 88 (/Applications/Preview.app/Contents/MacOS/Preview)"),
         "Failed to eject “disk5” because it is currently in use by “Preview”.", true},
        {"in use", failed("Resource busy"),
         "Failed to eject “disk5” because it is currently in use by another application.", true},
        {"volume busy", failed("Unmount of disk5 failed: At Least One Volume Could Not Be Unmounted"),
         "Failed to eject “disk5” because one of its volumes is busy or in use.", true},
        {"unknown with output", failed("Disk not ready"), "“disk5”: Disk not ready", false},
        {"unknown without output", failed(QString()), "“disk5”: diskutil exited with code 1.", false},
        {"no exit code", failed(QString(), std::nullopt), "“disk5”: diskutil exited with code -1.", false},
        {"locked", failed("the volume is encrypted and locked"), "“disk5”: the volume is encrypted and locked", false},
    };
    for (const Case &c : cases) {
        const auto [reason, canForce] = BulkVolumeActions::ejectFailureReason(c.result, QStringLiteral("disk5"));
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(canForce, c.canForce) << c.what;
    }
}

TEST(BulkVolumeActions, EjectDisksRetriesOnlyFailuresThatAreNeitherBusyNorTimedOut)
{
    const QList<PhysicalDisk> disks = {makeDisk("disk2", PhysicalDiskType::physical, {}),
                                       makeDisk("disk3", PhysicalDiskType::physical, {}),
                                       makeDisk("disk5", PhysicalDiskType::physical, {}),
                                       makeDisk("disk6", PhysicalDiskType::physical, {})};
    // The callback may run for several disks at once, and QHash does not allow concurrent writes,
    // so the counts need the lock.
    std::mutex lock;
    QHash<QString, int> runs;
    std::atomic<int> waits{0};
    const auto run = [&](const PhysicalDisk &disk) {
        // The count is taken under the lock and used after it is released, so that the answer
        // depends only on this disk's own attempts.
        int attempt = 0;
        {
            std::lock_guard guard(lock);
            attempt = ++runs[disk.id];
        }
        if (disk.id == QLatin1String("disk2")) // fails once, then ejects
            return attempt == 1 ? failed("Media not ready") : ProcessResult{"Disk disk2 ejected", {}, 0, false};
        if (disk.id == QLatin1String("disk3")) // held open
            return failed("Unmount of disk3 failed: Resource BUSY");
        if (disk.id == QLatin1String("disk5")) // timed out
            return ProcessResult{{}, {}, std::nullopt, true};
        return failed(QStringLiteral("attempt %1 failed").arg(attempt)); // disk6 fails twice
    };
    // The last argument is the wait before a retry, here merely counted.
    const QList<DiskEjectFailure> failures = BulkVolumeActions::ejectDisks(disks, run, [&] { ++waits; });
    // Four outcomes: disk2 and disk6 get a second attempt, while disk3 and disk5 do not, since
    // asking again would meet the same open file or another time-out. That makes two waits, one
    // for each retry.
    EXPECT_EQ(runs.value("disk2"), 2);
    EXPECT_EQ(runs.value("disk3"), 1);
    EXPECT_EQ(runs.value("disk5"), 1);
    EXPECT_EQ(runs.value("disk6"), 2);
    EXPECT_EQ(waits.load(), 2);
    // The disk that ejected on its second attempt is no longer a failure. The other three keep
    // their input order.
    ASSERT_EQ(failures.size(), 3);
    EXPECT_EQ(failures[0].disk.id, QStringLiteral("disk3"));
    EXPECT_EQ(failures[1].disk.id, QStringLiteral("disk5"));
    EXPECT_EQ(failures[2].disk.id, QStringLiteral("disk6"));
    // Reported from the second result, under the disk's name.
    EXPECT_EQ(failures[2].reason, QStringLiteral("“DISK6”: attempt 2 failed"));
    EXPECT_FALSE(failures[2].canForce);
}

// Alerts and runners ---------------------------------------------------------------------

TEST(BulkVolumeActions, FailureAlertListsTheNames)
{
    // With no failed volume there is no alert, not one with an empty list of names.
    EXPECT_FALSE(BulkVolumeActions::failureAlert({}, "Unmount Failed", "Could not unmount: %1").has_value());
    // The second name contains "%2", which looks like a placeholder. It must reach the message
    // unchanged, so names may not be treated as part of the format.
    const auto alert = BulkVolumeActions::failureAlert({makeVolume("A"), makeVolume("B %2")}, "Unmount Failed",
                                                       "Could not unmount: %1");
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, QStringLiteral("Unmount Failed"));
    EXPECT_EQ(alert->message, QStringLiteral("Could not unmount: A, B %2"));
    EXPECT_TRUE(alert->kind.isBasic());
    EXPECT_EQ(alert->style, AppAlert::Style::warning);
    EXPECT_FALSE(alert->blocker.has_value());
}

TEST(BulkVolumeActions, RunConcurrentlyReturnsTheFailedItemsInOrder)
{
    int calls = 0;
    // An empty list must return straight away without a single call of the step.
    EXPECT_TRUE(BulkVolumeActions::runConcurrently(QList<int>{}, [&](int) {
                    ++calls;
                    return true;
                }).isEmpty());
    EXPECT_EQ(calls, 0);
    // The step returns true for success, and the items for which it returned false come back
    // themselves, not their positions.
    const QList<QString> failed = BulkVolumeActions::runConcurrently(
        QList<QString>{"one", "two", "three"}, [](const QString &item) { return item != QLatin1String("two"); });
    EXPECT_EQ(failed, QList<QString>{"two"});
}

TEST(BulkVolumeActions, MapConcurrentlyRunsStepsInParallelAndKeepsInputOrder)
{
    // As many steps as the pool has slots, each waiting until all have
    // started: only a parallel run sees them all, on any number of cores.
    const int count = Dispatch::globalLimit();
    // Atomic because the steps raise it from several threads at once and read it while they wait.
    std::atomic<int> started{0};
    QList<int> items;
    for (int i = 0; i < count; ++i)
        items.append(i);
    const QList<int> outputs = BulkVolumeActions::mapConcurrently(items, [&](int item) {
        ++started;
        // The limit of 20000 rounds of 500 microseconds, some ten seconds for a step, turns a run
        // that is not parallel into a failed comparison and not an endless wait.
        for (int spins = 0; started.load() < count && spins < 20000; ++spins)
            QThread::usleep(500);
        // The last digit tells whether the step saw all the others start: item 3 gives 31 if it
        // did and 30 if it gave up waiting.
        return item * 10 + (started.load() == count ? 1 : 0);
    });
    QList<int> expected;
    for (int i = 0; i < count; ++i)
        expected.append(i * 10 + 1);
    EXPECT_EQ(outputs, expected);

    // Many more steps than slots: each output in its input's place, whatever
    // order they ended in.
    QList<int> many;
    for (int i = 0; i < 5 * count; ++i)
        many.append(i);
    const QList<int> doubled = BulkVolumeActions::mapConcurrently(many, [](int item) {
        // Every third item sleeps for 2 milliseconds, so its neighbours tend to overtake it.
        // Outputs gathered in order of completion would then be out of place.
        QThread::usleep(item % 3 == 0 ? 2000 : 0);
        return item * 2;
    });
    QList<int> expectedDoubled;
    for (int i : many)
        expectedDoubled.append(i * 2);
    EXPECT_EQ(doubled, expectedDoubled);
}

} // namespace
