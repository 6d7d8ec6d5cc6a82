#pragma once

#include <QtGlobal>
#include <optional>

namespace larkspire {

/// The macOS virtual key codes that shortcuts are stored in name key positions
/// on the keyboard, not characters. These tables translate them to and from
/// the X key code of the same position (the evdev code plus 8) and, where no
/// native code is known, from Qt's key values as a US keyboard produces them.
namespace MacKeyCodes {

/// The X key code at the position of `macKeyCode`; nothing for a key without
/// a known position (and for the modifier keys themselves).
std::optional<quint32> xKeyCode(quint16 macKeyCode);

/// The macOS key code at the position of the X key code `xKeyCode`.
std::optional<quint16> fromXKeyCode(quint32 xKeyCode);

/// The macOS key code of the US key that produces the Qt key value `qtKey`
/// (shifted symbols included); `keypad` picks the keypad's own keys for digits,
/// operators and Enter. Nothing for keys without one (modifiers among them).
std::optional<quint16> fromQtKey(int qtKey, bool keypad);

} // namespace MacKeyCodes
} // namespace larkspire
