/*
 * Runs HotkeyManager against an in-memory hot key service and reads back what it registered,
 * stored, logged and showed. Apart from the message test, each test builds a Fixture, seeds its
 * defaults or refusals where needed, and calls make(); seeding comes first because the manager
 * loads its shortcuts from those defaults. Presses are simulated by calling the handler that the
 * manager installed. Turning the setting on or off reaches the manager through the event loop, so
 * that test spins until isListening() changes, while startListening(), stopListening() and
 * shortcut edits can be checked straight away.
 */
#include "Managers/HotkeyManager.h"
#include "Platform/HotKeys.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "support/TestWaiting.h"
#include "support/HotkeyModifiers.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {


// Keeps accepted registrations by id. QMap sorts its keys, so tests can compare keys() with a
// plain ascending list.
class FakeHotKeys : public HotKeys {
public:
    struct Registration {
        quint16 keyCode;
        quint32 modifiers;
    };
    QMap<int, Registration> registered;
    // An id listed here gets its status back and leaves no entry in `registered`. Fill it before
    // listening starts, since it is consulted at registration.
    QMap<int, int> refusals; // id → status
    Handler handler;
    // Counts installations so that a test can tell a rebuild of the registrations from a new
    // installation of the handler.
    int installs = 0;

    int installHandler(Handler h) override
    {
        ++installs;
        handler = std::move(h);
        return noErr;
    }
    void removeHandler() override { handler = {}; }
    int registerHotKey(int id, quint16 keyCode, quint32 modifiers) override
    {
        // Checked before the insert, so a refused key leaves no trace, as if the system had turned
        // it down.
        if (refusals.contains(id))
            return refusals.value(id);
        registered.insert(id, {keyCode, modifiers});
        return noErr;
    }
    void unregisterHotKey(int id) override { registered.remove(id); }
};

// Counts runs of each action; `failures` decides each run's outcome.
struct ActionLog {
    QMap<HotkeyAction, int> runs;
    // Shared by all actions. The defaults describe a run over 3 items; with `failures` at 1 the
    // feedback speaks of 2 done and 1 failed, and with 0 candidates it says there was nothing to
    // do.
    int candidates = 3;
    int failures = 0;
    bool running = false;
};

// Must outlive the manager it makes: the services hold a raw pointer to `keys` and lambdas that
// capture `this`. Declaring the manager after the Fixture in a test gives that order of
// destruction.
struct Fixture {
    UserDefaults defaults;
    FakeHotKeys keys;
    ActionLog actions;
    QList<HotkeyFeedback::Presentation> shown;

    std::unique_ptr<HotkeyManager> make()
    {
        HotkeyManager::Services services;
        services.hotKeys = &keys;
        // The hooks read `actions` when they are called, not when they are built, so a test can
        // change counts or `running` between two presses.
        services.actions = [this](HotkeyAction action) {
            HotkeyManager::ActionHooks hooks;
            hooks.isRunning = [this] { return actions.running; };
            hooks.candidateCount = [this] { return actions.candidates; };
            hooks.run = [this, action](std::function<void(int)> done) {
                ++actions.runs[action];
                // Reports completion before run() returns, so the resulting feedback is already in
                // `shown` when a simulated press comes back.
                done(actions.failures);
            };
            return hooks;
        };
        services.showFeedback = [this](const HotkeyFeedback::Presentation &p) { shown.append(p); };
        auto manager = std::make_unique<HotkeyManager>(defaults, services);
        QCoreApplication::processEvents(); // the setting's initial value arrives through the main queue
        return manager;
    }

    // Writes the raw numbers under the action's two keys without going through setShortcut(),
    // which lets a test plant values that are out of range or carry stray flags.
    void store(HotkeyAction action, qint64 keyCode, qint64 modifiers)
    {
        const auto [keyCodeKey, modifiersKey] = HotkeyManager::storageKeys(action);
        defaults.setValue(keyCodeKey, keyCode);
        defaults.setValue(modifiersKey, modifiers);
    }
};

int countLogLines(const QString &text)
{
    int count = 0;
    for (const LogEntry &entry : Log::entries())
        count += entry.category == QLatin1String("hotkey") && entry.message == text;
    return count;
}

} // namespace

