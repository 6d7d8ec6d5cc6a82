/*
 * Turns failed diskutil runs into alerts the user can act on, and serves as the host of the
 * encrypted volume unlocker. A failure message is classified first; a locked volume goes to the
 * unlocker instead of an alert, and the other kinds get their text from the classifier plus, where
 * it fits, a force button that leads back into forceEject or forceUnmount. The unlocker in turn
 * calls back here to show alerts, record saved passwords and report its own failures.
 */
#include "Managers/DriveManager.h"

#include "Managers/EncryptedVolumeUnlocker.h"
#include "Utilities/DiskUtilErrorClassifier.h"
#include "Utilities/KeychainManager.h"

#include <QCoreApplication>
#include <QPointer>

namespace larkspire {

// The operation matters as much as the message: the same in-use error offers a force unmount after
// an unmount, a force eject after an eject and no force button after a mount.
void DriveManager::handleDiskUtilError(const QString &message, const QString &name,
                                       const std::optional<Volume> &volume, const std::optional<PhysicalDisk> &disk,
                                       DiskOperation operation)
{
    const DiskUtilError error = DiskUtilErrorClassifier::classify(message, name, operation);
    if (error.kind == DiskUtilError::Kind::locked) {
        if (volume) {
            // The user gets the unlock instead of a failure alert.
            unlocker().unlockWithSavedPassword(*volume);
            return;
        }
        //: Alert title
        const QString title = QCoreApplication::translate("DriveManager", "“%1” is locked").arg(name);
        //: Alert message
        const QString text = QCoreApplication::translate("DriveManager", "Enter the password to unlock “%1”").arg(name);
        setUserActionError(AppAlert::basic(title, text, AppAlert::Style::warning));
        return;
    }
    // The classifier may return no presentation, and the error is then dropped without an alert.
    const auto presentation = DiskUtilErrorClassifier::presentation(error, name, operation, message);
    if (!presentation)
        return;

    AppAlert alert = AppAlert::basic(presentation->title, presentation->message, AppAlert::Style::warning);
    // An alert can stay open for long, so its button holds a guarded pointer and its own copy of
    // the disk or volume, and does nothing once the manager is gone.
    QPointer<DriveManager> self(this);
    switch (error.kind) {
    // Forcing needs a whole disk here. When only a volume is known the alert stays a plain one.
    case DiskUtilError::Kind::volumeBusy:
        if (disk)
            alert.kind = AppAlertKind::forceEject([self, disk = *disk] {
                if (self)
                    self->forceEject(disk);
            });
        break;
    case DiskUtilError::Kind::inUse:
        if (operation == DiskOperation::unmount && volume)
            alert.kind = AppAlertKind::forceUnmount([self, volume = *volume] {
                if (self)
                    self->forceUnmount(volume);
            });
        else if (operation == DiskOperation::eject && disk)
            alert.kind = AppAlertKind::forceEject([self, disk = *disk] {
                if (self)
                    self->forceEject(disk);
            });
        // Names the process that holds the volume, as far as the message reveals it, whichever
        // button was chosen above.
        alert.blocker = DiskUtilErrorClassifier::blockingProcess(message);
        break;
    // These kinds keep the basic alert. Locked has already returned above and is listed only to
    // keep the switch complete.
    case DiskUtilError::Kind::efiPartition:
    case DiskUtilError::Kind::locked:
    case DiskUtilError::Kind::unknown:
        break;
    }
    setUserActionError(alert);
}

// The unlocker and its host -------------------------------------------------------

EncryptedVolumeUnlocker &DriveManager::unlocker()
{
    // Created on first use and kept afterwards, so what the unlocker remembers, such as its
    // rejected passwords, lasts between calls.
    if (!m_unlocker)
        m_unlocker = std::make_shared<EncryptedVolumeUnlocker>(*this, KeychainManager::shared());
    return *m_unlocker;
}

void DriveManager::showAlert(const AppAlert &alert) { setUserActionError(alert); }

void DriveManager::setHasSavedPassword(bool hasSavedPassword, const QString &volumeID)
{
    // Works on a copy and hands the whole set to the setter, so that each change to the set passes
    // through one place. Inserting a known id or removing an absent one leaves the set as it was.
    QSet<QString> ids = m_volumeIDsWithSavedPassword;
    if (hasSavedPassword)
        ids.insert(volumeID);
    else
        ids.remove(volumeID);
    setVolumeIDsWithSavedPassword(ids);
}

void DriveManager::replaceVolumeIDsWithSavedPassword(const QSet<QString> &volumeIDs)
{
    setVolumeIDsWithSavedPassword(volumeIDs);
}

// Handles an unlock that failed, judged as a mount failure. Unlike handleDiskUtilError it adds no
// force button, only the blocking process.
void DriveManager::reportUnlockFailure(const ProcessResult &result, const Volume &volume)
{
    const QString details = DiskUtilErrorClassifier::failureMessage(result, mountTimeout);
    const DiskUtilError error = DiskUtilErrorClassifier::classify(details, volume.name, DiskOperation::mount);
    // Still locked means that the password is the problem, so the unlock is started again in place
    // of an alert.
    if (error.kind == DiskUtilError::Kind::locked) {
        unlocker().unlockWithSavedPassword(volume);
        return;
    }
    const auto presentation = DiskUtilErrorClassifier::presentation(error, volume.name, DiskOperation::mount, details);
    if (!presentation)
        return;
    AppAlert alert = AppAlert::basic(presentation->title, presentation->message, AppAlert::Style::warning);
    if (error.kind == DiskUtilError::Kind::inUse)
        alert.blocker = DiskUtilErrorClassifier::blockingProcess(details);
    setUserActionError(alert);
}

} // namespace larkspire
