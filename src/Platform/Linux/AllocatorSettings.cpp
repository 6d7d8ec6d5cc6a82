// The allocator's settings, read by jemalloc before the first allocation; built
// into the application's executable only, so that the executable's copy is the
// one found.
//
// Freed pages go back to the system from one background thread of the
// allocator's own, a second after they were freed, and at once rather than
// through a lazy second stage: the interface thread neither purges nor waits
// for a trim that holds the heap it allocates from. Two arenas and small
// per-thread caches keep the resident memory at rest where the C library's
// allocator had it (bench/README.md, "Giving the heap back"). The caches keep
// blocks up to 1 KB only (32 KB by default): the larger blocks a thread had
// cached stayed resident with it at rest, about 0.4 MB in all, and the few
// allocations of that size take the arena's lock instead (bench/README.md,
// "The app at rest, lighter").

extern "C" {
const char *malloc_conf = "background_thread:true,max_background_threads:1,dirty_decay_ms:1000,muzzy_decay_ms:0,"
                          "narenas:2,lg_tcache_nslots_mul:-2,tcache_max:1024";
}
