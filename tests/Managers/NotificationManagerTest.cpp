/*
 * Drives a NotificationManager through its events and checks which notices reach a fake desktop
 * centre, with which identifier, wording and category. The fixture owns the centre, the settings,
 * two notification hubs and a clock; each test calls make before it uses the manager, then feeds
 * it events and reads the requests the centre has recorded. Much of what is checked is silence:
 * repeated events, a switched-off setting or an explained disappearance must add no request.
 * Several tests clear the recorded requests between stages while the manager keeps its memory of
 * what it has announced.
 */
#include "Managers/NotificationManager.h"

#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "support/DiskFixtures.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace larkspire;
using Request = UserNotifications::Request;

namespace {

const QDateTime kNoticeT0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);

/// A desktop centre that answers at once and records what it was asked.
class FakeCentre : public UserNotifications {
public:
    AuthorizationStatus status = AuthorizationStatus::authorized;
    // The answer to a permission request. It is separate from status, so a test can refuse the
    // request and still report another status at the next read.
    bool grants = true;
    int authorizationRequests = 0;
    int statusReads = 0;
    QList<Category> categories;
    QList<Request> requests;
    ResponseHandler handler;

    void setResponseHandler(ResponseHandler h) override { handler = std::move(h); }
    void setCategories(const QList<Category> &c) override { categories = c; }
    void authorizationStatus(std::function<void(AuthorizationStatus)> completion) override
    {
        ++statusReads;
        completion(status);
    }
    void requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion) override
    {
        ++authorizationRequests;
        completion(grants, std::nullopt);
    }
    void add(const Request &request, ErrorCompletion completion) override
    {
        requests.append(request);
        completion(std::nullopt);
    }
    std::optional<QString> openSystemNotificationSettings() override { return QStringLiteral("none here"); }

    // Identifiers in the order the requests were added, repeats included, so one comparison checks
    // the number, the order and the targets of the notices.
    QStringList ids() const
    {
        QStringList result;
        for (const Request &r : requests)
            result << r.identifier;
        return result;
    }
};

// The services hold plain pointers to the members here, so manager is declared last: members are
// destroyed in reverse order, and it goes before the objects it points to.
class NotificationManagerTest : public ::testing::Test {
protected:
    FakeCentre centre;
    UserDefaults defaults;
    NotificationCenter activation;
    NotificationCenter workspace;
    QDateTime now = kNoticeT0;
    // An empty set rather than std::nullopt: the manager does get an answer, and it names no
    // mounted path.
    std::optional<QSet<QString>> mounted = QSet<QString>{};
    std::unique_ptr<NotificationManager> manager;

    // Stores the setting before the manager is built. Passing std::nullopt leaves the key out, as
    // in settings where it was never written.
    void make(std::optional<bool> enabled = true)
    {
        if (enabled)
            defaults.setValue("notificationsEnabled", *enabled);
        NotificationManager::Services services;
        services.center = &centre;
        services.defaults = &defaults;
        services.activationNotifications = &activation;
        services.workspaceNotifications = &workspace;
        // Work meant for the main thread runs inside the call, so its effects can be checked on
        // the next line.
        services.performOnMain = [](std::function<void()> fn) { fn(); };
        services.mountedPaths = [this] { return mounted; };
        // Read through the fixture at each call, so a test can move the clock after the manager
        // exists.
        services.now = [this] { return now; };
        manager = std::make_unique<NotificationManager>(services);
    }
};

// Usage is a fraction: 0.92 appears as 92% in the notice. The volume's id, DATA-ID, ends the
// notice's identifier.
Volume dataVolume(double usage)
{
    Volume volume = test::makeVolume("Data", "DATA-ID", "disk4s1");
    volume.usagePercentage = usage;
    return volume;
}

} // namespace

