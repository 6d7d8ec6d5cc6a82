// Background work at background priority: the pool's threads, and the
// processes they start, run at a higher nice value than the main thread.
#include "Platform/Linux/BackgroundPriority.h"

#include "Utilities/Dispatch.h"
#include "support/TestWaiting.h"

#include <QProcess>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace larkspire;

TEST(BackgroundPriority, PoolThreadsAndTheProcessesTheyStartRunBelowTheMainThread)
{
    struct Restore {
        ~Restore() { Dispatch::setWorkerSetup({}); }
    } restore;
    Dispatch::setWorkerSetup(&BackgroundPriority::lowerCurrentThread);
    const int mainNice = BackgroundPriority::currentThreadNice();
    if (mainNice >= BackgroundPriority::niceValue)
        GTEST_SKIP() << "the tests already run at nice " << mainNice;

    struct Seen {
        std::atomic<int> poolNice{-100};
        std::atomic<int> outsideNice{-100};
        std::atomic<int> childNice{-100};
    };
    auto seen = std::make_shared<Seen>();
    Dispatch::global(
        [seen] {
            QProcess child;
            // `nice` without a command prints the niceness it runs at.
            child.start(QStringLiteral("nice"), {});
            bool ok = child.waitForFinished(30000);
            const int value = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toInt(&ok);
            seen->childNice = ok ? value : -99;
            seen->poolNice = BackgroundPriority::currentThreadNice();
        },
        QoS::UserInitiated);
    Dispatch::outside([seen] { seen->outsideNice = BackgroundPriority::currentThreadNice(); });
    ASSERT_TRUE(larkspire::test::spinUntil([&] { return seen->poolNice != -100 && seen->outsideNice != -100; }, 30000));

    EXPECT_EQ(BackgroundPriority::currentThreadNice(), mainNice); // the main thread is left as it was
    EXPECT_EQ(seen->poolNice.load(), BackgroundPriority::niceValue);
    EXPECT_EQ(seen->outsideNice.load(), BackgroundPriority::niceValue);
    EXPECT_EQ(seen->childNice.load(), BackgroundPriority::niceValue);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
}
