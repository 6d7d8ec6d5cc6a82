/*
 * Tests AppDelegate from launch to termination with its surroundings replaced by recording fakes.
 * The fixture hands the delegate callbacks and fakes that append to one shared list, so the order
 * of steps across services, power events and the background check can be compared as a whole.
 * Alerts travel from DriveManager through the delegate to a scripted presenter, which supplies the
 * answer and keeps what was shown. The Full Disk Access probe runs on a background queue, so tests
 * that depend on its result spin the main thread until the delegate signals the end of the check.
 * Settings live in a scoped store that outlasts a single delegate, which lets a test simulate a
 * second launch by building another one.
 */
#include "Utilities/AppDelegate.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Dispatch.h"
#include "Utilities/FullDiskAccessChecker.h"
#include "Utilities/Log.h"
#include "support/FakePowerEvents.h"
#include "support/ScriptedAlertPresenter.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

// Collects what an alert's actions did. The action lambdas keep a reference to it, so it has to
// outlive the alert built from it.
struct Calls {
    QStringList calls;
};

// The stored flag that silences the question on later launches. Tests check it both by value and
// by presence, because an absent key and a stored false are different outcomes.
const QString fdaKey = QStringLiteral("hasPromptedForFullDiskAccess");

AppAlert plain(const QString &title)
{
    return AppAlert::basic(title, QStringLiteral("message"));
}

// Member order matters here: the fakes and stores the delegate points to are declared before it
// and so outlive it, while the lists its callbacks write to are declared after it and would be
// destroyed first. TearDown therefore drops the delegate explicitly.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<PersistenceManager>(scope.defaults());
        DriveManager::Environment environment;
        // Without this the manager would refresh on creation, and the tests would start from
        // whatever that found instead of from a known state.
        environment.refreshOnCreation = false;
        drives = std::make_unique<DriveManager>(store.get(), environment);
        // The power fake writes into the same list as the services, which is what makes an order
        // such as "accessory" before "registerForSleep" visible.
        power.log = &log;
        // Log entries are shared between tests in the process, so leftovers from an earlier test
        // could satisfy or break the test that reads them.
        Log::clearEntries();
    }

    void TearDown() override
    {
        // The delegate goes first, while the lists and fakes its callbacks use still exist. Then
        // the global queue is drained, because a probe still running there captures the fixture
        // and would touch destroyed members.
        delegate.reset();
        Dispatch::waitForGlobalIdle();
    }

    /// Services that record each step in `log`.
    AppDelegate::Services recordingServices()
    {
        AppDelegate::Services services;
        services.makeAccessory = [this] { log << "accessory"; };
        services.startNotifications = [this] { log << "notifications"; };
        services.keepAliveSweep = [this](bool reset) { log << (reset ? "keepAlive(reset)" : "keepAlive"); };
        services.startIdleUnmount = [this] { log << "idleUnmount"; };
        services.startWakeRemount = [this] { log << "wakeRemount"; };
        // Keeps the predicate the delegate hands over, so that a test can ask it at different
        // moments, even after the delegate is gone.
        services.setWaitsForUnlock = [this](std::function<bool()> test) {
            log << "waitsForUnlock";
            waitsForUnlock = std::move(test);
        };
        // Goes to its own list, not to `log`: starting the wake remount service is a launch step,
        // whereas a run is a later reaction to an unlock.
        services.runWakeRemount = [this](const QString &reason) { wakeRuns << reason; };
        services.mountLoginShares = [this] { log << "loginShares"; };
        services.cancelVerifications = [this] { log << "cancelVerifications"; };
        return services;
    }

    /// An environment around the fakes; the probe answers `granted`.
    AppDelegate::Environment environment(bool granted = true)
    {
        AppDelegate::Environment env;
        env.defaults = &scope.defaults();
        env.drives = drives.get();
        env.alerts = &alerts;
        env.power = &power;
        env.workspace = &workspaceCenter;
        env.isSandboxed = [this] { return sandboxed; };
        // Runs on a background thread, hence the atomic counter. The count belongs to the fixture
        // and adds up over several delegates in one test.
        env.probeFullDiskAccess = [this, granted] {
            ++probes;
            return granted;
        };
        // The entry is written on the calling thread before the work is queued. It marks when the
        // check was started, not when the probe ran, so its place in `log` is deterministic.
        env.runInBackground = [this](std::function<void()> fn) {
            log << "fullDiskAccess";
            Dispatch::global(std::move(fn), QoS::UserInitiated);
        };
        // An empty result means the settings opened; a text is the explanation shown to the user
        // in a second alert.
        env.openFullDiskAccessSettings = [this] {
            ++settingsOpened;
            return openingFailure;
        };
        return env;
    }

    // The assignment builds the new delegate before it destroys the old one. Tests that simulate a
    // relaunch reset `delegate` first, so that two never exist at once. The returned reference is
    // valid until the next reset or make.
    AppDelegate &make(AppDelegate::Environment env)
    {
        delegate = std::make_unique<AppDelegate>(recordingServices(), std::move(env));
        return *delegate;
    }

    /// Launches and waits for the Full Disk Access check to end.
    bool launchAndFinishCheck(AppDelegate &d)
    {
        // The spy is attached before launching so that the signal cannot be missed. This helper
        // suits launches that really run the check; tests of a skipped check wait for the queue to
        // go idle instead.
        QSignalSpy finished(&d, &AppDelegate::fullDiskAccessCheckFinished);
        d.applicationDidFinishLaunching();
        return spinUntil([&] { return finished.count() == 1; });
    }

    PlatformScope scope;
    NotificationCenter workspaceCenter;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<DriveManager> drives;
    FakePowerEvents power;
    ScriptedAlertPresenter alerts;
    std::unique_ptr<AppDelegate> delegate;
    QStringList log;
    QStringList wakeRuns;
    std::function<bool()> waitsForUnlock;
    std::atomic<int> probes{0};
    int settingsOpened = 0;
    // Empty by default, so opening the settings succeeds unless a test sets a text.
    std::optional<QString> openingFailure;
    bool sandboxed = false;
};

