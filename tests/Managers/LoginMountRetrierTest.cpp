/*
 * Tests how login mounts are retried after failures, without a network or real time passing. World
 * supplies the retrier's operations: mounts queue up until finish() ends them, and scheduled work
 * is held until fire() runs it. The usual path is mountAtLaunch(), a failed finish(), a timer,
 * then fire(), which starts the next attempt and counts as a retry. Tests change World's sets
 * between these steps to alter what the retrier learns about a share. The pure delay rules are
 * checked first, on their own.
 */
#include "Managers/LoginMountRetrier.h"
#include "Managers/LoginMountRules.h"

#include "Utilities/Log.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// The retrier's world, answered by hand: mounts wait until the test ends
/// them, and the timer fires when the test says so.
struct World {
    // Shared between the timers list and the cancel function handed to the retrier, so a test can
    // still inspect a timer after it was cancelled or has fired.
    struct Timer {
        double delay = 0;
        std::function<void()> work;
        bool cancelled = false;
    };
    struct Mount {
        NetworkShare share;
        LoginMountRetrier::MountCompletion completion;
    };

    QList<NetworkShare> shares;
    // Read by the operations at the moment the retrier asks, so a change made in the middle of a
    // test takes effect at its next question.
    QSet<QUuid> mounted, suppressed, rejected, storeMissing;
    QList<Mount> mounts;
    QList<std::shared_ptr<Timer>> timers;
    // One entry for each give-up report, with the message exactly as the retrier passed it on.
    QList<QPair<QUuid, std::optional<QString>>> gaveUp;
    // Read in make(), so it has to be changed before the retrier is built.
    bool withSchedule = true;

    // The operations capture this World by pointer, so it must stay in place and outlive the
    // retrier. Tests declare it first for that reason.
    std::shared_ptr<LoginMountRetrier> make()
    {
        LoginMountRetrier::Operations ops;
        ops.shares = [this] { return shares; };
        ops.isMounted = [this](const NetworkShare &s) { return mounted.contains(s.id); };
        ops.isSuppressed = [this](const QUuid &id) { return suppressed.contains(id); };
        ops.isCredentialRejected = [this](const QUuid &id) { return rejected.contains(id); };
        ops.isPasswordStoreMissing = [this](const QUuid &id) { return storeMissing.contains(id); };
        ops.mount = [this](const NetworkShare &s, LoginMountRetrier::MountCompletion c) {
            mounts.append({s, std::move(c)});
        };
        // Otherwise ops.schedule stays an empty function, which stands for a retrier that has no
        // timers at all.
        if (withSchedule) {
            ops.schedule = [this](double delay, std::function<void()> work) -> LoginMountRetrier::Cancel {
                auto timer = std::make_shared<Timer>(Timer{delay, std::move(work), false});
                timers.append(timer);
                // Cancelling marks the timer but leaves its work in place; liveTimer() skips it
                // because of the mark.
                return [timer] { timer->cancelled = true; };
            };
        }
        ops.onGiveUp = [this](const NetworkShare &s, const std::optional<QString> &m) { gaveUp.append({s.id, m}); };
        return LoginMountRetrier::create(std::move(ops));
    }

    // Returns a copy of what was listed. Editing the returned share does not change what the
    // retrier sees.
    NetworkShare add(const QString &name, bool atLogin = true)
    {
        NetworkShare s;
        s.id = QUuid::createUuid();
        s.name = name;
        s.mountAtLogin = atLogin;
        shares.append(s);
        return s;
    }

    /// Ends the oldest mount in flight of the share.
    void finish(const NetworkShare &s, bool success, std::optional<QString> message = QStringLiteral("offline"))
    {
        for (qsizetype i = 0; i < mounts.size(); ++i) {
            if (mounts[i].share.id == s.id) {
                // Taken out of the list before the completion runs, because the completion may
                // lead to a new mount being appended while this loop still holds an index.
                const Mount m = mounts.takeAt(i);
                m.completion(success, message);
                return;
            }
        }
        // Ending a mount that was never started is a mistake in the test's sequence, so it fails
        // visibly.
        ADD_FAILURE() << "no mount of " << s.name.toStdString() << " in flight";
    }

