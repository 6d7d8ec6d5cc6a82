/*
 * Renames volumes and checks their file systems, reporting results through the manager's alert. A
 * rename goes from a prompt with live validation to renameVolume, which runs diskutil in the
 * background and comes back to the main queue; verification is handed to m_volumeVerifier, which
 * reports through a callback. Both refuse a volume that is already busy and mark it busy while
 * they work, so the two cannot overlap on one volume.
 */
#include "Managers/DriveManager.h"

#include "Managers/VolumeOperationSupport.h"
#include "Managers/VolumeRenameRules.h"
#include "Managers/VolumeVerificationRules.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QCoreApplication>
#include <QPointer>

namespace larkspire {

// The type reported for the mounted file system wins; the volume's general type is used only when
// that is absent. The result may still be empty.
std::optional<QString> DriveManager::effectiveFileSystemType(const Volume &volume)
{
    return volume.mountedFileSystemType ? volume.mountedFileSystemType : volume.fileSystemType;
}

void DriveManager::promptRenameVolume(const Volume &volume)
{
    const std::optional<QString> type = effectiveFileSystemType(volume);
    const QPointer<DriveManager> self(this);
    RenameVolumeAppAlert prompt;
    prompt.currentName = volume.name;
    // An empty optional tells the prompt the name is acceptable; otherwise the returned text
    // explains the problem. The type is fixed when the prompt opens.
    prompt.validate = [type](const QString &name) -> std::optional<QString> {
        if (const auto problem = VolumeRenameRules::problem(name, type))
            return VolumeRenameRules::message(*problem);
        return std::nullopt;
    };
    prompt.onConfirm = [self, volume](const QString &name) {
        if (self)
            self->renameVolume(volume, name);
    };
    AppAlert alert;
    //: Alert title
    alert.title = QCoreApplication::translate("DriveManager", "Rename Volume");
    //: Rename Volume prompt; current volume name
    alert.message = QCoreApplication::translate("DriveManager", "Enter a new name for “%1”.").arg(volume.name);
    alert.style = AppAlert::Style::informational;
    alert.kind = AppAlertKind::renameVolume(std::move(prompt));
    setUserActionError(alert);
}

void DriveManager::renameVolume(const Volume &volume, const QString &newName)
{
    // The name is checked again because this method can be reached without the prompt's
    // validation. A bad name is dropped here without an alert.
    if (VolumeRenameRules::problem(newName, effectiveFileSystemType(volume)))
        return;
    // Trimming comes before the comparison, so entering " Data " for a volume called "Data" counts
    // as unchanged and starts no process.
    const QString name = newName.trimmed();
    if (name == volume.name || isBusy(volume.id))
        return;
    // Set before the background job is queued, so that a second request for this volume already
    // fails the isBusy test.
    setBusy(volume.id, true);

    const QPointer<DriveManager> self(this);
    const QStringList arguments{QStringLiteral("rename"), volume.deviceIdentifier, name};
    runInBackground(QoS::UserInitiated, [self, arguments, volume] {
        const ProcessResult result = VolumeOperationSupport::runDiskutil(arguments, VolumeRenameRules::renameTimeout);
        MainQueue::perform([self, result, volume] {
            if (!self)
                return;
            if (!result.timedOut && result.exitCode == 0) {
                Log::drive().info("Renamed volume %{public}s", {volume.deviceIdentifier});
            } else {
                Log::drive().error("Rename failed for %{public}s, exit %{public}d",
                                   {volume.deviceIdentifier, result.exitCode.value_or(-1)});
                const VolumeRenameRules::Failure failure = VolumeRenameRules::failure(result, volume.name);
                self->setUserActionError(AppAlert::basic(failure.title, failure.message, AppAlert::Style::warning));
            }
            const QString id = volume.id;
            // The busy mark is lifted only when the refresh completes, after success and failure
            // alike, so the volume does not become available again while the list may still show
            // its old name.
            self->refreshDrives(QoS::UserInitiated, [self, id] {
                if (self)
                    self->setBusy(id, false);
            });
        });
    });
}

void DriveManager::verifyVolume(const Volume &volume)
{
    if (isBusy(volume.id))
        return;
    const std::optional<QString> type = effectiveFileSystemType(volume);
    const QPointer<DriveManager> self(this);
    const QString id = volume.id;
    const QString name = volume.name;
    // verify() reports whether a run began, and the marks below are set only then. They are
    // cleared in the callback, which therefore has to arrive after verify() has returned, or the
    // volume would stay marked.
    const bool started = m_volumeVerifier->verify(
        id, volume.deviceIdentifier, [self, id, name, type](const std::optional<ProcessResult> &result) {
            if (!self)
                return;
            self->setVerifying(id, false);
            self->setBusy(id, false);
            // No result means there is nothing to report: the marks are already cleared and no
            // alert appears.
            if (!result)
                return;
            const bool succeeded = !result->timedOut && result->exitCode == 0;
            if (!succeeded) {
                Log::drive().error("Verify failed for %{public}s, exit %{public}d: %{public}s",
                                   {id, result->exitCode.value_or(-1),
                                    VolumeVerificationRules::failureDetail(*result).value_or(QStringLiteral("-"))});
            }
            // Computed for success and failure alike, so a finished check ends with an alert
            // either way; only failures are logged as well.
            const VolumeVerificationRules::Outcome outcome = VolumeVerificationRules::outcome(*result, name, type);
            self->setUserActionError(AppAlert::basic(outcome.title, outcome.message, outcome.style));
        });
    if (started) {
        setVerifying(id, true);
        setBusy(id, true);
    }
}

} // namespace larkspire
