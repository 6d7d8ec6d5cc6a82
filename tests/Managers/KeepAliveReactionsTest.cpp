// How keep-alive reacts to network-path changes and to wake.

#include "Managers/KeepAliveManager.h"

#include "Managers/PersistenceManager.h"
#include "Platform/NetworkChangeMonitoring.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "support/InMemoryPasswordStore.h"
#include "support/ManualScheduler.h"
#include "support/RecordingNotifications.h"
#include "support/KeepAliveLogs.h"
#include "support/SharesOnSimulatedMac.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

using Type = InterfaceSnapshot::Type;


/// A path source the test drives by hand.
class ScriptedMonitor : public NetworkChangeMonitoring {
public:
    ChangeHandler onChange() const override { return handler; }
    void setOnChange(ChangeHandler h) override { handler = std::move(h); }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    // Calls the handler straight away on the caller's thread. A path sent while no handler is set
    // is simply dropped.
    void send(const NetworkPathSnapshot &snapshot) const
    {
        if (handler)
            handler(snapshot);
    }

    ChangeHandler handler;
    int starts = 0;
    int stops = 0;
};

class FakeWorkspace : public Workspace {
public:
    NotificationCenter &notificationCenter() override { return center; }
    NotificationCenter center;
};

const InterfaceSnapshot wifi{QStringLiteral("en0"), Type::wifi};
const InterfaceSnapshot ethernet{QStringLiteral("en7"), Type::wiredEthernet};
const QString kWaiting = QStringLiteral("Network unavailable. Waiting for recovery before reconnecting mounts.");
const QString kSweeping = QStringLiteral("Network became available. Running keep-alive reconnect sweep.");
const QString kWake = QStringLiteral("System woke from sleep. Scheduling keep-alive reconnect sweep.");

// Builds a usable path. The order of the list matters: the service takes the first entry as its
// interface, so {ethernet, wifi} reads as Ethernet although Wi-Fi is still up. An empty list stays
// usable but names no interface.
NetworkPathSnapshot satisfied(QList<InterfaceSnapshot> interfaces)
{
    return {true, std::move(interfaces)};
}

class KeepAliveReactionsTest : public ::testing::Test {
protected:
    // The fakes go into the platform before the service is built, because the options carry no
    // workspace and the service must find this one to hear the wake notice. The sweep, remount and
    // login actions are replaced by counters, so these tests count requests without mounting
    // anything.
    KeepAliveReactionsTest()
    {
        scope.platform().passwordStore = &passwords;
        scope.platform().workspace = &workspace;
        store = std::make_unique<PersistenceManager>(scope.defaults());
        Log::clearEntries();
        Log::setRevealPrivate(true);
        KeepAliveManager::Options options;
        options.store = store.get();
        options.defaults = &scope.defaults();
        options.scheduler = &scheduler;
        options.networkMonitor = &monitor;
        // Puts the first sweep far beyond the length of a test: 3600 seconds of 100,000 ms each
        // are 360,000,000 ms. The sweeps counted below then come from something the test did.
        options.firstSweepDelay = 3600;
        options.millisecondsPerSecond = 100'000;
        options.sweepAction = [this] {
            ++sweeps;
            // Whether the request reset the back-off shows on this record.
            resets += service->isDueForRetry(probeKey) ? 1 : 0;
            // Makes the record not due again, so the next sweep adds to resets only if its request
            // cleared the back-off. Two sweeps for the same Wi-Fi thus give sweeps 2 but resets 1.
            service->recordAttempt(probeKey);
        };
        options.interfaceChangeAction = [this] { ++interfaceRemounts; };
        options.loginMountRetryAction = [this] { ++loginRetries; };
        service = std::make_unique<KeepAliveManager>(options);
        // Whatever construction queued runs before the first attempt is recorded; a late reset
        // would otherwise wipe that record and the first count of resets would prove nothing.
        drainMain();
        service->recordAttempt(probeKey);
    }
    ~KeepAliveReactionsTest() override { Log::setRevealPrivate(false); }

    /// Delivers a path and runs the sweep request it made.
    void deliver(const NetworkPathSnapshot &snapshot)
    {
        monitor.send(snapshot);
        // The handler only queues its request, so the counters are not up to date until the main
        // queue has run.
        drainMain();
    }

    QTemporaryDir root;
    PlatformScope scope{root.path()};
    InMemoryPasswordStore passwords;
    FakeWorkspace workspace;
    RecordingNotifications notifications;
    ManualScheduler scheduler;
    // Declared before the service and so destroyed after it: the service stops the monitor and
    // clears its handler as it goes.
    ScriptedMonitor monitor;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<KeepAliveManager> service;
    const QString probeKey = QStringLiteral("NONE-PROBE");
    int sweeps = 0;
    int resets = 0;
    int interfaceRemounts = 0;
    int loginRetries = 0;
};

} // namespace

