/*
 * Works out what a volume row shows and offers, as functions of the volume and its row state that
 * keep nothing between calls. Each function answers one question, such as the icon overlay, the
 * status lines, the main button or the accessibility actions. Where several states hold at once,
 * the order of the tests decides which one is shown, so reordering them changes the row.
 */
#include "Views/Main/VolumeRowRules.h"

#include "Managers/LowSpaceRules.h"
#include "Managers/VolumeMenuRules.h"
#include "Utilities/SymbolicText.h"
#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/UsageText.h"

#include <QCoreApplication>

namespace larkspire::VolumeRowRules {
// The first match wins: a running verification hides a storage error, and an error hides the usage
// ring. Reconnecting comes after the ring, so a mounted volume with known usage keeps its ring
// even while that flag is set.
IconOverlay iconOverlay(const Volume &volume, const VolumeRowState &state)
{
    if (state.isVerifying)
        return IconOverlay::verifying;
    if (volume.storageError)
        return IconOverlay::storageError;
    if (volume.isMounted && volume.usagePercentage)
        return IconOverlay::ring;
    if (state.isReconnecting)
        return IconOverlay::reconnecting;
    return IconOverlay::none;
}

RingTint ringTint(const std::optional<double> &usage, bool hasLowSpaceWarning)
{
    // The warning overrides the thresholds, so a volume at 0.95 with a warning is orange, not red.
    if (hasLowSpaceWarning)
        return RingTint::orange;
    // Unknown usage counts as 0 and gives the accent colour. Both limits are exclusive: 0.75 is
    // still accent, 0.8 is orange, 0.9 is still orange and 0.95 is red.
    const double fraction = usage.value_or(0);
    if (fraction > 0.9)
        return RingTint::red;
    if (fraction > 0.75)
        return RingTint::orange;
    return RingTint::accent;
}

// Falls back step by step: used, total and free; then "used / total" without the free part; then
// the file system type alone. If a size is missing and the type is unknown too, there is no line.
std::optional<QString> usageLine(const Volume &volume)
{
    if (volume.totalSize && volume.usedSpace) {
        if (volume.freeSpace)
            return UsageText::usedTotalFree(*volume.usedSpace, *volume.totalSize, *volume.freeSpace);
        return QStringLiteral("%1 / %2").arg(*volume.usedSpace, *volume.totalSize);
    }
    if (volume.fileSystemType)
        return *volume.fileSystemType;
    return std::nullopt;
}

// A mounted volume gets up to three lines in a fixed order: verifying or read-only, almost full,
// usage. The list can be empty when none applies. An unmounted volume gets exactly one line.
QList<Line> statusLines(const Volume &volume, const VolumeRowState &state)
{
    QList<Line> lines;
    if (volume.isMounted) {
        // Verifying takes the place of the read-only badge, so a read-only volume shows the badge
        // again only once the verification ends.
        if (state.isVerifying) {
            //: Volume status: verification in progress
            lines.append({Line::Kind::verifying, QCoreApplication::translate("VolumeRowView", "Verifying…"), QString()});
        } else if (volume.isReadOnly) {
            lines.append({Line::Kind::readOnlyBadge, QCoreApplication::translate("VolumeRowView", "Read-only"), QString()});
        }
        if (state.lowSpace)
            lines.append({Line::Kind::almostFullBadge, QCoreApplication::translate("VolumeRowView", "Almost Full"), LowSpaceRules::message(*state.lowSpace)});
        if (const std::optional<QString> usage = usageLine(volume))
            lines.append({Line::Kind::usage, *usage, QString()});
        return lines;
    }
    if (state.isReconnecting) {
        //: Keep-alive reconnect tooltip
        lines.append({Line::Kind::reconnecting, QCoreApplication::translate("VolumeRowView", "Reconnecting…"), QString()});
    } else {
        lines.append({Line::Kind::unmounted, QCoreApplication::translate("VolumeRowView", "Unmounted"), QString()});
    }
    return lines;
}

bool showsCountdown(const Volume &volume, const VolumeRowState &state)
{
    // A volume without a composite ID still shows the reconnecting line, but no countdown.
    return !volume.isMounted && state.isReconnecting && volume.compositeId().has_value();
}

QString duplicateUUIDMessage(const Volume &volume)
{
    if (!volume.isDuplicateUUID)
        return QString();
    //: Tooltip and VoiceOver value: two volumes share one VolumeUUID
    return QCoreApplication::translate("VolumeRowView", "Same UUID as another volume. Use the disk or device name to tell them apart.");
}

QString customMountPointSummary(const QString &path)
{
    //: Volume row custom mount point summary
    return SymbolicText::localized("VolumeRowView", "Custom Mount Point Summary", "Mounts at %1").arg(path);
}

PrimaryAction primaryAction(const Volume &volume)
{
    return volume.isMounted ? PrimaryAction::unmount : PrimaryAction::mount;
}

bool runsPrimaryAction(bool isLoading, const VolumeRowState &state)
{
    return !isLoading && !state.isVerifying;
}

// The values fill the struct by position, so they must follow the order of its fields. The last
// one is true only for the unmount form.
Button button(const Volume &volume)
{
    if (volume.isMounted) {
        return {
            //: Unmount volume action
            QCoreApplication::translate("VolumeRowView", "Unmount"),
            QStringLiteral("eject.fill"),
            //: Unmount volume tooltip
            QCoreApplication::translate("VolumeRowView", "Unmount"),
            AccessibilityLabels::action(AccessibilityLabels::Action::unmount, volume.name),
            true,
        };
    }
    return {
        //: Mount volume action
        QCoreApplication::translate("VolumeRowView", "Mount"),
        QStringLiteral("play.fill"),
        //: Mount volume tooltip
        QCoreApplication::translate("VolumeRowView", "Mount"),
        AccessibilityLabels::action(AccessibilityLabels::Action::mount, volume.name),
        false,
    };
}

QString primaryActionName(const Volume &volume)
{
    return volume.isMounted ? QCoreApplication::translate("VolumeRowView", "Unmount") : QCoreApplication::translate("VolumeRowView", "Mount");
}

// Offers a smaller set than the context menu, with reconnect first, then the path actions, then
// verify and rename.
QList<AccessibilityAction> accessibilityActions(const Volume &volume, const VolumeRowState &state)
{
    using Kind = AccessibilityAction::Kind;
    QList<AccessibilityAction> actions;
    if (state.isReconnecting && !volume.isMounted)
        actions.append({Kind::reconnectNow, QCoreApplication::translate("VolumeRowView", "Reconnect Now"), true});
    // Needs a mount point as well as the mounted state, so all three path actions appear together
    // or not at all.
    if (volume.isMounted && volume.mountPoint) {
        actions.append({Kind::openInFinder, QCoreApplication::translate("VolumeRowView", "Open in File Manager"), true});
        actions.append({Kind::copyPath, QCoreApplication::translate("VolumeRowView", "Copy Path"), true});
        actions.append({Kind::openInTerminal, QCoreApplication::translate("VolumeRowView", "Open in Terminal"), true});
    }
    const VolumeMenuRules rules(volume, state);
    if (rules.isMounted && rules.isExternalDisk && rules.category == DriveCategory::user) {
        // During a verification the action stays listed but is disabled and renamed; unlike the
        // context menu, there is no cancel action here.
        actions.append({Kind::verify,
                        rules.isVerifying
                            //: Volume context menu: verification in progress
                            ? QCoreApplication::translate("VolumeRowView", "Verifying…")
                            //: Volume context menu: verify volume action
                            : QCoreApplication::translate("VolumeRowView", "Verify Volume"),
                        !rules.isVerifying});
        // Rename is left out during a verification, where the context menu would show it disabled.
        if (!rules.isReadOnly && !rules.isProtected && !rules.isVerifying) {
            //: Volume context menu: rename volume action
            actions.append({Kind::rename, QCoreApplication::translate("VolumeRowView", "Rename Volume…"), true});
        }
    }
    return actions;
}

} // namespace larkspire::VolumeRowRules
