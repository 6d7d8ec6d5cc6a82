/*
 * Mirrors the updater's settings for observers and turns its callbacks about an update session
 * into a reminder. The setters signal only real changes, so repeated callbacks stay silent.
 */
#include "Managers/UpdaterController.h"

#include "Utilities/Log.h"

namespace larkspire {

UpdaterController::UpdaterController(Updater &updater, QObject *parent)
    : QObject(parent)
    , m_updater(updater)
{
    m_updater.setUserDriverDelegate(this);
    connect(&m_updater, &Updater::canCheckForUpdatesChanged, this, &UpdaterController::setCanCheckForUpdates);
    // The signal covers later changes only, so the present value is fetched once here.
    setCanCheckForUpdates(m_updater.canCheckForUpdates());
    m_automaticallyChecksForUpdates = m_updater.automaticallyChecksForUpdates();
}

// The updater is held by reference and called here, so it must outlive this object.
UpdaterController::~UpdaterController() { m_updater.setUserDriverDelegate(nullptr); }

void UpdaterController::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (enabled != m_automaticallyChecksForUpdates) {
        m_automaticallyChecksForUpdates = enabled;
        Q_EMIT automaticallyChecksForUpdatesChanged(enabled);
    }
    // Checked apart from the mirrored field, because the updater's own value can differ from it.
    // The field is already set by now, so a nested call with the same value emits nothing.
    if (m_updater.automaticallyChecksForUpdates() != enabled)
        m_updater.setAutomaticallyChecksForUpdates(enabled);
}

void UpdaterController::checkForUpdates() { m_updater.checkForUpdates(); }

void UpdaterController::willHandleShowingUpdate(bool handleShowingUpdate, const UpdateItem &update, bool userInitiated)
{
    // Starting from an empty reminder clears an older one when the user began the check or the
    // update is shown directly. Only false for both flags sets a version.
    UpdateReminder reminder;
    if (!handleShowingUpdate && !userInitiated)
        reminder.pendingVersion = update.displayVersion;
    setReminder(reminder);
    if (reminder.pendingVersion)
        Log::app().info("Update %{public}s available, showing a reminder", {*reminder.pendingVersion});
}

void UpdaterController::didReceiveUserAttention(const UpdateItem &) { setReminder({}); }

void UpdaterController::willFinishUpdateSession() { setReminder({}); }

void UpdaterController::setReminder(const UpdateReminder &reminder)
{
    if (reminder == m_reminder)
        return;
    m_reminder = reminder;
    Q_EMIT reminderChanged();
}

void UpdaterController::setCanCheckForUpdates(bool canCheck)
{
    if (canCheck == m_canCheckForUpdates)
        return;
    m_canCheckForUpdates = canCheck;
    Q_EMIT canCheckForUpdatesChanged(canCheck);
}

} // namespace larkspire
