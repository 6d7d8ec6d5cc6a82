#pragma once

#include "Models/DiskModels.h"
#include "Models/ProcessResult.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class EncryptedVolumeUnlockerHost;
class UnlockPasswordStore;

/// Unlocks locked encrypted APFS volumes with `diskutil apfs unlockVolume`,
/// which also mounts them: silently with the password saved in the Keychain,
/// or through a password prompt that can remember a password or forget a saved
/// one. Counts wrong typed passwords (gives up after the third in a row) and
/// remembers saved passwords that were rejected, so that background mounts do
/// not try them again.
///
/// The passphrase reaches the command only on its standard input; it is never
/// an argument and never logged. Every key, Keychain account and busy mark is
/// the volume's `id`; the command gets its device identifier.
///
/// Entry points, results and state live on the main thread; the command and the
/// Keychain calls run on the global pool.
class EncryptedVolumeUnlocker {
public:
    static constexpr double unlockTimeout = 30;
    /// Wrong typed passwords in a row after which the prompt gives up.
    static constexpr int maxTypedFailures = 3;

    /// `host` and `store` must outlive the unlocker.
    EncryptedVolumeUnlocker(EncryptedVolumeUnlockerHost &host, UnlockPasswordStore &store);
    ~EncryptedVolumeUnlocker();
    EncryptedVolumeUnlocker(const EncryptedVolumeUnlocker &) = delete;
    EncryptedVolumeUnlocker &operator=(const EncryptedVolumeUnlocker &) = delete;

    /// "apfs", "unlockVolume", the device identifier, "-stdinpassphrase".
    static QStringList unlockArguments(const Volume &volume);

    /// Fills the host's saved-password set from the Keychain (in the background).
    void loadSavedPasswordAccounts();

    /// After an operation that shows its failures found the volume locked:
    /// unlocks with the saved password when one exists; otherwise (none, or
    /// the Keychain could not be read) shows the password prompt. The Keychain
    /// is read off the main thread, so the outcome follows later.
    void unlockWithSavedPassword(const Volume &volume);

    /// Shows the password prompt. `keychainError`: the saved password could not
    /// be read, with this status.
    void presentUnlockPrompt(const Volume &volume, bool passwordFailed, std::optional<qint32> keychainError);

    /// Unlocks with a typed password (the prompt's confirmation).
    void mountLockedVolume(const Volume &volume, const QString &passphrase, bool rememberPassphrase,
                           bool forgetSavedPassword);

    /// After a background mount failed: when `afterMount` shows a locked volume
    /// and a usable saved password exists, unlocks with it. `completion(true)`:
    /// unlocked and mounted; `completion(false)`: nothing done or the unlock
    /// failed (called at once, on this thread, when nothing is tried). Marks
    /// nothing busy, shows nothing, refreshes nothing.
    void unlockSilently(const Volume &volume, const ProcessResult &afterMount, bool hasSavedPassword,
                        bool approvesMount, std::function<void(bool)> completion);

    /// Deletes the saved password of the volume.
    void forgetSavedPassword(const Volume &volume);

    /// Wrong typed passwords in a row per volume id since its last fresh prompt.
    int typedFailures(const QString &volumeID) const { return m_typedFailures.value(volumeID); }
    /// Volume ids whose saved password was rejected by the last attempt that used it.
    const QSet<QString> &rejectedSavedPasswords() const { return m_rejectedSavedPasswords; }

private:
    struct UnlockOutcome {
        ProcessResult result;
        bool deletedSavedPassword = false;
        std::optional<qint32> saveStatus;
    };

    void startUnlock(const Volume &volume, const QString &passphrase, bool isSavedPassword, bool rememberPassphrase,
                     bool forgetSavedPassword);
    void handleUnlockResult(const Volume &volume, const UnlockOutcome &outcome, bool isSavedPassword);
    void handlePassphraseSaveResult(qint32 status, const Volume &volume);
    void presentGiveUp(const Volume &volume);
    using Weak = std::weak_ptr<EncryptedVolumeUnlocker *>;
    /// Runs `fn` on the main thread unless the unlocker is gone by then.
    static void onMain(const Weak &weak, std::function<void(EncryptedVolumeUnlocker &)> fn);

    static ProcessResult runUnlock(const Volume &volume, const QString &passphrase);
    static void announce(const QString &notificationName, const Volume &volume);

    EncryptedVolumeUnlockerHost &m_host;
    UnlockPasswordStore &m_store;
    QHash<QString, int> m_typedFailures;
    QSet<QString> m_rejectedSavedPasswords;
    std::shared_ptr<EncryptedVolumeUnlocker *> m_self;
};

} // namespace larkspire
