#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

/// Bonjour (DNS Service Discovery) on the local network: browsing one service
/// type and resolving one announced service to its host and port. Every call
/// and every handler runs on the main thread; handlers are never called from
/// inside the call that starts an operation.
class ServiceBrowser {
public:
    /// DNS Service Discovery error codes, in their own numbering.
    static constexpr int NoError = 0;
    static constexpr int UnknownError = -65537;
    static constexpr int NoAuthError = -65555;
    static constexpr int PolicyDeniedError = -65570;

    /// One announced service instance.
    struct Service {
        QString name;
        /// Without a trailing dot, such as "_smb._tcp".
        QString type;
        /// Such as "local."; never empty.
        QString domain;
        bool operator==(const Service &) const = default;
    };

    enum class State {
        /// Browsing runs.
        ready,
        /// Browsing cannot go on for now; `error` says why.
        waiting,
        /// Browsing has ended for good (no daemon, or it went away).
        failed,
    };

    struct BrowseHandlers {
        /// The whole set of services currently announced, after every change.
        std::function<void(const QList<Service> &)> resultsChanged;
        /// A state change; `error` is a DNS Service Discovery code (0 when none).
        std::function<void(State state, int error)> stateChanged;
    };

    /// One answer of a resolve.
    struct ResolveReply {
        int error = NoError;
        /// The host the service lives on, as reported (usually with a trailing
        /// dot); absent with an error.
        std::optional<QString> hostTarget;
        /// In host byte order.
        int port = 0;
    };

    /// A running browse or resolve. Destroying it (or `cancel()`) stops it and
    /// releases what it holds; no handler runs afterwards.
    class Operation {
    public:
        virtual ~Operation() = default;
        virtual void cancel() = 0;
    };

    virtual ~ServiceBrowser() = default;

    /// Browses `type` in the default domains. Never null: a browse that cannot
    /// start reports the failed state.
    virtual std::unique_ptr<Operation> browse(const QString &type, BrowseHandlers handlers) = 0;

    /// Resolves one service; `reply` may run more than once. Null when the
    /// resolve cannot start.
    virtual std::unique_ptr<Operation> resolve(const Service &service,
                                               std::function<void(const ResolveReply &)> reply) = 0;
};

} // namespace larkspire
