/*
 * Turns a snapshot of the popover's state into the header's buttons, as plain values with no
 * widgets involved. The same buttons come back in the same order on each call; the inputs change
 * only their look, their help text and whether they are enabled, busy or visible. Nothing is kept
 * between calls, so a change of state shows only when the list is built again.
 */
#include "Views/Main/HeaderActionsRules.h"

#include <QCoreApplication>

namespace larkspire::HeaderActionsRules {

// Fields not set for a button keep the defaults of `Button`. The help texts are translated during
// the call, so a list built earlier keeps its old language.
QList<Button> buttons(const Inputs &in)
{
    QList<Button> result;

    Button expansion;
    expansion.action = Action::toggleExpansion;
    // The button offers the opposite of the present state: with everything collapsed it expands,
    // and with even one part open it collapses.
    if (in.allCollapsed) {
        //: Tooltip
        expansion.help = QCoreApplication::translate("HeaderActionsView", "Expand All");
        expansion.symbol = QStringLiteral("arrow.up.left.and.arrow.down.right");
    } else {
        //: Tooltip
        expansion.help = QCoreApplication::translate("HeaderActionsView", "Collapse All");
        expansion.symbol = QStringLiteral("arrow.down.right.and.arrow.up.left");
    }
    result.append(expansion);

    Button unmountAll;
    unmountAll.action = Action::unmountAll;
    //: Tooltip
    unmountAll.help = QCoreApplication::translate("HeaderActionsView", "Unmount All");
    unmountAll.symbol = QStringLiteral("eject.fill");
    // The tint follows the candidates alone. While an unmount runs with candidates left, the
    // button is red, busy and disabled; without candidates and idle, it is faded and disabled.
    unmountAll.tint = in.hasUnmountAllCandidates ? Tint::red : Tint::faded;
    unmountAll.isBusy = in.isUnmountingAll;
    unmountAll.isEnabled = in.hasUnmountAllCandidates && !in.isUnmountingAll;
    // Set whether or not the button is busy now, unlike `isBusy`, which follows the inputs.
    unmountAll.canBeBusy = true;
    result.append(unmountAll);

    Button ejectAll;
    ejectAll.action = Action::ejectAll;
    //: Tooltip
    ejectAll.help = QCoreApplication::translate("HeaderActionsView", "Eject All External Disks");
    ejectAll.symbol = QStringLiteral("eject.circle.fill");
    ejectAll.tint = in.hasEjectAllCandidates ? Tint::orange : Tint::faded;
    ejectAll.isBusy = in.isEjectingAnyDisk;
    ejectAll.isEnabled = in.hasEjectAllCandidates && !in.isEjectingAnyDisk;
    ejectAll.canBeBusy = true;
    result.append(ejectAll);

    Button settings;
    settings.action = Action::settings;
    //: Tooltip
    settings.help = QCoreApplication::translate("HeaderActionsView", "Settings");
    settings.symbol = QStringLiteral("gearshape.fill");
    result.append(settings);

    Button refresh;
    refresh.action = Action::refresh;
    //: Tooltip
    refresh.help = QCoreApplication::translate("HeaderActionsView", "Refresh Drives");
    refresh.symbol = QStringLiteral("arrow.clockwise");
    refresh.isBusy = in.isRefreshing;
    refresh.isEnabled = !in.isRefreshing;
    refresh.canBeBusy = true;
    result.append(refresh);

    Button updates;
    updates.action = Action::checkForUpdates;
    //: Tooltip
    updates.help = QCoreApplication::translate("HeaderActionsView", "Check for Updates…");
    updates.symbol = QStringLiteral("arrow.down.circle");
    updates.tint = in.canCheckForUpdates ? Tint::primary : Tint::secondary;
    updates.isEnabled = in.canCheckForUpdates;
    // A button without a feed is still in the list, only marked invisible, so positions stay the
    // same. Visibility and enabling are separate: with a feed but no check possible, it shows
    // disabled in the secondary tint.
    updates.isVisible = in.hasUpdateFeed;
    result.append(updates);

    Button quit;
    quit.action = Action::quit;
    //: Tooltip
    quit.help = QCoreApplication::translate("HeaderActionsView", "Quit Larkspire");
    quit.symbol = QStringLiteral("power");
    quit.tint = Tint::red;
    result.append(quit);

    return result;
}

} // namespace larkspire::HeaderActionsRules
