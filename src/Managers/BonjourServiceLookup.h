#pragma once

#include "Managers/DiscoveredShareService.h"
#include "Managers/ResolvedServiceAddress.h"
#include "Platform/ServiceBrowser.h"
#include "Utilities/MainScheduler.h"

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

/// One Bonjour resolve of one service with a time-out. It reports at most
/// once: the address, or nothing on failure or time-out; never after
/// `cancel()`. While it runs it keeps itself alive, whoever else holds it.
/// Main thread only; make it with `std::make_shared`.
class BonjourServiceLookup : public std::enable_shared_from_this<BonjourServiceLookup> {
public:
    using Completion = std::function<void(const std::optional<ResolvedServiceAddress> &)>;

    BonjourServiceLookup(ServiceBrowser &browser, MainScheduler &scheduler);
    ~BonjourServiceLookup();
    BonjourServiceLookup(const BonjourServiceLookup &) = delete;
    BonjourServiceLookup &operator=(const BonjourServiceLookup &) = delete;

    /// Starts the resolve; does nothing on a finished lookup.
    void start(const DiscoveredShareService &service, double timeoutSeconds, Completion completion);
    /// Ends the lookup without calling the completion.
    void cancel();

    bool isFinished() const { return m_finished; }
    /// A resolve reference is open.
    bool isResolving() const { return m_ref != nullptr; }

private:
    void reply(const ServiceBrowser::ResolveReply &answer);
    void finish(const std::optional<ResolvedServiceAddress> &result);
    void end();

    ServiceBrowser &m_browser;
    MainScheduler &m_scheduler;
    std::unique_ptr<ServiceBrowser::Operation> m_ref;
    Completion m_completion;
    bool m_finished = false;
    std::shared_ptr<BonjourServiceLookup> m_keepAlive;
    std::shared_ptr<MainScheduler::Timer> m_timeout;
};

} // namespace larkspire
