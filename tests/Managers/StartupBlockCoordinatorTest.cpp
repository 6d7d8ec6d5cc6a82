/*
 * Drives the coordinator that keeps the block rules in /etc/fstab in step with the blocked
 * volumes, using a fake file and a host that records its calls. A test sets the host's state and
 * the file's text, starts a reconcile and compares the installed text, the host's records and the
 * log. A reconcile reads the file, works out which rule pairs to add or remove, installs the new
 * text and tells the host. Runs started by the user may show messages and alerts, while background
 * runs stay silent. Reconciles are queued jobs, so their end is found by queueing another job
 * behind them.
 */
#include "Managers/StartupBlockCoordinator.h"

#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "support/FakeFstabAccess.h"
#include "support/ManualScheduler.h"

#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::FakeFstabAccess;

namespace {

const QString kCoordinatorA = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString kCoordinatorB = QStringLiteral("BBBBBBBB-0000-0000-0000-000000000002");

// Builds the pair of lines expected for one blocked volume: a marker comment that ends in the disk
// and volume UUIDs, such as D1- followed by the UUID, and then the fstab entry. Tests compare
// whole file texts with it, so spacing and the final line feed count.
QString coordinatorBlockRule(const QString &disk, const QString &uuid)
{
    return "# Larkspire block: " + disk + "-" + uuid + "\nUUID=" + uuid + " none apfs rw,noauto\n";
}

/// The settings store's side, recorded.
class FakeHost : public QObject, public StartupBlockHost {
public:
    // Tests change the state between runs, and the coordinator asks for it through this call.
    StartupBlockState startupBlockState() const override { return state; }
    void startupBlockUpdateInProgress(bool inProgress) override { progress.append(inProgress); }
    void startupBlockRulesDidChange(const QSet<QString> &volumeUUIDs) override { published.append(volumeUUIDs); }
    void startupBlockDidUpdate(const QString &message) override { messages.append(message); }
    // Title and message are stored as two entries, so one alert makes the list two long.
    void startupBlockDidFail(const QString &title, const QString &message) override { alerts << title << message; }
    // Announces pairs before the install, while the next method reports the removed pairs and the
    // final text after it. Keeping them in separate lists lets a test check that order.
    void startupBlockPairsWillBeWritten(const QStringList &added, const QString &) override { addedRecords += added; }
    void startupBlockPairsWritten(const QStringList &removed, const QString &text) override
    {
        removedRecords += removed;
        settledTexts += text;
    }

    StartupBlockState state;
    QList<bool> progress;
    QList<QSet<QString>> published;
    QStringList messages;
    QStringList alerts;
    QStringList addedRecords;
    QStringList removedRecords;
    QStringList settledTexts;
};

class CoordinatorTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so entries of earlier tests have to go before a test
    // searches or counts lines.
    CoordinatorTest() { Log::clearEntries(); }

