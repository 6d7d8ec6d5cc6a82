// Giving freed heap memory back to the system after a burst of work.

#include "Platform/Linux/HeapTrimmer.h"

#include <QFile>
#include <QTest>

#include <malloc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace larkspire;

namespace {

[[maybe_unused]] qint64 residentKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

TEST(HeapTrimmer, BurstsInARowTrimOnceWhenTheAppHasBeenQuiet)
{
    auto trims = std::make_shared<std::atomic<int>>(0);
    HeapTrimmer trimmer(50, [trims] { ++*trims; });
    for (int i = 0; i < 3; ++i) {
        trimmer.afterBurst();
        QTest::qWait(10);
    }
    EXPECT_EQ(trims->load(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trims->load() == 1; }, 5000));
    QTest::qWait(150);
    EXPECT_EQ(trims->load(), 1);
}

TEST(HeapTrimmer, MemoryFreedOnAnotherThreadLeavesTheProcess)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory itself";
#else
    // Small blocks from a thread of its own land in that thread's arena, which
    // freeing them does not shrink: what a refresh's parsing leaves behind.
    std::unique_ptr<char[]> kept;
    std::thread([&kept] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 60 * 1024; ++i) {
            blocks.emplace_back(new char[1000]);
            std::fill_n(blocks.back().get(), 1000, char(i));
        }
        // One block made last stays (as the parsed inventory does), so the
        // arena cannot shrink from its end.
        kept.reset(new char[1000]);
        std::fill_n(kept.get(), 1000, 'k');
        blocks.clear();
    }).join();
    const qint64 before = residentKB();
    HeapTrimmer::trimNow();
    const qint64 after = residentKB();
    kept.reset();
    ASSERT_GT(before, 0);
    EXPECT_LT(after, before - 30 * 1024) << before << " KB before, " << after << " KB after";
#endif
}

TEST(HeapTrimmer, FreedSmallBlocksAreNotSetAsideForOneLateMerge)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory itself";
#else
    // Many small blocks freed out of order, as deleting widgets frees them:
    // more of each size than the per-thread cache takes.
    auto freeMany = [] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 4000; ++i)
            blocks.emplace_back(new char[16 + 8 * (i % 8)]);
        for (size_t i = 0; i < blocks.size(); i += 2)
            blocks[i].reset();
        return blocks;
    };
    const auto setAside = [] { return ::mallinfo2().fsmblks; };
    std::vector<std::unique_ptr<char[]>> before = freeMany();
    EXPECT_GT(setAside(), 0u) << "the C library no longer sets freed small blocks aside by default";
    before.clear();

    HeapTrimmer::mergeFreedBlocksAtOnce();
    EXPECT_EQ(setAside(), 0u);
    std::vector<std::unique_ptr<char[]>> after = freeMany();
    EXPECT_EQ(setAside(), 0u);
#endif
}