TEST(HotkeyManagerStorage, DefaultsApplyWithoutBeingWritten)
{
    Fixture f;
    auto manager = f.make();
    EXPECT_EQ(manager->shortcut(HotkeyAction::unmountAll), HotkeyShortcut(32, cmd | opt | shift));
    EXPECT_EQ(manager->shortcut(HotkeyAction::mountAll), HotkeyShortcut(46, cmd | shift));
    EXPECT_FALSE(manager->shortcut(HotkeyAction::ejectAll));
    EXPECT_FALSE(manager->shortcut(HotkeyAction::mountAllShares));
    EXPECT_FALSE(manager->shortcut(HotkeyAction::unmountAllShares));
    EXPECT_EQ(manager->assignedShortcuts().size(), 2);
    // Defaults are worked out on reading. Storing them would make an untouched action look like
    // one the user had set.
    EXPECT_TRUE(f.defaults.keys().isEmpty());
}

TEST(HotkeyManagerStorage, LoadingNeedsBothKeysClampsAndMasks)
{
    Fixture f;
    // Only half of the pair is stored, and a key code without modifiers does not count as a
    // shortcut.
    f.defaults.setValue(QStringLiteral("hotkeyEjectKeyCode"), 14);
    // 70000 is cut to 65535, the largest quint16, and the two extra flags are masked off, which
    // leaves cmd alone.
    f.store(HotkeyAction::mountAllShares, 70000, cmd | 0x10000 | 0x100);
    // -5 is raised to key code 0. -1 has all bits set, so masking it leaves all four modifier
    // flags.
    f.store(HotkeyAction::unmountAllShares, -5, -1);
    f.store(HotkeyAction::mountAll, 1, 0x40000);
    auto manager = f.make();
    EXPECT_FALSE(manager->shortcut(HotkeyAction::ejectAll));
    EXPECT_EQ(manager->shortcut(HotkeyAction::mountAllShares), HotkeyShortcut(65535, cmd));
    // A negative value is outside the format: it loads as some shortcut, never a crash.
    EXPECT_EQ(manager->shortcut(HotkeyAction::unmountAllShares), HotkeyShortcut(0, HotkeyShortcut::modifierMask));
    EXPECT_EQ(manager->shortcut(HotkeyAction::mountAll), HotkeyShortcut(1, HotkeyShortcut::control));
}

TEST(HotkeyManagerStorage, TakenShortcutIsRefusedAndClearingRemovesBothKeys)
{
    Fixture f;
    auto manager = f.make();
    const HotkeyShortcut mountDefault(46, cmd | shift);
    // The return value names the action that already holds the shortcut; std::nullopt means it was
    // accepted. A refusal writes nothing, as the empty defaults show.
    EXPECT_EQ(manager->setShortcut(mountDefault, HotkeyAction::ejectAll), HotkeyAction::mountAll);
    EXPECT_TRUE(f.defaults.keys().isEmpty());
    // An action does not conflict with itself, so giving it the shortcut it already has is
    // accepted.
    EXPECT_EQ(manager->setShortcut(mountDefault, HotkeyAction::mountAll), std::nullopt);

    // Stored masked, as two integers.
    EXPECT_EQ(manager->setShortcut(HotkeyShortcut(14, cmd | shift | 0x800000), HotkeyAction::ejectAll),
              std::nullopt);
    EXPECT_EQ(f.defaults.integerValue(QStringLiteral("hotkeyEjectKeyCode")), 14);
    EXPECT_EQ(f.defaults.integerValue(QStringLiteral("hotkeyEjectModifiers")), qint64(cmd | shift));
    EXPECT_EQ(manager->ejectShortcut(), HotkeyShortcut(14, cmd | shift));

    manager->clearShortcut(HotkeyAction::ejectAll);
    EXPECT_FALSE(f.defaults.contains(QStringLiteral("hotkeyEjectKeyCode")));
    EXPECT_FALSE(f.defaults.contains(QStringLiteral("hotkeyEjectModifiers")));
    EXPECT_FALSE(manager->ejectShortcut());

    // This action has a built-in default, so clearing it brings the default back instead of
    // leaving it unassigned, unlike the eject action above.
    manager->clearShortcut(HotkeyAction::unmountAll);
    EXPECT_EQ(manager->shortcut(HotkeyAction::unmountAll), HotkeyShortcut(32, cmd | opt | shift));
}