TEST_F(KeepAliveReactionsTest, TheMonitorRunsAsLongAsTheService)
{
    EXPECT_EQ(monitor.starts, 1);
    EXPECT_TRUE(monitor.handler);
    service.reset();
    EXPECT_EQ(monitor.stops, 1);
    EXPECT_FALSE(monitor.handler);
}

TEST_F(KeepAliveReactionsTest, PathsWhileKeepAliveIsOn)
{
    // First usable path: sweep with a fresh back-off.
    deliver(satisfied({wifi}));
    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(service->currentInterface(), wifi);
    EXPECT_EQ(keepAliveLogCount(kSweeping), 1);

    // The same network again: sweep, back-off kept.
    deliver(satisfied({wifi}));
    EXPECT_EQ(sweeps, 2);
    EXPECT_EQ(resets, 1);

    // Outage, then the same Wi-Fi: nothing remembered, so a resetting sweep.
    deliver({false, {wifi}});
    EXPECT_EQ(keepAliveLogCount(kWaiting), 1);
    // The snapshot still lists Wi-Fi, yet the interface is forgotten: whether the path is usable
    // decides, not what it lists.
    EXPECT_EQ(service->currentInterface(), std::nullopt);
    EXPECT_EQ(sweeps, 2);
    deliver(satisfied({wifi}));
    EXPECT_EQ(sweeps, 3);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(interfaceRemounts, 0);

    // Wi-Fi to Ethernet with Wi-Fi still up: the shares are remounted, no sweep.
    deliver(satisfied({ethernet, wifi}));
    EXPECT_EQ(interfaceRemounts, 1);
    EXPECT_EQ(sweeps, 3);
    EXPECT_EQ(keepAliveLogCount(QStringLiteral("Network interface changed (→ en7). Remounting shares.")), 1);
    EXPECT_EQ(service->currentInterface(), ethernet);

    // The same switch with the setting off: one resetting sweep instead.
    service->setRemountOnNetworkChange(false);
    // Wi-Fi now comes first in the list, which makes this a switch back from en7 to en0. resets
    // goes from 2 to 3 because a new interface earns a fresh back-off even without the remount.
    deliver(satisfied({wifi, ethernet}));
    EXPECT_EQ(interfaceRemounts, 1);
    EXPECT_EQ(sweeps, 4);
    EXPECT_EQ(resets, 3);

    // Only a tunnel left: usable, no interface, an ordinary sweep.
    deliver(satisfied({}));
    EXPECT_EQ(sweeps, 5);
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(service->currentInterface(), std::nullopt);
    EXPECT_EQ(loginRetries, 0);
}

TEST_F(KeepAliveReactionsTest, PathsWhileKeepAliveIsOffOnlyNudgeTheLoginMounts)
{
    deliver(satisfied({wifi}));
    service->setEnabled(false);
    drainMain();
    // Taken after the switch has settled, since turning keep-alive off may nudge the login mounts
    // by itself; the checks below count from here.
    const int nudgesWhenTurnedOff = loginRetries;
    const int sweepsBefore = sweeps;

    deliver(satisfied({ethernet}));
    EXPECT_EQ(loginRetries, nudgesWhenTurnedOff + 1);
    deliver({false, {}});
    EXPECT_EQ(loginRetries, nudgesWhenTurnedOff + 1);
    EXPECT_EQ(sweeps, sweepsBefore);
    EXPECT_EQ(interfaceRemounts, 0);
    // Neither read nor changed while off.
    EXPECT_EQ(service->currentInterface(), wifi);
}

TEST_F(KeepAliveReactionsTest, WakeSweepsThreeSecondsLaterWhenAskedTo)
{
    workspace.center.post(Workspace::DidWakeNotification);
    drainMain();
    EXPECT_EQ(keepAliveLogCount(kWake), 1);
    // The wake sweep is the one thing the scheduler holds, so the delay can be checked exactly:
    // nothing at 2999 ms, one sweep at 3000.
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{3000});
    scheduler.advance(2999);
    drainMain();
    EXPECT_EQ(sweeps, 0);
    scheduler.advance(1);
    drainMain();
    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(resets, 1);

    // Each round leaves one of the two settings off: first keep-alive on with wake remounting off,
    // then keep-alive off with wake remounting on. Either one must stop the wake sweep.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        service->setEnabled(enabled);
        service->setRemountOnWake(false);
        if (!enabled)
            service->setRemountOnWake(true);
        drainMain();
        const int sweepsBefore = sweeps;
        workspace.center.post(Workspace::DidWakeNotification);
        drainMain();
        EXPECT_EQ(scheduler.pendingCount(), 0);
        scheduler.advance(5000);
        drainMain();
        EXPECT_EQ(sweeps, sweepsBefore);
    }
    EXPECT_EQ(keepAliveLogCount(kWake), 1);
}