    /// Runs one reconcile to its end; the completion's value.
    std::optional<bool> run(bool userInitiated, bool silentOnCancel = false, bool fromToggle = false)
    {
        // Stays empty if the completion is never called, which tells a declined run from one that
        // ended with false.
        std::optional<bool> outcome;
        bool finished = false;
        coordinator.enqueueFstabJob(coordinator.reconcile(userInitiated, silentOnCancel, fromToggle,
                                                          [&](bool ok) { outcome = ok; }));
        // Jobs run in order, so this one starts only after the reconcile has ended. It calls done
        // to let the queue go on to the jobs of a later run.
        coordinator.enqueueFstabJob([&](std::function<void()> done) {
            finished = true;
            done();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
        // Lets events that are still queued run before the caller reads the host's records.
        QCoreApplication::processEvents();
        return outcome;
    }

    QStringList persistenceLog()
    {
        QStringList lines;
        for (const LogEntry &entry : Log::entries()) {
            if (entry.category == QLatin1String("persistence"))
                lines << entry.message;
        }
        return lines;
    }

    UserDefaults defaults;
    // Shared with the coordinator, so a test can change the file, its failures and the eligibility
    // answers between runs.
    std::shared_ptr<FakeFstabAccess> access = std::make_shared<FakeFstabAccess>();
    FakeHost host;
    // Declared last, so it is built after the members it is given and destroyed before them.
    // FakeHost is both a QObject and the StartupBlockHost, hence the host is passed twice. The 3.0
    // is the reconcile delay in seconds, seen as 3000 ms in the scheduling test.
    StartupBlockCoordinator coordinator{defaults, access, &host, &host, 3.0};
};

} // namespace

TEST_F(CoordinatorTest, AFileChangedOnceIsRetriedWithTheNewContents)
{
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    // One failure is queued, so the first install fails and the second goes through.
    access->failInstalls({FstabError{FstabError::fileChanged, QStringLiteral("changed")}});
    EXPECT_EQ(run(true), true);
    EXPECT_EQ(access->installs().size(), 2u);
    // The second read shows that the retry starts from the file's new contents and not from the
    // text worked out before.
    EXPECT_EQ(access->readCount(), 2);
    EXPECT_EQ(access->text(), coordinatorBlockRule("D1", kCoordinatorA));
    EXPECT_EQ(persistenceLog().count("/etc/fstab changed during the update; retrying with the new contents."), 1);
    EXPECT_EQ(host.messages, QStringList{"“Backup” is now blocked at startup."});
    EXPECT_EQ(host.published.last(), QSet<QString>{kCoordinatorA});
    EXPECT_TRUE(host.alerts.isEmpty());
}

TEST_F(CoordinatorTest, AFileChangedTwiceFailsAfterTwoInstalls)
{
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    const FstabError changed{FstabError::fileChanged, QStringLiteral("It changed.")};
    // Three failures are queued but only two installs follow: a changed file is retried once, not
    // until it works.
    access->failInstalls({changed, changed, changed});
    EXPECT_EQ(run(true), false);
    EXPECT_EQ(access->installs().size(), 2u);
    EXPECT_EQ(host.alerts, (QStringList{"System Mount Rule Not Updated", "/etc/fstab could not be updated: It changed."}));
    EXPECT_TRUE(host.messages.isEmpty());
    // The host hears once that the update is over, not once for each install attempt.
    EXPECT_EQ(host.progress, QList<bool>{false});
    EXPECT_TRUE(persistenceLog().contains("Failed to update startup block rules in /etc/fstab: It changed."));
}

TEST_F(CoordinatorTest, NothingToChangeInstallsNothingAndStillPublishes)
{
    // The UUID is in lower case here, yet the rule counts as the one for the upper-case volume,
    // and the published set has the upper-case form.
    access->setText("LABEL=x /a hfs rw\n" + coordinatorBlockRule("D1", kCoordinatorA.toLower()));
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    EXPECT_EQ(run(true), true);
    EXPECT_TRUE(access->installs().empty());
    EXPECT_EQ(host.published, QList<QSet<QString>>{QSet<QString>{kCoordinatorA}});
    EXPECT_TRUE(host.messages.isEmpty()); // from a menu, nothing new: no panel
}

TEST_F(CoordinatorTest, TurningOnWithNothingToWriteSaysSoOnlyFromTheToggle)
{
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    // A volume that is not connected gets no rule, so the run succeeds with nothing to install.
    access->setEligibility(kCoordinatorA, FstabRules::StartupBlockEligibility::notConnected());
    EXPECT_EQ(run(true, true, true), true);
    EXPECT_EQ(host.messages, QStringList{"Block at Startup is on. Blocked disks get their startup rule the next time "
                                         "they're connected."});
    EXPECT_TRUE(access->installs().empty());
    // The same state and a user action, but not from the toggle: no second message is added.
    EXPECT_EQ(run(true, false, false), true);
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(CoordinatorTest, VolumesThatCannotGetARuleAreLoggedAndLeftOut)
{
    const QString other = QStringLiteral("CCCCCCCC-0000-0000-0000-000000000003");
    // An entry for the volume without the marker line. It is left as it is, and no rule is added
    // beside it.
    access->setText("UUID=" + other + " /Volumes/Listed apfs rw\n");
    host.state = {true,
                  {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Gone")},
                   {kCoordinatorB, QStringLiteral("D2"), QStringLiteral("System")},
                   {other, QStringLiteral("D3"), QStringLiteral("Listed")}}};
    access->setEligibility(kCoordinatorA, FstabRules::StartupBlockEligibility::notConnected());
    access->setEligibility(kCoordinatorB, FstabRules::StartupBlockEligibility::ineligible(QStringLiteral("it has a macOS system role")));
    // Volume names are hidden in the log by default, so they are revealed for this run to match
    // the expected lines. The setting is global and has to be switched back afterwards.
    Log::setRevealPrivate(true);
    EXPECT_EQ(run(false), true);
    Log::setRevealPrivate(false);
    EXPECT_TRUE(access->installs().empty());
    EXPECT_EQ(access->eligibilityQuestions(), (QStringList{kCoordinatorA, kCoordinatorB})); // the listed one is not even asked about
    const QStringList log = persistenceLog();
    EXPECT_TRUE(log.contains("“Gone” is not connected; its startup block rule will be added when it next appears."));
    EXPECT_TRUE(log.contains("No startup block rule for “System”: it has a macOS system role."));
    EXPECT_TRUE(log.contains("“Listed” already has an /etc/fstab entry; not adding a startup block rule."));
}

TEST_F(CoordinatorTest, AVolumeNotConnectedGetsItsRuleFromTheReconcileAfterItAppears)
{
    ManualScheduler scheduler;
    // Replaces real time, so the delay can be checked to the millisecond without waiting.
    coordinator.setScheduler(scheduler);
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    access->setEligibility(kCoordinatorA, FstabRules::StartupBlockEligibility::notConnected());
    EXPECT_EQ(run(false), true);
    EXPECT_TRUE(access->installs().empty());

    // It is connected; its automatic mount is refused and a reconcile asked for.
    access->setEligibility(kCoordinatorA, FstabRules::StartupBlockEligibility::eligible(QStringLiteral("apfs")));
    coordinator.scheduleReconcile();
    coordinator.scheduleReconcile();
    coordinator.scheduleReconcile();
    // The three requests are merged into one pending task, so a burst of refused mounts leads to a
    // single reconcile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.pendingCount() == 1; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(scheduler.pendingDelays(), std::vector<qint64>{3000});
    // After 2999 ms the task is still waiting, and one more millisecond starts it.
    scheduler.advance(2999);
    EXPECT_TRUE(coordinator.isReconcilePending());
    scheduler.advance(1);
    EXPECT_FALSE(coordinator.isReconcilePending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !access->installs().empty(); }, 10000));
    EXPECT_EQ(run(false), true); // flushes the chain
    // Still one install after a further reconcile, because that run finds the rule already in the
    // file.
    EXPECT_EQ(access->installs().size(), 1u);
    EXPECT_EQ(access->text(), coordinatorBlockRule("D1", kCoordinatorA));
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_TRUE(host.messages.isEmpty()); // background runs stay silent
    EXPECT_TRUE(host.progress.isEmpty());
}