TEST(HotkeyManagerListening, FollowsTheSettingAndRebuildsOnChanges)
{
    Fixture f;
    auto manager = f.make();
    EXPECT_EQ(manager->setShortcut(HotkeyShortcut(14, cmd | shift), HotkeyAction::ejectAll), std::nullopt);
    EXPECT_TRUE(f.keys.registered.isEmpty()); // stored, but hot keys are off
    EXPECT_FALSE(manager->isListening());

    f.defaults.setValue(HotkeyManager::enabledKey, true);
    // The manager learns of the changed setting through the event loop, so the test has to let
    // events run before looking at the registrations.
    ASSERT_TRUE(test::spinUntil([&] { return manager->isListening(); }));
    ASSERT_EQ(f.keys.registered.keys(), QList<int>({1, 2, 3}));
    EXPECT_EQ(f.keys.registered[1].keyCode, 32);
    EXPECT_EQ(f.keys.registered[1].modifiers, HotKeys::cmdKey | HotKeys::optionKey | HotKeys::shiftKey);
    EXPECT_EQ(f.keys.registered[2].modifiers, HotKeys::cmdKey | HotKeys::shiftKey);

    // A change while on follows at once.
    EXPECT_EQ(manager->setShortcut(HotkeyShortcut(1, cmd | shift), HotkeyAction::mountAllShares), std::nullopt);
    // No spinning here: the registrations are rebuilt before setShortcut() returns.
    EXPECT_EQ(f.keys.registered.keys(), QList<int>({1, 2, 3, 4}));
    manager->clearShortcut(HotkeyAction::ejectAll);
    // Ids belong to actions and are not renumbered, so removing the third action leaves a gap.
    EXPECT_EQ(f.keys.registered.keys(), QList<int>({1, 2, 4}));

    f.defaults.setValue(HotkeyManager::enabledKey, false);
    ASSERT_TRUE(test::spinUntil([&] { return !manager->isListening(); }));
    EXPECT_TRUE(f.keys.registered.isEmpty());
    // One installation covers the whole sequence: rebuilding replaces the registered keys but
    // keeps the handler.
    EXPECT_EQ(f.keys.installs, 1);
}

TEST(HotkeyManagerListening, RefusedAndDuplicateShortcutsStayUnregistered)
{
    Fixture f;
    f.store(HotkeyAction::unmountAllShares, 32, cmd | opt | shift); // the unmount-all default
    // Id 2 is mountAll, so its default ⌘⇧M is the one that gets turned down.
    f.keys.refusals.insert(2, HotKeys::hotKeyExistsErr);
    auto manager = f.make();
    manager->startListening();
    // Id 2 was refused, and id 5 repeats the shortcut of id 1, so it is left out and reported as a
    // duplicate instead of as unavailable.
    EXPECT_EQ(f.keys.registered.keys(), QList<int>({1}));
    EXPECT_EQ(manager->unavailableShortcuts(), QSet<HotkeyAction>({HotkeyAction::mountAll}));
    EXPECT_EQ(manager->duplicateShortcuts(),
              (QMap<HotkeyAction, HotkeyAction>{{HotkeyAction::unmountAllShares, HotkeyAction::unmountAll}}));
    EXPECT_EQ(countLogLines(QStringLiteral(
                  "Could not register ⌘⇧M (status -9878); it may be used by another app.")),
              1);
    manager->stopListening();
    EXPECT_TRUE(manager->unavailableShortcuts().isEmpty());
    EXPECT_TRUE(manager->duplicateShortcuts().isEmpty());
}

