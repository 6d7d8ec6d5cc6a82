/*
 * Turns plain state values into what the behaviour settings show: the list of rows that stand, the
 * startup status line and a few texts and choices. The functions keep nothing between calls, so
 * the caller passes fresh state and applies the result to its widgets.
 */
#include "Views/Settings/BehaviorSettingsRules.h"

#include "Managers/LowSpaceRules.h"
#include "Utilities/SymbolicText.h"

#include <QCoreApplication>

namespace larkspire::BehaviorSettingsRules {

// With a default State the list leaves out the two login-item rows, sleepAndLockNotFollowed,
// remountOnWake, unexpectedRemoval and notificationsDenied, but holds lowSpacePercent, because
// lowSpaceEnabled starts as true.
QList<Row> rows(const State &state)
{
    const bool unmountsAtSleepOrLock = state.ejectOnSleepEnabled || state.unmountOnLockEnabled;
    QList<Row> result{Row::startAtLogin};
    if (state.requiresApproval)
        result << Row::loginItemApproval;
    if (state.hasLoginItemError)
        result << Row::loginItemError;
    result << Row::blockUSBAutoMount << Row::allowRequestedMounts << Row::blockAtStartup << Row::startupBlockStatus
           << Row::openFinderAfterMount << Row::unmountOnSleep << Row::unmountOnScreenLock;
    // Said where it matters: one of the switches is on and cannot work.
    if (unmountsAtSleepOrLock && state.sleepAndLockNotFollowed)
        result << Row::sleepAndLockNotFollowed;
    // This row stands whatever the unmount switches say; unmountSharesEnabled() decides whether it
    // can be used.
    result << Row::unmountShares;
    if (unmountsAtSleepOrLock)
        result << Row::remountOnWake;
    result << Row::notifications;
    if (state.notificationsEnabled)
        result << Row::unexpectedRemoval;
    result << Row::lowSpaceWarning;
    if (state.lowSpaceEnabled)
        result << Row::lowSpacePercent;
    // A refusal by the system matters only while the app's own switch is on.
    if (state.notificationsEnabled && state.notificationsDeniedBySystem)
        result << Row::notificationsDenied;
    return result;
}

bool unmountSharesEnabled(const State &state)
{
    return state.ejectOnSleepEnabled || state.unmountOnLockEnabled;
}

// The order of the tests decides: a running job gives updating even with blocking off, and
// blocking on with a count of 0 falls through to noRules.
StartupBlockStatus startupBlockStatus(bool isUpdatingStartupRules, bool blockAtStartup, int startupRuleCount)
{
    using Kind = StartupBlockStatus::Kind;
    if (isUpdatingStartupRules)
        return {Kind::updating, QCoreApplication::translate("BehaviorSettingsSection", "Updating startup rules…"), {}};
    if (blockAtStartup && startupRuleCount > 0)
        return {Kind::ruleCount,
                SymbolicText::localizedCount("BehaviorSettingsSection", QT_TRANSLATE_N_NOOP("BehaviorSettingsSection", "startup.blocked.count"),
                                             "%n disk has a startup rule.", "%n disks have a startup rule.",
                                             startupRuleCount),
                QStringLiteral("checkmark.circle.fill")};
    if (blockAtStartup)
        return {Kind::noRules,
                QCoreApplication::translate("BehaviorSettingsSection",
                                            "No disk has a startup rule yet. Blocked disks get one the next time "
                                            "they're connected."),
                {}};
    // Blocking is off and no job runs: kind none with empty text and symbol, even if the rule
    // count is above 0.
    return {};
}

QString loginItemErrorText(const QString &error)
{
    //: Login item failure
    return SymbolicText::localized("BehaviorSettingsSection", "Login Item Error",
                                   "Larkspire could not change its login item: %1")
        .arg(error);
}

QList<int> lowSpacePercentChoices()
{
    return QList<int>(std::begin(LowSpaceRules::percentChoices), std::end(LowSpaceRules::percentChoices));
}

} // namespace larkspire::BehaviorSettingsRules
