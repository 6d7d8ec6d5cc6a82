/*
 * Carries bytes over a Unix-domain stream socket in two ways: an event-driven connection around a
 * descriptor that is already connected, and a blocking one-shot `exchange` that connects, sends a
 * message and waits for one line. In the connection, incoming bytes gather in `m_readBuffer` until
 * the `readyRead` receiver takes them, and outgoing bytes wait in `m_writeBuffer` until the kernel
 * accepts them. The ways of ending a connection meet in `finish`, which closes the descriptor and
 * emits `disconnected` once. `exchange` uses neither the buffers nor the notifiers, only the
 * deadline-bound helpers at the top.
 */
#include "Platform/Linux/UnixSocketConnection.h"

#include "Platform/Linux/SocketErrorText.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace larkspire {
namespace {

// What one turn of the event loop reads at most: a peer that keeps sending
// cannot hold the thread, and the reader sees the size grow between turns.
constexpr qsizetype readPerTurn = 64 * 1024;
// While every place in the listener's queue is taken, a connect is tried again this often.
constexpr int connectRetryMs = 10;

// A failed connection's reason, in Qt's words.
QString connectError(int error)
{
    return SocketErrorText::text("QLocalSocket", QStringLiteral("QLocalSocket::connectToServer"),
                                 {{ECONNREFUSED, "%1: Connection refused"},
                                  {EINVAL, "%1: Connection refused"},
                                  {ENOENT, "%1: Invalid name"},
                                  {ENAMETOOLONG, "%1: Invalid name"},
                                  {EACCES, "%1: Socket access error"},
                                  {EPERM, "%1: Socket access error"},
                                  {ETIMEDOUT, "%1: Socket operation timed out"}},
                                 error);
}

int remainingMs(const QDeadlineTimer &deadline)
{
    // Clamped because `poll` takes a negative timeout as a wait without end.
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

// Connects `descriptor` (non-blocking) to `path`, trying again while the
// listener's queue is full, until `deadline`. 0 or the reason's errno.
int connectTo(int descriptor, const QByteArray &path, const QDeadlineTimer &deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty())
        return ENOENT;
    // The path must leave room for its terminating zero, which the zeroed `address` supplies: with
    // Linux's 108-byte `sun_path`, 107 bytes still fit and 108 do not.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    for (;;) {
        if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        // On a non-blocking Unix socket EAGAIN means the listener's queue is full, and no later
        // writability event would report a place coming free, hence the timed retries.
        if (errno != EAGAIN)
            return errno;
        // Checked only after an attempt, so even a timeout of 0 tries to connect once.
        if (deadline.hasExpired())
            return ETIMEDOUT;
        ::poll(nullptr, 0, std::min(connectRetryMs, remainingMs(deadline)));
    }
}

// Writes all of `data` unless the peer goes away or `deadline` passes.
void sendAll(int descriptor, const QByteArray &data, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(descriptor, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && !deadline.hasExpired()) {
            pollfd writable{descriptor, POLLOUT, 0};
            ::poll(&writable, 1, remainingMs(deadline));
            continue;
        }
        // A partial send is not reported; the caller goes on to read whatever answer there is.
        return;
    }
}

// Reads until a line end, the peer's close or `deadline`.
QByteArray receiveLine(int descriptor, const QDeadlineTimer &deadline)
{
    // The result may lack its line end, when the peer closed or time ran out, and may hold bytes
    // beyond it, since whole chunks are appended.
    QByteArray answer;
    char buffer[4096];
    while (!answer.contains('\n')) {
        const ssize_t n = ::recv(descriptor, buffer, sizeof buffer, 0);
        if (n > 0) {
            answer.append(buffer, n);
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired())
            break;
        pollfd readable{descriptor, POLLIN, 0};
        if (::poll(&readable, 1, remainingMs(deadline)) == 0)
            break;
    }
    return answer;
}

} // namespace

UnixSocketConnection::UnixSocketConnection(int descriptor, QObject *parent)
    : QObject(parent), m_descriptor(descriptor)
{
    // The descriptor belongs to this object from here on and must be non-blocking: the read and
    // send loops run until EAGAIN and would otherwise stall the thread.
    m_readNotifier = new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &UnixSocketConnection::onReadable);
    m_writeNotifier = new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Write, this);
    // A socket is writable nearly all the time, so this notifier is on only while unsent bytes
    // wait; otherwise it would wake the loop without pause.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &UnixSocketConnection::onWritable);
}

UnixSocketConnection::~UnixSocketConnection()
{
    // Gone without a word: no signal from a half-destroyed object.
    blockSignals(true);
    abort();
}

