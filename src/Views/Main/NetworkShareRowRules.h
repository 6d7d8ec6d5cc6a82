#pragma once

#include "Managers/LowSpaceRules.h"
#include "Managers/NetworkMountPlan.h"
#include "Models/NetworkShare.h"
#include "Models/ShareUsage.h"
#include "Utilities/AppAlert.h"
#include "Views/Main/VolumeRowRules.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

namespace larkspire {

/// What a network share row shows, derived from the share and the share
/// manager's and keep-alive's published state on every render.
namespace NetworkShareRowRules {

struct Inputs {
    NetworkShare share;
    /// Mounted by hand, not saved: always shown as mounted, never reconnecting.
    bool isManual = false;
    QSet<QUuid> mountedShareIDs;
    QSet<QUuid> readOnlyShareIDs;
    QHash<QUuid, ShareUsage> usageByShareID;
    QSet<QUuid> reconnectingShareIDs;
    /// The low-space threshold; absent while the warnings are off.
    std::optional<double> lowSpaceThreshold;
};

enum class MenuItem { reconnectNow, openInFinder, copyPath, openInTerminal };

struct Derived {
    bool isShownAsMounted = false;
    bool isReconnecting = false;
    std::optional<ShareUsage> usage;
    bool isReadOnly = false;
    /// Used ÷ total; absent without a usage of a positive total.
    std::optional<double> usedFraction;
    std::optional<LowSpaceRules::Warning> lowSpace;
    QString statusText;
    /// The ring's colour (shown only with a usage).
    VolumeRowRules::RingTint ringTint = VolumeRowRules::RingTint::accent;
    /// "Deprecated" (AFP), then "Read-only".
    QStringList badges;
    /// "Eject" (red) when shown as mounted, else "Mount" (blue).
    QString buttonTitle;
    QString buttonSymbol;
    /// The context menu's items and the row's further accessibility actions.
    QList<MenuItem> menuItems;
};

Derived derive(const Inputs &inputs);
/// The used fraction of a usage: max(total − free, 0) ÷ total. A total of 0
/// or less is no usage at all (a division by it would give no number).
std::optional<double> usedFraction(const ShareUsage &usage);
QString menuItemTitle(MenuItem item);
QString menuItemSymbol(MenuItem item);
/// "Almost full: 90% used, 1.2 TB free".
QString lowSpaceHelp(const LowSpaceRules::Warning &warning);

/// The alert a mount from the row ends with: none on success, none when the
/// mounter gave no message (the user need not see it), else "Mount Failed".
std::optional<AppAlert> mountAlert(bool success, const std::optional<QString> &message);
/// "Unmount Failed" with the failure's message; when the failure allows it, of
/// the force kind whose choice runs `force`.
AppAlert unmountFailureAlert(const NetworkMountPlan::UnmountFailure &failure, std::function<void()> force);
/// A forced unmount that failed: "Unmount Failed" once more, plain; none on
/// success or without a message.
std::optional<AppAlert> forcedUnmountAlert(bool success, const std::optional<QString> &message);

} // namespace NetworkShareRowRules

} // namespace larkspire
