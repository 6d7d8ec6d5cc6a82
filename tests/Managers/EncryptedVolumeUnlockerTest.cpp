/*
 * Mounts an encrypted volume through DriveManager and checks which password its unlocker hands to
 * diskutil, which prompts and alerts appear and which saved passwords remain. A test starts a
 * mount, either from the popover or as a keepAlive background mount, and answers a prompt by
 * calling the onConfirm callback stored in the alert. The fixture records launches, alerts and
 * mount events, and the checks read them back. Results arrive asynchronously, so a test waits with
 * waitUntil or waitForCompletion before it checks them.
 */
#include "Managers/EncryptedVolumeUnlocker.h"

#include "Managers/DriveManager.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/Log.h"
#include "support/VolumeOperationsFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// The one passphrase that unlocks the vault here; "stale" and "guess 1" are rejected.
const QString kPassphrase = QStringLiteral("open sesame");
const QString kVaultDevice = QStringLiteral("disk3s3");

class EncryptedVolumeUnlockerTest : public VolumeOperationsFixture {
protected:
    void SetUp() override
    {
        VolumeOperationsFixture::SetUp();
        setClock(60); // long after the volumes appeared: no early mount retries
    }

    // Looks the volume up afresh on each call and returns a copy, so a copy kept across a mount
    // still shows the old state. The lookup is dereferenced unchecked: the fixture must have a
    // volume named Vault.
    Volume vault() const { return *volume(QStringLiteral("Vault")); }

    // Fills both places that have to agree: the keychain item itself and the drive manager's set
    // of volume IDs known to have one. The set is replaced, not extended.
    void savePassword(const QString &password)
    {
        ASSERT_EQ(KeychainManager::shared().save(password, vault().id, vault().name,
                                                 UnlockPasswordStore::ItemKind::apfsVolume),
                  0);
        drives().setVolumeIDsWithSavedPassword({vault().id});
    }

    /// The password prompts shown so far.
    QList<AppAlert> prompts() const
    {
        QList<AppAlert> list;
        for (const AppAlert &alert : alerts()) {
            if (std::holds_alternative<LockedVolumeAppAlert>(alert.kind.value))
                list.append(alert);
        }
        return list;
    }
    // std::get throws for another kind of alert, so pass only alerts taken from prompts() or
    // checked with holds_alternative. The reference points into the alert, which must outlive it.
    const LockedVolumeAppAlert &prompt(const AppAlert &alert) const
    {
        return std::get<LockedVolumeAppAlert>(alert.kind.value);
    }

    /// A mount from the popover, which finds the volume locked.
    void mountFromPopover() { drives().mount(vault(), false, true, true, MountTrigger::popover); }

    std::vector<InputRecordingLauncher::Launch> unlocks() const
    {
        std::vector<InputRecordingLauncher::Launch> list;
        for (const auto &launch : launcher.launches()) {
            // The subcommand is the second argument, as in "apfs unlockVolume disk3s3". value(1)
            // gives an empty string for a shorter list, so such launches are skipped.
            if (launch.arguments.value(1) == QLatin1String("unlockVolume"))
                list.push_back(launch);
        }
        return list;
    }

    // Mounted alone is not enough to wait for: the vault is also marked busy during an unlock, and
    // the checks that follow expect the finished state.
    bool unlockedAndIdle()
    {
        return volume(QStringLiteral("Vault"))->isMounted && drives().busyVolumeIDs().isEmpty();
    }
};

TEST_F(EncryptedVolumeUnlockerTest, TypedPassphraseGoesOnStandardInputOnly)
{
    mountFromPopover();
    ASSERT_TRUE(waitUntil([&] { return prompts().size() == 1; }));
    const AppAlert shown = prompts().first();
    EXPECT_EQ(shown.title, QStringLiteral("“Vault” is locked"));
    EXPECT_EQ(shown.message, QStringLiteral("Enter the password to unlock “Vault”"));
    EXPECT_FALSE(prompt(shown).offersForgetSavedPassword);
    EXPECT_EQ(alerts().size(), 1); // the prompt instead of a failure alert

    launcher.clear();
    // The arguments are the password, whether to remember it and whether to forget the saved one.
    prompt(shown).onConfirm(kPassphrase, false, false);
    // Checked without waiting: the busy mark must be set before onConfirm returns.
    EXPECT_TRUE(drives().busyVolumeIDs().contains(vault().id));
    ASSERT_TRUE(waitUntil([&] { return unlockedAndIdle(); }));

    const auto runs = unlocks();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].executable.endsWith(QStringLiteral("/usr/sbin/diskutil")));
    // The whole argument list is compared, so a passphrase passed as an argument would fail here.
    // The last switch makes diskutil read it from standard input.
    EXPECT_EQ(runs[0].arguments, (QStringList{QStringLiteral("apfs"), QStringLiteral("unlockVolume"), kVaultDevice,
                                              QStringLiteral("-stdinpassphrase")}));
    ASSERT_TRUE(runs[0].input.has_value());
    EXPECT_EQ(*runs[0].input, kPassphrase.toUtf8()); // no newline appended
    for (const LogEntry &entry : Log::entries())
        EXPECT_FALSE(entry.message.contains(kPassphrase)) << qPrintable(entry.message);

    const QString id = vault().id;
    // Events that carry the device, such as "will:disk3s3", do not end with the volume ID and drop
    // out, which leaves those of the unlock.
    QStringList unlockEvents;
    for (const QString &event : manualMountEvents()) {
        if (event.endsWith(id))
            unlockEvents.append(event);
    }
    EXPECT_EQ(unlockEvents, (QStringList{QStringLiteral("will:") + id, QStringLiteral("did:") + id}));
    EXPECT_FALSE(drives().volumeIDsWithSavedPassword().contains(id));
}

