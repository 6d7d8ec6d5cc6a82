#include "Platform/Linux/DNSSDServiceBrowser.h"

#include "Platform/Linux/BonjourBrowseTally.h"
#include "Platform/Linux/LazyLibrary.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <arpa/inet.h>
#include <dns_sd.h>

namespace larkspire {
namespace {

// Avahi's DNS-SD library (and the D-Bus client libraries it brings) is loaded at
// the first browse, not with the program: browsing starts long after the start.
#define LARKSPIRE_DNSSD_FUNCTIONS(X)                                                                           \
    X(DNSServiceRefSockFD)                                                                                     \
    X(DNSServiceProcessResult)                                                                                 \
    X(DNSServiceRefDeallocate)                                                                                 \
    X(DNSServiceBrowse)                                                                                        \
    X(DNSServiceResolve)

/// The functions, loaded once; `loaded` is false when the library or one of
/// them is missing (every browse then fails as the service does when absent).
LARKSPIRE_LAZY_LIBRARY(DnsSd, dnssd, "libdns_sd.so.1", LARKSPIRE_DNSSD_FUNCTIONS)

/// One library reference and the notifier that feeds it. It lives until the
/// owner cancels it; then the notifier goes first, the reference after it, and
/// the object itself at the next turn of the loop, so that a handler that
/// cancels its own operation never pulls the object from under the call.
class Reference : public QObject {
public:
    ~Reference() override { close(); }

    /// Watches `ref`; false when it has no socket (the reference is then released).
    bool open(DNSServiceRef ref)
    {
        m_ref = ref;
        const int fd = dnssd().DNSServiceRefSockFD(ref);
        if (fd < 0) {
            close();
            return false;
        }
        m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            const DNSServiceErrorType error = dnssd().DNSServiceProcessResult(m_ref);
            if (error != kDNSServiceErr_NoError) {
                // The daemon's connection is gone: stop reading a socket that
                // would only report the same end again.
                m_notifier->setEnabled(false);
                processFailed(error);
            }
        });
        return true;
    }

    void cancel()
    {
        if (m_cancelled)
            return;
        m_cancelled = true;
        forgetHandlers();
        close();
        deleteLater();
    }

    bool isCancelled() const { return m_cancelled; }

    /// Runs `fn` at the next turn of the loop unless the operation was cancelled meanwhile.
    void later(std::function<void()> fn)
    {
        QMetaObject::invokeMethod(
            this,
            [this, fn = std::move(fn)] {
                if (!m_cancelled)
                    fn();
            },
            Qt::QueuedConnection);
    }

    /// Stops reading after an error the library reported in a callback.
    void stopReading()
    {
        if (m_notifier)
            m_notifier->setEnabled(false);
    }

protected:
    virtual void processFailed(int error) = 0;
    virtual void forgetHandlers() = 0;

private:
    void close()
    {
        delete m_notifier;
        m_notifier = nullptr;
        if (m_ref) {
            dnssd().DNSServiceRefDeallocate(m_ref);
            m_ref = nullptr;
        }
    }

    DNSServiceRef m_ref = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    bool m_cancelled = false;
};

class BrowseReference : public Reference {
public:
    explicit BrowseReference(ServiceBrowser::BrowseHandlers handlers) : m_handlers(std::move(handlers)) {}

    static void DNSSD_API reply(DNSServiceRef, DNSServiceFlags flags, uint32_t, DNSServiceErrorType error,
                                const char *name, const char *type, const char *domain, void *context)
    {
        auto *self = static_cast<BrowseReference *>(context);
        if (!self || self->isCancelled())
            return;
        if (error != kDNSServiceErr_NoError) {
            // The names of an error reply are null: they are never read.
            self->stopReading();
            self->reportState(error);
            return;
        }
        if (!name || !type)
            return;
        if (self->m_tally.apply((flags & kDNSServiceFlagsAdd) != 0, QString::fromUtf8(name), QString::fromUtf8(type),
                                domain ? QString::fromUtf8(domain) : QString()))
            self->scheduleResults();
    }

    /// Reports a library error: a refused policy or authorisation is a wait
    /// with that error, anything else the end of browsing.
    void reportState(int error)
    {
        const bool waiting = error == ServiceBrowser::PolicyDeniedError || error == ServiceBrowser::NoAuthError;
        const ServiceBrowser::State state =
            waiting ? ServiceBrowser::State::waiting : ServiceBrowser::State::failed;
        later([this, state, error] {
            const auto handler = m_handlers.stateChanged;
            if (handler)
                handler(state, error);
        });
    }