// Launch --------------------------------------------------------------------------

TEST_F(AppDelegateTest, LaunchRunsEveryStepOnceInOrder)
{
    // An alert published before the subscription is not shown; one published
    // while registering for sleep is: the subscription comes between.
    AppDelegate::Services services = recordingServices();
    // Replaces the recording step but still logs, so the expected order stays complete. It
    // publishes an alert at the first step, before the delegate listens.
    services.makeAccessory = [this] {
        log << "accessory";
        drives->setUserActionError(plain("before subscription"));
    };
    power.onRegisterForSleep = [this] { drives->setUserActionError(plain("after subscription")); };
    delegate = std::make_unique<AppDelegate>(services, environment());

    delegate->applicationDidFinishLaunching();
    // The second call must add nothing: the exact list comparison below would show any repeated
    // step.
    delegate->applicationDidFinishLaunching();

    // Compared without spinning, so each step has to be started synchronously by the launch call.
    // "fullDiskAccess" precedes "notifications" although its probe may still be running.
    EXPECT_EQ(log, QStringList({"accessory", "registerForSleep", "registerForScreenLock", "waitsForUnlock",
                                "fullDiskAccess", "notifications", "keepAlive", "idleUnmount", "wakeRemount",
                                "loginShares"}));
    ASSERT_TRUE(spinUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown.first().title, QStringLiteral("after subscription"));
    EXPECT_TRUE(delegate->isRegisteredForSleep());
}

