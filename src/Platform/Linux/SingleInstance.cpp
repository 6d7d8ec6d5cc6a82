#include "Platform/Linux/SingleInstance.h"

#include "Platform/Linux/ShortcutsBusNames.h"
#include "Platform/Linux/UnixSocketConnection.h"
#include "Platform/Linux/UnixSocketServer.h"
#include "Utilities/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

// A quitting instance lets the lock go within moments, and a starting one
// listens moments after taking it: claims are tried again for this long.
constexpr int quittingOwnerWaitMs = 5'000;
constexpr int lockRetryMs = 100;

QString handedOverMessage(SingleInstance::Request request)
{
    return request == SingleInstance::Request::settings
               ? SingleInstance::tr("Larkspire is already running; its Settings window was opened.")
               : SingleInstance::tr("Larkspire is already running; its popover was opened.");
}

// `pid` 0: not known.
SingleInstance::Claim failedClaim(const QString &why, qint64 pid = 0)
{
    const QString seconds = QString::number(SingleInstance::handOverTimeoutMs / 1000);
    const QString message =
        pid > 0 ? SingleInstance::tr("Larkspire is already running but did not answer within %1 seconds (%2). It may "
                                     "be stopped or hung: end process %3, then start Larkspire again.")
                      .arg(seconds, why, QString::number(pid))
                : SingleInstance::tr("Larkspire is already running but did not answer within %1 seconds (%2).")
                      .arg(seconds, why);
    return {SingleInstance::Claim::Kind::failed, message};
}