TEST_F(KeepAliveReactionsTest, NoSweepRunsFromTheWillSleepNoticeUntilWake)
{
    workspace.center.post(Workspace::WillSleepNotification);
    drainMain();
    EXPECT_TRUE(service->isHeldForSleep());
    // The timer, a network change and the notification's "Reconnect Now" all ask.
    service->sweepNow(false);
    service->sweepNow(true);
    deliver(satisfied({wifi}));
    drainMain();
    EXPECT_EQ(sweeps, 0);
    EXPECT_EQ(interfaceRemounts, 0);

    workspace.center.post(Workspace::DidWakeNotification);
    drainMain();
    // The hold ends with the notice itself, three seconds before the wake sweep runs.
    EXPECT_FALSE(service->isHeldForSleep());
    scheduler.advance(3000);
    drainMain();
    // The requests made during sleep are not caught up one by one; the wake sweep stands for all
    // of them.
    EXPECT_EQ(sweeps, 1);
    service->sweepNow(false);
    drainMain();
    EXPECT_EQ(sweeps, 2);
}

namespace {

/// The interface-change remount on the simulated Mac's shares.
class InterfaceChangeRemountTest : public SharesOnSimulatedMac {
protected:
    void TearDown() override
    {
        // The sweeper holds plain pointers to the store and the share manager, so it goes before
        // the base fixture takes those down.
        sweeper.reset();
        SharesOnSimulatedMac::TearDown();
    }

    NetworkShare kept(const QString &name, const QString &path, const QString &user = {})
    {
        NetworkShare share = saved(name, path, user);
        share.keepMounted = true;
        store->updateNetworkShare(share);
        return share;
    }

    ScriptedMonitor monitor;
    std::unique_ptr<KeepAliveManager> sweeper;
    int sweeps = 0;
};

} // namespace

TEST_F(InterfaceChangeRemountTest, MountedTargetsAreRemountedAndTheRestLeftToOneSweep)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    const NetworkShare quiet = kept("Quiet", "Public");
    const NetworkShare locked = kept("Locked", "Archive", "alice");
    const NetworkShare away = kept("Away", "Public");
    for (const NetworkShare &share : {media, quiet, locked})
        mountNow(share);

    KeepAliveManager::Options options;
    options.store = store.get();
    options.defaults = &scope->defaults();
    options.shares = manager.get();
    options.notifications = &notifications;
    options.networkMonitor = &monitor;
    options.firstSweepDelay = 3600;
    options.millisecondsPerSecond = 100'000;
    // The sweep is only counted, so an unmounted Away at the end shows that the interface change
    // itself leaves it alone.
    options.sweepAction = [this] { ++sweeps; };
    sweeper = std::make_unique<KeepAliveManager>(options);
    sweeper->suppress(quiet.id);
    sweeper->rejectCredentials(locked, false);
    // The first path makes Wi-Fi the known interface and asks for an ordinary sweep; without it
    // the Ethernet path would be a first path, not a change.
    monitor.send(satisfied({wifi}));
    QCoreApplication::processEvents();
    ASSERT_EQ(sweeps, 1);

    // Gives Media an attempt for the successful remount to clear, so waiting for 0 below tells
    // when it is done.
    sweeper->recordAttempt(media.id);
    monitor.send(satisfied({ethernet, wifi}));
    ASSERT_TRUE(spinUntil([&] { return sweeps == 2; }, 20000));
    // Only Media was unmounted (without force) and mounted again.
    ASSERT_TRUE(spinUntil([&] { return sweeper->retryAttempt(media.id) == 0; }, 20000));
    QList<QStringList> umounts;
    for (const Command &command : commands())
        if (command.executable == paths->umount())
            umounts.append(command.arguments);
    EXPECT_EQ(umounts, (QList<QStringList>{{manager->getMountPoint(media)}}));
    EXPECT_TRUE(manager->isMounted(media));
    EXPECT_FALSE(manager->isMounted(away));
    QCoreApplication::processEvents();
    EXPECT_EQ(sweeps, 2);
}
