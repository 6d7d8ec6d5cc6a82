#pragma once

#include <QHashFunctions>
#include <QString>
#include <array>
#include <optional>

namespace larkspire {

/// The five bulk actions a global hot key can run, in the order every list of
/// actions follows. An action's hot-key id is its position plus one.
enum class HotkeyAction {
    unmountAll,
    mountAll,
    ejectAll,
    mountAllShares,
    unmountAllShares,
};

inline size_t qHash(HotkeyAction action, size_t seed = 0) noexcept { return ::qHash(int(action), seed); }

namespace HotkeyActions {

/// Every action, in order.
const std::array<HotkeyAction, 5> &allCases();
/// The action's title in the interface language ("Unmount All Volumes", …).
QString localizedName(HotkeyAction action);
/// 1 to 5.
int hotKeyID(HotkeyAction action);
/// The action of a hot-key id; nothing for any id but 1 to 5.
std::optional<HotkeyAction> fromHotKeyID(int id);

} // namespace HotkeyActions
} // namespace larkspire