TEST_F(NotificationManagerTest, SettingAndPermission)
{
    make(std::nullopt);
    manager->start();
    EXPECT_FALSE(manager->isEnabled()); // absent reads as off
    // The sum is zero only if both counts are. While off, start registers the categories but
    // neither reads the status nor asks for permission.
    EXPECT_EQ(centre.statusReads + centre.authorizationRequests, 0);
    ASSERT_EQ(centre.categories.size(), 2);
    EXPECT_EQ(centre.categories[0],
              (UserNotifications::Category{"keepAliveFailed", "reconnectNow", "Reconnect Now"}));
    EXPECT_EQ(centre.categories[1],
              (UserNotifications::Category{"passwordMissing", "enterPassword", "Enter Password…"}));

    manager->setEnabled(false); // same value: nothing written, nothing asked
    EXPECT_FALSE(defaults.contains("notificationsEnabled"));
    EXPECT_EQ(centre.authorizationRequests, 0);

    activation.post(NotificationManager::applicationDidBecomeActiveNotification);
    EXPECT_EQ(centre.statusReads, 0); // off: activation asks nothing

    // The setting and the permission are kept apart: after a refusal the setting stays stored as
    // on, and the manager reports that the system denies it.
    centre.grants = false;
    manager->setEnabled(true);
    EXPECT_TRUE(defaults.boolValue("notificationsEnabled"));
    EXPECT_EQ(centre.authorizationRequests, 1);
    EXPECT_TRUE(manager->isDeniedBySystem());
    EXPECT_FALSE(manager->isAuthorized());

    centre.status = UserNotifications::AuthorizationStatus::authorized;
    activation.post(NotificationManager::applicationDidBecomeActiveNotification);
    // The first status read of the test comes from this activation, so setEnabled made its request
    // without reading the status. A permission given later is picked up here without asking again.
    EXPECT_EQ(centre.statusReads, 1);
    EXPECT_TRUE(manager->isAuthorized());
    EXPECT_FALSE(manager->isDeniedBySystem());

    // The fake centre answers with an error text, which the manager turns into false.
    EXPECT_FALSE(manager->openSystemNotificationSettings());
}

TEST_F(NotificationManagerTest, StartAsksOnceWhenNotDetermined)
{
    // The one status that makes start go on from reading to asking. The fake then grants the
    // request, so the manager ends up authorized although status itself has not changed.
    centre.status = UserNotifications::AuthorizationStatus::notDetermined;
    make(true);
    manager->start();
    EXPECT_EQ(centre.statusReads, 1);
    EXPECT_EQ(centre.authorizationRequests, 1);
    EXPECT_TRUE(manager->isAuthorized());

    // A permission can also be withdrawn while the app runs; the next activation reads the status
    // and drops the authorization.
    centre.status = UserNotifications::AuthorizationStatus::denied;
    activation.post(NotificationManager::applicationDidBecomeActiveNotification);
    EXPECT_TRUE(manager->isDeniedBySystem());
    EXPECT_FALSE(manager->isAuthorized());
}

TEST_F(NotificationManagerTest, ResponsesRouteByAction)
{
    make(true);
    manager->start();
    int popovers = 0, sweeps = 0, shareSettings = 0;
    manager->openPopover = [&] { ++popovers; };
    manager->reconnectNow = [&] { ++sweeps; };
    manager->openShareSettings = [&] { ++shareSettings; };
    ASSERT_TRUE(centre.handler);
    // The numbers are running totals, not calls per action. After enterPassword the row is 1, 1, 1
    // because the two earlier actions have each added one, and an unknown action leaves all three
    // as they were.
    const struct {
        QString action;
        int popovers;
        int sweeps;
        int shareSettings;
    } cases[] = {
        {UserNotifications::defaultActionIdentifier, 1, 0, 0},
        {"reconnectNow", 1, 1, 0},
        {"enterPassword", 1, 1, 1},
        {"somethingElse", 1, 1, 1},
    };
    for (const auto &c : cases) {
        centre.handler(c.action);
        EXPECT_TRUE(test::spinUntil(
            [&] { return popovers == c.popovers && sweeps == c.sweeps && shareSettings == c.shareSettings; }, 2000))
            << c.action.toStdString();
    }
    // The last row expects totals that are already reached, so its wait can end before anything
    // has run. Processing the events gives a late, unwanted call the chance to show in the counts.
    QCoreApplication::processEvents();
    EXPECT_EQ(popovers, 1);
    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(shareSettings, 1);
}

