/*
 * Runs the application's start and end, and shows modal alerts one at a time. The launch sequence
 * attaches its observers first and then starts the injected services in a fixed order, skipping
 * empty ones. Alerts published by the disk inventory, the damaged-settings notice and the Full
 * Disk Access question all go through enqueue() into one queue, which drainAlerts() empties from
 * the event loop; showAlert() bypasses the queue but shares its m_presenting flag. The Full Disk
 * Access probe runs in the background and returns to the main thread before it touches the
 * delegate. Termination undoes the sleep and screen-lock registrations.
 */
#include "Utilities/AppDelegate.h"

#include "Platform/Platform.h"
#include "Platform/PowerEvents.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/AlertPresenting.h"
#include "Utilities/AppDelegateDisks.h"
#include "Utilities/Dispatch.h"
#include "Utilities/FullDiskAccessChecker.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace larkspire {
// Fills the empty members of the environment once, so later code may call isSandboxed,
// runInBackground and openFullDiskAccessSettings without a test. Drives, alerts, power and
// workspace can still be null afterwards and are tested at each use.
AppDelegate::AppDelegate(Services services, Environment environment, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_env(std::move(environment))
{
    if (!m_env.defaults)
        m_env.defaults = &UserDefaults::standard();
    if (!m_env.power && Platform::isInstalled())
        m_env.power = Platform::current().power;
    if (!m_env.workspace && Platform::isInstalled() && Platform::current().workspace)
        m_env.workspace = &Platform::current().workspace->notificationCenter();
    // Only the variable's presence counts; one set to an empty value also means sandboxed.
    if (!m_env.isSandboxed)
        m_env.isSandboxed = [] { return qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID"); };
    if (!m_env.runInBackground)
        m_env.runInBackground = [](std::function<void()> fn) { Dispatch::global(std::move(fn), QoS::UserInitiated); };
    if (!m_env.openFullDiskAccessSettings)
        m_env.openFullDiskAccessSettings = [] { return FullDiskAccessChecker::openSystemSettings(); };
}

AppDelegate::~AppDelegate()
{
    // Covers a delegate destroyed without applicationWillTerminate(), which resets the token, so
    // the observer is not removed twice.
    if (m_willSleepToken && m_env.workspace)
        m_env.workspace->removeObserver(*m_willSleepToken);
}

UserDefaults &AppDelegate::defaults() const { return *m_env.defaults; }

MainScheduler &AppDelegate::scheduler() const
{
    return m_env.scheduler ? *m_env.scheduler : MainScheduler::system();
}

// Launch --------------------------------------------------------------------

void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    // Set before the steps run, so a call made from inside one of them returns at once.
    // Termination also reads it to decide whether to deregister from the power events.
    m_launched = true;

    if (m_services.makeAccessory)
        m_services.makeAccessory();
    // Observed before the services start, so the delegate is already listening when a sweep or a
    // login mount leads to an alert.
    setupErrorObserver();
    setupSleepObserver();
    setupScreenLockObserver();
    // The probe runs in the background; the steps below do not wait for it.
    checkAndRequestFullDiskAccessIfNeeded();
    if (m_services.startNotifications)
        m_services.startNotifications();
    // Passing false keeps the back-off delays as they are.
    if (m_services.keepAliveSweep)
        m_services.keepAliveSweep(false);
    if (m_services.startIdleUnmount)
        m_services.startIdleUnmount();
    if (m_services.startWakeRemount)
        m_services.startWakeRemount();
    if (m_services.mountLoginShares)
        m_services.mountLoginShares();
    reportDamagedSettings();
}

void AppDelegate::reportDamagedSettings()
{
    // The damaged file was moved aside while loading, so the next start finds
    // none: the user hears of each damage once.
    const std::optional<QString> copy = defaults().damagedCopy();
    if (!copy)
        return;
    // Asks the presenter directly instead of going through presentAlert(), so closing this notice
    // does not clear an alert the inventory has published.
    enqueue([this, copy = *copy] {
        if (!m_env.alerts)
            return;
        //: Alert title
        const QString title = QCoreApplication::translate("AppDelegate", "Settings Could Not Be Read");
        //: Alert message; %1 is the path of the kept copy
        const QString message =
            QCoreApplication::translate("AppDelegate", "The settings file was damaged, so Larkspire started with "
                                                       "default settings. The damaged file was kept as:\n\n%1")
                .arg(copy);
        //: Button title
        m_env.alerts->ask(title, message, AppAlert::Style::warning, {QCoreApplication::translate("AppDelegate", "OK")});
    });
}

void AppDelegate::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (m_services.cancelVerifications)
        m_services.cancelVerifications();
    // The connections are cut before the power events are deregistered, so none of these signals
    // reaches the delegate during the rest of the teardown.
    for (const QMetaObject::Connection &connection : std::as_const(m_screenLockConnections))
        disconnect(connection);
    m_screenLockConnections.clear();
    for (const QMetaObject::Connection &connection : std::as_const(m_powerConnections))
        disconnect(connection);
    m_powerConnections.clear();
    if (m_env.power && m_launched)
        m_env.power->deregister();
    m_sleepRegistered = false;
    if (m_willSleepToken && m_env.workspace)
        m_env.workspace->removeObserver(*m_willSleepToken);
    m_willSleepToken.reset();
    Log::app().info("Terminating: verifications cancelled, sleep and screen-lock observers removed");
}

