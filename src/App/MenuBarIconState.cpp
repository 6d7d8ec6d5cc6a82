/*
 * Ranks the inputs into one state, then maps that state to a symbol name and to spoken text. No
 * function here keeps anything between calls: the caller takes the result of iconState and passes
 * it to the others. Adding a state means extending both switches.
 */
#include "App/MenuBarIconState.h"

#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QStringList>

namespace larkspire::MenuBarIcon {

MenuBarIconState iconState(const MenuBarIconInputs &inputs)
{
    if (inputs.hasAlert)
        return MenuBarIconState::error;
    // Busy outranks reconnecting: one busy volume while a share reconnects still gives busy.
    if (inputs.isUnmountingAll || inputs.hasBusyVolumes || inputs.hasBusyEjectingDisks)
        return MenuBarIconState::busy;
    if (inputs.hasReconnectingShares || inputs.hasReconnectingVolumes)
        return MenuBarIconState::reconnecting;
    return MenuBarIconState::normal;
}

QString symbolName(MenuBarIconState state)
{
    switch (state) {
    case MenuBarIconState::normal:
        return QStringLiteral("externaldrive.fill");
    case MenuBarIconState::busy:
        return QStringLiteral("arrow.triangle.2.circlepath");
    case MenuBarIconState::reconnecting:
        return QStringLiteral("externaldrive.fill.badge.wifi");
    case MenuBarIconState::error:
        return QStringLiteral("externaldrive.fill.trianglebadge.exclamationmark");
    }
    // Reached only by a value outside the enumerators. Without a default label, the compiler can
    // warn when a new state lacks a case.
    return QStringLiteral("externaldrive.fill");
}

QString accessibilityText(MenuBarIconState state)
{
    switch (state) {
    case MenuBarIconState::normal:
        return {};
    case MenuBarIconState::busy:
        return SymbolicText::localized("MenuBarIcon", "Accessibility Busy", "Busy");
    case MenuBarIconState::reconnecting:
        return SymbolicText::localized("MenuBarIcon", "Accessibility Reconnecting", "Reconnecting");
    case MenuBarIconState::error:
        return SymbolicText::localized("MenuBarIcon", "Accessibility Error", "Needs attention");
    }
    return {};
}

QString accessibilityStatus(MenuBarIconState state, int mountedCount, const std::optional<QString> &pendingVersion)
{
    QStringList parts;
    // Counted through the language's plural forms ("6 montés", "1 monté").
    parts << SymbolicText::localizedCount("MenuBarIcon", QT_TRANSLATE_N_NOOP("MenuBarIcon", "menubar.mounted.count"),
                                          "%n mounted", "%n mounted", mountedCount);
    // The normal state has empty text, which join would turn into a stray ", ".
    if (state != MenuBarIconState::normal)
        parts << accessibilityText(state);
    // Only the presence of a version counts, its number is not spoken. In English, 3 mounted while
    // busy with an update gives "3 mounted, Busy, Update available".
    if (pendingVersion)
        parts << SymbolicText::localized("MenuBarIcon", "Accessibility Update Available", "Update available");
    return parts.join(QStringLiteral(", "));
}

} // namespace larkspire::MenuBarIcon