TEST_F(AppDelegateTest, AHangingFullDiskAccessProbeDelaysNoLaterStep)
{
    test::Gate gate;
    AppDelegate::Environment env = environment();
    env.probeFullDiskAccess = [&gate] {
        // Blocks the background thread until the test opens the gate, standing in for a probe that
        // hangs.
        gate.wait();
        return false;
    };
    AppDelegate &d = make(env);
    QSignalSpy finished(&d, &AppDelegate::fullDiskAccessCheckFinished);

    d.applicationDidFinishLaunching();
    // These two checks must not end the test early: returning before the gate opens would leave
    // the probe waiting on a gate that no longer exists.
    EXPECT_EQ(log.last(), QStringLiteral("loginShares"));
    EXPECT_TRUE(alerts.asked.isEmpty());

    gate.open();
    ASSERT_TRUE(spinUntil([&] { return finished.count() == 1; }));
    // The question appears only once the probe has answered false, which shows that its result is
    // still used after the rest of the launch has finished.
    EXPECT_EQ(alerts.asked.size(), 1);
}

TEST_F(AppDelegateTest, ASystemWithoutSleepMessagesFallsBackToTheWorkspace)
{
    power.offersSleep = false;
    AppDelegate &d = make(environment());
    d.applicationDidFinishLaunching();
    EXPECT_FALSE(d.isRegisteredForSleep());
    EXPECT_TRUE(power.calls.contains("registerForScreenLock"));
    // The fallback is said once, quietly: the power events warn about what is missing.
    bool logged = false;
    for (const LogEntry &entry : Log::entries()) {
        // Accumulates over the entries, since the message may stand anywhere among them. The loop
        // also goes through all entries to make sure none has error level.
        logged = logged || entry.message.contains("workspace sleep notification");
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message.toStdString();
    }
    EXPECT_TRUE(logged);
    // The fallback holds nothing: a will-sleep from the workspace lets nothing go.
    workspaceCenter.post(Workspace::WillSleepNotification);
    EXPECT_TRUE(power.allowed.isEmpty());
}

TEST_F(AppDelegateTest, DamagedSettingsAreToldOnceWithTheKeptCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given explicitly because the text contains a zero byte, at which a plain C
        // string would end. The 34 bytes are 7 + 8 for the opening tags, 1 for the letter, 1 for
        // the zero byte and 9 + 8 for the closing tags.
        file.write(QByteArray("<plist><string>a\0</string></plist>", 34));
    }
    UserDefaults damaged(path);
    // The copy is already there after construction, before any delegate exists; the delegate
    // merely reports it.
    ASSERT_TRUE(damaged.damagedCopy().has_value());
    AppDelegate::Environment env = environment();
    env.defaults = &damaged;
    AppDelegate &first = make(env);
    ASSERT_TRUE(launchAndFinishCheck(first));
    // Needs its own wait, because the end of the Full Disk Access check says nothing about when
    // this alert is shown. Access is granted here, so the one question can only be about the
    // settings.
    ASSERT_TRUE(spinUntil([&] { return alerts.asked.size() == 1; }));
    const ScriptedAlertPresenter::Question &q = alerts.asked.first();
    EXPECT_EQ(q.title, QStringLiteral("Settings Could Not Be Read"));
    EXPECT_TRUE(q.message.endsWith(*damaged.damagedCopy())) << qPrintable(q.message);
    EXPECT_EQ(q.style, AppAlert::Style::warning);
    EXPECT_EQ(q.buttons, QStringList{"OK"});

    // The next start reads the same path and has nothing to tell.
    delegate.reset();
    UserDefaults again(path);
    env.defaults = &again;
    AppDelegate &second = make(env);
    ASSERT_TRUE(launchAndFinishCheck(second));
    // Gives a wrongly queued second alert the chance to appear before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.asked.size(), 1);
}

// Full Disk Access --------------------------------------------------------------------

