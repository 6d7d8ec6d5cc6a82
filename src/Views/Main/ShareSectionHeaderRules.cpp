/*
 * Decides when the bulk buttons for saved shares show, and turns failed ejects into a single
 * alert. A failure list goes through `ejectReport`, which only builds text and targets, to
 * `reportEjectFailures`, which publishes the result on the drive manager. When force is offered,
 * the alert carries a callback that comes back to `reportEjectFailures` with the offer switched
 * off, so the chain ends after one forced retry.
 */
#include "Views/Main/ShareSectionHeaderRules.h"

#include "Managers/DriveManager.h"
#include "Managers/SavedShareBulkRules.h"

#include <QCoreApplication>
#include <QPointer>

namespace larkspire {

ShareSectionHeaderRules::SavedButtons ShareSectionHeaderRules::savedButtons(const QList<NetworkShare> &shares,
                                                                            const QSet<QUuid> &mountedShareIDs,
                                                                            bool isMountingSavedShares,
                                                                            bool isUnmountingSavedShares)
{
    const SavedShareBulkRules::Candidates candidates = SavedShareBulkRules::candidates(shares, mountedShareIDs);
    SavedButtons buttons;
    // The pair is {shown, busy}. With nothing left to mount, a running mount gives {true, true}
    // and an idle state gives {false, false}.
    buttons.mountAll = {!candidates.toMount.isEmpty() || isMountingSavedShares, isMountingSavedShares};
    buttons.unmountAll = {!candidates.toUnmount.isEmpty() || isUnmountingSavedShares, isUnmountingSavedShares};
    return buttons;
}

std::optional<ShareSectionHeaderRules::EjectReport>
ShareSectionHeaderRules::ejectReport(const QList<NetworkMountManager::ShareUnmountFailure> &failures, bool offerForce)
{
    if (failures.isEmpty())
        return std::nullopt;
    EjectReport report;
    QStringList names;
    QStringList messages;
    for (const NetworkMountManager::ShareUnmountFailure &failure : failures) {
        names.append(failure.target.name);
        messages.append(failure.failure.message);
        // The message names every failure, but force acts only on those that allow it: of three
        // failures with one forceable, three names are listed and one target is kept.
        if (offerForce && failure.failure.canForce)
            report.forceTargets.append(failure.target);
    }
    //: Alert title
    report.title = QCoreApplication::translate("ShareSectionHeaderRules", "Eject Failed");
    //: Bulk eject failure; list of share names
    report.message = QCoreApplication::translate("ShareSectionHeaderRules", "Could not eject: %1")
                         .arg(names.join(QStringLiteral(", "))) +
                     QStringLiteral("\n\n") + messages.join(u'\n');
    return report;
}

void ShareSectionHeaderRules::reportEjectFailures(const QList<NetworkMountManager::ShareUnmountFailure> &failures,
                                                  bool offerForce, NetworkMountManager &shares, DriveManager &drives)
{
    const std::optional<EjectReport> report = ejectReport(failures, offerForce);
    if (!report)
        return;
    AppAlert alert = AppAlert::basic(report->title, report->message, AppAlert::Style::warning);
    if (!report->forceTargets.isEmpty()) {
        // The alert may be answered after either manager is gone. The guards turn null then, and
        // the targets are copied because the report ends with this call.
        const QPointer<NetworkMountManager> sharesGuard(&shares);
        const QPointer<DriveManager> drivesGuard(&drives);
        const QList<NetworkMountManager::ShareUnmountTarget> targets = report->forceTargets;
        alert.kind = AppAlertKind::forceUnmount([sharesGuard, drivesGuard, targets] {
            if (!sharesGuard)
                return;
            sharesGuard->forceUnmountManualShares(
                targets, [sharesGuard, drivesGuard](const QList<NetworkMountManager::ShareUnmountFailure> &again) {
                    // An empty list publishes nothing, so a forced retry that succeeds stays
                    // silent.
                    if (sharesGuard && drivesGuard)
                        reportEjectFailures(again, false, *sharesGuard, *drivesGuard);
                });
        });
    }
    drives.setUserActionError(alert);
}

} // namespace larkspire
