#include "Platform/Simulated/SimulatedWorkspace.h"

#include "state/FileSystems.h"
#include "state/StateStore.h"

namespace larkspire {
namespace {

struct Snapshot {
    QSet<QString> mountPoints;
    qint64 wakeCount = 0;
};

std::optional<Snapshot> look(const QString &root)
{
    using namespace simmac;
    const auto s = StateStore(Folder(root)).read();
    if (!s)
        return std::nullopt;
    Snapshot snap;
    snap.wakeCount = s->wakeCount;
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
    m_mountPoints = snap->mountPoints;
    m_wakeCount = snap->wakeCount;
    for (const QString &path : gone)
        m_center.post(DidUnmountNotification, {{DevicePathKey, path}});
    for (const QString &path : added)
        m_center.post(DidMountNotification, {{DevicePathKey, path}});
    if (woke)
        m_center.post(DidWakeNotification);
}

} // namespace larkspire
