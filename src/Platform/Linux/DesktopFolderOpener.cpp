#include "Platform/Linux/DesktopFolderOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace larkspire {

DesktopFolderOpener::DesktopFolderOpener(LocalPath localPath) : m_localPath(std::move(localPath)) {}

bool DesktopFolderOpener::openFolder(const QString &path)
{
    const QString local = m_localPath ? m_localPath(path) : path;
    // Only an existing directory: a file URL of anything else would start a program.
    if (local.isEmpty() || !QFileInfo(local).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(local));
}

} // namespace larkspire
