/*
 * Drives VolumeVerifier with a fake runner to check cancelling, refusing a second request and
 * handing over results. Each test calls verify(), lets the runner through its start gate and spins
 * until the completion has been recorded. The gate and the held process let a test choose whether
 * a cancel comes before the command starts or while it runs. A cancelled run completes without a
 * result, a finished one with its ProcessResult.
 */
#include "Managers/VolumeVerifier.h"

#include "Platform/ProcessHandle.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace larkspire;
using namespace larkspire::test;

namespace {

/// A command that runs until terminated (or until `finish`), started when
/// the test opens the start gate.
class HeldCommand : public ProcessHandle {
public:
    qint64 processIdentifier() const override { return 42; }
    bool isRunning() const override { return !m_ended; }
    void terminate() override { end(); ++terminations; }
    void kill() override { end(); }
    // Ignores the time limit and always reports an exit, so only end(), called directly or through
    // terminate() or kill(), lets the runner go on.
    bool waitForExit(double) override
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_ended.load(); });
        return true;
    }
    std::optional<int> terminationStatus() const override { return std::nullopt; }
    bool writeInput(const QByteArray &, QString *) override { return false; }
    void closeInput() override {}
    void end()
    {
        // The flag changes under the mutex, so a waiter can't miss the notification between
        // testing the flag and going to sleep.
        const std::lock_guard lock(m_mutex);
        m_ended = true;
        m_cv.notify_all();
    }

    std::atomic<int> terminations{0};

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Atomic because isRunning() reads it without taking the mutex.
    std::atomic<bool> m_ended{false};
};

/// The runner: waits for the start gate, hands the process over and blocks
/// until the process has ended; exit 0 unless terminated.
struct FakeRunner {
    // Shared pointers, because runner() copies them into its closure: the test and the running
    // command then act on the same process, gate and counter.
    std::shared_ptr<HeldCommand> process = std::make_shared<HeldCommand>();
    std::shared_ptr<Gate> startGate = std::make_shared<Gate>();
    std::shared_ptr<std::atomic<int>> starts = std::make_shared<std::atomic<int>>(0);

    VolumeVerifier::Runner runner() const
    {
        return [process = process, gate = startGate, starts = starts](const QString &, const QStringList &, double,
                                                                       const ProcessLaunchCallback &onStart) {
            // While the gate is shut the verifier has no process yet, which is the window the
            // early-cancel test needs.
            gate->wait();
            // Counted before onStart, so a test that sees starts == 1 can't assume that the
            // verifier already holds the process.
            ++*starts;
            onStart(process);
            process->waitForExit(-1);
            ProcessResult result;
            if (process->terminations == 0)
                result.exitCode = 0;
            else
                result.exitCode = 143;
            return result;
        };
    }
};

struct Recorder {
    // An entry without a value is a cancelled run, which differs from no entry at all, where the
    // completion has not been called.
    std::vector<std::optional<ProcessResult>> results;
    VolumeVerifier::Completion completion()
    {
        // Keeps a pointer to this Recorder, which must therefore stay in place until the result
        // has arrived.
        return [this](const std::optional<ProcessResult> &result) { results.push_back(result); };
    }
};

} // namespace

TEST(VolumeVerifier, CancelBeforeTheStartTerminatesAsItStartsAndGivesNoResult)
{
    FakeRunner fake;
    VolumeVerifier verifier(1800, fake.runner());
    Recorder done;
    ASSERT_TRUE(verifier.verify(QStringLiteral("v1"), QStringLiteral("disk2s1"), done.completion()));
    // A second request for a volume under way is refused, and its completion is never called: only
    // one result is recorded in the end.
    EXPECT_FALSE(verifier.verify(QStringLiteral("v1"), QStringLiteral("disk2s1"), done.completion()));
    // There is nothing to terminate yet. The verifier has to remember the cancel and apply it when
    // onStart delivers the process; otherwise the held command would never end.
    verifier.cancel(QStringLiteral("v1"));
    fake.startGate->open();
    ASSERT_TRUE(spinUntil([&] { return !done.results.empty(); }, 60000));
    EXPECT_EQ(fake.process->terminations, 1);
    EXPECT_EQ(done.results.size(), 1u);
    EXPECT_FALSE(done.results.front().has_value());
    EXPECT_FALSE(verifier.isRunning(QStringLiteral("v1")));
}

TEST(VolumeVerifier, CancelOfARunningCommandAndOfAnUnknownVolume)
{
    FakeRunner fake;
    VolumeVerifier verifier(1800, fake.runner());
    Recorder done;
    fake.startGate->open();
    ASSERT_TRUE(verifier.verify(QStringLiteral("v1"), QStringLiteral("disk2s1"), done.completion()));
    ASSERT_TRUE(spinUntil([&] { return *fake.starts == 1; }, 60000));
    // Cancelling an id that isn't being verified must leave the running command alone.
    verifier.cancel(QStringLiteral("other"));
    EXPECT_EQ(fake.process->terminations, 0);
    verifier.cancelAll();
    ASSERT_TRUE(spinUntil([&] { return !done.results.empty(); }, 60000));
    EXPECT_FALSE(done.results.front().has_value());
    // Finished: the volume may be verified again.
    EXPECT_FALSE(verifier.isRunning(QStringLiteral("v1")));
}

TEST(VolumeVerifier, FinishedCommandHandsOverItsResult)
{
    FakeRunner fake;
    VolumeVerifier verifier(1800, fake.runner());
    Recorder done;
    fake.startGate->open();
    ASSERT_TRUE(verifier.verify(QStringLiteral("v1"), QStringLiteral("disk2s1"), done.completion()));
    ASSERT_TRUE(spinUntil([&] { return *fake.starts == 1; }, 60000));
    // Ends the process without terminate(), so the runner reports exit code 0 and the result is
    // passed on.
    fake.process->end();
    ASSERT_TRUE(spinUntil([&] { return !done.results.empty(); }, 60000));
    ASSERT_TRUE(done.results.front().has_value());
    EXPECT_EQ(done.results.front()->exitCode, 0);
}
