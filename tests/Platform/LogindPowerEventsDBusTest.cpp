/*
 * Drives LogindPowerEvents over a real D-Bus connection against a fake logind, which records the
 * requests to hold a sleep and notices when a hold is let go. Tests send logind's signals by hand
 * and watch the resulting Qt signals with spies. Replies and signals arrive asynchronously, so an
 * expected event is waited for with spinUntil, and settle() gives an unwanted one time to show up.
 * A second connection sends the same signals as a stranger. The last tests cover a missing logind
 * or bus, where the log must carry a single warning.
 */
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppDelegate.h"

#include "support/FakeLogind.h"
#include "Utilities/Log.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

const QString sessionPath = test::FakeLogind::sessionPath;

class LogindPowerEventsDBusTest : public ::testing::Test {
protected:
    // The fake has to be running before anything connects to the system bus, here or in make().
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(fake.start(&error)) << qPrintable(error);
        rogue = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("rogue"));
        ASSERT_TRUE(rogue.isConnected());
    }

    // The object under test goes first, while the bus and the fake that it talks to are still
    // there.
    void TearDown() override
    {
        power.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("rogue"));
    }

    // Not done in SetUp, so that a test can take logind off the bus before the object first looks
    // for it.
    LogindPowerEvents &make()
    {
        power = std::make_unique<LogindPowerEvents>(QDBusConnection::systemBus());
        return *power;
    }

    // A true result from send() means only that the message was queued, so callers still have to
    // wait for its effect.
    static void send(QDBusConnection &from, const QString &path, const QString &interface, const QString &name,
                     const QVariantList &arguments = {})
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(arguments);
        ASSERT_TRUE(from.send(signal));
    }

    // logind sends true just before the machine sleeps and false after it has woken.
    void prepareForSleep(QDBusConnection &from, bool starting)
    {
        send(from, LogindPowerEvents::managerPath, LogindPowerEvents::managerInterface, "PrepareForSleep",
             {starting});
    }

    /// Lets the bus deliver what is under way.
    static void settle()
    {
        // The question to the bus blocks until answered, and what the bus had queued for this
        // connection before the answer arrives ahead of it. The condition below is never met, so
        // the event loop then runs for the full 100 ms to deliver it.
        QDBusConnection::systemBus().interface()->isServiceRegistered(QStringLiteral("org.example.none"));
        spinUntil([] { return false; }, 100);
    }

    test::FakeLogind fake;
    // Must stay below fake, as members are initialized in the order of their declaration.
    QDBusConnection &logind = fake.bus();
    QDBusConnection rogue{QString()};
    std::unique_ptr<LogindPowerEvents> power;
};

TEST_F(LogindPowerEventsDBusTest, HoldsSleepAndLetsEachSleepGoExactlyOnce)
{
    LogindPowerEvents &events = make();
    // The spies are connected before registering, so that no early signal is missed.
    QSignalSpy willSleep(&events, &PowerEvents::willSleep);
    QSignalSpy didWake(&events, &PowerEvents::didWake);
    ASSERT_TRUE(events.registerForSleep());
    ASSERT_TRUE(spinUntil([&] { return events.holdsSleep(); }));
    ASSERT_EQ(fake.inhibitCalls.size(), 1);
    // The fake joins the arguments of Inhibit with bars: what, who, why and mode. The mode must be
    // delay, which holds a sleep up for a limited time; block would forbid it.
    EXPECT_TRUE(fake.inhibitCalls.first().startsWith("sleep|Larkspire|"));
    EXPECT_TRUE(fake.inhibitCalls.first().endsWith("|delay"));
    EXPECT_FALSE(fake.released(0));
    // How long logind holds a sleep, for the unmount's time-out.
    ASSERT_TRUE(spinUntil([&] { return events.sleepHoldLimit().has_value(); }));
    EXPECT_EQ(*events.sleepHoldLimit(), 5.0);

    prepareForSleep(logind, true);
    ASSERT_TRUE(spinUntil([&] { return willSleep.count() == 1; }));
    // The signal carries the id of this sleep, which allowSleep needs back to know which sleep is
    // being answered.
    const quint64 first = willSleep.at(0).at(0).toULongLong();
    events.allowSleep(first);
    // The object drops its hold at once, but the fake learns of it only through the closed file
    // descriptor, hence the wait below.
    EXPECT_FALSE(events.holdsSleep());
    ASSERT_TRUE(spinUntil([&] { return fake.released(0); }));

    // Waking takes a new hold; the old sleep's id lets nothing more go.
    prepareForSleep(logind, false);
    ASSERT_TRUE(spinUntil([&] { return didWake.count() == 1 && events.holdsSleep(); }));
    // One read end for each hold handed out: the first, now released, and the new one taken on
    // waking.
    ASSERT_EQ(fake.readEnds.size(), 2);
    events.allowSleep(first);
    settle();
    EXPECT_TRUE(events.holdsSleep());
    EXPECT_FALSE(fake.released(1));

    // A sleep the application never let go (logind slept after its delay):
    // a late answer after the wake keeps the hold for the next sleep.
    prepareForSleep(logind, true);
    ASSERT_TRUE(spinUntil([&] { return willSleep.count() == 2; }));
    const quint64 second = willSleep.at(1).at(0).toULongLong();
    // Ids must differ from sleep to sleep, or a late answer to one could let the next one go.
    EXPECT_NE(second, first);
    prepareForSleep(logind, false);
    ASSERT_TRUE(spinUntil([&] { return didWake.count() == 2; }));
    events.allowSleep(second);
    settle();
    EXPECT_TRUE(events.holdsSleep());
    EXPECT_FALSE(fake.released(1));
    // Still two requests: the second hold was never released, so the second wake keeps it instead
    // of asking for a third.
    EXPECT_EQ(fake.inhibitCalls.size(), 2);

    events.deregister();
    ASSERT_TRUE(spinUntil([&] { return fake.released(1); }));
}