TEST_F(AppDelegateTest, AMissingFullDiskAccessIsAskedForOnceAcrossLaunches)
{
    // Choices are indexes into the buttons in the order shown: 0 is "Open Folder", 1 is "Later".
    alerts.choices = {1}; // Later
    AppDelegate &first = make(environment(false));
    ASSERT_TRUE(launchAndFinishCheck(first));

    // No further wait is needed: the finished signal comes after the question has been asked and
    // answered.
    ASSERT_EQ(alerts.asked.size(), 1);
    const ScriptedAlertPresenter::Question &q = alerts.asked.first();
    EXPECT_EQ(q.title, QStringLiteral("Full Disk Access Recommended"));
    // Where the check looks on this computer and what to do there.
    EXPECT_EQ(q.message, QStringLiteral("To ensure Larkspire can see all disk types and prevent errors, please grant "
                                        "Full Disk Access.\n\nOn this computer, Larkspire has it when your user may "
                                        "read the folder %1. Click “Open Folder” to show it in your file manager, "
                                        "then allow reading it, or run chmod u+rx on it.")
                             .arg(FullDiskAccessChecker::protectedFolder()));
    EXPECT_EQ(q.buttons, QStringList({"Open Folder", "Later"}));
    EXPECT_EQ(q.style, AppAlert::Style::informational);
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_TRUE(scope.defaults().boolValue(fdaKey));

    // The next launch is silent even though access is still missing.
    delegate.reset();
    AppDelegate &second = make(environment(false));
    second.applicationDidFinishLaunching();
    // Waits for the queue, not for the finished signal, because this launch is expected to skip
    // the check. The probe count of 1 below covers both launches and proves that the second did
    // not even probe.
    Dispatch::waitForGlobalIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.asked.size(), 1);
    EXPECT_EQ(probes, 1);
}

TEST_F(AppDelegateTest, OpenSystemSettingsOpensThePaneAndStillMarksThePrompt)
{
    alerts.choices = {0};
    AppDelegate &d = make(environment(false));
    ASSERT_TRUE(launchAndFinishCheck(d));
    EXPECT_EQ(settingsOpened, 1);
    // Opening succeeded, so no follow-up alert comes after the question.
    EXPECT_EQ(alerts.asked.size(), 1);
    EXPECT_TRUE(scope.defaults().boolValue(fdaKey));
}

TEST_F(AppDelegateTest, SettingsThatCannotBeOpenedAreFollowedByWhatToDoInstead)
{
    // The first 0 chooses "Open Folder"; the second answers the follow-up alert, whose single
    // button is "OK".
    alerts.choices = {0, 0};
    openingFailure = QStringLiteral("Make the folder readable.");
    AppDelegate &d = make(environment(false));
    ASSERT_TRUE(launchAndFinishCheck(d));
    EXPECT_EQ(settingsOpened, 1);
    ASSERT_EQ(alerts.asked.size(), 2);
    EXPECT_EQ(alerts.asked[1].title, QStringLiteral("Could Not Open the Settings"));
    EXPECT_EQ(alerts.asked[1].message, QStringLiteral("Make the folder readable."));
    EXPECT_EQ(alerts.asked[1].buttons, QStringList({"OK"}));
    EXPECT_TRUE(scope.defaults().boolValue(fdaKey));
}

TEST_F(AppDelegateTest, GrantedAccessLeavesTheFlagAbsentSoTheNextLaunchChecksAgain)
{
    AppDelegate &d = make(environment(true));
    ASSERT_TRUE(launchAndFinishCheck(d));
    EXPECT_TRUE(alerts.asked.isEmpty());
    // Tests for presence, not for false: a granted check must write nothing, so that access
    // revoked later can still lead to the question.
    EXPECT_FALSE(scope.defaults().contains(fdaKey));

    // Revoked later: the next launch asks.
    delegate.reset();
    AppDelegate &next = make(environment(false));
    ASSERT_TRUE(launchAndFinishCheck(next));
    EXPECT_EQ(alerts.asked.size(), 1);
}

