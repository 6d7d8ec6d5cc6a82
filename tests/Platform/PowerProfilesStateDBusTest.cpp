#include "Platform/Linux/PowerProfilesState.h"

#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "support/FakePowerProfiles.h"
#include "support/QuietKeepAlive.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace larkspire;
using test::FakePowerProfiles;
using test::spinUntil;

namespace {

/// A keep-alive service following the platform's power state read from the
/// (fake) daemon on the private bus.
struct PowerProfilesKeepAlive {
    PowerProfilesKeepAlive()
    {
        scope.platform().powerState = &state;
        KeepAliveManager::Options options = test::quietKeepAliveOptions(&store, &scope.defaults());
        options.physicalDisks = [] { return std::optional<QList<PhysicalDisk>>(); };
        keepAlive = std::make_unique<KeepAliveManager>(options);
    }
    ~PowerProfilesKeepAlive() { keepAlive.reset(); }

    /// The sweep timer's interval, in seconds.
    double sweepInterval() const { return keepAlive->sweepTimerIntervalInUse().value_or(-1); }

    PlatformScope scope;
    PersistenceManager store{scope.defaults()};
    PowerProfilesState state{scope.notifications(), QDBusConnection::systemBus()};
    std::unique_ptr<KeepAliveManager> keepAlive;
};

/// Lets the bus deliver what is under way (a signal that must have no effect).
void settleBus()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusMessage ping = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus.Peer"),
                                                       QStringLiteral("Ping"));
    bus.call(ping);
    QCoreApplication::processEvents();
}

} // namespace

// Under either of the daemon's names, "power-saver" doubles the keep-alive
// sweep interval and any other profile brings it back.
TEST(PowerProfilesState, PowerSaverDoublesTheSweepIntervalAndItReturns)
{
    for (const PowerProfilesState::Service &service : PowerProfilesState::services()) {
        SCOPED_TRACE(service.name.toStdString());
        FakePowerProfiles daemon(service);
        QString error;
        ASSERT_TRUE(daemon.start(&error)) << qPrintable(error);
        PowerProfilesKeepAlive app;
        const double normal = app.keepAlive->retryInterval();
        QSignalSpy changes(&app.state, &PowerProfilesState::lowPowerModeChanged);
        app.state.start();
        ASSERT_TRUE(spinUntil([&] { return daemon.reads() == 1; }));
        settleBus();
        EXPECT_FALSE(app.state.isLowPowerModeEnabled());
        EXPECT_EQ(app.sweepInterval(), normal);

        ASSERT_TRUE(daemon.setProfile(QStringLiteral("power-saver")));
        ASSERT_TRUE(spinUntil([&] { return app.sweepInterval() == 2 * normal; }));
        EXPECT_TRUE(app.state.isLowPowerModeEnabled());

        ASSERT_TRUE(daemon.setProfile(QStringLiteral("performance")));
        ASSERT_TRUE(spinUntil([&] { return app.sweepInterval() == normal; }));
        EXPECT_FALSE(app.state.isLowPowerModeEnabled());
        EXPECT_EQ(changes.count(), 2);
    }
}

// The daemon may be absent at start, arrive later already saving power, and
// exit again; the mode follows it and is off without it.
TEST(PowerProfilesState, FollowsTheDaemonComingAndGoing)
{
    PowerProfilesKeepAlive app;
    const double normal = app.keepAlive->retryInterval();
    app.state.start();
    settleBus();
    EXPECT_FALSE(app.state.isLowPowerModeEnabled());

    FakePowerProfiles daemon(PowerProfilesState::services().constLast(), QStringLiteral("power-saver"));
    QString error;
    ASSERT_TRUE(daemon.start(&error)) << qPrintable(error);
    ASSERT_TRUE(spinUntil([&] { return app.sweepInterval() == 2 * normal; }));

    daemon.stop();
    ASSERT_TRUE(spinUntil([&] { return !app.state.isLowPowerModeEnabled(); }));
    EXPECT_EQ(app.sweepInterval(), normal);
}

// Only the daemon speaks for the power profile: the same signal from another
// connection changes nothing.
TEST(PowerProfilesState, SignalsFromAnotherSenderAreIgnored)
{
    const PowerProfilesState::Service service = PowerProfilesState::services().constFirst();
    FakePowerProfiles daemon(service);
    QString error;
    ASSERT_TRUE(daemon.start(&error)) << qPrintable(error);
    PowerProfilesKeepAlive app;
    app.state.start();
    ASSERT_TRUE(spinUntil([&] { return daemon.reads() == 1; }));

    QDBusConnection rogue = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("rogue-profiles"));
    ASSERT_TRUE(rogue.isConnected());
    QDBusMessage signal = QDBusMessage::createSignal(service.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal.setArguments(
        {service.interface, QVariantMap{{QStringLiteral("ActiveProfile"), QStringLiteral("power-saver")}}, QStringList()});
    QSignalSpy changes(&app.state, &PowerProfilesState::lowPowerModeChanged);
    ASSERT_TRUE(rogue.send(signal));
    // Once the bus answered the rogue, it has passed its signal on; once it
    // answered the application, the application has read it.
    rogue.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                              QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    settleBus();
    EXPECT_FALSE(app.state.isLowPowerModeEnabled());
    EXPECT_EQ(changes.count(), 0);

    // The daemon itself is heard.
    ASSERT_TRUE(daemon.setProfile(QStringLiteral("power-saver")));
    ASSERT_TRUE(spinUntil([&] { return app.state.isLowPowerModeEnabled(); }));
    QDBusConnection::disconnectFromBus(QStringLiteral("rogue-profiles"));
}