TEST_F(NotificationManagerTest, KeepAliveEvents)
{
    make(true);
    const QString share = "share.11111111-1111-4111-8111-111111111111";
    const QString volume = "volume.STICK";
    struct Step {
        QString target;
        bool success;
        std::optional<QString> title;
    };
    // A notice comes at the second failure in a row, counted per target. The share fails twice and
    // is announced, its third failure is silent, and its success is announced because the failure
    // was. The volume has one failure before its success, so neither is; its last failure starts a
    // new count at one.
    const Step steps[] = {
        {share, false, std::nullopt},
        {volume, false, std::nullopt}, // counted under its own key
        {share, false, "Cannot Reconnect"},
        {share, false, std::nullopt},
        {share, true, "Reconnected"},
        {volume, true, std::nullopt}, // one failure then success: nothing
        {volume, false, std::nullopt},
    };
    int index = 0;
    for (const Step &step : steps) {
        const qsizetype before = centre.requests.size();
        manager->keepAliveResult(step.target, "Projects", step.success);
        if (step.title) {
            ASSERT_EQ(centre.requests.size(), before + 1) << index;
            EXPECT_EQ(centre.requests.last().title, *step.title) << index;
            EXPECT_EQ(centre.requests.last().identifier, "keepAlive." + step.target) << index;
        } else {
            EXPECT_EQ(centre.requests.size(), before) << index;
        }
        ++index;
    }
    // Request 0 is the failure and request 1 the recovery. The failure's category brings the
    // Reconnect Now button; the recovery has no category and so no button.
    EXPECT_EQ(centre.requests[0].categoryIdentifier, std::optional<QString>("keepAliveFailed"));
    EXPECT_EQ(centre.requests[0].body, "Larkspire couldn't reconnect “Projects”. It will keep trying.");
    EXPECT_EQ(centre.requests[1].categoryIdentifier, std::nullopt);
    EXPECT_EQ(centre.requests[1].body, "“Projects” is mounted again.");

    // Off: the throttle is not touched; off then on: two failures again.
    manager->keepAliveResult(share, "Projects", false);
    // The share and the volume each have one failure since their last success. Switching off drops
    // both counts.
    manager->setEnabled(false);
    EXPECT_TRUE(manager->keepAliveThrottle().failureCounts.isEmpty());
    manager->keepAliveResult(share, "Projects", false);
    manager->keepAliveResult(share, "Projects", false);
    EXPECT_TRUE(manager->keepAliveThrottle().failureCounts.isEmpty());
    // Had the share's earlier failure survived, the first call after this would be its second and
    // would already post.
    manager->setEnabled(true);
    const qsizetype before = centre.requests.size();
    manager->keepAliveResult(share, "Projects", false);
    EXPECT_EQ(centre.requests.size(), before);
    manager->keepAliveResult(share, "Projects", false);
    EXPECT_EQ(centre.requests.size(), before + 1);
}

