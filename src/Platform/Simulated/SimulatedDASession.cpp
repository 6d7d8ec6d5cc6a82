/*
 * Imitates a DiskArbitration session on top of a folder that holds a simulated Mac's state.
 * Lookups ask for that state again on each call, so the session keeps no copy that could go stale.
 * Once scheduled, it listens on a Unix socket of its own and reports the disks already present
 * through the event loop. After that, a JSON line from a peer goes from onConnection through
 * onReadable to answer, which runs the registered callbacks that matches accepts. Unscheduling,
 * which the destructor also does, closes the socket but keeps the registrations.
 */
#include "Platform/Simulated/SimulatedDASession.h"

#include "Platform/Linux/UnixSocketConnection.h"
#include "Platform/Linux/UnixSocketServer.h"

#include "state/DaemonLink.h"
#include "state/Media.h"
#include "state/StateStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QUuid>

#include <atomic>

namespace larkspire {
namespace {

using namespace simmac;

std::shared_ptr<const StateView> readState(const QString &root)
{
    return StateStore(Folder(root)).view();
}

// The reference points into what the view owns, so the view travels with it and must stay alive as
// long as the state or medium is used.
struct FoundMedium {
    std::shared_ptr<const StateView> view;
    const State &state;
    MediaRef media;
};

// The machine's state and the medium `bsdName` names, when both are there.
std::optional<FoundMedium> findMedium(const QString &root, const QString &bsdName)
{
    auto view = readState(root);
    if (!view || bsdName.isEmpty())
        return std::nullopt;
    const auto media = Media::byBSDName(view->state(), bsdName);
    if (!media)
        return std::nullopt;
    // Bound before the view is moved from; moving the shared pointer leaves the state itself where
    // it is.
    const State &state = view->state();
    return FoundMedium{std::move(view), state, *media};
}

// Text that is no UUID gives an invalid variant, which insertIfValid then leaves out, so a reader
// finds the key missing instead of a null UUID.
QVariant uuid(const QString &text)
{
    const QUuid u(text);
    return u.isNull() ? QVariant() : QVariant::fromValue(u);
}

void insertIfValid(QVariantMap &map, const QString &key, const QVariant &value)
{
    if (value.isValid())
        map.insert(key, value);
}

// The description DiskArbitration keeps of one medium.
QVariantMap describe(const State &s, const MediaRef &m)
{
    namespace K = DADescriptionKey;
    const Disk &disk = m.diskIn(s);
    const Volume *volume = m.volumeIn(s);
    QVariantMap d;
    d.insert(K::MediaBSDName, m.bsdName(s));
    d.insert(K::MediaKind, QStringLiteral("IOMedia"));
    d.insert(K::MediaWhole, m.isWhole());
    d.insert(K::MediaRemovable, disk.removable);
    d.insert(K::MediaEjectable, disk.ejectable);
    // A medium without a volume counts as writable; otherwise the volume decides.
    d.insert(K::MediaWritable, !volume || volume->writable);
    // A disk image is never reported as internal, even when its disk entry says so.
    d.insert(K::DeviceInternal, disk.internal && !disk.image);
    d.insert(K::DeviceModel, disk.image ? QStringLiteral("Disk Image") : disk.mediaName);
    d.insert(K::DeviceVendor, disk.image ? QStringLiteral("Apple") : disk.vendor);
    d.insert(K::DeviceProtocol, disk.image ? QStringLiteral("Virtual Interface") : disk.bus);
    switch (m.kind) {
    case MediaKind::WholeDisk:
        d.insert(K::MediaName, disk.mediaName + QStringLiteral(" Media"));
        d.insert(K::MediaSize, qlonglong(disk.size));
        d.insert(K::MediaContent, disk.scheme);
        d.insert(K::MediaLeaf, disk.partitions.isEmpty());
        break;
    case MediaKind::Partition: {
        const Partition &p = *m.partitionIn(s);
        // An unnamed or absent volume leaves the partition's content type as the name.
        d.insert(K::MediaName, volume && !volume->name.isEmpty() ? volume->name : p.content);
        d.insert(K::MediaSize, qlonglong(p.size));
        d.insert(K::MediaContent, p.content);
        d.insert(K::MediaLeaf, true);
        insertIfValid(d, K::MediaUUID, uuid(p.diskUUID));
        break;
    }
    case MediaKind::Container:
        d.insert(K::MediaName, QStringLiteral("AppleAPFSMedia"));
        d.insert(K::MediaSize, qlonglong(Media::containerSize(*m.partitionIn(s))));
        d.insert(K::MediaContent, QStringLiteral("EF57347C-0000-11AA-AA11-00306543ECAC"));
        d.insert(K::MediaLeaf, false);
        insertIfValid(d, K::MediaUUID, uuid(m.containerIn(s)->uuid));
        break;
    case MediaKind::APFSVolume:
    // Both kinds need volumeIn to yield a volume. The size is that of the whole container, because
    // APFS volumes share its space and have no fixed size of their own.
    case MediaKind::Snapshot:
        d.insert(K::MediaName, volume->name);
        d.insert(K::MediaSize, qlonglong(Media::containerSize(*m.partitionIn(s))));
        d.insert(K::MediaContent, QStringLiteral("41504653-0000-11AA-AA11-00306543ECAC"));
        d.insert(K::MediaLeaf, true);
        insertIfValid(d, K::MediaUUID, uuid(volume->diskUUID));
        break;
    }
    // Only a volume with a file system gets the volume keys; for the rest, VolumeMountable is
    // false and the others are absent.
    const bool mountable = volume && !volume->fileSystem.isEmpty();
    d.insert(K::VolumeMountable, mountable);
    if (mountable) {
        d.insert(K::VolumeKind, volume->fileSystem);
        d.insert(K::VolumeName, volume->name);
        d.insert(K::VolumeNetwork, false);
        insertIfValid(d, K::VolumeUUID, uuid(volume->uuid));
        const Snapshot *snap = m.snapshotIn(s);
        const QString mountPoint = snap ? snap->mountPoint : volume->mountPoint;
        if (!mountPoint.isEmpty())
            d.insert(K::VolumePath, QUrl::fromLocalFile(mountPoint.endsWith(u'/') ? mountPoint : mountPoint + u'/'));
    }
    return d;
}

std::atomic<int> g_sessionCount{0};

} // namespace

SimulatedDASession::SimulatedDASession(QString root) : m_root(std::move(root)) {}

SimulatedDASession::~SimulatedDASession() { setScheduledOnMainQueue(false); }

// Accepts a name only in its normalized spelling and only while the state has such a medium. The
// result carries just the name, so later calls look the medium up again and may find it gone.
std::optional<DADisk> SimulatedDASession::diskFromBSDName(const QString &bsdName)
{
    const auto view = readState(m_root);
    if (!view || bsdName.isEmpty() || Media::normalizedBSDName(bsdName) != bsdName)
        return std::nullopt;
    if (!Media::byBSDName(view->state(), bsdName))
        return std::nullopt;
    return DADisk{bsdName};
}

std::optional<QVariantMap> SimulatedDASession::copyDescription(const DADisk &disk)
{
    const auto found = findMedium(m_root, disk.bsdName);
    if (!found)
        return std::nullopt;
    return describe(found->state, found->media);
}

// For a medium that belongs to an APFS container the whole disk is the container's own disk, not
// the physical disk that stores it; only media outside a container lead to the latter.
std::optional<DADisk> SimulatedDASession::copyWholeDisk(const DADisk &disk)
{
    const auto found = findMedium(m_root, disk.bsdName);
    if (!found)
        return std::nullopt;
    if (const Container *c = found->media.containerIn(found->state))
        return DADisk{c->bsdName};
    return DADisk{found->media.diskIn(found->state).bsdName};
}

void SimulatedDASession::registerDiskAppearedCallback(const QVariantMap &match, DiskCallback callback)
{
    m_appeared.push_back({match, std::move(callback)});
}

void SimulatedDASession::registerDiskDisappearedCallback(const QVariantMap &match, DiskCallback callback)
{
    m_disappeared.push_back({match, std::move(callback)});
}

void SimulatedDASession::registerDiskMountApprovalCallback(const QVariantMap &match, MountApprovalCallback callback)
{
    m_approvals.push_back({match, std::move(callback)});
}

// Empty while the session is not scheduled or when listening failed.
QString SimulatedDASession::socketPath() const { return m_server ? m_server->path() : QString(); }

void SimulatedDASession::setScheduledOnMainQueue(bool scheduled)
{
    if (!scheduled) {
        if (m_server) {
            // The server may be unscheduled from one of its own callbacks: cut it
            // off from this session now and let the event loop delete it.
            UnixSocketServer *server = m_server.release();
            server->close();
            // Accepted connections are found as children of the server. Their signals are cut
            // before the abort, so that it cannot call back into this session.
            for (UnixSocketConnection *socket : server->findChildren<UnixSocketConnection *>()) {
                QObject::disconnect(socket, nullptr, nullptr, nullptr);
                socket->abort();
            }
            QObject::disconnect(server, nullptr, nullptr, nullptr);
            // The report of the disks present, still queued on it when the
            // session stops before the event loop turned, would reach a session
            // that may be gone by then.
            QCoreApplication::removePostedEvents(server, QEvent::MetaCall);
            server->deleteLater();
        }
        return;
    }
    // Scheduling twice changes nothing: the socket path stays and the disks present are not
    // reported again.
    if (m_server)
        return;
    const Folder folder(m_root);
    QDir().mkpath(folder.runDirectory());
    // The process number and a running count keep sessions apart: the second socket made by
    // process 412 has "412-2" between prefix and suffix. A session scheduled again gets a new
    // number, so its path changes.
    const QString path = QStringLiteral("%1/%2%3-%4%5")
                             .arg(folder.runDirectory(), DaemonLink::socketPrefix(),
                                  QString::number(QCoreApplication::applicationPid()),
                                  QString::number(++g_sessionCount), DaemonLink::socketSuffix());
    UnixSocketServer::removeServer(path);
    auto server = std::make_unique<UnixSocketServer>();
    // On failure m_server stays null, so the session counts as unscheduled and a later call tries
    // again.
    if (!server->listen(path))
        return;
    QObject::connect(server.get(), &UnixSocketServer::newConnection, server.get(), [this] { onConnection(); });
    m_server = std::move(server);

    // DiskArbitration reports the disks already present once a session runs.
    const auto view = readState(m_root);
    // Without a readable state the session still listens; only the initial report is skipped.
    if (!view)
        return;
    const State *s = &view->state();
    QList<std::pair<QString, bool>> present;
    for (int d = 0; d < s->disks.size(); ++d) {
        for (const MediaRef &m : Media::mediaOf(*s, d)) {
            const Volume *v = m.volumeIn(*s);
            present.append({m.bsdName(*s), v && !v->fileSystem.isEmpty()});
        }
    }
    // Queued so that no callback runs inside this call. The disks are those found now, but
    // m_appeared is read when the report runs, so a callback registered before the event loop
    // turns still gets them.
    QMetaObject::invokeMethod(
        m_server.get(),
        [this, present] {
            for (const auto &[bsd, mountable] : present)
                for (const auto &r : m_appeared)
                    if (matches(r.match, bsd, mountable))
                        r.callback(DADisk{bsd});
        },
        Qt::QueuedConnection);
}

void SimulatedDASession::onConnection()
{
    while (UnixSocketConnection *socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &UnixSocketConnection::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &UnixSocketConnection::readyRead, socket, [this, socket] { onReadable(socket); });
        // Bytes that came before readyRead was connected would raise no signal, so they are
        // handled here.
        if (socket->bytesAvailable() > 0)
            onReadable(socket);
    }
}

