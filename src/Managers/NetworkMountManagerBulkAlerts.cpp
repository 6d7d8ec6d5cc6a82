// One alert for all failures of a bulk mount or unmount of the saved shares.

#include "Managers/NetworkMountManager.h"

#include "Managers/DriveManager.h"
#include "Utilities/AppAlert.h"

#include <QCoreApplication>

namespace larkspire {
namespace {

// Both reports hand their finished alert to the shared DriveManager instead of showing it
// themselves.
void publish(AppAlert alert)
{
    DriveManager::shared().setUserActionError(std::move(alert));
}

} // namespace

void NetworkMountManager::reportMountAllFailures(const QList<ShareMountFailure> &failures)
{
    if (failures.isEmpty())
        return;
    QStringList names;
    QStringList details;
    for (const ShareMountFailure &failure : failures) {
        names.append(failure.name);
        // A missing reason and an empty one are treated alike, as the longer text would then end
        // in a bare colon. Name and reason go into one arg call, so a “%2” inside a share name is
        // not taken for a placeholder.
        if (failure.reason && !failure.reason->isEmpty())
            details.append(
                QCoreApplication::translate("NetworkMountManager", "Could not mount “%1”: %2", "Shortcuts result")
                    .arg(failure.name, *failure.reason));
        else
            details.append(
                QCoreApplication::translate("NetworkMountManager", "Could not mount “%1”.", "Shortcuts result")
                    .arg(failure.name));
    }
    const QString summary = QCoreApplication::translate("NetworkMountManager", "Could not mount: %1",
                                                        "Bulk mount failure; list of share names")
                                .arg(names.join(QStringLiteral(", ")));

    AppAlert alert;
    alert.title = QCoreApplication::translate("NetworkMountManager", "Mount Failed", "Alert title");
    // For “Media” and “Backup” the message opens with “Could not mount: Media, Backup”, then comes
    // a blank line and one detail line for each share.
    alert.message = summary + QStringLiteral("\n\n") + details.join(u'\n');
    alert.kind = AppAlertKind::basic();
    alert.style = AppAlert::Style::warning;
    publish(std::move(alert));
}

void NetworkMountManager::reportUnmountAllFailures(const QList<ShareUnmountFailure> &failures, bool offerForce)
{
    if (failures.isEmpty())
        return;
    // Only saved shares can be forced from here: one without an id is listed only.
    QSet<QUuid> forceIDs;
    // With offerForce false the set stays empty, which selects the basic alert further down. That
    // ends the chain after one forced attempt.
    if (offerForce) {
        for (const ShareUnmountFailure &failure : failures) {
            if (failure.failure.canForce && failure.target.shareID)
                forceIDs.insert(*failure.target.shareID);
        }
    }
    QStringList names;
    QStringList messages;
    // Lists each failure, including those that force cannot help; the forced unmount itself covers
    // only forceIDs.
    for (const ShareUnmountFailure &failure : failures) {
        names.append(failure.target.name);
        messages.append(failure.failure.message);
    }

    AppAlert alert;
    alert.title = QCoreApplication::translate("NetworkMountManager", "Unmount Failed", "Alert title");
    const QString summary = QCoreApplication::translate("NetworkMountManager", "Could not unmount: %1",
                                                        "Bulk unmount failure; list of share names")
                                .arg(names.join(QStringLiteral(", ")));
    alert.message = summary + QStringLiteral("\n\n") + messages.join(u'\n');
    if (forceIDs.isEmpty()) {
        alert.kind = AppAlertKind::basic();
    } else {
        // The action keeps ids, not share copies, so the saved shares are looked up again when the
        // user chooses it, which may be long after the alert was built.
        alert.kind = AppAlertKind::forceUnmount([forceIDs] {
            // What still fails after force is reported once more, without an offer.
            NetworkMountManager::shared().forceUnmountSavedShares(
                forceIDs, [](const QList<ShareUnmountFailure> &stillFailing) {
                    reportUnmountAllFailures(stillFailing, false);
                });
        });
    }
    alert.style = AppAlert::Style::warning;
    publish(std::move(alert));
}

} // namespace larkspire
