// How long the interface waits while freed heap memory is given back to the
// system, side by side for the C library's allocator and jemalloc.
//
//   HeapGiveBack MODE [BLOCKS]        MODE: none | trim | purge
//   LD_PRELOAD=libjemalloc.so.2 MALLOC_CONF=background_thread:true HeapGiveBack none
//
// The main thread first builds and frees a large heap full of holes, as a first
// refresh of hundreds of disks and a closed popover's rows leave it (blocks of
// mixed small sizes, some from a worker thread and freed on the main thread, one
// in sixty-four kept). Then it plays the interface for three seconds: every
// millisecond it allocates and frees a turn's worth of small blocks, timing each
// turn. Half a second in, a background thread gives the memory back: "trim"
// calls malloc_trim(0), "purge" asks jemalloc to purge every arena at once,
// "none" leaves it to the allocator (with jemalloc's background thread, its
// decay). Prints the worst turn, the 99th percentile, the turns over 2 ms, the
// give-back's own time and the resident memory before and after.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long residentKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::vector<char *> fragmentedHeap(size_t blocks, unsigned seed)
{
    std::vector<char *> all;
    all.reserve(blocks);
    unsigned x = seed;
    for (size_t i = 0; i < blocks; ++i) {
        x = x * 1103515245u + 12345u;
        const size_t size = 16 + (x >> 16) % 496;
        char *p = static_cast<char *>(std::malloc(size));
        std::memset(p, int(i), size);
        all.push_back(p);
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "none";
    const size_t blocks = argc > 2 ? std::stoul(argv[2]) : 400000;
    if (mode != "none" && mode != "trim" && mode != "purge") {
        std::fprintf(stderr, "usage: HeapGiveBack none|trim|purge [BLOCKS]\n");
        return 2;
    }
    using Mallctl = int (*)(const char *, void *, size_t *, void *, size_t);
    const auto mallctl = reinterpret_cast<Mallctl>(dlsym(RTLD_DEFAULT, "mallctl"));
    if (mode == "purge" && !mallctl) {
        std::fprintf(stderr, "HeapGiveBack: purge needs jemalloc (LD_PRELOAD=libjemalloc.so.2)\n");
        return 2;
    }

    // Half built here, half by a worker and freed here.
    std::vector<char *> mine = fragmentedHeap(blocks / 2, 1);
    std::vector<char *> theirs;
    std::thread([&theirs, blocks] { theirs = fragmentedHeap(blocks / 2, 2); }).join();
    std::vector<char *> kept;
    for (auto *list : {&mine, &theirs})
        for (size_t i = 0; i < list->size(); ++i) {
            if (i % 64 == 0)
                kept.push_back((*list)[i]);
            else
                std::free((*list)[i]);
        }
    const long before = residentKB();

    Clock::duration giveBack{};
    const auto start = Clock::now();
    std::thread giver([&] {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(500));
        const auto t = Clock::now();
        if (mode == "trim")
            ::malloc_trim(0);
        else if (mode == "purge")
            mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
        giveBack = Clock::now() - t;
    });

    std::vector<double> turns;
    std::vector<void *> turn(400);
    unsigned x = 3;
    while (Clock::now() - start < std::chrono::seconds(3)) {
        const auto t = Clock::now();
        for (auto &p : turn) {
            x = x * 1103515245u + 12345u;
            p = std::malloc(16 + (x >> 16) % 2000);
        }
        for (auto *p : turn)
            std::free(p);
        turns.push_back(ms(Clock::now() - t));
        std::this_thread::sleep_until(t + std::chrono::milliseconds(1));
    }
    giver.join();
    const long after = residentKB();

    std::sort(turns.begin(), turns.end());
    const auto over = std::count_if(turns.begin(), turns.end(), [](double d) { return d > 2.0; });
    std::printf("%s: worst turn %.2f ms, p99 %.3f ms, %ld turns over 2 ms of %zu; give-back %.1f ms; "
                "resident %ld KB before, %ld KB after\n",
                mode.c_str(), turns.back(), turns[turns.size() * 99 / 100], long(over), turns.size(), ms(giveBack),
                before, after);
    for (char *p : kept)
        std::free(p);
    return 0;
}
