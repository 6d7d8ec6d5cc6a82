/*
 * Drives the feed updater through its controller against a local HTTP server, while a manual
 * scheduler stands in for passing time. Advancing the scheduler starts a check, the event loop
 * carries the exchange, and the outcome lands in the controller's reminder or in the fixture's
 * `shown` and `opened` lists. Tests wait for the request count or for a result before they check
 * anything. Others cover which feeds are allowed, how versions compare, how the transport module
 * is loaded, and the controller on top of a small counting updater.
 */
#include "Managers/UpdaterController.h"
#include "Platform/Linux/FeedTransportModule.h"
#include "Platform/Linux/FeedUpdater.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "support/LocalFeedServer.h"
#include "support/ManualScheduler.h"
#include "support/TestLogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// In milliseconds, the scheduler's unit: 86,400,000. Three days still fit in an int.
constexpr int kDay = 24 * 60 * 60 * 1000;

bool spinUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition that came true in the last pass still counts
    // when the deadline has expired.
    return done();
}

struct Fixture {
    explicit Fixture(const QUrl &feed, std::function<QDateTime()> now = {},
                     std::function<std::unique_ptr<FeedTransport>(QString *)> makeTransport = {})
    {
        FeedUpdater::Options options;
        options.now = std::move(now);
        options.makeTransport = std::move(makeTransport);
        options.feedURL = feed;
        // Feed versions are judged against this one: "1.0" is equal, "0.9.9" older and "2.0"
        // newer.
        options.currentVersion = QStringLiteral("1.0.0");
        options.defaults = &defaults;
        options.scheduler = &scheduler;
        // The return value is the user's answer: true goes on to open the release page, false
        // declines. The callbacks capture `this`, so the fixture must stay where it was built.
        options.presenter = [this](const FeedUpdater::CheckResult &result) {
            shown.push_back(result);
            return viewAnswer;
        };
        options.openURL = [this](const QUrl &url) {
            opened.push_back(url);
            return true;
        };
        updater = std::make_unique<FeedUpdater>(options);
        controller = std::make_unique<UpdaterController>(*updater);
    }
    /// Runs the daily check and waits for it to end.
    bool scheduledCheck(int requestsBefore, LocalFeedServer &server)
    {
        scheduler.advance(kDay);
        // Both conditions are needed. The request is counted while its answer is still on the way,
        // and only the controller being free again shows that the result was handled.
        return spinUntil([&] { return server.requests > requestsBefore && controller->canCheckForUpdates(); });
    }

    // The updater holds pointers to the defaults and the scheduler, and the controller refers to
    // the updater. Members are destroyed in reverse order, so users go before what they use; keep
    // this order.
    UserDefaults defaults;
    ManualScheduler scheduler;
    std::vector<FeedUpdater::CheckResult> shown;
    std::vector<QUrl> opened;
    bool viewAnswer = true;
    std::unique_ptr<FeedUpdater> updater;
    std::unique_ptr<UpdaterController> controller;
};

} // namespace

TEST(FeedUpdater, ScheduledCheckRaisesAReminderAndTheUserCheckClearsIt)
{
    LocalFeedServer server;
    server.answer(server.feed("2.0"));
    Fixture f(server.url());
    EXPECT_TRUE(f.controller->canCheckForUpdates());
    EXPECT_FALSE(f.controller->automaticallyChecksForUpdates());
    // Off until the user turns it on: no contact.
    f.scheduler.advance(3 * kDay);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests, 0);

    // Emptied first, so the message looked for below must come from this check.
    Log::clearEntries();
    f.controller->setAutomaticallyChecksForUpdates(true);
    QSignalSpy canCheck(f.controller.get(), &UpdaterController::canCheckForUpdatesChanged);
    ASSERT_TRUE(f.scheduledCheck(0, server));
    EXPECT_EQ(canCheck.count(), 2); // false during the check, then true again
    EXPECT_EQ(f.controller->reminder().pendingVersion, QStringLiteral("2.0"));
    EXPECT_TRUE(logged(QStringLiteral("Update 2.0 available, showing a reminder")));
    // A scheduled find only sets the reminder. The presenter is called for checks the user asked
    // for.
    EXPECT_TRUE(f.shown.empty());

    f.controller->checkForUpdates();
    // The check is under way as soon as the call returns, so a second one cannot be started
    // meanwhile.
    EXPECT_FALSE(f.controller->canCheckForUpdates());
    ASSERT_TRUE(spinUntil([&] { return !f.shown.empty(); }));
    EXPECT_EQ(f.shown.front().kind, FeedUpdater::CheckResult::Kind::updateAvailable);
    EXPECT_FALSE(f.controller->reminder().pendingVersion);
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened.front(), QUrl(QStringLiteral("https://127.0.0.1/releases/2.0")));
}

