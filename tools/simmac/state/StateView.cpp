#include "state/StateView.h"

#include "state/Folder.h"

#include <QDir>

namespace larkspire::simmac {

void StateView::buildIndex() const
{
    std::call_once(m_indexed, [this] {
        m_mounted = FileSystems::mounted(m_state);
        m_byMountPoint.reserve(m_mounted.size());
        for (qsizetype i = 0; i < m_mounted.size(); ++i)
            m_byMountPoint[m_mounted.at(i).mountPoint].append(i);
    });
}

const QList<MountedFileSystem> &StateView::mounted() const
{
    buildIndex();
    return m_mounted;
}

std::optional<MountedFileSystem> StateView::containing(const QString &rawPath) const
{
    if (!rawPath.startsWith(u'/'))
        return std::nullopt;
    buildIndex();
    const QString path = QDir::cleanPath(rawPath);
    const bool macPath = Folder::isMacRooted(path);
    // The mount points that contain a path are the path and its folders up to
    // "/": the first of them with a file system of the path's kind is the
    // longest, and among equal mount points the one listed first wins.
    QString candidate = path;
    for (;;) {
        if (const auto found = m_byMountPoint.constFind(candidate); found != m_byMountPoint.constEnd()) {
            for (const qsizetype i : *found) {
                const MountedFileSystem &fs = m_mounted.at(i);
                if (fs.type != QLatin1String("devfs") && Folder::isMacRooted(fs.mountPoint) == macPath)
                    return fs;
            }
        }
        if (candidate == QLatin1String("/"))
            return std::nullopt;
        const qsizetype slash = candidate.lastIndexOf(u'/');
        candidate = slash <= 0 ? QStringLiteral("/") : candidate.left(slash);
    }
}

} // namespace larkspire::simmac
