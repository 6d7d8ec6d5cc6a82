/*
 * Checks when the keep-alive service asks for a sweep, how long it holds back a retry, and which
 * failures it shows or forgets. The fixture supplies a settable clock, temporary defaults and a
 * sweep action that only counts, so no share is mounted and most waiting is done by assigning
 * `now`. Tests play the part of the sweep themselves by calling recordAttempt(), recordResult()
 * and setSweeping(). Much of the service's state is published through the main queue, so drain()
 * has to run between a call and the check of its published effect. Only the tests of the running
 * timer wait in real time, with seconds shortened to 2 ms.
 */
#include "Managers/KeepAliveManager.h"

#include "Managers/PersistenceManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Utilities/UUIDText.h"
#include "support/InMemoryPasswordStore.h"
#include "support/RecordingNotifications.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// A fixed UTC time keeps the expected retry dates exact and independent of the machine's clock and
// time zone.
const QDateTime kKeepAliveStart = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

/// Runs the queued main-thread hops that are already posted.
void drain()
{
    // A hop may post another one, so several passes are made. The fixed number also ends the loop
    // when events keep coming.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Each call makes a new id, so two shares of the same name are still different targets. By default
// the share is kept mounted but not mounted at login.
NetworkShare keptShare(const QString &name, bool keepMounted = true, bool mountAtLogin = false)
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.server = QStringLiteral("nas");
    s.sharePath = name.toLower();
    s.keepMounted = keepMounted;
    s.mountAtLogin = mountAtLogin;
    return s;
}

// Volumes made with the same `diskUUID` belong to one disk and differ in their device identifier,
// as "disk4s1" and "disk4s2" do.
Volume keptVolume(const QString &diskUUID, const QString &device)
{
    Volume v;
    v.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    v.deviceIdentifier = device;
    v.diskUUID = diskUUID;
    v.name = device;
    return v;
}

// Services are made inside the test bodies, so they are destroyed before the store and the
// defaults to which they hold pointers.
class KeepAliveTest : public ::testing::Test {
protected:
    KeepAliveTest()
    {
        scope.platform().passwordStore = &passwords;
        // The closure reads the member on each call, so assigning `now` moves the time for a
        // service that already exists.
        scope.platform().now = [this] { return now; };
        store = std::make_unique<PersistenceManager>(scope.defaults());
    }
    // A removed share's Keychain deletion must not meet the freed store.
    ~KeepAliveTest() override { Dispatch::waitForGlobalIdle(5000); }

    // Store and defaults are always those of the fixture, while a sweep action or disk source set
    // by the test is kept. The default action does not mark a sweep as running; a test that needs
    // this calls setSweeping() itself.
    std::unique_ptr<KeepAliveManager> makeService(KeepAliveManager::Options options = {})
    {
        options.store = store.get();
        options.defaults = &scope.defaults();
        if (!options.sweepAction)
            options.sweepAction = [this] { ++sweeps; };
        // Reads `disks` at call time, so a test can attach or detach a disk after the service was
        // built.
        if (!options.physicalDisks)
            options.physicalDisks = [this] { return disks; };
        auto service = std::make_unique<KeepAliveManager>(options);
        drain(); // the first reconciliation
        return service;
    }

    // Declared before `scope`, which takes its path, so the directory is created first and removed
    // last.
    QTemporaryDir root;
    PlatformScope scope{root.path()};
    InMemoryPasswordStore passwords;
    RecordingNotifications notifications;
    std::unique_ptr<PersistenceManager> store;
    QDateTime now = kKeepAliveStart;
    int sweeps = 0;
    // Without a value the disk list is unknown; an empty list says that no disk is attached.
    // Reconciliation is tested with the second.
    std::optional<QList<PhysicalDisk>> disks;
};

} // namespace