TEST(FeedUpdater, NothingRaisedForBadFeeds)
{
    LocalFeedServer server;
    Fixture f(server.url());
    f.controller->setAutomaticallyChecksForUpdates(true);
    struct Case {
        const char *what;
        QByteArray body;
        int status;
    };
    // The 404 and the oversized answer both carry the newer version 2.0, so only the status or the
    // size can rule them out. The last two are also newer, and fail by their release page alone:
    // one is not HTTPS, the other is on a different host than the feed.
    const Case cases[] = {
        {"equal version", server.feed("1.0"), 200},
        {"older version", server.feed("0.9.9"), 200},
        {"bad JSON", "{\"version\": ", 200},
        {"not a version", server.feed("two"), 200},
        {"404", server.feed("2.0"), 404},
        {"oversized", "{\"version\": \"2.0\", \"pad\": \"" + QByteArray(100 * 1024, 'x') + "\"}", 200},
        {"http release page", server.feed("2.0", QStringLiteral("http://127.0.0.1/releases")), 200},
        {"release page elsewhere", server.feed("2.0", QStringLiteral("https://evil.example/releases")), 200},
    };
    for (const Case &c : cases) {
        server.answer(c.body, c.status);
        // One fixture serves all cases, so the count is read anew each time. Waiting for it to
        // rise shows that the case was fetched and did not pass for lack of a check.
        const int before = server.requests;
        ASSERT_TRUE(f.scheduledCheck(before, server)) << c.what;
        EXPECT_FALSE(f.controller->reminder().pendingVersion) << c.what;
        EXPECT_TRUE(f.opened.empty()) << c.what;
    }
    // Failed scheduled checks stay silent; the user is told only after asking, as below.
    EXPECT_TRUE(f.shown.empty());

    // A user check shows the failure, opens nothing.
    server.answer(server.feed("2.0", QStringLiteral("http://127.0.0.1/releases")));
    f.controller->checkForUpdates();
    ASSERT_TRUE(spinUntil([&] { return !f.shown.empty(); }));
    EXPECT_EQ(f.shown.front().kind, FeedUpdater::CheckResult::Kind::failed);
    EXPECT_TRUE(f.opened.empty());
}

TEST(FeedUpdater, AttentionOrTheEndOfTheSessionClearsTheReminder)
{
    LocalFeedServer server;
    server.answer(server.feed("2.0"));
    Fixture f(server.url());
    f.controller->setAutomaticallyChecksForUpdates(true);
    ASSERT_TRUE(f.scheduledCheck(0, server));
    ASSERT_TRUE(f.controller->reminder().pendingVersion);
    f.controller->didReceiveUserAttention({QStringLiteral("2.0"), {}});
    EXPECT_FALSE(f.controller->reminder().pendingVersion);

    // One request has been answered by now, so this waits for the second. The feed still offers
    // 2.0, and the reminder comes back although it was cleared.
    ASSERT_TRUE(f.scheduledCheck(1, server));
    ASSERT_TRUE(f.controller->reminder().pendingVersion);
    f.controller->willFinishUpdateSession();
    EXPECT_FALSE(f.controller->reminder().pendingVersion);

    // A user check the user declines still ends the session: no reminder, nothing opened.
    ASSERT_TRUE(f.scheduledCheck(2, server));
    // The presenter now answers false, so the release page must stay closed although an update was
    // found.
    f.viewAnswer = false;
    f.controller->checkForUpdates();
    ASSERT_TRUE(spinUntil([&] { return !f.shown.empty(); }));
    EXPECT_FALSE(f.controller->reminder().pendingVersion);
    EXPECT_TRUE(f.opened.empty());
}

