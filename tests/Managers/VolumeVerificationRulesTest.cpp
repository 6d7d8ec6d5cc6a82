/*
 * Checks how the result of a volume check becomes a failure kind, an alert and a one-line detail.
 * Classification looks at the file system type and at the printed text, and the first matching
 * rule wins, so the table rows hold texts that match two rules at once. The outcome tests then
 * follow success, time-out, damage and an unsupported file system through to the title, message
 * and style shown.
 */
#include "Managers/VolumeVerificationRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using VerifyFailureKind = VolumeVerificationRules::FailureKind;

namespace {

// The defaults describe a command that ran and failed with exit code 1 without output on stdout.
// Passing no exit code stands for a process that has none, as when it could not be launched.
ProcessResult verifyFailed(const QString &stderrText, const QString &stdoutText = {}, std::optional<qint32> exit = 1)
{
    ProcessResult result;
    result.stderr = stderrText;
    result.stdout = stdoutText;
    result.exitCode = exit;
    return result;
}

} // namespace

TEST(VolumeVerificationRules, FailureKindTakesTheFirstMatch)
{
    struct Case {
        const char *label;
        ProcessResult result;
        std::optional<QString> type;
        VerifyFailureKind expected;
    };
    // The order shown is unsupported, then busy, then damage. An NTFS type decides before the text
    // is read, so "volume is corrupt" is still unsupported. The "dissented" row leaves stderr
    // empty, which proves that stdout is searched too. The row with -69845 has no word such as
    // "corrupt" and must be recognised in another way. Without an exit code the "could not launch"
    // row stays unknown.
    const std::vector<Case> cases = {
        {"NTFS whatever was printed", verifyFailed(QStringLiteral("volume is corrupt")), QStringLiteral("NTFS"),
         VerifyFailureKind::unsupported},
        {"unsupported before corrupt", verifyFailed(QStringLiteral("Unsupported; also corrupt")), std::nullopt,
         VerifyFailureKind::unsupported},
        {"in use before invalid", verifyFailed(QStringLiteral("invalid: volume in use")), std::nullopt, VerifyFailureKind::busy},
        {"dissented", verifyFailed({}, QStringLiteral("Unmount was dissented by PID 42")), QStringLiteral("apfs"), VerifyFailureKind::busy},
        {"not mounted", verifyFailed(QStringLiteral("Could not find disk: disk9s1")), std::nullopt, VerifyFailureKind::notMounted},
        {"permission", verifyFailed(QStringLiteral("Operation not permitted")), std::nullopt, VerifyFailureKind::permissionDenied},
        {"damaged by code", verifyFailed(QStringLiteral("Error: -69845: File system check exit code is 8")), std::nullopt,
         VerifyFailureKind::damaged},
        {"never started", verifyFailed(QStringLiteral("could not launch"), {}, std::nullopt), std::nullopt, VerifyFailureKind::unknown},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VolumeVerificationRules::failureKind(c.result, c.type), c.expected) << c.label;
}

TEST(VolumeVerificationRules, OutcomeTexts)
{
    ProcessResult ok;
    ok.exitCode = 0;
    auto outcome = VolumeVerificationRules::outcome(ok, QStringLiteral("Photos"), QStringLiteral("exfat"));
    EXPECT_EQ(outcome, (VolumeVerificationRules::Outcome{QStringLiteral("Volume Verified"),
                                                         QStringLiteral("No problems were found on “Photos”."),
                                                         AppAlert::Style::informational}));

    // The text alone would mean damage, but a check that was cut short proves nothing about the
    // volume, so the time-out is tested first.
    ProcessResult timedOut = verifyFailed(QStringLiteral("volume is corrupt"), {}, std::nullopt);
    timedOut.timedOut = true;
    outcome = VolumeVerificationRules::outcome(timedOut, QStringLiteral("Photos"), std::nullopt);
    EXPECT_EQ(outcome.title, QStringLiteral("Volume Verification Failed"));
    EXPECT_EQ(outcome.message, QStringLiteral("Verification of “Photos” did not finish in time. You can check it with "
                                              "a disk utility such as GNOME Disks, or with fsck."));

    // "needs to be repaired" counts as damage just as "corrupt" does, and the alert is a warning
    // instead of informational.
    outcome = VolumeVerificationRules::outcome(verifyFailed(QStringLiteral("needs to be repaired")), QStringLiteral("Photos"),
                                               std::nullopt);
    EXPECT_EQ(outcome.message, QStringLiteral("Problems were found on “Photos”. Repair this volume while it is "
                                              "unmounted, with a disk utility such as GNOME Disks, or with fsck."));
    EXPECT_EQ(outcome.style, AppAlert::Style::warning);

    // The type is matched in lower case as well. The title differs from the other failures because
    // the volume was not checked at all, so no verdict may be implied.
    outcome = VolumeVerificationRules::outcome(verifyFailed(QStringLiteral("whatever")), QStringLiteral("Win"),
                                               QStringLiteral("ntfs"));
    EXPECT_EQ(outcome.title, QStringLiteral("Could Not Verify Volume"));
    EXPECT_EQ(outcome.message,
              QStringLiteral("“Win” was not checked. macOS cannot check this file system (for example NTFS)."));
}

TEST(VolumeVerificationRules, DetailIsTheLastNonEmptyLine)
{
    // The trailing blank lines are skipped and the chosen line is trimmed, so neither the carriage
    // return nor the padding reaches the alert.
    EXPECT_EQ(VolumeVerificationRules::failureDetail(verifyFailed(QStringLiteral("first\r\n  last one  \n\n"))),
              QStringLiteral("last one"));
    // A stderr of white space counts as empty and stdout is used instead. U+2028 separates lines
    // there, so only "tail" remains.
    EXPECT_EQ(VolumeVerificationRules::failureDetail(verifyFailed(QStringLiteral("  \n"), QStringLiteral("out\u2028tail"))),
              QStringLiteral("tail"));
    // Without any output there is no detail, not an empty string.
    EXPECT_EQ(VolumeVerificationRules::failureDetail(verifyFailed({}, {})), std::nullopt);
}
