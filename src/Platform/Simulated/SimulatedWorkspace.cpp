#include "Platform/Simulated/SimulatedWorkspace.h"

#include "state/FileSystems.h"
#include "state/StateStore.h"

#include <QUrl>
#include <optional>
#include <utility>

namespace larkspire {

struct SimulatedWorkspace::Snapshot {
    QSet<QString> mountPoints;
    qint64 wakeCount = 0;
    qint64 detachCount = 0;
    QList<simmac::YankedMount> yanked;
};

namespace {

using Snapshot = SimulatedWorkspace::Snapshot;

std::optional<Snapshot> look(const QString &root)
{
    using namespace simmac;
    const auto view = StateStore(Folder(root)).view();
    if (!view)
        return std::nullopt;
    const State *s = &view->state();
    Snapshot snap;
    snap.wakeCount = s->wakeCount;
    snap.detachCount = s->detachCount;
    snap.yanked = s->yanked;
    for (const MountedFileSystem &fs : view->mounted())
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
    m_reader.setMaxThreadCount(1);
    m_reader.setObjectName(QStringLiteral("simulated workspace"));
    // state.json is replaced by a rename, so the folder is watched, not the file.
    m_watcher.addPath(m_root);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { lookInBackground(); });
}

void SimulatedWorkspace::poll()
{
    if (const auto snap = look(m_root))
        apply(*snap);
}

void SimulatedWorkspace::lookInBackground()
{
    // One read at a time; changes meanwhile are seen by one more read after it.
    if (m_looking) {
        m_lookAgain = true;
        return;
    }
    m_looking = true;
    const quint64 applied = m_applied;
    m_reader.start([this, root = m_root, applied] {
        std::optional<Snapshot> snap = look(root);
        QMetaObject::invokeMethod(
            this,
            [this, snap = std::move(snap), applied] {
                m_looking = false;
                // A poll() in between has shown newer state: this read may be older.
                if (applied != m_applied)
                    m_lookAgain = true;
                else if (snap)
                    apply(*snap);
                if (std::exchange(m_lookAgain, false))
                    lookInBackground();
            },
            Qt::QueuedConnection);
    });
}

void SimulatedWorkspace::apply(const Snapshot &snap)
{
    ++m_applied;
    const QSet<QString> gone = m_mountPoints - snap.mountPoints;
    const QSet<QString> added = snap.mountPoints - m_mountPoints;
    const bool woke = snap.wakeCount > m_wakeCount;
    QSet<QString> yanked;
    for (const simmac::YankedMount &y : snap.yanked) {
        if (y.detach > m_detachCount)
            yanked.insert(y.mountPoint);
    }
    m_mountPoints = snap.mountPoints;
    m_wakeCount = snap.wakeCount;
    m_detachCount = snap.detachCount;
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