std::optional<SingleInstance::Request> requestNamed(const QString &name)
{
    if (name == SingleInstance::requestName(SingleInstance::Request::popover))
        return SingleInstance::Request::popover;
    if (name == SingleInstance::requestName(SingleInstance::Request::settings))
        return SingleInstance::Request::settings;
    return std::nullopt;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The owner writes its process id into the lock file; 0 when unreadable.
qint64 lockOwner(int descriptor)
{
    char text[32] = {};
    const ssize_t length = ::pread(descriptor, text, sizeof text - 1, 0);
    if (length <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(length)).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// Whether the open file is the one at `path` (not one removed or replaced since).
bool isFileAt(int descriptor, const QByteArray &path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

void writeOwner(int descriptor)
{
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(descriptor, 0) != 0 || ::pwrite(descriptor, pid.constData(), size_t(pid.size()), 0) != pid.size())
        Log::app().error("Could not write the process id into the lock file: %{public}s", {systemError()});
}

// One request line to the holder's socket. Empty optional: nobody listens (the
// holder is starting or quitting); otherwise the holder's answer line, empty
// when it gave none in time.
std::optional<QByteArray> askOverSocket(const QString &socketPath, SingleInstance::Request request, QString *error)
{
    const std::optional<QByteArray> answer = UnixSocketConnection::exchange(
        socketPath, (SingleInstance::requestName(request) + u'\n').toUtf8(), SingleInstance::handOverTimeoutMs, error);
    if (!answer)
        return std::nullopt;
    //: Why a running Larkspire did not take a later start's request: it sent nothing back.
    *error = answer->isEmpty() ? SingleInstance::tr("no answer") : QString();
    return answer->trimmed();
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString runtimeDirectory, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_runtimeDirectory(std::move(runtimeDirectory))
{
    if (m_runtimeDirectory.isEmpty())
        m_runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::requestName(Request request)
{
    return request == Request::settings ? QStringLiteral("settings") : QStringLiteral("popover");
}

SingleInstance::Claim SingleInstance::claim(Request request)
{
    // The lock file first: it holds whatever bus this start reaches (a bus
    // started for it alone by autolaunch is not the first instance's).
    const LockOutcome lock = claimLockFile(request);
    if (lock.claim.kind != Claim::Kind::first)
        return lock.claim;
    if (std::optional<Claim> handedOver = claimBusName(request)) {
        release();
        return *handedOver;
    }
    if (!lock.taken && !m_ownsName)
        Log::app().error("Neither the lock file nor the session-bus name could be taken: nothing keeps a second "
                         "instance from starting");
    return {};
}

SingleInstance::LockOutcome SingleInstance::claimLockFile(Request request)
{
    if (m_runtimeDirectory.isEmpty() || !QFileInfo(m_runtimeDirectory).isDir()) {
        Log::app().error("No XDG_RUNTIME_DIR: only the session-bus name, where a bus answers, keeps Larkspire to "
                         "one instance");
        return {};
    }
    const QString lockPath = QDir(m_runtimeDirectory).filePath(lockFileName);
    const QString socketPath = QDir(m_runtimeDirectory).filePath(socketName);
    const QByteArray encodedLockPath = QFile::encodeName(lockPath);

    const QDeadlineTimer deadline(quittingOwnerWaitMs);
    QString lastError;
    int descriptor = -1;
    do {
        if (descriptor < 0) {
            descriptor = ::open(encodedLockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (descriptor < 0) {
                Log::app().error("Could not open the lock file %{public}s: %{public}s", {lockPath, systemError()});
                return {};
            }
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            if (isFileAt(descriptor, encodedLockPath)) {
                m_lockDescriptor = descriptor;
                m_lockPath = encodedLockPath;
                writeOwner(descriptor);
                listenBesideLock();
                return {{}, true};
            }
            // The holder removed the file as it quit, after this start had
            // opened it: the lock that counts is the one on the file now at
            // the path (made anew if none is).
            ::close(std::exchange(descriptor, -1));
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            Log::app().error("Could not lock %{public}s: %{public}s", {lockPath, systemError()});
            ::close(descriptor);
            return {};
        }
        const std::optional<QByteArray> answer = askOverSocket(socketPath, request, &lastError);
        if (answer) {
            const qint64 owner = lockOwner(descriptor);
            ::close(descriptor);
            if (*answer == "ok")
                return {{Claim::Kind::handedOver, handedOverMessage(request)}};
            // Connected but unanswered: the owner is there and does not answer.
            return {failedClaim(answer->isEmpty() ? lastError : QString::fromUtf8(*answer), owner)};
        }
        // The owner is starting (not listening yet) or quitting (no longer):
        // wait for the lock to go or the socket to come.
        QThread::msleep(lockRetryMs);
    } while (!deadline.hasExpired());
    const qint64 owner = descriptor >= 0 ? lockOwner(descriptor) : 0;
    if (descriptor >= 0)
        ::close(descriptor);
    return {failedClaim(lastError, owner)};
}

std::optional<SingleInstance::Claim> SingleInstance::claimBusName(Request request)
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return std::nullopt;
    QDBusConnectionInterface *bus = m_bus.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus->registerService(ShortcutsBusNames::service, QDBusConnectionInterface::DontQueueService,
                             QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        Log::app().error("The session bus refused the name %{public}s (%{public}s); the lock file alone keeps "
                         "Larkspire to one instance",
                         {ShortcutsBusNames::service, reply.error().message()});
        return std::nullopt;
    }
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_ownsName = true;
        m_registeredObject = m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
        if (!m_registeredObject)
            Log::app().error("Later starts cannot reach this instance over the bus: %{public}s",
                             {m_bus.lastError().message()});
        return std::nullopt;
    }
    // Another process owns the name on this bus though it does not hold the
    // lock file here (another runtime folder): that one is the instance.
    return handOverOnBus(request);
}

SingleInstance::Claim SingleInstance::handOverOnBus(Request request)
{
    QDBusConnectionInterface *bus = m_bus.interface();
    const QDBusReply<uint> pid = bus->servicePid(ShortcutsBusNames::service);
    QDBusMessage call = QDBusMessage::createMethodCall(ShortcutsBusNames::service, objectPath, interfaceName,
                                                      QStringLiteral("Activate"));
    call << requestName(request);
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, handOverTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return {Claim::Kind::handedOver, handedOverMessage(request)};
    return failedClaim(answer.errorMessage(), pid.isValid() ? qint64(pid.value()) : 0);
}

void SingleInstance::listenBesideLock()
{
    const QString socketPath = QDir(m_runtimeDirectory).filePath(socketName);
    m_listenerThread = std::make_unique<QThread>();
    m_listenerThread->setObjectName(QStringLiteral("single-instance"));
    m_listenerContext = new QObject;
    m_listenerContext->moveToThread(m_listenerThread.get());
    m_listenerThread->start();

    // The server is made, listens and answers on its thread: a request is
    // answered while the main thread is still busy starting up. The main
    // thread does not wait for it: a later start that finds the lock taken
    // and nothing listening yet waits for the socket to come.
    QObject *context = m_listenerContext;
    QMetaObject::invokeMethod(
        context,
        [this, context, socketPath] {
            auto *server = new UnixSocketServer(context);
            // Holding the lock, any socket left there is a dead instance's.
            UnixSocketServer::removeServer(socketPath);
            if (!server->listen(socketPath)) {
                Log::app().error("Later starts cannot reach this instance through %{public}s: %{public}s",
                                 {socketPath, server->errorString()});
                delete server;
                return;
            }
            QObject::connect(server, &UnixSocketServer::newConnection, server, [this, server] {
                while (UnixSocketConnection *socket = server->nextPendingConnection()) {
                    QObject::connect(socket, &UnixSocketConnection::disconnected, socket, &QObject::deleteLater);
                    QObject::connect(socket, &UnixSocketConnection::readyRead, socket, [this, socket] {
                        if (!socket->canReadLine()) {
                            // A request is one short line; anything longer is not ours.
                            if (socket->bytesAvailable() > 64)
                                socket->close();
                            return;
                        }
                        const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                        const std::optional<Request> request = requestNamed(line);
                        socket->write(request ? "ok\n" : "unknown request\n");
                        socket->close();
                        if (request)
                            QMetaObject::invokeMethod(this, [this, request] { deliver(*request); },
                                                      Qt::QueuedConnection);
                    });
                }
            });
        },
        Qt::QueuedConnection);
}

void SingleInstance::stopListening()
{
    if (!m_listenerThread)
        return;
    QObject *context = m_listenerContext;
    // The server and its sockets go on their own thread, before it ends.
    QMetaObject::invokeMethod(context, [context] { qDeleteAll(context->children()); }, Qt::BlockingQueuedConnection);
    m_listenerThread->quit();
    m_listenerThread->wait();
    delete std::exchange(m_listenerContext, nullptr);
    m_listenerThread.reset();
}

void SingleInstance::deliver(Request request)
{
    if (!m_accepting) {
        m_pending.append(request);
        return;
    }
    Q_EMIT requested(request);
}

void SingleInstance::acceptRequests()
{
    m_accepting = true;
    const QList<Request> pending = std::exchange(m_pending, {});
    for (const Request request : pending)
        Q_EMIT requested(request);
}

void SingleInstance::Activate(const QString &what)
{
    const std::optional<Request> request = requestNamed(what);
    if (!request) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Unknown request %1").arg(what));
        return;
    }
    // The bus is the user's own, but a bus open to others must not open this
    // user's windows: the caller's user id is checked as for Shortcuts actions.
    setDelayedReply(true);
    const QDBusMessage call = message();
    QDBusConnection replyBus = connection();
    auto *watcher = new QDBusPendingCallWatcher(
        replyBus.interface()->asyncCall(QStringLiteral("GetConnectionUnixUser"), call.service()), this);
    QPointer<SingleInstance> self(this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [self, watcher, call, replyBus, request] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> uid = *watcher;
        QDBusConnection bus = replyBus;
        if (uid.isError() || uid.value() != uint(::getuid())) {
            bus.send(call.createErrorReply(QDBusError::AccessDenied,
                                           QStringLiteral("Only the user running Larkspire may open its windows.")));
            return;
        }
        bus.send(call.createReply());
        if (self)
            self->deliver(*request);
    });
}

void SingleInstance::release()
{
    if (m_registeredObject) {
        m_bus.unregisterObject(objectPath);
        m_registeredObject = false;
    }
    if (m_ownsName) {
        m_bus.unregisterService(ShortcutsBusNames::service);
        m_ownsName = false;
    }
    stopListening();
    if (m_lockDescriptor >= 0) {
        // Removed while still held, so that a start waiting for the lock never
        // takes it on a file that is gone: it finds the file gone or new.
        if (isFileAt(m_lockDescriptor, m_lockPath))
            ::unlink(m_lockPath.constData());
        ::close(m_lockDescriptor);
        m_lockDescriptor = -1;
    }
}

} // namespace larkspire
