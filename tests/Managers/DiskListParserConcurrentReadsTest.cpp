#include "Managers/DiskListParser.h"

#include "Utilities/Dispatch.h"
#include "Utilities/TimeBoxedCallThreads.h"
#include "support/TestWaiting.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace larkspire;
using Outcome = FileSystemUsage::Outcome;

namespace {

constexpr int kBoundMs = 60000;

/// Puts the pool back to its own slots and waits for every call the test left.
struct PoolOfSlots {
    explicit PoolOfSlots(int slots)
    {
        EXPECT_TRUE(Dispatch::waitForGlobalIdle(kBoundMs));
        Dispatch::setGlobalLimitForTests(slots);
    }
    ~PoolOfSlots()
    {
        EXPECT_TRUE(Dispatch::waitForGlobalIdle(kBoundMs));
        Dispatch::setGlobalLimitForTests(0);
    }
};

/// Mount points that hang until released; each read bounds itself to `limit`
/// as the inventory's own read does.
struct Hang {
    std::mutex lock;
    std::condition_variable released;
    bool open = false;

    void release()
    {
        {
            std::lock_guard guard(lock);
            open = true;
        }
        released.notify_all();
    }
};

struct UsageReading {
    QHash<QString, Outcome> outcomes;
    qint64 elapsedMs = -1;
};

/// `readUsageConcurrently` as the inventory calls it: from a task of the pool.
UsageReading readFromAPoolTask(const QStringList &paths, const DiskListParser::UsageReader &read, double limit)
{
    auto promise = std::make_shared<std::promise<UsageReading>>();
    std::future<UsageReading> reading = promise->get_future();
    Dispatch::global([promise, paths, read, limit] {
        QElapsedTimer clock;
        clock.start();
        UsageReading r;
        r.outcomes = DiskListParser::readUsageConcurrently(paths, read, QoS::Utility, limit);
        r.elapsedMs = clock.elapsed();
        promise->set_value(std::move(r));
    });
    if (reading.wait_for(std::chrono::milliseconds(kBoundMs)) != std::future_status::ready)
        return {};
    return reading.get();
}

struct OrderCase {
    const char *name;
    int slots;
    /// 'h' a hung mount point, 'o' a healthy one, in the order they are read.
    QString order;
};

} // namespace

TEST(DiskListParserConcurrentReads, EveryHealthyReadIsUsedWhateverTheOrderAndTheCallAnswersAtTheLimit)
{
    // One after another, or a few at a time with the hung ones set aside in
    // turn, the healthy reads that came late were lost.
    const std::vector<OrderCase> cases = {
        {"16 hung and 16 healthy, interleaved", 4, QStringLiteral("ho").repeated(16)},
        {"12 hung and 12 healthy, interleaved", 4, QStringLiteral("ho").repeated(12)},
        {"16 hung, then 16 healthy", 4, QString(16, u'h') + QString(16, u'o')},
        {"16 healthy, then 16 hung", 4, QString(16, u'o') + QString(16, u'h')},
        {"30 hung, then 2 healthy", 4, QString(30, u'h') + QStringLiteral("oo")},
        {"64 hung, then 2 healthy", 12, QString(64, u'h') + QStringLiteral("oo")},
        {"pairs of hung between healthy ones", 12, QStringLiteral("hho").repeated(20)},
        {"one healthy among 40 hung, at the end", 4, QString(40, u'h') + QStringLiteral("o")},
    };
    constexpr double limit = 1.0;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const OrderCase &order = cases[c];
        SCOPED_TRACE(order.name);
        const PoolOfSlots pool(order.slots);
        auto hang = std::make_shared<Hang>();
        QStringList paths;
        for (qsizetype i = 0; i < order.order.size(); ++i)
            paths.append(QStringLiteral("/Volumes/Order%1-%2%3")
                             .arg(c)
                             .arg(order.order[i] == u'h' ? QStringLiteral("Hung") : QStringLiteral("Healthy"))
                             .arg(i));
        const auto read = [hang, limit](const QString &path) {
            if (!path.contains(QLatin1String("Hung")))
                return Outcome::usage(100, 40);
            std::unique_lock lock(hang->lock);
            hang->released.wait_for(lock, std::chrono::duration<double>(limit), [&] { return hang->open; });
            return Outcome::timedOut();
        };
        const UsageReading reading = readFromAPoolTask(paths, read, limit);
        hang->release();

        ASSERT_EQ(reading.outcomes.size(), paths.size());
        for (const QString &path : paths) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(reading.outcomes.value(path),
                      path.contains(QLatin1String("Hung")) ? Outcome::timedOut() : Outcome::usage(100, 40));
        }
        // Answered at the limit, with half a second for a loaded machine.
        EXPECT_GE(reading.elapsedMs, qint64(limit * 1000) - 50);
        EXPECT_LT(reading.elapsedMs, qint64(limit * 1000) + 500);
    }
}

