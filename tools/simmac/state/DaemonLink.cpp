/*
 * Carries disk events and approval questions from a tool to the sessions listening in the run
 * directory. announce and askApproval both list the session sockets and call exchange for one
 * after the other, which opens a connection, sends one line and waits for one line back. No
 * connection outlives its message, and a session that fails or stays silent is passed over, so the
 * remaining ones are still reached.
 */
#include "state/DaemonLink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace larkspire::simmac {
namespace {

// Owns the descriptor so that every early return in exchange closes it. Copying is deleted because
// two owners would close the same number twice. The descriptor is negative when socket() failed,
// which the caller has to check.
class Socket {
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// Sockets are not regular files, so the listing needs QDir::System to see them. Sorting by name
// fixes the order in which sessions are asked.
QStringList DaemonLink::sessionSockets() const
{
    QDir dir(m_folder.runDirectory());
    QStringList out;
    const QStringList names = dir.entryList({socketPrefix() + u'*' + socketSuffix()}, QDir::System | QDir::Files, QDir::Name);
    for (const QString &name : names)
        out << dir.filePath(name);
    return out;
}

std::optional<QJsonObject> DaemonLink::exchange(const QString &socketPath, const QJsonObject &message) const
{
    Socket sock;
    if (sock.fd() < 0)
        return std::nullopt;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // The >= keeps one byte for the terminating zero, which the zeroed addr already holds: with a
    // sun_path of 108 bytes, a path of 107 bytes passes and one of 108 is refused.
    if (path.size() >= int(sizeof(addr.sun_path)))
        return std::nullopt;
    std::memcpy(addr.sun_path, path.constData(), path.size());
    if (::connect(sock.fd(), reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        // Nobody listens any more: the app went away without closing its session.
        if (errno == ECONNREFUSED)
            QFile::remove(socketPath);
        return std::nullopt;
    }
    QByteArray out = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
    const char *data = out.constData();
    qsizetype left = out.size();
    while (left > 0) {
        // MSG_NOSIGNAL turns a peer that has hung up into an error return; otherwise SIGPIPE would
        // end the tool. A short send only moves data forward, and the loop sends the rest.
        const ssize_t n = ::send(sock.fd(), data, size_t(left), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        data += n;
        left -= n;
    }
    QByteArray in;
    // One time budget covers the whole reply, not each read: with 1000 ms and a first fragment
    // after 400 ms, the next poll waits at most 600 ms.
    QDeadlineTimer deadline(m_timeoutMs);
    while (!in.contains('\n')) {
        pollfd pfd{sock.fd(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buf[512];
        const ssize_t n = ::recv(sock.fd(), buf, sizeof(buf), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        in.append(buf, n);
    }
    const QJsonDocument reply = QJsonDocument::fromJson(in.left(in.indexOf('\n')));
    if (!reply.isObject())
        return std::nullopt;
    return reply.object();
}

void DaemonLink::announce(const QString &event, const QString &bsdName, bool mountable) const
{
    const QJsonObject message{{"event", event}, {"disk", bsdName}, {"mountable", mountable}};
    for (const QString &socket : sessionSockets())
        exchange(socket, message);
}

std::optional<DaemonLink::Dissent> DaemonLink::askApproval(const QString &bsdName) const
{
    const QJsonObject message{{"event", "approve"}, {"disk", bsdName}, {"mountable", true}};
    for (const QString &socket : sessionSockets()) {
        const auto reply = exchange(socket, message);
        // A missing reply and a reply without a true "dissent" are treated alike, as approval. The
        // first real dissent returns at once, so later sessions are not asked.
        if (!reply || !reply->value(QLatin1String("dissent")).toBool())
            continue;
        Dissent d;
        d.status = reply->value(QLatin1String("status")).toInt();
        d.pid = qint64(reply->value(QLatin1String("pid")).toDouble());
        d.path = reply->value(QLatin1String("path")).toString();
        return d;
    }
    return std::nullopt;
}

} // namespace larkspire::simmac
