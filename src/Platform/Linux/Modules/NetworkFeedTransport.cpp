// The update feed read with Qt Network, built as a module the application
// opens at its first update check (FeedTransportModule), so that neither Qt
// Network nor the libraries only it links (Kerberos, libproxy, …) are loaded
// and bound at every start.
#include "Platform/Linux/FeedTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace larkspire {
namespace {

class NetworkFeedTransport final : public FeedTransport {
public:
    ~NetworkFeedTransport() override { abort(); }

    void get(const QUrl &url, qint64 maxBytes, int timeoutMs, Done done) override
    {
        abort();
        if (!m_network) {
            // Made for the first check only: an idle network manager stays resident.
            m_network = std::make_unique<QNetworkAccessManager>();
            // Nothing is cached or stored: every check reads the feed afresh.
            m_network->setCache(nullptr);
            m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        QNetworkReply *reply = m_network->get(request);
        m_reply = reply;
        auto oversized = std::make_shared<bool>(false);
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
            // Only to another https address, never down to plain HTTP.
            if (target.scheme() != QLatin1String("https"))
                reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, maxBytes, oversized](qint64 received, qint64 total) {
                             if (received > maxBytes || total > maxBytes) {
                                 *oversized = true;
                                 reply->abort();
                             }
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, maxBytes, oversized, done] {
            reply->deleteLater();
            m_reply.clear();
            Reply result;
            if (*oversized) {
                result.outcome = Reply::Outcome::tooLarge;
            } else if (reply->error() != QNetworkReply::NoError) {
                result.error = reply->errorString();
            } else {
                // Read once more against the cap: a reply without progress reports.
                result.body = reply->read(maxBytes + 1);
                result.outcome = result.body.size() > maxBytes ? Reply::Outcome::tooLarge : Reply::Outcome::received;
                if (result.outcome == Reply::Outcome::tooLarge)
                    result.body.clear();
            }
            done(result);
        });
    }

    void abort() override
    {
        if (QNetworkReply *reply = m_reply.data()) {
            m_reply.clear();
            QObject::disconnect(reply, nullptr, nullptr, nullptr);
            reply->abort();
            reply->deleteLater();
        }
    }

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace
} // namespace larkspire

extern "C" Q_DECL_EXPORT int larkspire_feed_transport_version()
{
    return larkspire::FeedTransport::interfaceVersion;
}

extern "C" Q_DECL_EXPORT larkspire::FeedTransport *larkspire_create_feed_transport()
{
    return new larkspire::NetworkFeedTransport;
}
