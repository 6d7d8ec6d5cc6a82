#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace larkspire {

class UnixSocketConnection;

/// A listening Unix-domain stream socket at a path, served by the event loop
/// of the thread it lives on. Only its user may connect: the socket is made
/// in a new folder private to the user, given the owner's rights alone and
/// only then moved to its path, so nobody connects before that. Closing it
/// removes the socket file.
class UnixSocketServer : public QObject {
    Q_OBJECT
public:
    explicit UnixSocketServer(QObject *parent = nullptr);
    ~UnixSocketServer() override;

    /// Removes whatever socket file is at `path`, such as one left by a
    /// process that ended without closing its server. Only for a caller that
    /// knows no live server of its own kind is there.
    static bool removeServer(const QString &path);

    /// Listens at `path`, taking the place of any socket file there.
    bool listen(const QString &path);
    void close();
    bool isListening() const { return m_descriptor >= 0; }
    /// The path it listens at; empty when it does not.
    QString path() const { return isListening() ? m_path : QString(); }
    /// Why the last `listen` failed.
    QString errorString() const { return m_error; }

    /// A connection made since the last call, nullptr when none waits. It is
    /// a child of this server, as every connection it made stays; those not
    /// yet taken go when the server closes.
    UnixSocketConnection *nextPendingConnection();

Q_SIGNALS:
    /// A peer connected: `nextPendingConnection` has it.
    void newConnection();

private:
    void acceptPending();

    int m_descriptor = -1;
    QString m_path;
    QString m_error;
    QSocketNotifier *m_notifier = nullptr;
    QList<UnixSocketConnection *> m_pending;
};

} // namespace larkspire
