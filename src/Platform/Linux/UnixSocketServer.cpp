#include "Platform/Linux/UnixSocketServer.h"

#include "Platform/Linux/SocketErrorText.h"
#include "Platform/Linux/UnixSocketConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace larkspire {
namespace {

constexpr int listenBacklog = 50;
// Connections accepted but not yet taken: past this many the server stops
// accepting until they are, so a flood of peers cannot grow it without end.
constexpr qsizetype maxPending = 64;
// Out of descriptors or memory: accepting waits this long before it tries again.
constexpr int acceptPauseMs = 100;

// A failed listen's reason, in Qt's words, as the log read before.
QString listenError(int error)
{
    return SocketErrorText::text("QLocalServer", QStringLiteral("QLocalServer::listen"),
                                 {{EACCES, "%1: Permission denied"},
                                  {ELOOP, "%1: Name error"},
                                  {ENOENT, "%1: Name error"},
                                  {ENAMETOOLONG, "%1: Name error"},
                                  {EROFS, "%1: Name error"},
                                  {ENOTDIR, "%1: Name error"},
                                  {EADDRINUSE, "%1: Address in use"}},
                                 error);
}

bool fillAddress(sockaddr_un &address, const QByteArray &path)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A listening socket bound at `temporary` and moved to `final`; its descriptor,
// or -1 with the reason's errno.
int bindPrivately(const QByteArray &temporary, const QByteArray &final, int *error)
{
    sockaddr_un address;
    if (!fillAddress(address, temporary) || !fillAddress(address, final)) {
        *error = ENAMETOOLONG;
        return -1;
    }
    fillAddress(address, temporary);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        *error = errno;
        return -1;
    }
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(descriptor, listenBacklog) != 0 || ::chmod(temporary.constData(), S_IRWXU) != 0
        || ::rename(temporary.constData(), final.constData()) != 0) {
        *error = errno;
        ::close(descriptor);
        ::unlink(temporary.constData());
        return -1;
    }
    return descriptor;
}

} // namespace

UnixSocketServer::UnixSocketServer(QObject *parent) : QObject(parent) {}

UnixSocketServer::~UnixSocketServer()
{
    close();
}

bool UnixSocketServer::removeServer(const QString &path)
{
    return QFile::remove(path);
}

bool UnixSocketServer::listen(const QString &path)
{
    close();
    m_error.clear();
    const QByteArray final = QFile::encodeName(path);
    // A folder of its own beside the path, open to the user alone (mkdtemp
    // makes it so): nobody else reaches the socket while its rights are set.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.socket-XXXXXX";
    if (path.isEmpty() || !::mkdtemp(folder.data())) {
        m_error = listenError(path.isEmpty() ? ENOENT : errno);
        return false;
    }
    int error = 0;
    const int descriptor = bindPrivately(folder + "/s", final, &error);
    ::rmdir(folder.constData());
    if (descriptor < 0) {
        m_error = listenError(error);
        return false;
    }
    m_descriptor = descriptor;
    m_path = path;
    m_notifier = new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSocketServer::acceptPending);
    return true;
}

void UnixSocketServer::close()
{
    // Connections nobody took go with it, as those taken stay.
    qDeleteAll(std::exchange(m_pending, {}));
    if (!isListening())
        return;
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
    ::close(std::exchange(m_descriptor, -1));
    QFile::remove(m_path);
}

UnixSocketConnection *UnixSocketServer::nextPendingConnection()
{
    if (m_pending.isEmpty())
        return nullptr;
    if (m_notifier)
        m_notifier->setEnabled(true);
    return m_pending.takeFirst();
}

void UnixSocketServer::acceptPending()
{
    bool accepted = false;
    while (m_pending.size() < maxPending) {
        const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            m_pending.append(new UnixSocketConnection(descriptor, this));
            accepted = true;
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            m_notifier->setEnabled(false);
            QTimer::singleShot(acceptPauseMs, m_notifier, [notifier = m_notifier] { notifier->setEnabled(true); });
        }
        break;
    }
    if (m_pending.size() >= maxPending)
        m_notifier->setEnabled(false);
    if (accepted)
        Q_EMIT newConnection();
}

} // namespace larkspire
