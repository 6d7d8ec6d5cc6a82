/*
 * Tests renaming and verifying a single volume through DriveManager, from the call to the command
 * line launched and the alert shown. Both operations mark the volume busy while they work, so the
 * tests wait for an alert or for the mark to clear before they compare launches. Faults are armed
 * before an operation starts, to make its command fail or hang. Cancelling goes through
 * volumeVerifier() and ends a verification without an alert.
 */
#include "Managers/DriveManager.h"

#include "support/VolumeOperationsFixture.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Must match the device the fixture gives Photos: launch counts compare against it, and with a
// wrong value a check for zero launches would pass without testing anything.
const QString kToolsPhotosDevice = QStringLiteral("disk2s3");

class DriveManagerVolumeToolsTest : public VolumeOperationsFixture {
protected:
    // Looks the volume up by name on every call and needs it to exist. After a rename to “Holiday”
    // it must not be called, which is why tests keep the id beforehand.
    Volume photos() const { return *volume(QStringLiteral("Photos")); }

    // Counts exact matches of the whole argument list, so a rename with a differently spelled or
    // untrimmed name is not counted.
    int launches(const QStringList &arguments) const
    {
        int n = 0;
        for (const QStringList &list : launcher.argumentLists())
            n += list == arguments ? 1 : 0;
        return n;
    }
    // Serves as a wait condition: once true, a cancel meets a command that was already launched.
    bool verifyLaunched() const { return launches({QStringLiteral("verifyVolume"), kToolsPhotosDevice}) > 0; }
    bool release() const { return mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded(); }
};

// Renaming ----------------------------------------------------------------------------

TEST_F(DriveManagerVolumeToolsTest, PromptValidatesAndItsConfirmationRenamesOnTheMac)
{
    drives().promptRenameVolume(photos());
    ASSERT_EQ(alerts().size(), 1);
    // A copy, so that the rename pointer taken from it below stays valid whatever happens to the
    // alert list.
    const AppAlert prompt = alerts().first();
    EXPECT_EQ(prompt.title, QStringLiteral("Rename Volume"));
    EXPECT_EQ(prompt.message, QStringLiteral("Enter a new name for “Photos”."));
    EXPECT_EQ(prompt.style, AppAlert::Style::informational);
    const auto *rename = std::get_if<RenameVolumeAppAlert>(&prompt.kind.value);
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->currentName, QStringLiteral("Photos"));
    // Photos is exFAT: 15 characters at most.
    EXPECT_EQ(rename->validate(QString(16, u'x')), QStringLiteral("Use at most 15 characters."));
    // validate returns the text to show for a bad name and nullopt for a good one; the 16
    // characters above are one over the limit.
    EXPECT_EQ(rename->validate(QStringLiteral("Holiday")), std::nullopt);

    const QString id = photos().id;
    // The padding is deliberate: “  Holiday ” has to reach the command line as “Holiday”, as the
    // launch count below proves.
    rename->onConfirm(QStringLiteral("  Holiday "));
    EXPECT_TRUE(drives().busyVolumeIDs().contains(id));
    ASSERT_TRUE(waitUntil([&] { return volume(QStringLiteral("Holiday")).has_value() && !drives().isBusy(id); }));
    EXPECT_EQ(launches({QStringLiteral("rename"), kToolsPhotosDevice, QStringLiteral("Holiday")}), 1);
    // The one alert is still the prompt; a successful rename adds none.
    EXPECT_EQ(alerts().size(), 1);
}

TEST_F(DriveManagerVolumeToolsTest, RenameRefusesInvalidUnchangedAndBusyWithoutRunning)
{
    drives().renameVolume(photos(), QStringLiteral("a:b"));
    // Trimming comes before the comparison, so this equals the current name and there is nothing
    // to do.
    drives().renameVolume(photos(), QStringLiteral("  Photos  "));
    // Set by hand to stand in for another operation on the same volume, so that a valid new name
    // is refused for this reason alone.
    drives().setBusy(photos().id, true);
    drives().renameVolume(photos(), QStringLiteral("Other"));
    drives().setBusy(photos().id, false);
    EXPECT_EQ(launches({QStringLiteral("rename"), kToolsPhotosDevice, QStringLiteral("Other")}), 0);
    // Covers all three refused calls at once, whatever device or name they would have used.
    // value(0) also copes with a launch that has no arguments.
    for (const QStringList &arguments : launcher.argumentLists())
        EXPECT_NE(arguments.value(0), QStringLiteral("rename"));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerVolumeToolsTest, FailedRenameShowsTheInUseReasonAndRefreshes)
{
    ASSERT_TRUE(fault(QStringLiteral("rename"), {QStringLiteral("--fail"), QStringLiteral("Resource busy")}));
    const QString id = photos().id;
    drives().renameVolume(photos(), QStringLiteral("Holiday"));
    // Waits for both the alert and the end of the busy mark, without relying on which comes first.
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty() && !drives().isBusy(id); }));
    EXPECT_EQ(alerts().last().title, QStringLiteral("Rename Failed"));
    // “Resource busy” from the command becomes the in-use wording. Only the start is compared,
    // which leaves the rest of the message open.
    EXPECT_TRUE(alerts().last().message.startsWith(
        QStringLiteral("Failed to rename “Photos” because it is currently in use by another application.")));
    EXPECT_TRUE(volume(QStringLiteral("Photos")).has_value());
}

