/*
 * Turns one share's published mount state into the values its row displays, and operation results
 * into alerts, keeping no state between calls. The derivation runs in a fixed order: the mounted
 * state is settled first, then it decides whether a usage is accepted, which text source applies
 * and which actions are offered. Capacity text, the low-space warning and the ring tint all follow
 * from that one accepted usage. The alert builders are separate and work from an outcome and its
 * message.
 */
#include "Views/Main/NetworkShareRowRules.h"

#include "Utilities/ByteCountFormatter.h"
#include "Views/Components/UsageText.h"

#include <QCoreApplication>
#include <algorithm>

namespace larkspire {

std::optional<double> NetworkShareRowRules::usedFraction(const ShareUsage &usage)
{
    if (usage.totalBytes <= 0)
        return std::nullopt;
    // The clamp covers a free count larger than the total: with total 100 and free 120, used
    // becomes 0 rather than -20. There is no upper clamp, so a negative free count gives a
    // fraction above 1.
    const qint64 used = std::max<qint64>(usage.totalBytes - usage.freeBytes, 0);
    return double(used) / double(usage.totalBytes);
}

NetworkShareRowRules::Derived NetworkShareRowRules::derive(const Inputs &inputs)
{
    const NetworkShare &share = inputs.share;
    const bool isMountedNow = inputs.mountedShareIDs.contains(share.id);
    Derived derived;
    derived.isShownAsMounted = inputs.isManual || isMountedNow;
    // Reconnecting requires that the share is not shown as mounted, so the two flags are never
    // both true. An id that is in both the mounted and the reconnecting set counts as mounted.
    derived.isReconnecting = !inputs.isManual && !isMountedNow && inputs.reconnectingShareIDs.contains(share.id);
    // A usage with no positive total (never stored by the manager) counts as none.
    if (derived.isShownAsMounted && inputs.usageByShareID.contains(share.id) &&
        inputs.usageByShareID.value(share.id).totalBytes > 0)
        derived.usage = inputs.usageByShareID.value(share.id);
    // While mounted, the published state decides; otherwise the share's own setting stands in, so
    // the badge can appear before the first mount.
    derived.isReadOnly = derived.isShownAsMounted ? inputs.readOnlyShareIDs.contains(share.id) : share.readOnly;

    if (derived.usage) {
        const ShareUsage &usage = *derived.usage;
        derived.usedFraction = usedFraction(usage);
        const QString free = ByteCountFormatter::string(usage.freeBytes);
        derived.statusText =
            UsageText::usedTotalFree(ByteCountFormatter::string(std::max<qint64>(usage.totalBytes - usage.freeBytes, 0)),
                                     ByteCountFormatter::string(usage.totalBytes), free);
        // Capped for the warning and the tint only; `derived.usedFraction` keeps the raw value.
        // With total 100 and free -10, the raw fraction is 1.1 and this one is 1.0.
        const double fraction = std::min(derived.usedFraction.value_or(0), 1.0);
        // A share that is read-only by state or by its own setting gets no warning, and an absent
        // threshold turns warnings off. The tolerance widens the comparison slightly, so rounding
        // in the division can't hide a share sitting right on the threshold: total 1000 with free
        // 100 gives 0.9, which meets a threshold of 0.9.
        if (!derived.isReadOnly && !share.readOnly && inputs.lowSpaceThreshold &&
            fraction >= *inputs.lowSpaceThreshold - LowSpaceRules::tolerance)
            derived.lowSpace = LowSpaceRules::Warning{LowSpaceRules::percentUsed(fraction), free};
        // Must come after the warning is decided, because the tint depends on whether there is
        // one.
        derived.ringTint = VolumeRowRules::ringTint(fraction, derived.lowSpace.has_value());
    } else if (derived.isShownAsMounted) {
        //: Status
        derived.statusText = QCoreApplication::translate("NetworkShareRowRules", "Mounted", "Status");
    } else if (inputs.reconnectingShareIDs.contains(share.id)) {
        // Manual shares were caught by the branch above, so this text appears exactly when
        // `isReconnecting` is true.
        derived.statusText
            = QCoreApplication::translate("NetworkShareRowRules", "Reconnecting…", "Keep-alive reconnect status");
    } else {
        derived.statusText = QCoreApplication::translate("NetworkShareRowRules", "Not Mounted", "Status");
    }

    if (share.shareProtocol == ShareProtocol::afp)
        derived.badges.append(
            QCoreApplication::translate("NetworkShareRowRules", "Deprecated", "Badge for deprecated share protocol"));
    if (derived.isReadOnly)
        derived.badges.append(QCoreApplication::translate("NetworkShareRowRules", "Read-only"));

    derived.buttonTitle = derived.isShownAsMounted
        ? QCoreApplication::translate("NetworkShareRowRules", "Eject", "Action")
        : QCoreApplication::translate("NetworkShareRowRules", "Mount", "Action");
    derived.buttonSymbol = derived.isShownAsMounted ? QStringLiteral("eject.fill") : QStringLiteral("play.fill");
    // This condition and the next exclude each other, so the menu holds the single reconnect item,
    // the three path items, or nothing for a share that is neither mounted nor reconnecting.
    if (derived.isReconnecting)
        derived.menuItems.append(MenuItem::reconnectNow);
    if (derived.isShownAsMounted)
        derived.menuItems.append({MenuItem::openInFinder, MenuItem::copyPath, MenuItem::openInTerminal});
    return derived;
}

QString NetworkShareRowRules::menuItemTitle(MenuItem item)
{
    switch (item) {
    case MenuItem::reconnectNow:
        return QCoreApplication::translate("NetworkShareRowRules", "Reconnect Now");
    case MenuItem::openInFinder:
        return QCoreApplication::translate("NetworkShareRowRules", "Open in File Manager");
    case MenuItem::copyPath:
        return QCoreApplication::translate("NetworkShareRowRules", "Copy Path");
    case MenuItem::openInTerminal:
        return QCoreApplication::translate("NetworkShareRowRules", "Open in Terminal");
    }
    // Reached only by a value outside the enumeration. With no default case, compilers can warn
    // when a new item lacks a title.
    return {};
}

QString NetworkShareRowRules::menuItemSymbol(MenuItem item)
{
    switch (item) {
    case MenuItem::reconnectNow:
        return QStringLiteral("arrow.clockwise");
    case MenuItem::openInFinder:
        return QStringLiteral("folder");
    case MenuItem::copyPath:
        return QStringLiteral("doc.on.doc");
    case MenuItem::openInTerminal:
        return QStringLiteral("terminal");
    }
    return {};
}

QString NetworkShareRowRules::lowSpaceHelp(const LowSpaceRules::Warning &warning)
{
    return LowSpaceRules::message(warning);
}

std::optional<AppAlert> NetworkShareRowRules::mountAlert(bool success, const std::optional<QString> &message)
{
    // A failure with an absent or empty message stays silent, so callers must handle an empty
    // result even when the mount failed.
    if (success || !message || message->isEmpty())
        return std::nullopt;
    return AppAlert::basic(QCoreApplication::translate("NetworkShareRowRules", "Mount Failed", "Alert title"), *message, AppAlert::Style::warning);
}

AppAlert NetworkShareRowRules::unmountFailureAlert(const NetworkMountPlan::UnmountFailure &failure,
                                                   std::function<void()> force)
{
    AppAlert alert = AppAlert::basic(QCoreApplication::translate("NetworkShareRowRules", "Unmount Failed", "Alert title"), failure.message, AppAlert::Style::warning);
    // Both conditions are needed: without a callable `force` the alert stays plain, so it never
    // offers a choice that has nothing to run.
    if (failure.canForce && force)
        alert.kind = AppAlertKind::forceUnmount(std::move(force));
    return alert;
}

// Takes no force callback, so a failed forced unmount can't lead to another force offer.
std::optional<AppAlert> NetworkShareRowRules::forcedUnmountAlert(bool success, const std::optional<QString> &message)
{
    if (success || !message || message->isEmpty())
        return std::nullopt;
    return AppAlert::basic(QCoreApplication::translate("NetworkShareRowRules", "Unmount Failed", "Alert title"), *message, AppAlert::Style::warning);
}

} // namespace larkspire
