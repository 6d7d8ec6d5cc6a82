// Mounting saved shares on the simulated Mac: opening the folder after the
// user's mount, the login mounts with their retries and the forced remount.

#include "Managers/NetworkMountManager.h"

#include "Managers/LoginMountRetrier.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/Log.h"
#include "Utilities/Shell.h"
#include "Utilities/UUIDText.h"
#include "support/SharesOnSimulatedMac.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Runs the manager with shortened seconds, waits for its remounts, and can look at the simulated
// machine's mounts directly to compare them with what the manager believes.
class ShareMountTest : public SharesOnSimulatedMac {
protected:
    // Login retries of 15 to 120 seconds take 30 to 240 ms.
    int millisecondsPerSecond() const override { return 2; }

    // Waits for the answer, for at most 20 seconds. Without one the result is std::nullopt, which
    // equals neither true nor false, so a missing answer fails the callers' comparisons as well.
    std::optional<bool> remount(const NetworkShare &share, bool isStale)
    {
        std::optional<bool> answer;
        manager->forceRemount(share, isStale, [&](bool success) { answer = success; });
        EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }, 20000));
        return answer;
    }

    /// Mounts the share with NetFS at `folder`, as another program would.
    void mountElsewhere(const NetworkShare &share, const QString &folder)
    {
        // A failed ASSERT leaves only this helper and not the test, so the caller checks for
        // itself that the share is mounted.
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList mountPoints;
        ASSERT_EQ(services->netFS().mountURLSync(QUrl("smb://nas.local/" + share.sharePath), folder,
                                                 QStringLiteral("alice"), QStringLiteral("wonderland"), {},
                                                 {{"MountAtMountDir", true}}, &mountPoints),
                  0);
        // The mount was made without the manager, which needs a refresh to learn of it before the
        // test goes on.
        refreshNow();
    }

    // Reads the machine's own list and not the manager's state, and compares the folder exactly,
    // letter case included.
    bool machineHasMountAt(const QString &folder) const
    {
        for (const QJsonValue &mount : mac.state().value("networkMounts").toArray())
            if (mount.toObject().value("mountPoint").toString() == folder)
                return true;
        return false;
    }

    /// Installs this test's manager as the shared one while the test runs.
    struct SharedManager {
        // setShared hands back the manager it replaces, which is kept for the destructor.
        explicit SharedManager(NetworkMountManager *manager) : previous(NetworkMountManager::setShared(manager)) {}
        // Runs also when an ASSERT leaves the test early, so later tests do not find a pointer to
        // a destroyed manager.
        ~SharedManager() { NetworkMountManager::setShared(previous); }
        NetworkMountManager *previous;
    };
};

} // namespace

// Calls the opening step directly, with no mount before it, for six triggers with the setting on
// and off.
TEST_F(ShareMountTest, OnlyMountsTheUserAskedForOpenTheFolder)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const QUrl folder = QUrl::fromLocalFile(manager->getMountPoint(media) + "/");
    struct Case {
        MountTrigger trigger;
        bool opens;
    };
    const Case cases[] = {{MountTrigger::popover, true},    {MountTrigger::mountAll, true},
                          {MountTrigger::shortcuts, true},  {MountTrigger::keepAlive, false},
                          {MountTrigger::wake, false},      {MountTrigger::automatic, false}};
    for (const bool setting : {true, false}) {
        scope->defaults().setValue(NetworkMountManager::openFinderAfterMountKey, setting);
        for (const Case &c : cases) {
            SCOPED_TRACE(int(c.trigger));
            // The list of opened URLs keeps growing over the loops, so each case compares the
            // number before and after.
            const qsizetype before = openedURLs().size();
            manager->openInFinderAfterMounting(media, c.trigger);
            EXPECT_EQ(openedURLs().size() - before, setting && c.opens ? 1 : 0);
        }
    }
    // Three triggers open the folder while the setting is on and none while it is off, which makes
    // three entries in all.
    EXPECT_EQ(openedURLs(), (QList<QUrl>{folder, folder, folder}));
    EXPECT_TRUE(openedURLs().first().path().endsWith("/larkspire/Media/"));
}

