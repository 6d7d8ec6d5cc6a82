#pragma once

#include "Platform/SystemInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

class KeyboardLayoutProviding;

/// A hot-key combination: a macOS virtual key code (a key position) and the
/// four modifier flags ⌘ ⌥ ⌃ ⇧ in their stored bit values. Every shortcut is
/// masked to those four flags, so equality compares exactly them.
struct HotkeyShortcut {
    static constexpr quint32 command = 0x100000;
    static constexpr quint32 option = 0x80000;
    static constexpr quint32 control = 0x40000;
    static constexpr quint32 shift = 0x20000;
    /// The union of the four flags.
    static constexpr quint32 modifierMask = 0x1E0000;

    quint16 keyCode = 0;
    quint32 modifiers = 0;

    HotkeyShortcut() = default;
    HotkeyShortcut(quint16 key, quint32 flags) : keyCode(key), modifiers(flags & modifierMask) {}

    friend bool operator==(const HotkeyShortcut &, const HotkeyShortcut &) = default;

    /// Only a shortcut with ⌘ or ⌃ may become a global hot key.
    bool hasCommandOrControl() const { return (modifiers & (command | control)) != 0; }
    /// Exactly one of `reservedCombinations`.
    bool isReservedBySystem() const;

    /// The combination as the running desktop writes it, with the key's label
    /// on the active keyboard layout: "⌘⌥⇧U" on a Mac, "Super+Alt+Shift+U" on
    /// a Linux desktop (modifier names in the interface language).
    QString displayString() const;
    /// The same with the given layout (null: the US labels) and notation: the
    /// symbols of the flags in the order ⌘⌥⌃⇧ followed by the key ("⌘⌥⇧U"), or
    /// the names Super, Ctrl, Alt and Shift in that order and the key's name,
    /// joined by "+" ("Super+Alt+Shift+U", "Ctrl+Left").
    QString displayString(const KeyboardLayoutProviding *layout,
                          KeyNotation notation = KeyNotation::macSymbols) const;
    /// How the installed platform writes combinations (symbols when none is installed).
    static KeyNotation systemNotation();

    /// The label of one key: a special key's symbol, a localized key name, the
    /// layout's text upper-cased, the US label, or "Key %d", the first that gives one.
    static QString keyLabel(quint16 keyCode, const KeyboardLayoutProviding *layout);
    /// "Space", "Esc", "Keypad Clear", "Keypad Enter", "Help" or "Keypad %@"; nothing for other keys.
    static std::optional<QString> localizedKeyLabel(int keyCode);
    /// The layout of the running system (null when the platform has none).
    static const KeyboardLayoutProviding *systemLayout();

    static const QHash<quint16, QString> &specialKeyLabels();
    static const QHash<quint16, QString> &keypadSymbols();
    static const QHash<quint16, QString> &usKeyLabels();
    /// The 20 combinations the system keeps for itself, in order.
    static const QList<HotkeyShortcut> &reservedCombinations();
};

} // namespace larkspire