TEST_F(KeepAliveTest, SettingsDefaultsAndStoredIntervals)
{
    {
        auto service = makeService();
        EXPECT_TRUE(service->isEnabled());
        EXPECT_EQ(service->retryInterval(), 30);
        EXPECT_TRUE(service->remountOnNetworkChange());
        EXPECT_TRUE(service->remountOnWake());
    }
    struct Case {
        QVariant stored;
        double loaded;
    };
    // Only certain numbers are accepted: 45 falls back to 30, while 10, 120 and 300 load as they
    // are. The type counts too, so the text "60" and the boolean true also give 30.
    const Case cases[] = {{45, 30}, {120, 120}, {10.0, 10}, {300, 300}, {QStringLiteral("60"), 30}, {true, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Stored before the service is built, because the service loads its settings at creation.
        // Each case therefore needs a new service.
        scope.defaults().setValue(KeepAliveManager::retryIntervalKey, c.stored);
        auto service = makeService();
        EXPECT_EQ(service->retryInterval(), c.loaded);
        // The stored value itself stays until the next change.
        EXPECT_EQ(scope.defaults().value(KeepAliveManager::retryIntervalKey), c.stored);
    }
    scope.defaults().setValue(KeepAliveManager::enabledKey, false);
    scope.defaults().setValue(KeepAliveManager::remountOnWakeKey, false);
    auto service = makeService();
    EXPECT_FALSE(service->isEnabled());
    EXPECT_FALSE(service->remountOnWake());
    // Nothing was stored for this setting, so it keeps its default although the other two are off.
    EXPECT_TRUE(service->remountOnNetworkChange());
}

TEST_F(KeepAliveTest, AssigningTheCurrentValueWritesNothing)
{
    auto service = makeService();
    int writes = 0;
    // Connected after makeService(), so only writes made by the setters below are counted.
    QObject::connect(&scope.defaults(), &UserDefaults::changed, [&writes](const QString &) { ++writes; });
    service->setEnabled(true);
    service->setRetryInterval(30);
    service->setRemountOnNetworkChange(true);
    service->setRemountOnWake(true);
    drain();
    EXPECT_EQ(writes, 0);
    // Switching keep-alive on normally requests a sweep; assigning true while it is already on
    // must not.
    EXPECT_EQ(sweeps, 0);

    service->setRemountOnWake(false);
    service->setRetryInterval(60);
    // One write for each of the two changed settings, made without waiting for the main queue.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(scope.defaults().value(KeepAliveManager::retryIntervalKey).toDouble(), 60);
    EXPECT_EQ(scope.defaults().boolValue(KeepAliveManager::remountOnWakeKey, true), false);
}

TEST_F(KeepAliveTest, BackoffDoublesUpToEightTimesTheInterval)
{
    auto service = makeService();
    struct Case {
        double interval;
        QList<double> delays; // attempts 1, 2, 3, …
    };
    // The delay is the interval times 2 to the power of (attempt - 1), capped at eight times the
    // interval. With 30, attempt 3 gives 30 * 4 = 120, attempt 4 gives 30 * 8 = 240, and later
    // ones stay at 240.
    const Case cases[] = {
        {30, {30, 60, 120, 240, 240, 240, 240, 240, 240, 240}},
        {10, {10, 20, 40, 80, 80}},
        {300, {300, 600, 1200, 2400, 2400}},
    };
    for (const Case &c : cases) {
        service->setRetryInterval(c.interval);
        for (int i = 0; i < c.delays.size(); ++i)
            EXPECT_EQ(service->backoffDelay(i + 1), c.delays[i]) << c.interval << " attempt " << i + 1;
        // Zero and negative attempt numbers count as the first attempt, so the delay never falls
        // below the interval.
        EXPECT_EQ(service->backoffDelay(0), c.interval);
        EXPECT_EQ(service->backoffDelay(-3), c.interval);
        // The cap must also hold for very large counts: with an interval of 30, attempt 1000 still
        // waits 240 s.
        EXPECT_EQ(service->backoffDelay(1000), 8 * c.interval);
        EXPECT_EQ(service->maxRetryInterval(), 8 * c.interval);
    }
}

TEST_F(KeepAliveTest, AttemptsRecordBackoffFromTheirStart)
{
    auto service = makeService();
    const QUuid id = QUuid::createUuid();
    // A target without a record is due at once and has no date to show.
    EXPECT_TRUE(service->isDueForRetry(id));
    EXPECT_EQ(service->nextRetryDate(id), std::nullopt);

    // The attempts start at 0, 500 and 1000 s. The third one's delay is 30 * 4 = 120 s and runs
    // from its own start, so the next date is 1120 s after the first attempt.
    for (int i = 0; i < 3; ++i) {
        now = kKeepAliveStart.addSecs(i * 500);
        service->recordAttempt(id);
    }
    EXPECT_EQ(service->retryAttempt(id), 3);
    EXPECT_EQ(service->nextRetryDate(id), now.addSecs(120));
    EXPECT_FALSE(service->isDueForRetry(id));
    // The due time itself counts as due.
    now = now.addSecs(120);
    EXPECT_TRUE(service->isDueForRetry(id));

    service->recordAttempt(id);
    EXPECT_EQ(service->nextRetryDate(id), now.addSecs(240));
    // Attempts 5 to 10 are recorded without moving the clock. The count goes on rising, but the
    // capped delay gives the same date as attempt 4.
    for (int i = 0; i < 6; ++i)
        service->recordAttempt(id);
    EXPECT_EQ(service->retryAttempt(id), 10);
    EXPECT_EQ(service->nextRetryDate(id), now.addSecs(240));

    // A success removes the record; the next failure starts at attempt 1.
    service->recordResult(id, "Media", true);
    EXPECT_EQ(service->nextRetryDate(id), std::nullopt);
    service->recordAttempt(id);
    EXPECT_EQ(service->retryAttempt(id), 1);
    EXPECT_EQ(service->nextRetryDate(id), now.addSecs(30));

    // A changed interval applies to the next attempt; recorded dates stay.
    const QString volumeKey = QStringLiteral("NONE-A");
    // Volumes are recorded under text keys with their own count, so this is attempt 1 although the
    // share above also has a record.
    service->recordAttempt(volumeKey);
    service->setRetryInterval(120);
    EXPECT_EQ(service->nextRetryDate(volumeKey), now.addSecs(30));
    service->recordAttempt(volumeKey);
    // The second attempt doubles the new interval: 120 * 2 = 240 s.
    EXPECT_EQ(service->nextRetryDate(volumeKey), now.addSecs(240));
}

TEST_F(KeepAliveTest, ResultsPublishReconnectingAndNotify)
{
    auto service = makeService();
    const QUuid failing = QUuid::createUuid();
    service->recordAttempt(failing);
    service->recordResult(failing, "Media", false);
    EXPECT_TRUE(service->reconnectingShareIDs().isEmpty()); // published on the main queue
    drain();
    EXPECT_EQ(service->reconnectingShareIDs(), QSet<QUuid>{failing});
    // A failed result does not raise the count; recordAttempt() has already done so when the
    // attempt began.
    EXPECT_EQ(service->retryAttempt(failing), 1);
    ASSERT_EQ(notifications.results.size(), 1);
    // The key joins a kind prefix with the id in upper case. Volume keys start with "volume."
    // instead, so the two kinds cannot collide.
    EXPECT_EQ(notifications.results[0],
              (RecordingNotifications::Result{"share." + UUIDText::upper(failing), "Media", false}));

    service->recordResult(failing, "Media", true);
    drain();
    EXPECT_TRUE(service->reconnectingShareIDs().isEmpty());
    EXPECT_EQ(notifications.results.last().success, true);

    // A failure of a share suppressed while its attempt ran: record and mark
    // removed, nothing announced, throttle key forgotten.
    const QUuid suppressed = QUuid::createUuid();
    // An ordinary failure comes first, so that there is a mark whose removal can be seen. The
    // share is then suppressed, and a further attempt is recorded to stand for one still running.
    service->recordAttempt(suppressed);
    service->recordResult(suppressed, "Other", false);
    drain();
    ASSERT_TRUE(service->reconnectingShareIDs().contains(suppressed));
    service->suppress(suppressed);
    service->recordAttempt(suppressed);
    const int announced = notifications.results.size();
    // Emptied here, so a key found below must have been forgotten after this point.
    notifications.forgottenKeys.clear();
    service->recordResult(suppressed, "Other", false);
    drain();
    EXPECT_EQ(service->retryAttempt(suppressed), 0);
    EXPECT_FALSE(service->reconnectingShareIDs().contains(suppressed));
    EXPECT_EQ(notifications.results.size(), announced);
    EXPECT_TRUE(notifications.forgottenKeys.contains("share." + UUIDText::upper(suppressed)));

    // Volumes: only suppression clears a failure.
    service->recordResult(QStringLiteral("D-V"), "Disk", false);
    drain();
    // Failed volumes are kept in a set of their own, under the plain key without the "volume."
    // prefix.
    EXPECT_EQ(service->reconnectingVolumeIDs(), QSet<QString>{"D-V"});
    EXPECT_EQ(notifications.results.last(), (RecordingNotifications::Result{"volume.D-V", "Disk", false}));
}

TEST_F(KeepAliveTest, SweepRequestsCollapseWhileOneRuns)
{
    auto service = makeService();
    const QUuid id = QUuid::createUuid();
    service->recordAttempt(id);
    // Two attempts at the same moment leave a delay of 60 s. The clock stands still in this test,
    // so only a reset can make the target due again.
    service->recordAttempt(id);

    service->sweepNow(false);
    EXPECT_EQ(sweeps, 0); // always through the main queue
    drain();
    ASSERT_EQ(sweeps, 1);
    // The counting action returns at once, so the test marks the sweep as running to make later
    // requests wait.
    service->setSweeping(true);

    for (int i = 0; i < 10; ++i)
        service->sweepNow(false);
    drain();
    // Ten requests leave a single pending sweep, and none of them starts while the first is
    // running.
    EXPECT_EQ(sweeps, 1);
    EXPECT_TRUE(service->isSweepPending());
    EXPECT_FALSE(service->pendingSweepResetsBackoff());
    EXPECT_FALSE(service->isDueForRetry(id));

    // A reset during the sweep clears the delays at once and again later.
    service->sweepNow(true);
    // A plain request after a resetting one must not cancel the reset, or the delays would stay in
    // force at the pending sweep.
    service->sweepNow(false); // the reset accumulates
    drain();
    EXPECT_TRUE(service->isDueForRetry(id));
    EXPECT_TRUE(service->pendingSweepResetsBackoff());
    // Sets a new delay after the immediate reset. If the pending sweep did not reset again, the
    // target would still not be due at the end.
    service->recordAttempt(id);
    EXPECT_FALSE(service->isDueForRetry(id));

    service->setSweeping(false);
    // Starts the waiting sweep directly, so the count is checked without a drain().
    service->runPendingSweep();
    EXPECT_EQ(sweeps, 2);
    EXPECT_TRUE(service->isDueForRetry(id));
    EXPECT_EQ(service->retryAttempt(id), 3); // counts survive resets
    EXPECT_FALSE(service->isSweepPending());
    // The pending request was used up by the first call, so this one does nothing.
    service->runPendingSweep();
    EXPECT_EQ(sweeps, 2);
}

TEST_F(KeepAliveTest, NothingSweepsWhileKeepAliveIsOff)
{
    auto service = makeService();
    service->sweepNow(false);
    drain();
    ASSERT_EQ(sweeps, 1);
    service->setSweeping(true);
    service->sweepNow(true);
    drain();
    // Switching off drops the request that was waiting behind the running sweep, along with its
    // reset.
    service->setEnabled(false);
    EXPECT_FALSE(service->isSweepPending());
    // A request made while keep-alive is off is not saved for later either, so ending the running
    // sweep starts nothing.
    service->sweepNow(true);
    drain();
    service->setSweeping(false);
    service->runPendingSweep();
    EXPECT_EQ(sweeps, 1);
    EXPECT_FALSE(service->isSweepPending());
    EXPECT_TRUE(service->sweepTimerIntervalInUse().has_value()); // the timer keeps running
}

TEST_F(KeepAliveTest, TurningOffForgetsRetryStateButKeepsSuppressionAndRejections)
{
    int loginRetries = 0;
    KeepAliveManager::Options options;
    // Counts how often the service hands the login mounts back for a retry; switching keep-alive
    // off is expected to do so once.
    options.loginMountRetryAction = [&loginRetries] { ++loginRetries; };
    auto service = makeService(options);
    const NetworkShare media = keptShare("Media");
    const QUuid other = QUuid::createUuid();
    service->recordAttempt(media.id);
    service->recordResult(media.id, media.name, false);
    service->recordResult(QStringLiteral("D-V"), "Disk", false);
    service->suppress(other);
    EXPECT_TRUE(service->rejectCredentials(media, false));
    drain();
    ASSERT_FALSE(service->reconnectingVolumeIDs().isEmpty());
    // Gives the volume a count of 1, so that the zero after switching off shows a removed record.
    service->recordAttempt(QStringLiteral("D-V"));

    service->setEnabled(false);
    drain();
    EXPECT_TRUE(service->reconnectingShareIDs().isEmpty());
    EXPECT_TRUE(service->reconnectingVolumeIDs().isEmpty());
    EXPECT_EQ(service->retryAttempt(QStringLiteral("D-V")), 0);
    EXPECT_EQ(notifications.throttleResets, 1);
    EXPECT_EQ(loginRetries, 1);
    EXPECT_TRUE(service->isSuppressed(other));
    EXPECT_TRUE(service->isCredentialRejected(media.id));
    EXPECT_FALSE(scope.defaults().boolValue(KeepAliveManager::enabledKey, true));

    // Back on: one sweep, delays not cleared.
    service->recordAttempt(QStringLiteral("D-V"));
    service->setEnabled(true);
    drain();
    EXPECT_EQ(sweeps, 1);
    // The record made while keep-alive was off keeps its 30 s delay, because the sweep requested
    // by switching on does not reset delays.
    EXPECT_FALSE(service->isDueForRetry(QStringLiteral("D-V")));
}

TEST_F(KeepAliveTest, SweepTimerPaceFollowsIntervalAndLowPowerMode)
{
    bool lowPower = false;
    KeepAliveManager::Options options;
    options.isLowPowerMode = [&lowPower] { return lowPower; };
    auto service = makeService(options);
    // The tolerance is a tenth of the timer's interval: 3 s for 30, 6 s for 60 and 12 s for 120.
    EXPECT_EQ(service->sweepTimerIntervalInUse(), 30.0);
    EXPECT_EQ(service->sweepTimerTolerance(), 3.0);

    lowPower = true;
    // Posting the notification makes the service ask `isLowPowerMode` again, and drain() lets the
    // change arrive. The timer's interval then doubles from 30 to 60 s.
    NotificationCenter::defaultCenter().post(KeepAliveManager::powerStateDidChangeNotification);
    drain();
    EXPECT_EQ(service->sweepTimerIntervalInUse(), 60.0);
    EXPECT_EQ(service->sweepTimerTolerance(), 6.0);
    lowPower = false;
    NotificationCenter::defaultCenter().post(KeepAliveManager::powerStateDidChangeNotification);
    drain();
    EXPECT_EQ(service->sweepTimerIntervalInUse(), 30.0);

    service->setRetryInterval(120);
    // A new retry interval reaches the timer at once, without a drain().
    EXPECT_EQ(service->sweepTimerIntervalInUse(), 120.0);
    EXPECT_EQ(service->sweepTimerTolerance(), 12.0);
}

TEST_F(KeepAliveTest, FirstSweepAndTimerTicksRequestSweeps)
{
    KeepAliveManager::Options options;
    options.millisecondsPerSecond = 2; // 5 s → 10 ms, 30 s → 60 ms
    // Saved before the service starts, because the timer does not tick while there is nothing to
    // keep alive.
    store->addNetworkShare(keptShare("Media"));
    auto service = makeService(options);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sweeps >= 1; }, 2000));
    // The first sweep after start comes only once, so reaching three needs ticks of the repeating
    // timer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sweeps >= 3; }, 5000));

    // The timer holds its service weakly: nothing fires once it is gone.
    service.reset();
    const int seen = sweeps;
    // 150 ms covers more than two tick periods of 60 ms, long enough for a surviving timer to show
    // itself.
    QTest::qWait(150);
    EXPECT_EQ(sweeps, seen);
}

