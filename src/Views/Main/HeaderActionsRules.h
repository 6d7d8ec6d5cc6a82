#pragma once

#include <QList>
#include <QString>

namespace larkspire {

/// The header toolbar's seven buttons, as values of the state they show.
namespace HeaderActionsRules {

/// What the toolbar reads.
struct Inputs {
    bool allCollapsed = false;
    bool hasUnmountAllCandidates = false;
    bool isUnmountingAll = false;
    bool hasEjectAllCandidates = false;
    bool isEjectingAnyDisk = false;
    bool isRefreshing = false;
    bool canCheckForUpdates = false;
    /// Without an update feed there is nothing to check: no button.
    bool hasUpdateFeed = true;
};

/// The buttons in toolbar order.
enum class Action { toggleExpansion, unmountAll, ejectAll, settings, refresh, checkForUpdates, quit };

/// Foreground of a button's symbol.
enum class Tint {
    primary,
    secondary,
    red,
    orange,
    /// The secondary colour at 40 % opacity: nothing to act on.
    faded,
};

struct Button {
    Action action = Action::toggleExpansion;
    /// Tool tip and accessibility label.
    QString help;
    QString symbol;
    Tint tint = Tint::primary;
    /// A progress indicator stands in for the symbol.
    bool isBusy = false;
    bool isEnabled = true;
    bool isVisible = true;
    /// Whether the button reports the busy accessibility value at all.
    bool canBeBusy = false;

    friend bool operator==(const Button &, const Button &) = default;
};

/// The seven buttons: expand or collapse all, Unmount All, Eject All External
/// Disks, Settings, Refresh Drives, Check for Updates…, Quit.
QList<Button> buttons(const Inputs &inputs);

} // namespace HeaderActionsRules
} // namespace larkspire