TEST(DiskListParserConcurrentReads, SlowReadsThatAnswerWithinTheLimitAreNeverTimedOut)
{
    // Each read takes three quarters of the limit: started together they all
    // answer in time; any read started a quarter of the limit late would not.
    struct SlowCase {
        int slots;
        int reads;
    };
    constexpr double limit = 2.0;
    constexpr auto slow = std::chrono::milliseconds(1500);
    for (const SlowCase &slowCase : {SlowCase{4, 8}, SlowCase{4, 12}, SlowCase{12, 24}}) {
        SCOPED_TRACE(testing::Message() << slowCase.reads << " reads on " << slowCase.slots << " slots");
        const PoolOfSlots pool(slowCase.slots);
        QStringList paths;
        for (int i = 0; i < slowCase.reads; ++i)
            paths.append(QStringLiteral("/Volumes/Slow%1-%2").arg(slowCase.slots).arg(i));
        const auto read = [slow](const QString &path) {
            std::this_thread::sleep_for(slow);
            return Outcome::usage(1000, path.size());
        };
        const UsageReading reading = readFromAPoolTask(paths, read, limit);
        ASSERT_EQ(reading.outcomes.size(), paths.size());
        for (const QString &path : paths)
            EXPECT_EQ(reading.outcomes.value(path), Outcome::usage(1000, path.size())) << path.toStdString();
        // Every read ran beside the others: the call took one read's time.
        EXPECT_LT(reading.elapsedMs, qint64(limit * 1000));
    }
}

TEST(DiskListParserConcurrentReads, EveryReadRunsAtOnceHoweverManyPathsAndSlots)
{
    // Each read waits until every read has started, which only reads that all
    // run at the same time can do.
    const PoolOfSlots pool(4);
    const int reads = 48;
    QStringList paths;
    for (int i = 0; i < reads; ++i)
        paths.append(QStringLiteral("/Volumes/AtOnce%1").arg(i));
    auto started = std::make_shared<std::atomic<int>>(0);
    const auto read = [started, reads](const QString &path) {
        ++*started;
        QElapsedTimer waited;
        waited.start();
        while (started->load() < reads && !waited.hasExpired(5000))
            QThread::msleep(1);
        return Outcome::usage(100, path.size());
    };
    const UsageReading reading = readFromAPoolTask(paths, read, 10);
    EXPECT_EQ(started->load(), reads);
    ASSERT_EQ(reading.outcomes.size(), reads);
    EXPECT_EQ(reading.outcomes.value(QStringLiteral("/Volumes/AtOnce3")), Outcome::usage(100, 16));
    EXPECT_LE(TimeBoxedCallThreads::running(), TimeBoxedCallThreads::mostRunning());
}

TEST(DiskListParserConcurrentReads, APathWhoseReadStillHangsIsRefusedAtOnce)
{
    const PoolOfSlots pool(4);
    auto hang = std::make_shared<Hang>();
    auto calls = std::make_shared<std::atomic<int>>(0);
    const QString stuck = QStringLiteral("/Volumes/StillHung");
    const auto read = [hang, calls, stuck](const QString &path) {
        if (path != stuck)
            return Outcome::usage(100, 10);
        ++*calls;
        std::unique_lock lock(hang->lock);
        hang->released.wait(lock, [&] { return hang->open; });
        return Outcome::usage(100, 20);
    };
    const QStringList paths = {stuck, QStringLiteral("/Volumes/Fine")};
    UsageReading first = readFromAPoolTask(paths, read, 0.3);
    EXPECT_EQ(first.outcomes.value(stuck), Outcome::timedOut());
    EXPECT_EQ(first.outcomes.value(QStringLiteral("/Volumes/Fine")), Outcome::usage(100, 10));
    // Its read still runs: the next call neither reads it again nor waits for it.
    UsageReading second = readFromAPoolTask(paths, read, 30);
    EXPECT_LT(second.elapsedMs, 10000);
    EXPECT_EQ(second.outcomes.value(stuck), Outcome::timedOut());
    EXPECT_EQ(second.outcomes.value(QStringLiteral("/Volumes/Fine")), Outcome::usage(100, 10));
    EXPECT_EQ(calls->load(), 1);
    hang->release();
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(kBoundMs));
    UsageReading third = readFromAPoolTask(paths, read, 30);
    EXPECT_EQ(third.outcomes.value(stuck), Outcome::usage(100, 20));
    EXPECT_EQ(calls->load(), 2);
}