TEST(HotkeyManagerListening, ShortcutWithoutCommandOrControlIsSkippedAndAnnouncedOnce)
{
    // The log is static and not part of the Fixture, so lines left by an earlier test could add to
    // the count below.
    Log::clearEntries();
    Fixture f;
    f.store(HotkeyAction::unmountAll, 32, shift | opt);
    auto manager = f.make();
    // Each start logs the skipped shortcut again, but the panel tells the user only once: 2 log
    // lines against 1 presentation.
    for (int start = 0; start < 2; ++start) {
        manager->startListening();
        manager->stopListening();
    }
    EXPECT_EQ(countLogLines(QStringLiteral("Not registering ⌥⇧U; it needs ⌘ or ⌃.")), 2);
    ASSERT_EQ(f.shown.size(), 1);
    EXPECT_EQ(f.shown[0].message, QStringLiteral("Shortcut ⌥⇧U is off: it needs ⌘ or ⌃. Record a new one in "
                                                 "Settings → General → Keyboard Shortcuts."));
    EXPECT_EQ(f.shown[0].symbol, QStringLiteral("keyboard"));
    EXPECT_EQ(f.shown[0].tint, HotkeyFeedback::Tint::warning);
}

TEST(HotkeyManagerPresses, HeldKeyRunsOnceAndFeedbackFollowsTheCounts)
{
    Fixture f;
    auto manager = f.make();
    manager->startListening();
    ASSERT_TRUE(f.keys.handler);
    f.actions.failures = 1;
    f.keys.handler(1, true);
    f.keys.handler(1, true); // the key repeats while held
    EXPECT_EQ(f.actions.runs.value(HotkeyAction::unmountAll), 1);
    ASSERT_EQ(f.shown.size(), 1);
    EXPECT_EQ(f.shown[0].message, QStringLiteral("Unmounted 2 volumes, 1 failed"));
    EXPECT_EQ(f.shown[0].tint, HotkeyFeedback::Tint::warning);

    // The release ends the hold. Without it the next press of id 1 would still count as a repeat.
    f.keys.handler(1, false);
    f.actions.candidates = 0;
    f.actions.failures = 0;
    f.keys.handler(1, true);
    EXPECT_EQ(f.actions.runs.value(HotkeyAction::unmountAll), 2);
    EXPECT_EQ(f.shown.last().message, QStringLiteral("Nothing to unmount"));
    EXPECT_EQ(f.shown.last().symbol, QStringLiteral("info.circle.fill"));
    EXPECT_EQ(f.shown.last().tint, HotkeyFeedback::Tint::neutral);

    // A run in progress swallows the press without a word; unknown ids are ignored.
    f.keys.handler(1, false);
    // The release just before matters: otherwise the press would be dropped as a repeat, and the
    // check for a run in progress would not be what stops it.
    f.actions.running = true;
    f.keys.handler(1, true);
    f.keys.handler(9, true);
    EXPECT_EQ(f.actions.runs.value(HotkeyAction::unmountAll), 2);
    EXPECT_EQ(f.shown.size(), 2);
}

TEST(HotkeyManagerMessages, SpeakOfTheDesktopAndItsKeyNamesOnLinux)
{
    struct Case {
        KeyNotation notation;
        QString reserved;
        QString unsafe;
    };
    const Case cases[] = {
        {KeyNotation::macSymbols, QStringLiteral("⌘Q is reserved by macOS. Choose another shortcut."),
         QStringLiteral("Shortcut ⌥⇧U is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard "
                        "Shortcuts.")},
        {KeyNotation::desktopNames, QStringLiteral("Super+Q is reserved by the desktop. Choose another shortcut."),
         QStringLiteral("Shortcut Alt+Shift+U is off: it needs Super or Ctrl. Record a new one in Settings → General → "
                        "Keyboard Shortcuts.")},
    };
    for (const Case &c : cases) {
        // A fresh scope for each case, so that the notation is set on its own SystemInfo and not
        // carried over from the case before.
        PlatformScope scope;
        scope.info().keyNotation = c.notation;
        EXPECT_EQ(HotkeyManager::reservedShortcutMessage(HotkeyShortcut(12, cmd)), c.reserved);
        EXPECT_EQ(HotkeyManager::unsafeShortcutMessage(HotkeyShortcut(32, opt | shift)), c.unsafe);
    }
}