TEST_F(EncryptedVolumeUnlockerTest, ThirdWrongTypedPassphraseGivesUpWithoutAFourthPrompt)
{
    mountFromPopover();
    ASSERT_TRUE(waitUntil([&] { return prompts().size() == 1; }));
    // Guesses 1 and 2 each bring a new prompt and raise the failure count to 1 and 2; guess 3
    // brings the closing alert and sets the count back to 0.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const AppAlert current = alerts().last();
        ASSERT_TRUE(std::holds_alternative<LockedVolumeAppAlert>(current.kind.value)) << attempt;
        // Counted before the answer, so that the wait below cannot be satisfied by the prompt
        // being answered.
        const qsizetype before = alerts().size();
        prompt(current).onConfirm(QStringLiteral("guess %1").arg(attempt), false, false);
        ASSERT_TRUE(waitUntil([&] { return alerts().size() > before && drives().busyVolumeIDs().isEmpty(); }));
        if (attempt < 3) {
            EXPECT_EQ(alerts().last().message,
                      QStringLiteral("That password didn’t work. Enter the password to unlock “Vault”"));
            EXPECT_EQ(drives().unlocker().typedFailures(vault().id), attempt);
        }
    }
    // The first prompt plus the two that followed guesses 1 and 2.
    EXPECT_EQ(prompts().size(), 3);
    const AppAlert giveUp = alerts().last();
    EXPECT_TRUE(giveUp.kind.isBasic());
    EXPECT_EQ(giveUp.title, QStringLiteral("Could not unlock “Vault”"));
    EXPECT_EQ(giveUp.message,
              QStringLiteral("The password was not accepted 3 times. Check that Caps Lock is off and the keyboard "
                             "layout is the one you used when you set the password, then mount the volume again to "
                             "enter the password once more."));
    EXPECT_EQ(drives().unlocker().typedFailures(vault().id), 0);
    EXPECT_EQ(unlocks().size(), 3u);
    EXPECT_FALSE(volume(QStringLiteral("Vault"))->isMounted);

    // The next attempt starts with a fresh prompt.
    mountFromPopover();
    // Prompts add up over the whole test, so the fresh one is the fourth. Its message lacks "That
    // password didn’t work" because the count started over.
    ASSERT_TRUE(waitUntil([&] { return prompts().size() == 4; }));
    EXPECT_EQ(alerts().last().message, QStringLiteral("Enter the password to unlock “Vault”"));
}

TEST_F(EncryptedVolumeUnlockerTest, RejectedSavedPasswordAsksAgainOfferingToForgetIt)
{
    savePassword(QStringLiteral("stale"));
    mountFromPopover();
    ASSERT_TRUE(waitUntil([&] { return prompts().size() == 1 && drives().busyVolumeIDs().isEmpty(); }));
    // The saved password was tried once before the user was asked anything.
    ASSERT_EQ(unlocks().size(), 1u);
    EXPECT_EQ(*unlocks()[0].input, QByteArrayLiteral("stale"));
    const AppAlert shown = prompts().first();
    EXPECT_EQ(shown.message, QStringLiteral("That password didn’t work. Enter the password to unlock “Vault”"));
    EXPECT_TRUE(prompt(shown).offersForgetSavedPassword);
    EXPECT_TRUE(drives().unlocker().rejectedSavedPasswords().contains(vault().id));

    // The right password with the forget flag set: the unlock succeeds, the keychain item and the
    // volume ID go, and the rejection mark is cleared.
    prompt(shown).onConfirm(kPassphrase, false, true);
    ASSERT_TRUE(waitUntil([&] { return unlockedAndIdle(); }));
    EXPECT_FALSE(drives().volumeIDsWithSavedPassword().contains(vault().id));
    EXPECT_EQ(KeychainManager::shared().read(vault().id).kind, UnlockPasswordStore::ReadResult::Kind::notFound);
    EXPECT_FALSE(drives().unlocker().rejectedSavedPasswords().contains(vault().id));
}

