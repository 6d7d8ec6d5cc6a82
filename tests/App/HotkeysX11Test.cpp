/*
 * Presses real keys on an X display and checks what the hot key manager does with them. xdotool
 * sends the keys, XcbHotKeys receives those it has grabbed, and HotkeyManager runs the live bulk
 * operation on a simulated Mac, while the fixture counts runs and collects feedback instead of
 * showing it. Key events and grab releases travel through the X server, so the tests wait for an
 * effect with spinUntil before they check it. Keys, locks and layouts belong to the display and
 * outlast a test, so they are put back.
 */
#include "Managers/DriveManager.h"
#include "Managers/HotkeyManager.h"
#include "Platform/HotKeys.h"
#include "Platform/Linux/XcbHotKeys.h"
#include "Platform/Linux/XkbKeyboardLayout.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Views/Settings/ShortcutRecorderButton.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace larkspire;

namespace {

// Runs on the private display scripts/with-xvfb starts; without one it says why.
#define SKIP_WITHOUT_DISPLAY()                                                                                 \
    do {                                                                                                       \
        if (qEnvironmentVariableIsSet("LARKSPIRE_NO_X_REASON"))                                              \
            GTEST_SKIP() << qPrintable(qEnvironmentVariable("LARKSPIRE_NO_X_REASON"));                       \
        if (qEnvironmentVariableIsEmpty("DISPLAY"))                                                            \
            GTEST_SKIP() << "no X display (run through scripts/with-xvfb)";                                    \
    } while (false)

// True only for a normal exit with code 0. A program that cannot be started makes waitForFinished
// return false, just as a timeout does.
bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Without a target window xdotool injects keys through the XTEST extension, so they pass through
// the server's key grabs like those of a keyboard.
bool xdotool(const QStringList &arguments)
{
    return runTool(QStringLiteral("xdotool"), arguments);
}

// Counts exact matches in the hotkey category. The log is shared by the process, so a caller that
// expects an exact number clears it first.
int countLogLines(const QString &text)
{
    int count = 0;
    for (const LogEntry &entry : Log::entries())
        count += entry.category == QLatin1String("hotkey") && entry.message == text;
    return count;
}

// The simulated Mac with its managers, the real hot keys on the display, and a
// manager that runs the live bulk operations, counting runs and confirmations.
class HotkeysX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here returns from SetUp before anything is created and the test body does not
        // run, but TearDown still does.
        SKIP_WITHOUT_DISPLAY();
        mac = std::make_unique<SimulatedMacManagers>();
        ASSERT_TRUE(mac->isValid()) << qPrintable(mac->error());
        ASSERT_TRUE(mac->waitForDisks());
        // The candidates for unmounting come from the disk inventory, so it has to be filled
        // before a test counts them.
        keys = std::make_unique<XcbHotKeys>();
        HotkeyManager::Services services;
        services.hotKeys = keys.get();
        services.actions = [this](HotkeyAction action) {
            HotkeyManager::ActionHooks hooks = HotkeyManager::liveActions(action);
            // The capture copies the live operation before the assignment replaces it; the wrapper
            // counts the run and then calls that copy. The count therefore rises when an operation
            // starts, not when it ends.
            hooks.run = [this, action, run = hooks.run](std::function<void(int)> done) {
                ++runs[action];
                run(std::move(done));
            };
            return hooks;
        };
        services.showFeedback = [this](const HotkeyFeedback::Presentation &p) { shown.append(p); };
        // The manager keeps using the hot keys and the defaults, so both are created before it.
        manager = std::make_unique<HotkeyManager>(defaults(), services);
    }

    void TearDown() override
    {
        // Null after a skip or a failed SetUp; then there is no Mac whose defaults could be read
        // either.
        if (manager) {
            defaults().setValue(HotkeyManager::enabledKey, false);
            test::spinUntil([&] { return !manager->isListening(); });
        }
        // A test that stopped between keydown and keyup would leave the modifiers held on the
        // display for the tests after it. The result is ignored, since there may be no display.
        xdotool({QStringLiteral("keyup"), QStringLiteral("super+alt+shift+u")});
        // The reverse of the order of creation: the manager goes while its hot keys and defaults
        // still exist.
        manager.reset();
        keys.reset();
        mac.reset();
    }

    // Needs the Mac that SetUp creates.
    UserDefaults &defaults() { return mac->scope().defaults(); }

    // Listening starts in answer to the changed default, so a test may press keys only after this
    // wait.
    void enable()
    {
        defaults().setValue(HotkeyManager::enabledKey, true);
        ASSERT_TRUE(test::spinUntil([&] { return manager->isListening(); }));
    }

    // Reads the inventory as last refreshed; call refreshAndWait first when volumes have changed.
    int externalMounted() { return int(mac->driveManager().unmountAllCandidates().size()); }

    std::unique_ptr<SimulatedMacManagers> mac;
    std::unique_ptr<XcbHotKeys> keys;
    std::unique_ptr<HotkeyManager> manager;
    // An action that has not run is absent, and value() then gives 0.
    QMap<HotkeyAction, int> runs;
    QList<HotkeyFeedback::Presentation> shown;
};

} // namespace

