// Round trips of a D-Bus call that the running application answers on its main
// thread, sent every few milliseconds: how long input waits while the app works.
//
//   MainThreadPing SECONDS [INTERVAL_MS]
//
// SIGTERM ends the pinging before SECONDS have passed (the figures are printed
// all the same): a script pings as long as its own steps and a quiet spell take.
// Calls a method the application's Shortcuts object does not have; the object
// answers "unknown method" from the main thread's event loop at once. Prints the
// number of calls, the worst, the 99th percentile and the median round trip in
// milliseconds. With LARKSPIRE_PING_SLOW_MS set, every trip longer than that is
// also written to standard error with the wall-clock time it was sent at
// (seconds since the epoch), to line it up with what a script did meanwhile.
// With LARKSPIRE_PING_BUS_ONLY set, the bus daemon answers instead of the app.
// With LARKSPIRE_PING_WATCH set to process ids (comma-separated), every thread of
// those processes and of the ping itself is read from /proc each millisecond, and
// each slow trip also lists what each thread did in it: its time on a CPU, its
// time waiting for one, and for the first process's main thread the states and
// system calls it was seen in. That tells a trip the app worked through from one it
// waited in, and waiting for a lock or a reply from waiting for a CPU. The last
// line then gives the most the main thread was on a CPU, and on one or waiting for
// one, in any slow trip.

#include <QCoreApplication>
#include <QDateTime>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
volatile std::sig_atomic_t stopAsked = 0;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reads the watched threads' scheduler figures every millisecond into a ring.
class ThreadWatch
{
public:
    struct Task {
        std::string name;
        int schedFd = -1, statFd = -1, syscallFd = -1;
    };
    struct Sample {
        qint64 at = 0;
        std::vector<std::pair<qint64, qint64>> runAndWait; // per task, ns
        char mainState = '?';
        long mainSyscall = -2;
    };

