#include "Platform/Linux/HeapTrimmer.h"

#include "Utilities/Dispatch.h"

#include <dlfcn.h>
#include <malloc.h>

namespace larkspire {

HeapTrimmer::HeapTrimmer(int quietMs, std::function<void()> trim, QObject *parent)
    : QObject(parent), m_trim(std::move(trim))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    // Trimming walks every arena: not on the main thread.
    connect(&m_quiet, &QTimer::timeout, this, [this] { Dispatch::global(m_trim, QoS::Background); });
}

void HeapTrimmer::afterBurst()
{
    m_quiet.start();
}

void HeapTrimmer::trimNow()
{
    ::malloc_trim(0);
}

bool HeapTrimmer::allocatorGivesBackByItself()
{
    // jemalloc's control call, found only where jemalloc is the allocator.
    using Mallctl = int (*)(const char *, void *, size_t *, void *, size_t);
    const auto mallctl = reinterpret_cast<Mallctl>(::dlsym(RTLD_DEFAULT, "mallctl"));
    bool enabled = false;
    size_t size = sizeof enabled;
    return mallctl && mallctl("background_thread", &enabled, &size, nullptr, 0) == 0 && enabled;
}

void HeapTrimmer::mergeFreedBlocksAtOnce()
{
    // No fast bins: the per-thread caches still serve the small sizes.
    ::mallopt(M_MXFAST, 0);
}

} // namespace larkspire
