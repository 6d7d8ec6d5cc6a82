#pragma once

#include <QString>
#include <optional>

namespace larkspire {

/// What the tray icon shows, most urgent first when several hold.
enum class MenuBarIconState { normal, busy, reconnecting, error };

/// The published state the icon is drawn from, reduced to what decides it.
struct MenuBarIconInputs {
    /// An alert waits or is on screen.
    bool hasAlert = false;
    bool isUnmountingAll = false;
    bool hasBusyVolumes = false;
    bool hasBusyEjectingDisks = false;
    bool hasReconnectingShares = false;
    bool hasReconnectingVolumes = false;
};

namespace MenuBarIcon {

/// First match wins: an alert, then any running operation, then reconnection.
MenuBarIconState iconState(const MenuBarIconInputs &inputs);

/// The system symbol name drawn for a state.
QString symbolName(MenuBarIconState state);

/// The state's spoken text; empty for `normal`.
QString accessibilityText(MenuBarIconState state);

/// The mounted-count phrase, then the state's text when it is not `normal`,
/// then the update text when a version waits, joined with ", ".
QString accessibilityStatus(MenuBarIconState state, int mountedCount,
                            const std::optional<QString> &pendingVersion);

} // namespace MenuBarIcon
} // namespace larkspire
