// The Unix-domain socket that the single-instance claim and the simulated
// daemon's sessions listen on: who may connect, and peers that misbehave.

#include "Platform/Linux/UnixSocketConnection.h"
#include "Platform/Linux/UnixSocketServer.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace larkspire;

namespace {

sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return address;
}

/// A client on plain system calls, as another program would be.
class RawPeer {
public:
    ~RawPeer() { close(); }
    bool connectTo(const QString &path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(path);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    bool send(const QByteArray &data)
    {
        return ::send(m_fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == data.size();
    }
    /// Everything until the other side closes (bounded).
    QByteArray readToEnd()
    {
        QByteArray all;
        char buffer[4096];
        pollfd readable{m_fd, POLLIN, 0};
        while (::poll(&readable, 1, 10000) > 0) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            all.append(buffer, n);
        }
        return all;
    }
    void stopSending() { ::shutdown(m_fd, SHUT_WR); }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

/// A server in a folder of its own, keeping every connection it is given.
struct Listening {
    Listening()
    {
        QObject::connect(&server, &UnixSocketServer::newConnection, &server, [this] {
            while (UnixSocketConnection *connection = server.nextPendingConnection()) {
                QObject::connect(connection, &UnixSocketConnection::disconnected, connection,
                                 [this] { ++disconnections; });
                connections.append(connection);
            }
        });
    }
    QString path() const { return folder.filePath(QStringLiteral("test.sock")); }
    bool connectionCame() { return test::spinUntil([this] { return !connections.isEmpty(); }, 10000); }

    QTemporaryDir folder;
    UnixSocketServer server;
    QList<UnixSocketConnection *> connections;
    int disconnections = 0;
};

/// `UnixSocketConnection::exchange` on a thread of its own, while this one
/// serves the event loop.
struct ExchangeOnThread {
    ExchangeOnThread(const QString &path, const QByteArray &message, int timeoutMs)
        : thread([=, this] {
            answer = UnixSocketConnection::exchange(path, message, timeoutMs, &error);
            done = true;
        })
    {
    }
    ~ExchangeOnThread() { thread.join(); }
    bool finished() { return test::spinUntil([this] { return done.load(); }, 20000); }

    std::optional<QByteArray> answer;
    QString error;
    std::atomic<bool> done{false};
    std::thread thread;
};

/// Leaves at `path` the socket file of a server whose process ended without closing it.
void leaveStaleSocket(const QString &path)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(path);
        const bool listening =
            ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0;
        ::_exit(listening ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(path));
}

} // namespace

TEST(UnixSocket, ListensForItsUserAloneAndClosingRemovesTheFile)
{
    Listening s;
    ASSERT_TRUE(s.server.listen(s.path())) << s.server.errorString().toStdString();
    EXPECT_EQ(s.server.path(), s.path());
    struct stat info{};
    ASSERT_EQ(::lstat(QFile::encodeName(s.path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, mode_t(S_IRWXU));
    // The private folder it was made in is gone.
    EXPECT_EQ(QDir(s.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("test.sock")});

    s.server.close();
    EXPECT_FALSE(s.server.isListening());
    EXPECT_FALSE(QFileInfo::exists(s.path()));

    UnixSocketServer nowhere;
    EXPECT_FALSE(nowhere.listen(s.folder.filePath(QStringLiteral("no-such-folder/test.sock"))));
    EXPECT_FALSE(nowhere.errorString().isEmpty());
    EXPECT_FALSE(nowhere.listen(s.folder.filePath(QString(200, u'x'))));
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

TEST(UnixSocket, APeerThatGoesAwayMidMessageEndsTheConnection)
{
    Listening s;
    ASSERT_TRUE(s.server.listen(s.path()));
    {
        RawPeer peer;
        ASSERT_TRUE(peer.connectTo(s.path()));
        ASSERT_TRUE(peer.send("popo"));
    }
    ASSERT_TRUE(s.connectionCame());
    UnixSocketConnection *connection = s.connections.front();
    ASSERT_TRUE(test::spinUntil([&] { return s.disconnections == 1; }));
    EXPECT_FALSE(connection->isOpen());
    EXPECT_FALSE(connection->canReadLine());
    EXPECT_EQ(connection->readAll(), QByteArray("popo"));
    connection->write("ok\n"); // to nobody: ignored
    EXPECT_EQ(s.disconnections, 1);

    // A peer that leaves while a long answer is being sent to it: the
    // connection ends (no SIGPIPE), the server goes on.
    RawPeer leaving;
    ASSERT_TRUE(leaving.connectTo(s.path()));
    ASSERT_TRUE(test::spinUntil([&] { return s.connections.size() == 2; }));
    s.connections.back()->write(QByteArray(8 * 1024 * 1024, 'a'));
    leaving.close();
    ASSERT_TRUE(test::spinUntil([&] { return s.disconnections == 2; }));
    EXPECT_TRUE(s.server.isListening());
}

// A request, then the peer's end of sending (its write side shut) seen in the
// same turn: a long answer still goes out whole before the connection ends.
TEST(UnixSocket, APeerThatOnlyStopsSendingGetsItsWholeAnswer)
{
    Listening s;
    ASSERT_TRUE(s.server.listen(s.path()));
    QByteArray answer(4 * 1024 * 1024, 'a');
    answer += '\n';
    // Answered as soon as it is read, from the first turn on.
    QObject::connect(&s.server, &UnixSocketServer::newConnection, &s.server, [&] {
        UnixSocketConnection *connection = s.connections.back();
        QObject::connect(connection, &UnixSocketConnection::readyRead, connection, [&, connection] {
            if (connection->canReadLine() && connection->readLine() == "popover\n") {
                connection->write(answer);
                connection->close();
            }
        });
    });
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(s.path()));
    ASSERT_TRUE(peer.send("popover\n"));
    peer.stopSending();
    QByteArray received;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        received = peer.readToEnd();
        done = true;
    });
    EXPECT_TRUE(test::spinUntil([&] { return done.load(); }, 20000));
    reader.join();
    EXPECT_EQ(received.size(), answer.size());
    EXPECT_TRUE(test::spinUntil([&] { return s.disconnections == 1; }));
}

