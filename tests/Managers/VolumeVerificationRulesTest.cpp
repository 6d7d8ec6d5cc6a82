#include "Managers/VolumeVerificationRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Kind = VolumeVerificationRules::FailureKind;

namespace {

ProcessResult failed(const QString &stderrText, const QString &stdoutText = {}, std::optional<qint32> exit = 1)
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
        Kind expected;
    };
    const std::vector<Case> cases = {
        {"NTFS whatever was printed", failed(QStringLiteral("volume is corrupt")), QStringLiteral("NTFS"),
         Kind::unsupported},
        {"unsupported before corrupt", failed(QStringLiteral("Unsupported; also corrupt")), std::nullopt,
         Kind::unsupported},
        {"in use before invalid", failed(QStringLiteral("invalid: volume in use")), std::nullopt, Kind::busy},
        {"dissented", failed({}, QStringLiteral("Unmount was dissented by PID 42")), QStringLiteral("apfs"), Kind::busy},
        {"not mounted", failed(QStringLiteral("Could not find disk: disk9s1")), std::nullopt, Kind::notMounted},
        {"permission", failed(QStringLiteral("Operation not permitted")), std::nullopt, Kind::permissionDenied},
        {"damaged by code", failed(QStringLiteral("Error: -69845: File system check exit code is 8")), std::nullopt,
         Kind::damaged},
        {"never started", failed(QStringLiteral("could not launch"), {}, std::nullopt), std::nullopt, Kind::unknown},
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

    ProcessResult timedOut = failed(QStringLiteral("volume is corrupt"), {}, std::nullopt);
    timedOut.timedOut = true;
    outcome = VolumeVerificationRules::outcome(timedOut, QStringLiteral("Photos"), std::nullopt);
    EXPECT_EQ(outcome.title, QStringLiteral("Volume Verification Failed"));
    EXPECT_EQ(outcome.message, QStringLiteral("Verification of “Photos” did not finish in time. You can check it with "
                                              "First Aid in Disk Utility."));

    outcome = VolumeVerificationRules::outcome(failed(QStringLiteral("needs to be repaired")), QStringLiteral("Photos"),
                                               std::nullopt);
    EXPECT_EQ(outcome.message, QStringLiteral("Problems were found on “Photos”. Use First Aid in Disk Utility to repair "
                                              "this volume."));
    EXPECT_EQ(outcome.style, AppAlert::Style::warning);

    outcome = VolumeVerificationRules::outcome(failed(QStringLiteral("whatever")), QStringLiteral("Win"),
                                               QStringLiteral("ntfs"));
    EXPECT_EQ(outcome.title, QStringLiteral("Could Not Verify Volume"));
    EXPECT_EQ(outcome.message,
              QStringLiteral("“Win” was not checked. macOS cannot check this file system (for example NTFS)."));
}

TEST(VolumeVerificationRules, DetailIsTheLastNonEmptyLine)
{
    EXPECT_EQ(VolumeVerificationRules::failureDetail(failed(QStringLiteral("first\r\n  last one  \n\n"))),
              QStringLiteral("last one"));
    EXPECT_EQ(VolumeVerificationRules::failureDetail(failed(QStringLiteral("  \n"), QStringLiteral("out\u2028tail"))),
              QStringLiteral("tail"));
    EXPECT_EQ(VolumeVerificationRules::failureDetail(failed({}, {})), std::nullopt);
}
