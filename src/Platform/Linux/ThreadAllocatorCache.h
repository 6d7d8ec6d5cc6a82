#pragma once

#include <cstddef>

namespace larkspire {

/// The application's allocator (jemalloc) gives each thread a cache of freed
/// blocks. A thread that has gone idle allocates nothing more, so its cache is
/// never trimmed: each idle pool thread kept up to a few hundred kilobytes
/// resident at rest.
namespace ThreadAllocatorCache {

/// jemalloc's control call (`mallctl`).
using Control = int (*)(const char *name, void *oldValue, std::size_t *oldSize, void *newValue,
                        std::size_t newSize);

/// Hands the blocks in the calling thread's cache back to the allocator, which
/// returns the pages they free to the system in its own time. False where the
/// allocator has no such cache (the C library's, in the test programs).
bool releaseCurrentThread();

/// The same through `control` (null: no such allocator).
bool releaseCurrentThread(Control control);

} // namespace ThreadAllocatorCache
} // namespace larkspire