TEST_F(LogindPowerEventsDBusTest, SignalsFromAnyoneButLogindAreIgnored)
{
    LogindPowerEvents &events = make();
    QSignalSpy willSleep(&events, &PowerEvents::willSleep);
    QSignalSpy locked(&events, &PowerEvents::screenLocked);
    ASSERT_TRUE(events.registerForSleep());
    events.registerForScreenLock();
    // The session's path is looked up asynchronously. A Lock sent before it is known could go
    // unnoticed, and the test would then prove nothing about the sender.
    ASSERT_TRUE(spinUntil([&] { return events.sessionPath() == sessionPath; }));

    // Path, interface and signal name are just those of logind; only the sender differs.
    prepareForSleep(rogue, true);
    send(rogue, sessionPath, LogindPowerEvents::sessionInterface, "Lock");
    settle();
    EXPECT_EQ(willSleep.count(), 0);
    EXPECT_EQ(locked.count(), 0);

    // The same signals from logind arrive.
    send(logind, sessionPath, LogindPowerEvents::sessionInterface, "Lock");
    prepareForSleep(logind, true);
    // Shows that the object was listening all along, so the zero counts above come from the sender
    // and not from a missing subscription.
    ASSERT_TRUE(spinUntil([&] { return willSleep.count() == 1 && locked.count() == 1; }));
}

TEST_F(LogindPowerEventsDBusTest, LockAndUnlockArriveOnceEach)
{
    LogindPowerEvents &events = make();
    QSignalSpy locked(&events, &PowerEvents::screenLocked);
    QSignalSpy unlocked(&events, &PowerEvents::screenUnlocked);
    events.registerForScreenLock();
    ASSERT_TRUE(spinUntil([&] { return events.sessionPath() == sessionPath; }));

    // One lock is announced in two ways, by the Lock signal and by the LockedHint property, and
    // must be reported once.
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    send(logind, sessionPath, LogindPowerEvents::sessionInterface, "Lock");
    send(logind, sessionPath, properties, "PropertiesChanged",
         {LogindPowerEvents::sessionInterface, QVariantMap{{"LockedHint", true}}, QStringList()});
    ASSERT_TRUE(spinUntil([&] { return locked.count() == 1; }));
    // The other way round from the lock: the property comes first and the signal second, so
    // neither order may count twice.
    send(logind, sessionPath, properties, "PropertiesChanged",
         {LogindPowerEvents::sessionInterface, QVariantMap{{"LockedHint", false}}, QStringList()});
    send(logind, sessionPath, LogindPowerEvents::sessionInterface, "Unlock");
    ASSERT_TRUE(spinUntil([&] { return unlocked.count() == 1; }));
    // Another interface's properties say nothing about the lock.
    send(logind, sessionPath, properties, "PropertiesChanged",
         {QStringLiteral("org.example.Other"), QVariantMap{{"LockedHint", true}}, QStringList()});
    // spinUntil stopped at the first unlock, so a duplicate could still be under way. Only after
    // this wait do the counts of 1 mean anything.
    settle();
    EXPECT_EQ(locked.count(), 1);
    EXPECT_EQ(unlocked.count(), 1);
}

TEST_F(LogindPowerEventsDBusTest, WithoutLogindThereIsNoSleepRegistration)
{
    // Only the name is given up. The bus itself stays reachable, which is a different case from
    // having no bus.
    logind.unregisterService(LogindPowerEvents::serviceName);
    LogindPowerEvents &events = make();
    EXPECT_FALSE(events.registerForSleep());
    EXPECT_FALSE(events.holdsSleep());
}