// Scheduled checks count from the last check, not from the start of this run:
// an application started each morning still checks once a day.
TEST(FeedUpdater, TheFirstScheduledCheckCountsFromTheLastOne)
{
    // A fixed clock makes the delays exact.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    const qint64 hour = 60 * 60 * 1000;
    struct Case {
        const char *what;
        std::optional<double> lastCheckSecondsAgo;
        qint64 expectedDelay;
    };
    // The delay is what remains of a day since the last check, kept between 5000 ms and one day.
    // An hour ago leaves 86,400,000 - 3,600,000 = 82,800,000 ms. At 86,399 seconds ago only 1000
    // ms remain, which is raised to 5000. A negative value puts the last check three hours in the
    // future, and the computed 27 hours are cut to one day.
    const Case cases[] = {
        {"never checked", std::nullopt, 5000},
        {"an hour ago", 3600.0, kDay - hour},
        {"two days ago", 2 * 86400.0, 5000},
        {"a second short of a day ago", 86399.0, 5000},
        {"clock set back", -3 * 3600.0, kDay},
    };
    for (const Case &c : cases) {
        // Nothing has to answer at this address: the scheduler is never advanced here, so no check
        // starts.
        Fixture f(QUrl(QStringLiteral("http://127.0.0.1:9/feed.json")), [now] { return now; });
        if (c.lastCheckSecondsAgo)
            f.defaults.setValue(FeedUpdater::lastCheckKey, double(now.toSecsSinceEpoch()) - *c.lastCheckSecondsAgo);
        // Turning checks on is what schedules the first one, so the stored time has to be in place
        // before.
        f.controller->setAutomaticallyChecksForUpdates(true);
        // Comparing the whole list also shows that exactly one timer is pending.
        EXPECT_EQ(f.scheduler.pendingDelays(), std::vector<qint64>({c.expectedDelay})) << c.what;
    }

    // A check stores when it started, and the next one is a whole interval later.
    LocalFeedServer server;
    server.answer(server.feed("1.0"));
    Fixture f(server.url(), [now] { return now; });
    f.controller->setAutomaticallyChecksForUpdates(true);
    // Nothing is stored yet in this fixture, so the first check is due after 5000 ms.
    f.scheduler.advance(5000);
    ASSERT_TRUE(spinUntil([&] { return server.requests == 1 && f.controller->canCheckForUpdates(); }));
    EXPECT_EQ(f.defaults.doubleValue(FeedUpdater::lastCheckKey), double(now.toSecsSinceEpoch()));
    EXPECT_EQ(f.scheduler.pendingDelays(), std::vector<qint64>({kDay}));
}

TEST(FeedUpdater, NoFeedNoContactAndOnlySecureFeeds)
{
    // Braces are needed: with parentheses, this line would declare a function.
    Fixture none{QUrl()};
    EXPECT_FALSE(none.controller->canCheckForUpdates());
    none.controller->setAutomaticallyChecksForUpdates(true);
    // Without a feed, turning checks on must not leave a timer behind.
    EXPECT_EQ(none.scheduler.pendingCount(), 0);

    EXPECT_TRUE(FeedUpdater::isAllowedFeed(QUrl(QStringLiteral("https://updates.example/feed.json"))));
    EXPECT_TRUE(FeedUpdater::isAllowedFeed(QUrl(QStringLiteral("http://127.0.0.1:8080/feed.json"))));
    EXPECT_FALSE(FeedUpdater::isAllowedFeed(QUrl(QStringLiteral("http://updates.example/feed.json"))));
    EXPECT_FALSE(FeedUpdater::isAllowedFeed(QUrl(QStringLiteral("file:///tmp/feed.json"))));

    // Parts are compared as numbers, so 10 is above 9, and missing parts count as zero, so "1.0"
    // equals "1".
    EXPECT_EQ(FeedUpdater::compareVersions(QStringLiteral("2.10"), QStringLiteral("2.9")), 1);
    EXPECT_EQ(FeedUpdater::compareVersions(QStringLiteral("1.0"), QStringLiteral("1")), 0);
    EXPECT_EQ(FeedUpdater::compareVersions(QStringLiteral("1.0"), QStringLiteral("1.0.1")), -1);
    // The result is an optional. This expects no value at all, because "1.0-beta" cannot be
    // compared; an optional holding 0 would count as true.
    EXPECT_FALSE(FeedUpdater::compareVersions(QStringLiteral("1.0-beta"), QStringLiteral("1.0")));
}

