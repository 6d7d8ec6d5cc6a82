/*
 * Turns per-type browse reports into one published list. A start opens one browse operation per
 * type; each report replaces that type's stored list and starts a lookup for services that have
 * none yet. Reports and finished lookups both end in publish(), which rebuilds the list from the
 * stored lists and the resolved addresses. Callbacks carry the session number they were created
 * under, because they can arrive after a stop or a restart.
 */
#include "Managers/NetworkShareBrowser.h"

#include "Managers/NetworkServiceResolver.h"
#include "Platform/Platform.h"

#include <QPointer>

namespace larkspire {

// The browser is chosen once, here: a platform installed later is not picked up, and a null result
// makes start() report a failure when network browsing is on.
NetworkShareBrowser::NetworkShareBrowser(double foundGracePeriod, bool browsesNetwork, ServiceBrowser *browser,
                                         MainScheduler *scheduler, QObject *parent)
    : QObject(parent), m_foundGracePeriod(foundGracePeriod), m_browsesNetwork(browsesNetwork),
      m_browser(browser ? browser : (Platform::isInstalled() ? Platform::current().serviceBrowser : nullptr)),
      m_scheduler(scheduler ? *scheduler : MainScheduler::system())
{
}

NetworkShareBrowser::~NetworkShareBrowser()
{
    // Cancels without going through stop(), so no change signals are emitted from an object being
    // destroyed.
    cancelAll();
}

void NetworkShareBrowser::start()
{
    if (m_isActive)
        return;
    m_isActive = true;
    // stop() raises the number too: a start gives 1, a stop 2, the next start 3, so a callback
    // holding 1 matches neither the stopped nor the restarted state.
    const int session = ++m_session;
    m_resultsByType.clear();
    m_resolvedAddresses.clear();
    setServices({});
    setFailed(false);
    setBrowsing(true);

    if (m_browsesNetwork) {
        for (const QString &type : NetworkServiceResolver::browsedTypes())
            m_browsers.push_back(makeBrowser(type, session));
        // Without a Bonjour service there is nothing to browse with.
        if (!m_browser)
            browseFailed(session, false);
    }

    if (m_graceWork)
        m_graceWork->invalidate();
    const QPointer<NetworkShareBrowser> weak(this);
    // Seconds become whole milliseconds, so 2.5 gives 2500. Expiry only ends the browsing state;
    // the browsers keep running and later finds are still published.
    m_graceWork = m_scheduler.schedule(int(m_foundGracePeriod * 1000), [weak, session] {
        if (!weak || !weak->m_isActive || weak->m_session != session)
            return;
        if (weak->m_services.isEmpty())
            weak->setBrowsing(false);
    });
}

std::unique_ptr<ServiceBrowser::Operation> NetworkShareBrowser::makeBrowser(const QString &type, int session)
{
    if (!m_browser)
        return nullptr;
    const QPointer<NetworkShareBrowser> weak(this);
    ServiceBrowser::BrowseHandlers handlers;
    handlers.resultsChanged = [weak, type, session](const QList<ServiceBrowser::Service> &results) {
        QList<DiscoveredShareService> services;
        services.reserve(results.size());
        for (const ServiceBrowser::Service &result : results)
            services.append({result.name, result.type,
                             result.domain.isEmpty() ? QStringLiteral("local.") : result.domain});
        // handle() checks only that some session is active, which is true again after a restart,
        // so the session has to be compared here.
        if (weak && weak->m_session == session)
            weak->handle(services, type);
    };
    handlers.stateChanged = [weak, session](ServiceBrowser::State state, int error) {
        // Waiting counts as a failure only for the two access errors; with another error the
        // browser may still recover, so nothing is reported.
        const bool failure = state == ServiceBrowser::State::failed
                             || (state == ServiceBrowser::State::waiting
                                 && (error == ServiceBrowser::PolicyDeniedError || error == ServiceBrowser::NoAuthError));
        if (failure && weak)
            weak->browseFailed(session, error == ServiceBrowser::PolicyDeniedError
                                            || error == ServiceBrowser::NoAuthError);
    };
    return m_browser->browse(type, std::move(handlers));
}

void NetworkShareBrowser::browseFailed(int session, bool accessDenied)
{
    if (!m_isActive || m_session != session)
        return;
    // One refusal among the browsed types is what the user must act on.
    m_accessDenied = m_accessDenied || accessDenied;
    // The browsers are left running: what they still report is published.
    setFailed(true);
    // Comes after setFailed() so that a listener told browsing has ended already sees the failure.
    setBrowsing(false);
}

void NetworkShareBrowser::handle(const QList<DiscoveredShareService> &results, const QString &type)
{
    if (!m_isActive)
        return;
    m_resultsByType[type] = results;
    if (m_browsesNetwork) {
        for (const DiscoveredShareService &service : results) {
            // Entries stay after a lookup ends, with or without an address, so a service that
            // disappears and returns is not looked up again in this session.
            if (!m_lookups.contains(service))
                startLookup(service, m_session);
        }
    }
    publish();
}

void NetworkShareBrowser::startLookup(const DiscoveredShareService &service, int session)
{
    if (!m_browser)
        return;
    auto lookup = std::make_shared<BonjourServiceLookup>(*m_browser, m_scheduler);
    // Stored before it starts so that cancelAll() can reach it and a repeated report finds it.
    m_lookups.insert(service, lookup);
    const QPointer<NetworkShareBrowser> weak(this);
    lookup->start(service, m_resolveTimeout,
                  [weak, service, session](const std::optional<ResolvedServiceAddress> &address) {
                      if (!address)
                          return;
                      if (!weak || weak->m_session != session || !weak->m_isActive)
                          return;
                      weak->m_resolvedAddresses.insert(service, *address);
                      weak->publish();
                  });
}

void NetworkShareBrowser::publish()
{
    QList<DiscoveredShareService> all;
    for (const auto &[type, list] : m_resultsByType)
        all.append(list);
    setServices(NetworkServiceResolver::resolve(all, m_resolvedAddresses));
    // An empty list leaves the browsing state alone; the grace timer or a failure ends it.
    if (!m_services.isEmpty())
        setBrowsing(false);
}

void NetworkShareBrowser::stop()
{
    m_isActive = false;
    // The session is closed before anything is cancelled, so a handler run by a cancel is ignored.
    ++m_session;
    cancelAll();
    m_resultsByType.clear();
    m_resolvedAddresses.clear();
    setServices({});
    setBrowsing(false);
    setFailed(false);
}

void NetworkShareBrowser::cancelAll()
{
    if (m_graceWork) {
        m_graceWork->invalidate();
        m_graceWork.reset();
    }
    for (auto &browser : m_browsers) {
        if (browser)
            browser->cancel();
    }
    m_browsers.clear();
    // Taken out first: a lookup's cancel must not meet a map being changed.
    const auto lookups = std::exchange(m_lookups, {});
    for (const auto &lookup : lookups)
        lookup->cancel();
}

void NetworkShareBrowser::setServices(const QList<BrowsedShareService> &services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void NetworkShareBrowser::setBrowsing(bool browsing)
{
    if (m_isBrowsing == browsing)
        return;
    m_isBrowsing = browsing;
    Q_EMIT isBrowsingChanged();
}

void NetworkShareBrowser::setFailed(bool failed)
{
    // Done before the early return, so the refusal flag is cleared even when the failed state does
    // not change.
    if (!failed)
        m_accessDenied = false;
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}

} // namespace larkspire
