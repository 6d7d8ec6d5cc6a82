// Start to main: how long the dynamic loader takes to map and bind a program's
// libraries, from just before execve to the constructor of bench/StartClock
// (preloaded), which reports and ends the process before main runs. Programs
// given together take turns, start after start, so that each sees the same
// host; prints each program's median, lowest and highest in milliseconds.
//
//   StartToMain STARTS PROGRAM [PROGRAM…]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

long long nowNs()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// One start of `program`; nanoseconds to its preloaded constructor, or -1.
long long timeOneStart(const char *program, const std::string &clockLibrary)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        setenv("LD_PRELOAD", clockLibrary.c_str(), 1);
        setenv("LARKSPIRE_START_FD", std::to_string(pipeFds[1]).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LARKSPIRE_START_NS", std::to_string(nowNs()).c_str(), 1);
        execl(program, program, "--version", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char line[64] = {};
    const ssize_t n = read(pipeFds[0], line, sizeof line - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return n > 0 ? std::atoll(line) : -1;
}

double ms(long long ns) { return double(ns) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STARTS PROGRAM [PROGRAM...]\n", argv[0]);
        return 2;
    }
    const int starts = std::atoi(argv[1]);
    std::string self = argv[0];
    const std::string clockLibrary = self.substr(0, self.rfind('/') + 1) + "libStartClock.so";
    const int programs = argc - 2;
    std::vector<std::vector<long long>> times(static_cast<size_t>(programs));
    for (int round = 0; round < starts; ++round) {
        for (int p = 0; p < programs; ++p) {
            // Each round starts with another program, so none always goes first.
            const int which = (p + round) % programs;
            const long long t = timeOneStart(argv[2 + which], clockLibrary);
            if (t < 0) {
                std::fprintf(stderr, "%s: no time from %s\n", argv[0], argv[2 + which]);
                return 1;
            }
            times[size_t(which)].push_back(t);
        }
    }
    for (int p = 0; p < programs; ++p) {
        std::vector<long long> &t = times[size_t(p)];
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        const double median = n % 2 ? ms(t[n / 2]) : (ms(t[n / 2 - 1]) + ms(t[n / 2])) / 2;
        std::printf("%s: median %.2f ms, lowest %.2f, highest %.2f (%zu starts)\n", argv[2 + p], median, ms(t.front()),
                    ms(t.back()), n);
    }
    return 0;
}