TEST_F(AppDelegateTest, ASandboxedRunNeverProbesAsksOrWrites)
{
    sandboxed = true;
    // The probe would answer false, so a check that slipped through would show up as a probe, a
    // log entry, a question or a stored flag.
    AppDelegate &d = make(environment(false));
    d.applicationDidFinishLaunching();
    Dispatch::waitForGlobalIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(probes, 0);
    EXPECT_FALSE(log.contains("fullDiskAccess"));
    EXPECT_TRUE(alerts.asked.isEmpty());
    EXPECT_FALSE(scope.defaults().contains(fdaKey));
}

TEST(FullDiskAccessChecker, ProbesTheProtectedFolderOfTheSimulatedMac)
{
    QTemporaryDir mac;
    // Roots the platform's paths in the temporary folder, so the result does not depend on the
    // machine running the test.
    PlatformScope scope(mac.path());
    const QString folder = FullDiskAccessChecker::protectedFolder();
    EXPECT_EQ(folder, mac.filePath("Library/Application Support/com.apple.TCC"));

    EXPECT_FALSE(FullDiskAccessChecker::canList(folder)); // missing: not granted
    // The same path is asked before and after its creation, so an answer remembered from the first
    // call would fail here.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(FullDiskAccessChecker::canList(folder));
    EXPECT_TRUE(FullDiskAccessChecker::currentlyGranted());
    QTemporaryDir other;
    QFile file(other.filePath("TCC"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(FullDiskAccessChecker::canList(file.fileName())); // a file is no folder
    ASSERT_TRUE(FullDiskAccessChecker::settingsURL());
    EXPECT_EQ(FullDiskAccessChecker::settingsURL()->toString(),
              QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));
}

// Alerts -------------------------------------------------------------------------------

TEST_F(AppDelegateTest, EachAnswerRunsOnlyItsKindsActionAndClearsTheAlert)
{
    // One row of the table: how to build the alert, how the user answers, and the exact calls
    // expected. An empty list means that the answer must run no action.
    struct Case {
        const char *name;
        std::function<AppAlert(Calls &)> make;
        AlertAnswer answer;
        QStringList expected;
    };
    auto rename = [](Calls &c) {
        AppAlert a = plain("rename");
        a.kind = AppAlertKind::renameVolume(
            {"Name", [](const QString &) { return std::nullopt; }, [&c](const QString &n) { c.calls << "rename:" + n; }});
        return a;
    };
    // Returns a maker, so the same alert can be built with and without the Forget box. The
    // recorded text has the form "unlock:password:remember:forget", with "-" for a flag that is
    // false.
    auto locked = [](bool offersForget) {
        return [offersForget](Calls &c) {
            AppAlert a = plain("locked");
            a.kind = AppAlertKind::lockedVolume({offersForget, [&c](const QString &p, bool remember, bool forget) {
                                                     c.calls << QStringLiteral("unlock:%1:%2:%3")
                                                                    .arg(p, remember ? "r" : "-", forget ? "f" : "-");
                                                 }});
            return a;
        };
    };
    auto forceEject = [](Calls &c) {
        AppAlert a = plain("eject");
        a.kind = AppAlertKind::forceEject([&c] { c.calls << "forceEject"; });
        return a;
    };
    auto forceUnmount = [](Calls &c) {
        AppAlert a = plain("unmount");
        a.kind = AppAlertKind::forceUnmount([&c] { c.calls << "forceUnmount"; });
        return a;
    };
    auto backup = [](Calls &c) {
        AppAlert a = plain("backup");
        a.kind = AppAlertKind::timeMachineBackup(
            {"Eject Anyway", [&c] { c.calls << "proceed"; }, [&c] { c.calls << "skip"; }});
        return a;
    };
    const AlertAnswer first{0, std::nullopt, std::nullopt};
    const AlertAnswer second{1, std::nullopt, std::nullopt};
    // An index of -1 stands for an alert closed without pressing a button.
    const AlertAnswer closed{-1, std::nullopt, std::nullopt};
    const AlertAnswer renamed{0, QStringLiteral(" New Name "), std::nullopt};
    // Carries a text although it cancels, so the test proves that the button decides and not the
    // presence of input. The cancelled password answer below does the same.
    const AlertAnswer renameCancelled{1, QStringLiteral("Other"), std::nullopt};
    // Both flags are true. With a Forget box this gives "unlock:pw:r:f"; without one the forget
    // flag has to be dropped, giving "unlock:pw:r:-".
    const AlertAnswer password{0, std::nullopt, AlertAnswer::Password{"pw", true, true}};
    const AlertAnswer passwordCancelled{1, std::nullopt, AlertAnswer::Password{"pw", true, true}};

    const Case cases[] = {
        {"rename passes the text as typed", rename, renamed, {"rename: New Name "}},
        {"rename without a field calls nothing", rename, first, {}},
        {"rename cancelled", rename, renameCancelled, {}},
        {"unlock with the Forget box", locked(true), password, {"unlock:pw:r:f"}},
        {"unlock without a Forget box never forgets", locked(false), password, {"unlock:pw:r:-"}},
        {"unlock cancelled", locked(true), passwordCancelled, {}},
        {"unlock without its fields calls nothing", locked(true), first, {}},
        {"force eject", forceEject, first, {"forceEject"}},
        {"force eject cancelled", forceEject, second, {}},
        {"force unmount", forceUnmount, first, {"forceUnmount"}},
        {"force unmount closed", forceUnmount, closed, {}},
        {"Time Machine proceed", backup, first, {"proceed"}},
        {"Time Machine skip", backup, second, {"skip"}},
        {"Time Machine closed counts as skip", backup, closed, {"skip"}},
        {"basic", [](Calls &) { return plain("basic"); }, first, {}},
    };
    // The delegate is not launched, so it is not yet subscribed to published alerts. Each alert is
    // thus shown once, by the direct call in the loop.
    AppDelegate &d = make(environment());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        const AppAlert alert = c.make(calls);
        // Published first so that there is something to clear; otherwise the last check of the
        // loop would pass without proving anything.
        drives->setUserActionError(alert);
        alerts.answers = {c.answer};
        d.showAlert(alert);
        EXPECT_EQ(calls.calls, c.expected);
        EXPECT_FALSE(drives->userActionError().has_value());
    }
}

