/*
 * Deletes a list of folders one by one, innermost first, and gives up at the first that must stay,
 * since its parents then cannot be empty. The background entry point only queues the synchronous
 * removal, which checks each folder against one reading of the mount table and against device
 * numbers before deleting it.
 */
#include "Managers/CreatedMountPointFolders.h"

#include "Managers/NetworkMountTable.h"
#include "Platform/FileStatus.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MountTable.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace larkspire {
bool CreatedMountPointFolders::isMountPoint(const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    const qsizetype slash = cleaned.lastIndexOf(u'/');
    // "/Volumes/a" has its last slash at 8, giving "/Volumes"; "/Volumes" has it at 0, where
    // left(0) would be empty, so the root is used.
    const QString parent = slash <= 0 ? QStringLiteral("/") : cleaned.left(slash);
    const std::optional<quint64> own = FileStatus::deviceNumber(cleaned);
    const std::optional<quint64> above = FileStatus::deviceNumber(parent);
    return own && above && *own != *above;
}

int CreatedMountPointFolders::removeNow(const QStringList &folders)
{
    const std::optional<QList<MountEntry>> table = MountTable::entries();
    int removed = 0;
    for (const QString &folder : folders) {
        const QString local = Platform::localPath(folder);
        const QFileInfo info(local);
        // exists() follows links, so a dangling link needs the second test to reach the refusal
        // below.
        if (!info.exists() && !info.isSymLink())
            continue;
        // Without the table, a mounted folder could go unnoticed, so nothing is removed.
        if (!table)
            break;
        const QString normalized = NetworkMountTable::normalizedMountPath(folder);
        const bool listed = std::any_of(table->cbegin(), table->cend(), [&](const MountEntry &entry) {
            return NetworkMountTable::normalizedMountPath(entry.mountPoint) == normalized;
        });
        // A mounted folder, whether the table shows it or only the file system does,
        // is never touched.
        if (listed || isMountPoint(local))
            break;
        // isDir() also accepts a link to a folder, hence the link test; rmdir itself fails on a
        // folder with contents.
        if (!info.isDir() || info.isSymLink() || !QDir().rmdir(local))
            break;
        ++removed;
    }
    if (removed < folders.size()) {
        Log::persistence().info(
            "Kept %{public}ld folder(s) created for a custom mount point that was not saved: %{private}s",
            {qsizetype(folders.size() - removed), folders.first()});
    }
    return removed;
}

void CreatedMountPointFolders::removeInBackground(const QStringList &folders)
{
    if (folders.isEmpty())
        return;
    Dispatch::global([folders] { removeNow(folders); }, QoS::Utility);
}

} // namespace larkspire
