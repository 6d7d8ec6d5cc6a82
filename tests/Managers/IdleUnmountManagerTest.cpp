// Unmount When Idle: the timer's period, which volumes qualify, the idle
// decision on scripted disk counters with a hand-moved clock, and how an
// unmount is announced.

#include "Managers/IdleUnmountManager.h"

#include "Managers/PersistenceManager.h"
#include "Platform/IORegistry.h"
#include "Platform/Platform.h"
#include "support/ManualScheduler.h"
#include "support/TestWaiting.h"
#include "support/RecordBuilders.h"

#include <QUuid>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Limits how long a test really waits for background work; it has nothing to do with the
// hand-moved clock.
constexpr int kIdleBound = 60000;
const QDateTime kIdleStart(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);

/// The registry's "Statistics" of each disk, as a test scripts them.
class ScriptedRegistry : public IORegistry {
public:
    // Called away from the test's thread: the gate test relies on a read waiting here while the
    // test goes on. That is why the table and the counter sit behind a mutex.
    std::optional<QVariant> searchProperty(const QString &bsdName, const QString &key) override
    {
        // Waits before taking the lock, so that a read held at the gate does not block set() or
        // reads() on the test's thread.
        if (gate)
            gate->wait();
        std::lock_guard lock(m_mutex);
        // Counted before the lookup, so a read that finds nothing counts as well.
        ++m_reads;
        if (key != StatisticsKey || !m_statistics.contains(bsdName))
            return std::nullopt;
        return m_statistics.value(bsdName);
    }
    void setCounters(const QString &disk, qint64 reads, qint64 writes)
    {
        set(disk, QVariantMap{{OperationsReadKey, QVariant(reads)}, {OperationsWriteKey, QVariant(writes)}});
    }
    // Accepts any value, so a test can also script statistics of the wrong shape. A second call
    // for the same disk replaces the first value.
    void set(const QString &disk, const QVariant &statistics)
    {
        std::lock_guard lock(m_mutex);
        m_statistics.insert(disk, statistics);
    }
    int reads() const
    {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }
    // Not owned, and read outside the mutex, so set it before the manager starts and keep the gate
    // alive until the read has passed it.
    Gate *gate = nullptr;

private:
    mutable std::mutex m_mutex;
    QHash<QString, QVariant> m_statistics;
    int m_reads = 0;
};

// Each call gives a new id, so two volumes of the same name are still different ones. Disk "disk4"
// with index 1 becomes device "disk4s1".
Volume externalVolume(const QString &name, const QString &diskID, const QString &diskUUID, int index)
{
    Volume v;
    v.id = newUUID();
    v.deviceIdentifier = diskID + "s" + QString::number(index);
    v.diskUUID = diskUUID;
    v.name = name;
    v.isMounted = true;
    v.mountPoint = "/Volumes/" + name;
    return v;
}

// Holds copies of the volumes: later changes to the caller's Volume do not show up in the disk.
PhysicalDisk externalDisk(const QString &id, const QList<Volume> &volumes)
{
    PhysicalDisk disk;
    disk.id = id;
    disk.type = PhysicalDiskType::physical;
    disk.partitions = volumes;
    return disk;
}