    explicit ThreadWatch(const std::vector<int> &pids)
    {
        bool first = true;
        for (int pid : pids) {
            const std::string dir = "/proc/" + std::to_string(pid) + "/task";
            if (DIR *d = opendir(dir.c_str())) {
                while (dirent *e = readdir(d)) {
                    if (e->d_name[0] == '.')
                        continue;
                    const std::string base = dir + "/" + e->d_name;
                    Task task;
                    task.name = std::to_string(pid) + "/" + e->d_name + " " + readAll(base + "/comm");
                    task.schedFd = open((base + "/schedstat").c_str(), O_RDONLY | O_CLOEXEC);
                    if (first && std::to_string(pid) == e->d_name) {
                        task.statFd = open((base + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
                        task.syscallFd = open((base + "/syscall").c_str(), O_RDONLY | O_CLOEXEC);
                        mainIndex = int(tasks.size());
                    }
                    tasks.push_back(task);
                }
                closedir(d);
            }
            first = false;
        }
        ring.resize(4096);
        worker = std::thread([this] { run(); });
    }
    ~ThreadWatch()
    {
        stop = true;
        worker.join();
    }

    // What each thread did between the samples around [from, to]; false while no
    // sample after `to` has been taken yet.
    bool report(qint64 from, qint64 to, const char *heading)
    {
        std::lock_guard lock(mutex);
        const Sample *before = nullptr, *after = nullptr;
        std::string states;
        qint64 previous = 0, longestGap = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Sample &s = ring[(next + i) % ring.size()];
            if (s.at == 0)
                continue;
            if (s.at <= from)
                before = &s;
            if (previous != 0 && s.at > from && previous < to)
                longestGap = std::max(longestGap, s.at - previous);
            previous = s.at;
            if (s.at > from && s.at < to) {
                const std::string here = std::string(1, s.mainState) + ":" + std::to_string(s.mainSyscall);
                if (states.size() < here.size() || states.compare(states.size() - here.size(), here.size(), here) != 0)
                    states += " " + here;
            }
            if (s.at >= to && !after)
                after = &s;
        }
        if (!after)
            return false;
        std::fprintf(stderr, "%s", heading);
        if (!before) {
            std::fprintf(stderr, "  (no sample before the trip)\n");
            return true;
        }
        // The watch itself sleeps a millisecond between samples: a long gap means
        // it got no CPU either, whatever the watched threads did.
        std::fprintf(stderr, "  longest gap between samples %.1f ms; main thread seen in (state:syscall):%s\n",
                     double(longestGap) / 1e6, states.c_str());
        ++reported;
        for (size_t t = 0; t < tasks.size(); ++t) {
            const qint64 run = after->runAndWait[t].first - before->runAndWait[t].first;
            const qint64 wait = after->runAndWait[t].second - before->runAndWait[t].second;
            if (int(t) == mainIndex) {
                mostMainRun = std::max(mostMainRun, run);
                mostMainHeld = std::max(mostMainHeld, run + wait);
            }
            if (int(t) == mainIndex || run > 1000000 || wait > 1000000)
                std::fprintf(stderr, "  %-40s on cpu %6.1f ms, waiting for one %6.1f ms\n", tasks[t].name.c_str(),
                             double(run) / 1e6, double(wait) / 1e6);
        }
        return true;
    }

    // The main thread's most time on a CPU in one slow trip, and on a CPU or
    // waiting for one: what the app itself kept input waiting.
    void summary() const
    {
        if (reported > 0)
            std::printf("slow trips %d: the main thread on a CPU at most %.1f ms, on one or waiting for one at most %.1f ms\n",
                        reported, double(mostMainRun) / 1e6, double(mostMainHeld) / 1e6);
    }

private:
    static std::string readAll(const std::string &path)
    {
        std::string out;
        if (FILE *f = std::fopen(path.c_str(), "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, f))
                out = buf;
            std::fclose(f);
        }
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    static int readFd(int fd, char *buf, int size)
    {
        if (fd < 0)
            return 0;
        const ssize_t n = pread(fd, buf, size - 1, 0);
        buf[n > 0 ? n : 0] = 0;
        return int(n);
    }
    void run()
    {
        char buf[512];
        while (!stop) {
            Sample s;
            s.runAndWait.reserve(tasks.size());
            for (const Task &task : tasks) {
                long long run = 0, wait = 0;
                if (readFd(task.schedFd, buf, sizeof buf) > 0)
                    std::sscanf(buf, "%lld %lld", &run, &wait);
                s.runAndWait.emplace_back(run, wait);
            }
            if (mainIndex >= 0) {
                if (readFd(tasks[mainIndex].statFd, buf, sizeof buf) > 0)
                    if (const char *close = std::strrchr(buf, ')'))
                        s.mainState = close[2];
                if (readFd(tasks[mainIndex].syscallFd, buf, sizeof buf) > 0)
                    s.mainSyscall = buf[0] == 'r' ? -1 : std::atol(buf);
            }
            s.at = nowNs();
            {
                std::lock_guard lock(mutex);
                ring[next] = std::move(s);
                next = (next + 1) % ring.size();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<Task> tasks;
    int mainIndex = -1;
    int reported = 0;
    qint64 mostMainRun = 0, mostMainHeld = 0;
    std::vector<Sample> ring;
    size_t next = 0;
    std::mutex mutex;
    std::atomic<bool> stop{false};
    std::thread worker;
};
} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGTERM, [](int) { stopAsked = 1; });
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: MainThreadPing SECONDS [INTERVAL_MS]\n");
        return 2;
    }
    const double seconds = args.at(1).toDouble();
    const int interval = args.size() > 2 ? args.at(2).toInt() : 5;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "MainThreadPing: no session bus\n");
        return 1;
    }
    std::vector<double> trips;
    // The control: the bus daemon itself answers, so the trips show what the
    // host and the bus add without the app.
    const bool againstBus = qEnvironmentVariableIsSet("LARKSPIRE_PING_BUS_ONLY");
    const double slowMs = qEnvironmentVariableIsSet("LARKSPIRE_PING_SLOW_MS")
                              ? qEnvironmentVariable("LARKSPIRE_PING_SLOW_MS").toDouble()
                              : -1;
    std::unique_ptr<ThreadWatch> watch;
    if (qEnvironmentVariableIsSet("LARKSPIRE_PING_WATCH")) {
        std::vector<int> pids;
        for (const QString &pid : qEnvironmentVariable("LARKSPIRE_PING_WATCH").split(u',', Qt::SkipEmptyParts))
            pids.push_back(pid.toInt());
        pids.push_back(int(getpid()));
        watch = std::make_unique<ThreadWatch>(pids);
    }
    int unanswered = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (stopAsked || clock.elapsed() > qint64(seconds * 1000)) {
            tick.stop();
            // The last calls' answers, then the figures.
            QTimer::singleShot(2000, &app, &QCoreApplication::quit);
            return;
        }
        const QDBusMessage call =
            againstBus ? QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"))
                       : QDBusMessage::createMethodCall(
                             QStringLiteral("com.tarnwick.larkspire"), QStringLiteral("/com/tarnwick/larkspire/Shortcuts"),
                             QStringLiteral("com.tarnwick.larkspire.Shortcuts"), QStringLiteral("Ping"));
        const qint64 sent = clock.nsecsElapsed();
        const qint64 sentAt = slowMs >= 0 ? QDateTime::currentMSecsSinceEpoch() : 0;
        const qint64 sentNs = nowNs();
        ++unanswered;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), &app);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [&, sent, sentAt, sentNs, watcher] {
            --unanswered;
            const double trip = double(clock.nsecsElapsed() - sent) / 1e6;
            trips.push_back(trip);
            if (slowMs >= 0 && trip > slowMs) {
                char heading[64];
                std::snprintf(heading, sizeof heading, "slow %.3f %.1f ms\n", double(sentAt) / 1000.0, trip);
                if (!watch) {
                    std::fprintf(stderr, "%s", heading);
                } else {
                    // Once a sample after the trip's end has been taken.
                    const qint64 endNs = nowNs();
                    auto *retry = new QTimer(&app);
                    QObject::connect(retry, &QTimer::timeout, [&, sentNs, endNs, retry, line = std::string(heading)] {
                        if (watch->report(sentNs, endNs, line.c_str()))
                            retry->deleteLater();
                    });
                    retry->start(2);
                }
            }
            watcher->deleteLater();
        });
    });
    tick.start(interval);
    app.exec();
    if (trips.empty()) {
        std::fprintf(stderr, "MainThreadPing: no answer at all\n");
        return 1;
    }
    std::sort(trips.begin(), trips.end());
    const auto at = [&](double q) { return trips[std::min(trips.size() - 1, size_t(q * double(trips.size())))]; };
    std::printf("calls %zu unanswered %d worst %.1f ms p99 %.1f ms median %.2f ms\n", trips.size(), unanswered,
                trips.back(), at(0.99), at(0.5));
    if (watch)
        watch->summary();
    return 0;
}