TEST(UnixSocket, AMessageSplitOverManyWritesIsReadWhole)
{
    Listening s;
    ASSERT_TRUE(s.server.listen(s.path()));
    RawPeer peer;
    ASSERT_TRUE(peer.connectTo(s.path()));
    ASSERT_TRUE(s.connectionCame());
    UnixSocketConnection *connection = s.connections.front();
    const QByteArray message = "settings\n";
    for (qsizetype i = 0; i < message.size(); ++i) {
        ASSERT_TRUE(peer.send(message.mid(i, 1)));
        // Each byte read on a turn of its own.
        ASSERT_TRUE(test::spinUntil([&] { return connection->bytesAvailable() == i + 1; })) << i;
        EXPECT_EQ(connection->canReadLine(), i + 1 == message.size()) << i;
    }
    EXPECT_EQ(connection->readLine(), message);
    EXPECT_EQ(connection->bytesAvailable(), 0);

    // The answer, then an orderly close once it went out.
    connection->write("ok\n");
    connection->close();
    EXPECT_EQ(peer.readToEnd(), QByteArray("ok\n"));
    EXPECT_TRUE(test::spinUntil([&] { return s.disconnections == 1; }));
}

TEST(UnixSocket, ALargeMessageGoesBothWays)
{
    Listening s;
    ASSERT_TRUE(s.server.listen(s.path()));
    QByteArray request(3 * 1024 * 1024, 'q');
    request += '\n';
    QByteArray answer(5 * 1024 * 1024, 'a');
    answer += '\n';
    int readyReads = 0;
    QObject::connect(&s.server, &UnixSocketServer::newConnection, &s.server, [&] {
        UnixSocketConnection *connection = s.connections.back();
        QObject::connect(connection, &UnixSocketConnection::readyRead, connection, [&, connection] {
            ++readyReads;
            if (!connection->canReadLine())
                return;
            if (connection->readLine() == request)
                connection->write(answer);
            connection->close();
        });
    });
    ExchangeOnThread client(s.path(), request, 20000);
    ASSERT_TRUE(client.finished());
    ASSERT_TRUE(client.answer) << client.error.toStdString();
    EXPECT_EQ(client.answer->size(), answer.size());
    EXPECT_TRUE(*client.answer == answer);
    EXPECT_GT(readyReads, 1); // read in parts, not in one turn
}

TEST(UnixSocket, RefusedAndMissingServersAreSaidSo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("test.sock"));
    QString error;
    EXPECT_FALSE(UnixSocketConnection::exchange(path, "popover\n", 1000, &error));
    EXPECT_EQ(error, QStringLiteral("QLocalSocket::connectToServer: Invalid name"));
    EXPECT_FALSE(UnixSocketConnection::exchange(folder.filePath(QString(200, u'x')), "popover\n", 1000, &error));
    EXPECT_EQ(error, QStringLiteral("QLocalSocket::connectToServer: Invalid name"));

    // A socket file left by a process that ended without closing its server.
    ASSERT_NO_FATAL_FAILURE(leaveStaleSocket(path));
    EXPECT_FALSE(UnixSocketConnection::exchange(path, "popover\n", 1000, &error));
    EXPECT_EQ(error, QStringLiteral("QLocalSocket::connectToServer: Connection refused"));

    // A new server takes its place, with the stale file removed first or not.
    for (const bool removeFirst : {true, false}) {
        SCOPED_TRACE(removeFirst ? "removed first" : "taken over");
        if (!QFileInfo::exists(path)) {
            ASSERT_NO_FATAL_FAILURE(leaveStaleSocket(path));
        }
        UnixSocketServer server;
        if (removeFirst) {
            EXPECT_TRUE(UnixSocketServer::removeServer(path));
        }
        ASSERT_TRUE(server.listen(path)) << server.errorString().toStdString();
        QObject::connect(&server, &UnixSocketServer::newConnection, &server, [&server] {
            UnixSocketConnection *connection = server.nextPendingConnection();
            QObject::connect(connection, &UnixSocketConnection::readyRead, connection, [connection] {
                if (connection->canReadLine()) {
                    connection->write("ok\n");
                    connection->close();
                }
            });
        });
        ExchangeOnThread client(path, "popover\n", 10000);
        ASSERT_TRUE(client.finished());
        EXPECT_EQ(client.answer, std::optional<QByteArray>("ok\n")) << client.error.toStdString();
    }
}

TEST(UnixSocket, AServerThatNeverAnswersIsWaitedForABoundedTime)
{
    Listening s;
    ASSERT_TRUE(s.server.listen(s.path()));
    // Connected, the request taken, no answer: what came back is empty.
    ExchangeOnThread client(s.path(), "popover\n", 300);
    ASSERT_TRUE(client.finished());
    ASSERT_TRUE(client.answer) << client.error.toStdString();
    EXPECT_TRUE(client.answer->isEmpty());
    EXPECT_TRUE(test::spinUntil([&] { return !s.connections.isEmpty() && s.connections.front()->canReadLine(); }));
}