// One stick on disk4 with steady counters, and time that moves only by hand. A choice saved in the
// store sets the manager's timer on the scheduler; a check that falls due reads the counters in
// the background and is evaluated through the event loop; an unmount then comes back through the
// lambdas of makeManager(), which record it. Tests change `inventory`, the registry or the flags
// between checks to steer the next one.
class IdleUnmountManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scope comes first because the store is built on its defaults.
        scope = std::make_unique<PlatformScope>();
        store = std::make_unique<PersistenceManager>(scope->defaults());
        stickUUID = newUUID();
        stick = externalVolume("Stick", "disk4", stickUUID, 1);
        inventory.disks = {externalDisk("disk4", {stick})};
        registry.setCounters("disk4", 100, 50);
    }

    void TearDown() override
    {
        // The reverse of the order of creation: the manager uses the store, and the store uses the
        // scope's defaults.
        manager.reset();
        store.reset();
        scope.reset();
    }

    void makeManager()
    {
        IdleUnmountManager::Operations operations;
        operations.scheduler = &scheduler;
        // Reads clockMs on each call, so moving that number is all it takes to move the manager's
        // time.
        operations.now = [this] { return kIdleStart.addMSecs(clockMs); };
        operations.registry = &registry;
        operations.inventory = [this] { return inventory; };
        operations.unmountIdleVolume = [this](const Volume &volume, std::function<void(bool)> completion) {
            // Recorded before the outcome is known, so `unmounted` lists attempts, refused ones
            // included.
            unmounted.append(volume.name);
            // A successful unmount has to show in the inventory too, or the next check would still
            // find the volume mounted and treat it as a candidate.
            if (unmountSucceeds)
                setMounted(volume, false);
            completion(unmountSucceeds);
        };
        operations.notifyUnmounted = [this](const QString &message, const QString &volumeID) {
            notices.append({message, volumeID});
            // Tells the manager whether the notice could be shown; on false it turns to the
            // feedback panel. The text is recorded either way.
            return notificationsOn;
        };
        operations.showFeedback = [this](const QString &message, const QString &systemImage) {
            feedback.append({message, systemImage});
        };
        manager = std::make_unique<IdleUnmountManager>(*store, operations);
    }

    /// Starts the service and waits for its first check.
    void start()
    {
        // Needs a stored choice beforehand. Without one the manager sets no timer, and the wait
        // for the first check would run into its limit.
        makeManager();
        manager->start();
        ASSERT_TRUE(waitForChecks(1));
    }

    bool waitForChecks(int count)
    {
        // The count is a running total since the manager was made, and it grows only when a check
        // has been evaluated, not when its timer fires.
        return spinUntil([&] { return manager->evaluatedChecks() >= count; }, kIdleBound);
    }

    /// Moves the clock and the timer on by `seconds`, waiting for each check
    /// that falls due on the way.
    void pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            const int before = manager->evaluatedChecks();
            const int pending = scheduler.pendingCount();
            // Worked out before advancing, because afterwards the pending delay is already that of
            // the next round. With 20000 ms left a step does nothing; with 1000 ms or less the
            // timer fires in this step.
            const bool fires = pending > 0 && scheduler.pendingDelays().front() <= 1000;
            // The clock moves before the scheduler, so a check that fires in this step sees the
            // new time.
            clockMs += 1000;
            scheduler.advance(1000);
            // Waiting here keeps time still until the check is evaluated. With a 30 s period,
            // pass(90) stops at 30, 60 and 90 s; running on would let a check be judged at a later
            // time than its own.
            if (fires) {
                ASSERT_TRUE(waitForChecks(before + 1));
            }
        }
    }

    // Changes the inventory's copy, found by id. The Volume passed in, such as `stick`, keeps its
    // old state.
    void setMounted(const Volume &volume, bool mounted)
    {
        for (PhysicalDisk &disk : inventory.disks) {
            for (Volume &v : disk.partitions) {
                if (v.id == volume.id)
                    v.isMounted = mounted;
            }
        }
    }

    // 0 minutes turns the volume's choice off. A started manager adjusts its timer within this
    // call, so tests can read the interval right after it.
    void choose(const Volume &volume, int minutes) { ASSERT_TRUE(store->setIdleUnmountMinutes(minutes, volume)); }

    std::unique_ptr<PlatformScope> scope;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<IdleUnmountManager> manager;
    ManualScheduler scheduler;
    ScriptedRegistry registry;
    // Milliseconds since kIdleStart. Kept apart from the scheduler so that a test can let the two
    // drift, as in sleep or an early timer.
    qint64 clockMs = 0;
    IdleUnmountManager::Inventory inventory;
    QString stickUUID;
    Volume stick;
    QStringList unmounted;
    bool unmountSucceeds = true;
    bool notificationsOn = true;
    QList<QPair<QString, QString>> notices;
    QList<QPair<QString, QString>> feedback;
};

} // namespace

TEST(IdleUnmountPeriod, HalfTheChosenTimeBetweenThirtySecondsAndFiveMinutes)
{
    // Half of 1 minute is 30 s and half of 5 is 150 s. Half of 15 would be 450 s, so from 10
    // minutes on the period stays at 300 s.
    const QList<QPair<int, double>> cases{{1, 30}, {2, 60}, {5, 150}, {10, 300}, {15, 300}, {60, 300}};
    for (const auto &[minutes, seconds] : cases)
        EXPECT_EQ(IdleUnmountManager::period(minutes), seconds) << minutes;
}

