/*
 * Checks how backup volumes are picked out of the mounted ones, from the destinations tmutil lists
 * and from marker folders at a volume's root. The fixture tests put a shell script in tmutil's
 * place under a temporary root and count its runs, which shows when a cached answer was used. The
 * marker tests pass in their own check function, which hangs or sleeps, to show that slow volumes
 * are left out on time without holding up the others. The destination cache and the pool's limit
 * outlive a single test, so they are reset, and tests that change the limit first wait until the
 * pool is idle.
 */
#include "Utilities/TimeMachineDetector.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/TimeBoxedCallThreads.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include "support/TestWaiting.h"

using namespace larkspire;
using larkspire::test::Gate;
using larkspire::test::spinUntil;

namespace {

// A fixture that cannot be read gives empty bytes, which hold no destinations, so tests that
// expect some will fail.
QByteArray backupFixture(const char *name)
{
    QFile file(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// All entries share one device name; the tests tell them apart by mount point and type.
MountEntry mounted(const char *mountPoint, const char *type = "apfs")
{
    return MountEntry{QStringLiteral("/dev/disk9s1"), QString::fromUtf8(mountPoint), QString::fromUtf8(type), false};
}

QSet<QString> set(std::initializer_list<const char *> items)
{
    QSet<QString> s;
    for (const char *i : items)
        s.insert(QString::fromUtf8(i));
    return s;
}

/// A simulated Mac folder with a stand-in tmutil that counts its runs and prints
/// the answer file.
class TimeMachineDetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The script and its answer file take their place from this scope, so it has to exist
        // before either is written.
        scope = std::make_unique<PlatformScope>(root.path());
        TimeMachineDetector::resetDestinationCache();
        setAnswer(backupFixture("tmutil-destinationinfo-X.plist"));
        writeTmutil("cat \"$(dirname \"$0\")/answer.plist\"\n");
    }
    void TearDown() override { TimeMachineDetector::resetDestinationCache(); }

    void writeTmutil(const QByteArray &action)
    {
        const QString path = scope->paths().tmutil();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Any arguments other than "destinationinfo -X" end the script with 64 before it logs a
        // run, so only proper calls are counted. The log line comes before the action, so a run
        // that fails or is stopped during its action still counts.
        file.write("#!/bin/sh\n[ \"$#\" -eq 2 ] && [ \"$1\" = destinationinfo ] && [ \"$2\" = -X ] || exit 64\n"
                   "echo run >> \"$(dirname \"$0\")/runs\"\n" +
                   action);
        file.close();
        // Without the execute permission the script could not be started as tmutil.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void setAnswer(const QByteArray &plist)
    {
        QDir().mkpath(QFileInfo(scope->paths().tmutil()).absolutePath());
        QFile file(QFileInfo(scope->paths().tmutil()).absolutePath() + QStringLiteral("/answer.plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(plist);
    }
    // Each run adds one line to the log, so the newlines are the count; no log at all means tmutil
    // never ran.
    int tmutilRuns()
    {
        QFile file(QFileInfo(scope->paths().tmutil()).absolutePath() + QStringLiteral("/runs"));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }
    void makeMarker(const char *mountPoint, const QString &marker)
    {
        // Creating the marker's path also creates the volume's folder under the temporary root.
        ASSERT_TRUE(QDir().mkpath(scope->paths().resolve(QString::fromUtf8(mountPoint)) + u'/' + marker));
    }

    // Declared before the scope so that it is destroyed after it: the folder is still there while
    // the scope is torn down.
    QTemporaryDir root;
    std::unique_ptr<PlatformScope> scope;
};

} // namespace

TEST(TimeMachineDestinationInfo, ReadsNonEmptyStringMountPoints)
{
    EXPECT_EQ(TimeMachineDetector::destinationMountPoints(backupFixture("tmutil-destinationinfo-X.plist")),
              set({"/Volumes/Backup", "/Volumes/Office Backups"}));
}

TEST(TimeMachineDestinationInfo, AnythingElseIsEmpty)
{
    // The four inputs fail at different depths: no bytes, text that is no plist, a plist whose
    // root is an array, and a dictionary whose Destinations is not a list.
    EXPECT_TRUE(TimeMachineDetector::destinationMountPoints(QByteArray()).isEmpty());
    EXPECT_TRUE(TimeMachineDetector::destinationMountPoints("tmutil: No destinations configured.").isEmpty());
    EXPECT_TRUE(TimeMachineDetector::destinationMountPoints(
                    R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><string>/Volumes/X</string></array></plist>)")
                    .isEmpty());
    EXPECT_TRUE(TimeMachineDetector::destinationMountPoints(
                    R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>Destinations</key><dict/></dict></plist>)")
                    .isEmpty());
}

TEST(TimeMachineCandidates, OnlyMountPointsUnderVolumesInTableOrder)
{
    const QList<MountEntry> entries = {mounted("/"), mounted("/Volumes/B"), mounted("/System/Volumes/Data"),
                                       mounted("/Volumes"), mounted("/Volumes/A")};
    // "/Volumes" itself is no candidate, nor is a path with "Volumes" further in. B stays ahead of
    // A because the table's order is kept, not sorted.
    EXPECT_EQ(TimeMachineDetector::candidateMountPoints(entries),
              (QStringList{QStringLiteral("/Volumes/B"), QStringLiteral("/Volumes/A")}));
}

TEST_F(TimeMachineDetectorTest, NoVolumesCandidateRunsNoTmutil)
{
    EXPECT_TRUE(TimeMachineDetector::mountPoints({mounted("/"), mounted("/System/Volumes/Data")}).isEmpty());
    EXPECT_TRUE(TimeMachineDetector::mountPoints({}).isEmpty());
    // With no candidate the answer is empty whatever tmutil would say, so it is not asked.
    EXPECT_EQ(tmutilRuns(), 0);
}

TEST_F(TimeMachineDetectorTest, SameCandidatesTwiceRunTmutilOnce)
{
    // The stick is a candidate but neither listed nor marked, so it is missing from the result.
    const QList<MountEntry> entries = {mounted("/"), mounted("/Volumes/Backup"), mounted("/Volumes/Stick", "msdos")};
    EXPECT_EQ(TimeMachineDetector::mountPoints(entries), set({"/Volumes/Backup"}));
    EXPECT_EQ(TimeMachineDetector::mountPoints(entries), set({"/Volumes/Backup"}));
    EXPECT_EQ(tmutilRuns(), 1);

    // Order does not matter, only the set of mounted volumes.
    EXPECT_EQ(TimeMachineDetector::mountPoints({entries[2], entries[1]}), set({"/Volumes/Backup"}));
    EXPECT_EQ(tmutilRuns(), 1);

    // Mounting another volume asks again.
    QList<MountEntry> more = entries;
    more.append(mounted("/Volumes/Office Backups", "smbfs"));
    // Three volumes make a new set, hence the second run; the network share counts because it is
    // listed, whatever its type.
    EXPECT_EQ(TimeMachineDetector::mountPoints(more), set({"/Volumes/Backup", "/Volumes/Office Backups"}));
    EXPECT_EQ(tmutilRuns(), 2);
}

TEST_F(TimeMachineDetectorTest, ListedDestinationsThatAreNotMountedAreLeftOut)
{
    // The script does list destinations here, but only those among the mounted volumes may be
    // returned.
    EXPECT_TRUE(TimeMachineDetector::mountPoints({mounted("/Volumes/Photos")}).isEmpty());
    EXPECT_EQ(tmutilRuns(), 1);
}

TEST_F(TimeMachineDetectorTest, RootMarkerIsFoundWithoutTmutil)
{
    setAnswer(QByteArray());
    // An error exit with nothing on standard output leaves the markers as the only source.
    writeTmutil("echo 'tmutil: No destinations configured.' >&2; exit 1\n");
    makeMarker("/Volumes/Old Backups", QStringLiteral("Backups.backupdb"));
    makeMarker("/Volumes/Supported", QStringLiteral(".com.apple.timemachine.supported"));
    // A folder without a marker shows that being present is not enough.
    ASSERT_TRUE(QDir().mkpath(scope->paths().resolve(QStringLiteral("/Volumes/Plain"))));
    EXPECT_EQ(TimeMachineDetector::mountPoints({mounted("/Volumes/Old Backups"), mounted("/Volumes/Supported"),
                                                mounted("/Volumes/Plain")}),
              set({"/Volumes/Old Backups", "/Volumes/Supported"}));

    // Also when tmutil cannot be started at all.
    QFile::remove(scope->paths().tmutil());
    TimeMachineDetector::resetDestinationCache();
    EXPECT_EQ(TimeMachineDetector::mountPoints({mounted("/Volumes/Old Backups")}), set({"/Volumes/Old Backups"}));
}

TEST_F(TimeMachineDetectorTest, TmutilTimeOutCachesNoDestinationsForThatSet)
{
    // With exec the sleep takes over the script's own process, so stopping that process leaves no
    // sleeping child behind.
    writeTmutil("exec sleep 30\n");
    makeMarker("/Volumes/Marked", QStringLiteral("Backups.backupdb"));
    const QList<MountEntry> entries = {mounted("/Volumes/Backup"), mounted("/Volumes/Marked")};
    EXPECT_EQ(TimeMachineDetector::mountPoints(entries), set({"/Volumes/Marked"}));
    writeTmutil("cat \"$(dirname \"$0\")/answer.plist\"\n");
    // The script works again and would list "/Volumes/Backup", yet the volume stays out: the
    // timed-out run was cached as no destinations for this set. The marked volume is found both
    // times because markers do not depend on tmutil.
    EXPECT_EQ(TimeMachineDetector::mountPoints(entries), set({"/Volumes/Marked"}));
    EXPECT_EQ(tmutilRuns(), 1);
}

namespace {

} // namespace

TEST(TimeMachineMarkers, SlowCheckIsLeftOutAndNotStartedAgainWhileItRuns)
{
    Gate gate;
    std::atomic<int> slowChecks{0};
    const TimeMachineDetector::Check check = [&](const QString &mountPoint) {
        if (mountPoint == QLatin1String("/Volumes/MarkerHung")) {
            ++slowChecks;
            gate.wait();
        }
        // The hung volume would count as marked too, so only its lateness keeps it out of the
        // first two results.
        return true;
    };
    const QStringList candidates = {QStringLiteral("/Volumes/MarkerFast"), QStringLiteral("/Volumes/MarkerHung")};

    EXPECT_EQ(TimeMachineDetector::markedMountPoints(candidates, 0.2, check), set({"/Volumes/MarkerFast"}));
    EXPECT_EQ(TimeMachineDetector::markedMountPoints(candidates, 0.2, check), set({"/Volumes/MarkerFast"}));
    EXPECT_EQ(slowChecks.load(), 1);

    gate.open();
    QElapsedTimer timer;
    timer.start();
    QSet<QString> found;
    // The hung path can be checked again only after its old check has returned, which may be
    // shortly after the gate opens, so the call is repeated until both volumes answer.
    while (found.size() < 2 && !timer.hasExpired(5000)) {
        found = TimeMachineDetector::markedMountPoints(candidates, 1, check);
        QThread::msleep(5);
    }
    EXPECT_EQ(found, set({"/Volumes/MarkerFast", "/Volumes/MarkerHung"}));
    // One check from the first call and one from the loop; the second call found the first check
    // still running and started none.
    EXPECT_EQ(slowChecks.load(), 2);
}

TEST(TimeMachineMarkers, AHungCheckCostsNoOtherCandidateItsAnswer)
{
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    // One limit below the eight candidates and one above, since the result must not depend on the
    // pool's size.
    for (const int slots : {4, 12}) {
        SCOPED_TRACE(slots);
        Dispatch::setGlobalLimitForTests(slots);
        Gate hung;
        // The limit is part of the name, so the two rounds use different paths.
        const QString prefix = QStringLiteral("/Volumes/Slots%1-").arg(slots);
        QStringList candidates;
        for (int i = 1; i <= 8; ++i)
            candidates.append(prefix + QString::number(i));
        const TimeMachineDetector::Check check = [&](const QString &mountPoint) {
            if (mountPoint == candidates.first())
                hung.wait();
            // Only the last candidate is marked and the first one hangs, so the one answer that
            // matters sits behind the hung check.
            return mountPoint == candidates.last();
        };
        EXPECT_EQ(TimeMachineDetector::markedMountPoints(candidates, 1, check), QSet<QString>{candidates.last()});
        // Opened before the wait, as the pool cannot become idle while a check still hangs on this
        // round's gate.
        hung.open();
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    }
    Dispatch::setGlobalLimitForTests(0);
}

TEST(TimeMachineMarkers, HundredsOfVolumesAreCheckedAtOnceAndAllAnswer)
{
    // Each check waits until every check has started, which only checks that
    // all run at the same time can do.
    constexpr int volumes = 256;
    std::atomic<int> started{0};
    const TimeMachineDetector::Check check = [&](const QString &mountPoint) {
        ++started;
        QElapsedTimer waited;
        waited.start();
        // The five seconds let a check give up if the others never start, so the test fails
        // instead of hanging.
        while (started.load() < volumes && !waited.hasExpired(5000))
            QThread::msleep(1);
        return mountPoint.endsWith(u'7');
    };
    QStringList candidates;
    QSet<QString> marked;
    for (int i = 0; i < volumes; ++i) {
        candidates.append(QStringLiteral("/Volumes/Many%1").arg(i));
        // Names ending in 7 run from Many7 to Many247, which makes 25 marked volumes out of 256.
        if (candidates.last().endsWith(u'7'))
            marked.insert(candidates.last());
    }
    // With fewer threads than volumes the checks could never all be running together, so the test
    // depends on this.
    ASSERT_LE(volumes, TimeBoxedCallThreads::mostRunning());
    EXPECT_EQ(TimeMachineDetector::markedMountPoints(candidates, 10, check), marked);
    EXPECT_EQ(started.load(), volumes);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
}

namespace {

/// `markedMountPoints` as a refresh calls it: from a task of the pool.
QSet<QString> markedFromAPoolTask(const QStringList &candidates, double timeout,
                                  const TimeMachineDetector::Check &check)
{
    // Shared with the task, which may still be running after the wait below has given up.
    auto promise = std::make_shared<std::promise<QSet<QString>>>();
    std::future<QSet<QString>> found = promise->get_future();
    // The task holds one of the pool's slots while it waits for its checks, so checks that needed
    // slots themselves would have even fewer left.
    Dispatch::global([promise, candidates, timeout, check] {
        promise->set_value(TimeMachineDetector::markedMountPoints(candidates, timeout, check));
    });
    // No answer within a minute gives an empty set, which fails the caller's comparison instead of
    // blocking the test run.
    if (found.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        return {};
    return found.get();
}

} // namespace

TEST(TimeMachineMarkers, SlowChecksThatAnswerWithinTheLimitAreAllFound)
{
    // Half a second each against the refresh's one second: started together
    // they all answer in time; any started half a second late would not.
    struct SlowCase {
        int slots;
        int candidates;
    };
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    // The last case is the hardest: forty half-second checks on two slots would need ten seconds,
    // against a limit of one.
    for (const SlowCase &slowCase : {SlowCase{4, 12}, SlowCase{4, 24}, SlowCase{12, 24}, SlowCase{2, 40}}) {
        SCOPED_TRACE(testing::Message() << slowCase.candidates << " candidates on " << slowCase.slots << " slots");
        Dispatch::setGlobalLimitForTests(slowCase.slots);
        QStringList candidates;
        QSet<QString> marked;
        for (int i = 0; i < slowCase.candidates; ++i) {
            candidates.append(QStringLiteral("/Volumes/Slow%1-%2").arg(slowCase.slots).arg(i));
            // Leaves out every third volume from the second on: of twelve, numbers 1, 4, 7 and 10
            // are unmarked and eight are marked.
            if (i % 3 != 1)
                marked.insert(candidates.last());
        }
        // The set is copied into the check, so a late check does not depend on this round's
        // variables.
        const TimeMachineDetector::Check check = [marked](const QString &mountPoint) {
            QThread::msleep(500);
            return marked.contains(mountPoint);
        };
        EXPECT_EQ(markedFromAPoolTask(candidates, 1, check), marked);
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    }
    Dispatch::setGlobalLimitForTests(0);
}

TEST(TimeMachineMarkers, HungChecksCostNoMarkedVolumeItsAnswerWhateverTheOrder)
{
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    Dispatch::setGlobalLimitForTests(4);
    // 'h' a hung volume, 'm' a marked one.
    const QStringList orders = {QString(12, u'h') + QStringLiteral("mm"), QStringLiteral("hm").repeated(12),
                                QString(30, u'h') + QStringLiteral("m")};
    for (qsizetype o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(orders[o].toStdString());
        auto hung = std::make_shared<Gate>();
        QStringList candidates;
        QSet<QString> marked;
        for (qsizetype i = 0; i < orders[o].size(); ++i) {
            const bool isHung = orders[o][i] == u'h';
            // The kind is written into the name, as in "/Volumes/Order0-Hung0" or
            // "/Volumes/Order0-Marked12", and the check reads it back from there.
            candidates.append(QStringLiteral("/Volumes/Order%1-%2%3").arg(o).arg(QLatin1String(isHung ? "Hung" : "Marked")).arg(i));
            if (!isHung)
                marked.insert(candidates.last());
        }
        const TimeMachineDetector::Check check = [hung](const QString &mountPoint) {
            if (mountPoint.contains(QLatin1String("Hung")))
                hung->wait();
            // Hung volumes would answer true as well, so they are missing only because they are
            // late.
            return true;
        };
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(markedFromAPoolTask(candidates, 0.5, check), marked);
        // One limit of half a second covers all the checks, with a second to spare. Waiting out
        // twelve hung volumes in turn would take six seconds.
        EXPECT_LT(clock.elapsed(), 1500);
        hung->open();
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    }
    Dispatch::setGlobalLimitForTests(0);
}