    // Returns the newest timer that is neither cancelled nor fired, or null. If a second timer
    // were set beside a running one, the newer would be returned, so a changed delay shows up in
    // the checks.
    std::shared_ptr<Timer> liveTimer() const
    {
        std::shared_ptr<Timer> live;
        for (const auto &t : timers)
            if (!t->cancelled && t->work)
                live = t;
        return live;
    }

    void fire()
    {
        const auto timer = liveTimer();
        ASSERT_TRUE(timer);
        // The work is moved out and the field cleared before the call, so the timer already counts
        // as spent if the work schedules another. The explicit nullptr is needed because a
        // moved-from std::function need not be empty.
        auto work = std::move(timer->work);
        timer->work = nullptr;
        work();
    }
};

bool loggedContaining(const QString &part)
{
    for (const LogEntry &entry : Log::entries())
        if (entry.message.contains(part))
            return true;
    return false;
}

} // namespace

TEST(LoginMountRulesTest, DelaysGrowAndStopAfterTheFifthRetry)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    EXPECT_EQ(LoginMountRules::delayAfter(0), 15);
    EXPECT_EQ(LoginMountRules::delayAfter(3), 120);
    EXPECT_EQ(LoginMountRules::delayAfter(4), 120);
    EXPECT_EQ(LoginMountRules::delayAfter(5), std::nullopt);
    // The arguments are the pending shares, those being mounted, and the retries made so far. Two
    // retries give a 60 s wait and one gives 30 s; the shortest wins, so the result is 30.
    EXPECT_EQ(LoginMountRules::nextTimerDelay({a, b}, {}, {{a, 2}, {b, 1}}), 30);
    // b is being mounted and needs no timer, which leaves a with its 60 s.
    EXPECT_EQ(LoginMountRules::nextTimerDelay({a, b}, {b}, {{a, 2}}), 60);
    // a has used up its five retries, so nothing is left to wait for.
    EXPECT_EQ(LoginMountRules::nextTimerDelay({a}, {}, {{a, 5}}), std::nullopt);
    EXPECT_EQ(LoginMountRules::nextTimerDelay({a}, {a}, {}), std::nullopt);
}

TEST(LoginMountRetrierTest, NothingMarkedForLoginStartsNothing)
{
    World world;
    world.add("Later", false);
    auto retrier = world.make();
    retrier->mountAtLaunch();
    EXPECT_TRUE(world.mounts.isEmpty());
    EXPECT_TRUE(world.timers.isEmpty());
    EXPECT_FALSE(retrier->hasPendingShares());
}

TEST(LoginMountRetrierTest, FailedLaunchAttemptIsRetriedOnItsTimerUntilItSucceeds)
{
    World world;
    const NetworkShare media = world.add("Media");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    ASSERT_EQ(world.mounts.size(), 1);
    // The share is in flight but not yet mounted; the retrier tracks the two apart.
    EXPECT_TRUE(world.mounted.isEmpty() && retrier->mountingIDs().contains(media.id));
    EXPECT_TRUE(world.timers.isEmpty()); // only completions set timers

    Log::clearEntries();
    world.finish(media, false);
    EXPECT_TRUE(loggedContaining("Retrying in 15 s or when the network comes up."));
    ASSERT_TRUE(world.liveTimer());
    EXPECT_EQ(world.liveTimer()->delay, 15);
    EXPECT_TRUE(retrier->hasPendingShares());

    world.fire();
    // finish() removed the launch attempt, so the one mount here is the one the timer started.
    ASSERT_EQ(world.mounts.size(), 1);
    // The retry is counted when it starts, before its outcome is known.
    EXPECT_EQ(retrier->retries().value(media.id), 1);
    Log::clearEntries();
    world.finish(media, true);
    EXPECT_TRUE(loggedContaining(" (retry 1 of 5)"));
    EXPECT_FALSE(retrier->pendingIDs().contains(media.id));
    EXPECT_FALSE(retrier->retries().contains(media.id));
    EXPECT_FALSE(retrier->hasPendingShares());
    EXPECT_FALSE(retrier->hasTimer());
}