TEST_F(IdleUnmountManagerTest, TimerFollowsTheShortestChoice)
{
    const Volume big = externalVolume("Big", "disk5", newUUID(), 1);
    inventory.disks.append(externalDisk("disk5", {big}));
    makeManager();
    manager->start();
    EXPECT_FALSE(manager->hasTimer());
    EXPECT_EQ(manager->timerInterval(), 0);

    choose(stick, 1);
    EXPECT_EQ(manager->timerInterval(), 30);
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{30000});
    ASSERT_TRUE(waitForChecks(1));

    // Another choice with a longer period leaves the timer and its tracking alone.
    pass(10);
    choose(big, 60);
    EXPECT_EQ(manager->timerInterval(), 30);
    // 10 of the 30 s have passed. A restarted timer would show 30000 here instead of the remaining
    // 20000.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{20000});
    EXPECT_TRUE(manager->tracker().isTracking(stick.id));

    // Without the 1-minute choice the period becomes the 60 minutes' 300 s,
    // and the new timer checks at once.
    choose(stick, 0);
    EXPECT_EQ(manager->timerInterval(), 300);
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{300000});
    ASSERT_TRUE(waitForChecks(2));
    EXPECT_FALSE(manager->tracker().isTracking(stick.id));
    EXPECT_TRUE(manager->tracker().isTracking(big.id));

    // The last choice off: no timer, no tracking.
    choose(big, 0);
    EXPECT_FALSE(manager->hasTimer());
    EXPECT_EQ(manager->timerInterval(), 0);
    EXPECT_EQ(manager->tracker().trackedCount(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(IdleUnmountManagerTest, TheSamePeriodKeepsTimerAndTracking)
{
    choose(stick, 15);
    start();
    pass(300);
    const int checks = manager->evaluatedChecks();
    const std::optional<QDateTime> lastCheck = manager->tracker().lastCheck();
    // 30 minutes give the same 300 s period: no restart, no extra check.
    choose(stick, 30);
    EXPECT_EQ(manager->timerInterval(), 300);
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{300000});
    // Gives an extra check, had one been queued, the chance to run before the counts are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->evaluatedChecks(), checks);
    EXPECT_EQ(manager->tracker().lastCheck(), lastCheck);
    EXPECT_TRUE(manager->tracker().isTracking(stick.id));
}

TEST_F(IdleUnmountManagerTest, UnchangedCountersUnmountAtTheFirstCheckAtOrAfterTheLimit)
{
    choose(stick, 1);
    start();
    // The first check, at 0 s, only starts the tracking. At 30 s half the minute is over, and at
    // 60 s the limit is reached and the volume goes.
    pass(30);
    EXPECT_TRUE(unmounted.isEmpty());
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Stick"});
    // Unmounted now: no longer a candidate.
    pass(120);
    EXPECT_EQ(unmounted, QStringList{"Stick"});
    EXPECT_FALSE(manager->tracker().isTracking(stick.id));
}

TEST_F(IdleUnmountManagerTest, TheCheckAtTheLimitCountsWhenItsTimerFiresALittleEarly)
{
    // A coarse timer may fire its 30 s check up to a tenth early: the second
    // check after tracking began comes 59.4 s after it, and is the one at the limit.
    choose(stick, 1);
    start();
    for (int check = 1; check <= 2; ++check) {
        const int before = manager->evaluatedChecks();
        // The clock moves 29.7 s while the scheduler moves the full 30 s, so the timer fires
        // although less time has passed for the manager.
        clockMs += 29'700;
        scheduler.advance(30'000);
        ASSERT_TRUE(waitForChecks(before + 1));
        // At 29.7 s the wait is far from over; at 59.4 s the check has to count as the one at the
        // limit, or the unmount would slip by a whole period.
        EXPECT_EQ(unmounted, check == 2 ? QStringList{"Stick"} : QStringList()) << "check " << check;
    }
}

TEST_F(IdleUnmountManagerTest, AChangeOfEitherCounterRestartsTheWait)
{
    choose(stick, 1);
    start();
    // The first pair changes only the read counter and the second only the write counter, so each
    // is shown to be enough alone. The second change is seen exactly when the first minute would
    // have run out, and still wins.
    for (const auto &[reads, writes] : {QPair<qint64, qint64>{101, 50}, {101, 51}}) {
        registry.setCounters("disk4", reads, writes);
        pass(30); // the change is seen here: the minute starts again
        pass(30);
        EXPECT_TRUE(unmounted.isEmpty()) << reads << " " << writes;
    }
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Stick"});
}

TEST_F(IdleUnmountManagerTest, AGapLongerThanTwoPeriodsAndThirtySecondsRestartsEveryWait)
{
    choose(stick, 1);
    start();
    // The Mac slept: the next check comes 91 s (> 2 × 30 + 30) after the last.
    clockMs += 61000;
    // Only the clock jumped, so this check finds 91 s since the last one. Although that is longer
    // than the chosen minute, the time asleep does not count, and the wait starts again here.
    pass(30);
    EXPECT_TRUE(unmounted.isEmpty());
    pass(30);
    EXPECT_TRUE(unmounted.isEmpty());
    // 60 s after the restart, with two ordinary checks since, the minute is complete.
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Stick"});
}

TEST_F(IdleUnmountManagerTest, ActivityOnOneVolumeOfADiskKeepsItsOtherVolumesMounted)
{
    // Shares disk4 with the stick. Counters exist per disk, so activity cannot be told apart
    // between the two volumes.
    Volume second = externalVolume("Second", "disk4", stickUUID, 2);
    inventory.disks = {externalDisk("disk4", {stick, second}), externalDisk("disk5", {})};
    Volume other = externalVolume("Other", "disk5", newUUID(), 1);
    inventory.disks[1].partitions = {other};
    registry.setCounters("disk5", 7, 7);
    for (const Volume &v : {stick, second, other})
        choose(v, 1);
    start();
    pass(30);
    // Reads on the disk's second volume count for the whole disk.
    registry.setCounters("disk4", 100, 51);
    // This is the check at 60 s. Other has been idle for its whole minute, while the change on
    // disk4 restarts the wait of both its volumes.
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Other"});
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Other"});
    pass(30);
    // The wait that restarted at 60 s ends at 120 s for both volumes of disk4 in the same check,
    // in the order they have on the disk.
    EXPECT_EQ(unmounted, (QStringList{"Other", "Stick", "Second"}));
    // One read per distinct disk per check: two disks until Other went, then one.
    EXPECT_EQ(registry.reads(), 3 * 2 + 2 * 1);
}

TEST_F(IdleUnmountManagerTest, UnreadableCountersNeverUnmount)
{
    const QList<QVariant> unreadable{
        QVariant(),                                                                        // no "Statistics"
        QVariant(QStringLiteral("busy")),                                                  // not a dictionary
        QVariant(QVariantMap{{IORegistry::OperationsReadKey, QVariant(qint64(1))}}),       // no write counter
        QVariant(QVariantMap{{IORegistry::OperationsReadKey, QVariant(qint64(1))},
                             {IORegistry::OperationsWriteKey, QVariant(QStringLiteral("2"))}}), // not a number
    };
    // An invalid QVariant in the list stands for a registry that has no answer, so it is passed on
    // as an empty optional.
    for (const QVariant &statistics : unreadable)
        EXPECT_FALSE(IdleUnmountManager::activity(statistics.isValid() ? std::optional<QVariant>(statistics)
                                                                        : std::optional<QVariant>()));
    EXPECT_EQ(IdleUnmountManager::activity(QVariant(QVariantMap{{IORegistry::OperationsReadKey, QVariant(qint64(3))},
                                                                {IORegistry::OperationsWriteKey, QVariant(qint64(4))}})),
              (IdleUnmountTracker::Activity{3, 4}));

    registry.set("disk4", QVariant(QStringLiteral("busy")));
    choose(stick, 1);
    start();
    // Three times the chosen minute. Counters that cannot be read are no proof of idleness, so the
    // wait does not run out, yet the volume stays tracked.
    pass(180);
    EXPECT_TRUE(unmounted.isEmpty());
    EXPECT_TRUE(manager->tracker().isTracking(stick.id));
}

TEST(IdleUnmountCandidates, OnlyChosenMountedUserVolumesOnVerifiedExternalDisks)
{
    const QString diskUUID = newUUID();
    // Every volume made here would qualify as it is. The variants below each change one property,
    // so a wrong result points to a single rule.
    auto make = [&](const QString &name) { return externalVolume(name, "disk4", diskUUID, 1); };
    const Volume good = make("Good");
    Volume notMounted = make("NotMounted");
    notMounted.isMounted = false;
    Volume system = make("System");
    system.category = DriveCategory::system;
    Volume protectedVolume = make("Protected");
    protectedVolume.isProtected = true;
    Volume timeMachine = make("TimeMachine");
    timeMachine.isTimeMachine = true;
    Volume root = make("Root");
    root.mountPoint = "/";
    Volume underSystem = make("UnderSystem");
    underSystem.mountPoint = "/System/Volumes/Data";
    Volume noMountPoint = make("NoMountPoint");
    noMountPoint.mountPoint.reset();
    Volume noUUID = make("NoUUID");
    // An id equal to the device identifier marks a volume without a UUID of its own.
    noUUID.id = noUUID.deviceIdentifier;
    Volume duplicate = make("Duplicate");
    duplicate.isDuplicateUUID = true;
    const Volume keptAlive = make("KeptAlive");
    const Volume busy = make("Busy");
    const Volume notChosen = make("NotChosen");
    const Volume chosenOff = make("ChosenOff");
    const Volume noDiskUUID = externalVolume("NoDiskUUID", "disk4", QString(), 2);
    Volume withoutDiskUUID = noDiskUUID;
    // A missing disk UUID does not rule a volume out: this one is expected among the results.
    withoutDiskUUID.diskUUID.reset();

    PhysicalDisk external = externalDisk("disk4", {good, notMounted, system, protectedVolume, timeMachine, root,
                                                   underSystem, noMountPoint, noUUID, duplicate, keptAlive, busy,
                                                   notChosen, chosenOff, withoutDiskUUID});
    PhysicalDisk internal = externalDisk("disk0", {make("Internal")});
    internal.type = PhysicalDiskType::internalDisk;
    PhysicalDisk image = externalDisk("disk6", {make("Image")});
    image.type = PhysicalDiskType::diskImage;
    // An external disk like disk4 in its type; what excludes it is its id in the second argument
    // of candidates().
    PhysicalDisk unverified = externalDisk("disk7", {make("Unverified")});
    const QList<PhysicalDisk> disks{internal, external, image, unverified};

    QList<IdleUnmountVolume> settings;
    for (const PhysicalDisk &disk : disks) {
        for (const Volume &v : disk.allVolumes()) {
            if (v.name == QLatin1String("NotChosen"))
                continue;
            // Nearly every volume gets a 5-minute entry, the excluded ones too, so they can only
            // drop out for their own property and not for lack of a choice.
            const int minutes = v.name == QLatin1String("ChosenOff") ? 0 : 5;
            settings.append({v.id, v.diskUUID.value_or("NONE"), v.name, minutes});
        }
    }
    // A second entry of the same key: the first one's minutes count.
    settings.append({good.id, diskUUID, "Good", 1});
    // Keep-alive entries are keyed by disk UUID and volume id together, unlike the busy set, which
    // holds volume ids only.
    const QSet<QString> keepAliveIDs{diskUUID + "-" + keptAlive.id};

    const QList<IdleUnmountTracker::Candidate> result = IdleUnmountManager::candidates(
        disks, {QStringLiteral("disk7")}, settings, keepAliveIDs, {busy.id});
    // 5 minutes become a limit of 300 s. Had the later entry for Good counted, its 1 minute would
    // give 60.
    const QList<IdleUnmountTracker::Candidate> expected{{good.id, "disk4", 300}, {withoutDiskUUID.id, "disk4", 300}};
    EXPECT_EQ(result, expected);
    EXPECT_TRUE(IdleUnmountManager::candidates({}, {}, settings, {}, {}).isEmpty());
}

TEST_F(IdleUnmountManagerTest, AStaleDiskListDropsTrackingAndReadsNothing)
{
    choose(stick, 1);
    start();
    EXPECT_TRUE(manager->tracker().isTracking(stick.id));
    const int reads = registry.reads();
    inventory.isStale = true;
    // The timer keeps running and all three checks are evaluated, since pass() waits for each;
    // they only drop the tracking and read no counters.
    pass(90);
    EXPECT_EQ(manager->tracker().trackedCount(), 0);
    EXPECT_EQ(registry.reads(), reads);
    EXPECT_TRUE(unmounted.isEmpty());
    // Fresh again: tracking starts from the next check.
    inventory.isStale = false;
    // This check starts from nothing, so the two after it are at 30 s and 60 s, and only the last
    // one unmounts.
    pass(30);
    pass(30);
    EXPECT_TRUE(unmounted.isEmpty());
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Stick"});
}

TEST_F(IdleUnmountManagerTest, AVolumeThatStopsQualifyingLosesItsState)
{
    choose(stick, 1);
    start();
    pass(30);
    // Set at 30 s, so the check at 60 s, which would have unmounted the stick, finds it busy and
    // drops its state instead.
    inventory.busyVolumeIDs = {stick.id};
    pass(30);
    EXPECT_FALSE(manager->tracker().isTracking(stick.id));
    EXPECT_TRUE(unmounted.isEmpty());
    inventory.busyVolumeIDs.clear();
    // The 60 s gathered before it was busy are gone; this check begins a new minute.
    pass(30);
    pass(30);
    EXPECT_TRUE(unmounted.isEmpty());
    pass(30);
    EXPECT_EQ(unmounted, QStringList{"Stick"});
}

TEST_F(IdleUnmountManagerTest, AnUnmountIsAnnouncedByNoticeOrElseOnTheFeedbackPanel)
{
    choose(stick, 1);
    start();
    pass(60);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].first, QStringLiteral("Unmounted “Stick” after 1\u00a0minute without disk activity."));
    // The notice carries the volume's id next to the text.
    EXPECT_EQ(notices[0].second, stick.id);
    EXPECT_TRUE(feedback.isEmpty());

    // Mounted again by the user, idle for another minute, with notifications off.
    setMounted(stick, true);
    notificationsOn = false;
    // The wait restarted at the unmount itself, and the stick is back before any further check
    // could drop it. So the second check from here, 60 s on, is already at the limit.
    pass(60);
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_EQ(feedback[0].first, QStringLiteral("Unmounted “Stick” after 1\u00a0minute without disk activity."));
    EXPECT_EQ(feedback[0].second, QStringLiteral("moon.zzz.fill"));

    // A refused unmount tells nothing and waits another full minute.
    setMounted(stick, true);
    unmountSucceeds = false;
    pass(60);
    // Three attempts but two notices: the refused one is recorded as an attempt and announces
    // nothing.
    EXPECT_EQ(unmounted.size(), 3);
    EXPECT_EQ(notices.size(), 2);
    EXPECT_EQ(feedback.size(), 1);
    // Only half of the new minute has passed since the refusal, so no further attempt is made yet.
    pass(30);
    EXPECT_EQ(unmounted.size(), 3);

    // The volume's name goes into the text as it is, with no markup escaped, and a count above one
    // takes the plural.
    EXPECT_EQ(IdleUnmountManager::unmountedMessage("<b>x</b>", 15),
              QStringLiteral("Unmounted “<b>x</b>” after 15\u00a0minutes without disk activity."));
}

TEST_F(IdleUnmountManagerTest, CountersReadBeforeTheLastChoiceWasTurnedOffAreDropped)
{
    Gate gate;
    // Has to be in place before start(), as the first check begins reading at once.
    registry.gate = &gate;
    choose(stick, 1);
    makeManager();
    manager->start(); // the first check's read now waits at the gate
    // Turns off the only choice while the read is still held, so its result will arrive for a
    // timer that no longer exists.
    choose(stick, 0);
    gate.open();
    // The read itself still finishes and is counted; what must not happen is that its result is
    // evaluated.
    ASSERT_TRUE(spinUntil([&] { return registry.reads() == 1; }, kIdleBound));
    // Lets a result on its way to this thread arrive, so the zero counts below mean it was dropped
    // and not merely late.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->evaluatedChecks(), 0);
    EXPECT_EQ(manager->tracker().trackedCount(), 0);
}
