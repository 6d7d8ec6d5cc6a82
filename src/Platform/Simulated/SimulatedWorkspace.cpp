#include "Platform/Simulated/SimulatedWorkspace.h"

#include "state/FileSystems.h"
#include "state/StateStore.h"

#include <QUrl>

namespace larkspire {
namespace {

struct Snapshot {
    QSet<QString> mountPoints;
    qint64 wakeCount = 0;
    qint64 detachCount = 0;
    QList<simmac::YankedMount> yanked;
};

std::optional<Snapshot> look(const QString &root)
{
    using namespace simmac;
    const auto s = StateStore(Folder(root)).read();
    if (!s)
        return std::nullopt;
    Snapshot snap;
    snap.wakeCount = s->wakeCount;
    snap.detachCount = s->detachCount;
    snap.yanked = s->yanked;
    for (const MountedFileSystem &fs : FileSystems::mounted(*s))
        if (fs.type != QLatin1String("devfs"))
            snap.mountPoints.insert(fs.mountPoint);
    return snap;
}

} // namespace

SimulatedWorkspace::SimulatedWorkspace(QString root, QObject *parent) : QObject(parent), m_root(std::move(root))
{
    if (const auto snap = look(m_root)) {
        m_mountPoints = snap->mountPoints;
        m_wakeCount = snap->wakeCount;
        m_detachCount = snap->detachCount;
    }
    // state.json is replaced by a rename, so the folder is watched, not the file.
    m_watcher.addPath(m_root);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { poll(); });
}

void SimulatedWorkspace::poll()
{
    const auto snap = look(m_root);
    if (!snap)
        return;
    const QSet<QString> gone = m_mountPoints - snap->mountPoints;
    const QSet<QString> added = snap->mountPoints - m_mountPoints;
    const bool woke = snap->wakeCount > m_wakeCount;
    QSet<QString> yanked;
    for (const simmac::YankedMount &y : snap->yanked) {
        if (y.detach > m_detachCount)
            yanked.insert(y.mountPoint);
    }
    m_mountPoints = snap->mountPoints;
    m_wakeCount = snap->wakeCount;
    m_detachCount = snap->detachCount;
    for (const QString &path : gone) {
        // The state shows an unmount only once it happened; the announcement
        // still comes before the did-unmount, as the system's would.
        if (!yanked.contains(path))
            m_center.post(WillUnmountNotification, {{VolumeURLKey, QUrl::fromLocalFile(path)}});
        m_center.post(DidUnmountNotification, {{DevicePathKey, path}});
    }
    for (const QString &path : added)
        m_center.post(DidMountNotification, {{DevicePathKey, path}});
    if (woke)
        m_center.post(DidWakeNotification);
}

} // namespace larkspire