TEST_F(AppDelegateTest, PublishedAlertsAreShownOneAtATimeInOrder)
{
    AppDelegate &d = make(environment());
    d.applicationDidFinishLaunching();
    // One arrives while another is on screen, and a confirmation publishes the next.
    alerts.whileShown = [this](const AppAlert &shown) {
        if (shown.title == "first")
            drives->setUserActionError(plain("arrived meanwhile"));
    };
    AppAlert first = plain("first");
    AppAlert unmount = plain("force");
    unmount.kind = AppAlertKind::forceUnmount([this] { drives->setUserActionError(plain("after the action")); });
    // The second answer presses button 0 on "force", which runs its action and publishes the
    // fourth alert.
    alerts.answers = {AlertAnswer{}, AlertAnswer{0, std::nullopt, std::nullopt}};

    drives->setUserActionError(first);
    // Published before the event loop runs. DriveManager exposes a single current alert, so the
    // delegate has to keep "first" in its own queue for both to be shown.
    drives->setUserActionError(unmount);
    ASSERT_TRUE(spinUntil([&] { return alerts.shown.size() == 4; }));
    QStringList titles;
    for (const AppAlert &a : alerts.shown)
        titles << a.title;
    EXPECT_EQ(titles, QStringList({"first", "force", "arrived meanwhile", "after the action"}));
    // A depth of 1 means that no alert was opened on top of another, although two were published
    // while one was being handled.
    EXPECT_EQ(alerts.maxDepth, 1);
    EXPECT_FALSE(drives->userActionError().has_value());
    EXPECT_EQ(d.pendingAlertCount(), 0);
}

// Sleep and screen lock --------------------------------------------------------------------

