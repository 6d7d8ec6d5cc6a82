/*
 * Tests the time-limited file system queries read, probe and probeAll, mostly against a fake
 * statfs whose paths can be made to hang. The fixture installs the fake through a platform scope;
 * a test then fills in answers or gates before it asks. The tests of hung paths share one course:
 * ask with a short limit, expect a timeout, ask again and see it refused, open the gate, then poll
 * until the path answers. The final test runs the real Linux call on a temporary folder.
 */
#include "Utilities/FileSystemUsage.h"

#include "Platform/Linux/LinuxStatfsCall.h"
#include "Platform/Platform.h"
#include "Platform/StatfsCall.h"
#include "Utilities/Dispatch.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include "support/TestWaiting.h"

using namespace larkspire;
using larkspire::test::Gate;
using larkspire::test::spinUntil;
using Outcome = FileSystemUsage::Outcome;
using ProbeOutcome = FileSystemUsage::ProbeOutcome;

namespace {

/// A file system per path; a path can be made to hang until its gate opens.
class FakeStatfs final : public StatfsCall {
public:
    // Tests write both tables without the mutex, so a path's entries must be in place before a
    // call on it can be running.
    QHash<QString, Result> answers;
    QHash<QString, Gate *> hanging;

    // The call is counted before it waits, so a test can see that a hung call has started while it
    // is still blocked.
    Result statfs(const QString &path) override
    {
        Gate *gate = nullptr;
        {
            // The lock ends before the wait on the gate. Held longer, it would block calls() and
            // the calls on other paths for as long as one path hangs.
            std::lock_guard lock(m_mutex);
            ++m_calls[path];
            gate = hanging.value(path);
        }
        if (gate)
            gate->wait();
        // The first field is the error code, so a path without an answer fails with 2.
        return answers.value(path, Result{2, 0, 0, 0});
    }
    int calls(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        return m_calls.value(path);
    }

private:
    std::mutex m_mutex;
    QHash<QString, int> m_calls;
};

class FileSystemUsageTest : public ::testing::Test {
protected:
    void SetUp() override { scope.platform().statfs = &fake; }
    void TearDown() override
    {
        // Let hung calls return before the fake goes away.
        gate.open();
        // A path with a call in flight is refused as timed out, so any other outcome shows that
        // the earlier call has returned. Reads and probes are tracked apart, hence one wait for
        // each.
        for (const QString &path : fake.hanging.keys()) {
            spinUntil([&] { return FileSystemUsage::read(path, 5).kind != Outcome::Kind::timedOut; });
            spinUntil([&] { return FileSystemUsage::probe(path, 5).kind != ProbeOutcome::Kind::timedOut; });
        }
    }
    PlatformScope scope;
    FakeStatfs fake;
    Gate gate;
};

} // namespace

TEST_F(FileSystemUsageTest, ReadGivesTotalAndAvailableBytes)
{
    const QString path = QStringLiteral("/Volumes/Usage");
    // The fields are error code, total blocks, available blocks and block size: 1000 * 4096 =
    // 4096000 bytes in total, 250 * 4096 = 1024000 available.
    fake.answers[path] = {0, 1000, 250, 4096};
    EXPECT_EQ(FileSystemUsage::read(path, 2), Outcome::usage(4096000, 1024000));
}

TEST_F(FileSystemUsageTest, ReadOfAFailingPathIsFailed)
{
    const QString path = QStringLiteral("/Volumes/Failing");
    // A read drops the code 70 and reports a plain failure; a probe keeps its code.
    fake.answers[path] = {70, 0, 0, 0};
    EXPECT_EQ(FileSystemUsage::read(path, 2), Outcome::failed());
}

TEST_F(FileSystemUsageTest, ByteCountsBeyondSigned64BitsAreAFailure)
{
    const quint64 huge = std::numeric_limits<quint64>::max();
    // The first case multiplies to 2^62 * 2^12 = 2^74 bytes, which would wrap even in unsigned 64
    // bits. In the third the total is a mere 5120 bytes, but the free space is 2^60 * 2^9 = 2^69,
    // so both products need the check.
    const struct {
        const char *path;
        StatfsCall::Result answer;
    } cases[] = {
        {"/Volumes/ProductTooLarge", {0, quint64(1) << 62, 1, 4096}},
        {"/Volumes/BlocksTooLarge", {0, huge, 1, 1}},
        {"/Volumes/FreeTooLarge", {0, 10, quint64(1) << 60, 512}},
        {"/Volumes/BlockSizeTooLarge", {0, 1, 1, huge}},
    };
    for (const auto &c : cases) {
        fake.answers[QString::fromUtf8(c.path)] = c.answer;
        EXPECT_EQ(FileSystemUsage::read(QString::fromUtf8(c.path), 2), Outcome::failed()) << c.path;
    }
    const QString largest = QStringLiteral("/Volumes/Largest");
    // 2^50 blocks of 8 KiB are 2^63 bytes, one byte past the signed range.
    fake.answers[largest] = {0, quint64(1) << 50, 0, 8192};
    EXPECT_EQ(FileSystemUsage::read(largest, 2), Outcome::failed());
    // One block fewer gives 2^63 - 8192 bytes, which still fits, so the limit is tested from both
    // sides.
    fake.answers[largest] = {0, (quint64(1) << 50) - 1, 3, 8192};
    EXPECT_EQ(FileSystemUsage::read(largest, 2),
              Outcome::usage(qint64(((quint64(1) << 50) - 1) * 8192), 3 * 8192));
}

