#pragma once

#include <QString>
#include <optional>

namespace larkspire {

/// The rules a folder path must pass before it becomes a custom mount point of
/// a volume or a saved network share.
namespace CustomMountPointValidator {

/// The user's home folder as the installed platform reports it.
QString defaultHomeDirectory();

/// Trimmed, a leading "~" expanded to `homeDirectory`, and, for an absolute
/// path, standardised ("." and ".." resolved, no trailing "/"). A relative
/// path comes back as typed (after trimming).
QString normalizedPath(const QString &text, const QString &homeDirectory = defaultHomeDirectory());

/// The message of the first rule a normalised path breaks: empty, not
/// absolute, the root, or a character /etc/fstab cannot carry. Absent when
/// the path passes.
std::optional<QString> pathRuleError(const QString &normalizedPath);

} // namespace CustomMountPointValidator
} // namespace larkspire