TEST_F(HotkeysX11Test, SuperAltShiftUUnmountsTheExternalVolumesAlsoWithNumLockOn)
{
    enable();
    // Taken before the press, because the feedback names the number unmounted and nothing is left
    // to count afterwards.
    const int candidates = externalMounted();
    ASSERT_GT(candidates, 0);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("super+alt+shift+u")}));
    ASSERT_TRUE(test::spinUntil([&] { return !shown.isEmpty(); }, 60000));
    EXPECT_EQ(shown[0].message, HotkeyFeedback::pluralText("hotkey.unmounted", candidates));
    ASSERT_TRUE(mac->refreshAndWait());
    EXPECT_EQ(externalMounted(), 0);

    // Mounted again, then the same keys with Num Lock on.
    bool mounted = false;
    mac->driveManager().mountAllVolumes(false, MountTrigger::mountAll, [&](const QStringList &) { mounted = true; });
    ASSERT_TRUE(test::spinUntil([&] { return mounted; }, 60000));
    ASSERT_TRUE(mac->refreshAndWait());
    ASSERT_EQ(externalMounted(), candidates);
    // X matches a grab against the exact modifier state, and Num Lock is part of it: a grab for
    // the bare combination alone would miss the next press.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("super+alt+shift+u")}));
    // Switches the lock off again, since it is a state of the display.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
    ASSERT_TRUE(test::spinUntil([&] { return shown.size() == 2; }, 60000));
    ASSERT_TRUE(mac->refreshAndWait());
    EXPECT_EQ(externalMounted(), 0);
    EXPECT_EQ(runs.value(HotkeyAction::unmountAll), 2);
}

TEST_F(HotkeysX11Test, ASecondPressWithoutReleaseRunsNothing)
{
    enable();
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("super+alt+shift+u")}));
    // The first press has to be counted before the second is sent, or a single run could not be
    // told from a late one.
    ASSERT_TRUE(test::spinUntil([&] { return runs.value(HotkeyAction::unmountAll) == 1; }, 60000));
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("u")}));
    ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("super+alt+shift+u")}));
    // Key events arrive in order: once mount-all ran, the repeated press was seen.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+m")}));
    ASSERT_TRUE(test::spinUntil([&] { return runs.value(HotkeyAction::mountAll) == 1; }, 60000));
    EXPECT_EQ(runs.value(HotkeyAction::unmountAll), 1);
}

TEST_F(HotkeysX11Test, ACombinationAnotherClientHoldsIsUnavailableAndTheOthersWork)
{
    Log::clearEntries();
    XcbHotKeys otherClient;
    // The other client grabs first. Its id 7 is its own; key code 46 with command and shift is the
    // combination of mount-all, the one action that must then be unavailable.
    ASSERT_EQ(otherClient.registerHotKey(7, 46, HotKeys::cmdKey | HotKeys::shiftKey), HotKeys::noErr);
    enable();
    EXPECT_EQ(manager->unavailableShortcuts(), QSet<HotkeyAction>({HotkeyAction::mountAll}));
    EXPECT_EQ(countLogLines(QStringLiteral("Could not register ⌘⇧M (status -9878); it may be used by another app.")),
              1);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("super+alt+shift+u")}));
    ASSERT_TRUE(test::spinUntil([&] { return runs.value(HotkeyAction::unmountAll) == 1; }, 60000));

    // The refused registration left nothing behind: once the other client lets
    // go, a restart takes the combination (the other client's release travels
    // on its own connection, so it may arrive a moment later).
    otherClient.unregisterHotKey(7);
    // Each try stops and starts the manager, because the combinations are registered anew on a
    // start.
    EXPECT_TRUE(test::spinUntil([&] {
        manager->stopListening();
        manager->startListening();
        return manager->unavailableShortcuts().isEmpty();
    }));
}

