#pragma once

#include "Managers/BonjourServiceLookup.h"
#include "Managers/BrowsedShareService.h"
#include "Managers/DiscoveredShareService.h"
#include "Managers/ResolvedServiceAddress.h"
#include "Platform/ServiceBrowser.h"
#include "Utilities/MainScheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <map>
#include <memory>
#include <vector>

namespace larkspire {

/// Finds SMB and NFS file servers that announce themselves with Bonjour and
/// publishes them as a sorted list. Each found service is resolved once; until
/// (or unless) its resolution arrives it is listed under a host made from its
/// name. Every `start()` begins a session; whatever arrives for an earlier
/// session is dropped. Main thread only.
class NetworkShareBrowser : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBrowsing READ isBrowsing NOTIFY isBrowsingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
public:
    /// `browser` null: the installed platform's; `scheduler` null: the main loop's timers.
    NetworkShareBrowser(double foundGracePeriod, bool browsesNetwork, ServiceBrowser *browser = nullptr,
                        MainScheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~NetworkShareBrowser() override;

    /// Starts a session; does nothing while one is active.
    void start();
    /// Ends the session: browsers and lookups cancelled, state emptied.
    void stop();

    const QList<BrowsedShareService> &services() const { return m_services; }
    /// From `start()` until a first non-empty list, the end of the grace
    /// period with nothing found, a failure, or `stop()`.
    bool isBrowsing() const { return m_isBrowsing; }
    /// Browsing failed (or local-network access was refused).
    bool failed() const { return m_failed; }
    /// Whether the failure is a refusal of local-network access (else the
    /// discovery service is missing or ended). Read with `failed`.
    bool accessDenied() const { return m_accessDenied; }

    bool isActive() const { return m_isActive; }
    int session() const { return m_session; }
    double resolveTimeout() const { return m_resolveTimeout; }

Q_SIGNALS:
    void servicesChanged();
    void isBrowsingChanged();
    void failedChanged();

private:
    std::unique_ptr<ServiceBrowser::Operation> makeBrowser(const QString &type, int session);
    void handle(const QList<DiscoveredShareService> &results, const QString &type);
    void publish();
    void startLookup(const DiscoveredShareService &service, int session);
    void browseFailed(int session, bool accessDenied);
    void cancelAll();

    void setServices(const QList<BrowsedShareService> &services);
    void setBrowsing(bool browsing);
    void setFailed(bool failed);

    QList<BrowsedShareService> m_services;
    bool m_isBrowsing = false;
    bool m_failed = false;
    bool m_accessDenied = false;
    std::vector<std::unique_ptr<ServiceBrowser::Operation>> m_browsers;
    /// Ordered by type text, the order lists are joined in.
    std::map<QString, QList<DiscoveredShareService>> m_resultsByType;
    QHash<DiscoveredShareService, ResolvedServiceAddress> m_resolvedAddresses;
    QHash<DiscoveredShareService, std::shared_ptr<BonjourServiceLookup>> m_lookups;
    int m_session = 0;
    bool m_isActive = false;
    std::shared_ptr<MainScheduler::Timer> m_graceWork;
    double m_foundGracePeriod;
    bool m_browsesNetwork;
    double m_resolveTimeout = 5.0;
    ServiceBrowser *m_browser;
    MainScheduler &m_scheduler;
};

} // namespace larkspire
