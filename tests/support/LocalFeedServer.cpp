/*
 * Serves canned HTTP replies from the test's own event loop, so requests are answered only while
 * that loop runs. The constructor starts listening and wires up the sockets; answer() sets what
 * the next replies contain, and url() gives the address to hand to the client.
 */
#include "support/LocalFeedServer.h"

#include <QTcpSocket>

namespace larkspire::test {

LocalFeedServer::LocalFeedServer()
{
    // No port is given, so the system picks a free one, which url() reads back.
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                buffer += socket->readAll();
                // A request may arrive in pieces; the reply waits for the blank line that ends the
                // headers.
                if (!buffer.contains("\r\n\r\n"))
                    return;
                buffer.clear();
                ++requests;
                const QByteArray reason = status == 200 ? "OK" : "Not Found";
                socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
                              + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closes only after the pending reply bytes have been written.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LocalFeedServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(server.serverPort()));
}

void LocalFeedServer::answer(const QByteArray &json, int code)
{
    body = json;
    status = code;
}

QByteArray LocalFeedServer::feed(const char *version, const QString &page) const
{
    const QString releasePage =
        page.isEmpty() ? QStringLiteral("https://127.0.0.1/releases/%1").arg(QLatin1String(version)) : page;
    return QStringLiteral("{\"version\": \"%1\", \"releasePage\": \"%2\"}")
        .arg(QLatin1String(version), releasePage)
        .toUtf8();
}

} // namespace larkspire::test