TEST_F(ShareMountTest, RemountAtTheShareOwnFolderUnmountsAndMountsAgain)
{
    for (const bool isStale : {true, false}) {
        SCOPED_TRACE(isStale);
        // The share from the first pass is still mounted at the end of it, so the second pass uses
        // another one.
        const NetworkShare media = isStale ? saved("Media", "Media", "alice") : saved("Public", "Public");
        mountNow(media);
        const QString folder = manager->getMountPoint(media);
        const qsizetype before = commands().size();

        EXPECT_EQ(remount(media, isStale), true);
        ASSERT_EQ(commands().size(), before + 1);
        EXPECT_EQ(commands().last().executable, paths->umount());
        // A stale mount is unmounted with -f, a responsive one without it.
        const QStringList expected = isStale ? QStringList{"-f", folder} : QStringList{folder};
        EXPECT_EQ(commands().last().arguments, expected);
        EXPECT_EQ(commands().last().timeout, 15);
        EXPECT_TRUE(manager->isMounted(media));
        EXPECT_TRUE(machineHasMountAt(folder));
    }
}

// A remount must not move a share that was mounted somewhere other than its own folder. It answers
// true, because the share is mounted, and runs no command.
TEST_F(ShareMountTest, ShareMountedAtAnotherFolderIsLeftAlone)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const QString other = home.path() + "/Other/Media";
    mountElsewhere(media, other);
    ASSERT_TRUE(manager->isMounted(media));

    EXPECT_EQ(remount(media, true), true);
    EXPECT_TRUE(commands().isEmpty());
    EXPECT_TRUE(machineHasMountAt(other));

    // A difference of letter case or a trailing "/" is still its own folder.
    NetworkShare custom = media;
    // Differs from the real folder only in "MEDIA" for "Media" and in the final slash, so it now
    // counts as the share's own folder and the remount goes ahead.
    custom.customMountPoint = home.path() + "/Other/MEDIA/";
    store->updateNetworkShare(custom);
    refreshNow();
    EXPECT_EQ(remount(custom, false), true);
    ASSERT_EQ(commands().size(), 1);
    // umount is given the folder as it is really mounted, not the spelling in the share's
    // settings.
    EXPECT_EQ(commands().first().arguments, QStringList{other});
}

// With nothing to unmount, the remount goes straight to the mount and runs no umount, even when
// the caller calls the share stale.
TEST_F(ShareMountTest, UnmountedShareIsMountedDirectly)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    EXPECT_EQ(remount(media, true), true);
    EXPECT_TRUE(commands().isEmpty());
    EXPECT_TRUE(manager->isMounted(media));
}

// When the unmount fails and the share is still there, the answer depends on its state: false for
// a stale mount, which is still unusable, and true for one that was not stale and simply stays
// mounted.
TEST_F(ShareMountTest, FailedUnmountOfAShareStillMountedAnswersByStaleness)
{
    for (const bool isStale : {true, false}) {
        SCOPED_TRACE(isStale);
        const NetworkShare media = isStale ? saved("Media", "Media", "alice") : saved("Public", "Public");
        mountNow(media);
        const QString folder = manager->getMountPoint(media);
        fault({"umount", "--target", folder, "--fail", "umount(" + folder + "): Resource busy", "--exit", "16"});
        Log::clearEntries();
        // The log message contains the share's name and folder, so private values are revealed
        // while the remount runs.
        Log::setRevealPrivate(true);
        EXPECT_EQ(remount(media, isStale), !isStale);
        Log::setRevealPrivate(false);
        EXPECT_TRUE(machineHasMountAt(folder));
        const QString expected = "Unmount before remounting " + media.name + " failed (exit 16): umount(";
        bool logged = false;
        // Compares only the beginning, up to the exit code and the start of umount's own text.
        for (const LogEntry &entry : Log::entries())
            logged |= entry.message.startsWith(expected);
        EXPECT_TRUE(logged);
    }
}

