#pragma once

#include "Managers/HotkeyAction.h"
#include "Managers/HotkeyConflictRules.h"
#include "Managers/HotkeyFeedback.h"
#include "Managers/HotkeyShortcut.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

class HotKeys;
class UserDefaults;

/// Keeps the shortcuts of the five hot-key actions in the user defaults,
/// registers them as global hot keys while "hotkeysEnabled" is on, and runs the
/// matching bulk operation when one is pressed, confirming it on the feedback
/// panel. Storage is the macOS key code and the modifier bits of
/// `HotkeyShortcut`, two integers per action; the Settings window changes
/// shortcuts only through this object. Main thread only.
class HotkeyManager : public QObject {
    Q_OBJECT
public:
    /// What pressing an action's hot key does.
    struct ActionHooks {
        /// True while the action runs already: the press is ignored.
        std::function<bool()> isRunning;
        /// How many items the action would act on now.
        std::function<int()> candidateCount;
        /// Runs the action; `done` gets the number of failed items.
        std::function<void(std::function<void(int failed)> done)> run;
    };

    struct Services {
        /// Null: the installed platform's hot keys.
        HotKeys *hotKeys = nullptr;
        /// Empty: the shared disk inventory and network share manager.
        std::function<ActionHooks(HotkeyAction)> actions;
        /// Shows a confirmation; empty: nothing is shown.
        std::function<void(const HotkeyFeedback::Presentation &)> showFeedback;
    };

    static inline const QString enabledKey = QStringLiteral("hotkeysEnabled");

    /// Loads the shortcuts and follows "hotkeysEnabled" (its current value too,
    /// delivered through the main queue).
    explicit HotkeyManager(UserDefaults &defaults, QObject *parent = nullptr);
    HotkeyManager(UserDefaults &defaults, Services services, QObject *parent = nullptr);
    ~HotkeyManager() override;

    /// The instance the composition root installed, else one made on first use
    /// with the standard defaults.
    static HotkeyManager &shared();
    /// Installs the shared manager; returns the previous one.
    static HotkeyManager *setShared(HotkeyManager *manager);
    static HotkeyManager *sharedIfCreated();

    HotkeyShortcut unmountShortcut() const { return m_unmountShortcut; }
    HotkeyShortcut mountShortcut() const { return m_mountShortcut; }
    /// Shortcuts of eject all, mount all shares and unmount all shares.
    const HotkeyAssignments &optionalShortcuts() const { return m_optionalShortcuts; }
    std::optional<HotkeyShortcut> ejectShortcut() const { return shortcut(HotkeyAction::ejectAll); }
    bool isListening() const { return m_isListening; }
    /// Actions whose registration was refused at the last start.
    const QSet<HotkeyAction> &unavailableShortcuts() const { return m_unavailableShortcuts; }
    /// Action → earlier action holding the same shortcut; the key is not registered.
    const QMap<HotkeyAction, HotkeyAction> &duplicateShortcuts() const { return m_duplicateShortcuts; }

    std::optional<HotkeyShortcut> shortcut(HotkeyAction action) const;
    /// Every action with a shortcut, the two fixed ones always.
    HotkeyAssignments assignedShortcuts() const;
    /// Stores `shortcut` for `action` unless another action holds it; returns
    /// that action (nothing stored), or nothing on success.
    std::optional<HotkeyAction> setShortcut(const HotkeyShortcut &shortcut, HotkeyAction action);
    /// Removes the shortcut of an optional action; the two fixed ones keep theirs.
    void clearShortcut(HotkeyAction action);
    /// Takes in the action's shortcut after another program changed its two
    /// keys in the settings file, as `setShortcut` and `clearShortcut` would
    /// take the same choice: a pair another action holds is refused (logged)
    /// and the current shortcut stays; a removed pair clears an optional
    /// action and gives a fixed one its default.
    void followStoredShortcut(HotkeyAction action);

    /// Registers the hot keys (nothing when already listening).
    void startListening();
    /// Releases every registration.
    void stopListening();

    /// A press (`pressed`) or release of an action's hot key.
    void handleHotKey(HotkeyAction action, bool pressed);

    /// "%1 is reserved by macOS. Choose another shortcut." for the shortcut.
    static QString reservedShortcutMessage(const HotkeyShortcut &shortcut);
    /// "Shortcut %1 is off: it needs ⌘ or ⌃. …" for the shortcut.
    static QString unsafeShortcutMessage(const HotkeyShortcut &shortcut);

    /// The stored shortcut of two keys; nothing unless both are stored.
    static std::optional<HotkeyShortcut> loadOptionalShortcut(const UserDefaults &defaults, const QString &keyCodeKey,
                                                             const QString &modifiersKey);
    /// The key-code and modifiers keys of an action.
    static std::pair<QString, QString> storageKeys(HotkeyAction action);

    /// Told when a stored shortcut lacks ⌘ and ⌃, once per shortcut and launch.
    /// The default shows `unsafeShortcutMessage` on the feedback panel.
    std::function<void(HotkeyAction, const HotkeyShortcut &)> onUnsafeShortcutSkipped;

    /// The bulk operations of the shared managers.
    static ActionHooks liveActions(HotkeyAction action);

Q_SIGNALS:
    void shortcutsChanged();
    void isListeningChanged();
    void unavailableShortcutsChanged();
    void duplicateShortcutsChanged();

private:
    HotKeys *hotKeys() const;
    void installEventHandlerIfNeeded();
    void hotkeysEnabledChanged(bool enabled);
    void restartIfEnabled();
    ActionHooks actionHooks(HotkeyAction action) const;
    void showFeedback(HotkeyAction action, int attempted, int failed) const;

    UserDefaults &m_defaults;
    Services m_services;
    HotkeyShortcut m_unmountShortcut;
    HotkeyShortcut m_mountShortcut;
    HotkeyAssignments m_optionalShortcuts;
    bool m_isListening = false;
    QSet<HotkeyAction> m_unavailableShortcuts;
    QMap<HotkeyAction, HotkeyAction> m_duplicateShortcuts;
    QSet<int> m_registeredIDs;
    bool m_handlerInstalled = false;
    QSet<HotkeyAction> m_pressedActions;
    QSet<QString> m_reportedUnsafeShortcuts;
    std::optional<bool> m_lastEnabled;
};

} // namespace larkspire