// Verifying ---------------------------------------------------------------------------

TEST_F(DriveManagerVolumeToolsTest, VerificationMarksTheVolumeAndEndsWithAnAlert)
{
    const QString id = photos().id;
    drives().verifyVolume(photos());
    // Checked before any events run, so verifyVolume itself has to set both marks before it
    // returns.
    EXPECT_TRUE(drives().isVerifying(id));
    EXPECT_TRUE(drives().isBusy(id));
    // A second start while it runs changes nothing.
    drives().verifyVolume(photos());
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }));
    // There is no further wait here: both marks must be gone by the time the alert can be seen.
    EXPECT_FALSE(drives().isVerifying(id));
    EXPECT_FALSE(drives().isBusy(id));
    EXPECT_EQ(launches({QStringLiteral("verifyVolume"), kToolsPhotosDevice}), 1);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().first().title, QStringLiteral("Volume Verified"));
    EXPECT_EQ(alerts().first().style, AppAlert::Style::informational);
}

TEST_F(DriveManagerVolumeToolsTest, FailedVerificationSaysWhy)
{
    ASSERT_TRUE(fault(QStringLiteral("verifyVolume"),
                      {QStringLiteral("--fail"), QStringLiteral("The volume disk2s3 is corrupt")}));
    drives().verifyVolume(photos());
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }));
    EXPECT_EQ(alerts().first().title, QStringLiteral("Volume Verification Failed"));
    // Compared in full, so the command's own output must not show up in the message.
    EXPECT_EQ(alerts().first().message, QStringLiteral("Problems were found on “Photos”. Repair this volume while it "
                                                       "is unmounted, with a disk utility such as GNOME Disks, or "
                                                       "with fsck."));
}

TEST_F(DriveManagerVolumeToolsTest, CancelEndsARunningVerificationWithoutAlert)
{
    ASSERT_TRUE(fault(QStringLiteral("verifyVolume"), {QStringLiteral("--hang")}));
    const QString id = photos().id;
    drives().verifyVolume(photos());
    // Without this wait the cancel could come before the launch, which is the case the next test
    // covers.
    ASSERT_TRUE(waitUntil([&] { return verifyLaunched(); }));
    drives().volumeVerifier().cancel(id);
    // Only the termination can end the hung command: the fault is never released.
    ASSERT_TRUE(waitUntil([&] { return !drives().isVerifying(id); }));
    EXPECT_FALSE(drives().isBusy(id));
    EXPECT_FALSE(drives().volumeVerifier().isRunning(id));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(DriveManagerVolumeToolsTest, CancelBeforeTheCommandStartedEndsItAsItStarts)
{
    ASSERT_TRUE(fault(QStringLiteral("verifyVolume"), {QStringLiteral("--hang")}));
    const QString id = photos().id;
    drives().verifyVolume(photos());
    // Follows the start with no events in between, so the request has to be remembered until the
    // command starts.
    drives().volumeVerifier().cancel(id);
    ASSERT_TRUE(waitUntil([&] { return !drives().isVerifying(id); }));
    EXPECT_TRUE(alerts().isEmpty());
    // A new verification may start afterwards.
    ASSERT_TRUE(release());
    // The hang fault has to be gone before the next start, or the new verification could hang as
    // well and its alert would not come.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")}).succeeded());
    drives().verifyVolume(photos());
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }));
    EXPECT_EQ(alerts().first().title, QStringLiteral("Volume Verified"));
}

TEST_F(DriveManagerVolumeToolsTest, CancelAllTerminatesEveryVerification)
{
    // The fault has to catch two commands here; a verification that ended by itself would raise an
    // alert and fail the last check.
    ASSERT_TRUE(fault(QStringLiteral("verifyVolume"), {QStringLiteral("--hang"), QStringLiteral("--times"),
                                                       QStringLiteral("0")}));
    const Volume data = *volume(QStringLiteral("Data"));
    drives().verifyVolume(photos());
    drives().verifyVolume(data);
    // Both commands must have been launched, so that cancelAll is tested on two running
    // verifications at once.
    ASSERT_TRUE(waitUntil([&] { return verifyLaunched() && launches({QStringLiteral("verifyVolume"), data.deviceIdentifier}) > 0; }));
    drives().volumeVerifier().cancelAll();
    ASSERT_TRUE(waitUntil([&] { return drives().verifyingVolumeIDs().isEmpty(); }));
    EXPECT_TRUE(alerts().isEmpty());
}

} // namespace