TEST_F(EncryptedVolumeUnlockerTest, RememberingWinsOverForgetting)
{
    mountFromPopover();
    ASSERT_TRUE(waitUntil([&] { return prompts().size() == 1; }));
    // The prompt did not offer forgetting: the request is ignored anyway.
    prompt(prompts().first()).onConfirm(kPassphrase, true, true);
    ASSERT_TRUE(waitUntil([&] { return unlockedAndIdle(); }));
    // Waited for separately, since the vault can be mounted and idle before the password has been
    // saved.
    EXPECT_TRUE(waitUntil([&] { return drives().volumeIDsWithSavedPassword().contains(vault().id); }));
    const auto saved = KeychainManager::shared().read(vault().id);
    EXPECT_EQ(saved, UnlockPasswordStore::ReadResult::found(kPassphrase));
}

TEST_F(EncryptedVolumeUnlockerTest, UnreadableKeychainStillLetsTheUserTypeThePassword)
{
    savePassword(kPassphrase);
    // Must follow savePassword, whose own keychain call would otherwise take the failure. The
    // mount's read then meets it, and the prompt reports a locked keyring.
    passwords.failNextCall(-25308);
    mountFromPopover();
    ASSERT_TRUE(waitUntil([&] { return prompts().size() == 1; }));
    EXPECT_EQ(prompts().first().message,
              QStringLiteral("Larkspire could not read the saved password from the keyring (the keyring is locked). "
                             "Enter the password to unlock “Vault”"));
    // With no readable password there is nothing to try, so diskutil is not started before the
    // user answers.
    EXPECT_TRUE(unlocks().empty());
}

TEST_F(EncryptedVolumeUnlockerTest, BackgroundMountUnlocksSilentlyWithTheSavedPassword)
{
    savePassword(kPassphrase);
    const auto result = waitForCompletion([&](OperationCompletion done) {
        drives().mount(vault(), false, false, false, MountTrigger::keepAlive, false, std::move(done));
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isSuccess());
    EXPECT_TRUE(volume(QStringLiteral("Vault"))->isMounted);
    EXPECT_TRUE(drives().busyVolumeIDs().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
    // Larkspire's own mount, so announced to the blocking session: the mount,
    // then the unlock that mounts the volume.
    EXPECT_EQ(manualMountEvents().join(' ').toStdString(),
              "will:disk3s3 did:disk3s3 will:FAC19BD7-8163-4187-95CE-2FD817781AC9 "
              "did:FAC19BD7-8163-4187-95CE-2FD817781AC9");
}

TEST_F(EncryptedVolumeUnlockerTest, BackgroundMountWithoutSavedPasswordFailsQuietly)
{
    const auto result = waitForCompletion([&](OperationCompletion done) {
        drives().mount(vault(), false, false, false, MountTrigger::keepAlive, false, std::move(done));
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isSuccess());
    // The reason reaches the caller through the completion alone; no alert is shown for a
    // background mount.
    EXPECT_TRUE(result->errorMessage().contains(QStringLiteral("encrypted and locked")));
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(unlocks().empty());
}

TEST_F(EncryptedVolumeUnlockerTest, RejectedSavedPasswordIsNotTriedSilentlyAgain)
{
    savePassword(QStringLiteral("stale"));
    for (int run = 0; run < 2; ++run) {
        const auto result = waitForCompletion([&](OperationCompletion done) {
            drives().mount(vault(), false, false, false, MountTrigger::keepAlive, false, std::move(done));
        });
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->isSuccess());
    }
    // Run 0 tries "stale" and marks it as rejected; run 1 meets the mark and fails without
    // starting diskutil, so two mounts make one unlock.
    EXPECT_EQ(unlocks().size(), 1u);
    EXPECT_TRUE(drives().unlocker().rejectedSavedPasswords().contains(vault().id));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(EncryptedVolumeUnlockerTest, SavedAccountsAreLoadedAndForgettingRemovesThem)
{
    savePassword(kPassphrase);
    // Empties the set that savePassword filled, so the ID can only come back by being loaded from
    // the keychain.
    drives().setVolumeIDsWithSavedPassword({});
    drives().unlocker().loadSavedPasswordAccounts();
    ASSERT_TRUE(waitUntil([&] { return drives().volumeIDsWithSavedPassword() == QSet<QString>{vault().id}; }));

    drives().unlocker().forgetSavedPassword(vault());
    ASSERT_TRUE(waitUntil([&] { return drives().volumeIDsWithSavedPassword().isEmpty(); }));
    EXPECT_EQ(KeychainManager::shared().read(vault().id).kind, UnlockPasswordStore::ReadResult::Kind::notFound);

    // The ID is put back by hand, as the forgetting above removed it; the check at the end needs
    // it present.
    drives().setVolumeIDsWithSavedPassword({vault().id});
    passwords.failNextCall(-25293);
    drives().unlocker().forgetSavedPassword(vault());
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }));
    EXPECT_EQ(alerts().last().title, QStringLiteral("Action Failed"));
    EXPECT_EQ(alerts().last().message,
              QStringLiteral("Larkspire could not remove the saved password from the keyring (error -25293)."));
    // A failed removal keeps the ID, so the volume still counts as having a saved password.
    EXPECT_TRUE(drives().volumeIDsWithSavedPassword().contains(vault().id));
}

} // namespace