TEST_F(CoordinatorTest, ScheduleDoesNothingWhileBlockingIsOff)
{
    ManualScheduler scheduler;
    coordinator.setScheduler(scheduler);
    coordinator.scheduleReconcile();
    // Gives queued events a chance to run, since a task could be scheduled a moment after the call
    // and the zero below would then prove nothing.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_FALSE(coordinator.isReconcilePending());
}

TEST_F(CoordinatorTest, AFailedBackgroundRunIsLoggedAndDeclinesTheNextOnes)
{
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    access->failInstalls({FstabError{FstabError::privilegedCommandFailed, QStringLiteral("Refused.")}});
    EXPECT_EQ(run(false), false);
    EXPECT_TRUE(persistenceLog().contains(
        "Background startup block update failed; not retrying until the next user action: Refused."));
    EXPECT_TRUE(host.alerts.isEmpty());
    // The refusal is kept in the defaults. It holds back later background runs, so they do not
    // repeat the failed attempt by themselves.
    EXPECT_TRUE(defaults.boolValue(StartupBlockCoordinator::backgroundDeclinedKey()));

    EXPECT_EQ(run(false), std::nullopt); // declined: no read, no completion
    EXPECT_EQ(access->readCount(), 1);
    // The stored refusal does not hold back a run started by the user, and the success of that run
    // clears it.
    EXPECT_EQ(run(true), true); // the user acts again
    EXPECT_FALSE(defaults.boolValue(StartupBlockCoordinator::backgroundDeclinedKey(), true));
    EXPECT_EQ(access->text(), coordinatorBlockRule("D1", kCoordinatorA));
}

