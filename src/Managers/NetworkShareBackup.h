#pragma once

#include "Managers/MountPointClaims.h"
#include "Models/NetworkShare.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace larkspire {

/// The export file of saved network shares, and the plans of importing such a
/// file or the shares mounted by hand. Never touches the settings store.
namespace NetworkShareBackup {

using MountPointFunction = std::function<QString(const NetworkShare &)>;
using FolderExists = std::function<bool(const QString &)>;

/// One share as the file holds it: no id, no password.
struct Entry {
    QString name;
    ShareProtocol shareProtocol = ShareProtocol::smb;
    QString server;
    QString sharePath;
    QString username;
    bool mountAtLogin = true;
    bool keepMounted = true;
    std::optional<QString> customMountPoint;
    bool readOnly = false;
    bool softMount = false;
    bool secure = true;

    /// A new share (new id) from the cleaned entry; absent when no valid
    /// server and share path are left.
    std::optional<NetworkShare> makeShare(const QString &homeDirectory, const FolderExists &folderExists) const;

    friend bool operator==(const Entry &, const Entry &) = default;
};

struct ReadError {
    enum class Kind { notABackup, newerVersion };
    Kind kind = Kind::notABackup;
    /// The version found, for `newerVersion`.
    qint64 version = 0;

    QString message() const;
    friend bool operator==(const ReadError &, const ReadError &) = default;
};

struct ImportPlan {
    QList<NetworkShare> shares;
    int duplicates = 0;
    int invalid = 0;
    QStringList mountPointConflicts;
    int resetMountPoints = 0;
    /// Why each share counted in `invalid` for a failed validation was
    /// refused ("“name” was not added: reason"), in input order.
    QStringList refusals;
    friend bool operator==(const ImportPlan &, const ImportPlan &) = default;
};

/// Pretty-printed JSON of every share; a custom mount point inside the home
/// folder is written with "~".
QByteArray encode(const QList<NetworkShare> &shares, const QString &homeDirectory);
/// One item per array element, absent for an element that is not an entry.
std::variant<QList<std::optional<Entry>>, ReadError> decode(const QByteArray &data);

/// The local form of an exported mount point, or absent when it cannot be
/// used here (relative, another user's home, a missing parent folder, or a
/// place the desktop reads at login).
std::optional<QString> localMountPoint(const QString &text, const QString &homeDirectory,
                                       const FolderExists &folderExists);

/// True when something exists at the path and it is a directory.
bool defaultFolderExists(const QString &path);

std::variant<ImportPlan, ReadError> importPlan(const QByteArray &data, const QList<NetworkShare> &existing,
                                               const MountPointFunction &mountPoint,
                                               const QList<MountPointClaims::Claim> &volumeClaims,
                                               const QString &homeDirectory,
                                               const FolderExists &folderExists = defaultFolderExists);
ImportPlan importPlan(const QList<std::optional<NetworkShare>> &candidates, const QList<NetworkShare> &existing,
                      const MountPointFunction &mountPoint, const QList<MountPointClaims::Claim> &volumeClaims,
                      const QString &homeDirectory = QString());

QString resultMessage(const ImportPlan &plan, const QLocale &locale = QLocale());
QString mountedImportMessage(const ImportPlan &plan, int discovered, const QLocale &locale = QLocale());

} // namespace NetworkShareBackup
} // namespace larkspire
