// The keep-alive sweep over saved shares on the simulated Mac: remounting
// dropped shares, the stale check of mounted ones, and how a sweep ends.

#include "Managers/KeepAliveManager.h"

#include "Models/MountFailure.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "support/ManualScheduler.h"
#include "support/KeepAliveLogs.h"
#include "support/SharesOnSimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QSet>
#include <QThread>
#include <atomic>
#include <mutex>

using namespace larkspire;
using namespace larkspire::test;

namespace {

using ProbeOutcome = FileSystemUsage::ProbeOutcome;

bool keepAliveLogged(const QString &message)
{
    return keepAliveLogCount(message) > 0;
}

class KeepAliveSweepTest : public SharesOnSimulatedMac {
protected:
    void SetUp() override
    {
        SharesOnSimulatedMac::SetUp();
        Log::clearEntries();
        Log::setRevealPrivate(true);
        KeepAliveManager::Options options;
        options.store = store.get();
        options.defaults = &scope->defaults();
        options.shares = manager.get();
        options.scheduler = &scheduler;
        options.notifications = &notifications;
        // Probes run off the main thread. The answer is copied under the lock and called after it
        // is released, so a probe that hangs does not keep a later sweep's probe from noting its
        // path. With no answer set, every folder responds.
        options.probe = [this](const QString &path) {
            std::function<ProbeOutcome(const QString &)> answer;
            {
                std::lock_guard lock(m_probeMutex);
                probedPaths.append(path);
                answer = probeAnswer;
            }
            return answer ? answer(path) : ProbeOutcome::responding();
        };
        // Only the test starts sweeps: the timer and the first sweep are far away.
        options.firstSweepDelay = 3600;
        options.millisecondsPerSecond = 100'000;
        sweeper = std::make_unique<KeepAliveManager>(options);
    }

    // The order matters. Releasing the faults lets hung mounts and statfs calls return, so the
    // wait for background work can end; only then is the sweeper destroyed, whose probe still
    // reaches into this fixture, and the base fixture goes last.
    void TearDown() override
    {
        fault({QStringLiteral("--release")});
        Dispatch::waitForGlobalIdle();
        sweeper.reset();
        Log::setRevealPrivate(false);
        SharesOnSimulatedMac::TearDown();
    }

    /// A saved share marked to stay mounted.
    NetworkShare kept(const QString &name, const QString &path, const QString &user = {})
    {
        NetworkShare share = saved(name, path, user);
        share.keepMounted = true;
        // saved() has already stored the share without the flag, so the changed copy has to be
        // written back for a sweep to see it.
        store->updateNetworkShare(share);
        return share;
    }

    /// Runs one sweep to its end.
    void sweepAndWait()
    {
        sweeper->sweep();
        // A sweep with work to do is marked as running before sweep() returns. Without this check
        // one that never started would pass for finished. A failed ASSERT leaves just this helper,
        // and the test carries on.
        ASSERT_TRUE(sweeper->isSweeping());
        ASSERT_TRUE(spinUntil([this] { return !sweeper->isSweeping(); }, 30000));
    }

    QList<QStringList> umounts() const
    {
        QList<QStringList> result;
        for (const Command &command : commands())
            if (command.executable == paths->umount())
                result.append(command.arguments);
        return result;
    }

    ManualScheduler scheduler;
    std::unique_ptr<KeepAliveManager> sweeper;
    QList<QString> probedPaths; // written by the probes, read once they ended
    std::function<ProbeOutcome(const QString &)> probeAnswer;

private:
    std::mutex m_probeMutex;
};

} // namespace

