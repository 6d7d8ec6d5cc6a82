#include "Platform/Linux/ThreadAllocatorCache.h"

#include <dlfcn.h>

namespace larkspire::ThreadAllocatorCache {

bool releaseCurrentThread()
{
    // Found only where jemalloc is the process's allocator.
    return releaseCurrentThread(reinterpret_cast<Control>(::dlsym(RTLD_DEFAULT, "mallctl")));
}

bool releaseCurrentThread(Control control)
{
    // "thread.idle" flushes the thread's cache (and, with many arenas, lets the
    // thread's arena go); the thread keeps its cache for its next task.
    return control && control("thread.idle", nullptr, nullptr, nullptr, 0) == 0;
}

} // namespace larkspire::ThreadAllocatorCache