TEST_F(HotkeysX11Test, TurningHotKeysOffReleasesTheGrabs)
{
    enable();
    XcbHotKeys otherClient;
    const quint32 cmdOptShift = HotKeys::cmdKey | HotKeys::optionKey | HotKeys::shiftKey;
    // Key code 32 with these modifiers is the unmount-all combination, so the refusal proves that
    // the manager holds the grab.
    EXPECT_EQ(otherClient.registerHotKey(1, 32, cmdOptShift), HotKeys::hotKeyExistsErr);
    defaults().setValue(HotkeyManager::enabledKey, false);
    ASSERT_TRUE(test::spinUntil([&] { return !manager->isListening(); }));
    // The release travels on the manager's connection: it may land a moment later.
    EXPECT_TRUE(test::spinUntil([&] { return otherClient.registerHotKey(1, 32, cmdOptShift) == HotKeys::noErr; }));
    // The combination of mount-all has to be free as well, not just the first one tried.
    EXPECT_EQ(otherClient.registerHotKey(2, 46, HotKeys::cmdKey | HotKeys::shiftKey), HotKeys::noErr);
    // The fn key has no position on this keyboard: a failed registration.
    EXPECT_EQ(otherClient.registerHotKey(3, 63, HotKeys::cmdKey), HotKeys::hotKeyInvalidErr);
}

TEST(HotkeysX11Layout, ANewKeymapRetitlesARecorder)
{
    SKIP_WITHOUT_DISPLAY();
    PlatformScope scope;
    // Declared after the scope whose notifications it uses, and installed before the recorder is
    // made, so the recorder's title can follow it.
    XkbKeyboardLayout layout(scope.notifications());
    scope.platform().keyboardLayout = &layout;
    ShortcutRecorderButton recorder;
    // The shortcut stores a key position, 12, not a letter, so the same shortcut reads Q or A
    // depending on the keymap.
    recorder.setShortcut(HotkeyShortcut(12, HotkeyShortcut::command | HotkeyShortcut::shift));
    // Starts from a known layout, whatever the display had before.
    ASSERT_TRUE(runTool(QStringLiteral("setxkbmap"), {QStringLiteral("us")}));
    ASSERT_TRUE(test::spinUntil([&] { return recorder.text() == QStringLiteral("⌘⇧Q"); }, 30000))
        << qPrintable(recorder.text());
    // The Q position prints A on a French keyboard.
    ASSERT_TRUE(runTool(QStringLiteral("setxkbmap"), {QStringLiteral("fr")}));
    EXPECT_TRUE(test::spinUntil([&] { return recorder.text() == QStringLiteral("⌘⇧A"); }, 30000))
        << qPrintable(recorder.text());
    EXPECT_EQ(recorder.toolTip(), recorder.text());
    // Checks the change in the other direction and leaves the display on the layout the test began
    // with.
    ASSERT_TRUE(runTool(QStringLiteral("setxkbmap"), {QStringLiteral("us")}));
    EXPECT_TRUE(test::spinUntil([&] { return recorder.text() == QStringLiteral("⌘⇧Q"); }, 30000));
}

// Names its display itself, so it needs no running X server and does not skip.
TEST(HotkeysX11Display, NoDisplayFailsRegistrationWithoutACrash)
{
    XcbHotKeys keys(QByteArrayLiteral(":4093"));
    EXPECT_EQ(keys.installHandler([](int, bool) {}), HotKeys::noDisplayErr);
    EXPECT_EQ(keys.registerHotKey(1, 32, HotKeys::cmdKey), HotKeys::noDisplayErr);
    // Returns no status: the check is that removing a key that was never registered comes back at
    // all.
    keys.unregisterHotKey(1);
}