TEST_F(KeepAliveSweepTest, NothingToSweepStartsNothing)
{
    saved("Plain", "Public");
    sweeper->sweep();
    EXPECT_FALSE(sweeper->isSweeping());

    const NetworkShare media = kept("Media", "Media", "alice");
    sweeper->setEnabled(false);
    sweeper->sweep();
    EXPECT_FALSE(sweeper->isSweeping());
    // The generation counts sweeps that really started, so 0 shows that both calls returned early:
    // one had no kept share, the other had keep-alive off.
    EXPECT_EQ(sweeper->sweepGeneration(), 0);
    EXPECT_EQ(sweeper->retryAttempt(media.id), 0);
}

TEST_F(KeepAliveSweepTest, ADroppedShareIsMountedAgainByTheNextSweep)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    mountNow(media);
    const QString folder = manager->getMountPoint(media);
    unmountBehindTheBack(folder);

    // The attempt is counted before the mount starts.
    fault({QStringLiteral("netfs"), QStringLiteral("--hang")});
    // The hanging mount keeps the attempt visible: it stays at 1 here, whereas a mount that
    // succeeds sets it back to 0 at once.
    sweeper->sweep();
    ASSERT_TRUE(spinUntil([&] { return sweeper->retryAttempt(media.id) == 1; }, 20000));
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Attempting to remount network share Media.")));
    EXPECT_FALSE(sweeper->isDueForRetry(media.id));

    fault({QStringLiteral("--release")});
    ASSERT_TRUE(spinUntil([&] { return !sweeper->isSweeping(); }, 30000));
    EXPECT_TRUE(manager->isMounted(media));
    EXPECT_EQ(sweeper->retryAttempt(media.id), 0); // the success cleared the record
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Remounted Media.")));
}

TEST_F(KeepAliveSweepTest, SuppressedRejectedAndNotDueSharesGetNoAttempt)
{
    // Another server path for the one that mounts: a mount is credited to the
    // first saved share of its path.
    const NetworkShare suppressed = kept("Quiet", "Media", "alice");
    const NetworkShare rejected = kept("Locked", "Archive", "alice");
    const NetworkShare notDue = kept("Later", "Media", "alice");
    const NetworkShare due = kept("Now", "Public");
    sweeper->suppress(suppressed.id);
    sweeper->rejectCredentials(rejected, false);
    // One recorded attempt is enough to make the share not due. Its count must still be 1 at the
    // end: a skipped share gains no attempt, so its back-off does not grow.
    sweeper->recordAttempt(notDue.id);

    sweepAndWait();
    EXPECT_TRUE(manager->isMounted(due));
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Attempting to remount network share Now.")));
    for (const NetworkShare &skipped : {suppressed, rejected, notDue}) {
        SCOPED_TRACE(skipped.name.toStdString());
        EXPECT_FALSE(manager->isMounted(skipped));
        EXPECT_FALSE(keepAliveLogged(QStringLiteral("Attempting to remount network share %1.").arg(skipped.name)));
    }
    EXPECT_EQ(sweeper->retryAttempt(suppressed.id), 0);
    EXPECT_EQ(sweeper->retryAttempt(rejected.id), 0);
    EXPECT_EQ(sweeper->retryAttempt(notDue.id), 1);
    EXPECT_EQ(sweeper->retryAttempt(due.id), 0);
}

TEST_F(KeepAliveSweepTest, AFailureWithoutMessageIsLoggedAsSkippedAndRecorded)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    // Suppressed where the mounter looks after the sweep decided: the mounter
    // refuses the background request without a message.
    keepAlive->suppress(media.id);
    // sweeper and keepAlive are two managers with separate records: the sweep asks its own, finds
    // the share due and makes the attempt, and the refusal comes later from the other.
    sweepAndWait();
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Remount failed for Media: skipped")));
    EXPECT_EQ(sweeper->retryAttempt(media.id), 1);
    drainMain();
    EXPECT_TRUE(sweeper->reconnectingShareIDs().contains(media.id));
}

