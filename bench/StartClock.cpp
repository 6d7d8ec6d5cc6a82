// Preloaded into a program started by bench/StartToMain: once the dynamic
// loader has mapped and relocated every library (before main), its constructor
// writes how long that took since the launcher's clock reading, in
// nanoseconds, to the descriptor the launcher names, and ends the process there.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

__attribute__((constructor)) static void reportStart()
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char *start = getenv("LARKSPIRE_START_NS");
    const char *fd = getenv("LARKSPIRE_START_FD");
    if (!start || !fd)
        return;
    const long long elapsed = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec - atoll(start);
    char line[32];
    const int length = snprintf(line, sizeof line, "%lld\n", elapsed);
    if (write(atoi(fd), line, static_cast<size_t>(length)) != length)
        _exit(2);
    _exit(0);
}