TEST_F(CoordinatorTest, ACancelledPromptIsSilentOnlyWhereAskedFor)
{
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}}};
    const FstabError cancelled{FstabError::adminPromptCancelled, QStringLiteral("Cancelled.")};
    // One cancellation for each of the two runs.
    access->failInstalls({cancelled, cancelled});
    // The second argument silences only the alert: the run still reports false to its completion.
    EXPECT_EQ(run(true, true, true), false);
    EXPECT_TRUE(host.alerts.isEmpty());
    EXPECT_EQ(run(true), false);
    EXPECT_EQ(host.alerts, (QStringList{"System Mount Rule Not Updated",
                                        "The administrator prompt was cancelled, so /etc/fstab was not changed."}));
}

TEST_F(CoordinatorTest, ASkippedUnsafeAdditionIsNeitherNamedNorCounted)
{
    // One volume's disk UUID holds a line feed: its rule cannot be written.
    host.state = {true,
                  {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Fine")}, {kCoordinatorB, QStringLiteral("D\n2"), QStringLiteral("Bad")}}};
    // A line feed in the disk UUID would split the marker comment and put stray text on a line of
    // its own. That pair is skipped, and the run still counts as a success.
    EXPECT_EQ(run(true), true);
    ASSERT_EQ(access->installs().size(), 1u); // the rest is still installed
    EXPECT_EQ(access->text(), coordinatorBlockRule("D1", kCoordinatorA));
    EXPECT_EQ(host.messages, QStringList{"“Fine” is now blocked at startup."});
    EXPECT_TRUE(persistenceLog().contains("Startup block rules updated (1 added, 0 removed)."));
    EXPECT_EQ(persistenceLog().count("Skipped a startup block rule with unsafe fields (“<private>”)."), 1);

    // With only the unsafe one, nothing is named and nothing counted: no panel.
    access->setText({});
    host.messages.clear();
    // Fine is now gone from both the file and the state, so this run has no rule to remove and
    // only the unsafe volume to look at.
    host.state.blockedInfos.removeFirst();
    EXPECT_EQ(run(true), true);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(CoordinatorTest, TurningOffRemovesEveryRuleTheAppWrote)
{
    // A is blocked and B is not; both are on the record.
    const QString recordA = "# Larkspire block: D1-" + kCoordinatorA + "\nUUID=" + kCoordinatorA + " none apfs rw,noauto";
    // A recorded pair has no final line feed, whereas the text from coordinatorBlockRule ends with
    // one.
    const QString recordB = "# Larkspire block: D2-" + kCoordinatorB + "\nUUID=" + kCoordinatorB + " none apfs rw,noauto";
    access->setText("LABEL=x /a hfs rw\n" + coordinatorBlockRule("D1", kCoordinatorA) + coordinatorBlockRule("D2", kCoordinatorB));
    host.state = {false, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}},
                  FstabRules::FstabRecord{{recordA, recordB}}};
    EXPECT_EQ(run(true, true, true), true);
    // With the switch off, the rule for A goes too, although A is still in the blocked list. The
    // LABEL line is not on the record and stays.
    EXPECT_EQ(access->text(), QStringLiteral("LABEL=x /a hfs rw\n"));
    EXPECT_EQ(host.messages, QStringList{"Block at Startup is off. All startup rules were removed."});
    EXPECT_EQ(host.published.last(), QSet<QString>{});
    EXPECT_TRUE(host.removedRecords.contains(recordA)); // off the record with their lines
    EXPECT_TRUE(host.removedRecords.contains(recordB));
}

TEST_F(CoordinatorTest, RulesTheAppDidNotWriteStayWhateverTheSwitch)
{
    // Two entries that look like the app's own: a complete pair with its marker, and a noauto
    // entry without one. The record decides what belongs to the app, not the look of the text.
    const QString user = "# mine\n" + coordinatorBlockRule("D2", kCoordinatorB) + "UUID=" + kCoordinatorA + " none hfs rw,noauto\n";
    for (const bool enabled : {false, true}) {
        access->setText(user);
        // The record is empty and nothing is blocked, so neither position of the switch gives a
        // reason to install.
        host.state = {enabled, {}, FstabRules::FstabRecord{}};
        EXPECT_EQ(run(true, true, true), true) << enabled;
        EXPECT_EQ(access->text(), user) << enabled;
        EXPECT_TRUE(access->installs().empty()) << enabled;
    }
}

TEST_F(CoordinatorTest, PairsAreOnTheRecordBeforeTheInstallRunsAndOffItOnlyAfter)
{
    const QString recordA = "# Larkspire block: D1-" + kCoordinatorA + "\nUUID=" + kCoordinatorA + " none apfs rw,noauto";
    const QString recordB = "# Larkspire block: D2-" + kCoordinatorB + "\nUUID=" + kCoordinatorB + " none apfs rw,noauto";
    // B is on the record and no longer blocked; A is blocked now.
    access->setText(coordinatorBlockRule("D2", kCoordinatorB));
    host.state = {true, {{kCoordinatorA, QStringLiteral("D1"), QStringLiteral("Backup")}},
                  FstabRules::FstabRecord{{recordB}}};
    QStringList addedAtInstall;
    QStringList removedAtInstall;
    // Copies the host's lists at the moment of the install, since after the run their contents no
    // longer tell what came first.
    access->setBeforeInstall([&] {
        addedAtInstall = host.addedRecords;
        removedAtInstall = host.removedRecords;
    });
    EXPECT_EQ(run(true), true);
    // The pair is announced first, so a rule that reached the file is known as the app's own even
    // if the run goes no further.
    EXPECT_EQ(addedAtInstall, QStringList{recordA});
    EXPECT_TRUE(removedAtInstall.isEmpty());
    EXPECT_TRUE(host.removedRecords.contains(recordB));
    EXPECT_FALSE(host.removedRecords.contains(recordA));
    // The settled text is the whole file after the install: the pair for B is out and the pair for
    // A is in.
    EXPECT_EQ(host.settledTexts, QStringList{coordinatorBlockRule("D1", kCoordinatorA)});

    // A failed install takes nothing off the record.
    host.addedRecords.clear();
    host.removedRecords.clear();
    // The rule for A is in the file from the run above and on the record. With the switch off,
    // this run tries to remove it.
    host.state = {false, {}, FstabRules::FstabRecord{{recordA}}};
    access->failInstalls({FstabError{FstabError::systemError, QStringLiteral("no")}});
    EXPECT_EQ(run(true, true, true), false);
    // The rule is still in the file. Were its record dropped now, later runs would take the line
    // for someone else's and leave it there.
    EXPECT_TRUE(host.removedRecords.isEmpty());
    EXPECT_EQ(access->text(), coordinatorBlockRule("D1", kCoordinatorA));
}
