/*
 * Turns events from background work into desktop notifications. Each event method builds an
 * identifier, a title and a body and hands them to post(), which drops the message while the
 * switch is off or no notification centre exists. Where an event can repeat, a tracker, the
 * throttle or a set of share IDs first decides whether it is news. Permission replies and clicks
 * travel the other way: they arrive in callbacks that move to the main queue before they touch any
 * state. start() connects those callbacks and the observers for activation, unmount, sleep and
 * wake, whose records the removal warning uses later.
 */
#include "Managers/NotificationManager.h"

#include "Managers/LowSpaceRules.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MountTable.h"
#include "Utilities/UUIDText.h"

#include <QPointer>
#include <QUrl>
#include <atomic>
#include <cstdlib>

namespace larkspire {

namespace {
// Points to the installed manager without owning it. The destructor clears it, and shared() aborts
// while it is null.
std::atomic<NotificationManager *> g_sharedNotificationManager{nullptr};
const QString removalWarningKey = QStringLiteral("unexpectedRemovalWarningEnabled");
} // namespace

// Fills in only the services the caller left unset, so a supplied one is never replaced. The
// defaults must be settled before the last line reads the switch from them.
NotificationManager::NotificationManager(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    // With no platform installed the centre stays null, and each method that uses it checks for
    // that.
    if (!m_services.center && Platform::isInstalled())
        m_services.center = Platform::current().userNotifications;
    if (!m_services.defaults)
        m_services.defaults = &UserDefaults::standard();
    if (!m_services.activationNotifications)
        m_services.activationNotifications = &NotificationCenter::defaultCenter();
    if (!m_services.workspaceNotifications && Platform::isInstalled() && Platform::current().workspace)
        m_services.workspaceNotifications = &Platform::current().workspace->notificationCenter();
    if (!m_services.performOnMain)
        m_services.performOnMain = [](std::function<void()> fn) { MainQueue::perform(std::move(fn)); };
    if (!m_services.mountedPaths) {
        // An unreadable mount table gives an absent value, not an empty set, because an empty set
        // would claim that nothing is mounted.
        m_services.mountedPaths = []() -> std::optional<QSet<QString>> {
            const auto entries = MountTable::entries();
            if (!entries)
                return std::nullopt;
            QSet<QString> paths;
            for (const MountEntry &entry : *entries)
                paths.insert(entry.mountPoint);
            return paths;
        };
    }
    // Sets the member directly instead of calling setEnabled(), so loading the stored value writes
    // nothing back, asks for no permission and emits no signal.
    m_isEnabled = m_services.defaults->boolValue(enabledKey, false);
}

NotificationManager::~NotificationManager()
{
    // A failed compare_exchange_strong overwrites its first argument with the value it found, so
    // it gets a local copy of this.
    NotificationManager *self = this;
    // Only the installed manager clears the shared pointers. One that setShared() has already
    // replaced leaves its successor in place.
    if (g_sharedNotificationManager.compare_exchange_strong(self, nullptr)) {
        // The two interface pointers have setters of their own and may point elsewhere by now, so
        // each is compared before it is cleared.
        if (NotificationManaging::shared() == this)
            NotificationManaging::setShared(nullptr);
        if (BackgroundNotifications::shared() == this)
            BackgroundNotifications::setShared(nullptr);
    }
}

NotificationManager &NotificationManager::shared()
{
    NotificationManager *manager = g_sharedNotificationManager.load();
    if (!manager) {
        Log::app().fault("NotificationManager::shared() used before a manager was installed");
        std::abort();
    }
    return *manager;
}

// Deletes nothing: the previous manager is handed back and its lifetime stays with the caller. The
// three pointers change one after another, not as a single step.
NotificationManager *NotificationManager::setShared(NotificationManager *manager)
{
    NotificationManaging::setShared(manager);
    BackgroundNotifications::setShared(manager);
    return g_sharedNotificationManager.exchange(manager);
}

// An injected clock wins, then the platform's, then the system's UTC time. Unmount requests, the
// quiet time after wake and the removal check all use this clock, so their times can be compared.
QDateTime NotificationManager::currentTime() const
{
    if (m_services.now)
        return m_services.now();
    return Platform::isInstalled() ? Platform::current().now() : QDateTime::currentDateTimeUtc();
}

void NotificationManager::setEnabled(bool enabled)
{
    // A repeated value ends here, so it causes no second permission request, write or signal.
    if (enabled == m_isEnabled)
        return;
    // The member changes before the write, so a nested call with the same value returns at the
    // check above.
    m_isEnabled = enabled;
    m_services.defaults->setValue(enabledKey, enabled);
    if (enabled) {
        requestAuthorization();
    } else {
        // Turning off starts every failure count and watch list afresh.
        m_keepAliveThrottle.reset();
        // The SMART and low-space trackers and the login-mount failures are not touched here, so
        // what they recorded survives switching off and on again.
        m_removalTracker.forgetWatchedAndRequests();
    }
    Q_EMIT isEnabledChanged(enabled);
}

// Callers pass opposite values, but before the first reply both members are false: neither allowed
// nor denied. Only a change of the denied state is signalled, so nothing hears of m_isAuthorized
// changing.
void NotificationManager::setAuthorization(bool authorized, bool denied)
{
    m_isAuthorized = authorized;
    if (m_isDeniedBySystem != denied) {
        m_isDeniedBySystem = denied;
        Q_EMIT isDeniedBySystemChanged(denied);
    }
}

void NotificationManager::requestAuthorization()
{
    // Having no centre counts as a denial, so isDeniedBySystem also covers a desktop without a
    // notification service.
    if (!m_services.center) {
        setAuthorization(false, true);
        return;
    }
    // The reply may come after the manager is gone, so the callback holds a guarded pointer
    // instead of this.
    QPointer<NotificationManager> self(this);
    m_services.center->requestAuthorization([self](bool granted, const std::optional<QString> &error) {
        if (error)
            Log::app().error("Notification permission request failed: %{public}s", {*error});
        if (!self)
            return;
        // The pointer is tested again inside, because the manager can be destroyed between queuing
        // this step and running it.
        self->m_services.performOnMain([self, granted] {
            if (self)
                self->setAuthorization(granted, !granted);
        });
    });
}

// Reads the desktop's current answer, which the user can change outside the application. It runs
// at start and on each activation while the switch is on.
void NotificationManager::refreshAuthorizationStatus()
{
    if (!m_services.center) {
        setAuthorization(false, true);
        return;
    }
    QPointer<NotificationManager> self(this);
    m_services.center->authorizationStatus([self](UserNotifications::AuthorizationStatus status) {
        if (!self)
            return;
        self->m_services.performOnMain([self, status] {
            if (!self)
                return;
            switch (status) {
            case UserNotifications::AuthorizationStatus::denied:
                self->setAuthorization(false, true);
                break;
            case UserNotifications::AuthorizationStatus::notDetermined:
                // Nobody has answered yet, so the question is put now, and its reply sets the
                // state through requestAuthorization().
                self->requestAuthorization();
                break;
            case UserNotifications::AuthorizationStatus::authorized:
                self->setAuthorization(true, false);
                break;
            }
        });
    });
}

void NotificationManager::start()
{
    // A second call would add every observer again, and each system event would then be handled
    // twice.
    if (m_started)
        return;
    m_started = true;
    if (m_services.center) {
        QPointer<NotificationManager> self(this);
        // The centre is not owned here and may outlive the manager, hence the guarded pointer in
        // the handler.
        m_services.center->setResponseHandler([self](const QString &action) {
            if (self)
                self->didReceive(action);
        });
        // Ties each category to its one button. post() names the category, and a press returns the
        // button's action identifier to didReceive(), so the same constants must be used in all
        // three places.
        m_services.center->setCategories({//: Notification button
                                          {keepAliveCategory, reconnectNowAction, tr("Reconnect Now")},
                                          //: Notification button: opens the saved network shares in Settings
                                          {passwordMissingCategory, enterPasswordAction, tr("Enter Password…")}});
    }
    // While the switch is off the user is not asked for permission at launch; setEnabled() asks
    // when it is turned on.
    if (m_isEnabled)
        refreshAuthorizationStatus();

    if (m_services.activationNotifications) {
        // The observer stays registered while the switch is off and tests it at each activation,
        // so turning it on later needs no new registration.
        m_services.activationNotifications->addObserver(applicationDidBecomeActiveNotification, this,
                                                        [this](const Notification &) {
                                                            if (m_isEnabled)
                                                                refreshAuthorizationStatus();
                                                        });
    }
    if (NotificationCenter *workspace = m_services.workspaceNotifications) {
        // Notes each announced unmount, so that the removal check can tell a requested one from a
        // pulled disk. The volume may come as a file URL or as a plain path: the text "/media/usb"
        // has no scheme, fails isLocalFile() and is taken by the second branch. Anything else
        // leaves the path empty and is ignored.
        workspace->addObserver(Workspace::WillUnmountNotification, this, [this](const Notification &note) {
            const QVariant value = note.userInfo.value(Workspace::VolumeURLKey);
            QString path;
            if (value.canConvert<QUrl>() && value.toUrl().isLocalFile())
                path = value.toUrl().toLocalFile();
            else if (value.typeId() == QMetaType::QString)
                path = value.toString();
            // Requests are noted even while notifications are off. The path goes through the
            // tracker's own normalization, so its spelling here does not matter to the lookup.
            if (!path.isEmpty())
                m_removalTracker.requestedUnmounts.insert(UnexpectedRemovalTracker::normalized(path), currentTime());
        });
        workspace->addObserver(Workspace::WillSleepNotification, this,
                               [this](const Notification &) { m_removalTracker.isAsleep = true; });
        // The quiet time begins in the same step that ends the sleep state, which leaves no gap
        // between them for disks that are slow to come back.
        workspace->addObserver(Workspace::DidWakeNotification, this, [this](const Notification &) {
            m_removalTracker.isAsleep = false;
            m_removalTracker.quietUntil = currentTime().addSecs(UnexpectedRemovalTracker::quietAfterWakeSeconds);
        });
    }
}

UserNotifications::DenialCause NotificationManager::denialCause() const
{
    return m_services.center ? m_services.center->denialCause() : UserNotifications::DenialCause::noServer;
}

bool NotificationManager::openSystemNotificationSettings()
{
    // A present value means failure. A missing centre is turned into an error text too, so both
    // cases share the log line and the false result below.
    const std::optional<QString> error =
        m_services.center ? m_services.center->openSystemNotificationSettings() : QStringLiteral("no notification service");
    if (error) {
        Log::app().error("Could not open the notification settings: %{public}s", {*error});
        return false;
    }
    return true;
}

// Moves to the main queue before acting. The callbacks are looked up when the queued step runs, so
// they may be assigned after start(). An unknown action does nothing.
void NotificationManager::didReceive(const QString &actionIdentifier)
{
    QPointer<NotificationManager> self(this);
    MainQueue::perform([self, actionIdentifier] {
        if (!self)
            return;
        // A click on the notification's body rather than on a button. An unset callback is logged
        // only here; the two button actions pass over it silently.
        if (actionIdentifier == UserNotifications::defaultActionIdentifier) {
            if (self->openPopover)
                self->openPopover();
            else
                Log::app().error("Could not open the popover: menu bar button not found");
        } else if (actionIdentifier == reconnectNowAction) {
            if (self->reconnectNow)
                self->reconnectNow();
        } else if (actionIdentifier == enterPasswordAction) {
            if (self->openShareSettings)
                self->openShareSettings();
        }
    });
}

// The last step of every notice. The password, blocked-volume, sleep and wake methods have no
// switch test of their own and rely on the one here. Permission is not tested: a refusal can show
// only as an error from the centre.
void NotificationManager::post(const QString &id, const std::optional<QString> &category, const QString &title,
                               const QString &body)
{
    if (!m_isEnabled)
        return;
    if (!m_services.center) {
        Log::app().error("Could not show notification: %{public}s", {QStringLiteral("no notification service")});
        return;
    }
    // The reply handler captures nothing, so it may run after the manager is destroyed.
    m_services.center->add({id, title, body, category}, [](const std::optional<QString> &error) {
        if (error)
            Log::app().error("Could not show notification: %{public}s", {*error});
    });
}

// Event operations.

void NotificationManager::keepAliveResult(const QString &targetID, const QString &name, bool success)
{
    // Results that arrive while the switch is off do not reach the throttle, so they neither count
    // as failures nor use up a message.
    if (!m_isEnabled)
        return;
    // Success and failure share one identifier per target, so "Reconnected" takes the place of an
    // earlier "Cannot Reconnect" instead of standing beside it.
    const QString id = QStringLiteral("keepAlive.") + targetID;
    if (success) {
        // The result must be recorded even when no message follows, because the throttle's next
        // decision for this target depends on it.
        if (m_keepAliveThrottle.recordSuccess(targetID)) {
            //: Notification: keep-alive reconnected a mount
            post(id, std::nullopt, tr("Reconnected", "Notification title"), tr("“%1” is mounted again.").arg(name));
        }
        return;
    }
    // Each failure is recorded, but only those the throttle picks are shown. The category adds the
    // Reconnect Now button.
    if (m_keepAliveThrottle.recordFailure(targetID)) {
        //: Notification: keep-alive reconnect failed
        post(id, keepAliveCategory, tr("Cannot Reconnect", "Notification title"),
             tr("Larkspire couldn't reconnect “%1”. It will keep trying.").arg(name));
    }
}

void NotificationManager::forgetKeepAliveThrottleKey(const QString &targetID)
{
    m_keepAliveThrottle.forget(targetID);
}

void NotificationManager::resetKeepAliveThrottle()
{
    m_keepAliveThrottle.reset();
}

// Has no category and so no button: the text itself names the place in Settings. Nothing here
// filters repeats, so each call posts again under the share's identifier.
void NotificationManager::sharePasswordRejected(const QUuid &shareID, const QString &name)
{
    //: Notification: share password rejected; share name
    post(QStringLiteral("passwordRejected.") + UUIDText::upper(shareID), std::nullopt,
         tr("Password Rejected", "Notification title"),
         tr("The server rejected the password for “%1”. Larkspire stopped reconnecting it so the account doesn't "
            "get locked. Update the password in Settings → Network Shares.")
             .arg(name));
}

// Unlike a rejection, this carries the Enter Password button, which leads through didReceive() to
// openShareSettings.
void NotificationManager::sharePasswordMissing(const QUuid &shareID, const QString &name)
{
    // The same identifier as a rejection: a later real rejection replaces it.
    //: Notification: a share with a user name has no saved password; share name
    post(QStringLiteral("passwordRejected.") + UUIDText::upper(shareID), passwordMissingCategory,
         tr("No Saved Password", "Notification title"),
         tr("No saved password was found for “%1”, and the server did not accept the user name without one. "
            "Larkspire stopped reconnecting it. Enter the password in Settings → Network Shares.")
             .arg(name));
}

// Uses the identifier of the two notices above, so a share shows just the latest of its three
// password problems.
void NotificationManager::sharePasswordStoreMissing(const QUuid &shareID, const QString &name)
{
    // The missing-password case, for want of a store to read the password from.
    //: Notification: a share's saved password cannot be read because no password store runs; share name
    post(QStringLiteral("passwordRejected.") + UUIDText::upper(shareID), passwordMissingCategory,
         tr("No Password Store", "Notification title"),
         tr("Larkspire could not read the saved password for “%1”: no password store is running. It stopped "
            "reconnecting the share until one is. Start the desktop's keyring (such as GNOME Keyring or KWallet).")
             .arg(name));
}

bool NotificationManager::idleUnmounted(const QString &message, const QString &volumeID)
{
    // post() reports nothing back, so the test is made here first. Until the first permission
    // reply m_isAuthorized is false, and the caller shows the message itself.
    if (!m_isEnabled || !m_isAuthorized)
        return false;
    post(QStringLiteral("idle.") + volumeID, std::nullopt, tr("Unmount When Idle", "Notification title"), message);
    // True means handed over, not shown: an error from the centre arrives later and is only
    // logged.
    return true;
}

void NotificationManager::blockedVolumeStillMounted(const QString &name, const QString &volumeUUID)
{
    //: Notification: blocked volume could not be unmounted at startup
    post(QStringLiteral("blocked.") + volumeUUID, std::nullopt, tr("Blocked Disk Still Mounted", "Notification title"),
         tr("Larkspire couldn't unmount the blocked volume “%1”, probably because it is in use.").arg(name));
}

// Runs the removal, SMART and low-space checks on one disk list. While the switch is off it feeds
// none of the trackers, so none marks an event as told when no message could go out.
void NotificationManager::disksRefreshed(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                                         const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs)
{
    if (!m_isEnabled)
        return;
    announceRemovals(disks, unverifiedDiskIDs, ejectingDiskIDs, busyVolumeIDs);
    for (const PhysicalDisk &disk : m_smartTracker.newlyFailing(disks)) {
        // A missing and an empty name are treated alike: a nameless disk whose connection type is
        // "USB" appears as “USB” in the message.
        const QString name = disk.name && !disk.name->isEmpty() ? *disk.name : disk.connectionType;
        //: Notification: a disk's SMART status is failing
        post(QStringLiteral("smart.") + disk.id, std::nullopt, tr("Disk Is Failing", "Notification title"),
             tr("“%1” reports a failing SMART status. Back up its data now.").arg(name));
    }
    // Without a threshold the low-space tracker is not called at all and keeps what it has
    // recorded.
    if (const auto threshold = LowSpaceRules::threshold(*m_services.defaults))
        announceLowSpaceIn(disks, threshold);
}

void NotificationManager::announceRemovals(const QList<PhysicalDisk> &disks, const QSet<QString> &unverifiedDiskIDs,
                                           const QSet<QString> &ejectingDiskIDs, const QSet<QString> &busyVolumeIDs)
{
    // This warning has its own switch, off when absent. The watch list is dropped on every refresh
    // while it is off; otherwise a volume that left in the meantime could be reported once it is
    // turned on.
    if (!m_services.defaults->boolValue(removalWarningKey, false)) {
        m_removalTracker.forgetWatchedAndRequests();
        return;
    }
    // The mount table is read anew for each check and passed on even when absent, so the tracker
    // can tell "not mounted" from "not known".
    const auto removed = m_removalTracker.removals(disks, unverifiedDiskIDs, ejectingDiskIDs, busyVolumeIDs,
                                                   m_services.mountedPaths(), currentTime());
    for (const UnexpectedRemovalTracker::Removal &removal : removed) {
        Log::drive().notice("Volume %{private}s disappeared without being ejected.", {removal.name});
        const QString title = tr("Disconnected Without Ejecting", "Notification title");
        //: Notification: a disk was pulled out while its volume was mounted
        const QString body = tr("“%1” was disconnected without being ejected. Check your files.");
        post(QStringLiteral("removed.") + removal.volumeID, std::nullopt, title, body.arg(removal.name));
    }
}

// Disk refreshes, usage polls and announceLowSpace() all meet here and share one tracker, so a
// warning given by one is known to the others.
void NotificationManager::announceLowSpaceIn(const QList<PhysicalDisk> &disks, std::optional<double> threshold)
{
    // Both values go in with a single arg() call, which replaces the markers in one pass: a volume
    // named "%2" keeps its name. With "Data" and 95 the text reads “Data” is 95% full.
    for (const auto &[volume, warning] : m_lowSpaceTracker.newWarnings(disks, threshold)) {
        //: Notification: a volume is almost full
        post(QStringLiteral("lowSpace.") + volume.id, std::nullopt, tr("Volume Almost Full", "Notification title"),
             tr("“%1” is %2% full. Free up space before copies and backups start failing.")
                 .arg(volume.name, QString::number(warning.percentUsed)));
    }
}

// Uses the caller's threshold in place of the stored one.
void NotificationManager::announceLowSpace(const QList<PhysicalDisk> &disks, double threshold)
{
    announceLowSpaceIn(disks, threshold);
}

// Checks free space only: a poll says nothing about removed disks or SMART status.
void NotificationManager::diskUsagePolled(const QList<PhysicalDisk> &disks)
{
    if (!m_isEnabled)
        return;
    if (const auto threshold = LowSpaceRules::threshold(*m_services.defaults))
        announceLowSpaceIn(disks, threshold);
}

void NotificationManager::sharesRefreshed(const QHash<QUuid, ShareUsage> &usage, const QSet<QUuid> &mountedShareIDs,
                                          const QHash<QUuid, QString> &names, const QSet<QUuid> &readOnlyShareIDs)
{
    if (!m_isEnabled)
        return;
    const auto threshold = LowSpaceRules::threshold(*m_services.defaults);
    if (!threshold)
        return;
    // Works on a copy, so the caller's table stays as it was. Read-only shares are taken out
    // because the advice to free up space cannot be followed there: with usage for A and B and B
    // read-only, only A is checked.
    QHash<QUuid, ShareUsage> writable = usage;
    for (const QUuid &id : readOnlyShareIDs)
        writable.remove(id);
    // Shares have a tracker apart from the disks', as they are keyed by UUID and also need the set
    // of mounted shares.
    for (const auto &[shareID, warning] : m_shareLowSpaceTracker.newWarnings(writable, mountedShareIDs, threshold)) {
        const auto name = names.constFind(shareID);
        // A share without an entry in names is passed over, as the message would have nothing to
        // call it.
        if (name == names.cend())
            continue;
        //: Notification: a volume is almost full
        post(QStringLiteral("lowSpace.share.") + UUIDText::upper(shareID), std::nullopt,
             tr("Network Share Almost Full", "Notification title"),
             tr("“%1” is %2% full. Free up space before copies and backups start failing.")
                 .arg(*name, QString::number(warning.percentUsed)));
    }
}

void NotificationManager::loginMountFailed(const QUuid &shareID, const QString &name,
                                           const std::optional<QString> &error)
{
    if (!m_isEnabled)
        return;
    // One message per share until forgetLoginMountFailure() clears it. The switch is tested first,
    // so a failure while it is off is not remembered as told.
    if (m_loginMountFailures.contains(shareID))
        return;
    m_loginMountFailures.insert(shareID);
    //: Fallback error message
    const QString reason = error ? *error : tr("Unknown error");
    //: Notification: login share given up; share name, error
    post(QStringLiteral("loginMount.") + UUIDText::upper(shareID), std::nullopt,
         tr("Could Not Mount at Login", "Notification title"),
         tr("Larkspire couldn't mount “%1” after several tries: %2").arg(name, reason));
}

// Lets the next login failure of this share be shown again. An unknown ID is ignored.
void NotificationManager::forgetLoginMountFailure(const QUuid &shareID)
{
    m_loginMountFailures.remove(shareID);
}

void NotificationManager::sleepUnmountTimedOut(SleepUnmountUnfinished unfinished)
{
    QString body;
    // Only the texts that involve disks warn about disconnecting, since a network share has
    // nothing to unplug.
    switch (unfinished) {
    case SleepUnmountUnfinished::disks:
        body = tr("Some disks were still unmounting when the computer went to sleep. Check that they are unmounted "
                  "before disconnecting them.");
        break;
    case SleepUnmountUnfinished::shares:
        //: Notification: unmount on sleep timed out while only network shares were still being handled
        body = tr("Some network shares were still unmounting when the computer went to sleep. They may have stayed "
                  "mounted.");
        break;
    case SleepUnmountUnfinished::disksAndShares:
        //: Notification: unmount on sleep timed out while both disks and network shares were still being handled
        body = tr("Some disks and network shares were still unmounting when the computer went to sleep. Check that "
                  "the disks are unmounted before disconnecting them.");
        break;
    }
    //: Notification: unmount on sleep timed out
    post(QStringLiteral("sleepUnmount"), std::nullopt, tr("Unmount Before Sleep Unfinished", "Notification title"),
         body);
}

void NotificationManager::sleepUnmountLeftoverMounted(const QStringList &volumeNames, const QStringList &shareNames)
{
    // Volumes come before shares: "Data" and "Media" give "Data, Media". Callers should pass at
    // least one name, because two empty lists take the disks branch below with nothing after the
    // colon.
    const QString names = (volumeNames + shareNames).join(QStringLiteral(", "));
    QString title;
    QString body;
    if (shareNames.isEmpty()) {
        title = tr("Disks Were Not Unmounted Before Sleep", "Notification title");
        //: Notification after wake; list of volume names
        body = tr("Larkspire could not unmount these disks before the computer went to sleep: %1.").arg(names);
    } else if (volumeNames.isEmpty()) {
        title = tr("Shares Were Not Unmounted Before Sleep", "Notification title");
        //: Notification after wake; list of network share names
        body = tr("Larkspire could not unmount these network shares before the computer went to sleep: %1.")
                   .arg(names);
    } else {
        title = tr("Disks and Shares Were Not Unmounted Before Sleep", "Notification title");
        //: Notification after wake; list of volume names, then of network share names
        body = tr("Larkspire could not unmount these disks and network shares before the computer went to sleep: %1.")
                   .arg(names);
    }
    // The fixed identifier keeps one such notice at a time, whichever of the three texts it
    // carries.
    post(QStringLiteral("sleepUnmountLeftover"), std::nullopt, title, body);
}

QString NotificationManager::wakeNotRemountedText(int count, const QString &joinedNames)
{
    const QString key = QStringLiteral("wake.notRemounted");
    // With a catalog, tr() picks the plural form for count and fills in the number itself, leaving
    // only %1 for the names.
    QString format = tr("wake.notRemounted", nullptr, count);
    // Without a catalog the key comes back: the English forms stand in.
    if (format == key) {
        // Only exactly 1 takes the singular, so 0 reads "0 items". A count of 2 with "A, B" ends
        // as "2 items were not mounted again after wake: A, B."
        format = count == 1 ? QStringLiteral("%n item was not mounted again after wake: %1.")
                            : QStringLiteral("%n items were not mounted again after wake: %1.");
        format.replace(QStringLiteral("%n"), QLocale().toString(count));
    }
    // The names go in last, after the number has been replaced, so a "%n" inside a disk's name
    // stays as it is.
    return format.arg(joinedNames);
}

// The count comes from the list itself, so the number in the text always matches the names after
// it.
void NotificationManager::wakeRemountUnfinished(const QStringList &names)
{
    post(QStringLiteral("wakeRemountUnfinished"), std::nullopt,
         tr("Disks Were Not Mounted Again", "Notification title"),
         wakeNotRemountedText(int(names.size()), names.join(QStringLiteral(", "))));
}

} // namespace larkspire
