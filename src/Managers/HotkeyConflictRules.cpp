/*
 * Finds actions that hold equal shortcuts by walking the fixed action order, so the earliest
 * holder is the one reported.
 */
#include "Managers/HotkeyConflictRules.h"

namespace larkspire::HotkeyConflictRules {

std::optional<HotkeyAction> conflict(const HotkeyShortcut &shortcut, HotkeyAction assignedTo,
                                     const HotkeyAssignments &among)
{
    for (HotkeyAction action : HotkeyActions::allCases()) {
        // The action's own entry is skipped, so saving its current shortcut again is no conflict.
        if (action == assignedTo)
            continue;
        const auto it = among.constFind(action);
        if (it != among.cend() && *it == shortcut)
            return action;
    }
    return std::nullopt;
}

QMap<HotkeyAction, HotkeyAction> duplicates(const HotkeyAssignments &among)
{
    QMap<HotkeyAction, HotkeyAction> result;
    const auto &cases = HotkeyActions::allCases();
    for (std::size_t i = 1; i < cases.size(); ++i) {
        const auto current = among.constFind(cases[i]);
        if (current == among.cend())
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            const auto earlier = among.constFind(cases[j]);
            if (earlier != among.cend() && *earlier == *current) {
                result.insert(cases[i], cases[j]);
                // Stopping at the first match keeps the earliest holder: if the first three
                // actions share a shortcut, the second and third both map to the first.
                break;
            }
        }
    }
    return result;
}

} // namespace larkspire::HotkeyConflictRules