TEST(LoginMountRetrierTest, GivesUpAfterTheFifthRetryAndReportsOnce)
{
    World world;
    const NetworkShare media = world.add("Media");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    world.finish(media, false);
    // The launch failure sets a 15 s timer. These are the waits after failed retries 1 to 4, so
    // expected[n - 1] belongs to retry n.
    const double expected[] = {30, 60, 120, 120};
    for (int n = 1; n <= 4; ++n) {
        world.fire();
        world.finish(media, false);
        ASSERT_TRUE(world.liveTimer());
        EXPECT_EQ(world.liveTimer()->delay, expected[n - 1]);
    }
    // Starts the fifth and last retry; its failure must set no further timer.
    world.fire();
    Log::clearEntries();
    // The text matched below contains the share's name, so private values are revealed while it is
    // logged. The switch is global and is turned back straight afterwards.
    Log::setRevealPrivate(true);
    world.finish(media, false, std::nullopt);
    Log::setRevealPrivate(false);
    EXPECT_TRUE(loggedContaining("Failed to auto-mount Media (retry 5 of 5): Unknown error. Giving up until the next launch."));
    EXPECT_TRUE(loggedContaining(" (retry 5 of 5)"));
    ASSERT_EQ(world.gaveUp.size(), 1);
    EXPECT_EQ(world.gaveUp.first().first, media.id);
    // The log fills in "Unknown error" for a missing message, while the report passes the absence
    // on.
    EXPECT_EQ(world.gaveUp.first().second, std::nullopt);
    EXPECT_FALSE(retrier->hasPendingShares());
    EXPECT_FALSE(retrier->hasTimer());
    // Giving up is final for this launch: even a retry with the network up skips the share. It
    // stays in pendingIDs() but no longer counts for hasPendingShares().
    EXPECT_TRUE(retrier->retry(true).isEmpty());
    EXPECT_TRUE(retrier->pendingIDs().contains(media.id));
}

TEST(LoginMountRetrierTest, OneTimerRetriesEveryWaitingShareAndIsNeverShortened)
{
    World world;
    const NetworkShare a = world.add("A");
    const NetworkShare b = world.add("B");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    // B fails its launch attempt and three retries while A stays in flight.
    world.finish(b, false);
    // The timers of 15, 30 and 60 s fire in turn; the third failed retry then asks for 120 s.
    for (int i = 0; i < 3; ++i) {
        world.fire();
        world.finish(b, false);
    }
    ASSERT_TRUE(world.liveTimer());
    EXPECT_EQ(world.liveTimer()->delay, 120);
    world.finish(a, false); // would want 15 s: the running timer stays
    EXPECT_EQ(world.liveTimer()->delay, 120);

    // One firing takes both shares: A starts its first retry and B its fourth, each keeping its
    // own count.
    world.fire();
    EXPECT_EQ(retrier->retries().value(a.id), 1);
    EXPECT_EQ(retrier->retries().value(b.id), 4);
    EXPECT_EQ(world.mounts.size(), 2);
}

TEST(LoginMountRetrierTest, TimerIsCancelledWhileEveryWaitingShareIsMounting)
{
    World world;
    const NetworkShare a = world.add("A");
    const NetworkShare b = world.add("B");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    world.finish(a, false);
    const auto timer = world.liveTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(retrier->retry(true).size(), 1); // A goes again; B is still in flight
    // B is done and A is being mounted again, so no share is left waiting and the timer has no
    // purpose.
    world.finish(b, true);
    EXPECT_TRUE(timer->cancelled);
    EXPECT_FALSE(retrier->hasTimer());
}

