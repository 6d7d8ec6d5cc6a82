#pragma once

#include "Platform/Linux/FeedTransport.h"
#include "Platform/Updater.h"
#include "Utilities/MainScheduler.h"

#include <QDateTime>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class UserDefaults;

/// The updater of this build: reads a small JSON feed ({"version": "2.1",
/// "releasePage": "https://…"}) and compares its version with the running one.
/// It never downloads or runs code: installing is the package manager's job,
/// so an update only leads to its release page, and only to an https page on
/// the feed's own host. No contact without a feed address, and scheduled
/// checks only while the user turned automatic checks on.
class FeedUpdater : public Updater {
    Q_OBJECT
public:
    /// What a user-started check found, for the dialog that shows it.
    struct CheckResult {
        enum class Kind { updateAvailable, upToDate, failed };
        Kind kind = Kind::failed;
        UpdateItem update;
        /// The failure's reason (plain text).
        QString message;
    };
    /// Shows a user-started check's result; true when the user chose to view
    /// the release page.
    using Presenter = std::function<bool(const CheckResult &)>;

    struct Options {
        /// Empty: no checks at all.
        QUrl feedURL;
        QString currentVersion;
        UserDefaults *defaults = nullptr;
        MainScheduler *scheduler = nullptr;
        Presenter presenter;
        std::function<bool(const QUrl &)> openURL;
        int checkIntervalMs = 24 * 60 * 60 * 1000;
        /// A scheduled check already due at start waits this long, so that it
        /// does not compete with the launch's own work.
        int dueCheckDelayMs = 5000;
        /// The wall clock the time of the last check is measured with.
        std::function<QDateTime()> now;
        qint64 maxFeedBytes = 64 * 1024;
        int timeoutMs = 30000;
        /// Makes the network transport at the first check; nullptr with a
        /// reason when it cannot. Empty: the module from its usual folders.
        std::function<std::unique_ptr<FeedTransport>(QString *error)> makeTransport;
    };

    /// The user default holding the automatic-check choice (off when absent).
    static const QString automaticChecksKey;
    /// The user default holding when the last check started (seconds since
    /// 1970, UTC), so that a start a day after it checks soon, not a day later.
    static const QString lastCheckKey;

    explicit FeedUpdater(Options options, QObject *parent = nullptr);
    ~FeedUpdater() override;

    bool hasFeed() const override { return m_options.feedURL.isValid() && !m_options.feedURL.isEmpty(); }
    bool canCheckForUpdates() const override;
    bool automaticallyChecksForUpdates() const override;
    QString automaticChecksSettingKey() const override { return automaticChecksKey; }
    void setAutomaticallyChecksForUpdates(bool enabled) override;
    void checkForUpdates() override;
    void setUserDriverDelegate(UpdaterUserDriverDelegate *delegate) override { m_delegate = delegate; }

    /// Dotted numbers compared part by part ("2.10" > "2.9", "1.0" == "1");
    /// nothing when either is not such a version.
    static std::optional<int> compareVersions(const QString &a, const QString &b);
    /// Whether the feed may be read: https, or http on a loopback address.
    static bool isAllowedFeed(const QUrl &url);
    /// What a feed's body says to a build of `currentVersion`: an update only
    /// with a release page on https at the feed's own host.
    static CheckResult evaluate(const QByteArray &body, const QString &currentVersion, const QUrl &feedURL);

private:
    void scheduleNextCheck();
    /// Milliseconds until the next scheduled check is due.
    int nextCheckDelay() const;
    void startCheck(bool userInitiated);
    void finishCheck(const FeedTransport::Reply &reply, bool userInitiated);
    void report(const CheckResult &result, bool userInitiated);
    void setChecking(bool checking);

    Options m_options;
    /// Made at the first check (FeedTransportModule): most starts never check.
    std::unique_ptr<FeedTransport> m_transport;
    UpdaterUserDriverDelegate *m_delegate = nullptr;
    std::shared_ptr<MainScheduler::Timer> m_nextCheck;
    bool m_checking = false;
};

} // namespace larkspire
