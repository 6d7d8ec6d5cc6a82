#pragma once

#include "Platform/Updater.h"

#include <QObject>
#include <QString>
#include <optional>

namespace larkspire {

/// An update a scheduled check found and the user has not looked at yet; the
/// tray icon's dot and the popover's banner show while it is set.
struct UpdateReminder {
    std::optional<QString> pendingVersion;
    friend bool operator==(const UpdateReminder &, const UpdateReminder &) = default;
};

/// Connects the application to the updater: mirrors whether a check can start,
/// the automatic-check setting, runs user checks, and turns an update found by
/// a scheduled check into a quiet reminder instead of a window. Main thread.
class UpdaterController : public QObject, public UpdaterUserDriverDelegate {
    Q_OBJECT
public:
    explicit UpdaterController(Updater &updater, QObject *parent = nullptr);
    ~UpdaterController() override;

    /// Whether this build has an update feed; without one the views offer no check.
    bool hasUpdateFeed() const { return m_updater.hasFeed(); }
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    bool automaticallyChecksForUpdates() const { return m_automaticallyChecksForUpdates; }
    /// Stored, then written to the updater only when it holds another value.
    void setAutomaticallyChecksForUpdates(bool enabled);
    const UpdateReminder &reminder() const { return m_reminder; }
    void checkForUpdates();

    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    bool shouldHandleShowingScheduledUpdate(const UpdateItem &, bool) override { return false; }
    void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateItem &update, bool userInitiated) override;
    void didReceiveUserAttention(const UpdateItem &update) override;
    void willFinishUpdateSession() override;

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged(bool enabled);
    void reminderChanged();

private:
    void setReminder(const UpdateReminder &reminder);
    void setCanCheckForUpdates(bool canCheck);

    Updater &m_updater;
    bool m_canCheckForUpdates = false;
    bool m_automaticallyChecksForUpdates = false;
    UpdateReminder m_reminder;
};

} // namespace larkspire
