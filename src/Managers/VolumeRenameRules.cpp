#include "Managers/VolumeRenameRules.h"

#include "Utilities/DiskUtilErrorClassifier.h"

#include <QCoreApplication>
#include <QStringView>

namespace larkspire {

namespace {

QString lowered(const std::optional<QString> &type)
{
    return type.value_or(QString()).toLower();
}

bool isControl(char32_t scalar)
{
    const QChar::Category category = QChar::category(scalar);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

} // namespace

bool VolumeRenameRules::isFAT(const std::optional<QString> &fileSystemType)
{
    const QString type = lowered(fileSystemType);
    if (type.contains(QLatin1String("exfat")))
        return false;
    return type.contains(QLatin1String("fat")) || type.contains(QLatin1String("ms-dos")) ||
           type.contains(QLatin1String("msdos"));
}

int VolumeRenameRules::maxLength(const std::optional<QString> &fileSystemType)
{
    if (lowered(fileSystemType).contains(QLatin1String("exfat")))
        return 15;
    if (isFAT(fileSystemType))
        return 11;
    return 255;
}

std::optional<VolumeRenameRules::NameProblem> VolumeRenameRules::problem(const QString &name,
                                                                         const std::optional<QString> &fileSystemType)
{
    using Kind = NameProblem::Kind;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return NameProblem{Kind::empty};
    if (trimmed.contains(u'/') || trimmed.contains(u':'))
        return NameProblem{Kind::forbiddenCharacter};
    const QList<uint> scalars = trimmed.toUcs4();
    for (const uint scalar : scalars) {
        if (isControl(scalar))
            return NameProblem{Kind::forbiddenCharacter};
    }
    if (isFAT(fileSystemType)) {
        for (const uint scalar : scalars) {
            if (scalar >= 128)
                return NameProblem{Kind::nonASCIIOnFAT};
        }
    }
    const int maximum = maxLength(fileSystemType);
    if (trimmed.size() > maximum)
        return NameProblem{Kind::tooLong, maximum};
    return std::nullopt;
}

QString VolumeRenameRules::message(const NameProblem &problem)
{
    switch (problem.kind) {
    case NameProblem::Kind::empty:
        //: Rename Volume: the new name is empty
        return QCoreApplication::translate("VolumeRenameRules", "Enter a name.");
    case NameProblem::Kind::forbiddenCharacter:
        //: Rename Volume: the new name has a forbidden character
        return QCoreApplication::translate("VolumeRenameRules", "A volume name cannot contain “/” or “:”.");
    case NameProblem::Kind::nonASCIIOnFAT:
        //: Rename Volume: the new name has accents or other non-ASCII characters on a FAT volume
        return QCoreApplication::translate("VolumeRenameRules",
                                           "FAT volume names can only use English letters, digits and basic symbols.");
    case NameProblem::Kind::tooLong:
        //: Rename Volume: the new name is too long; maximum number of characters
        return QCoreApplication::translate("VolumeRenameRules", "Use at most %1 characters.").arg(problem.maximum);
    }
    return {};
}

VolumeRenameRules::Failure VolumeRenameRules::failure(const ProcessResult &result, const QString &volumeName)
{
    const QString error = result.stderr.toLower();
    const bool inUse = !result.timedOut && (error.contains(QLatin1String("at least one volume could not be unmounted")) ||
                                            DiskUtilErrorClassifier::mentionsBusy(error));
    // One statement per text, so that each carries its translator comment.
    QString reason;
    if (inUse) {
        //: Rename Volume error message
        reason = QCoreApplication::translate(
            "VolumeRenameRules", "Failed to rename “%1” because it is currently in use by another application.");
    } else {
        //: Rename Volume error message
        reason = QCoreApplication::translate("VolumeRenameRules",
                                             "“%1” could not be renamed. Its file system may not support renaming "
                                             "from macOS (for example NTFS), or the disk may be read-only.");
    }
    reason = reason.arg(volumeName);
    Failure failure;
    //: Alert title
    failure.title = QCoreApplication::translate("VolumeRenameRules", "Rename Failed");
    //: Error details prefix, before the tool's own output on the next line (French puts a space before the colon)
    failure.message = reason + QStringLiteral("\n\n") + QCoreApplication::translate("VolumeRenameRules", "Details:") +
                      u'\n' + DiskUtilErrorClassifier::failureMessage(result, renameTimeout);
    return failure;
}

} // namespace larkspire
