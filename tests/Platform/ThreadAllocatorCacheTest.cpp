// An idle thread's allocator cache handed back: the control call it makes.

#include "Platform/Linux/ThreadAllocatorCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace larkspire;

namespace {

struct Call {
    std::string name;
    bool readsOrWrites = false;
};
std::vector<Call> g_calls;
int g_result = 0;

int fakeControl(const char *name, void *oldValue, std::size_t *oldSize, void *newValue, std::size_t newSize)
{
    g_calls.push_back({name, oldValue || oldSize || newValue || newSize});
    return g_result;
}

} // namespace

TEST(ThreadAllocatorCache, AsksTheAllocatorToTakeBackTheCallingThreadsCacheAndSaysWhetherItDid)
{
    const struct {
        int result;
        bool released;
    } cases[] = {{0, true}, {2 /* ENOENT: no such control */, false}, {14 /* EFAULT */, false}};
    for (const auto &c : cases) {
        g_calls.clear();
        g_result = c.result;
        EXPECT_EQ(ThreadAllocatorCache::releaseCurrentThread(&fakeControl), c.released) << c.result;
        ASSERT_EQ(g_calls.size(), 1U);
        EXPECT_EQ(g_calls[0].name, "thread.idle");
        EXPECT_FALSE(g_calls[0].readsOrWrites);
    }
}

TEST(ThreadAllocatorCache, DoesNothingWhereTheAllocatorHasNoThreadCaches)
{
    EXPECT_FALSE(ThreadAllocatorCache::releaseCurrentThread(nullptr));
    // The test programs keep the C library's allocator: no jemalloc control is found.
    EXPECT_FALSE(ThreadAllocatorCache::releaseCurrentThread());
}