void SimulatedDASession::onReadable(UnixSocketConnection *socket)
{
    // A peer that sends an endless line is not a simmac tool.
    if (!socket->canReadLine()) {
        // Up to 65536 bytes may wait for their newline; beyond that the connection is dropped.
        if (socket->bytesAvailable() > 64 * 1024)
            socket->abort();
        return;
    }
    // The callbacks that answer runs may let the socket be deleted, for instance by turning an
    // event loop; the guard is null then and no reply is written.
    QPointer<UnixSocketConnection> guard(socket);
    // A line that is not a JSON object becomes an empty one, which answer turns down with ok
    // false.
    const QJsonObject message = QJsonDocument::fromJson(socket->readLine()).object();
    const QJsonObject reply = answer(message);
    if (!guard)
        return;
    socket->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    socket->flush();
}

// Runs the callbacks within the request, so the peer gets its reply only after they have returned.
// For "appeared" and "disappeared", ok means the event was understood, even if no registration
// matched.
QJsonObject SimulatedDASession::answer(const QJsonObject &message)
{
    const QString event = message.value(QLatin1String("event")).toString();
    const QString bsd = message.value(QLatin1String("disk")).toString();
    const bool mountable = message.value(QLatin1String("mountable")).toBool();
    if (event == QLatin1String("appeared") || event == QLatin1String("disappeared")) {
        const auto &registrations = event == QLatin1String("appeared") ? m_appeared : m_disappeared;
        for (const auto &r : registrations)
            if (matches(r.match, bsd, mountable))
                r.callback(DADisk{bsd});
        return QJsonObject{{"ok", true}};
    }
    if (event == QLatin1String("approve")) {
        for (const auto &r : m_approvals) {
            if (!matches(r.match, bsd, mountable))
                continue;
            // The first dissent settles the matter and later registrations are not asked. The
            // reply names this process, so that the peer can tell who refused. Without a dissent
            // the mount is approved, also when nobody registered.
            if (const auto dissent = r.callback(DADisk{bsd}))
                return QJsonObject{{"ok", true},
                                   {"dissent", true},
                                   {"status", dissent->status},
                                   {"message", dissent->statusString},
                                   {"pid", double(QCoreApplication::applicationPid())},
                                   {"path", QCoreApplication::applicationFilePath()}};
        }
        return QJsonObject{{"ok", true}, {"dissent", false}};
    }
    return QJsonObject{{"ok", false}};
}

// Every key in the match must agree, so an empty match accepts any disk. VolumeMountable is
// compared with the value the caller passes, not with the state. Thus a match on that key alone
// still works for a disk the state no longer has, while any other key fails then.
bool SimulatedDASession::matches(const QVariantMap &match, const QString &bsdName, bool mountable)
{
    std::optional<QVariantMap> description;
    for (auto it = match.cbegin(); it != match.cend(); ++it) {
        if (it.key() == DADescriptionKey::VolumeMountable) {
            if (it.value().toBool() != mountable)
                return false;
            continue;
        }
        // Read at most once for each call, and only when a key needs it.
        if (!description)
            description = copyDescription(DADisk{bsdName});
        if (!description || description->value(it.key()) != it.value())
            return false;
    }
    return true;
}

} // namespace larkspire