// Alerts ----------------------------------------------------------------------

void AppDelegate::setupErrorObserver()
{
    if (!m_env.drives)
        return;
    // The alert is captured by value, so one waiting in the queue survives the
    // clearUserActionError() that ends the alert before it.
    m_alertSubscription = m_env.drives->observeUserActionError(
        this, [this](const AppAlert &published) { enqueue([this, published] { presentAlert(published); }); });
}

// Adds a presentation and makes sure something will show it. The drain is queued on the event
// loop, so no dialog opens inside the caller. Three calls in a row schedule one drain, which shows
// all three in order.
void AppDelegate::enqueue(std::function<void()> presentation)
{
    m_pending.push_back(std::move(presentation));
    // A running drain tests the queue again after each alert, and showAlert() schedules a drain
    // when it ends, so nothing added here is stranded.
    if (m_presenting || m_drainScheduled)
        return;
    m_drainScheduled = true;
    QMetaObject::invokeMethod(this, [this] { drainAlerts(); }, Qt::QueuedConnection);
}

void AppDelegate::drainAlerts()
{
    // Cleared even when the next test returns: if this runs in the event loop of a dialog from
    // showAlert(), that method must find the flag false to schedule the drain again.
    m_drainScheduled = false;
    if (m_presenting)
        return;
    // One modal alert at a time: what arrives meanwhile is shown after it.
    m_presenting = true;
    while (!m_pending.empty()) {
        // Moved into a local before the pop, because the closure owns the alert that
        // presentAlert() uses by reference until its callbacks have run.
        std::function<void()> next = std::move(m_pending.front());
        m_pending.pop_front();
        next();
    }
    m_presenting = false;
}

void AppDelegate::showAlert(const AppAlert &alert)
{
    // Called from an alert's callback, this shows its alert at once, ahead of the queue. Restoring
    // the old value then keeps the outer drain marked as presenting, so no second drain starts
    // inside it.
    const bool wasPresenting = m_presenting;
    m_presenting = true;
    presentAlert(alert);
    m_presenting = wasPresenting;
    if (!m_presenting && !m_pending.empty() && !m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(this, [this] { drainAlerts(); }, Qt::QueuedConnection);
    }
}