// Plain HTTP only to a loopback address, as Qt Network's reading of the URL's
// host judged it before the feed's network code moved into a module.
TEST(FeedUpdater, LoopbackFeedsAsQtNetworkJudgedThem)
{
    // The whole 127 block is loopback, in the short, hexadecimal, octal and single-number
    // spellings too: 2130706433 is 127 * 16777216 + 1. IPv6 counts as ::1 or as a mapped 127
    // address. Names, including localhost and an address with a trailing dot, are not addresses
    // and are refused.
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080/feed.json", true},
        {"http://127.255.1.2/feed.json", true},
        {"http://127.1/feed.json", true},
        {"http://0x7f.1/feed.json", true},
        {"http://2130706433/feed.json", true},
        {"http://0177.0.0.1/feed.json", true},
        {"http://[::1]/feed.json", true},
        {"http://[0:0:0:0:0:0:0:1]/feed.json", true},
        {"http://[::ffff:127.0.0.1]/feed.json", true},
        {"http://[::ffff:7f00:1]/feed.json", true},
        {"http://[::127.0.0.1]/feed.json", false},
        {"http://[::2]/feed.json", false},
        {"http://127.0.0.1./feed.json", false},
        {"http://128.0.0.1/feed.json", false},
        {"http://localhost/feed.json", false},
        {"http://127.0.0.1.example/feed.json", false},
        {"http://[::ffff:128.0.0.1]/feed.json", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromLatin1(c.url));
        // Qt Network is asked as well, so a wrong table entry can be told from a wrong answer by
        // the updater.
        EXPECT_EQ(QHostAddress(url.host()).isLoopback(), c.allowed) << "Qt Network reads it otherwise";
        EXPECT_EQ(FeedUpdater::isAllowedFeed(url), c.allowed);
    }
}

