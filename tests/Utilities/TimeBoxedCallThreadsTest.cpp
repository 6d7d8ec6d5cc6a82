/*
 * Checks calls with a time limit that share a bounded number of threads. Calls past that number
 * wait for a thread, a thread that has finished one call takes the next, and calls still waiting
 * when their caller gives up are dropped. A registry of paths in flight refuses a second call for
 * a path until the first is over. The limit on threads belongs to the whole process, so a guard
 * object lowers it for one test and puts it back. What the calls touch is static or shared, since
 * a call can outlast the wait for its answer.
 */
#include "Utilities/TimeBoxedCallThreads.h"

#include "Utilities/Dispatch.h"
#include "Utilities/InFlightPaths.h"
#include "Utilities/TimeBoxedCall.h"
#include "support/TestWaiting.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace larkspire;
using larkspire::test::Gate;
using larkspire::test::spinUntil;

namespace {

constexpr int kBoundMs = 30000;

/// A lower most for one test, restored after it.
struct MostRunning {
    explicit MostRunning(int most)
    {
        // Calls left over from an earlier test would count towards the lowered limit, so they have
        // to finish first.
        EXPECT_TRUE(Dispatch::waitForGlobalIdle(kBoundMs));
        TimeBoxedCallThreads::setMostRunningForTests(most);
    }
    ~MostRunning()
    {
        // Zero puts the usual limit back; the wait then keeps this test's calls out of the next
        // one.
        TimeBoxedCallThreads::setMostRunningForTests(0);
        EXPECT_TRUE(Dispatch::waitForGlobalIdle(kBoundMs));
    }
};

QStringList pathsNamed(const QString &stem, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(stem + QString::number(i));
    return paths;
}

} // namespace

TEST(TimeBoxedCallThreads, PastTheMostCallsWaitForAThreadAndAllAnswerInTime)
{
    const MostRunning most(4);
    static InFlightPaths registry;
    auto peak = std::make_shared<std::atomic<int>>(0);
    const QStringList paths = pathsNamed(QStringLiteral("/Volumes/Bounded"), 24);
    const auto answers = TimeBoxedCall<int>::runEach(paths, registry, kBoundMs / 1000.0, [peak](const QString &path) {
        const int running = TimeBoxedCallThreads::running();
        int seen = peak->load();
        // Keeps the highest count seen by any call. A failed exchange reloads the stored value, so
        // the loop ends as soon as another thread has stored one at least as high.
        while (running > seen && !peak->compare_exchange_weak(seen, running)) {
        }
        // Long enough for calls to overlap, without which the peak might never reach 2.
        // Twenty-four calls on four threads take about six rounds, or 120 ms.
        QThread::msleep(20);
        return int(path.size());
    });
    EXPECT_EQ(answers.size(), paths.size());
    // The answer is the path's length: nine characters for "/Volumes/", seven for "Bounded" and
    // two for "12".
    EXPECT_EQ(answers.value(QStringLiteral("/Volumes/Bounded12")), 18);
    EXPECT_LE(peak->load(), 4);
    EXPECT_GE(peak->load(), 2);
}

TEST(TimeBoxedCallThreads, ACallStillWaitingWhenItsCallerGivesUpNeverRunsAndFreesItsPath)
{
    const MostRunning most(2);
    static InFlightPaths registry;
    // Shared with the calls because the two hung ones are still waiting on it after runEach has
    // returned.
    auto hang = std::make_shared<Gate>();
    auto ran = std::make_shared<std::atomic<int>>(0);
    // Two hung calls take every thread there is; the three behind them wait.
    const QStringList paths = pathsNamed(QStringLiteral("/Volumes/Queued"), 5);
    const auto answers = TimeBoxedCall<int>::runEach(paths, registry, 0.2, [hang, ran](const QString &) {
        ++*ran;
        hang->wait();
        return 1;
    });
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(TimeBoxedCallThreads::waiting(), 0) << "given up on: dropped at once";
    // Their paths are free again; the hung ones' are not.
    EXPECT_FALSE(TimeBoxedCall<int>::start(paths[0], registry, [] { return 2; }));
    for (int i = 2; i < 5; ++i) {
        // On the first turn both threads still hang, so the call is accepted but has to wait;
        // opening the gate afterwards frees a thread for it.
        const auto call = TimeBoxedCall<int>::start(paths[i], registry, [] { return 3; });
        ASSERT_TRUE(call) << i;
        hang->open();
        EXPECT_EQ(call->waitFor(kBoundMs / 1000.0), 3);
    }
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBoundMs));
    // Counted only once everything is idle, when a dropped call can no longer start: two of the
    // five ran.
    EXPECT_EQ(ran->load(), 2);
}

TEST(TimeBoxedCallThreads, ATimeBoxedCallInsideAnotherRunsOnItsThreadAndALateAnswerIsNone)
{
    static InFlightPaths outer;
    static InFlightPaths inner;
    struct Seen {
        std::thread::id outerThread;
        std::thread::id innerThread;
        std::optional<int> late;
        std::optional<int> onTime;
    };
    auto seen = std::make_shared<Seen>();
    const auto answers = TimeBoxedCall<int>::runEach(
        {QStringLiteral("/Volumes/Nested")}, outer, kBoundMs / 1000.0, [seen](const QString &path) {
            seen->outerThread = std::this_thread::get_id();
            // The inner call stays on the thread its outer call already has, so it does not need a
            // second one from the limited number.
            seen->onTime = TimeBoxedCall<int>::run(path, inner, 10, [seen] {
                seen->innerThread = std::this_thread::get_id();
                return 5;
            });
            // On its caller's own thread the call cannot be left behind: it sleeps its full 200
            // ms, and the answer is then discarded for being past the 50 ms limit.
            seen->late = TimeBoxedCall<int>::run(path, inner, 0.05, [] {
                QThread::msleep(200);
                return 6;
            });
            return 1;
        });
    EXPECT_EQ(answers.value(QStringLiteral("/Volumes/Nested")), 1);
    EXPECT_EQ(seen->innerThread, seen->outerThread);
    EXPECT_EQ(seen->onTime, 5);
    EXPECT_FALSE(seen->late.has_value());
    // Back out of the registry once it returned.
    EXPECT_EQ(TimeBoxedCall<int>::run(QStringLiteral("/Volumes/Nested"), inner, 10, [] { return 7; }), 7);
}

TEST(TimeBoxedCallThreads, AThreadWhoseCallAnsweredTakesTheNextWaitingOne)
{
    const MostRunning most(1);
    static InFlightPaths registry;
    auto threads = std::make_shared<std::mutex>();
    auto ids = std::make_shared<QSet<QString>>();
    const QStringList paths = pathsNamed(QStringLiteral("/Volumes/OneThread"), 6);
    const auto answers = TimeBoxedCall<int>::runEach(paths, registry, kBoundMs / 1000.0, [threads, ids](const QString &) {
        std::lock_guard lock(*threads);
        ids->insert(QString::number(qulonglong(std::hash<std::thread::id>{}(std::this_thread::get_id()))));
        return 1;
    });
    EXPECT_EQ(answers.size(), paths.size());
    // Six answers but one thread id: the single thread went from call to call.
    EXPECT_EQ(ids->size(), 1);
}