TEST_F(FileSystemUsageTest, NoStatfsInstalledFails)
{
    // Replaces the pointer that SetUp stored. Both queries must report a failure here instead of
    // calling through null.
    scope.platform().statfs = nullptr;
    EXPECT_EQ(FileSystemUsage::read(QStringLiteral("/Volumes/NoPlatform"), 2), Outcome::failed());
    EXPECT_EQ(FileSystemUsage::probe(QStringLiteral("/Volumes/NoPlatform"), 2).kind, ProbeOutcome::Kind::failed);
}

TEST_F(FileSystemUsageTest, SecondReadOfABlockedPathIsRefusedAtOnceWithoutNewWork)
{
    const QString path = QStringLiteral("/Volumes/HungShare");
    fake.hanging[path] = &gate;
    fake.answers[path] = {0, 100, 50, 1024};

    // The limit is in seconds, so this read gives up after about 50 ms and leaves its call blocked
    // on the gate.
    EXPECT_EQ(FileSystemUsage::read(path, 0.05), Outcome::timedOut());
    // The worker may reach the fake later than the read gives up, so the count is awaited, not
    // checked at once.
    ASSERT_TRUE(spinUntil([&] { return fake.calls(path) == 1; }));

    // However long the caller is willing to wait, it is refused at once.
    EXPECT_EQ(FileSystemUsage::read(path, 3600), Outcome::timedOut());
    EXPECT_EQ(fake.calls(path), 1);

    // Once the hung call returns, the next read runs normally.
    gate.open();
    // Reads refused while the old call winds down do not reach the fake, so the one that succeeds
    // brings the count to exactly 2. It gives 100 * 1024 = 102400 and 50 * 1024 = 51200 bytes.
    ASSERT_TRUE(spinUntil([&] { return FileSystemUsage::read(path, 5) == Outcome::usage(102400, 51200); }));
    EXPECT_EQ(fake.calls(path), 2);
}

TEST_F(FileSystemUsageTest, ProbeAndReadOfOneHungPathEachStartTheirOwnWorkOnce)
{
    const QString path = QStringLiteral("/Volumes/HungBoth");
    fake.hanging[path] = &gate;

    // The hung read does not bar the probe of the same path: each kind has its own call in flight,
    // which makes two calls.
    EXPECT_EQ(FileSystemUsage::read(path, 0.05), Outcome::timedOut());
    EXPECT_EQ(FileSystemUsage::probe(path, 0.05), ProbeOutcome::timedOut());
    ASSERT_TRUE(spinUntil([&] { return fake.calls(path) == 2; }));

    // Now both kinds are blocked, so a second round is refused and the count stays at 2.
    EXPECT_EQ(FileSystemUsage::read(path, 0.05), Outcome::timedOut());
    EXPECT_EQ(FileSystemUsage::probe(path, 0.05), ProbeOutcome::timedOut());
    EXPECT_EQ(fake.calls(path), 2);
}

TEST_F(FileSystemUsageTest, AProbeKeepsItsLimitWhileEverySlotOfThePoolIsBusy)
{
    const QString hung = QStringLiteral("/Volumes/HungWhileBusy");
    const QString fine = QStringLiteral("/Volumes/FineWhileBusy");
    fake.hanging[hung] = &gate;
    fake.answers[fine] = {0, 100, 50, 1024};
    // Shared ownership lets a pool job that finishes after the test has ended still use the gate
    // and the counter.
    auto busy = std::make_shared<Gate>();
    auto holding = std::make_shared<std::atomic<int>>(0);
    const int limit = Dispatch::globalLimit();
    for (int i = 0; i < limit; ++i) {
        Dispatch::global([busy, holding] {
            ++*holding;
            busy->wait();
        });
    }
    // The result is kept and checked only after the gate opens. An ASSERT here would leave the
    // test with the pool still blocked.
    const bool full = spinUntil([&] { return holding->load() == limit; });

    // The limit counts from the call, not from a free slot: the probe never queues.
    QElapsedTimer timer;
    timer.start();
    // The pool stays blocked until busy->open(), so a probe that needed a slot could not finish
    // within these bounds. The lower bound shows that it did wait out its half second.
    EXPECT_EQ(FileSystemUsage::probe(hung, 0.5), ProbeOutcome::timedOut());
    EXPECT_LT(timer.elapsed(), 700);
    EXPECT_GE(timer.elapsed(), 490);
    // A file system that answers is not called late for want of a slot.
    EXPECT_EQ(FileSystemUsage::probe(fine, 0.5), ProbeOutcome::responding());
    busy->open();
    EXPECT_TRUE(full);
}

