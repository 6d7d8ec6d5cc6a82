#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace larkspire {

/// Reads the update feed over the network for `FeedUpdater`. Its
/// implementation lives in a module of its own (Qt Network and the libraries
/// it brings), opened at the first check, so that a start never loads them.
/// Everything here is inline: the module and the application share no code.
class FeedTransport {
public:
    struct Reply {
        enum class Outcome {
            /// `body` holds the whole answer.
            received,
            /// `error` says why (plain text).
            failed,
            /// The answer was longer than allowed; nothing of it is kept.
            tooLarge,
        };
        Outcome outcome = Outcome::failed;
        QByteArray body;
        QString error;
    };
    using Done = std::function<void(const Reply &)>;

    virtual ~FeedTransport() = default;

    /// Reads `url` without cache or stored cookies, following redirects to
    /// https addresses only, giving up after `timeoutMs` without progress and
    /// past `maxBytes`. `done` is called once, from the event loop of the
    /// calling thread, unless `abort` came first.
    virtual void get(const QUrl &url, qint64 maxBytes, int timeoutMs, Done done) = 0;
    /// Drops a read under way; its `done` is not called.
    virtual void abort() = 0;

    /// Raised whenever this interface changes: a module built against another
    /// is refused rather than called.
    static constexpr int interfaceVersion = 1;
};

} // namespace larkspire

extern "C" {
/// The module's entry points, looked up by these names.
using LarkspireFeedTransportVersion = int (*)();
using LarkspireCreateFeedTransport = larkspire::FeedTransport *(*)();
}