TEST_F(KeepAliveSweepTest, OnlyAShareAtItsOwnFolderIsProbed)
{
    // Each case mounts the share at a folder and says whether that folder counts as its own. Case
    // and a trailing slash make no difference, so /Mounts/Media/ matches a mount at /Mounts/Media.
    struct Case {
        const char *what;
        QString folder; // where the share is mounted, relative to home
        std::optional<QString> custom;
        bool probed;
    };
    const Case cases[] = {
        {"its own folder", "larkspire/Media", std::nullopt, true},
        {"another folder", "Other/Media", std::nullopt, false},
        {"the same folder in other case", "larkspire/MEDIA", std::nullopt, true},
        {"its custom folder written with a trailing /", "Mounts/Media", home.path() + QStringLiteral("/Mounts/Media/"),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NetworkShare media = kept("Media", "Media", "alice");
        media.customMountPoint = c.custom;
        store->updateNetworkShare(media);
        const QString folder = home.path() + "/" + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList mountPoints;
        // Mounted through NetFS directly, with MountAtMountDir, so the share lands in exactly this
        // folder rather than where the manager would put it. The manager learns of it at the
        // refresh below.
        ASSERT_EQ(services->netFS().mountURLSync(QUrl("smb://nas.local/Media"), folder, QStringLiteral("alice"),
                                                 QStringLiteral("wonderland"), {}, {{"MountAtMountDir", true}},
                                                 &mountPoints),
                  0);
        refreshNow();
        ASSERT_TRUE(manager->isMounted(media));
        // Leaves one attempt behind so that the 0 checked after the sweep has to come from the
        // sweep.
        sweeper->recordAttempt(media.id);
        probedPaths.clear();

        sweepAndWait();
        EXPECT_EQ(probedPaths, c.probed ? QList<QString>{folder} : QList<QString>{});
        // Either way the share counts as connected.
        EXPECT_EQ(sweeper->retryAttempt(media.id), 0);

        // Unmounted and removed before the next case, as each round saves a new Media and an old
        // one with the same path would be credited with the mount.
        unmountBehindTheBack(folder);
        store->removeNetworkShare(media);
        refreshNow();
    }
}

TEST_F(KeepAliveSweepTest, TheMountedSharesOfASweepAreProbedInOneTask)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    const NetworkShare archive = kept("Archive", "Archive", "alice");
    mountNow(media);
    mountNow(archive);
    Gate firstHeld;
    // Opens the gate even when an ASSERT ends the test early; otherwise the held probe would never
    // return and TearDown would wait for it. Declared after the gate, so it runs while the gate
    // still exists.
    const struct OpenAtEnd {
        Gate &gate;
        ~OpenAtEnd() { gate.open(); }
    } openAtEnd{firstHeld};
    std::atomic<int> entered{0};
    QSet<QThread *> threads;
    std::mutex mutex;
    probeAnswer = [&](const QString &) {
        {
            std::lock_guard lock(mutex);
            threads.insert(QThread::currentThread());
        }
        if (++entered == 1)
            firstHeld.wait();
        return ProbeOutcome::responding();
    };

    sweeper->sweep();
    // The first probe is held inside its answer, so a second one running in parallel would show as
    // entered reaching 2 within the 200 ms below.
    ASSERT_TRUE(spinUntil([&] { return entered.load() == 1; }, 30000));
    // One task probes them in turn: the second waits for the first.
    EXPECT_FALSE(spinUntil([&] { return entered.load() > 1; }, 200));
    firstHeld.open();
    ASSERT_TRUE(spinUntil([this] { return !sweeper->isSweeping(); }, 30000));
    EXPECT_EQ(entered.load(), 2);
    EXPECT_EQ(threads.size(), 1);
    EXPECT_EQ(QSet<QString>(probedPaths.begin(), probedPaths.end()),
              (QSet<QString>{manager->getMountPoint(media), manager->getMountPoint(archive)}));
}

