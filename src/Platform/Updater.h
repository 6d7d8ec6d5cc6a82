#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace larkspire {

/// One available update as the feed describes it.
struct UpdateItem {
    QString displayVersion;
    /// Where the user reads about the release and gets it.
    QUrl releasePage;
    friend bool operator==(const UpdateItem &, const UpdateItem &) = default;
};

/// Answers and reactions the updater asks of the application while it shows
/// an update (its user driver's delegate). Main thread.
class UpdaterUserDriverDelegate {
public:
    virtual ~UpdaterUserDriverDelegate() = default;
    /// Whether updates found by scheduled checks may become quiet reminders.
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    /// Whether the updater itself shows an update a scheduled check found.
    virtual bool shouldHandleShowingScheduledUpdate(const UpdateItem &update, bool immediateFocus) = 0;
    /// The updater is about to show (or leave to the application) `update`.
    virtual void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateItem &update, bool userInitiated) = 0;
    /// The user looked at the update.
    virtual void didReceiveUserAttention(const UpdateItem &update) = 0;
    /// The current check-and-show session ends.
    virtual void willFinishUpdateSession() = 0;
};

/// The software updater: scheduled and user-started checks of the update feed.
/// Main thread.
class Updater : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Whether this build has an update feed at all; without one no check ever
    /// runs, and the interface offers none.
    virtual bool hasFeed() const { return true; }
    /// Whether a check can start now.
    virtual bool canCheckForUpdates() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool enabled) = 0;
    /// The key of the user defaults that keeps the choice of automatic
    /// checks; empty when the updater keeps it elsewhere.
    virtual QString automaticChecksSettingKey() const { return {}; }
    /// A check started by the user; the updater shows its result itself.
    virtual void checkForUpdates() = 0;
    virtual void setUserDriverDelegate(UpdaterUserDriverDelegate *delegate) = 0;

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);
};

} // namespace larkspire