TEST(LoginMountRetrierTest, RetryWithoutNetworkAndSharesThatMustNotBeRetried)
{
    World world;
    const NetworkShare rejected = world.add("Rejected");
    const NetworkShare suppressed = world.add("Suppressed");
    const NetworkShare mounted = world.add("Mounted");
    const NetworkShare plain = world.add("Plain");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    // Marked before the attempt ends, because the retrier asks about a rejection when it handles
    // the failure.
    world.rejected.insert(rejected.id);
    Log::clearEntries();
    world.finish(rejected, false);
    EXPECT_TRUE(loggedContaining("the server rejected the password. Not retrying until the share is edited."));
    EXPECT_FALSE(world.liveTimer()); // the others are still in flight
    // All three fail while still unmarked, so they become ordinary waiting shares. The marks set
    // afterwards must then be respected at retry time.
    for (const NetworkShare &s : {suppressed, mounted, plain})
        world.finish(s, false);
    world.suppressed.insert(suppressed.id);
    world.mounted.insert(mounted.id);

    // Without a network nothing is started, but the shares stay pending for a later call.
    EXPECT_TRUE(retrier->retry(false).isEmpty());
    EXPECT_TRUE(world.mounts.isEmpty());
    EXPECT_TRUE(retrier->hasPendingShares());

    const QList<NetworkShare> retried = retrier->retry(true);
    EXPECT_EQ(retried, QList<NetworkShare>{plain});
    // Being skipped does not use up a retry.
    EXPECT_EQ(retrier->retries().value(rejected.id), 0);
    EXPECT_TRUE(retrier->pendingIDs().contains(rejected.id));

    // Once the password is no longer refused, the next retry takes it.
    world.rejected.clear();
    world.finish(plain, true);
    // Plain has succeeded, and the suppressed and mounted shares are still skipped, so the
    // formerly rejected one is the only share returned.
    EXPECT_EQ(retrier->retry(true), QList<NetworkShare>{rejected});
}

TEST(LoginMountRetrierTest, AShareWaitingForAPasswordStoreIsLoggedAsSuchAndRetriedOnceOneAnswers)
{
    World world;
    const NetworkShare share = world.add("Media");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    // The share is in both sets. The missing store must decide the wording, since the user's
    // password was not actually refused.
    world.rejected.insert(share.id);
    world.storeMissing.insert(share.id);
    Log::clearEntries();
    world.finish(share, false, QStringLiteral("No password store is running."));
    EXPECT_TRUE(loggedContaining("no password store is running to read its password from. Retrying once a password "
                                 "store answers."));
    EXPECT_FALSE(loggedContaining("rejected the password"));
    EXPECT_FALSE(world.liveTimer());
    // The share is held back as long as it counts as rejected, even with the network up.
    EXPECT_TRUE(retrier->retry(true).isEmpty());

    // The store is back: the rejection lifts and the retry takes the share.
    world.rejected.clear();
    world.storeMissing.clear();
    EXPECT_EQ(retrier->retry(true), QList<NetworkShare>{share});
}

TEST(LoginMountRetrierTest, NoGiveUpReportForAShareMountedOrUnmountedByTheUser)
{
    World world;
    const NetworkShare media = world.add("Media");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    world.finish(media, false);
    for (int i = 0; i < 5; ++i) {
        world.fire();
        // The fifth retry is in flight here. Suppressing the share before it fails means the final
        // failure must neither be reported nor recorded as a give-up.
        if (i == 4)
            world.suppressed.insert(media.id);
        world.finish(media, false);
    }
    EXPECT_TRUE(world.gaveUp.isEmpty());
    EXPECT_TRUE(retrier->gaveUpIDs().isEmpty());
}

TEST(LoginMountRetrierTest, WithoutAScheduleNoTimerIsEverSet)
{
    World world;
    world.withSchedule = false;
    const NetworkShare media = world.add("Media");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    world.finish(media, false);
    EXPECT_TRUE(world.timers.isEmpty());
    // Without timers the failed share still waits, and an explicit retry picks it up.
    EXPECT_EQ(retrier->retry(true).size(), 1);
}

TEST(LoginMountRetrierTest, CompletionsAfterTheRetrierIsGoneDoNothing)
{
    World world;
    const NetworkShare media = world.add("Media");
    auto retrier = world.make();
    retrier->mountAtLaunch();
    // World still holds the mount's completion, so finish() calls it after the retrier was
    // released. It must cope with that and set no timer.
    retrier.reset();
    world.finish(media, false);
    EXPECT_TRUE(world.timers.isEmpty());
}