TEST_F(NotificationManagerTest, OneOffEvents)
{
    make(true);
    const QUuid share = QUuid::fromString(QStringLiteral("22222222-2222-4222-8222-222222222222"));
    // Without an error text the notice says Unknown error. The second call is silent because this
    // share has been announced; only forgetLoginMountFailure lets the third one through, which is
    // why two requests are expected from three calls.
    manager->loginMountFailed(share, "Media", std::nullopt);
    manager->loginMountFailed(share, "Media", QStringLiteral("again"));
    manager->forgetLoginMountFailure(share);
    manager->loginMountFailed(share, "Media", QStringLiteral("Server gone"));
    ASSERT_EQ(centre.ids(), (QStringList{"loginMount.22222222-2222-4222-8222-222222222222",
                                         "loginMount.22222222-2222-4222-8222-222222222222"}));
    EXPECT_EQ(centre.requests[0].body, "Larkspire couldn't mount “Media” after several tries: Unknown error");
    EXPECT_EQ(centre.requests[1].body, "Larkspire couldn't mount “Media” after several tries: Server gone");

    centre.requests.clear();
    manager->wakeRemountUnfinished({"A", "B"});
    manager->sleepUnmountLeftoverMounted({"A", "B"});
    manager->sleepUnmountTimedOut(SleepUnmountUnfinished::disks);
    manager->blockedVolumeStillMounted("Old", "33333333-3333-4333-8333-333333333333");
    manager->sharePasswordRejected(share, "Media");
    // A missing password takes the rejection's place, in its own words.
    manager->sharePasswordMissing(share, "Media");
    ASSERT_EQ(centre.ids(), (QStringList{"wakeRemountUnfinished", "sleepUnmountLeftover", "sleepUnmount",
                                         "blocked.33333333-3333-4333-8333-333333333333",
                                         "passwordRejected.22222222-2222-4222-8222-222222222222",
                                         "passwordRejected.22222222-2222-4222-8222-222222222222"}));
    EXPECT_EQ(centre.requests[5].title, "No Saved Password");
    EXPECT_EQ(centre.requests[5].categoryIdentifier, NotificationManager::passwordMissingCategory);
    EXPECT_TRUE(centre.requests[5].body.startsWith("No saved password was found for “Media”"))
        << qPrintable(centre.requests[5].body);
    // The comparison with wakeNotRemountedText shows only that the notice uses that text; the line
    // after it checks that the count and the names are in it.
    EXPECT_EQ(centre.requests[0].body, NotificationManager::wakeNotRemountedText(2, "A, B"));
    EXPECT_TRUE(centre.requests[0].body.contains("2 items") && centre.requests[0].body.contains("A, B"));
    EXPECT_EQ(centre.requests[1].body,
              "Larkspire could not unmount these disks before the computer went to sleep: A, B.");
    EXPECT_TRUE(NotificationManager::wakeNotRemountedText(1, "A").startsWith("1 item was"));

    // Not authorized: the idle unmount is left to the caller.
    centre.requests.clear();
    // This test has not called start yet, so the manager has not learned that the centre allows
    // notices. The events above were posted regardless; this one needs the authorization, and its
    // result tells the caller whether a notice was posted.
    EXPECT_FALSE(manager->idleUnmounted("Unmounted Stick.", "STICK"));
    EXPECT_TRUE(centre.requests.isEmpty());
    manager->start();
    EXPECT_TRUE(manager->idleUnmounted("Unmounted Stick.", "STICK"));
    // With an empty list, value(0) gives a default Request, so a missing notice fails the
    // comparison instead of reading past the end. The closing braces stand for no category.
    EXPECT_EQ(centre.requests.value(0), (Request{"idle.STICK", "Unmount When Idle", "Unmounted Stick.", {}}));

    // Nothing at all while off.
    manager->setEnabled(false);
    centre.requests.clear();
    manager->sleepUnmountTimedOut(SleepUnmountUnfinished::disks);
    // The authorization from start still stands, but the setting is off, and that alone is enough
    // for false.
    EXPECT_FALSE(manager->idleUnmounted("x", "STICK"));
    EXPECT_TRUE(centre.requests.isEmpty());
}

TEST_F(NotificationManagerTest, TheAfterWakeNoticeNamesSharesLeftMountedAsItNamesVolumes)
{
    make(true);
    struct Case {
        QStringList volumes;
        QStringList shares;
        const char *title;
        const char *body;
    };
    // The title and the noun depend on which lists have entries. The names are joined with the
    // volumes first, so A and B with Media give “A, B, Media”.
    const Case cases[] = {
        {{"A"}, {}, "Disks Were Not Unmounted Before Sleep",
         "Larkspire could not unmount these disks before the computer went to sleep: A."},
        {{}, {"Media"}, "Shares Were Not Unmounted Before Sleep",
         "Larkspire could not unmount these network shares before the computer went to sleep: Media."},
        {{"A", "B"}, {"Media"}, "Disks and Shares Were Not Unmounted Before Sleep",
         "Larkspire could not unmount these disks and network shares before the computer went to sleep: A, B, "
         "Media."},
    };
    for (const Case &c : cases) {
        centre.requests.clear();
        manager->sleepUnmountLeftoverMounted(c.volumes, c.shares);
        // One call gives one notice even when both lists have entries, and the identifier is the
        // same in all three cases.
        ASSERT_EQ(centre.requests.size(), 1);
        EXPECT_EQ(centre.requests[0].identifier, "sleepUnmountLeftover");
        EXPECT_EQ(centre.requests[0].title, c.title);
        EXPECT_EQ(centre.requests[0].body, c.body);
    }
}

