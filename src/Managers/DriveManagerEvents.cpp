/*
 * Keeps the disk list current by listening for mount, unmount, wake and disk appearance
 * notifications. Each one is moved to the main thread if needed, network share events are dropped,
 * and the rest restart a debounce timer, so a burst of events ends in a single refresh. The most
 * urgent priority seen during the burst is remembered and used for that refresh.
 */
#include "Managers/DriveManager.h"

#include "Platform/Platform.h"
#include "Platform/Workspace.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/DiskEventFilter.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MountTable.h"

#include <QPointer>
#include <QUrl>

namespace larkspire {
namespace {

/// The volume a mount or unmount notification names, when it names one.
std::optional<QUrl> volumeURL(const Notification &notification)
{
    // The value may arrive as a URL or as a plain path. An empty string or another type counts as
    // no volume named.
    const QVariant value = notification.userInfo.value(Workspace::DevicePathKey);
    if (value.typeId() == QMetaType::QUrl)
        return value.toUrl();
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return QUrl::fromLocalFile(value.toString());
    return std::nullopt;
}

// Empty parts are skipped, so a trailing slash does no harm: /Volumes/Backup/ gives Backup. The
// root has no parts left and gives a single slash.
QString urlLastPathComponent(const QUrl &url)
{
    const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QStringLiteral("/") : parts.last();
}

} // namespace

// One handler serves the four notifications. It is registered with this as the observer but
// captures a guarded pointer, so a call still queued when the manager goes away does nothing.
void DriveManager::setupDiskChangeObservers()
{
    auto handler = [self = QPointer<DriveManager>(this)](const Notification &notification) {
        // Workspace notifications arrive on the main thread; anything else is moved there.
        if (MainQueue::isMainThread()) {
            if (self)
                self->handleDiskNotification(notification);
            return;
        }
        MainQueue::perform([self, notification] {
            if (self)
                self->handleDiskNotification(notification);
        });
    };
    // Without an installed platform or workspace those observers are left out and the list is not
    // refreshed by events.
    Workspace *workspace = Platform::isInstalled() ? Platform::current().workspace : nullptr;
    if (workspace)
        workspace->notificationCenter().addObserver(Workspace::DidMountNotification, this, handler);
    if (workspace)
        workspace->notificationCenter().addObserver(Workspace::DidUnmountNotification, this, handler);
    if (Platform::isInstalled() && Platform::current().notifications)
        Platform::current().notifications->addObserver(AppNotificationNames::diskAppearanceDidChange, this, handler);
    if (workspace)
        workspace->notificationCenter().addObserver(Workspace::DidWakeNotification, this, handler);
}

void DriveManager::handleDiskNotification(const Notification &notification)
{
    if (notification.name == Workspace::DidMountNotification || notification.name == Workspace::DidUnmountNotification) {
        const std::optional<QUrl> url = volumeURL(notification);
        const std::optional<QList<MountEntry>> entries = MountTable::entries();
        // The filter needs the network mount points from before this event: a share that was just
        // unmounted is no longer in the current table. The remembered set is therefore replaced
        // only after the decision, and kept when the table could not be read.
        const bool isLocal = DiskEventFilter::isLocalDiskEvent(url, entries, m_knownNetworkMountPoints);
        if (entries)
            m_knownNetworkMountPoints = DiskEventFilter::networkMountPoints(*entries);
        // Returning before the timer is touched means that share events do not delay a refresh
        // that is already pending.
        if (!isLocal) {
            Log::drive().debug("Network share mount event ignored for the disk list.");
            return;
        }
    }

    // Each accepted event cancels the running wait and starts a new one, so the refresh comes once
    // events have been quiet for debounceMs.
    if (m_refreshDebounceTimer)
        m_refreshDebounceTimer->invalidate();
    // A mount followed by an unmount within the wait still refreshes at UserInitiated, although
    // the unmount alone would ask only for Utility.
    const QoS qos = coalescedRefreshQoS(m_pendingNotificationRefreshQoS, refreshQoS(notification.name));
    m_pendingNotificationRefreshQoS = qos;
    QPointer<DriveManager> self(this);
    m_refreshDebounceTimer = scheduler().schedule(debounceMs, [self, notification, qos] {
        if (self)
            self->debounceFired(notification, qos);
    });
}

void DriveManager::debounceFired(const Notification &notification, QoS qos)
{
    if (const auto url = volumeURL(notification))
        Log::drive().info("Disk notification received for volume %{private}s. Refreshing list.",
                          {urlLastPathComponent(*url)});
    else
        Log::drive().info("Disk notification received. Refreshing list.");
    // Cleared before the refresh so that the next burst starts from its own urgency and not from
    // this one's.
    m_pendingNotificationRefreshQoS.reset();
    refreshDrives(qos);
}

// Changes that add something to show, and a wake, are urgent; an unmount and unknown names run at
// Utility.
QoS DriveManager::refreshQoS(const QString &notificationName)
{
    if (notificationName == Workspace::DidMountNotification ||
        notificationName == AppNotificationNames::diskAppearanceDidChange ||
        notificationName == Workspace::DidWakeNotification)
        return QoS::UserInitiated;
    return QoS::Utility;
}

// Urgency can only rise while a refresh is pending; an equal or lower request keeps the pending
// class.
QoS DriveManager::coalescedRefreshQoS(std::optional<QoS> pending, QoS next)
{
    if (!pending)
        return next;
    // The classes are declared from least to most urgent.
    return int(next) > int(*pending) ? next : *pending;
}

} // namespace larkspire