TEST_F(KeepAliveSweepTest, AStaleShareIsUnmountedByForceAndMountedAgainOnlyWhenDue)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    mountNow(media);
    const QString folder = manager->getMountPoint(media);
    probeAnswer = [](const QString &) { return ProbeOutcome::timedOut(); };

    // Not due: left alone, and the sweep still ends.
    sweeper->recordAttempt(media.id);
    sweepAndWait();
    EXPECT_EQ(sweeper->staleMountsDetected(), 0);
    EXPECT_TRUE(umounts().isEmpty());

    // A recorded success clears the back-off left by the attempt above, which makes the share due.
    sweeper->recordResult(media.id, media.name, true); // due again
    sweepAndWait();
    EXPECT_EQ(sweeper->staleMountsDetected(), 1);
    EXPECT_EQ(umounts(), (QList<QStringList>{{"-f", folder}}));
    EXPECT_TRUE(manager->isMounted(media));
    EXPECT_EQ(sweeper->retryAttempt(media.id), 0);
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Network share Media is mounted but not responding (timedOut). Unmounting and "
                                      "mounting it again.")));
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Reconnected stale share Media.")));

    // A permission error is an answer: connected, nothing replaced.
    probeAnswer = [](const QString &) { return ProbeOutcome::failed(13); };
    // With an attempt on record, the 0 below shows that the answer was taken as a success and not
    // merely ignored.
    sweeper->recordAttempt(media.id);
    sweepAndWait();
    EXPECT_EQ(sweeper->staleMountsDetected(), 1);
    EXPECT_EQ(sweeper->retryAttempt(media.id), 0);
}

TEST_F(KeepAliveSweepTest, AShareWhoseStatfsHangsIsReplacedAndLaterProbesAnswerAtOnce)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    mountNow(media);
    const QString folder = manager->getMountPoint(media);
    fault({QStringLiteral("statfs"), QStringLiteral("--target"), folder, QStringLiteral("--hang"),
           QStringLiteral("--times"), QStringLiteral("0")});
    // Read by the probe on its own thread while the test changes it between sweeps. 0.3 seconds
    // let the first probe give up quickly.
    std::atomic<double> timeout{0.3};
    QList<ProbeOutcome> outcomes;
    std::mutex mutex;
    probeAnswer = [&](const QString &path) {
        const ProbeOutcome outcome = FileSystemUsage::probe(path, timeout.load());
        std::lock_guard lock(mutex);
        outcomes.append(outcome);
        return outcome;
    };

    sweepAndWait();
    EXPECT_EQ(outcomes, QList<ProbeOutcome>{ProbeOutcome::timedOut()});
    EXPECT_EQ(umounts(), (QList<QStringList>{{"-f", folder}}));
    EXPECT_TRUE(manager->isMounted(media));

    // The first probe still hangs: the next one is refused at once, long
    // before its own limit, and the share is replaced again.
    timeout = 600;
    // The 600 second limit is far above the 30 seconds sweepAndWait allows, so a probe that waited
    // out its own limit would fail the test here.
    sweepAndWait();
    EXPECT_EQ(outcomes, (QList<ProbeOutcome>{ProbeOutcome::timedOut(), ProbeOutcome::timedOut()}));
    EXPECT_EQ(sweeper->staleMountsDetected(), 2);
}