// What counts after a failed umount is whether the share is still mounted, not the exit code: here
// it is gone, so the remount carries on.
TEST_F(ShareMountTest, FailedUnmountOfAShareThatWentAnywayMountsItAgain)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    mountNow(media);
    const QString folder = manager->getMountPoint(media);
    // The unmount happens but reports a failure.
    interceptCommand = [](const Command &command) -> std::optional<ProcessResult> {
        // Runs the real command first, so the mount disappears, and then reports exit code 1 in
        // place of the real 0.
        ProcessResult real = runProcess(command.executable, command.arguments, std::nullopt, command.timeout);
        EXPECT_EQ(real.exitCode, 0);
        ProcessResult reported;
        reported.exitCode = 1;
        reported.stderr = QStringLiteral("umount: strange answer");
        return reported;
    };
    EXPECT_EQ(remount(media, true), true);
    EXPECT_TRUE(manager->isMounted(media));
    EXPECT_TRUE(machineHasMountAt(folder));
}

// Suppression marks a share that the user unmounted. A remount respects it, answers false and
// mounts nothing.
TEST_F(ShareMountTest, RemountOfAShareTheUserUnmountedMountsNothing)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    keepAlive->suppress(media.id);
    EXPECT_EQ(remount(media, false), false);
    EXPECT_FALSE(manager->isMounted(media));
    EXPECT_TRUE(mac.state().value("networkMounts").toArray().isEmpty());
}

TEST_F(ShareMountTest, RetryOfLoginMountsWithNothingPendingDoesNotRefresh)
{
    saved("Later", "Public"); // not marked for login
    manager->mountAllAutoShares();
    // Lets the work begun by the login mounts finish, so that its table reads are not counted
    // against the retry.
    Dispatch::waitForGlobalIdle();
    const int reads = tableReads.load();
    manager->retryLoginMounts();
    // Main-thread and background work can start one another, so a few rounds of both are run
    // before the count is trusted.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        Dispatch::waitForGlobalIdle();
    }
    EXPECT_EQ(tableReads.load(), reads);
    EXPECT_FALSE(manager->loginMounts().hasPendingShares());
}

// Follows one failed login mount through both owners: while keep-alive is on the retrier leaves it
// alone, and once that is off the retrier mounts it.
TEST_F(ShareMountTest, LoginShareRetriedByItsTimerOnlyWhileKeepAliveIsOff)
{
    SharedManager shared(manager.get());
    NetworkShare media = saved("Media", "Media", "alice");
    media.mountAtLogin = true;
    store->updateNetworkShare(media);
    // Without --times the fault does not last, so the later retry succeeds; the next test passes
    // --times 0 to make every attempt fail.
    fault({"netfs", "--target", "smb://nas.local/Media", "--status", "64"});

    ASSERT_TRUE(keepAlive->isEnabled());
    manager->mountAllAutoShares();
    LoginMountRetrier &retrier = manager->loginMounts();
    // The first, failed login mount sets the timer, even while keep-alive is on.
    ASSERT_TRUE(spinUntil([&] { return retrier.hasTimer(); }, 20000));
    // Keep-alive covers login shares while it is on: the timer fires and retries nothing.
    ASSERT_TRUE(spinUntil([&] { return !retrier.hasTimer(); }, 5000));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        Dispatch::waitForGlobalIdle();
    }
    EXPECT_TRUE(retrier.mountingIDs().isEmpty());
    // The timer fired, but no attempt was made, so none of the share's retries is used up.
    EXPECT_EQ(retrier.retries().value(media.id), 0);
    EXPECT_FALSE(manager->isMounted(media));

    // Turning keep-alive off hands the share to the retrier, which refreshes and retries.
    keepAlive->setEnabled(false);
    // The mount is published a main-queue turn before the retrier hears of its end.
    ASSERT_TRUE(spinUntil([&] { return manager->isMounted(media) && retrier.mountingIDs().isEmpty(); }, 20000));
    EXPECT_EQ(retrier.pendingIDs().size(), 0);
    EXPECT_TRUE(notifications.loginMountFailures.isEmpty());
}

