#pragma once

#include "Platform/ServiceBrowser.h"

#include <QObject>
#include <memory>

namespace larkspire {

/// Bonjour through Avahi's DNS-SD compatibility library. Each browse or
/// resolve holds one library reference whose socket is watched on the main
/// loop; the library's answers are handed on by a queued call, so a handler may
/// end its own operation. Without a running avahi-daemon a browse reports the
/// failed state and a resolve does not start.
class DNSSDServiceBrowser : public ServiceBrowser {
public:
    /// Keeps the library's note about its compatibility layer off the user's
    /// terminal (it reads the variable when it is first used).
    DNSSDServiceBrowser();
    /// Releases every reference still open or waiting to be deleted.
    ~DNSSDServiceBrowser() override;

    std::unique_ptr<Operation> browse(const QString &type, BrowseHandlers handlers) override;
    std::unique_ptr<Operation> resolve(const Service &service,
                                       std::function<void(const ResolveReply &)> reply) override;

private:
    /// Parent of every library reference, so none outlives the browser.
    std::unique_ptr<QObject> m_references;
};

} // namespace larkspire