TEST_F(KeepAliveSweepTest, TheWatchdogReleasesASweepThatNeverEnds)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    mountNow(media);
    // Each sweep's probe hangs until its gate opens.
    const auto firstProbe = std::make_shared<Gate>();
    const auto secondProbe = std::make_shared<Gate>();
    openedAtEnd = {firstProbe, secondProbe};
    std::atomic<int> probes{0};
    // The counter picks the gate: the first sweep's probe waits on firstProbe and a later one on
    // secondProbe, so the two sweeps can be ended separately.
    probeAnswer = [&](const QString &) {
        (++probes == 1 ? firstProbe : secondProbe)->wait();
        return ProbeOutcome::responding();
    };

    sweeper->sweep();
    ASSERT_TRUE(sweeper->isSweeping());
    EXPECT_EQ(sweeper->sweepGeneration(), 1);
    sweeper->sweep(); // no second pass
    EXPECT_EQ(sweeper->sweepGeneration(), 1);
    // Unlike sweep(), which does nothing while one runs, sweepNow() leaves a request behind that
    // is taken up once the running sweep is given up.
    sweeper->sweepNow(false);
    ASSERT_TRUE(spinUntil([&] { return probes == 1 && sweeper->isSweepPending(); }, 20000));

    scheduler.advance(KeepAliveManager::sweepWatchdogMs - 1);
    EXPECT_EQ(sweeper->sweepGeneration(), 1);
    EXPECT_FALSE(keepAliveLogged(QStringLiteral("Keep-alive sweep did not finish in time; allowing new sweeps.")));
    // The last millisecond brings the total to sweepWatchdogMs. The stuck sweep is given up and
    // the pending one starts in the same step, which takes the generation from 1 to 2.
    scheduler.advance(1);
    EXPECT_TRUE(keepAliveLogged(QStringLiteral("Keep-alive sweep did not finish in time; allowing new sweeps.")));
    // The pending sweep started.
    EXPECT_TRUE(sweeper->isSweeping());
    EXPECT_EQ(sweeper->sweepGeneration(), 2);
    EXPECT_FALSE(sweeper->isSweepPending());
    ASSERT_TRUE(spinUntil([&] { return probes == 2; }, 20000));

    // The first sweep empties late: it only reconciles (a mark of a share that
    // is no target goes) and leaves the newer sweep running.
    const QUuid gone = QUuid::createUuid();
    sweeper->markReconnecting(gone);
    firstProbe->open();
    ASSERT_TRUE(spinUntil([&] { return !sweeper->reconnectingShareIDs().contains(gone); }, 20000));
    // The late end belongs to generation 1. Were it allowed to clear the running state, a third
    // sweep could start beside the second.
    EXPECT_TRUE(sweeper->isSweeping());
    EXPECT_EQ(sweeper->sweepGeneration(), 2);

    secondProbe->open();
    ASSERT_TRUE(spinUntil([&] { return !sweeper->isSweeping(); }, 20000));
    EXPECT_EQ(sweeper->sweepGeneration(), 2);
}

TEST_F(KeepAliveSweepTest, AStaleCheckLeavesAShareTheUserActedOnDuringTheProbe)
{
    const NetworkShare media = kept("Media", "Media", "alice");
    struct Case {
        const char *what;
        std::function<void()> duringProbe;
    };
    const Case cases[] = {
        {"suppressed", [&] { sweeper->suppress(media.id); }},
        {"rejected", [&] { sweeper->rejectCredentials(media, false); }},
        {"not due", [&] { sweeper->recordAttempt(media.id); }},
        {"keep-alive off", [&] { sweeper->setEnabled(false); }}, // last: turning it on again sweeps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sweeper->resume(media.id);
        int remounts = 0;
        bool completed = false;
        // The probe, the remount and the completion are passed in, so the check runs without a
        // mounted share.
        sweeper->verifyMountedShare(
            media, QStringLiteral("/nowhere"), [](const QString &) { return ProbeOutcome::failed(70); },
            [&](const NetworkShare &, std::function<void(bool)> done) {
                // done(true) is still called after an unwanted remount, so the check can end and
                // the failure shows as a count of 1 instead of a time-out.
                ++remounts;
                done(true);
            },
            [&] { completed = true; });
        // Acting on the main thread while the probe runs off it.
        c.duringProbe();
        // The event loop has not run since the check was started, so a decision taken on the main
        // thread comes after the user's action. The completion must arrive even when the share is
        // left alone, or the sweep waiting for it would not end.
        ASSERT_TRUE(spinUntil([&] { return completed; }));
        EXPECT_EQ(remounts, 0);
        EXPECT_EQ(sweeper->staleMountsDetected(), 0);
    }
}
