/*
 * Keeps the shortcuts in memory and in the user defaults, registers them while the setting is on,
 * and turns presses into bulk actions with feedback. The constructor loads the stored pairs, then
 * queues the setting's value to hotkeysEnabledChanged, which starts or stops listening. A changed
 * or cleared shortcut is stored, signalled and followed by a restart of the registrations. A press
 * travels from the platform handler through handleHotKey to the action's hooks, whose failure
 * count ends in showFeedback.
 */
#include "Managers/HotkeyManager.h"

#include "Platform/HotKeys.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <atomic>

namespace larkspire {
namespace {

// A plain pointer without ownership; a manager that is destroyed while named here takes itself
// out.
std::atomic<HotkeyManager *> g_sharedHotkeyManager{nullptr};

// These two stand in when an action's pair is not stored completely, which is why unmountAll and
// mountAll always have a shortcut.
const HotkeyShortcut kDefaultUnmount{32, HotkeyShortcut::command | HotkeyShortcut::option | HotkeyShortcut::shift};
const HotkeyShortcut kDefaultMount{46, HotkeyShortcut::command | HotkeyShortcut::shift};

// The classic event-manager bits of a shortcut's flags.
quint32 registrationModifiers(const HotkeyShortcut &shortcut)
{
    // Flags outside these four are dropped. Command with shift, as in the default of mountAll,
    // becomes cmdKey | shiftKey.
    quint32 bits = 0;
    if (shortcut.modifiers & HotkeyShortcut::command)
        bits |= HotKeys::cmdKey;
    if (shortcut.modifiers & HotkeyShortcut::option)
        bits |= HotKeys::optionKey;
    if (shortcut.modifiers & HotkeyShortcut::control)
        bits |= HotKeys::controlKey;
    if (shortcut.modifiers & HotkeyShortcut::shift)
        bits |= HotKeys::shiftKey;
    return bits;
}

} // namespace

// Default services mean the platform's hot keys, the live actions and no feedback, as showFeedback
// is empty.
HotkeyManager::HotkeyManager(UserDefaults &defaults, QObject *parent) : HotkeyManager(defaults, Services(), parent) {}

HotkeyManager::HotkeyManager(UserDefaults &defaults, Services services, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_services(std::move(services))
{
    const auto load = [this](HotkeyAction action) {
        const auto [keyCodeKey, modifiersKey] = storageKeys(action);
        return loadOptionalShortcut(m_defaults, keyCodeKey, modifiersKey);
    };
    m_unmountShortcut = load(HotkeyAction::unmountAll).value_or(kDefaultUnmount);
    m_mountShortcut = load(HotkeyAction::mountAll).value_or(kDefaultMount);
    // Pairs are loaded without a conflict check, so two actions can begin with equal shortcuts;
    // startListening then leaves out the later one.
    for (HotkeyAction action : {HotkeyAction::ejectAll, HotkeyAction::mountAllShares, HotkeyAction::unmountAllShares}) {
        if (std::optional<HotkeyShortcut> stored = load(action))
            m_optionalShortcuts.insert(action, *stored);
    }

    // Set before the first delivery below, so the first start can already report. It is a public
    // member that an owner can replace.
    onUnsafeShortcutSkipped = [this](HotkeyAction, const HotkeyShortcut &shortcut) {
        if (m_services.showFeedback)
            m_services.showFeedback(
                {unsafeShortcutMessage(shortcut), QStringLiteral("keyboard"), HotkeyFeedback::Tint::warning});
    };

    // The setting's current value and every change reach the main thread; a
    // value equal to the last one delivered is dropped.
    QPointer<HotkeyManager> self(this);
    const auto deliver = [self](bool enabled) {
        // The guard is tested when the queued call runs, as the manager may be gone by then.
        MainQueue::perform([self, enabled] {
            if (self)
                self->hotkeysEnabledChanged(enabled);
        });
    };
    deliver(m_defaults.boolValue(enabledKey, false));
    // A direct connection runs this in the thread that emitted the change, so the value is read
    // there and only then handed to the main thread.
    connect(&m_defaults, &UserDefaults::changed, this, [this, deliver](const QString &key) {
        if (key == enabledKey)
            deliver(m_defaults.boolValue(enabledKey, false));
    }, Qt::DirectConnection);
}

HotkeyManager::~HotkeyManager()
{
    stopListening();
    if (m_handlerInstalled) {
        if (HotKeys *keys = hotKeys())
            keys->removeHandler();
    }
    // The shared pointer is cleared only while it names this object; a manager installed in its
    // place stays.
    HotkeyManager *expected = this;
    g_sharedHotkeyManager.compare_exchange_strong(expected, nullptr);
}

HotkeyManager &HotkeyManager::shared()
{
    HotkeyManager *manager = g_sharedHotkeyManager.load();
    if (!manager) {
        manager = new HotkeyManager(UserDefaults::standard()); // lives for the rest of the process
        g_sharedHotkeyManager.store(manager);
    }
    return *manager;
}

// Neither manager is deleted here; the caller gets the old pointer back and must deal with it.
HotkeyManager *HotkeyManager::setShared(HotkeyManager *manager) { return g_sharedHotkeyManager.exchange(manager); }

// Null until a shared manager was made or installed; unlike shared, this never makes one.
HotkeyManager *HotkeyManager::sharedIfCreated() { return g_sharedHotkeyManager.load(); }

std::pair<QString, QString> HotkeyManager::storageKeys(HotkeyAction action)
{
    // These names are the storage format: after renaming one, shortcuts saved under the old name
    // are no longer found.
    switch (action) {
    case HotkeyAction::unmountAll:
        return {QStringLiteral("hotkeyUnmountKeyCode"), QStringLiteral("hotkeyUnmountModifiers")};
    case HotkeyAction::mountAll:
        return {QStringLiteral("hotkeyMountKeyCode"), QStringLiteral("hotkeyMountModifiers")};
    case HotkeyAction::ejectAll:
        return {QStringLiteral("hotkeyEjectKeyCode"), QStringLiteral("hotkeyEjectModifiers")};
    case HotkeyAction::mountAllShares:
        return {QStringLiteral("hotkeyMountSharesKeyCode"), QStringLiteral("hotkeyMountSharesModifiers")};
    case HotkeyAction::unmountAllShares:
        return {QStringLiteral("hotkeyUnmountSharesKeyCode"), QStringLiteral("hotkeyUnmountSharesModifiers")};
    }
    return {};
}

std::optional<HotkeyShortcut> HotkeyManager::loadOptionalShortcut(const UserDefaults &defaults,
                                                                  const QString &keyCodeKey,
                                                                  const QString &modifiersKey)
{
    // Half a pair counts as none, so a lone key code is never combined with made-up modifiers.
    if (!defaults.contains(keyCodeKey) || !defaults.contains(modifiersKey))
        return std::nullopt;
    // Clamping comes before the cast to 16 bits, which would wrap: 65536 is held at 65535 instead
    // of becoming 0, and -1 becomes 0.
    const qint64 keyCode = std::clamp<qint64>(defaults.integerValue(keyCodeKey), 0, 65535);
    // A negative value is outside the format; its low bits are read like any other.
    const quint64 modifiers = quint64(defaults.integerValue(modifiersKey));
    return HotkeyShortcut(quint16(keyCode), quint32(modifiers & HotkeyShortcut::modifierMask));
}

std::optional<HotkeyShortcut> HotkeyManager::shortcut(HotkeyAction action) const
{
    switch (action) {
    case HotkeyAction::unmountAll:
        return m_unmountShortcut;
    case HotkeyAction::mountAll:
        return m_mountShortcut;
    default:
        break;
    }
    // For the optional actions, absence from the map is what "no shortcut" means.
    const auto it = m_optionalShortcuts.constFind(action);
    if (it == m_optionalShortcuts.cend())
        return std::nullopt;
    return *it;
}

HotkeyAssignments HotkeyManager::assignedShortcuts() const
{
    // Works on a copy, so adding the two fixed shortcuts leaves the optional map as it was.
    HotkeyAssignments result = m_optionalShortcuts;
    result.insert(HotkeyAction::unmountAll, m_unmountShortcut);
    result.insert(HotkeyAction::mountAll, m_mountShortcut);
    return result;
}

std::optional<HotkeyAction> HotkeyManager::setShortcut(const HotkeyShortcut &requested, HotkeyAction action)
{
    const HotkeyShortcut masked(requested.keyCode, requested.modifiers);
    // Checked before anything changes, so a refusal leaves memory, defaults and registrations as
    // they were.
    if (std::optional<HotkeyAction> holder = HotkeyConflictRules::conflict(masked, action, assignedShortcuts()))
        return holder;
    switch (action) {
    case HotkeyAction::unmountAll:
        m_unmountShortcut = masked;
        break;
    case HotkeyAction::mountAll:
        m_mountShortcut = masked;
        break;
    default:
        m_optionalShortcuts.insert(action, masked);
        break;
    }
    const auto [keyCodeKey, modifiersKey] = storageKeys(action);
    m_defaults.setValue(keyCodeKey, qint64(masked.keyCode));
    m_defaults.setValue(modifiersKey, qint64(masked.modifiers));
    // Signalled before the restart: a directly connected slot reads the new shortcut, while the
    // unavailable and duplicate lists still describe the previous start.
    Q_EMIT shortcutsChanged();
    restartIfEnabled();
    return std::nullopt;
}

void HotkeyManager::clearShortcut(HotkeyAction action)
{
    if (action == HotkeyAction::unmountAll || action == HotkeyAction::mountAll)
        return;
    m_optionalShortcuts.remove(action);
    const auto [keyCodeKey, modifiersKey] = storageKeys(action);
    m_defaults.remove(keyCodeKey);
    m_defaults.remove(modifiersKey);
    Q_EMIT shortcutsChanged();
    restartIfEnabled();
}

void HotkeyManager::followStoredShortcut(HotkeyAction action)
{
    const auto [keyCodeKey, modifiersKey] = storageKeys(action);
    std::optional<HotkeyShortcut> stored = loadOptionalShortcut(m_defaults, keyCodeKey, modifiersKey);
    if (!stored) {
        if (action == HotkeyAction::unmountAll)
            stored = kDefaultUnmount;
        else if (action == HotkeyAction::mountAll)
            stored = kDefaultMount;
    }
    // A stored pair equal to the one in use ends here, without a write or a restart. So does an
    // optional action with neither, as two empty optionals compare equal.
    if (stored == shortcut(action))
        return;
    if (!stored) {
        clearShortcut(action);
        return;
    }
    // setShortcut has changed nothing when it returns a holder. The log names both actions by
    // their key-code keys.
    if (const std::optional<HotkeyAction> holder = setShortcut(*stored, action))
        Log::hotkey().error("The shortcut written into %{public}s is %{public}s's already; it is not used.",
                            {keyCodeKey, storageKeys(*holder).first});
}

void HotkeyManager::restartIfEnabled()
{
    if (!m_defaults.boolValue(enabledKey, false))
        return;
    // The stop must come first, as startListening returns at once while listening. All
    // registrations are renewed because changing one shortcut can free another action that was
    // held back as its duplicate.
    stopListening();
    startListening();
}

HotKeys *HotkeyManager::hotKeys() const
{
    // Supplied hot keys take precedence. Without them and without an installed platform the result
    // is null, which callers must test.
    if (m_services.hotKeys)
        return m_services.hotKeys;
    return Platform::isInstalled() ? Platform::current().hotKeys : nullptr;
}

void HotkeyManager::installEventHandlerIfNeeded()
{
    if (m_handlerInstalled)
        return;
    HotKeys *keys = hotKeys();
    // The flag stays false here, so a later start tries again once a platform is installed.
    if (!keys)
        return;
    m_handlerInstalled = true;
    QPointer<HotkeyManager> self(this);
    // The guard makes a callback that arrives after the manager's end do nothing. Ids other than 1
    // to 5 are ignored.
    const int status = keys->installHandler([self](int id, bool pressed) {
        if (!self)
            return;
        if (std::optional<HotkeyAction> action = HotkeyActions::fromHotKeyID(id))
            self->handleHotKey(*action, pressed);
    });
    if (status != HotKeys::noErr)
        Log::hotkey().error("Could not install the hot key handler (status %{public}d).", {status});
}

void HotkeyManager::startListening()
{
    if (m_isListening)
        return;
    installEventHandlerIfNeeded();
    HotKeys *keys = hotKeys();

    QSet<HotkeyAction> failed;
    // If mountAll and ejectAll share a shortcut, ejectAll is the key in this map and is passed
    // over below, while mountAll goes on to registration.
    const QMap<HotkeyAction, HotkeyAction> duplicates = HotkeyConflictRules::duplicates(assignedShortcuts());
    for (HotkeyAction action : HotkeyActions::allCases()) {
        const std::optional<HotkeyShortcut> current = shortcut(action);
        if (!current || duplicates.contains(action))
            continue;
        const QString display = current->displayString();
        if (!current->hasCommandOrControl()) {
            Log::hotkey().error("Not registering %{public}s; it needs ⌘ or ⌃.", {display});
            const QString reported = QStringLiteral("%1-%2").arg(current->keyCode).arg(current->modifiers);
            // Every restart comes through here again. The set outlasts stopListening, so a
            // combination is reported once per manager, though the log line above is written each
            // time.
            if (!m_reportedUnsafeShortcuts.contains(reported)) {
                m_reportedUnsafeShortcuts.insert(reported);
                if (onUnsafeShortcutSkipped)
                    onUnsafeShortcutSkipped(action, *current);
            }
            continue;
        }
        const int id = HotkeyActions::hotKeyID(action);
        // Without hot keys, each action that gets this far receives noDisplayErr and is listed as
        // unavailable.
        const int status =
            keys ? keys->registerHotKey(id, current->keyCode, registrationModifiers(*current)) : HotKeys::noDisplayErr;
        if (status == HotKeys::noErr) {
            // Only accepted ids are kept, so stopListening releases just those.
            m_registeredIDs.insert(id);
        } else {
            failed.insert(action);
            Log::hotkey().error("Could not register %{public}s (status %{public}d); it may be used by another app.",
                                {display, status});
        }
    }
    m_unavailableShortcuts = failed;
    m_duplicateShortcuts = duplicates;
    Q_EMIT unavailableShortcutsChanged();
    Q_EMIT duplicateShortcutsChanged();
    // Set even when registrations failed: listening means that a start was carried out, and the
    // lists above tell which shortcuts do not work.
    m_isListening = true;
    Q_EMIT isListeningChanged();
}

void HotkeyManager::stopListening()
{
    if (HotKeys *keys = hotKeys()) {
        for (int id : std::as_const(m_registeredIDs))
            keys->unregisterHotKey(id);
    }
    m_registeredIDs.clear();
    // The release of a held key may not arrive once its hot key is gone; an action left in the set
    // would have its next press taken for a repeat.
    m_pressedActions.clear();
    // Taken before the lists are cleared. With both empty no list signal is sent; with either
    // filled, both are.
    const bool changedLists = !m_unavailableShortcuts.isEmpty() || !m_duplicateShortcuts.isEmpty();
    m_unavailableShortcuts.clear();
    m_duplicateShortcuts.clear();
    if (changedLists) {
        Q_EMIT unavailableShortcutsChanged();
        Q_EMIT duplicateShortcutsChanged();
    }
    if (m_isListening) {
        // Cleared before the signal, so a slot that asks isListening gets the new state.
        m_isListening = false;
        Q_EMIT isListeningChanged();
    }
}

void HotkeyManager::hotkeysEnabledChanged(bool enabled)
{
    // m_lastEnabled begins empty, so the first delivered value always passes, even false.
    if (m_lastEnabled == enabled)
        return;
    m_lastEnabled = enabled;
    if (enabled)
        startListening();
    else
        stopListening();
}

HotkeyManager::ActionHooks HotkeyManager::actionHooks(HotkeyAction action) const
{
    // A supplied factory serves every action; its hooks are not mixed with the live ones.
    return m_services.actions ? m_services.actions(action) : liveActions(action);
}

void HotkeyManager::handleHotKey(HotkeyAction action, bool pressed)
{
    if (!pressed) {
        m_pressedActions.remove(action);
        return;
    }
    // A held key repeats its press: one press runs the action once.
    if (m_pressedActions.contains(action))
        return;
    // Recorded before the checks below, so when a press is ignored because the action is running,
    // its repeats do not start the action once that run ends. The key must be released first.
    m_pressedActions.insert(action);

    const ActionHooks hooks = actionHooks(action);
    if (!hooks.run)
        return;
    if (hooks.isRunning && hooks.isRunning())
        return;
    // Counted before the run, which can change what is left to act on.
    const int attempted = hooks.candidateCount ? hooks.candidateCount() : 0;
    QPointer<const HotkeyManager> self(this);
    // The result may come after the manager is gone; it is then dropped.
    hooks.run([self, action, attempted](int failed) {
        if (self)
            self->showFeedback(action, attempted, failed);
    });
}

void HotkeyManager::showFeedback(HotkeyAction action, int attempted, int failed) const
{
    if (!m_services.showFeedback)
        return;
    // With 5 attempted and 2 failed, 3 succeeded. With 2 attempted and 3 failed the result is 0
    // instead of -1, and the plain failure text is shown.
    const int succeeded = std::max(0, attempted - failed);
    m_services.showFeedback(HotkeyFeedback::presentation(action, succeeded, failed));
}

QString HotkeyManager::reservedShortcutMessage(const HotkeyShortcut &shortcut)
{
    // The shortcut is put in after translation, so a catalogue entry must keep %1. The third
    // argument takes part in the lookup; changing it cuts off translations made with it.
    if (HotkeyShortcut::systemNotation() == KeyNotation::desktopNames)
        return QCoreApplication::translate("HotkeyManager", "%1 is reserved by the desktop. Choose another shortcut.",
                                           "HUD: the recorded shortcut is a system shortcut such as Super+C")
            .arg(shortcut.displayString());
    return QCoreApplication::translate("HotkeyManager", "%1 is reserved by macOS. Choose another shortcut.",
                                       "HUD: the recorded shortcut is a system shortcut such as ⌘C or ⌘Q")
        .arg(shortcut.displayString());
}

QString HotkeyManager::unsafeShortcutMessage(const HotkeyShortcut &shortcut)
{
    // The keys named in both sentences must agree with the hasCommandOrControl check in
    // startListening.
    if (HotkeyShortcut::systemNotation() == KeyNotation::desktopNames)
        return QCoreApplication::translate("HotkeyManager",
                                           "Shortcut %1 is off: it needs Super or Ctrl. Record a new one in Settings → "
                                           "General → Keyboard Shortcuts.")
            .arg(shortcut.displayString());
    return QCoreApplication::translate(
               "HotkeyManager",
               "Shortcut %1 is off: it needs ⌘ or ⌃. Record a new one in Settings → General → Keyboard Shortcuts.")
        .arg(shortcut.displayString());
}

} // namespace larkspire
