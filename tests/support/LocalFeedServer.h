#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace larkspire::test {

/// A one-route HTTP server on 127.0.0.1 answering every request with the
/// status and body set last: an update feed that never leaves the machine.
class LocalFeedServer {
public:
    LocalFeedServer();

    QUrl url() const;
    void answer(const QByteArray &json, int code = 200);
    /// A feed naming `version`, with a release page on the feed's own host
    /// unless `page` names another.
    QByteArray feed(const char *version, const QString &page = {}) const;

    QTcpServer server;
    QByteArray buffer;
    QByteArray body;
    int status = 200;
    int requests = 0;
};

} // namespace larkspire::test