TEST_F(AppDelegateTest, EverySleepMessageIsLetGoOnce)
{
    AppDelegate &d = make(environment());
    d.applicationDidFinishLaunching();
    power.sendCanSleep(3);
    power.sendWillSleep(7);
    // Checked without spinning: with ejecting on sleep off, both messages are answered before the
    // send call returns. The numbers identify the messages and must come back unchanged.
    EXPECT_EQ(power.allowed, QList<quint64>({3, 7}));
    // With nothing to unmount, the sleep goes once the main queue has run.
    scope.defaults().setValue("ejectOnSleepEnabled", true);
    power.sendWillSleep(8);
    ASSERT_TRUE(spinUntil([&] { return power.allowed.size() == 3; }));
    EXPECT_EQ(power.allowed, QList<quint64>({3, 7, 8}));
}

TEST_F(AppDelegateTest, ScreenLockDecidesWhetherAWakeWaitsAndUnlockStartsTheRun)
{
    AppDelegate &d = make(environment());
    d.applicationDidFinishLaunching();
    // Launch must have handed over the predicate; calling an empty std::function would throw.
    ASSERT_TRUE(waitsForUnlock);

    // Unlock without a lock seen (started while locked): nothing.
    scope.defaults().setValue("unmountOnScreenLockEnabled", true);
    power.sendUnlock();
    EXPECT_TRUE(wakeRuns.isEmpty());

    power.sendLock();
    EXPECT_TRUE(d.isScreenLocked());
    // The wake waits when the screen is locked and the setting is on. The setting is read at each
    // call, as the next lines show by turning it off and on during the same lock.
    EXPECT_TRUE(waitsForUnlock());
    scope.defaults().setValue("unmountOnScreenLockEnabled", false);
    EXPECT_FALSE(waitsForUnlock());
    scope.defaults().setValue("unmountOnScreenLockEnabled", true);

    power.sendUnlock();
    EXPECT_FALSE(d.isScreenLocked());
    EXPECT_FALSE(waitsForUnlock());
    // The exact list also proves that the earlier unlock, which had no lock before it, started no
    // run.
    EXPECT_EQ(wakeRuns, QStringList({"Screen unlocked"}));

    // With the setting off, the unlock starts nothing.
    scope.defaults().setValue("unmountOnScreenLockEnabled", false);
    power.sendLock();
    power.sendUnlock();
    EXPECT_EQ(wakeRuns.size(), 1);

    // The test holds the delegate weakly.
    power.sendLock();
    scope.defaults().setValue("unmountOnScreenLockEnabled", true);
    delegate.reset();
    EXPECT_FALSE(waitsForUnlock());
}

TEST_F(AppDelegateTest, TerminationCancelsVerificationsAndLetsGoOfTheRegistrations)
{
    AppDelegate &d = make(environment());
    d.applicationDidFinishLaunching();
    // Drops the launch steps so that the comparison covers termination alone.
    log.clear();
    d.applicationWillTerminate();
    // The second call must not cancel or deregister again. Verifications are cancelled before the
    // power registrations are released.
    d.applicationWillTerminate();
    EXPECT_EQ(log, QStringList({"cancelVerifications", "deregister"}));
    // Events after termination reach nothing.
    power.sendLock();
    power.sendWillSleep(9);
    EXPECT_FALSE(d.isScreenLocked());
    // Message 9 stays unanswered because the delegate no longer receives power events.
    EXPECT_TRUE(power.allowed.isEmpty());
}

TEST_F(AppDelegateTest, TerminationBeforeLaunchReleasesNothing)
{
    AppDelegate &d = make(environment());
    d.applicationWillTerminate();
    // No "deregister" is expected, since nothing was registered without a launch. Cancelling
    // verifications does not depend on a launch and still happens.
    EXPECT_EQ(log, QStringList({"cancelVerifications"}));
    EXPECT_TRUE(power.calls.isEmpty());
}

} // namespace