QByteArray UnixSocketConnection::readLine()
{
    // With "a\nb" buffered, the first call returns "a\n" and the second "b": an unfinished line is
    // handed out too, so a caller that needs whole lines has to check for the line end.
    const qsizetype end = m_readBuffer.indexOf('\n');
    if (end < 0)
        return readAll();
    const QByteArray line = m_readBuffer.left(end + 1);
    m_readBuffer.remove(0, end + 1);
    return line;
}

QByteArray UnixSocketConnection::readAll()
{
    return std::exchange(m_readBuffer, {});
}

void UnixSocketConnection::write(const QByteArray &data)
{
    if (!isOpen() || m_closing)
        return;
    m_writeBuffer += data;
    flush();
}

void UnixSocketConnection::flush()
{
    if (!isOpen())
        return;
    if (!send()) {
        finish();
        return;
    }
    // What the kernel did not take now is sent from `onWritable` once there is room.
    m_writeNotifier->setEnabled(!m_writeBuffer.isEmpty());
    if (m_closing && m_writeBuffer.isEmpty())
        finish();
}

void UnixSocketConnection::close()
{
    if (!isOpen())
        return;
    // Set before `flush`, which ends the connection as soon as the buffer is empty, possibly
    // within this call; from here `write` drops new data.
    m_closing = true;
    m_readNotifier->setEnabled(false);
    flush();
}

void UnixSocketConnection::abort()
{
    m_writeBuffer.clear();
    finish();
}

// True when the buffer is empty or the kernel has no room for now, false when the connection can
// no longer send.
bool UnixSocketConnection::send()
{
    while (!m_writeBuffer.isEmpty()) {
        const ssize_t n = ::send(m_descriptor, m_writeBuffer.constData(), size_t(m_writeBuffer.size()), MSG_NOSIGNAL);
        if (n > 0) {
            m_writeBuffer.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        return false;
    }
    return true;
}

void UnixSocketConnection::onReadable()
{
    enum class Peer { sending, doneSending, gone } peer = Peer::sending;
    qsizetype received = 0;
    char buffer[16 * 1024];
    // Four full 16 KiB reads reach the limit; `peer` then stays `sending`, and the level-triggered
    // notifier fires again for the rest.
    while (received < readPerTurn) {
        const ssize_t n = ::recv(m_descriptor, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_readBuffer.append(buffer, n);
            received += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            peer = Peer::doneSending;
        else if (errno != EAGAIN)
            peer = Peer::gone;
        break;
    }
    // A receiver of `readyRead` may delete or close this connection, so both are checked before
    // any member is used again.
    QPointer<UnixSocketConnection> self(this);
    if (received > 0)
        Q_EMIT readyRead();
    if (!self || !isOpen() || peer == Peer::sending)
        return;
    // A peer that only stopped sending still gets what it is owed.
    if (peer == Peer::doneSending && !m_writeBuffer.isEmpty()) {
        m_closing = true;
        // A peer's end of stream stays readable, so the notifier would fire endlessly while the
        // remaining bytes go out.
        m_readNotifier->setEnabled(false);
        return;
    }
    finish();
}

void UnixSocketConnection::onWritable()
{
    flush();
}

void UnixSocketConnection::finish()
{
    if (!isOpen())
        return;
    // The notifiers let go of the descriptor before it closes; they are
    // deleted later, as this may run in one's own signal.
    for (QSocketNotifier *notifier : {std::exchange(m_readNotifier, nullptr), std::exchange(m_writeNotifier, nullptr)}) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    ::close(std::exchange(m_descriptor, -1));
    // Comes last, with the state already settled, because a receiver may delete this object;
    // callers likewise touch no member after `finish`.
    Q_EMIT disconnected();
}

std::optional<QByteArray> UnixSocketConnection::exchange(const QString &path, const QByteArray &message,
                                                         int timeoutMs, QString *error)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        *error = connectError(errno);
        return std::nullopt;
    }
    // Connecting has its own `timeoutMs`; sending and receiving share a second one, so with 3000
    // the call may take about 6 seconds.
    const int failure = connectTo(descriptor, QFile::encodeName(path), QDeadlineTimer(timeoutMs));
    if (failure != 0) {
        ::close(descriptor);
        *error = connectError(failure);
        return std::nullopt;
    }
    const QDeadlineTimer deadline(timeoutMs);
    sendAll(descriptor, message, deadline);
    const QByteArray answer = receiveLine(descriptor, deadline);
    ::close(descriptor);
    // An empty `error` marks a connection that was made; the answer may still be empty if the peer
    // sent nothing in time. `error` must not be null.
    error->clear();
    return answer;
}

} // namespace larkspire