void AppDelegate::presentAlert(const AppAlert &alert)
{
    if (!m_env.alerts) {
        Log::app().error("No way to show the alert %{private}s", {alert.title});
        if (m_env.drives)
            m_env.drives->clearUserActionError();
        return;
    }
    // Blocks until the user answers. The presenter runs no callbacks, so the code below carries
    // out the answer.
    const AlertAnswer answer = m_env.alerts->present(alert);
    const auto &kind = alert.kind.value;
    // Button 0 runs the action of the alert's kind. With button 1 or a closed alert (-1), only the
    // Time Machine kind acts, through onSkip; the others do nothing.
    if (answer.isFirstButton()) {
        if (const auto *rename = std::get_if<RenameVolumeAppAlert>(&kind)) {
            if (answer.text && rename->onConfirm)
                rename->onConfirm(*answer.text);
        } else if (const auto *locked = std::get_if<LockedVolumeAppAlert>(&kind)) {
            if (answer.password && locked->onConfirm) {
                const bool forget = locked->offersForgetSavedPassword && answer.password->forget;
                locked->onConfirm(answer.password->password, answer.password->remember, forget);
            }
        } else if (const auto *eject = std::get_if<AppAlertKind::ForceEject>(&kind)) {
            if (eject->action)
                eject->action();
        } else if (const auto *unmount = std::get_if<AppAlertKind::ForceUnmount>(&kind)) {
            if (unmount->action)
                unmount->action();
        } else if (const auto *backup = std::get_if<TimeMachineBackupAppAlert>(&kind)) {
            if (backup->onProceed)
                backup->onProceed();
        }
    } else if (const auto *backup = std::get_if<TimeMachineBackupAppAlert>(&kind)) {
        if (backup->onSkip)
            backup->onSkip();
    }
    if (m_env.drives)
        m_env.drives->clearUserActionError();
}

// Full Disk Access ----------------------------------------------------------------

void AppDelegate::checkAndRequestFullDiskAccessIfNeeded()
{
    if (m_env.isSandboxed()) {
        Log::app().info("App is sandboxed. Skipping Full Disk Access check.");
        return;
    }
    // The key is written only once the question has been put, so while access is granted the probe
    // runs again at each start.
    if (defaults().boolValue(promptedForFullDiskAccessKey))
        return;
    Log::app().info("Checking for Full Disk Access permission");
    std::function<bool()> probe = m_env.probeFullDiskAccess;
    if (!probe) {
        // Resolved here, on the main thread, so the probe never reads the platform.
        probe = [folder = FullDiskAccessChecker::protectedFolder()] { return FullDiskAccessChecker::canList(folder); };
    }
    // The probe may outlast the delegate, so the pointer is tested on the main thread before the
    // result is delivered.
    QPointer<AppDelegate> self(this);
    m_env.runInBackground([probe, self] {
        const bool granted = probe();
        MainQueue::perform([self, granted] {
            if (self)
                self->fullDiskAccessProbed(granted);
        });
    });
}

void AppDelegate::fullDiskAccessProbed(bool granted)
{
    if (granted) {
        Log::app().info("Full Disk Access is already granted.");
        Q_EMIT fullDiskAccessCheckFinished(false);
        return;
    }
    Log::app().notice("Full Disk Access not granted. Prompting user.");
    enqueue([this] {
        int choice = -1;
        if (m_env.alerts) {
            //: Alert title
            const QString title = QCoreApplication::translate("AppDelegate", "Full Disk Access Recommended");
            //: Alert message
            const QString message =
                QCoreApplication::translate(
                    "AppDelegate",
                    "To ensure Larkspire can see all disk types and prevent errors, please grant Full Disk Access."
                    "\n\nOn this computer, Larkspire has it when your user may read the folder %1. Click “Open "
                    "Folder” to show it in your file manager, then allow reading it, or run chmod u+rx on it.")
                    .arg(FullDiskAccessChecker::protectedFolder());
            //: Button title
            const QString open = QCoreApplication::translate("AppDelegate", "Open Folder");
            //: Button title
            const QString later = QCoreApplication::translate("AppDelegate", "Later");
            choice = m_env.alerts->ask(title, message, AppAlert::Style::informational, {open, later});
        }
        // Stored whatever the answer: Later (1) or closing the alert (-1) also ends the asking for
        // future starts.
        defaults().setValue(promptedForFullDiskAccessKey, true);
        if (choice == 0) {
            // A returned text means nothing could be opened and says what to do instead. It is
            // shown within the same presentation, so no queued alert comes between the two
            // dialogs.
            if (const std::optional<QString> instead = m_env.openFullDiskAccessSettings(); instead && m_env.alerts)
                //: Alert title: the Full Disk Access settings could not be opened
                m_env.alerts->ask(QCoreApplication::translate("AppDelegate", "Could Not Open the Settings"), *instead,
                                  AppAlert::Style::warning, {QCoreApplication::translate("AppDelegate", "OK")});
        }
        Q_EMIT fullDiskAccessCheckFinished(true);
    });
}

} // namespace larkspire
