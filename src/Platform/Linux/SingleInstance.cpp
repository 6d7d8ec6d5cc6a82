#include "Platform/Linux/SingleInstance.h"

#include "Platform/Linux/ShortcutsBusNames.h"
#include "Utilities/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace larkspire {

namespace {

// The running instance answers as soon as its event loop runs, which at a
// first start (the demo Mac being seeded) may take a while; one that takes
// this long is hung.
constexpr int handOverTimeoutMs = 25'000;
// A quitting instance lets the lock go within moments: claims are tried again
// for this long while it does.
constexpr int quittingOwnerWaitMs = 5'000;
constexpr int lockRetryMs = 100;

QString handedOverMessage(SingleInstance::Request request)
{
    return request == SingleInstance::Request::settings
               ? QStringLiteral("Larkspire is already running; its Settings window was opened.")
               : QStringLiteral("Larkspire is already running; its popover was opened.");
}

SingleInstance::Claim failedClaim(const QString &why)
{
    return {SingleInstance::Claim::Kind::failed,
            QStringLiteral("Larkspire is already running but did not answer: %1").arg(why)};
}

std::optional<SingleInstance::Request> requestNamed(const QString &name)
{
    if (name == SingleInstance::requestName(SingleInstance::Request::popover))
        return SingleInstance::Request::popover;
    if (name == SingleInstance::requestName(SingleInstance::Request::settings))
        return SingleInstance::Request::settings;
    return std::nullopt;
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
    if (m_bus.isConnected() && m_bus.interface())
        return claimOnBus(request);
    return claimWithLockFile(request);
}

SingleInstance::Claim SingleInstance::claimOnBus(Request request)
{
    QDBusConnectionInterface *bus = m_bus.interface();
    const QDeadlineTimer deadline(quittingOwnerWaitMs);
    QString lastError;
    do {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->registerService(
            ShortcutsBusNames::service, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) {
            Log::app().error("The session bus refused the name %{public}s (%{public}s); a lock file is used instead",
                             {ShortcutsBusNames::service, reply.error().message()});
            return claimWithLockFile(request);
        }
        if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_ownsName = true;
            m_registeredObject = m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
            if (!m_registeredObject)
                Log::app().error("Later starts cannot reach this instance: %{public}s", {m_bus.lastError().message()});
            return {};
        }

        const QDBusReply<QString> owner = bus->serviceOwner(ShortcutsBusNames::service);
        QDBusMessage call = QDBusMessage::createMethodCall(ShortcutsBusNames::service, objectPath, interfaceName,
                                                          QStringLiteral("Activate"));
        call << requestName(request);
        const QDBusMessage answer = m_bus.call(call, QDBus::Block, handOverTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage)
            return {Claim::Kind::handedOver, handedOverMessage(request)};
        lastError = answer.errorMessage();
        // An owner that quit meanwhile (or lets the name go while quitting) no
        // longer holds it, or another start has it now: claim again.
        const QDBusReply<QString> ownerNow = bus->serviceOwner(ShortcutsBusNames::service);
        if (owner.isValid() && ownerNow.isValid() && ownerNow.value() == owner.value())
            return failedClaim(lastError);
    } while (!deadline.hasExpired());
    return failedClaim(lastError);
}

SingleInstance::Claim SingleInstance::claimWithLockFile(Request request)
{
    if (m_runtimeDirectory.isEmpty() || !QFileInfo(m_runtimeDirectory).isDir()) {
        Log::app().error("Neither a session bus nor XDG_RUNTIME_DIR: nothing keeps a second instance from starting");
        return {};
    }
    const QString lockPath = QDir(m_runtimeDirectory).filePath(lockFileName);
    const QString socketPath = QDir(m_runtimeDirectory).filePath(socketName);
    const int descriptor = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        Log::app().error("Could not open the lock file %{public}s: %{public}s",
                         {lockPath, QString::fromLocal8Bit(std::strerror(errno))});
        return {};
    }

    const QDeadlineTimer deadline(quittingOwnerWaitMs);
    QString lastError;
    do {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            m_lockDescriptor = descriptor;
            Log::app().notice("No session bus; the lock file %{public}s keeps Larkspire to one instance", {lockPath});
            if (!listenBesideLock())
                Log::app().error("Later starts cannot reach this instance: %{public}s",
                                 {m_server ? m_server->errorString() : QString()});
            return {};
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            Log::app().error("Could not lock %{public}s: %{public}s",
                             {lockPath, QString::fromLocal8Bit(std::strerror(errno))});
            ::close(descriptor);
            return {};
        }
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(handOverTimeoutMs)) {
            socket.write((requestName(request) + u'\n').toUtf8());
            QByteArray answer;
            const QDeadlineTimer answerDeadline(handOverTimeoutMs);
            while (!answer.contains('\n') && socket.waitForReadyRead(int(answerDeadline.remainingTime())))
                answer += socket.readAll();
            answer += socket.readAll();
            if (answer.trimmed() == "ok") {
                ::close(descriptor);
                return {Claim::Kind::handedOver, handedOverMessage(request)};
            }
            lastError = answer.isEmpty() ? QStringLiteral("no answer") : QString::fromUtf8(answer.trimmed());
            // Connected but unanswered: the owner is there and does not answer.
            ::close(descriptor);
            return failedClaim(lastError);
        }
        // The owner is starting (not listening yet) or quitting (no longer):
        // wait for the lock to go or the socket to come.
        lastError = socket.errorString();
        QThread::msleep(lockRetryMs);
    } while (!deadline.hasExpired());
    ::close(descriptor);
    return failedClaim(lastError);
}

bool SingleInstance::listenBesideLock()
{
    const QString socketPath = QDir(m_runtimeDirectory).filePath(socketName);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket left there is a dead instance's.
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath))
        return false;
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::answerLocalConnections);
    return true;
}

void SingleInstance::answerLocalConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // A request is one short line; anything longer is not ours.
                if (socket->bytesAvailable() > 64)
                    socket->disconnectFromServer();
                return;
            }
            const QString line = QString::fromUtf8(socket->readLine()).trimmed();
            const std::optional<Request> request = requestNamed(line);
            socket->write(request ? "ok\n" : "unknown request\n");
            socket->disconnectFromServer();
            if (request)
                Q_EMIT requested(*request);
        });
    }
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
            Q_EMIT self->requested(*request);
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
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lockDescriptor >= 0) {
        ::close(m_lockDescriptor);
        m_lockDescriptor = -1;
    }
}

} // namespace larkspire
