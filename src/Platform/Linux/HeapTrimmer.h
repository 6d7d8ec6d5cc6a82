#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace larkspire {

/// Gives heap memory freed after a burst of work back to the system. The C
/// library keeps what was freed in its arenas (one per thread that allocated)
/// for later use, so the first refresh of a machine with hundreds of disks left
/// tens of megabytes resident for as long as the app ran.
class HeapTrimmer : public QObject {
public:
    /// `trim` runs on a pool thread once no burst has ended for `quietMs`.
    explicit HeapTrimmer(int quietMs = 3000, std::function<void()> trim = &HeapTrimmer::trimNow,
                         QObject *parent = nullptr);

    /// Work that allocated much has ended: the heap is trimmed once the app
    /// has been quiet for a while (bursts in a row trim once).
    void afterBurst();

    /// Returns the free memory of every arena to the system, on the calling thread.
    static void trimNow();

    /// True when the process's allocator gives freed memory back by itself,
    /// from a background thread of its own (the application's jemalloc): no
    /// trim is needed then, and the C library's would only walk its own
    /// unused heap.
    static bool allocatorGivesBackByItself();

    /// Has the C library join each freed small block with its free neighbours
    /// as it is freed. By default it sets them aside until some larger request
    /// merges all of them at once: after a few dozen sections of the drive list
    /// were deleted, that merge took 7-15 ms of whichever main-thread
    /// allocation came next (and of a trim, with the arena locked meanwhile).
    static void mergeFreedBlocksAtOnce();

private:
    QTimer m_quiet;
    std::function<void()> m_trim;
};

} // namespace larkspire