// The network transport is a module opened at the first check: found in the
// build tree or in an installed library folder; missing or damaged, a check
// fails with a message that says so, and the next one tries again.
TEST(FeedUpdater, TheTransportModuleIsOpenedAtTheFirstCheckAndItsAbsenceIsSaid)
{
    const QStringList usual = FeedTransportModule::defaultFolders();
    // The installed library folder comes first and the build tree last, which is why the built
    // module is looked up in the last entry.
    ASSERT_EQ(usual.size(), 2);
    EXPECT_TRUE(usual.front().endsWith(QStringLiteral("/larkspire"))) << usual.front().toStdString();
    const QString built = QDir(usual.back()).filePath(FeedTransportModule::fileName());
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();

    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // An installed program never looks in the tree it was built in.
    const QStringList installedProgram = FeedTransportModule::foldersFor(prefix.filePath(QStringLiteral("bin")));
    // For a program in a `bin` folder, the only place searched is `lib/larkspire` beside it.
    ASSERT_EQ(installedProgram.size(), 1);
    EXPECT_EQ(installedProgram.front(), prefix.filePath(QStringLiteral("lib/larkspire")));
    const QString installed = prefix.filePath(QStringLiteral("lib/larkspire"));
    const QString empty = prefix.filePath(QStringLiteral("empty"));
    const QString damaged = prefix.filePath(QStringLiteral("damaged"));
    for (const QString &folder : {installed, empty, damaged})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(built, QDir(installed).filePath(FeedTransportModule::fileName())));
    QFile garbage(QDir(damaged).filePath(FeedTransportModule::fileName()));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a library");
    garbage.close();

    LocalFeedServer server;
    server.answer(server.feed("2.0"));
    for (const QString &folder : {empty, damaged}) {
        SCOPED_TRACE(folder.toStdString());
        // Counts how often the updater asks for a transport, to show that a failed load is not
        // remembered.
        int attempts = 0;
        Fixture f(server.url(), {}, [&](QString *error) {
            ++attempts;
            return FeedTransportModule::load({folder}, error);
        });
        f.controller->checkForUpdates();
        // No waiting here: a module that cannot be loaded is reported before checkForUpdates
        // returns.
        ASSERT_EQ(f.shown.size(), 1u);
        EXPECT_EQ(f.shown.front().kind, FeedUpdater::CheckResult::Kind::failed);
        EXPECT_TRUE(f.shown.front().message.startsWith(QStringLiteral("Updates cannot be checked")))
            << f.shown.front().message.toStdString();
        EXPECT_TRUE(f.shown.front().message.contains(FeedTransportModule::fileName()))
            << f.shown.front().message.toStdString();
        // The failure must end the check, or the user could not try again.
        EXPECT_TRUE(f.controller->canCheckForUpdates());
        f.controller->checkForUpdates();
        EXPECT_EQ(attempts, 2);
        // Without a transport nothing can reach the server, so its count stays at 0 for the final
        // check below.
        EXPECT_EQ(server.requests, 0);
    }

    // The first folder that holds it wins; the check then reads the feed.
    Fixture f(server.url(), {}, [&](QString *error) { return FeedTransportModule::load({empty, installed}, error); });
    f.controller->checkForUpdates();
    ASSERT_TRUE(spinUntil([&] { return !f.shown.empty(); }));
    EXPECT_EQ(f.shown.front().kind, FeedUpdater::CheckResult::Kind::updateAvailable)
        << f.shown.front().message.toStdString();
    EXPECT_EQ(server.requests, 1);
}

TEST(UpdaterController, WritingTheUpdatersOwnValueWritesNothing)
{
    // The smallest updater that still counts writes; `automatic` starts as true so that the first
    // write below repeats the current value.
    class CountingUpdater : public Updater {
    public:
        bool canCheckForUpdates() const override { return true; }
        bool automaticallyChecksForUpdates() const override { return automatic; }
        void setAutomaticallyChecksForUpdates(bool enabled) override
        {
            automatic = enabled;
            ++writes;
        }
        void checkForUpdates() override {}
        void setUserDriverDelegate(UpdaterUserDriverDelegate *) override {}
        bool automatic = true;
        int writes = 0;
    } updater;
    UpdaterController controller(updater);
    EXPECT_TRUE(controller.automaticallyChecksForUpdates());
    EXPECT_TRUE(controller.canCheckForUpdates());
    controller.setAutomaticallyChecksForUpdates(true);
    // The controller compares with the updater's value first, so setting true over true is not
    // passed on.
    EXPECT_EQ(updater.writes, 0);
    controller.setAutomaticallyChecksForUpdates(false);
    EXPECT_EQ(updater.writes, 1);
    EXPECT_FALSE(updater.automatic);

    // A user check of an update clears any reminder; a scheduled one sets it.
    controller.willHandleShowingUpdate(false, {QStringLiteral("3.1"), {}}, false);
    EXPECT_EQ(controller.reminder().pendingVersion, QStringLiteral("3.1"));
    // The last argument tells whether the user started the check: false set the reminder above,
    // true clears it.
    controller.willHandleShowingUpdate(false, {QStringLiteral("3.1"), {}}, true);
    EXPECT_FALSE(controller.reminder().pendingVersion);
    controller.willHandleShowingUpdate(false, {QStringLiteral("3.1"), {}}, false);
    // The reminder was set again just before, so there is something to clear. With the first
    // argument true it goes away even though the check was a scheduled one.
    controller.willHandleShowingUpdate(true, {QStringLiteral("3.1"), {}}, false);
    EXPECT_FALSE(controller.reminder().pendingVersion);
}
