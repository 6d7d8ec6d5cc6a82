#pragma once

#include "Models/ProcessResult.h"

#include <QString>
#include <optional>
#include <variant>

namespace larkspire {

/// What a new volume name must satisfy, by file system: FAT and exFAT names
/// are short, FAT names are ASCII only, and no name may hold "/" or ":".
namespace VolumeRenameRules {

/// `diskutil rename` may take this long (seconds).
constexpr double renameTimeout = 60;

/// What is wrong with a proposed name.
struct NameProblem {
    enum class Kind { empty, forbiddenCharacter, nonASCIIOnFAT, tooLong };
    Kind kind = Kind::empty;
    /// The allowed length in UTF-16 code units, for `tooLong`.
    int maximum = 0;

    friend bool operator==(const NameProblem &, const NameProblem &) = default;
};

struct Failure {
    QString title;
    QString message;
};

/// The first problem of the trimmed name; none when it may be used.
std::optional<NameProblem> problem(const QString &name, const std::optional<QString> &fileSystemType);
QString message(const NameProblem &problem);
/// The alert text of a failed `diskutil rename`.
Failure failure(const ProcessResult &result, const QString &volumeName);
/// FAT, not exFAT ("msdos", "ms-dos", "fat32", ...), in any letter case.
bool isFAT(const std::optional<QString> &fileSystemType);
/// 15 for exFAT, 11 for FAT, else 255 (UTF-16 code units).
int maxLength(const std::optional<QString> &fileSystemType);

} // namespace VolumeRenameRules

} // namespace larkspire
