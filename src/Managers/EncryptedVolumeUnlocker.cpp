/*
 * Unlocks encrypted APFS volumes with diskutil, using either a typed password or one kept in the
 * password store. Store access and diskutil run on background queues, and results return through
 * onMain, which drops them if the unlocker is gone. Explicit unlocks pass through startUnlock and
 * handleUnlockResult, which may prompt again, give up or report an error through the host. The
 * silent path shows no alert and answers through its completion. Both paths share
 * m_rejectedSavedPasswords, which stops silent retries of a saved password that was refused, while
 * m_typedFailures limits repeated prompts.
 */
#include "Managers/EncryptedVolumeUnlocker.h"

#include "Managers/EncryptedVolumeUnlockerHost.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/VolumeOperationSupport.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PasswordStore.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/DiskUtilErrorClassifier.h"
#include "Utilities/Dispatch.h"
#include "Utilities/PasswordStoreFailure.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"
#include "Utilities/UnlockPasswordStore.h"

#include <QCoreApplication>

namespace larkspire {
namespace {

AppAlert warning(const QString &title, const QString &message)
{
    return AppAlert::basic(title, message, AppAlert::Style::warning);
}

// An item that was not there counts as deleted, since the wanted end state, no saved password,
// holds either way.
bool deletionCounts(qint32 status) { return status == KeychainStatus::success || status == KeychainStatus::itemNotFound; }

} // namespace

// m_self is the only lasting strong reference to a small box holding this object's address.
// Background jobs keep weak references to the box, and these stop locking once the unlocker is
// destroyed, although the unlocker itself is not owned by a shared pointer.
EncryptedVolumeUnlocker::EncryptedVolumeUnlocker(EncryptedVolumeUnlockerHost &host, UnlockPasswordStore &store)
    : m_host(host), m_store(store), m_self(std::make_shared<EncryptedVolumeUnlocker *>(this))
{
}

EncryptedVolumeUnlocker::~EncryptedVolumeUnlocker() = default;

// The -stdinpassphrase flag makes diskutil read the password from standard input, which is where
// runUnlock supplies it.
QStringList EncryptedVolumeUnlocker::unlockArguments(const Volume &volume)
{
    return {QStringLiteral("apfs"), QStringLiteral("unlockVolume"), volume.deviceIdentifier,
            QStringLiteral("-stdinpassphrase")};
}

// If the unlocker has been destroyed, fn is dropped silently. Anything captured in it, such as a
// completion handler, is then not called either.
void EncryptedVolumeUnlocker::onMain(const Weak &weak, std::function<void(EncryptedVolumeUnlocker &)> fn)
{
    MainQueue::perform([weak, fn = std::move(fn)] {
        // Checked on the main thread, where the unlocker is also destroyed.
        if (const auto self = weak.lock())
            fn(**self);
    });
}

ProcessResult EncryptedVolumeUnlocker::runUnlock(const Volume &volume, const QString &passphrase)
{
    // Standard input only, exactly the passphrase's bytes: an argument would be
    // visible to every user of the machine.
    return runProcess(VolumeOperationSupport::diskutilPath(), unlockArguments(volume), passphrase.toUtf8(),
                      unlockTimeout);
}

// Uses no member state, because it is also called from background jobs that may outlive the
// unlocker. Without an installed platform or a notification service it does nothing.
void EncryptedVolumeUnlocker::announce(const QString &notificationName, const Volume &volume)
{
    if (!Platform::isInstalled() || !Platform::current().notifications)
        return;
    // The blocking session matches this key as a volume UUID.
    Platform::current().notifications->post(notificationName, {{AppNotificationNames::deviceIdentifierKey, volume.id}});
}

// Saved passwords ----------------------------------------------------------------

void EncryptedVolumeUnlocker::loadSavedPasswordAccounts()
{
    // The store is captured as a bare pointer, here and in the other background jobs, so it must
    // outlive any queued work even when the unlocker does not.
    Dispatch::global(
        [weak = Weak(m_self), store = &m_store] {
            const QSet<QString> accounts = store->savedAccounts();
            onMain(weak, [accounts](EncryptedVolumeUnlocker &self) { self.m_host.replaceVolumeIDsWithSavedPassword(accounts); });
        },
        QoS::Utility);
}

// Reads the store first and then either starts an unlock or falls back to the prompt. It does not
// consult m_rejectedSavedPasswords, so an explicit request tries a previously refused password
// again.
void EncryptedVolumeUnlocker::unlockWithSavedPassword(const Volume &volume)
{
    Dispatch::global(
        [weak = Weak(m_self), store = &m_store, volume] {
            const UnlockPasswordStore::ReadResult read = store->read(volume.id);
            onMain(weak, [volume, read](EncryptedVolumeUnlocker &self) {
                switch (read.kind) {
                case UnlockPasswordStore::ReadResult::Kind::failed:
                    Log::drive().error("Could not read the saved password from the Keychain (%d)", {read.status});
                    // A failed read does not prove that the password is missing, so the host's
                    // saved-password mark is left alone and the prompt names the cause instead.
                    self.presentUnlockPrompt(volume, false, read.status);
                    return;
                case UnlockPasswordStore::ReadResult::Kind::notFound:
                    self.m_host.setHasSavedPassword(false, volume.id);
                    self.presentUnlockPrompt(volume, false, std::nullopt);
                    return;
                case UnlockPasswordStore::ReadResult::Kind::found:
                    break;
                }
                // An empty stored password is treated like a missing one: the mark is cleared and
                // the user is asked.
                if (read.password.isEmpty()) {
                    self.m_host.setHasSavedPassword(false, volume.id);
                    self.presentUnlockPrompt(volume, false, std::nullopt);
                    return;
                }
                // The flags mean that this is a saved password, that it need not be stored again
                // and that it should not be removed.
                self.startUnlock(volume, read.password, true, false, false);
            });
        },
        QoS::UserInitiated);
}

void EncryptedVolumeUnlocker::forgetSavedPassword(const Volume &volume)
{
    Dispatch::global(
        [weak = Weak(m_self), store = &m_store, volume] {
            const qint32 status = store->remove(volume.id);
            onMain(weak, [volume, status](EncryptedVolumeUnlocker &self) {
                // The mark is cleared only after the store confirms the removal. On failure it
                // stays, as the password may still exist.
                if (deletionCounts(status)) {
                    self.m_host.setHasSavedPassword(false, volume.id);
                    return;
                }
                //: Alert title
                self.m_host.showAlert(
                    warning(QCoreApplication::translate("EncryptedVolumeUnlocker", "Action Failed"),
                            //: Keychain delete error
                            QCoreApplication::translate("EncryptedVolumeUnlocker",
                                                        "Larkspire could not remove the saved password from the "
                                                        "keyring (%1).")
                                .arg(PasswordStoreFailure::cause(status))));
            });
        },
        QoS::UserInitiated);
}

// The prompt -----------------------------------------------------------------------

void EncryptedVolumeUnlocker::presentUnlockPrompt(const Volume &volume, bool passwordFailed,
                                                  std::optional<qint32> keychainError)
{
    //: Alert title
    const QString title = QCoreApplication::translate("EncryptedVolumeUnlocker", "“%1” is locked").arg(volume.name);
    // A store error takes precedence over a wrong password, and the plain request is used when
    // neither applies.
    QString message;
    if (keychainError) {
        //: Alert message: Keychain locked or access denied when reading the saved APFS password
        message = QCoreApplication::translate(
                      "EncryptedVolumeUnlocker",
                      "Larkspire could not read the saved password from the keyring (%1). Enter the "
                      "password to unlock “%2”")
                      .arg(PasswordStoreFailure::cause(*keychainError), volume.name);
    } else if (passwordFailed) {
        //: Alert message after a wrong or outdated saved password
        message = QCoreApplication::translate("EncryptedVolumeUnlocker",
                                              "That password didn’t work. Enter the password to unlock “%1”")
                      .arg(volume.name);
    } else {
        //: Alert message
        message = QCoreApplication::translate("EncryptedVolumeUnlocker", "Enter the password to unlock “%1”")
                      .arg(volume.name);
    }
    // A fresh prompt starts the count of wrong passwords anew.
    if (!passwordFailed)
        m_typedFailures.remove(volume.id);

    // Forgetting is offered only after the saved password was refused. The value is captured with
    // the prompt, so a later change to the set does not alter what this prompt may do.
    const bool offersForget = m_rejectedSavedPasswords.contains(volume.id);
    Weak weak = m_self;
    LockedVolumeAppAlert prompt;
    prompt.offersForgetSavedPassword = offersForget;
    prompt.onConfirm = [weak, volume, offersForget](const QString &password, bool remember, bool forget) {
        if (const auto self = weak.lock())
            // A forget request counts only where the prompt offered it.
            (*self)->mountLockedVolume(volume, password, remember, offersForget && forget);
    };
    AppAlert alert;
    alert.title = title;
    alert.message = message;
    alert.kind = AppAlertKind::lockedVolume(std::move(prompt));
    alert.style = AppAlert::Style::warning;
    m_host.showAlert(alert);
}

// Ends the chain of prompts with a plain warning. The caller has already dropped the count, so
// mounting the volume again starts from zero.
void EncryptedVolumeUnlocker::presentGiveUp(const Volume &volume)
{
    //: Alert title: too many wrong passwords
    const QString title
        = QCoreApplication::translate("EncryptedVolumeUnlocker", "Could not unlock “%1”").arg(volume.name);
    //: Alert message after repeated wrong passwords
    const QString message
        = QCoreApplication::translate("EncryptedVolumeUnlocker",
                                      "The password was not accepted %1 times. Check that Caps Lock is off and the "
                                      "keyboard layout is the one you used when you set the password, then mount "
                                      "the volume again to enter the password once more.")
              .arg(maxTypedFailures);
    m_host.showAlert(warning(title, message));
}

// Explicit unlocks -------------------------------------------------------------------

void EncryptedVolumeUnlocker::mountLockedVolume(const Volume &volume, const QString &passphrase,
                                                bool rememberPassphrase, bool forgetSavedPassword)
{
    startUnlock(volume, passphrase, false, rememberPassphrase, forgetSavedPassword);
}

// Common path for typed and saved passwords. The announcement and the busy mark come before the
// background job, so listeners and the host know about the mount before diskutil starts.
void EncryptedVolumeUnlocker::startUnlock(const Volume &volume, const QString &passphrase, bool isSavedPassword,
                                          bool rememberPassphrase, bool forgetSavedPassword)
{
    KeepAliveManager::shared().resume(volume);
    announce(AppNotificationNames::willManuallyMount, volume);
    m_host.setBusy(volume.id, true);
    Dispatch::global(
        [weak = Weak(m_self), store = &m_store, volume, passphrase, isSavedPassword, rememberPassphrase,
         forgetSavedPassword] {
            UnlockOutcome outcome;
            outcome.result = runUnlock(volume, passphrase);
            // Saving and forgetting both depend on this, so a mistyped password is not stored and
            // a failed attempt does not delete the saved one.
            const bool unlocked = VolumeOperationSupport::succeeded(outcome.result);
            if (unlocked && rememberPassphrase)
                outcome.saveStatus = store->save(passphrase, volume.id, volume.name,
                                                 UnlockPasswordStore::ItemKind::apfsVolume);
            // Remembering wins: the new password replaced the old one.
            if (unlocked && forgetSavedPassword && !rememberPassphrase)
                outcome.deletedSavedPassword = deletionCounts(store->remove(volume.id));
            // Sent after success and failure alike, and without going through the weak reference,
            // so each willManuallyMount from startUnlock gets its counterpart even if the unlocker
            // has been destroyed meanwhile.
            announce(AppNotificationNames::didFinishManualMount, volume);
            onMain(weak, [volume, outcome, isSavedPassword](EncryptedVolumeUnlocker &self) {
                self.handleUnlockResult(volume, outcome, isSavedPassword);
            });
        },
        QoS::UserInitiated);
}

// Decides what follows an explicit attempt. Success clears both failure records; a wrong password
// leads to another prompt or to giving up; other failures prompt or are reported, depending on
// where the password came from.
void EncryptedVolumeUnlocker::handleUnlockResult(const Volume &volume, const UnlockOutcome &outcome,
                                                 bool isSavedPassword)
{
    const ProcessResult &result = outcome.result;
    if (VolumeOperationSupport::succeeded(result)) {
        m_typedFailures.remove(volume.id);
        m_rejectedSavedPasswords.remove(volume.id);
        if (outcome.deletedSavedPassword)
            m_host.setHasSavedPassword(false, volume.id);
        // saveStatus is set only if saving was requested and the unlock worked, so an empty value
        // means there is nothing to tell the user.
        if (outcome.saveStatus)
            handlePassphraseSaveResult(*outcome.saveStatus, volume);
        Weak weak = m_self;
        // The mark stays until the refreshed list shows the volume mounted.
        m_host.refreshDrives(QoS::UserInitiated, [weak, id = volume.id] {
            if (const auto self = weak.lock())
                (*self)->m_host.setBusy(id, false);
        });
        return;
    }

    // On failure the volume is released at once, before any prompt appears, because the user may
    // retry straight away and startUnlock sets the mark again.
    m_host.setBusy(volume.id, false);
    const bool wrongPassword = DiskUtilErrorClassifier::isWrongPassphrase(result);
    if (wrongPassword) {
        if (isSavedPassword) {
            // This must precede the prompt, which looks in the set to decide whether to offer
            // forgetting the password. It also keeps unlockSilently from trying that password
            // again.
            m_rejectedSavedPasswords.insert(volume.id);
            presentUnlockPrompt(volume, true, std::nullopt);
        } else {
            // A volume without an entry reads as 0, so the first wrong password gives 1 and the
            // second 2. The attempt that reaches maxTypedFailures removes the entry and shows the
            // final warning instead of another prompt. A refused saved password is not counted.
            const int failures = m_typedFailures.value(volume.id) + 1;
            if (failures >= maxTypedFailures) {
                m_typedFailures.remove(volume.id);
                presentGiveUp(volume);
            } else {
                m_typedFailures.insert(volume.id, failures);
                // Passing true for passwordFailed keeps the count just stored; false would make
                // the prompt reset it.
                presentUnlockPrompt(volume, true, std::nullopt);
            }
        }
    } else if (isSavedPassword && !result.timedOut) {
        Log::drive().error("Unlock with saved password failed: %{private}s", {result.stderr});
        // The failure was not about the password, so the prompt does not claim it was wrong, and
        // the saved password is not marked as rejected.
        presentUnlockPrompt(volume, false, std::nullopt);
    } else {
        // Reached by typed passwords that failed for another reason and by saved ones that timed
        // out. The host reports the error, and the count of wrong passwords starts over.
        m_typedFailures.remove(volume.id);
        m_host.reportUnlockFailure(result, volume);
    }
    // No completion is needed here, since the busy mark was already lifted above.
    m_host.refreshDrives(QoS::UserInitiated, {});
}

// The volume is already unlocked at this point, so a failed save only produces a warning and
// leaves the host's saved-password mark unchanged.
void EncryptedVolumeUnlocker::handlePassphraseSaveResult(qint32 status, const Volume &volume)
{
    if (status == KeychainStatus::success) {
        m_host.setHasSavedPassword(true, volume.id);
        return;
    }
    //: Alert title
    m_host.showAlert(warning(
        QCoreApplication::translate("EncryptedVolumeUnlocker", "Password Not Saved"),
        //: Alert message: APFS unlock succeeded, Keychain save failed
        QCoreApplication::translate("EncryptedVolumeUnlocker",
                                    "“%1” is unlocked, but Larkspire could not save its password to the keyring "
                                    "(%2).")
            .arg(volume.name, PasswordStoreFailure::cause(status))));
}

// Silent unlock ----------------------------------------------------------------------

void EncryptedVolumeUnlocker::unlockSilently(const Volume &volume, const ProcessResult &afterMount,
                                             bool hasSavedPassword, bool approvesMount,
                                             std::function<void(bool)> completion)
{
    // Output of a timed-out mount is not used as evidence of a lock. Both streams are searched in
    // lower case, and the line break between them keeps the end of one from running into the start
    // of the other.
    const bool showsLocked =
        !afterMount.timedOut &&
        DiskUtilErrorClassifier::mentionsLockedVolume(afterMount.stdout.toLower() + u'\n' + afterMount.stderr.toLower());
    // All three conditions are settled without touching the store, and the completion then runs
    // before this method returns. On the paths below it runs later, on the main thread.
    if (!showsLocked || !hasSavedPassword || m_rejectedSavedPasswords.contains(volume.id)) {
        if (completion)
            completion(false);
        return;
    }
    Dispatch::global(
        [weak = Weak(m_self), store = &m_store, volume, approvesMount, completion = std::move(completion)] {
            const UnlockPasswordStore::ReadResult read = store->read(volume.id);
            // A read error leaves the saved-password mark alone and is only logged, as a silent
            // attempt must not raise an alert.
            if (read.kind == UnlockPasswordStore::ReadResult::Kind::failed) {
                onMain(weak, [status = read.status, completion](EncryptedVolumeUnlocker &) {
                    Log::drive().error("Could not read the saved password from the Keychain (%d)", {status});
                    if (completion)
                        completion(false);
                });
                return;
            }
            if (read.kind == UnlockPasswordStore::ReadResult::Kind::notFound || read.password.isEmpty()) {
                onMain(weak, [id = volume.id, completion](EncryptedVolumeUnlocker &self) {
                    // The store has no usable password, so the host's mark is corrected. That
                    // keeps callers relying on it from requesting another silent unlock.
                    self.m_host.setHasSavedPassword(false, id);
                    if (completion)
                        completion(false);
                });
                return;
            }
            // The pair of announcements around the unlock is sent only if the caller approves the
            // mount. With approvesMount false, listeners hear nothing of the attempt.
            if (approvesMount)
                announce(AppNotificationNames::willManuallyMount, volume);
            const ProcessResult result = runUnlock(volume, read.password);
            if (approvesMount)
                announce(AppNotificationNames::didFinishManualMount, volume);
            onMain(weak, [id = volume.id, result, completion](EncryptedVolumeUnlocker &self) {
                bool unlocked = false;
                if (VolumeOperationSupport::succeeded(result)) {
                    // A success proves the saved password valid, so any rejection recorded while
                    // this job was running is withdrawn.
                    self.m_rejectedSavedPasswords.remove(id);
                    unlocked = true;
                } else if (DiskUtilErrorClassifier::isWrongPassphrase(result)) {
                    // From now on unlockSilently stops early for this volume, until a successful
                    // unlock removes the mark.
                    self.m_rejectedSavedPasswords.insert(id);
                    Log::drive().notice("Saved password of a locked volume was rejected; not retried until unlocked "
                                        "by hand");
                } else {
                    // Other failures, such as a timeout, do not mark the password as rejected, so
                    // a later silent attempt may use it again.
                    Log::drive().error("Silent unlock with saved password failed: %{private}s", {result.stderr});
                }
                if (completion)
                    completion(unlocked);
            });
        },
        QoS::UserInitiated);
}

} // namespace larkspire
