// The host's own wake-up latency, as a control for bench/input-delay.sh: two
// processes bounce a byte through a pair of pipes every few milliseconds, so each
// round trip wakes a sleeping process twice, as a D-Bus call through the bus
// daemon does at least as often. Nothing else runs: what the worst trips show
// is what this host adds to any round trip.
//
//   WakeLatency SECONDS [INTERVAL_MS]
//
// Prints the number of trips, the worst, the 99th percentile and the median round
// trip in milliseconds, and how many trips took over 5, 10 and 16 ms.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: WakeLatency SECONDS [INTERVAL_MS]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const int interval = argc > 2 ? std::atoi(argv[2]) : 5;
    int there[2], back[2];
    if (pipe(there) != 0 || pipe(back) != 0) {
        std::perror("WakeLatency: pipe");
        return 1;
    }
    const pid_t echo = fork();
    if (echo < 0) {
        std::perror("WakeLatency: fork");
        return 1;
    }
    if (echo == 0) {
        // Only the parent writes there: the echo ends when it closes its end.
        close(there[1]);
        close(back[0]);
        char byte;
        while (read(there[0], &byte, 1) == 1)
            if (write(back[1], &byte, 1) != 1)
                break;
        _exit(0);
    }
    close(there[0]);
    close(back[1]);
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<double> trips;
    char byte = 'x';
    while (Clock::now() < end) {
        const auto sent = Clock::now();
        if (write(there[1], &byte, 1) != 1 || read(back[0], &byte, 1) != 1) {
            std::perror("WakeLatency: pipe");
            return 1;
        }
        trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    }
    close(there[1]);
    waitpid(echo, nullptr, 0);
    std::sort(trips.begin(), trips.end());
    const auto at = [&](double q) { return trips[std::min(trips.size() - 1, size_t(q * double(trips.size())))]; };
    const auto over = [&](double ms) { return trips.end() - std::upper_bound(trips.begin(), trips.end(), ms); };
    std::printf("trips %zu worst %.1f ms p99 %.2f ms median %.3f ms; over 5 ms %td, over 10 ms %td, over 16 ms %td\n",
                trips.size(), trips.back(), at(0.99), at(0.5), over(5), over(10), over(16));
    return 0;
}