TEST_F(KeepAliveTest, SweepTimerWaitsWhileNothingIsSavedToKeepAlive)
{
    KeepAliveManager::Options options;
    options.millisecondsPerSecond = 2; // 30 s → 60 ms
    // Neither kept mounted nor mounted at login, so this share is saved but gives the timer no
    // reason to tick.
    store->addNetworkShare(keptShare("Plain", false, false));
    auto service = makeService(options);
    EXPECT_FALSE(service->isSweepTimerTicking());
    // The interval is reported even while the timer waits; isSweepTimerTicking() tells the two
    // states apart.
    EXPECT_EQ(service->sweepTimerIntervalInUse(), 30.0);
    // The first sweep after start still comes; no tick follows it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sweeps >= 1; }, 2000));
    // 300 ms is five tick periods, so a ticking timer would have raised the count.
    QTest::qWait(300);
    EXPECT_EQ(sweeps, 1);

    struct Case {
        const char *what;
        std::function<void()> save;
        std::function<void()> unsave;
    };
    const NetworkShare kept = keptShare("Media");
    const NetworkShare atLogin = keptShare("Login", false, true);
    const QString diskUUID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const Volume data = keptVolume(diskUUID, "disk5s1");
    // Each kind of target is enough by itself to start the timer. The volume counts even though
    // the fixture's `disks` has no value, so its disk is not known to be attached.
    const Case cases[] = {
        {"share kept mounted", [&] { store->addNetworkShare(kept); }, [&] { store->removeNetworkShare(kept); }},
        {"share mounted at login", [&] { store->addNetworkShare(atLogin); }, [&] { store->removeNetworkShare(atLogin); }},
        {"kept volume, its disk absent", [&] { store->setKeepAlive(true, data); },
         [&] { store->setKeepAlive(false, data); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.save();
        drain();
        EXPECT_TRUE(service->isSweepTimerTicking());
        const int before = sweeps;
        // Two further sweeps are awaited, so a single one after saving is not enough to pass.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sweeps >= before + 2; }, 5000));
        // Undone before the next case, so that each case begins with a waiting timer.
        c.unsave();
        drain();
        EXPECT_FALSE(service->isSweepTimerTicking());
    }
    // Low Power Mode and a new interval replace the timer; it still waits.
    service->setRetryInterval(120);
    EXPECT_FALSE(service->isSweepTimerTicking());
    EXPECT_EQ(service->sweepTimerIntervalInUse(), 120.0);
}

TEST_F(KeepAliveTest, ARetryIsDueAtTheTickOneBackOffLater)
{
    // Each tick's sweep records its attempt a few milliseconds after the tick;
    // the next due time then lands just after the tick one back-off later.
    struct Case {
        double interval;
        qint64 lateMs;
        int attempts;
    };
    // Take {30, 40, 2}: the attempts are recorded at 40 ms and 30040 ms. The second delay is 60 s,
    // so the exact date is 90040 ms, yet the tick at 90000 ms must already count as due. Without
    // that allowance the retry would slip to the following tick.
    const Case cases[] = {{30, 5, 1}, {30, 40, 2}, {10, 2, 1}, {300, 900, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.interval);
        SCOPED_TRACE(c.attempts);
        scope.defaults().setValue(KeepAliveManager::retryIntervalKey, c.interval);
        auto service = makeService();
        const NetworkShare media = keptShare("Other");
        const QDateTime tick = kKeepAliveStart;
        qint64 atTick = 0;
        for (int attempt = 0; attempt < c.attempts; ++attempt) {
            now = tick.addMSecs(atTick + c.lateMs);
            service->recordAttempt(media.id);
            service->recordAttempt(QStringLiteral("D-V"));
            // backoffDelay() counts attempts from 1 and returns seconds, hence the + 1 and the
            // factor 1000.
            atTick += qint64(service->backoffDelay(attempt + 1) * 1000);
        }
        // `atTick` is now the tick one back-off after the last attempt's tick.
        // Earlier than the timer's own slack: not yet.
        now = tick.addMSecs(atTick + c.lateMs - qint64(service->sweepTimerTolerance() * 1000) - 1);
        // The clock is 1 ms before the tolerance window opens. For {30, 40, 2} that is 90040 -
        // 3000 - 1 = 87039 ms.
        EXPECT_FALSE(service->isDueForRetry(media.id));
        EXPECT_FALSE(service->isDueForRetry(QStringLiteral("D-V")));
        now = tick.addMSecs(atTick);
        // Here the date is still `lateMs` away, but well inside the tolerance, so the target is
        // due.
        EXPECT_TRUE(service->isDueForRetry(media.id));
        EXPECT_TRUE(service->isDueForRetry(QStringLiteral("D-V")));
        // What the rows show stays the exact time.
        EXPECT_EQ(service->nextRetryDate(media.id), tick.addMSecs(atTick + c.lateMs));
    }
}

TEST_F(KeepAliveTest, VolumeSuppression)
{
    auto service = makeService();
    const QString disk = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QList<Volume> volumes{keptVolume(disk, "disk4s1"), keptVolume(disk, "disk4s2"), keptVolume(disk, "disk4s3")};

    Volume duplicate = keptVolume(disk, "disk4s4");
    // A volume whose UUID is not unique cannot be told apart by it, so suppressing it leaves
    // nothing recorded.
    duplicate.isDuplicateUUID = true;
    service->suppress(duplicate);
    EXPECT_TRUE(service->suppressedVolumes({duplicate}).isEmpty());

    const QList<Volume> before = service->suppressedVolumes(volumes);
    EXPECT_TRUE(before.isEmpty());
    service->suppress(volumes[1]);
    // Taken before the wider suppression below and holding only volumes[1]. Taken afterwards, it
    // would list all three, and unsuppress() would lift none of them.
    const QList<Volume> recorded = service->suppressedVolumes(volumes); // the caller's record
    service->suppress(volumes);
    EXPECT_EQ(service->suppressedVolumes(volumes), volumes);
    // The operation failed: lift what it added, keep what was suppressed before.
    service->unsuppress(volumes, recorded);
    // volumes[0] and volumes[2] are lifted; volumes[1] stays because it is in the record.
    EXPECT_EQ(service->suppressedVolumes(volumes), QList<Volume>{volumes[1]});

    service->recordAttempt(*volumes[1].compositeId());
    // A mount not started by the user must leave the suppression in place; only the call with true
    // lifts it and clears the attempt count.
    service->resumeIfUserInitiated(volumes[1], false);
    EXPECT_TRUE(service->isSuppressed(*volumes[1].compositeId()));
    service->resumeIfUserInitiated(volumes[1], true);
    EXPECT_FALSE(service->isSuppressed(*volumes[1].compositeId()));
    EXPECT_EQ(service->retryAttempt(*volumes[1].compositeId()), 0);
}

TEST_F(KeepAliveTest, CredentialRejection)
{
    auto service = makeService();
    const NetworkShare media = keptShare("Media");
    store->addNetworkShare(media);
    service->recordAttempt(media.id);

    EXPECT_TRUE(service->rejectCredentials(media, true));
    // The return value tells whether the rejection is new. The repeat returns false and adds no
    // second notice.
    EXPECT_FALSE(service->rejectCredentials(media, true));
    drain();
    EXPECT_EQ(notifications.passwordRejections.size(), 1);
    EXPECT_EQ(service->passwordRejectedShareIDs(), QSet<QUuid>{media.id});
    // A rejection also removes the retry record made above.
    EXPECT_EQ(service->retryAttempt(media.id), 0);

    // A failure while rejected is not counted towards a notice.
    service->recordResult(media.id, media.name, false);
    drain();
    EXPECT_TRUE(notifications.results.isEmpty());

    const int before = sweeps;
    // Editing the share lifts its rejection and requests one sweep. The second edit finds no
    // rejection to lift, so it requests none.
    service->shareWasEdited(media.id);
    drain();
    EXPECT_FALSE(service->isCredentialRejected(media.id));
    EXPECT_TRUE(service->passwordRejectedShareIDs().isEmpty());
    EXPECT_EQ(sweeps, before + 1);
    service->shareWasEdited(media.id);
    drain();
    EXPECT_EQ(sweeps, before + 1);

    // A user's mount lifts suppression, rejection and the retry record.
    service->suppress(media.id);
    service->rejectCredentials(media, false);
    service->recordAttempt(media.id);
    service->resume(media.id);
    drain();
    EXPECT_FALSE(service->isSuppressed(media.id));
    EXPECT_FALSE(service->isCredentialRejected(media.id));
    EXPECT_EQ(service->retryAttempt(media.id), 0);
    EXPECT_TRUE(service->passwordRejectedShareIDs().isEmpty());
}

TEST_F(KeepAliveTest, TargetsAndReconciliation)
{
    const NetworkShare kept = keptShare("Kept");
    const NetworkShare login = keptShare("Login", false, true);
    const NetworkShare plain = keptShare("Plain", false, false);
    for (const NetworkShare &s : {kept, login, plain})
        store->addNetworkShare(s);
    auto service = makeService();
    // The login share is a target although its `keepMounted` is false, and the plain one is left
    // out. The list follows the order of saving.
    EXPECT_EQ(service->keepAliveShares(), (QList<NetworkShare>{kept, login}));

    // Deleting a saved share drops its rejection, record and mark; its suppression stays.
    service->recordAttempt(kept.id);
    service->recordResult(kept.id, kept.name, false);
    service->rejectCredentials(login, false);
    service->suppress(kept.id);
    drain();
    // Recorded again after the suppression, so there is a count for the removal to clear.
    service->recordAttempt(kept.id);
    notifications.forgottenKeys.clear();
    store->removeNetworkShare(kept);
    store->removeNetworkShare(login);
    drain();
    EXPECT_EQ(service->retryAttempt(kept.id), 0);
    EXPECT_FALSE(service->isCredentialRejected(login.id));
    EXPECT_TRUE(service->passwordRejectedShareIDs().isEmpty());
    EXPECT_TRUE(service->isSuppressed(kept.id));
    EXPECT_TRUE(notifications.forgottenKeys.contains("share." + UUIDText::upper(kept.id)));

    // A keep-alive volume of a detached disk loses its record and mark.
    const QString diskUUID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const Volume data = keptVolume(diskUUID, "disk5s1");
    PhysicalDisk disk;
    disk.id = QStringLiteral("disk5");
    disk.partitions = {data};
    // The disk is listed before its volume is saved as keep-alive, so reconciliation finds the
    // volume attached.
    disks = QList<PhysicalDisk>{disk};
    store->setKeepAlive(true, data);
    drain();
    const QString key = *data.compositeId();
    service->recordAttempt(key);
    service->recordResult(key, data.name, false);
    drain();
    // With the disk still attached, reconciling must leave both the record and the mark alone.
    service->reconcileTargets();
    EXPECT_EQ(service->retryAttempt(key), 1);
    EXPECT_EQ(service->reconnectingVolumeIDs(), QSet<QString>{key});

    // An empty list, not a missing one: the disks are known and this one is gone.
    disks = QList<PhysicalDisk>{};
    // Changing `disks` sends no signal, so the test asks for the reconciliation itself.
    service->reconcileTargets();
    EXPECT_EQ(service->retryAttempt(key), 0);
    EXPECT_TRUE(service->reconnectingVolumeIDs().isEmpty());
    EXPECT_TRUE(notifications.forgottenKeys.contains("volume." + key));

    // While keep-alive is off nothing is a target.
    service->setEnabled(false);
    EXPECT_TRUE(service->keepAliveShares().isEmpty());
}

TEST_F(KeepAliveTest, MarkReconnectingPublishesOnce)
{
    auto service = makeService();
    int changes = 0;
    QObject::connect(service.get(), &KeepAliveManager::reconnectingShareIDsChanged, [&changes] { ++changes; });
    const QUuid id = QUuid::createUuid();
    service->markReconnecting(id);
    service->markReconnecting(id);
    // The signal arrives without a drain(), unlike the marks set by recordResult(). The repeated
    // call changes nothing and therefore sends none.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(service->reconnectingShareIDs(), QSet<QUuid>{id});
}
