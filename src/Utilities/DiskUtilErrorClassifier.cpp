/*
 * Searches diskutil's text for known phrases and turns it into an error kind, then into a
 * translated alert. classify picks one kind by a fixed order of tests; presentation picks the
 * sentence for that kind and operation and fills in the volume name. For a busy volume, classify
 * also extracts the blocking process, whose display name travels inside the error to the message.
 * failureMessage and isWrongPassphrase stand apart and work on a whole ProcessResult. Only
 * compiled patterns are kept between calls.
 */
#include "Utilities/DiskUtilErrorClassifier.h"

#include "Utilities/BlockingProcessNames.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace larkspire {
namespace {

// The PID prefix is optional, so "(/usr/bin/mds)" matches by itself. The slash after the
// parenthesis skips remarks such as "(busy)".
const QRegularExpression &blockingPathRegex()
{
    static const QRegularExpression regex(QStringLiteral(R"((dissented by PID \d+ )?\((/[^)]+)\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return regex;
}

// Callers append this after filling in the volume name, so a "%1" in the tool's output is not
// taken for a placeholder.
QString detailsBlock(const QString &details)
{
    //: Error details prefix, before the tool's own output on the next line (French puts a space before the colon)
    return QStringLiteral("\n\n") + QCoreApplication::translate("DiskUtilErrorClassifier", "Details:") + u'\n' + details;
}

QString unknownMessage(DiskOperation operation)
{
    switch (operation) {
    case DiskOperation::mount:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "An unknown error occurred while trying to mount “%1”.");
    case DiskOperation::unmount:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "An unknown error occurred while trying to unmount “%1”.");
    case DiskOperation::eject:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "An unknown error occurred while trying to eject “%1”.");
    }
    return {};
}

// Translations must keep both placeholders: %1 is the volume, %2 the process.
QString inUseByMessage(DiskOperation operation)
{
    switch (operation) {
    case DiskOperation::mount:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to mount “%1” because it is currently in use by “%2”.");
    case DiskOperation::unmount:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to unmount “%1” because it is currently in use by “%2”.");
    case DiskOperation::eject:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to eject “%1” because it is currently in use by “%2”.");
    }
    return {};
}

// Used when the output tells that the volume is busy but names no process.
QString inUseMessage(DiskOperation operation)
{
    switch (operation) {
    case DiskOperation::mount:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to mount “%1” because it is currently in use by another application.");
    case DiskOperation::unmount:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to unmount “%1” because it is currently in use by another application.");
    case DiskOperation::eject:
        //: Error message
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to eject “%1” because it is currently in use by another application.");
    }
    return {};
}

} // namespace

bool DiskUtilErrorClassifier::mentionsBusy(const QString &output)
{
    const QString lower = output.toLower();
    return lower.contains(QLatin1String("busy")) || lower.contains(QLatin1String("in use")) ||
           lower.contains(QLatin1String("dissented by pid"));
}

bool DiskUtilErrorClassifier::mentionsLockedVolume(const QString &output)
{
    // The text is lower-cased, so the phrases searched for must be all lower case.
    const QString lower = output.toLower();
    return lower.contains(QLatin1String("encrypted and locked")) || lower.contains(QLatin1String("unlockvolume"));
}

DiskUtilError DiskUtilErrorClassifier::classify(const QString &output, const QString &name, DiskOperation operation)
{
    const QString lower = output.toLower();
    // Tested before the output is looked at: mounting "efi" ends here whatever diskutil wrote,
    // while unmounting or ejecting it goes on to the tests below.
    if (operation == DiskOperation::mount && name.toUpper() == QLatin1String("EFI"))
        return DiskUtilError::efiPartition();
    // Must come before the busy test, since output holding both this marker and "in use" would
    // otherwise be reported as inUse. The marker has to stay lower case to be found in the lowered
    // text.
    if (lower.contains(QLatin1String(unmountBusyMarker)))
        return DiskUtilError::volumeBusy();
    // Busy wins over locked when the output mentions both. A missing process still gives inUse,
    // just without a name.
    if (mentionsBusy(output)) {
        const std::optional<BlockingProcess> process = blockingProcess(output);
        return DiskUtilError::inUse(process ? std::optional<QString>(process->displayName) : std::nullopt);
    }
    if (mentionsLockedVolume(output))
        return DiskUtilError::locked();
    return DiskUtilError::unknown();
}

std::optional<DiskUtilErrorClassifier::BlockingProcessPath>
DiskUtilErrorClassifier::blockingProcessPath(const QString &output)
{
    const QRegularExpressionMatch match = blockingPathRegex().match(output);
    if (!match.hasMatch())
        return std::nullopt;
    // For "dissented by PID 412 (/usr/bin/mds)" the parentheses are at 21 and 34, so the path is
    // the 12 characters between them.
    const QString matched = match.captured(0);
    const qsizetype open = matched.indexOf(u'(');
    const qsizetype close = matched.indexOf(u')', open + 1);
    BlockingProcessPath result{matched.mid(open + 1, close - open - 1), std::nullopt};
    // Without this check a digit in the path, as in "(/opt/app2)", would be read as a process id.
    if (matched.toLower().startsWith(QLatin1String("dissented"))) {
        static const QRegularExpression digits(QStringLiteral("\\d+"));
        // A number too large for 32 bits fails to convert; the path is then returned without a
        // pid.
        bool ok = false;
        const qint32 pid = digits.match(matched).captured(0).toInt(&ok);
        if (ok)
            result.pid = pid;
    }
    return result;
}