    void reportReady()
    {
        later([this] {
            const auto handler = m_handlers.stateChanged;
            if (handler)
                handler(ServiceBrowser::State::ready, ServiceBrowser::NoError);
        });
    }

protected:
    void processFailed(int error) override { reportState(error); }
    void forgetHandlers() override { m_handlers = {}; }

private:
    /// One delivery of the whole set per burst of library events.
    void scheduleResults()
    {
        if (m_resultsPending)
            return;
        m_resultsPending = true;
        later([this] {
            m_resultsPending = false;
            const auto handler = m_handlers.resultsChanged;
            if (handler)
                handler(m_tally.services());
        });
    }

    ServiceBrowser::BrowseHandlers m_handlers;
    BonjourBrowseTally m_tally;
    bool m_resultsPending = false;
};

class ResolveReference : public Reference {
public:
    explicit ResolveReference(std::function<void(const ServiceBrowser::ResolveReply &)> handler)
        : m_handler(std::move(handler))
    {
    }

    static void DNSSD_API reply(DNSServiceRef, DNSServiceFlags, uint32_t, DNSServiceErrorType error, const char *,
                                const char *hostTarget, uint16_t port, uint16_t, const unsigned char *, void *context)
    {
        auto *self = static_cast<ResolveReference *>(context);
        if (!self || self->isCancelled())
            return;
        ServiceBrowser::ResolveReply answer;
        answer.error = error;
        if (error == kDNSServiceErr_NoError) {
            if (hostTarget)
                answer.hostTarget = QString::fromUtf8(hostTarget);
            answer.port = ntohs(port);
        } else {
            self->stopReading();
        }
        self->deliver(answer);
    }

protected:
    void processFailed(int error) override
    {
        ServiceBrowser::ResolveReply answer;
        answer.error = error;
        deliver(answer);
    }
    void forgetHandlers() override { m_handler = {}; }

private:
    void deliver(const ServiceBrowser::ResolveReply &answer)
    {
        later([this, answer] {
            const auto handler = m_handler;
            if (handler)
                handler(answer);
        });
    }

    std::function<void(const ServiceBrowser::ResolveReply &)> m_handler;
};

/// What the caller holds: cancelling or dropping it cancels the reference.
class Handle : public ServiceBrowser::Operation {
public:
    explicit Handle(Reference *reference) : m_reference(reference) {}
    ~Handle() override { cancel(); }
    void cancel() override
    {
        if (m_reference) {
            m_reference->cancel();
            m_reference.clear();
        }
    }

private:
    QPointer<Reference> m_reference;
};

} // namespace

DNSSDServiceBrowser::DNSSDServiceBrowser() : m_references(std::make_unique<QObject>())
{
    if (qEnvironmentVariableIsEmpty("AVAHI_COMPAT_NOWARN"))
        qputenv("AVAHI_COMPAT_NOWARN", "1");
}

DNSSDServiceBrowser::~DNSSDServiceBrowser() = default;

std::unique_ptr<ServiceBrowser::Operation> DNSSDServiceBrowser::browse(const QString &type, BrowseHandlers handlers)
{
    auto *reference = new BrowseReference(std::move(handlers));
    reference->setParent(m_references.get());
    if (!dnssd().loaded) {
        reference->reportState(kDNSServiceErr_Unknown);
        return std::make_unique<Handle>(reference);
    }
    DNSServiceRef ref = nullptr;
    const QByteArray typeBytes = type.toUtf8();
    // Avahi's library accepts only flags 0 and every interface (0).
    const DNSServiceErrorType error =
        dnssd().DNSServiceBrowse(&ref, 0, 0, typeBytes.constData(), nullptr, &BrowseReference::reply, reference);
    if (error != kDNSServiceErr_NoError || !ref) {
        if (ref)
            dnssd().DNSServiceRefDeallocate(ref);
        reference->reportState(error != kDNSServiceErr_NoError ? error : kDNSServiceErr_Unknown);
    }
    else if (!reference->open(ref))
        reference->reportState(kDNSServiceErr_Unknown);
    else
        reference->reportReady();
    return std::make_unique<Handle>(reference);
}

std::unique_ptr<ServiceBrowser::Operation>
DNSSDServiceBrowser::resolve(const Service &service, std::function<void(const ResolveReply &)> reply)
{
    auto *reference = new ResolveReference(std::move(reply));
    reference->setParent(m_references.get());
    if (!dnssd().loaded) {
        reference->cancel();
        return nullptr;
    }
    DNSServiceRef ref = nullptr;
    const QByteArray name = service.name.toUtf8();
    const QByteArray type = service.type.toUtf8();
    const QByteArray domain = service.domain.toUtf8();
    const DNSServiceErrorType error = dnssd().DNSServiceResolve(&ref, 0, 0, name.constData(), type.constData(),
                                                        domain.constData(), &ResolveReference::reply, reference);
    if (error != kDNSServiceErr_NoError || !ref || !reference->open(ref)) {
        if (error != kDNSServiceErr_NoError && ref)
            dnssd().DNSServiceRefDeallocate(ref);
        reference->cancel();
        return nullptr;
    }
    return std::make_unique<Handle>(reference);
}

} // namespace larkspire
