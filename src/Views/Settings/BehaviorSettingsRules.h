#pragma once

#include <QList>
#include <QString>

namespace larkspire {

/// The decisions of the Behaviour section: which of its rows stand and what
/// the startup-block status line under the startup toggle says.
namespace BehaviorSettingsRules {

/// The section's rows, top to bottom.
enum class Row {
    startAtLogin,
    loginItemApproval,
    loginItemError,
    blockUSBAutoMount,
    allowRequestedMounts,
    blockAtStartup,
    startupBlockStatus,
    openFinderAfterMount,
    unmountOnSleep,
    unmountOnScreenLock,
    /// Why neither unmount can work here (no system bus, no login manager).
    sleepAndLockNotFollowed,
    unmountShares,
    remountOnWake,
    notifications,
    unexpectedRemoval,
    lowSpaceWarning,
    lowSpacePercent,
    notificationsDenied,
};

/// What the conditional rows depend on.
struct State {
    bool requiresApproval = false;
    bool hasLoginItemError = false;
    bool ejectOnSleepEnabled = false;
    bool unmountOnLockEnabled = false;
    /// Sleep and screen lock cannot be followed on this system.
    bool sleepAndLockNotFollowed = false;
    bool notificationsEnabled = false;
    bool notificationsDeniedBySystem = false;
    bool lowSpaceEnabled = true;
};

/// The rows that stand, in order; the others are absent.
QList<Row> rows(const State &state);

/// "Also Unmount Network Shares" acts only with one of the two unmount switches on.
bool unmountSharesEnabled(const State &state);

/// The status line under "Also Block at Startup".
struct StartupBlockStatus {
    enum class Kind { none, updating, ruleCount, noRules };
    Kind kind = Kind::none;
    /// Empty for `none`.
    QString text;
    /// "checkmark.circle.fill" for `ruleCount`, else empty.
    QString symbol;

    friend bool operator==(const StartupBlockStatus &, const StartupBlockStatus &) = default;
};

/// A running job wins over the switch; then the rule count while blocking is on.
StartupBlockStatus startupBlockStatus(bool isUpdatingStartupRules, bool blockAtStartup, int startupRuleCount);

/// The text of the login-item warning row for the manager's error text.
QString loginItemErrorText(const QString &error);

/// The choices of "Almost full from", in order.
QList<int> lowSpacePercentChoices();

} // namespace BehaviorSettingsRules
} // namespace larkspire
