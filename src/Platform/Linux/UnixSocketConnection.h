#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QSocketNotifier;

namespace larkspire {

/// One end of a connected Unix-domain stream socket, served by the event loop
/// of the thread it lives on: reads and writes never block. What the peer sent
/// is kept until read; what is written goes out as the peer takes it.
/// Made by `UnixSocketServer` for each peer that connects; `exchange` is the
/// other side, for a caller that may wait.
class UnixSocketConnection : public QObject {
    Q_OBJECT
public:
    /// Takes `descriptor`, a connected socket, which it closes at the end.
    explicit UnixSocketConnection(int descriptor, QObject *parent = nullptr);
    ~UnixSocketConnection() override;

    /// False once the connection ended (peer gone, `close` done, `abort`).
    bool isOpen() const { return m_descriptor >= 0; }
    qint64 bytesAvailable() const { return m_readBuffer.size(); }
    bool canReadLine() const { return m_readBuffer.contains('\n'); }
    /// Up to and including the first line end; everything when there is none.
    QByteArray readLine();
    QByteArray readAll();
    /// Queued, and sent as far as the peer takes it now; the rest from the
    /// event loop. Ignored once the connection ended.
    void write(const QByteArray &data);
    /// Sends what it can of the queue now, without waiting.
    void flush();
    /// Ends the connection once everything written went out.
    void close();
    /// Ends the connection now, dropping whatever was not sent.
    void abort();

    /// The client's side, blocking: connects to the socket at `path`, sends
    /// `message` and reads until the first line end, the peer's close or the
    /// end of `timeoutMs` (counted once for connecting, once for the answer).
    /// Nothing when no connection was made (`*error` says why); otherwise
    /// what came back, perhaps empty or without its line end.
    static std::optional<QByteArray> exchange(const QString &path, const QByteArray &message, int timeoutMs,
                                              QString *error);

Q_SIGNALS:
    /// More bytes arrived.
    void readyRead();
    /// The connection ended; emitted once, after the last `readyRead`.
    void disconnected();

private:
    void onReadable();
    void onWritable();
    /// Sends from the queue until it is empty or the peer takes no more.
    /// False when the peer is gone.
    bool send();
    void finish();

    int m_descriptor = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_readBuffer;
    QByteArray m_writeBuffer;
    bool m_closing = false;
};

} // namespace larkspire
