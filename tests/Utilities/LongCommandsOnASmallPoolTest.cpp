// Commands that run long on a pool of four slots, as a two-core machine has it:
// a child that runs past a second gives its slot back, and a command known to
// run long never holds one, so long commands never stop short work.

#include "Utilities/Shell.h"

#include "Platform/ProcessHandle.h"
#include "Utilities/Dispatch.h"
#include "support/TestWaiting.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using namespace larkspire;
using larkspire::test::spinUntil;

namespace {

constexpr int kLongCommandSlots = 4;
constexpr int kLongCommandBound = 30000;

/// Long children started on the pool: counted as they start, ended by the test.
class LongCommandsOnASmallPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
        Dispatch::setGlobalLimitForTests(kLongCommandSlots);
    }
    void TearDown() override
    {
        {
            std::lock_guard lock(m_lock);
            for (const auto &child : m_children)
                child->terminate();
        }
        EXPECT_TRUE(Dispatch::waitForGlobalIdle(kLongCommandBound));
        Dispatch::setGlobalLimitForTests(0);
    }

    /// Queues `count` pool tasks, each running a child that sleeps far longer
    /// than any test waits, through `run`.
    void startSleepers(int count, decltype(&runProcess) run)
    {
        for (int i = 0; i < count; ++i) {
            Dispatch::global([this, run] {
                run(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, std::nullopt, 50,
                    [this](const std::shared_ptr<ProcessHandle> &child) {
                        std::lock_guard lock(m_lock);
                        m_children.push_back(child);
                    });
            });
        }
    }
    int started()
    {
        std::lock_guard lock(m_lock);
        return int(m_children.size());
    }
    static bool unrelatedWorkRunsWithin(int ms)
    {
        auto ran = std::make_shared<std::atomic<bool>>(false);
        Dispatch::global([ran] { *ran = true; });
        return spinUntil([&] { return ran->load(); }, ms);
    }

    std::mutex m_lock;
    std::vector<std::shared_ptr<ProcessHandle>> m_children;
};

TEST_F(LongCommandsOnASmallPool, APlainRunGivesItsSlotBackOnceItsChildRunsPastASecond)
{
    startSleepers(kLongCommandSlots, &runProcess);
    ASSERT_TRUE(spinUntil([&] { return started() == kLongCommandSlots; }, kLongCommandBound));
    EXPECT_TRUE(unrelatedWorkRunsWithin(3000));
}

TEST_F(LongCommandsOnASmallPool, LongRunsHoldNoSlotSoManyMoreThanTheSlotsRunAtOnce)
{
    // Plain runs would stop at twice the slots: the slots and as many given back.
    constexpr int kLongRuns = 3 * kLongCommandSlots;
    startSleepers(kLongRuns, &runLongProcess);
    EXPECT_TRUE(spinUntil([&] { return started() == kLongRuns; }, kLongCommandBound)) << started();
    EXPECT_TRUE(unrelatedWorkRunsWithin(1000));
}

} // namespace