TEST_F(FileSystemUsageTest, ProbeOutcomesOfTheCall)
{
    // A probe can be given its own call in place of the installed statfs. Zero means responding;
    // another code is carried in the failure.
    EXPECT_EQ(FileSystemUsage::probe(QStringLiteral("/Volumes/P0"), 2, [](const QString &) { return 0; }),
              ProbeOutcome::responding());
    EXPECT_EQ(FileSystemUsage::probe(QStringLiteral("/Volumes/P2"), 2, [](const QString &) { return 2; }),
              ProbeOutcome::failed(2));

    Gate slow;
    EXPECT_EQ(FileSystemUsage::probe(QStringLiteral("/Volumes/PSlow"), 0.05,
                                     [&slow](const QString &) {
                                         slow.wait();
                                         return 0;
                                     }),
              ProbeOutcome::timedOut());
    slow.open();
    // The slow call holds a reference to the local gate, so it must return before the test ends. A
    // probe of this path is refused until then, which makes a responding one the proof.
    ASSERT_TRUE(spinUntil([] {
        return FileSystemUsage::probe(QStringLiteral("/Volumes/PSlow"), 5, [](const QString &) { return 0; }) ==
               ProbeOutcome::responding();
    }));
}

TEST_F(FileSystemUsageTest, ProbeAllStartsEveryPathBeforeAwaitingAny)
{
    // The first path answers only once the last one's call has started: awaited
    // one after the other, the first would time out.
    std::mutex mutex;
    std::condition_variable cv;
    bool lastStarted = false;
    Gate hang;
    // Plays three parts by path: A waits for the flag and answers 0, or 5 if it never comes; Hung
    // blocks on its gate; the remaining path sets the flag and fails with 13.
    const auto statfs = [&](const QString &path) -> qint32 {
        if (path == QLatin1String("/Volumes/A")) {
            std::unique_lock lock(mutex);
            return cv.wait_for(lock, std::chrono::seconds(60), [&] { return lastStarted; }) ? 0 : 5;
        }
        if (path == QLatin1String("/Volumes/Hung")) {
            hang.wait();
            return 0;
        }
        {
            // The flag changes under the mutex so that A cannot miss the wake-up between testing
            // it and going to sleep.
            std::lock_guard lock(mutex);
            lastStarted = true;
        }
        cv.notify_all();
        return 13;
    };
    const QStringList paths{QStringLiteral("/Volumes/A"), QStringLiteral("/Volumes/Hung"), QStringLiteral("/Volumes/C")};
    // The outcomes come back in the order of the paths, not in the order in which the calls
    // finish.
    EXPECT_EQ(FileSystemUsage::probeAll(paths, 0.5, statfs),
              (QList<ProbeOutcome>{ProbeOutcome::responding(), ProbeOutcome::timedOut(), ProbeOutcome::failed(13)}));
    // The hung path is still in flight: refused at once, timed out.
    EXPECT_EQ(FileSystemUsage::probeAll({QStringLiteral("/Volumes/Hung")}, 60, statfs),
              QList<ProbeOutcome>{ProbeOutcome::timedOut()});
    hang.open();
    // The hung call uses locals of this test by reference, so the test must not end before a fresh
    // probe shows that it has returned.
    ASSERT_TRUE(spinUntil([&] {
        return FileSystemUsage::probeAll({QStringLiteral("/Volumes/Hung")}, 5, statfs) ==
               QList<ProbeOutcome>{ProbeOutcome::responding()};
    }));
}

TEST_F(FileSystemUsageTest, DefaultProbeUsesTheInstalledStatfs)
{
    const QString path = QStringLiteral("/Volumes/Stale");
    fake.answers[path] = {70, 0, 0, 0};
    EXPECT_EQ(FileSystemUsage::probe(path, 2), ProbeOutcome::failed(70));
    // The path recovers: its first call has ended, so the second probe makes a new one and no
    // earlier failure sticks.
    fake.answers[path] = {0, 1, 1, 1};
    EXPECT_EQ(FileSystemUsage::probe(path, 2), ProbeOutcome::responding());
}

TEST(FileSystemUsageOnLinux, ReadsARealFolderAndFailsForAMissingOne)
{
    // Declared before the scope, so the call outlives the platform that points to it.
    LinuxStatfsCall call;
    PlatformScope scope;
    scope.platform().statfs = &call;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Outcome outcome = FileSystemUsage::read(dir.path(), 2);
    // The byte counts mean something only for a usage outcome, so the test stops here otherwise.
    ASSERT_EQ(outcome.kind, Outcome::Kind::usage);
    EXPECT_GT(outcome.total, 0);
    EXPECT_LE(outcome.free, outcome.total);
    EXPECT_EQ(FileSystemUsage::read(dir.filePath(QStringLiteral("missing")), 2), Outcome::failed());
    // 2 is ENOENT on Linux, the code for a path that does not exist.
    EXPECT_EQ(FileSystemUsage::probe(dir.filePath(QStringLiteral("missing")), 2), ProbeOutcome::failed(2));
}