TEST_F(ShareMountTest, LoginShareIsGivenUpAfterFiveRetriesAndReportedOnce)
{
    // With keep-alive on the retrier would not retry at all, and the share would never be given
    // up.
    keepAlive->setEnabled(false);
    NetworkShare media = saved("Media", "Media", "alice");
    media.mountAtLogin = true;
    store->updateNetworkShare(media);
    fault({"netfs", "--target", "smb://nas.local/Media", "--status", "64", "--times", "0"});

    manager->mountAllAutoShares();
    ASSERT_TRUE(spinUntil([&] { return !notifications.loginMountFailures.isEmpty(); }, 30000));
    // Goes on for a few rounds after the first notice, so that a second one would be seen by the
    // count below.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        Dispatch::waitForGlobalIdle();
    }
    ASSERT_EQ(notifications.loginMountFailures.size(), 1);
    EXPECT_EQ(notifications.loginMountFailures.first().shareID, media.id);
    EXPECT_EQ(notifications.loginMountFailures.first().name, "Media");
    EXPECT_TRUE(notifications.loginMountFailures.first().error.has_value());
    // The first mount is not counted: five retries follow it, and then the share is dropped and no
    // timer remains.
    EXPECT_EQ(manager->loginMounts().retries().value(media.id), 5);
    EXPECT_FALSE(manager->loginMounts().hasPendingShares());
    EXPECT_FALSE(manager->loginMounts().hasTimer());
}

// A mount that does not reach its server marks the share unreachable, for the
// Settings row's badge; the next mount that reaches it clears the mark, and a
// server that answers with a refusal is no unreachable one.
TEST_F(ShareMountTest, AServerTheMountDidNotReachIsMarkedUntilOneDoes)
{
    NetworkShare away = saved(QStringLiteral("Away"), QStringLiteral("Media"), QStringLiteral("alice"));
    away.server = QStringLiteral("gone.local");
    store->updateNetworkShare(away);
    const auto mountOnce = [&](const NetworkShare &share) {
        std::optional<bool> answer;
        manager->mount(share, true, [&](bool ok, const std::optional<QString> &) { answer = ok; });
        EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }, 20000));
        // A missing answer is read as true, so the checks that expect a failed mount fail as well.
        return answer.value_or(true);
    };
    int changes = 0;
    QObject::connect(manager.get(), &NetworkMountManager::unreachableShareIDsChanged, [&] { ++changes; });

    EXPECT_FALSE(mountOnce(away));
    // Waits for the mark instead of reading it at once, as it need not be there yet when the mount
    // answers.
    ASSERT_TRUE(spinUntil([&] { return manager->unreachableShareIDs().contains(away.id); }));
    EXPECT_EQ(changes, 1);

    NetworkShare missing = saved(QStringLiteral("Missing"), QStringLiteral("NoSuchShare"), QStringLiteral("alice"));
    EXPECT_FALSE(mountOnce(missing));
    EXPECT_FALSE(manager->unreachableShareIDs().contains(missing.id)) << "the server answered";

    away.server = QStringLiteral("nas.local");
    store->updateNetworkShare(away);
    EXPECT_TRUE(mountOnce(away));
    ASSERT_TRUE(spinUntil([&] { return !manager->unreachableShareIDs().contains(away.id); }));
    // One change set the mark and one cleared it; the refused mount in between added none.
    EXPECT_EQ(changes, 2);
}

// Mounts asked for between the two sleep notices are held back, not refused: the caller hears
// nothing until they have really run after wake.
TEST_F(ShareMountTest, MountsAskedWhileTheSystemGoesToSleepRunAfterWakeAndAnswerOnlyThen)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    NetworkShare atLogin = saved("Public", "Public");
    atLogin.mountAtLogin = true;
    store->updateNetworkShare(atLogin);
    NotificationCenter &workspace = Platform::current().workspace->notificationCenter();
    workspace.post(Workspace::WillSleepNotification);

    // The user's single mount and the login mounts, asked for during the hold.
    std::optional<bool> answer;
    manager->mount(media, true, [&](bool success, const std::optional<QString> &) { answer = success; });
    manager->mountAllAutoShares();
    // Gives a mount that was not held the chance to run, so that the checks below mean something.
    for (int i = 0; i < 2; ++i) {
        Dispatch::waitForGlobalIdle();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(mac.state().value("networkMounts").toArray().isEmpty());

    workspace.post(Workspace::DidWakeNotification);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 20000));
    EXPECT_TRUE(*answer);
    // The answer above covers only the single mount; the login mount ends on its own, so the table
    // is refreshed until both are there.
    EXPECT_TRUE(spinUntil([&] {
        refreshNow();
        return manager->isMounted(media) && manager->isMounted(atLogin);
    }, 20000));
}
