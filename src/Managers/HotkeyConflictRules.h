#pragma once

#include "Managers/HotkeyAction.h"
#include "Managers/HotkeyShortcut.h"

#include <QMap>
#include <optional>

namespace larkspire {

/// Shortcuts by action; an action without an entry has none.
using HotkeyAssignments = QMap<HotkeyAction, HotkeyShortcut>;

/// Which actions share a shortcut.
namespace HotkeyConflictRules {

/// The first other action (in action order) that holds `shortcut`; nothing
/// when no other action does.
std::optional<HotkeyAction> conflict(const HotkeyShortcut &shortcut, HotkeyAction assignedTo,
                                     const HotkeyAssignments &among);

/// Every later holder of a shortcut → the earliest action holding the same one.
/// The earliest holder is never a key.
QMap<HotkeyAction, HotkeyAction> duplicates(const HotkeyAssignments &among);

} // namespace HotkeyConflictRules
} // namespace larkspire