TEST_F(LogindPowerEventsDBusTest, ALogindThatAppearsLaterIsFollowedAndHoldsSleep)
{
    logind.unregisterService(LogindPowerEvents::serviceName);
    LogindPowerEvents &events = make();
    QSignalSpy followed(&events, &PowerEvents::sleepFollowed);
    QSignalSpy willSleep(&events, &PowerEvents::willSleep);
    QSignalSpy locked(&events, &PowerEvents::screenLocked);
    ASSERT_FALSE(events.registerForSleep());
    events.registerForScreenLock();
    // Without the wait, the two checks below would pass before a request or signal had any time to
    // arrive.
    settle();
    EXPECT_TRUE(fake.inhibitCalls.isEmpty());
    EXPECT_EQ(followed.count(), 0);

    ASSERT_TRUE(logind.registerService(LogindPowerEvents::serviceName));
    // Nobody registers again: the name appearing on the bus is enough to take the hold and to send
    // sleepFollowed.
    ASSERT_TRUE(spinUntil([&] { return events.holdsSleep() && followed.count() == 1; }));
    EXPECT_EQ(fake.inhibitCalls.size(), 1);
    EXPECT_TRUE(events.registerForSleep());
    ASSERT_TRUE(spinUntil([&] { return events.sleepHoldLimit().has_value(); }));
    ASSERT_TRUE(spinUntil([&] { return !events.sessionPath().isEmpty(); }));

    // From then on its signals count as they do for a logind found at once.
    prepareForSleep(logind, true);
    ASSERT_TRUE(spinUntil([&] { return willSleep.count() == 1; }));
    events.allowSleep(willSleep.at(0).at(0).toULongLong());
    ASSERT_TRUE(spinUntil([&] { return fake.released(0); }));
    send(logind, sessionPath, LogindPowerEvents::sessionInterface, "Lock");
    ASSERT_TRUE(spinUntil([&] { return locked.count() == 1; }));
    // Neither the repeated registration nor the sleep in between announces it a second time.
    EXPECT_EQ(followed.count(), 1);
}

TEST_F(LogindPowerEventsDBusTest, AfterDeregisteringALogindThatAppearsIsNotFollowed)
{
    logind.unregisterService(LogindPowerEvents::serviceName);
    LogindPowerEvents &events = make();
    QSignalSpy followed(&events, &PowerEvents::sleepFollowed);
    ASSERT_FALSE(events.registerForSleep());
    // Also ends the wait for a logind that has yet to appear; otherwise the name registered next
    // would lead to a new hold.
    events.deregister();
    ASSERT_TRUE(logind.registerService(LogindPowerEvents::serviceName));
    settle();
    EXPECT_EQ(followed.count(), 0);
    EXPECT_TRUE(fake.inhibitCalls.isEmpty());
}

TEST_F(LogindPowerEventsDBusTest, ABusThatCannotBeReachedIsNoRegistrationAndOneWarning)
{
    // The log is shared by the whole process, so entries of earlier tests would be counted too.
    Log::clearEntries();
    // No connection was opened under this name, so the object gets one that is not connected.
    LogindPowerEvents events(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_FALSE(events.registerForSleep());
    events.registerForScreenLock();
    EXPECT_FALSE(events.registerForSleep());
    // Answering and deregistering without a registration must do nothing, and must not log a
    // warning or an error.
    events.allowSleep(1);
    events.deregister();

    QStringList warnings;
    for (const LogEntry &entry : Log::entries()) {
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message.toStdString();
        if (entry.level == LogLevel::Warning)
            warnings << entry.message;
    }
    // Two tries for sleep and one for the screen lock share a single warning.
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Sleep and screen lock are not followed: no system bus")});
    EXPECT_EQ(events.notFollowedCause(), PowerEvents::NotFollowedCause::noSystemBus);
}

TEST_F(LogindPowerEventsDBusTest, WithoutASystemBusTheApplicationsLogSaysOneThingOnSleep)
{
    Log::clearEntries();
    LogindPowerEvents events(QDBusConnection(QStringLiteral("never-connected")));
    // The delegate gets pointers to the events, defaults and notification center, so all three are
    // declared before it and outlive it.
    AppDelegate::Environment env;
    env.power = &events;
    env.isSandboxed = [] { return true; };
    UserDefaults defaults;
    env.defaults = &defaults;
    NotificationCenter workspace;
    env.workspace = &workspace;
    AppDelegate delegate({}, env);
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(delegate.isRegisteredForSleep());

    QStringList said;
    for (const LogEntry &entry : Log::entries()) {
        // Leaving out the first letter matches both "Sleep" and "sleep". Entries of every level
        // count, so the delegate may not add a line of its own about the failed registration.
        if (entry.message.contains(QStringLiteral("leep")))
            said << entry.message;
    }
    EXPECT_EQ(said, QStringList{QStringLiteral("Sleep and screen lock are not followed: no system bus")});
}

TEST_F(LogindPowerEventsDBusTest, WithoutLogindSleepAndLockAreOneWarning)
{
    logind.unregisterService(LogindPowerEvents::serviceName);
    Log::clearEntries();
    LogindPowerEvents &events = make();
    EXPECT_FALSE(events.registerForSleep());
    events.registerForScreenLock();
    // The session look-up is answered (with an error) asynchronously.
    settle();

    QStringList warnings;
    for (const LogEntry &entry : Log::entries()) {
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message.toStdString();
        if (entry.level == LogLevel::Warning)
            warnings << entry.message;
    }
    // The bus answers but nobody owns logind's name, so the text and the cause differ from those
    // for a missing bus. The failed session look-up must not add a second warning.
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Sleep and screen lock are not followed: logind is not running")});
    EXPECT_EQ(events.notFollowedCause(), PowerEvents::NotFollowedCause::noLoginManager);
}

} // namespace

