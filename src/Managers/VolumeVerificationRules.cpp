/*
 * Words the alert that follows a volume check. outcome() settles success and time-out from the
 * process result alone; for other failures it asks failureKind(), which searches the tool's output
 * for known phrases, and picks the title and text by the kind found. Only a damaged volume is
 * reported as having problems; the remaining kinds say that it was not checked, with a sentence
 * from reason(). failureDetail() is independent of this and picks one line of raw output.
 */
#include "Managers/VolumeVerificationRules.h"

#include "Utilities/DiskUtilErrorClassifier.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace larkspire {

namespace {

// The comparison is case-sensitive, so the needles must be lower case to match the lowered text
// that failureKind() passes in.
bool containsAny(const QString &text, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles) {
        if (text.contains(QLatin1String(needle)))
            return true;
    }
    return false;
}

std::optional<QString> lastLine(const QString &text)
{
    // Static, so the pattern is built once and not on each call.
    static const QRegularExpression breaks(QStringLiteral("[\\n\\v\\f\\r\\x{85}\\x{2028}\\x{2029}]"));
    const QStringList lines = text.split(breaks, Qt::SkipEmptyParts);
    // Walks backwards and passes over lines of blanks only: "a\r\nb\n  \n" splits into "a", "b"
    // and "  ", and the result is "b". The empty piece between \r and \n is already dropped by the
    // split.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return std::nullopt;
}

// The text fills %2 of the "not checked" message. outcome() inserts it together with the volume
// name in a single arg() call, so a volume whose name contains "%2" keeps its name as it is.
QString reason(VolumeVerificationRules::FailureKind kind)
{
    using Kind = VolumeVerificationRules::FailureKind;
    switch (kind) {
    case Kind::busy:
        //: Could not verify reason: volume busy
        return QCoreApplication::translate("VolumeVerificationRules",
                                           "The volume is in use by another app. Close it and try again.");
    case Kind::unsupported:
        //: Could not verify reason: file system not supported
        return QCoreApplication::translate("VolumeVerificationRules",
                                           "macOS cannot check this file system (for example NTFS).");
    case Kind::notMounted:
        //: Could not verify reason: volume unmounted or unplugged
        return QCoreApplication::translate("VolumeVerificationRules", "The volume is no longer mounted.");
    case Kind::permissionDenied:
        //: Could not verify reason: permission denied
        return QCoreApplication::translate("VolumeVerificationRules", "macOS did not allow the check.");
    // outcome() answers damage with its own alert before it asks for a reason, so this case only
    // keeps the switch complete.
    case Kind::damaged:
    case Kind::unknown:
        break;
    }
    //: Could not verify reason: unknown failure
    return QCoreApplication::translate("VolumeVerificationRules",
                                       "diskutil stopped before the check finished. Details are in Copy Diagnostics.");
}

} // namespace

VolumeVerificationRules::FailureKind VolumeVerificationRules::failureKind(const ProcessResult &result,
                                                                          const std::optional<QString> &fileSystemType)
{
    // Both streams are searched, since a phrase may stand in either; the line break keeps the end
    // of one from joining the start of the other into a false match.
    const QString text = (result.stderr + u'\n' + result.stdout).toLower();
    // The type outranks the output: an NTFS volume whose output also mentions a busy disk is
    // reported as unsupported, because closing apps and trying again would not help.
    if (fileSystemType.value_or(QString()).toLower().contains(QLatin1String("ntfs")))
        return FailureKind::unsupported;
    if (containsAny(text, {"not supported", "unsupported", "does not support", "unrecognized file system"}))
        return FailureKind::unsupported;
    if (text.contains(QLatin1String("at least one volume could not be unmounted")) ||
        DiskUtilErrorClassifier::mentionsBusy(text))
        return FailureKind::busy;
    if (containsAny(text, {"not mounted", "could not find disk", "unable to find disk", "no such file"}))
        return FailureKind::notMounted;
    if (containsAny(text, {"permission denied", "not permitted", "not privileged"}))
        return FailureKind::permissionDenied;
    // Tested last because words such as "invalid" are broad. Output with both "invalid" and "could
    // not find disk" gives notMounted, so a missing disk is not reported as a damaged one. Moving
    // this test up would change such results.
    if (containsAny(text, {"corrupt", "needs to be repaired", "-69845", "invalid", "incorrect", "exit code is 8"}))
        return FailureKind::damaged;
    return FailureKind::unknown;
}

VolumeVerificationRules::Outcome VolumeVerificationRules::outcome(const ProcessResult &result,
                                                                  const QString &volumeName,
                                                                  const std::optional<QString> &fileSystemType)
{
    // A missing exit code does not equal 0, so a process that left none counts as a failure.
    if (!result.timedOut && result.exitCode == 0) {
        //: Alert title: volume verification succeeded
        return {
            QCoreApplication::translate("VolumeVerificationRules", "Volume Verified"),
            //: Alert message: volume verification succeeded
            QCoreApplication::translate("VolumeVerificationRules", "No problems were found on “%1”.").arg(volumeName),
            AppAlert::Style::informational};
    }
    //: Alert title: volume verification timed out or failed
    const QString failedTitle = QCoreApplication::translate("VolumeVerificationRules", "Volume Verification Failed");
    // Decided before the output is searched, so whatever a timed-out check had printed is not
    // taken as a finding about the volume.
    if (result.timedOut) {
        //: Alert message: volume verification timed out
        return {failedTitle,
                QCoreApplication::translate(
                    "VolumeVerificationRules",
                    "Verification of “%1” did not finish in time. You can check it with a disk utility such as "
                    "GNOME Disks, or with fsck.")
                    .arg(volumeName),
                AppAlert::Style::warning};
    }
    const FailureKind kind = failureKind(result, fileSystemType);
    if (kind == FailureKind::damaged) {
        //: Alert message: volume verification found errors
        return {failedTitle,
                QCoreApplication::translate(
                    "VolumeVerificationRules",
                    "Problems were found on “%1”. Repair this volume while it is unmounted, with a disk utility "
                    "such as GNOME Disks, or with fsck.")
                    .arg(volumeName),
                AppAlert::Style::warning};
    }
    //: Alert title: verification did not run to the end; nothing is known about damage
    return {QCoreApplication::translate("VolumeVerificationRules", "Could Not Verify Volume"),
            //: Alert message: volume not verified; 1 = volume name, 2 = reason
            QCoreApplication::translate("VolumeVerificationRules", "“%1” was not checked. %2")
                .arg(volumeName, reason(kind)),
            AppAlert::Style::warning};
}

std::optional<QString> VolumeVerificationRules::failureDetail(const ProcessResult &result)
{
    // Output that is empty or only blank counts as no line, so standard output is then used; with
    // nothing there either, the result is empty.
    if (std::optional<QString> line = lastLine(result.stderr))
        return line;
    return lastLine(result.stdout);
}

} // namespace larkspire