TEST_F(NotificationManagerTest, TheSleepTimeOutNoticeNamesWhatWasStillUnderWay)
{
    make(true);
    struct Case {
        SleepUnmountUnfinished unfinished;
        const char *body;
    };
    // The advice follows what was unfinished: wherever disks are involved the text says to check
    // them before disconnecting, while shares alone get the remark that they may have stayed
    // mounted.
    const Case cases[] = {
        {SleepUnmountUnfinished::disks, "Some disks were still unmounting when the computer went to sleep. Check that "
                                        "they are unmounted before disconnecting them."},
        {SleepUnmountUnfinished::shares, "Some network shares were still unmounting when the computer went to sleep. "
                                         "They may have stayed mounted."},
        {SleepUnmountUnfinished::disksAndShares,
         "Some disks and network shares were still unmounting when the computer went to sleep. Check that the disks "
         "are unmounted before disconnecting them."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        centre.requests.clear();
        manager->sleepUnmountTimedOut(c.unfinished);
        ASSERT_EQ(centre.requests.size(), 1);
        EXPECT_EQ(centre.requests[0].identifier, "sleepUnmount");
        EXPECT_EQ(centre.requests[0].title, "Unmount Before Sleep Unfinished");
        EXPECT_EQ(centre.requests[0].body, c.body);
    }
}

TEST_F(NotificationManagerTest, DiskRefreshEvents)
{
    make(true);
    PhysicalDisk failing = test::makeDisk("disk5", PhysicalDiskType::physical, {});
    // Without a name the notice falls back on the connection type, hence “USB” in the expected
    // body.
    failing.name = std::nullopt;
    failing.connectionType = "USB";
    failing.smartStatus = SMARTStatus::failing;
    PhysicalDisk data = test::makeDisk("disk4", PhysicalDiskType::physical, {dataVolume(0.92)});

    manager->disksRefreshed({data, failing}, {}, {}, {});
    manager->disksRefreshed({data, failing}, {}, {}, {});
    // Two refreshes with the same disks give one notice each for the failing disk and the full
    // volume. The SMART notice comes first although the full disk is first in the list.
    ASSERT_EQ(centre.ids(), (QStringList{"smart.disk5", "lowSpace.DATA-ID"}));
    EXPECT_EQ(centre.requests[0].body, "“USB” reports a failing SMART status. Back up its data now.");
    EXPECT_EQ(centre.requests[1].title, "Volume Almost Full");
    EXPECT_EQ(centre.requests[1].body,
              "“Data” is 92% full. Free up space before copies and backups start failing.");

    // The poll only feeds the low-space warning.
    centre.requests.clear();
    // The reading of 50% arms the warning again after 92% was announced above. Without it, the
    // next poll would find a volume already known to be full and stay silent.
    PhysicalDisk emptier = test::makeDisk("disk4", PhysicalDiskType::physical, {dataVolume(0.5)});
    manager->diskUsagePolled({emptier});
    manager->diskUsagePolled({data});
    EXPECT_EQ(centre.ids(), (QStringList{"lowSpace.DATA-ID"}));

    // Off: trackers do not move, so turning on again announces what is new to them.
    manager->setEnabled(false);
    PhysicalDisk otherFailing = failing;
    // A new id is needed because disk5 has been announced already and would be silent in any case.
    otherFailing.id = "disk6";
    manager->disksRefreshed({otherFailing}, {}, {}, {});
    manager->setEnabled(true);
    centre.requests.clear();
    manager->disksRefreshed({otherFailing}, {}, {}, {});
    EXPECT_EQ(centre.ids(), (QStringList{"smart.disk6"}));
}

TEST_F(NotificationManagerTest, ShareLowSpace)
{
    make(true);
    const QUuid named = QUuid::fromString(QStringLiteral("44444444-4444-4444-8444-444444444444"));
    const QUuid unnamed = QUuid::fromString(QStringLiteral("55555555-5555-4555-8555-555555555555"));
    const QUuid readOnly = QUuid::fromString(QStringLiteral("66666666-6666-4666-8666-666666666666"));
    // A total of 1000 with 50 left means 950 used, the 95% in the notice. All three shares get
    // this same usage, so only the name and the read-only set can make a difference.
    const ShareUsage full{1000, 50};
    const QHash<QUuid, ShareUsage> usage{{named, full}, {unnamed, full}, {readOnly, full}};
    const QHash<QUuid, QString> names{{named, "Media"}, {readOnly, "Archive"}};
    for (int i = 0; i < 2; ++i)
        manager->sharesRefreshed(usage, {named, unnamed, readOnly}, names, {readOnly});
    names.value(unnamed); // unnamed stays unannounced even once it has a name
    // The usage is unchanged and only the name is new. The share counted as full while it had no
    // name, so it is not announced now.
    manager->sharesRefreshed(usage, {named, unnamed, readOnly},
                             {{named, "Media"}, {unnamed, "Late"}, {readOnly, "Archive"}}, {readOnly});
    ASSERT_EQ(centre.ids(), (QStringList{"lowSpace.share.44444444-4444-4444-8444-444444444444"}));
    EXPECT_EQ(centre.requests[0].title, "Network Share Almost Full");
    EXPECT_EQ(centre.requests[0].body, "“Media” is 95% full. Free up space before copies and backups start failing.");

    defaults.setValue("lowSpaceWarningEnabled", false);
    centre.requests.clear();
    manager->sharesRefreshed(usage, {named}, names, {});
    EXPECT_TRUE(centre.requests.isEmpty());
}

TEST_F(NotificationManagerTest, RemovalWarning)
{
    make(true);
    manager->start();
    const PhysicalDisk stick = test::makeDisk("disk4", PhysicalDiskType::physical,
                                              {test::makeVolume("UNTITLED", "disk4s1", "disk4s1")});
    // Off: nothing watched.
    manager->disksRefreshed({stick}, {}, {}, {});
    manager->disksRefreshed({}, {}, {}, {});
    EXPECT_TRUE(centre.requests.isEmpty());

    defaults.setValue("unexpectedRemovalWarningEnabled", true);
    // Empties the log so that the entry looked for below can come only from this removal.
    Log::clearEntries();
    manager->disksRefreshed({stick}, {}, {}, {});
    now = now.addSecs(5);
    // A removal is a disk present in one refresh and gone in the next; no separate event reports
    // it. The notice is keyed by the volume's id, disk4s1, not by the disk's.
    manager->disksRefreshed({}, {}, {}, {});
    ASSERT_EQ(centre.ids(), (QStringList{"removed.disk4s1"}));
    EXPECT_EQ(centre.requests[0].title, "Disconnected Without Ejecting");
    EXPECT_EQ(centre.requests[0].body, "“UNTITLED” was disconnected without being ejected. Check your files.");
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message.contains("disappeared without being ejected.");
    EXPECT_TRUE(logged);

    // An announced unmount explains the disappearance.
    centre.requests.clear();
    manager->disksRefreshed({stick}, {}, {}, {});
    // The announcement names the volume by its path, not its device. It still explains the
    // disappearance when the refresh comes 8 seconds later.
    workspace.post(Workspace::WillUnmountNotification,
                   {{Workspace::VolumeURLKey, QUrl::fromLocalFile("/Volumes/UNTITLED/")}});
    now = now.addSecs(8);
    manager->disksRefreshed({}, {}, {}, {});
    EXPECT_TRUE(centre.requests.isEmpty());

    // Wake: quiet for 30 s.
    manager->disksRefreshed({stick}, {}, {}, {});
    workspace.post(Workspace::WillSleepNotification);
    workspace.post(Workspace::DidWakeNotification);
    // Sleep and wake were posted without moving the clock, so the disk vanishes 29 seconds after
    // the wake, just inside the quiet 30.
    now = now.addSecs(29);
    manager->disksRefreshed({}, {}, {}, {});
    EXPECT_TRUE(centre.requests.isEmpty());
}
