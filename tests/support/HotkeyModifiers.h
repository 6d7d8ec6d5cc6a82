#pragma once

#include "Managers/HotkeyShortcut.h"

namespace larkspire::test {

/// Short names of the modifier masks, so shortcut tables stay readable.
inline constexpr quint32 cmd = HotkeyShortcut::command;
inline constexpr quint32 opt = HotkeyShortcut::option;
inline constexpr quint32 ctrl = HotkeyShortcut::control;
inline constexpr quint32 shift = HotkeyShortcut::shift;

} // namespace larkspire::test
