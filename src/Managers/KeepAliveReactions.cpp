// Reactions of the keep-alive service to network-path changes and to wake.

#include "Managers/KeepAliveManager.h"

#include "Managers/NetworkChangeRules.h"
#include "Managers/NetworkMountManager.h"
#include "Platform/NetworkChangeMonitoring.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "Utilities/MainScheduler.h"

#include <QPointer>
#include <utility>

namespace larkspire {

// Feeds sleep, wake and network-path events into the keep-alive manager and decides which of them
// start reconnection work. Sleep sets m_heldForSleep, which stops remounting until wake clears it,
// and wake then schedules a delayed sweep. A path change is weighed against m_currentInterface and
// ends in a remount of the mounted shares, an ordinary sweep, or just a wait for the network.
// While keep-alive is disabled, a usable network only triggers the retry of login mounts.
// Callbacks that may fire late hold a QPointer, so they do nothing once the manager is gone.
void KeepAliveManager::startNetworkReactions()
{
    if (Platform::isInstalled() && Platform::current().workspace) {
        NotificationCenter &workspace = Platform::current().workspace->notificationCenter();
        workspace.addObserver(Workspace::WillSleepNotification, this,
                              [this](const Notification &) { onMain([this] { handleWillSleep(); }); });
        workspace.addObserver(
            Workspace::DidWakeNotification, this,
            [this](const Notification &notification) { onMain([this, notification] { handleWake(notification); }); });
    }
    if (NetworkChangeMonitoring *monitor = m_options.networkMonitor) {
        QPointer<KeepAliveManager> self(this);
        // The handler is set before start(), so a snapshot reported during start() already finds
        // it.
        monitor->setOnChange([self](const NetworkPathSnapshot &snapshot) {
            if (self)
                self->handleNetworkChange(snapshot);
        });
        monitor->start();
    }
}

void KeepAliveManager::handleNetworkChange(const NetworkPathSnapshot &snapshot)
{
    if (!m_isEnabled) {
        // Login shares are not sweep targets now; their own retrier waits for the network.
        if (snapshot.isSatisfied)
            retryLoginMounts();
        return;
    }
    const NetworkChangeDecision decision = NetworkChangeRules::decision(m_currentInterface, snapshot);
    if (!decision.isAvailable) {
        // Forgetting the interface means the next usable path is compared with no interface
        // instead of the one that was lost.
        m_currentInterface.reset();
        Log::keepAlive().notice("Network unavailable. Waiting for recovery before reconnecting mounts.");
        return;
    }
    // Stored before either branch, so the next snapshot is compared with this one whether shares
    // are remounted or only swept.
    m_currentInterface = decision.interface;
    if (decision.remountShares && m_remountOnNetworkChange) {
        Log::keepAlive().notice("Network interface changed (→ %{public}s). Remounting shares.",
                                {decision.interface ? decision.interface->name : QStringLiteral("?")});
        remountSharesForInterfaceChange();
        return;
    }
    Log::keepAlive().notice("Network became available. Running keep-alive reconnect sweep.");
    sweepNow(decision.networkChanged);
}

void KeepAliveManager::remountSharesForInterfaceChange()
{
    // Nothing is remounted between the will-sleep notice and wake; the sweep scheduled by
    // handleWake takes over from there.
    if (m_heldForSleep)
        return;
    if (m_options.interfaceChangeAction) {
        m_options.interfaceChangeAction();
        return;
    }
    const QList<NetworkShare> shares = keepAliveShares();
    if (shares.isEmpty())
        return;
    QPointer<KeepAliveManager> self(this);
    QPointer<NetworkMountManager> manager(&shareManager());
    // The mount table is refreshed first because mountedShareIDs() decides below which shares are
    // remounted here and which are left to the sweep. The refresh is asynchronous, so sleep is
    // checked again in the callback.
    manager->refreshMountStatus(false, [self, manager, shares] {
        if (!self || !manager || self->m_heldForSleep)
            return;
        // With share A mounted and B not, A is remounted in the loop and B only sets this flag,
        // giving one sweep after the loop however many shares are missing. Suppressed and rejected
        // shares are skipped before the flag, so they cause no sweep.
        bool foundUnmounted = false;
        for (const NetworkShare &share : shares) {
            if (self->isSuppressed(share.id) || self->isCredentialRejected(share.id))
                continue;
            if (!manager->mountedShareIDs().contains(share.id)) {
                foundUnmounted = true;
                continue;
            }
            self->markReconnecting(share.id);
            // Mounts made over the old interface may still answer, so no force;
            // the back-off is not consulted, only the outcome recorded.
            manager->forceRemount(share, false, [self, id = share.id, name = share.name](bool success) {
                if (!self)
                    return;
                self->recordResult(id, name, success);
                if (success)
                    Log::keepAlive().notice("Remounted %{private}s through the new network interface.", {name});
                else
                    Log::keepAlive().error("Could not remount %{private}s through the new network interface.",
                                           {name});
            });
        }
        // The ordinary sweep mounts the rest with a fresh back-off.
        if (foundUnmounted)
            self->sweepNow(true);
    });
}

void KeepAliveManager::retryLoginMounts()
{
    if (m_options.loginMountRetryAction) {
        m_options.loginMountRetryAction();
        return;
    }
    // Without a share manager there is no login mount waiting for a retry.
    if (NetworkMountManager *shares = NetworkMountManager::sharedIfCreated())
        shares->retryLoginMounts();
}

void KeepAliveManager::handleWillSleep()
{
    // exchange returns the old value, so a repeated sleep notice leaves the hold in place and logs
    // nothing more.
    if (std::exchange(m_heldForSleep, true))
        return;
    Log::keepAlive().info("System will sleep. Keep-alive reconnection waits for wake.");
}

void KeepAliveManager::handleWake(const Notification &)
{
    // Cleared before the enabled check, so a service that is switched off during sleep is not left
    // held when it is switched on again.
    m_heldForSleep = false;
    if (!m_isEnabled || !m_remountOnWake)
        return;
    Log::keepAlive().notice("System woke from sleep. Scheduling keep-alive reconnect sweep.");
    QPointer<KeepAliveManager> self(this);
    // The options are tested now, but sweep() checks enabled and sleep state itself when the delay
    // is over.
    scheduler().schedule(wakeSweepDelayMs, [self] {
        if (self)
            self->sweepNow(true);
    });
}

} // namespace larkspire
