#pragma once

#include "Platform/NotificationCenter.h"
#include "Platform/Workspace.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QThreadPool>

namespace larkspire {

/// The workspace notifications of the simulated Mac. It watches the folder's
/// state and posts a mount or unmount notification for every mount point that
/// appears or goes (volumes, snapshots and network shares, whoever changed
/// them), a will-unmount notification before each unmount except of volumes
/// `simmac detach` pulled out, and a wake notification after `simmac wake`. Create it on the main
/// thread; notifications are posted there.
class SimulatedWorkspace : public QObject, public Workspace {
    Q_OBJECT
public:
    explicit SimulatedWorkspace(QString root, QObject *parent = nullptr);

    NotificationCenter &notificationCenter() override { return m_center; }

    /// Reads the state now and posts what changed since the last look (tests
    /// call it to avoid waiting for the watcher).
    void poll();

    /// What one look at the state found.
    struct Snapshot;

private:
    /// The watcher's look: the state is read and parsed on a thread of its
    /// own (a large state file took the main thread for several milliseconds
    /// at every change) and what changed is posted on the main thread.
    void lookInBackground();
    void apply(const Snapshot &snap);

    QString m_root;
    NotificationCenter m_center;
    QFileSystemWatcher m_watcher;
    QSet<QString> m_mountPoints;
    qint64 m_wakeCount = 0;
    qint64 m_detachCount = 0;
    quint64 m_applied = 0;
    bool m_looking = false;
    bool m_lookAgain = false;
    // Last: destroyed first, so that no read is running once the rest goes.
    QThreadPool m_reader;
};

} // namespace larkspire
