/*
 * Lists the keyboard shortcut actions, gives their translated names and converts them to numeric
 * ids and back: the id comes from the enumerator's value, the way back from the position in the
 * list.
 */
#include "Managers/HotkeyAction.h"

#include <QCoreApplication>

namespace larkspire::HotkeyActions {

const std::array<HotkeyAction, 5> &allCases()
{
    static const std::array<HotkeyAction, 5> cases = {HotkeyAction::unmountAll, HotkeyAction::mountAll,
                                                       HotkeyAction::ejectAll, HotkeyAction::mountAllShares,
                                                       HotkeyAction::unmountAllShares};
    return cases;
}

QString localizedName(HotkeyAction action)
{
    switch (action) {
    case HotkeyAction::unmountAll:
        return QCoreApplication::translate("HotkeyAction", "Unmount All Volumes", "Keyboard shortcut action");
    case HotkeyAction::mountAll:
        return QCoreApplication::translate("HotkeyAction", "Mount All Volumes", "Keyboard shortcut action");
    case HotkeyAction::ejectAll:
        return QCoreApplication::translate("HotkeyAction", "Eject All External Disks", "Keyboard shortcut action");
    case HotkeyAction::mountAllShares:
        return QCoreApplication::translate("HotkeyAction", "Mount All Network Shares", "Keyboard shortcut action");
    case HotkeyAction::unmountAllShares:
        return QCoreApplication::translate("HotkeyAction", "Unmount All Network Shares", "Keyboard shortcut action");
    }
    // Reached only by a value that matches none of the cases above; the name is then empty.
    return {};
}

// Converting back gives the same action only while the order in `allCases()` follows the
// enumerator values from 0 up, so change both together.
int hotKeyID(HotkeyAction action) { return int(action) + 1; }

std::optional<HotkeyAction> fromHotKeyID(int id)
{
    // Keeps the index in range: 5 reads index 4, `unmountAllShares`, while 0 and 6 give no action.
    if (id < 1 || id > int(allCases().size()))
        return std::nullopt;
    return allCases()[std::size_t(id - 1)];
}

} // namespace larkspire::HotkeyActions
