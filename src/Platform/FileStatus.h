#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace larkspire {

/// The file-status and directory calls the mount-point folder code needs
/// (stat, opendir), on paths of this machine. Each may block on a hung file
/// system; call them off the main thread.
namespace FileStatus {

/// The device number of the file system the path lies on; absent when the
/// path cannot be examined.
std::optional<quint64> deviceNumber(const QString &localPath);

/// Whether the folder holds nothing (besides "." and ".."), or the system's
/// description of why it cannot be listed.
std::variant<bool, QString> isEmptyDirectory(const QString &localPath);

/// Whether the path itself (not what a link points at) is a regular file that
/// belongs to the user this process runs as.
bool isOwnRegularFile(const QString &localPath);

/// Creates the folder with every missing folder above it (mode 0755 less the
/// umask); the system's description of the first failure, absent on success.
/// Below `trustedPrefix` (empty: "/") no symbolic link is followed: a link
/// among the levels fails the call.
std::optional<QString> makeDirectories(const QString &localPath, const QString &trustedPrefix = {});

/// What `makeFolders` did: the error number of the failure (0: none) and the
/// folders it made, outermost first.
struct MadeFolders {
    int error = 0;
    QStringList created;
};
/// `makeDirectories`, telling the error number and which folders it made.
MadeFolders makeFolders(const QString &localPath, const QString &trustedPrefix = {});

/// Removes the empty folder at `localPath`, reached from `trustedPrefix`
/// (empty: "/") without following a symbolic link; the error number, 0 on success.
int removeEmptyFolder(const QString &localPath, const QString &trustedPrefix = {});

/// The system's description of an error number, in the Mac's wording where
/// the numbers agree.
QString errorDescription(int error);

} // namespace FileStatus
} // namespace larkspire