std::optional<BlockingProcess> DiskUtilErrorClassifier::blockingProcess(const QString &output)
{
    const std::optional<BlockingProcessPath> found = blockingProcessPath(output);
    if (!found)
        return std::nullopt;
    // The pid is passed on even when absent, so the description may have to rest on the path
    // alone.
    return BlockingProcessNames::describe(found->path, found->pid);
}

QString DiskUtilErrorClassifier::failureTitle(DiskOperation operation)
{
    switch (operation) {
    case DiskOperation::mount:
        //: Alert title
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Mount Failed");
    case DiskOperation::unmount:
        //: Alert title
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Unmount Failed");
    case DiskOperation::eject:
        //: Alert title
        return QCoreApplication::translate("DiskUtilErrorClassifier", "Eject Failed");
    }
    return {};
}

std::optional<DiskUtilErrorClassifier::Presentation>
DiskUtilErrorClassifier::presentation(const DiskUtilError &error, const QString &name, DiskOperation operation,
                                      const QString &details)
{
    switch (error.kind) {
    // The name and details are left out here, as the text is the same for every such failure.
    case DiskUtilError::Kind::efiPartition:
        //: Alert title
        return Presentation{QCoreApplication::translate("DiskUtilErrorClassifier", "Mount Failed"),
                            //: Error message
                            QCoreApplication::translate("DiskUtilErrorClassifier", "The “EFI” partition cannot be mounted directly. This is a special system partition "
                               "and this behavior is normal.")};
    case DiskUtilError::Kind::volumeBusy:
        //: Alert title
        return Presentation{QCoreApplication::translate("DiskUtilErrorClassifier", "Eject Failed"),
                            //: Error message
                            QCoreApplication::translate("DiskUtilErrorClassifier", "Failed to eject “%1” because one of its volumes is busy or in use.").arg(name) +
                                detailsBlock(details)};
    case DiskUtilError::Kind::locked:
        return std::nullopt;
    case DiskUtilError::Kind::unknown:
        return Presentation{failureTitle(operation), unknownMessage(operation).arg(name) + detailsBlock(details)};
    case DiskUtilError::Kind::inUse:
        // One arg call fills both placeholders. With two chained calls, a volume named "%2" would
        // be replaced by the process name.
        if (error.processName)
            return Presentation{failureTitle(operation),
                                inUseByMessage(operation).arg(name, *error.processName) + detailsBlock(details)};
        return Presentation{failureTitle(operation), inUseMessage(operation).arg(name) + detailsBlock(details)};
    }
    return std::nullopt;
}

QString DiskUtilErrorClassifier::failureMessage(const ProcessResult &result, double timeout)
{
    // A time-out wins over any error text the run left behind. The seconds are cut to a whole
    // number: 2.9 shows as 2.
    if (result.timedOut)
        //: Disk operation error; number of seconds
        return QCoreApplication::translate("DiskUtilErrorClassifier", "The operation timed out after %1\u00a0seconds.").arg(qint64(timeout));
    if (!result.stderr.isEmpty())
        return result.stderr;
    //: Disk operation error; process exit code
    return QCoreApplication::translate("DiskUtilErrorClassifier", "diskutil exited with code %1.").arg(result.exitCode.value_or(-1));
}

bool DiskUtilErrorClassifier::isWrongPassphrase(const ProcessResult &result)
{
    // A run that was cut short proves nothing about the passphrase, even if its partial output
    // looks like a refusal.
    if (result.timedOut)
        return false;
    // The line break keeps a phrase from being formed by the end of one stream and the start of
    // the other.
    const QString text = (result.stdout + u'\n' + result.stderr).toLower();
    // Either code is enough, whatever the wording around it.
    if (text.contains(QLatin1String("-69749")) || text.contains(QLatin1String("-69808")))
        return true;
    // Without a code, both a secret and a refusal must be mentioned: "Passphrase incorrect"
    // counts, "Invalid disk" does not. The two words may stand anywhere, even in different
    // streams.
    const bool mentionsSecret = text.contains(QLatin1String("passphrase")) || text.contains(QLatin1String("password"));
    const bool saysWrong = text.contains(QLatin1String("incorrect")) || text.contains(QLatin1String("invalid")) ||
                           text.contains(QLatin1String("wrong")) || text.contains(QLatin1String("not valid"));
    return mentionsSecret && saysWrong;
}

} // namespace larkspire
